#pragma once

#include "TableCellProperty.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>

class QGraphicsSceneMouseEvent;
class TableItem;

// The table's mouse gestures in the designer: which gesture the pointer
// offers where it hovers, the click and drag selection of cells, moving the
// table by its frame, resizing it by its handles with every cell scaling
// along, dragging its inner lines, and one undo step for each finished gesture.
class TableItemInteraction
{
public:
    explicit TableItemInteraction(TableItem &table) : m_table(table) {}

    void hoverInside(const QPointF &itemPos);
    void press(QGraphicsSceneMouseEvent *event);
    void move(QGraphicsSceneMouseEvent *event);
    void release(QGraphicsSceneMouseEvent *event);

    // A click toggles the cell under the point (others cleared unless
    // additive); a drag grows the range from the cell the press hit.
    bool selectCellAt(const QPointF &scenePos, bool additive);
    bool selectCellRange(const QPointF &scenePos);

private:
    void resizeByHandle(const QPointF &local);

    TableItem &m_table;
    TableCellGrid m_savedCells;
    QRectF m_savedRect;
    QPoint m_anchor = QPoint(-1, -1); // (column, row) of the cell the press hit
};
