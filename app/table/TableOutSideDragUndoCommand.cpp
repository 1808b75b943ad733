#include "TableOutSideDragUndoCommand.h"

#include "TableItem.h"

TableOutSideDragUndoCommand::TableOutSideDragUndoCommand(TableItem *table, const QRectF &beforeRect,
                                                         const QRectF &afterRect,
                                                         const TableCellGrid &beforeCells,
                                                         const TableCellGrid &afterCells)
    : m_table(table), m_beforeRect(beforeRect), m_afterRect(afterRect), m_beforeCells(beforeCells),
      m_afterCells(afterCells)
{
}

void TableOutSideDragUndoCommand::undo()
{
    UndoCommandBase::undo();
    apply(m_beforeRect, m_beforeCells);
}

void TableOutSideDragUndoCommand::redo()
{
    if (executed())
        apply(m_afterRect, m_afterCells);
}

void TableOutSideDragUndoCommand::apply(const QRectF &rect, const TableCellGrid &cells)
{
    if (!m_table)
        return;
    m_table->setPos(rect.topLeft());
    m_table->setW(rect.width());
    m_table->setH(rect.height());
    m_table->setCellRows(cells);
    m_table->update();
}
