#pragma once

#include "ItemFactory.h"
#include "TextItemProperty.h"

class PaperItem;
class TextItem;

// Places a text item where the mouse goes down, showing the placeholder text
// at its own size; the release records the creation on the scene's undo stack.
class TextItemFactory : public ItemFactory
{
public:
    explicit TextItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    TextItemProperty m_property;
    TextItem *m_item = nullptr;
};
