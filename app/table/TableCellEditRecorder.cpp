/*
 * Snapshots the grid, geometry and row and column counts of every table among the given items at
 * construction. When commands() runs after the edit, it snapshots each table again and makes an
 * undo command for each one whose cells differ while its geometry and counts stayed the same. The
 * constructor must run before the edit and commands() after it.
 */
#include "TableCellEditRecorder.h"

#include "TableCellListUndoCommand.h"
#include "TableItem.h"

#include <QGraphicsItem>

TableCellEditRecorder::TableCellEditRecorder(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items) {
        // Null entries and items that are not graphics objects give no object, so qobject_cast
        // yields no table and nothing is recorded for them.
        QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
        if (auto *table = qobject_cast<TableItem *>(object))
            m_before.append(snapshotOf(table));
    }
}

TableCellEditRecorder::Snapshot TableCellEditRecorder::snapshotOf(TableItem *table)
{
    Snapshot snapshot;
    snapshot.table = table;
    snapshot.cells = table->getCells();
    snapshot.geometry = QRectF(table->pos(), QSizeF(table->w(), table->h()));
    snapshot.rows = table->row();
    snapshot.columns = table->column();
    return snapshot;
}

QList<QUndoCommand *> TableCellEditRecorder::commands() const
{
    QList<QUndoCommand *> commands;
    for (const Snapshot &before : m_before) {
        // The QPointer is null when the table was deleted after the first snapshot; that table
        // gets no command.
        if (!before.table)
            continue;
        const Snapshot after = snapshotOf(before.table);
        const bool reshaped =
            after.geometry != before.geometry || after.rows != before.rows || after.columns != before.columns;
        if (!reshaped && after.cells != before.cells)
            commands.append(new TableCellListUndoCommand(before.table, before.cells, after.cells));
    }
    return commands;
}
