#pragma once

#include "XlsCell.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The cells of one sheet, keyed by position; only positions that a record names
// are stored, so the size follows the file, never the dimensions it claims.
// The dimensions are FreeXL's.
class SheetTable
{
public:
    void setDimensions(std::uint32_t rows, std::uint32_t columns);
    // The row count and column count (one past the last of each).
    std::uint32_t rowCount() const { return m_rows; }
    std::uint32_t columnCount() const { return m_columns; }

    void setCell(std::uint32_t row, std::uint32_t column, XlsCell cell);
    XlsCell *cell(std::uint32_t row, std::uint32_t column);
    const XlsCell *cell(std::uint32_t row, std::uint32_t column) const;
    // Keeps the cells for which keep, which may change them, answers true.
    void retainCells(const std::function<bool(std::uint32_t row, std::uint32_t column, XlsCell &cell)> &keep);

    // A merged range shows its first cell only; the others count as hidden.
    void addMergedRange(std::uint32_t firstRow, std::uint32_t lastRow, std::uint32_t firstColumn,
                        std::uint32_t lastColumn);
    bool isHidden(std::uint32_t row, std::uint32_t column) const;

    static std::uint32_t key(std::uint32_t row, std::uint32_t column)
    {
        return (row << 16) | (column & 0xFFFF);
    }
    static std::uint32_t rowOf(std::uint32_t key) { return key >> 16; }
    static std::uint32_t columnOf(std::uint32_t key) { return key & 0xFFFF; }

private:
    struct Range
    {
        std::uint32_t firstRow, lastRow, firstColumn, lastColumn;
    };

    std::uint32_t m_rows = 0;
    std::uint32_t m_columns = 0;
    std::unordered_map<std::uint32_t, XlsCell> m_cells;
    std::vector<Range> m_merged;
};
