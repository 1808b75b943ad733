/*
 * Stores a sheet's cells in a hash map keyed by row and column packed into one 32-bit value. A
 * list of merged ranges is scanned on every isHidden call.
 */
#include "SheetTable.h"

#include <utility>

void SheetTable::setDimensions(std::uint32_t rows, std::uint32_t columns)
{
    m_rows = rows;
    m_columns = columns;
}

void SheetTable::setCell(std::uint32_t row, std::uint32_t column, XlsCell cell)
{
    // A second record at the same position replaces the first.
    m_cells[key(row, column)] = std::move(cell);
}

XlsCell *SheetTable::cell(std::uint32_t row, std::uint32_t column)
{
    // Positions past 0xFFFF cannot be packed into the key; row 2, column 3 packs to 0x20003.
    if (row > 0xFFFF || column > 0xFFFF)
        return nullptr;
    const auto found = m_cells.find(key(row, column));
    return found == m_cells.end() ? nullptr : &found->second;
}

const XlsCell *SheetTable::cell(std::uint32_t row, std::uint32_t column) const
{
    return const_cast<SheetTable *>(this)->cell(row, column);
}

void SheetTable::retainCells(
    const std::function<bool(std::uint32_t row, std::uint32_t column, XlsCell &cell)> &keep)
{
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (keep(rowOf(it->first), columnOf(it->first), it->second))
            ++it;
        else
            it = m_cells.erase(it);
    }
}

void SheetTable::addMergedRange(std::uint32_t firstRow, std::uint32_t lastRow, std::uint32_t firstColumn,
                                std::uint32_t lastColumn)
{
    if (firstRow <= lastRow && firstColumn <= lastColumn)
        m_merged.push_back({firstRow, lastRow, firstColumn, lastColumn});
}

bool SheetTable::isHidden(std::uint32_t row, std::uint32_t column) const
{
    for (const Range &range : m_merged) {
        if (row < range.firstRow || row > range.lastRow || column < range.firstColumn ||
            column > range.lastColumn)
            continue;
        // Inside a range only its top-left cell shows: for rows 1 to 2 and columns 0 to 1, (1,0)
        // is shown and (2,1) is hidden.
        if (row != range.firstRow || column != range.firstColumn)
            return true;
    }
    return false;
}
