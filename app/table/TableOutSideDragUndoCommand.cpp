/*
 * Undo step for a table gesture that changed both its geometry and its grid. It keeps the
 * rectangle and the cells from before and after, and puts one pair back on undo or redo. Redo
 * applies only once an undo has marked the command executed, so pushing it leaves alone the state
 * the gesture already produced.
 */
#include "TableOutSideDragUndoCommand.h"

#include "GraphicsScene.h"
#include "ItemManager.h"
#include "TableItem.h"

TableOutSideDragUndoCommand::TableOutSideDragUndoCommand(TableItem *table, const QRectF &beforeRect,
                                                         const QRectF &afterRect,
                                                         const TableCellGrid &beforeCells,
                                                         const TableCellGrid &afterCells)
    : m_table(table), m_beforeRect(beforeRect), m_afterRect(afterRect), m_beforeCells(beforeCells),
      m_afterCells(afterCells)
{
    refreshActionState();
}

void TableOutSideDragUndoCommand::undoChange()
{
    // With no current scene the undo does nothing and leaves the command unmarked, so a later redo
    // stays inert too.
    if (!GraphicsScene::currentScene())
        return;
    apply(m_beforeRect, m_beforeCells);
    setExecuted();
}

void TableOutSideDragUndoCommand::redoChange()
{
    if (executed() && GraphicsScene::currentScene())
        apply(m_afterRect, m_afterCells);
}

void TableOutSideDragUndoCommand::apply(const QRectF &rect, const TableCellGrid &cells)
{
    // The guarded pointer is null once the table is deleted; then only the action state and the
    // scene are refreshed.
    if (m_table) {
        // The size first, so the cells end up exactly as recorded.
        m_table->setPos(rect.topLeft());
        m_table->setW(rect.width());
        m_table->setH(rect.height());
        m_table->restoreCellRows(cells);
        refreshPanel(QStringLiteral("rect"));
    }
    refreshActionState();
    updateScene();
}
