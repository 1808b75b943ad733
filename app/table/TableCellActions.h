#pragma once

#include "TableCellProperty.h"

class TableItem;

// The cell actions of a table's context menu: merging the selected cells into
// one block, splitting a block back into its cells and clearing the texts of
// the selected cells. Each changes the grid in place as one undo step.
class TableCellActions
{
public:
    explicit TableCellActions(TableItem &table);

    void merge();
    void split();
    void clearContents();

private:
    TableItem &m_table;
    TableCellGrid &m_cells;
};
