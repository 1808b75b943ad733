/*
 * Moves an inner line of a table by editing the owning table's cell grid in place. begin notes,
 * for one axis, the index just before and just after the line, and sorts the cells into groups by
 * (column, row) grid position; step then applies each pointer movement to those groups. Columns
 * and rows keep separate records. A fresh record has before = -1, which stepAxis refuses, so steps
 * do nothing until a begin on that axis succeeds. Each step ends by growing the table by the
 * amount the line moved and rereading the panel's rect.
 */
#include "TableBorderDrag.h"

#include "TableItem.h"

namespace {

// The last index a cell covers: index 2 with span 3 gives 4, and span 1 gives the index itself.
// Span 0 or below, as on a cell covered by a merged block, gives -1.
int lastIndex(int index, int span)
{
    if (span > 1)
        return index + span - 1;
    return span == 1 ? index : -1;
}

} // namespace

void TableBorderDrag::begin(const QPointF &itemPos, bool columns)
{
    Axis &drag = columns ? m_columns : m_rows;
    drag = Axis();
    auto indexOf = [columns](const TableCellProperty &cell) {
        return columns ? cell.columnIndex : cell.rowIndex;
    };
    auto spanOf = [columns](const TableCellProperty &cell) {
        return columns ? cell.crossColumns : cell.crossRows;
    };
    const TableCellGrid &cells = m_table.m_cells;
    QList<const TableCellProperty *> found;
    for (const TableCellRow &cellsOfRow : cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.isVisible() && m_table.cellOutlinePath(cell).contains(itemPos))
                found.append(&cell);
    // A point on an inner line lies in the outlines of exactly the two cells meeting there. A
    // point inside one cell, or where more than two cells meet, leaves the axis reset, so later
    // steps do nothing.
    if (found.size() != 2)
        return;
    const TableCellProperty *a = found[0];
    const TableCellProperty *b = found[1];
    const int lastA = lastIndex(indexOf(*a), spanOf(*a));
    const int lastB = lastIndex(indexOf(*b), spanOf(*b));
    // Two cells ending in the same column (row) meet at no line across them.
    if (lastA == lastB)
        return;
    // The cell that ends first lies before the line. For example, a block in column 0 spanning 2
    // (last 1) and a cell in column 2 give before 1 and after 2.
    const TableCellProperty *before = lastA < lastB ? a : b;
    const TableCellProperty *after = lastA < lastB ? b : a;
    drag.before = lastIndex(indexOf(*before), spanOf(*before));
    drag.after = indexOf(*after);
    // Every grid cell, covered ones included, is sorted into groups. Cells starting at before
    // resize, and merged cells ending at before keep their combined size from the press. Cells
    // from after on shift, and merged cells that cross the line stretch. pressedSize is taken from
    // the last cell seen starting at before.
    for (const TableCellRow &cellsOfRow : cells)
        for (const TableCellProperty &cell : cellsOfRow) {
            const QPoint at(cell.columnIndex, cell.rowIndex);
            const int index = indexOf(cell);
            const int last = lastIndex(index, spanOf(cell));
            if (index == drag.before) {
                drag.beforeCells.append(at);
                drag.pressedSize = columns ? cell.itemScaleWidth : cell.itemScaleHeight;
            }
            if (last == drag.before && spanOf(cell) > 1) {
                drag.beforeMergedCells.append(at);
                drag.pressedCombinedSizes.append(columns ? cell.itemCombineScaleWidth
                                                         : cell.itemCombineScaleHeight);
            }
            if (index >= drag.after)
                drag.afterCells.append(at);
            if (index < drag.after && last >= drag.after && spanOf(cell) > 1)
                drag.crossingCells.append(at);
        }
}

void TableBorderDrag::step(int mode, double dx, double dy)
{
    if (mode == kColumnBorder)
        stepAxis(true, dx);
    else if (mode == kRowBorder)
        stepAxis(false, dy);
}

void TableBorderDrag::stepAxis(bool columns, double delta)
{
    const Axis &drag = columns ? m_columns : m_rows;
    if (drag.before < 0 || drag.beforeMergedCells.size() != drag.pressedCombinedSizes.size())
        return;
    const QSizeF minimumCell = m_table.minimumCellSize();
    const double minimum = columns ? minimumCell.width() : minimumCell.height();
    TableCellGrid &cells = m_table.m_cells;
    auto cellAtPoint = [&cells](const QPoint &at) -> TableCellProperty * {
        if (at.y() < 0 || at.y() >= cells.size() || at.x() < 0 || at.x() >= cells[at.y()].size())
            return nullptr;
        return &cells[at.y()][at.x()];
    };
    auto size = [columns](TableCellProperty &cell) -> double & {
        return columns ? cell.itemScaleWidth : cell.itemScaleHeight;
    };
    auto combined = [columns](TableCellProperty &cell) -> double & {
        return columns ? cell.itemCombineScaleWidth : cell.itemCombineScaleHeight;
    };
    auto position = [columns](TableCellProperty &cell) -> double & { return columns ? cell.x : cell.y; };
    auto indexOf = [columns](const TableCellProperty &cell) {
        return columns ? cell.columnIndex : cell.rowIndex;
    };

    // A before cell changes only while it stays above the minimum: with minimum 5, width 20 and
    // delta -16 it would drop to 4, so it keeps 20. limit is the first before cell's start plus
    // the minimum.
    double limit = 0;
    bool first = true;
    for (const QPoint &at : drag.beforeCells) {
        TableCellProperty *cell = cellAtPoint(at);
        if (!cell)
            continue;
        if (size(*cell) + delta > minimum)
            size(*cell) += delta;
        if (first) {
            limit = position(*cell) + minimum;
            first = false;
        }
    }
    double applied = 0;
    bool moved = false;
    // Cells past the after index shift by applied, the delta taken when the first line cell moved.
    // If the line cannot move, they stay where they are.
    for (const QPoint &at : drag.afterCells) {
        TableCellProperty *cell = cellAtPoint(at);
        if (!cell)
            continue;
        if (indexOf(*cell) == drag.after) {
            // Strictly past the limit, as the width test above is strict: the
            // line never moves without the column before it changing.
            if (position(*cell) + delta > limit) {
                position(*cell) += delta;
                if (!moved) {
                    applied = delta;
                    moved = true;
                }
            }
        } else if (indexOf(*cell) > drag.after) {
            position(*cell) += applied;
        }
    }
    for (int i = 0; i < drag.beforeMergedCells.size(); ++i) {
        TableCellProperty *cell = cellAtPoint(drag.beforeMergedCells[i]);
        // A merged cell's share in the resized column must stay above the minimum. With combined
        // 50, pressedSize 20 and minimum 5, it may not drop to 35 or below.
        if (cell && combined(*cell) + delta > drag.pressedCombinedSizes[i] - drag.pressedSize + minimum)
            combined(*cell) += delta;
    }
    for (const QPoint &at : drag.crossingCells)
        if (TableCellProperty *cell = cellAtPoint(at))
            combined(*cell) += applied;
    if (columns)
        m_table.setW(m_table.w() + applied);
    else
        m_table.setH(m_table.h() + applied);
    m_table.rereadPanel("rect");
}
