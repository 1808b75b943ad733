/*
 * Swaps a table's whole cell grid between two saved copies through restoreCellRows, then refreshes
 * the action state and the scene.
 */
#include "TableCellListUndoCommand.h"

#include "GraphicsScene.h"
#include "TableItem.h"

TableCellListUndoCommand::TableCellListUndoCommand(TableItem *table, const TableCellGrid &before,
                                                   const TableCellGrid &after)
    : m_table(table), m_before(before), m_after(after)
{
    refreshActionState();
}

void TableCellListUndoCommand::undoChange()
{
    if (!GraphicsScene::currentScene())
        return;
    apply(m_before);
    setExecuted();
}

void TableCellListUndoCommand::redoChange()
{
    // Redo applies the after grid only once undoChange has called setExecuted, because the table
    // already holds that grid when the command is made.
    if (executed() && GraphicsScene::currentScene())
        apply(m_after);
}

void TableCellListUndoCommand::apply(const TableCellGrid &cells)
{
    if (m_table)
        m_table->restoreCellRows(cells);
    refreshActionState();
    updateScene();
}
