#pragma once

#include "ItemFactory.h"
#include "RichTextItemProperty.h"

class PaperItem;
class RichTextItem;

// Places a rich text item: created where the mouse goes down, given the default
// size when it comes up, with a creation step on the scene's undo stack.
class RichTextItemFactory : public ItemFactory
{
public:
    explicit RichTextItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    RichTextItemProperty m_property;
    RichTextItem *m_item = nullptr;
};
