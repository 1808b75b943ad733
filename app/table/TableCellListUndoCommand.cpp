#include "TableCellListUndoCommand.h"

#include "TableItem.h"

TableCellListUndoCommand::TableCellListUndoCommand(TableItem *table, const TableCellGrid &before,
                                                   const TableCellGrid &after)
    : m_table(table), m_before(before), m_after(after)
{
}

void TableCellListUndoCommand::undo()
{
    UndoCommandBase::undo();
    apply(m_before);
}

void TableCellListUndoCommand::redo()
{
    if (executed())
        apply(m_after);
}

void TableCellListUndoCommand::apply(const TableCellGrid &cells)
{
    if (!m_table)
        return;
    m_table->setCellRows(cells);
    m_table->update();
}
