/*
 * Changes the owning table's cell grid in place through a reference taken at construction: it
 * merges the selected cells into one block, splits a selected block, or clears the text of
 * selected cells. A merged block lives on its top-left cell as crossRows and crossColumns with
 * combined sizes, and its other cells keep spans of 0. Each action copies the whole grid first and
 * hands that copy to pushCellsCommand at the end. Merge and split return without pushing when they
 * find nothing to act on.
 */
#include "TableCellActions.h"

#include "TableItem.h"

#include <algorithm>

TableCellActions::TableCellActions(TableItem &table) : m_table(table), m_cells(table.m_cells) {}

// Starts from the bounding area of the selected visible cells. Unmerged cells at (row 0, column 0)
// and (row 1, column 2) give top 0, left 0, bottom 1 and right 2.
void TableCellActions::merge()
{
    const TableCellGrid before = m_cells;
    bool any = false;
    int top = 0, left = 0, bottom = 0, right = 0;
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow) {
            if (!cell.selected || !cell.isVisible())
                continue;
            const int cellBottom = cell.rowIndex + cell.crossRows - 1;
            const int cellRight = cell.columnIndex + cell.crossColumns - 1;
            if (!any) {
                top = cell.rowIndex;
                left = cell.columnIndex;
                bottom = cellBottom;
                right = cellRight;
                any = true;
                continue;
            }
            top = std::min(top, cell.rowIndex);
            left = std::min(left, cell.columnIndex);
            bottom = std::max(bottom, cellBottom);
            right = std::max(right, cellRight);
        }
    if (!any)
        return;
    // A block reaching into the area from outside would overlap the merged
    // cell: the area grows until every block it touches lies wholly inside.
    for (bool grown = true; grown;) {
        // Each pass can widen the area onto new blocks, so passes repeat until one grows nothing.
        // An area over columns 0 to 1 that touches a block at column 1 spanning 2 widens right to
        // 2 and scans again.
        grown = false;
        for (const TableCellRow &cellsOfRow : m_cells)
            for (const TableCellProperty &cell : cellsOfRow) {
                if (!cell.isVisible())
                    continue;
                const int cellBottom = cell.rowIndex + cell.crossRows - 1;
                const int cellRight = cell.columnIndex + cell.crossColumns - 1;
                const bool touches = cell.rowIndex <= bottom && cellBottom >= top &&
                                     cell.columnIndex <= right && cellRight >= left;
                if (!touches)
                    continue;
                if (cell.rowIndex < top || cell.columnIndex < left || cellBottom > bottom ||
                    cellRight > right) {
                    top = std::min(top, cell.rowIndex);
                    left = std::min(left, cell.columnIndex);
                    bottom = std::max(bottom, cellBottom);
                    right = std::max(right, cellRight);
                    grown = true;
                }
            }
    }
    double combinedWidth = 0;
    double combinedHeight = 0;
    // Width is summed along the top row and height down the left column; the grid is indexed as
    // [row][column].
    for (int c = left; c <= right; ++c)
        combinedWidth += m_cells[top][c].itemScaleWidth;
    for (int r = top; r <= bottom; ++r)
        combinedHeight += m_cells[r][left].itemScaleHeight;
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            if (cell.rowIndex < top || cell.rowIndex > bottom || cell.columnIndex < left ||
                cell.columnIndex > right)
                continue;
            cell.selected = true;
            // Every cell in the area ends up selected. The top-left cell takes the spans and keeps
            // a combined size only on an axis spanning more than one cell, so a one-cell area gets
            // spans 1 and sizes 0. The other cells get spans 0.
            if (cell.rowIndex == top && cell.columnIndex == left) {
                cell.crossColumns = right - left + 1;
                cell.crossRows = bottom - top + 1;
                cell.itemCombineScaleWidth = cell.crossColumns > 1 ? combinedWidth : 0;
                cell.itemCombineScaleHeight = cell.crossRows > 1 ? combinedHeight : 0;
            } else {
                cell.crossRows = 0;
                cell.crossColumns = 0;
            }
        }
    m_table.pushCellsCommand(before);
}

void TableCellActions::split()
{
    const TableCellGrid before = m_cells;
    const TableCellProperty *block = nullptr;
    // Only one block splits per call: the last selected visible merged cell in row order. Every
    // cell in its area, including the covered ones with spans 0, goes back to spans of 1 and no
    // combined sizes.
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.selected && cell.isVisible() && (cell.crossRows > 1 || cell.crossColumns > 1))
                block = &cell;
    if (!block)
        return;
    const int top = block->rowIndex;
    const int left = block->columnIndex;
    const int bottom = top + block->crossRows - 1;
    const int right = left + block->crossColumns - 1;
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            if (cell.rowIndex < top || cell.rowIndex > bottom || cell.columnIndex < left ||
                cell.columnIndex > right)
                continue;
            cell.crossRows = 1;
            cell.crossColumns = 1;
            cell.itemCombineScaleWidth = 0;
            cell.itemCombineScaleHeight = 0;
        }
    m_table.pushCellsCommand(before);
}

// Clears every selected cell, covered ones included, since there is no visibility test. Fields not
// listed here keep their values. The command is pushed even when nothing is selected.
void TableCellActions::clearContents()
{
    const TableCellGrid before = m_cells;
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            if (!cell.selected)
                continue;
            // The cell becomes one empty fixed segment: every parallel list
            // goes back to a single entry, so no list outgrows the texts.
            const TextItemProperty fresh;
            TextItemProperty &t = cell.textProperty;
            t.textlist = fresh.textlist;
            t.datasourcelist = fresh.datasourcelist;
            t.keyinputlist = fresh.keyinputlist;
            t.promptnamelist = fresh.promptnamelist;
            t.promptindexlist = fresh.promptindexlist;
            t.currentdatalist = fresh.currentdatalist;
            t.addorsublist = fresh.addorsublist;
            t.repeatlist = fresh.repeatlist;
            t.intervallist = fresh.intervallist;
            t.memorylist = fresh.memorylist;
            t.dateformatlist = fresh.dateformatlist;
            t.yearlist = fresh.yearlist;
            t.monthlist = fresh.monthlist;
            t.daylist = fresh.daylist;
            t.timeformatlist = fresh.timeformatlist;
            t.hourlist = fresh.hourlist;
            t.minutelist = fresh.minutelist;
            t.secondlist = fresh.secondlist;
            t.sharefieldnamelist = fresh.sharefieldnamelist;
            const TableCellProperty freshCell;
            // The cell's current index goes to 0 and its series lists go back to those of a new
            // cell.
            cell.currentindex = 0;
            cell.seriesdatalist = freshCell.seriesdatalist;
            cell.seriestextlist = freshCell.seriestextlist;
        }
    m_table.pushCellsCommand(before);
}
