#pragma once

#include "TableCellProperty.h"
#include "UndoCommandBase.h"

#include <QPointer>

class TableItem;

// One change of a table's cells: the whole grid before and after it.
class TableCellListUndoCommand : public UndoCommandBase
{
public:
    TableCellListUndoCommand(TableItem *table, const TableCellGrid &before, const TableCellGrid &after);

    void undoChange() override;
    void redoChange() override;

private:
    void apply(const TableCellGrid &cells);

    QPointer<TableItem> m_table;
    TableCellGrid m_before;
    TableCellGrid m_after;
};
