#pragma once

#include "UndoCommandBase.h"

#include <QList>
#include <QRectF>

class QGraphicsItem;

// One move or resize of items: their (x, y, "w", "h") before and after, as the
// scene's geometry list gives them.
class MoveItemsUndoCommand : public UndoCommandBase
{
public:
    MoveItemsUndoCommand(const QList<QGraphicsItem *> &items, const QList<QRectF> &before,
                         const QList<QRectF> &after);

    void undoChange() override;
    void redoChange() override;

private:
    void apply(const QList<QRectF> &from, const QList<QRectF> &to);

    QList<QGraphicsItem *> m_items;
    QList<QRectF> m_before;
    QList<QRectF> m_after;
};
