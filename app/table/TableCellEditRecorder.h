#pragma once

#include "TableCellProperty.h"

#include <QList>
#include <QPointer>
#include <QRectF>

class QGraphicsItem;
class QUndoCommand;
class TableItem;

// Records what one edit does to the cells of the tables among some items. A
// table's own text properties mirror one cell while the edit goes into every
// selected cell, so a value before and after cannot say what each cell held:
// the edit is kept as each table's whole grid before and after it.
class TableCellEditRecorder
{
public:
    // Takes the grids of the tables among the items, before the edit.
    explicit TableCellEditRecorder(const QList<QGraphicsItem *> &items);

    // After the edit: one new command for each table whose cells it changed,
    // for the caller to push. A table that also changed its size, position or
    // row and column counts is left out: such edits belong to the size and
    // count properties, which are recorded by value.
    QList<QUndoCommand *> commands() const;

private:
    struct Snapshot
    {
        QPointer<TableItem> table;
        TableCellGrid cells;
        QRectF geometry;
        int rows = 0;
        int columns = 0;
    };
    static Snapshot snapshotOf(TableItem *table);

    QList<Snapshot> m_before;
};
