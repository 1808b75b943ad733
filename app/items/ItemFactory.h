#pragma once

class QGraphicsSceneMouseEvent;

// The drawing tool of one item kind: the scene forwards the canvas's mouse to
// the tool of the kind being drawn.
class ItemFactory
{
public:
    // Tools are kept and deleted by the scene through this base.
    virtual ~ItemFactory() = default;

    virtual void mousePress(QGraphicsSceneMouseEvent *event) = 0;
    virtual void mouseRelease(QGraphicsSceneMouseEvent *event) = 0;
    virtual void mouseMove(QGraphicsSceneMouseEvent *event) = 0;
};
