#pragma once

#include "ImageItemProperty.h"
#include "ItemFactory.h"

class ImageItem;
class PaperItem;

// Places the picture the user last chose (the settings' picture path) where
// the label is clicked; the release gives it the default size in the
// picture's own proportions, inside the label.
class ImageItemFactory : public ItemFactory
{
public:
    explicit ImageItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    ImageItemProperty m_property;
    ImageItem *m_item = nullptr;
};
