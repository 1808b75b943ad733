#pragma once

#include "TableCellProperty.h"
#include "UndoCommandBase.h"

#include <QPointer>
#include <QRectF>

class TableItem;

// One handle resize of a table: its position and size with its cells, before
// and after.
class TableOutSideDragUndoCommand : public UndoCommandBase
{
public:
    TableOutSideDragUndoCommand(TableItem *table, const QRectF &beforeRect, const QRectF &afterRect,
                                const TableCellGrid &beforeCells, const TableCellGrid &afterCells);

    void undoChange() override;
    void redoChange() override;

private:
    void apply(const QRectF &rect, const TableCellGrid &cells);

    QPointer<TableItem> m_table;
    QRectF m_beforeRect;
    QRectF m_afterRect;
    TableCellGrid m_beforeCells;
    TableCellGrid m_afterCells;
};
