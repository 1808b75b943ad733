#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QGraphicsItem;

// Moving label items the one way every edit and its undo share: a line
// carries its start point (kept in the paper's frame) along, a group carries
// the starts of the lines below it, and sizes stay as they are.
class ItemMotion
{
public:
    static void moveBy(QGraphicsItem *item, const QPointF &delta);
    // Moves and gives the size ("w", "h"); a line is never resized this way.
    static void moveAndResize(QGraphicsItem *item, const QPointF &delta, const QSizeF &size);
    // Whether two geometry lists, as the scene takes them, differ at all.
    static bool changed(const QList<QRectF> &before, const QList<QRectF> &after);
    static int itemType(const QGraphicsItem *item);
    static bool isLocked(const QGraphicsItem *item);
};
