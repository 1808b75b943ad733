/*
 * Implements a table item on top of the text item: a grid of cell rows in m_cells that it lays
 * out, paints, resizes and serialises, while pointer handling, border drags, in-place editing,
 * merge and split, segment updates and print data go to helper objects. The item's own text
 * properties mirror the first selected cell. showFirstSelectedCell loads them with the cell slots
 * disconnected; with the slots connected, every panel change to them is written into each selected
 * cell. setRow, setColumn and normalizeGrid keep exactly rows × columns cells with consistent
 * spans, and updateCellGeometry derives positions from sizes.
 */
#include "TableItem.h"

#include "GraphicsScene.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "TableBorderDrag.h"
#include "TableCellActions.h"
#include "TableCellListUndoCommand.h"
#include "TableCellSegments.h"
#include "TableCellTextEditor.h"
#include "TableFormData.h"
#include "TableItemInteraction.h"
#include "TablePrintData.h"
#include "TextLayout.h"
#include "UnitConversion.h"

#include "FontFamilyCache.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextOption>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

namespace {

// Passed to FontFamilyCache::installedOr as the family cellFont uses in place of the cell's own.
const QString kDefaultFamily = QStringLiteral("微软雅黑");
// Appended to every family name in cellFont; it starts with a comma, so it joins the name as a
// further entry.
const QString kFallbackFamily = QStringLiteral(",宋体");

// clang-format off
const char *const kPersistedNames[] = {
    "itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate",
    "tablelinewidth", "row", "column", "formDataJson",
};
// clang-format on

// The panel keys that show the values of a table's first selected cell.
const char *const kCellPanelKeys[] = {
    "textlist", "fontfamily", "fontsize",   "fontletterspacing", "linespacing", "textalignment",
    "fontbius", "addorsub",   "repeat",     "interval",          "preview",     "dateformat",
    "year",     "month",      "day",        "timeformat",        "hour",        "minute",
    "second",   "memory",     "sharefield",
};

// One alignment and wrap mode, indexed by a cell's textProperty.alignment.
struct TextOptionRule
{
    Qt::Alignment alignment;
    QTextOption::WrapMode wrap;
};

// By the cell's alignment; other values keep a default option.
const TextOptionRule kTextOptions[] = {
    {Qt::AlignLeft | Qt::AlignVCenter, QTextOption::WrapAnywhere},
    {Qt::AlignHCenter | Qt::AlignVCenter, QTextOption::WrapAnywhere},
    {Qt::AlignRight | Qt::AlignVCenter, QTextOption::WrapAnywhere},
    {Qt::AlignJustify | Qt::AlignVCenter, QTextOption::NoWrap},
    {Qt::AlignJustify | Qt::AlignHCenter | Qt::AlignVCenter, QTextOption::NoWrap},
};

// Alignments 0 to 4 select a row of kTextOptions; e.g. 1 centres horizontally and wraps anywhere,
// while 3 justifies without wrapping. A negative value, or 5 and above, gives a QTextOption with
// its defaults.
QTextOption cellTextOption(int alignment)
{
    QTextOption option;
    if (alignment >= 0 && alignment < int(std::size(kTextOptions))) {
        option.setAlignment(kTextOptions[alignment].alignment);
        option.setWrapMode(kTextOptions[alignment].wrap);
    }
    return option;
}

// A plain 1 × 1 cell at the given position with alignment 1, with zero size and position until the
// caller sets them.
TableCellProperty newCell(int row, int column)
{
    TableCellProperty cell;
    cell.rowIndex = row;
    cell.columnIndex = column;
    cell.crossRows = 1;
    cell.crossColumns = 1;
    cell.textProperty.alignment = 1;
    return cell;
}

} // namespace

// The helpers hold a reference to this item, so they are built in the initialiser list and owned
// by unique_ptrs that are destroyed with it.
TableItem::TableItem(QGraphicsItem *parent)
    : TextItem(parent), m_interaction(std::make_unique<TableItemInteraction>(*this)),
      m_borderDrag(std::make_unique<TableBorderDrag>(*this)),
      m_cellEditor(std::make_unique<TableCellTextEditor>(*this))
{
    // The text item lays out its own single text on every change; a table lays
    // out each cell at paint time and takes those signals for its cells.
    disconnect(this, nullptr, this, nullptr);
}

TableItem::~TableItem() = default;

// ---- set-up -------------------------------------------------------------------------

void TableItem::initProperty(const TableItemProperty &p)
{
    setItemtype(p.itemtype);
    setLock(p.lock);
    setItemRotation(p.rotate);
    setPos(p.x, p.y);
    setZValue(p.zvalue);
    setW(std::max(0.0, p.w));
    setH(std::max(0.0, p.h));
    // Counts are clamped to 0..kMaxRows and 0..kMaxColumns; a count of 0 leaves the current one,
    // since setRow and setColumn ignore values of 0 or less.
    setRow(std::clamp(p.row, 0, kMaxRows));
    setColumn(std::clamp(p.column, 0, kMaxColumns));
    setTableLineWidth(std::max(0.0, p.tablelinewidth));
    // The loaded cells replace the grid, and normalizeGrid fits them to the counts set above. An
    // empty list stays empty, which is the only case createGrid fills.
    m_cells = p.cells;
    if (!m_cells.isEmpty())
        normalizeGrid();
    m_persistNames.clear();
    for (const char *name : kPersistedNames)
        m_persistNames.append(name);
    // From here on, changes to the item's text properties are written into the selected cells.
    connectCellSlots();
}

void TableItem::disconnectCellSlots()
{
    // Every connection of the table to itself is a cell slot's.
    disconnect(this, nullptr, this, nullptr);
    // The flag lets loadCellProperties restore the earlier state and keeps connectCellSlots from
    // connecting twice.
    m_cellSlotsConnected = false;
}

void TableItem::connectCellSlots()
{
    if (m_cellSlotsConnected)
        return;
    m_cellSlotsConnected = true;
    connect(this, &BaseTextBarcode::fontfamilyChanged, this, &TableItem::fontFamilyChangedSlot);
    connect(this, &BaseTextBarcode::fontsizeChanged, this, &TableItem::fontSizeChangedSlot);
    connect(this, &BaseTextBarcode::fontboldChanged, this, &TableItem::fontBoldChangedSlot);
    connect(this, &BaseTextBarcode::fontitalicChanged, this, &TableItem::fontItalicChangedSlot);
    connect(this, &BaseTextBarcode::fontunderlineChanged, this, &TableItem::fontUnderlineChangedSlot);
    connect(this, &BaseTextBarcode::fontstrikeoutChanged, this, &TableItem::fontStrikeoutChangedSlot);
    connect(this, &TextItem::fontletterspacingChanged, this, &TableItem::fontLetterSpacingChangedSlot);
    connect(this, &TextItem::linespacingChanged, this, &TableItem::lineSpacingChangedSlot);
    connect(this, &TextItem::stretchChanged, this, &TableItem::stretchChangedSlot);
    connect(this, &TextItem::blackgroundChanged, this, &TableItem::blackgroundChangedSlot);
    connect(this, &TableItem::alignmentChanged, this, &TableItem::alignmentChangedSlot);
    // Connected explicitly as direct, so the selected cells already hold the new texts when
    // textlistChanged returns.
    connect(this, &BaseTextBarcode::textlistChanged, this, &TableItem::textListChangedSlot,
            Qt::DirectConnection);
    connect(this, &TableItem::datasourcelistChanged, this, &TableItem::dataSourceListChangedSlot);
    connect(this, &BaseTextBarcode::keyinputlistChanged, this, &TableItem::keyinputlistChangedSlot);
    connect(this, &BaseTextBarcode::promptnamelistChanged, this, &TableItem::promptnamelistChangedSlot);
    connect(this, &BaseTextBarcode::promptindexlistChanged, this, &TableItem::promptindexlistChangedSlot);
    connect(this, &BaseTextBarcode::currentindexChanged, this, &TableItem::currentindexChangedSlot);
    connect(this, &BaseTextBarcode::currentdatalistChanged, this, &TableItem::currentDataListChangedSlot);
    connect(this, &BaseTextBarcode::seriesdatalistChanged, this, &TableItem::seriesdatalistChangedSlot);
    connect(this, &BaseTextBarcode::seriestextlistChanged, this, &TableItem::seriestextlistChangedSlot);
    connect(this, &BaseTextBarcode::addorsublistChanged, this, &TableItem::addOrSubListChangedSlot);
    connect(this, &BaseTextBarcode::repeatlistChanged, this, &TableItem::repeatListChangedSlot);
    connect(this, &BaseTextBarcode::intervallistChanged, this, &TableItem::intervalListChangedSlot);
    connect(this, &BaseTextBarcode::memorylistChanged, this, &TableItem::memorylistChangedSlot);
    connect(this, &BaseTextBarcode::dateformatlistChanged, this, &TableItem::dateFormatListChangedSlot);
    connect(this, &BaseTextBarcode::yearlistChanged, this, &TableItem::yearListChangedSlot);
    connect(this, &BaseTextBarcode::monthlistChanged, this, &TableItem::monthListChangedSlot);
    connect(this, &BaseTextBarcode::daylistChanged, this, &TableItem::dayListChangedSlot);
    connect(this, &BaseTextBarcode::timeformatlistChanged, this, &TableItem::timeFormatListChangedSlot);
    connect(this, &BaseTextBarcode::hourlistChanged, this, &TableItem::hourListChangedSlot);
    connect(this, &BaseTextBarcode::minutelistChanged, this, &TableItem::minuteListChangedSlot);
    connect(this, &BaseTextBarcode::secondlistChanged, this, &TableItem::secondListChangedSlot);
    connect(this, &BaseTextBarcode::sharefiedldlistNameChanged, this,
            &TableItem::sharefiedldlistNameChangedSlot);
}

void TableItem::createGrid()
{
    // Builds a grid only for a table with no cells and positive counts; e.g. w 300, h 100, 2 rows
    // and 3 columns give cells 100 × 50, and the cell at row 1, column 2 sits at x 200, y 50.
    if (!m_cells.isEmpty() || m_row <= 0 || m_column <= 0)
        return;
    const double cellWidth = w() / m_column;
    const double cellHeight = h() / m_row;
    for (int r = 0; r < m_row; ++r) {
        TableCellRow cellsOfRow;
        for (int c = 0; c < m_column; ++c) {
            TableCellProperty cell = newCell(r, c);
            cell.x = c * cellWidth;
            cell.y = r * cellHeight;
            cell.itemScaleWidth = cellWidth;
            cell.itemScaleHeight = cellHeight;
            cellsOfRow.append(cell);
        }
        m_cells.append(cellsOfRow);
    }
}

void TableItem::loadCellProperties(const TableCellProperty &cell)
{
    // The item only shows the cell: the other selected cells may hold other
    // values, so the cell slots must not write these back into them.
    const bool connected = m_cellSlotsConnected;
    disconnectCellSlots();
    showCellValues(cell);
    // Reconnects only if the slots were connected on entry, so a caller that had them off keeps
    // them off.
    if (connected)
        connectCellSlots();
}

// Sets every mirrored property from the cell; in this file it is called only from
// loadCellProperties, so the setters' signals change no cell.
void TableItem::showCellValues(const TableCellProperty &cell)
{
    const TextItemProperty &t = cell.textProperty;
    setFirstcreate(t.firstcreate);
    setFontfamily(t.fontfamily);
    setFontsize(t.fontsize);
    setFontbold(t.fontbold);
    setFontitalic(t.fontitalic);
    setFontunderline(t.fontunderline);
    setFontstrikeout(t.fontstrikeout);
    setCurrentindex(cell.currentindex);
    setTextlist(t.textlist);
    setDatasourcelist(t.datasourcelist);
    setKeyinputlist(t.keyinputlist);
    setPromptnamelist(t.promptnamelist);
    setPromptIndexList(t.promptindexlist);
    setCurrentdatalist(t.currentdatalist);
    setSeriesdatalist(cell.seriesdatalist);
    setSeriestextlist(cell.seriestextlist);
    setAddorsublist(t.addorsublist);
    setRepeatlist(t.repeatlist);
    setIntervallist(t.intervallist);
    setMemorylist(t.memorylist);
    setDateformatlist(t.dateformatlist);
    setYearlist(t.yearlist);
    setMonthlist(t.monthlist);
    setDaylist(t.daylist);
    setTimeformatlist(t.timeformatlist);
    setHourlist(t.hourlist);
    setMinutelist(t.minutelist);
    setSecondlist(t.secondlist);
    setShareFieldNameList(t.sharefieldnamelist);
    setFontletterspacing(t.fontletterspacing);
    setLinespacing(t.linespacing);
    setStretch(t.stretch);
    setBlackground(t.blackground);
    setHormirror(t.hormirror);
    setAlignment(t.alignment);
    setEllipse(t.ellipse);
    setStartposition(t.startposition);
    setTextlength(t.textlength);
}

// Grid order, row by row, decides which cell counts as first; when nothing is selected, the item
// keeps the values it already showed.
void TableItem::showFirstSelectedCell()
{
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.selected) {
                loadCellProperties(cell);
                return;
            }
}

void TableItem::setCellRows(const TableCellGrid &rows)
{
    m_cells = rows;
    // The grid is taken as given; normalizeGrid then fits it to the current row and column counts
    // and recomputes positions.
    normalizeGrid();
}

// Called by the cell undo command. It refreshes the grid, the mirrored values and, when the table
// is selected, every key in kCellPanelKeys.
void TableItem::restoreCellRows(const TableCellGrid &rows)
{
    setCellRows(rows);
    showFirstSelectedCell();
    if (isSelected())
        for (const char *key : kCellPanelKeys)
            rereadPanel(key);
    update();
}

QString TableItem::formDataJson() const
{
    // Pixel sizes are written as millimetres at the paper's dpi.
    return TableFormData::write(m_cells, paperDpi());
}

// ---- grid size ----------------------------------------------------------------------

void TableItem::setRow(int n)
{
    // Counts above kMaxRows are capped; zero, negative values and the current count change
    // nothing.
    n = std::min(n, kMaxRows);
    if (n <= 0 || n == m_row)
        return;
    if (n > m_row) {
        addRows(n - m_row);
        m_row = n;
    } else {
        const int k = m_row - n;
        const int oldRows = m_row;
        const double removed = removeRows(k);
        m_row = n;
        // A block that ended on the old bottom row and spans more than k rows keeps its top-left
        // cell, losing k rows and their height. E.g. with 5 rows cut to 4, k is 1; a block at row
        // 2 spanning 3 meets 2 + 3 == 5, so its span becomes 2 and its combined height drops by
        // the removed row's height.
        for (TableCellRow &cellsOfRow : m_cells)
            for (TableCellProperty &cell : cellsOfRow)
                if (cell.crossRows > k && cell.rowIndex + cell.crossRows == oldRows) {
                    cell.crossRows -= k;
                    cell.itemCombineScaleHeight -= removed;
                }
        // normalizeGrid recomputes spans, combined sizes and positions against the new count.
        if (!m_cells.isEmpty())
            normalizeGrid();
    }
    rereadPanel("row");
}

void TableItem::setColumn(int n)
{
    n = std::min(n, kMaxColumns);
    if (n <= 0 || n == m_column)
        return;
    if (n > m_column) {
        addColumns(n - m_column);
        m_column = n;
    } else {
        const int k = m_column - n;
        const int oldColumns = m_column;
        m_column = n;
        const double removed = removeColumns(k);
        // This follows the same rule as for rows: a block ending on the old last column and
        // spanning more than k columns keeps its top-left cell and loses k columns and their
        // width, measured on row 0.
        for (TableCellRow &cellsOfRow : m_cells)
            for (TableCellProperty &cell : cellsOfRow)
                if (cell.crossColumns > k && cell.columnIndex + cell.crossColumns == oldColumns) {
                    cell.crossColumns -= k;
                    cell.itemCombineScaleWidth -= removed;
                }
        if (!m_cells.isEmpty())
            normalizeGrid();
    }
    rereadPanel("column");
}

// Appends n cells to every row, each copying the size of the row's last cell and placed just after
// it. Only row 0 grows w(), by its new cells' widths. An empty row ends the whole loop, leaving
// the later rows unchanged.
void TableItem::addColumns(int n)
{
    for (int r = 0; r < m_cells.size(); ++r) {
        TableCellRow &cellsOfRow = m_cells[r];
        for (int i = 0; i < n; ++i) {
            if (cellsOfRow.isEmpty())
                return;
            const TableCellProperty last = cellsOfRow.last();
            TableCellProperty cell = newCell(last.rowIndex, last.columnIndex + 1);
            cell.x = last.x + last.itemScaleWidth;
            cell.y = last.y;
            cell.itemScaleWidth = last.itemScaleWidth;
            cell.itemScaleHeight = last.itemScaleHeight;
            cellsOfRow.append(cell);
            if (r == 0) {
                setW(w() + cell.itemScaleWidth);
                rereadPanel("rect");
            }
        }
    }
}

// Appends n rows below the last one, each cell copying the size of the cell above it, and grows
// h() by each new row's last cell height. Nothing happens on an empty grid or an empty last row.
void TableItem::addRows(int n)
{
    if (m_cells.isEmpty())
        return;
    for (int i = 0; i < n; ++i) {
        const TableCellRow last = m_cells.last();
        if (last.isEmpty())
            return;
        TableCellRow cellsOfRow;
        for (const TableCellProperty &above : last) {
            TableCellProperty cell = newCell(above.rowIndex + 1, above.columnIndex);
            cell.x = above.x;
            cell.y = above.y + above.itemScaleHeight;
            cell.itemScaleWidth = above.itemScaleWidth;
            cell.itemScaleHeight = above.itemScaleHeight;
            cellsOfRow.append(cell);
        }
        setH(h() + cellsOfRow.last().itemScaleHeight);
        m_cells.append(cellsOfRow);
        rereadPanel("rect");
    }
}

// Removes the last k cells of every row and returns the width taken from row 0, which alone
// shrinks w(); e.g. removing two columns 40 and 60 wide returns 100.
double TableItem::removeColumns(int k)
{
    double removed = 0;
    for (int r = 0; r < m_cells.size(); ++r) {
        TableCellRow &cellsOfRow = m_cells[r];
        for (int i = 0; i < k; ++i) {
            if (cellsOfRow.isEmpty())
                return removed;
            const double width = cellsOfRow.takeLast().itemScaleWidth;
            if (r == 0) {
                setW(w() - width);
                removed += width;
                rereadPanel("rect");
            }
        }
    }
    return removed;
}

// Removes the last k rows and returns the height taken off h(), counting each row by its last
// cell's height.
double TableItem::removeRows(int k)
{
    double removed = 0;
    for (int i = 0; i < k; ++i) {
        if (m_cells.isEmpty() || m_cells.last().isEmpty())
            return removed;
        const double height = m_cells.takeLast().last().itemScaleHeight;
        setH(h() - height);
        removed += height;
        rereadPanel("rect");
    }
    return removed;
}

void TableItem::normalizeGrid()
{
    const int rows = m_row;
    const int columns = m_column;
    // Exactly rows × columns cells; missing ones copy their neighbour's size.
    while (m_cells.size() > rows)
        m_cells.removeLast();
    for (int r = 0; r < rows; ++r) {
        if (r >= m_cells.size())
            m_cells.append(TableCellRow());
        TableCellRow &cellsOfRow = m_cells[r];
        while (cellsOfRow.size() > columns)
            cellsOfRow.removeLast();
        while (cellsOfRow.size() < columns) {
            const int c = cellsOfRow.size();
            TableCellProperty cell = newCell(r, c);
            // A new cell takes its width from the cell above it, else from its left neighbour, and
            // its height from its row's first cell, else from the first cell of the row above; a
            // cell with none of these keeps size 0.
            const TableCellRow *source = r > 0 ? &m_cells[r - 1] : nullptr;
            if (source && c < source->size())
                cell.itemScaleWidth = source->at(c).itemScaleWidth;
            else if (c > 0)
                cell.itemScaleWidth = cellsOfRow.at(c - 1).itemScaleWidth;
            if (!cellsOfRow.isEmpty())
                cell.itemScaleHeight = cellsOfRow.first().itemScaleHeight;
            else if (source && !source->isEmpty())
                cell.itemScaleHeight = source->first().itemScaleHeight;
            cellsOfRow.append(cell);
        }
        // Indices are rewritten from the position, so rowIndex and columnIndex always match the
        // grid afterwards.
        for (int c = 0; c < columns; ++c) {
            cellsOfRow[c].rowIndex = r;
            cellsOfRow[c].columnIndex = c;
        }
    }

    // Blocks claim their cells in grid order; a block never reaches past the
    // grid nor over cells an earlier block took.
    QVector<bool> covered(rows * columns, false);
    // covered marks cells already claimed by a block, row-major: (r, c) sits at r × columns + c.
    auto isCovered = [&](int r, int c) { return covered[r * columns + c]; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            TableCellProperty &cell = m_cells[r][c];
            // A cell inside an earlier block becomes swallowed but keeps its own sizes and texts.
            if (isCovered(r, c)) {
                cell.crossRows = 0;
                cell.crossColumns = 0;
                continue;
            }
            // A swallowed cell that no block covers becomes a plain 1 × 1 cell again; spans are
            // also cut at the grid's edge, e.g. crossRows 4 at row 3 of 5 rows becomes 2.
            int spanRows = std::clamp(cell.crossRows, 1, rows - r);
            int spanColumns = std::clamp(cell.crossColumns, 1, columns - c);
            // The block is first narrowed at the first covered cell of its top row, then shortened
            // at the first lower row that has any covered cell within that width.
            for (int cc = 1; cc < spanColumns; ++cc)
                if (isCovered(r, c + cc)) {
                    spanColumns = cc;
                    break;
                }
            for (int rr = 1; rr < spanRows; ++rr) {
                bool free = true;
                for (int cc = 0; cc < spanColumns && free; ++cc)
                    free = !isCovered(r + rr, c + cc);
                if (!free) {
                    spanRows = rr;
                    break;
                }
            }
            // Combined sizes add up the widths along the top row and the heights down the first
            // column; e.g. two columns 30 and 50 give 80. A plain cell keeps 0, since cellSize
            // then uses its own size.
            double combinedWidth = 0;
            for (int cc = 0; cc < spanColumns; ++cc)
                combinedWidth += m_cells[r][c + cc].itemScaleWidth;
            double combinedHeight = 0;
            for (int rr = 0; rr < spanRows; ++rr)
                combinedHeight += m_cells[r + rr][c].itemScaleHeight;
            cell.crossRows = spanRows;
            cell.crossColumns = spanColumns;
            cell.itemCombineScaleWidth = spanColumns > 1 ? combinedWidth : 0;
            cell.itemCombineScaleHeight = spanRows > 1 ? combinedHeight : 0;
            for (int rr = 0; rr < spanRows; ++rr)
                for (int cc = 0; cc < spanColumns; ++cc)
                    covered[(r + rr) * columns + c + cc] = true;
        }
    }
    // Positions are recomputed last, from the sizes just settled.
    updateCellGeometry();
}

// ---- geometry -----------------------------------------------------------------------

QSizeF TableItem::cellSize(const TableCellProperty &cell)
{
    // A cell with a span below 1 on either axis takes no room. A span above 1 uses the combined
    // size on that axis; e.g. 2 columns by 1 row gives the combined width and the cell's own
    // height.
    if (!cell.isVisible())
        return QSizeF(0, 0);
    const double width = cell.crossColumns > 1 ? cell.itemCombineScaleWidth : cell.itemScaleWidth;
    const double height = cell.crossRows > 1 ? cell.itemCombineScaleHeight : cell.itemScaleHeight;
    return QSizeF(width, height);
}

// The line width is stored in millimetres and converted at the paper dpi on each call.
double TableItem::lineWidthPixels() const
{
    return UnitConversion::itemMMToPixel(m_tablelinewidth, paperDpi());
}

QPointF TableItem::origin() const
{
    // Cell x and y are relative to the bounding rectangle's top-left, so every path below adds
    // this origin.
    return boundingRect().topLeft();
}

// The cell's area inside its lines, inset by one line width on each side; the in-place editor is
// placed here, and cellAt hits against it.
QRectF TableItem::cellRect(const TableCellProperty &cell) const
{
    const double lw = lineWidthPixels();
    const QSizeF size = cellSize(cell);
    const QPointF o = origin();
    return QRectF(o.x() + cell.x + lw, o.y() + cell.y + lw, size.width() - 2 * lw, size.height() - 2 * lw);
}

const TableCellProperty *TableItem::cellAt(const QPointF &scenePos) const
{
    // Only visible cells count, and the first hit in grid order wins; a point on a line lies
    // outside every inset rect and gives null.
    const QPointF p = mapFromScene(scenePos);
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.isVisible() && cellRect(cell).contains(p))
                return &cell;
    return nullptr;
}

// The cell's box grown by one line width on each side, so it takes in the lines around it.
QPainterPath TableItem::cellOutlinePath(const TableCellProperty &cell) const
{
    const double lw = lineWidthPixels();
    const QSizeF size = cellSize(cell);
    const QPointF o = origin();
    QPainterPath path;
    path.addRect(o.x() + cell.x - lw, o.y() + cell.y - lw, size.width() + 2 * lw, size.height() + 2 * lw);
    return path;
}

// A frame one line width thick along the item's box; the border tests below use it to leave out
// the outer edge.
QPainterPath TableItem::outerBorderPath() const
{
    const double lw = lineWidthPixels();
    const QPointF o = origin();
    QPainterPath outer;
    outer.addRect(o.x(), o.y(), w(), h());
    QPainterPath inner;
    inner.addRect(o.x() + lw, o.y() + lw, w() - 2 * lw, h() - 2 * lw);
    return outer.subtracted(inner);
}

namespace {

// The line's stroke with flat caps, so it ends at the segment's ends, plus the line itself;
// contains() on it hits within half a width either side.
QPainterPath strokedLine(const QPointF &from, const QPointF &to, double width)
{
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath path = stroker.createStroke(line);
    path.addPath(line);
    return path;
}

} // namespace

// The right edge of the cell, or of the whole block for a merged cell, as a stroked vertical line.
QPainterPath TableItem::columnBorderPath(const TableCellProperty &cell) const
{
    const QSizeF size = cellSize(cell);
    const QPointF o = origin();
    const double x = o.x() + cell.x + size.width();
    return strokedLine(QPointF(x, o.y() + cell.y), QPointF(x, o.y() + cell.y + size.height()),
                       lineWidthPixels());
}

// The bottom edge of the cell or block, stroked the same way.
QPainterPath TableItem::rowBorderPath(const TableCellProperty &cell) const
{
    const QSizeF size = cellSize(cell);
    const QPointF o = origin();
    const double y = o.y() + cell.y + size.height();
    return strokedLine(QPointF(o.x() + cell.x, y), QPointF(o.x() + cell.x + size.width(), y),
                       lineWidthPixels());
}

// Points on the outer frame are rejected first, so the item's own edge never counts as a column
// border.
bool TableItem::isOnColumnBorder(const QPointF &itemPos) const
{
    if (outerBorderPath().contains(itemPos))
        return false;
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.isVisible() && columnBorderPath(cell).contains(itemPos))
                return true;
    return false;
}

bool TableItem::isOnRowBorder(const QPointF &itemPos) const
{
    if (outerBorderPath().contains(itemPos))
        return false;
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.isVisible() && rowBorderPath(cell).contains(itemPos))
                return true;
    return false;
}

QFont TableItem::cellFont(const TableCellProperty &cell) const
{
    const TextItemProperty &t = cell.textProperty;
    // The cell's family when installedOr finds it, else kDefaultFamily, followed by
    // kFallbackFamily.
    QString family = FontFamilyCache::installedOr(t.fontfamily, kDefaultFamily);
    family += kFallbackFamily;
    QFont font;
    font.setFamily(family);
    // A size of 0 or less keeps QFont's default point size.
    if (t.fontsize > 0)
        font.setPointSizeF(t.fontsize);
    font.setWeight(t.fontbold ? 75 : 50);
    font.setStyle(t.fontitalic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(t.fontunderline);
    font.setStrikeOut(t.fontstrikeout);
    font.setLetterSpacing(QFont::AbsoluteSpacing, t.fontletterspacing);
    return font;
}

QSizeF TableItem::getMinimumSize() const
{
    return minimumCellSize();
}

QSizeF TableItem::minimumCellSize() const
{
    // One millimetre at the paper dpi, on both axes.
    const double m = UnitConversion::itemMMToPixel(1.0, paperDpi());
    return QSizeF(m, m);
}

QSizeF TableItem::getDefaultSize() const
{
    const QSizeF minimum = getMinimumSize();
    // A third of the parent's bounding box, but never below the minimum; with no parent the rect
    // is empty, so the minimum is returned.
    const QRectF parentRect = parentItem() ? parentItem()->boundingRect() : QRectF();
    return QSizeF(std::max(minimum.width(), parentRect.width() / 3),
                  std::max(minimum.height(), parentRect.height() / 3));
}

// It measures a default cell's font, so the height ignores any cell's own font.
double TableItem::newCellTextRowHeight(double lineMM) const
{
    // The text box of a cell lies a line width inside the cell on each side.
    const QFontMetricsF metrics(cellFont(TableCellProperty()));
    return metrics.height() + 2 * UnitConversion::itemMMToPixel(lineMM, paperDpi());
}

void TableItem::resizeCells(double dw, double dh)
{
    const double width = w();
    const double height = h();
    // The scale factors below divide by these, so a zero width or height leaves every cell
    // unchanged.
    if (width == 0 || height == 0)
        return;
    // The size change becomes a ratio; e.g. w 200 growing by dw 50 gives sx 1.25, so a 40-wide
    // cell becomes 50.
    const double sx = 1 + dw / width;
    const double sy = 1 + dh / height;
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            cell.itemScaleWidth *= sx;
            cell.itemScaleHeight *= sy;
            // Combined sizes scale only for blocks, since plain cells hold 0 there.
            if (cell.crossRows > 1)
                cell.itemCombineScaleHeight *= sy;
            if (cell.crossColumns > 1)
                cell.itemCombineScaleWidth *= sx;
        }
    updateCellGeometry();
}

// Lays out each row from x 0, adding the own widths of all cells, swallowed ones included, and
// places each row below the previous one by that row's last cell height; e.g. widths 30 and 50
// give x 0 and 30.
void TableItem::updateCellGeometry()
{
    double y = 0;
    for (TableCellRow &cellsOfRow : m_cells) {
        double x = 0;
        for (TableCellProperty &cell : cellsOfRow) {
            cell.x = x;
            cell.y = y;
            x += cell.itemScaleWidth;
        }
        y += cellsOfRow.isEmpty() ? 0 : cellsOfRow.last().itemScaleHeight;
    }
}

// ---- selection, merge, split, clear -------------------------------------------------

bool TableItem::canMergeCells() const
{
    // Counts selected visible cells. Swallowed cells are not visible, so a single selected block
    // counts once and cannot be merged on its own.
    int count = 0;
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.selected && cell.isVisible())
                ++count;
    return count > 1;
}

bool TableItem::canSplitCells() const
{
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.selected && cell.isVisible() && (cell.crossRows > 1 || cell.crossColumns > 1))
                return true;
    return false;
}

// Looks in every cell, selected or not, for a segment of the given kind.
bool TableItem::hasDataSource(int kind) const
{
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.textProperty.datasourcelist.contains(kind))
                return true;
    return false;
}

void TableItem::clearCellSelection()
{
    // m_tableHasMark is set by selectCells; without it, the cells' flags are left as they are.
    if (!m_tableHasMark)
        return;
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow)
            cell.selected = false;
}

// Selects by row and column index, inclusive at both ends; swallowed cells within the range are
// selected too.
void TableItem::selectCells(int top, int left, int bottom, int right)
{
    m_selectedCellCount = 0;
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            cell.selected = cell.rowIndex >= top && cell.rowIndex <= bottom && cell.columnIndex >= left &&
                            cell.columnIndex <= right;
            if (cell.selected)
                ++m_selectedCellCount;
        }
    m_tableHasMark = m_selectedCellCount > 0;
    // This loads the first selected cell's values into the item and the panel's mirrored
    // properties.
    showFirstSelectedCell();
}

// Records a command from the given grid to the current one, so before must be copied ahead of the
// change, as TableCellTextEditor::finish does. Without a current scene the table still repaints,
// but nothing is recorded.
void TableItem::pushCellsCommand(const TableCellGrid &before)
{
    update();
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->undoStack()->push(new TableCellListUndoCommand(this, before, m_cells));
}

// Each action runs on a fresh TableCellActions over this table.
void TableItem::mergeCells()
{
    TableCellActions(*this).merge();
}

void TableItem::splitCells()
{
    TableCellActions(*this).split();
}

void TableItem::clearCellContents()
{
    TableCellActions(*this).clearContents();
}

// ---- print-time data --------------------------------------------------------------

void TableItem::syncCellTextLists()
{
    // TablePrintData works on the grid in place; the table only forwards to it.
    TablePrintData(m_cells).syncTextLists();
}

void TableItem::setRecordData(const QMap<QString, QStringList> &columns, const int &record, int &current,
                              const int &count)
{
    TablePrintData(m_cells).setRecordData(columns, record, current, count);
}

void TableItem::updateSerialData(const int &count)
{
    TablePrintData(m_cells).updateSerialData(count);
}

// ---- painting -----------------------------------------------------------------------

void TableItem::paintItem(QPainter *painter, QRectF rect)
{
    if (m_row <= 0 || m_column <= 0)
        return;
    const double lw = lineWidthPixels();
    QPen pen;
    pen.setWidthF(lw);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(QBrush());
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPointF o = rect.topLeft();
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow) {
            if (!cell.isVisible())
                continue;
            // Selected cells get a translucent grey fill and the others a fully transparent one.
            painter->setBrush(cell.selected ? QColor(149, 149, 149, 51) : QColor(255, 255, 255, 0));
            const QSizeF size = cellSize(cell);
            // Each row and column gives up its share of the line widths, so the
            // stroked grid ends exactly on the item's box.
            const QRectF box(o.x() + cell.x + lw / 2 - cell.columnIndex * lw / m_column,
                             o.y() + cell.y + lw / 2 - cell.rowIndex * lw / m_row,
                             size.width() - cell.crossColumns * lw / m_column,
                             size.height() - cell.crossRows * lw / m_row);
            // E.g. with lw 3 and 3 columns, a cell in column 2 starts 0.5 px left of cell.x and
            // loses 1 px of width per spanned column.
            painter->drawRect(box);
            // All segments are drawn as one string; a cell with no text draws only its box.
            const QString text = cell.textProperty.textlist.join(QString());
            if (text.isEmpty())
                continue;
            const QFont font = cellFont(cell);
            QTextOption option = cellTextOption(cell.textProperty.alignment);
            painter->setFont(font);
            const double spacing = cell.textProperty.fontletterspacing;
            // The layout rect is widened by the letter spacing, which is also passed on to
            // qt_format_text.
            CoreMethod::qt_format_text(font,
                                       QRectF(box.left(), box.top(), box.width() + spacing, box.height()), 0,
                                       &option, text, nullptr, 0, nullptr, 0, painter, spacing);
        }
    drawAlignmentGuides(painter);
}

void TableItem::paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM)
{
    if (m_row <= 0 || m_column <= 0)
        return;
    const double dpi = paperDpi();
    QPen pen;
    // The line width here goes straight from millimetres to device units through pixelsPerMM.
    pen.setWidthF(m_tablelinewidth * pixelsPerMM);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(QBrush());
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPointF o = rect.topLeft();
    // Converts screen pixels to device units: pixels to millimetres at the paper dpi, then
    // millimetres times pixelsPerMM.
    auto device = [&](double px) { return UnitConversion::itemPixelToMM(px, dpi) * pixelsPerMM; };
    for (const TableCellRow &cellsOfRow : m_cells)
        for (const TableCellProperty &cell : cellsOfRow) {
            if (!cell.isVisible())
                continue;
            const QSizeF size = cellSize(cell);
            const QRectF box(o.x() + device(cell.x), o.y() + device(cell.y), device(size.width()),
                             device(size.height()));
            painter->drawRect(box);
            const QString text = cell.textProperty.textlist.join(QString());
            // A cell of zero size gets no text, since the scale below divides by its size.
            if (text.isEmpty() || size.width() <= 0 || size.height() <= 0)
                continue;
            const QFont font = cellFont(cell);
            QTextOption option = cellTextOption(cell.textProperty.alignment);
            painter->setFont(font);
            const double spacing = cell.textProperty.fontletterspacing;
            // Laid out in screen pixels and scaled about the cell's corner, so
            // lines break where they break on screen.
            const double scale = std::max(box.height() / size.height(), box.width() / size.width());
            // E.g. a 100 × 40 px cell printed as 200 × 80 gives scale 2.
            painter->save();
            painter->translate(box.topLeft());
            painter->scale(scale, scale);
            painter->translate(-box.topLeft());
            CoreMethod::qt_format_text(font,
                                       QRectF(box.left(), box.top(), size.width() + spacing, size.height()),
                                       0, &option, text, nullptr, 0, nullptr, 0, painter, spacing);
            painter->restore();
        }
}

// ---- own properties -----------------------------------------------------------------

void TableItem::setTableLineWidth(double mm)
{
    if (mm == m_tablelinewidth)
        return;
    m_tablelinewidth = mm;
    rereadPanel("tablelinewidth");
}

// Alignment has its own field and signal; the signal feeds alignmentChangedSlot, which writes the
// value into the selected cells.
void TableItem::setAlignment(int alignment)
{
    if (alignment == m_tableAlignment)
        return;
    m_tableAlignment = alignment;
    emit alignmentChanged(alignment);
}

// An equal list emits nothing, so dataSourceListChangedSlot runs only on a real change.
void TableItem::setDatasourcelist(const QList<int> &kinds)
{
    if (kinds == m_tableDatasourcelist)
        return;
    m_tableDatasourcelist = kinds;
    emit datasourcelistChanged(kinds);
}

void TableItem::rereadPanel(const char *key, bool enabled) const
{
    // Tables built by print and export jobs never touch the designer's panel.
    if (!scene() || scene() != GraphicsScene::currentScene())
        return;
    if (ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget())
        panel->updatePropertyValue(QLatin1String(key), enabled);
}

QString TableItem::documentVersion() const
{
    // Without a paper item the version is empty, and ItemManager's format lookups receive it as
    // is.
    const QObject *paper = getPaperItem();
    return paper ? paper->property("version").toString() : QString();
}

// ---- per-cell slots -----------------------------------------------------------------

#define TABLE_CELL_SLOT(Slot, Type, Field)                                                                   \
    void TableItem::Slot(Type value)                                                                         \
    {                                                                                                        \
        forSelectedCells([&](TableCellProperty &cell) { cell.Field = value; });                              \
    }

// Each generated slot stores the value in the named field of the selected cells through
// forSelectedCells.
TABLE_CELL_SLOT(fontFamilyChangedSlot, const QString &, textProperty.fontfamily)
TABLE_CELL_SLOT(fontSizeChangedSlot, double, textProperty.fontsize)
TABLE_CELL_SLOT(fontBoldChangedSlot, bool, textProperty.fontbold)
TABLE_CELL_SLOT(fontItalicChangedSlot, bool, textProperty.fontitalic)
TABLE_CELL_SLOT(fontUnderlineChangedSlot, bool, textProperty.fontunderline)
TABLE_CELL_SLOT(fontStrikeoutChangedSlot, bool, textProperty.fontstrikeout)
TABLE_CELL_SLOT(fontLetterSpacingChangedSlot, double, textProperty.fontletterspacing)
TABLE_CELL_SLOT(lineSpacingChangedSlot, double, textProperty.linespacing)
TABLE_CELL_SLOT(stretchChangedSlot, int, textProperty.stretch)
TABLE_CELL_SLOT(blackgroundChangedSlot, bool, textProperty.blackground)
TABLE_CELL_SLOT(hormirrorChangedSlot, bool, textProperty.hormirror)
TABLE_CELL_SLOT(alignmentChangedSlot, int, textProperty.alignment)
TABLE_CELL_SLOT(keyinputlistChangedSlot, const QList<int> &, textProperty.keyinputlist)
TABLE_CELL_SLOT(promptnamelistChangedSlot, const QStringList &, textProperty.promptnamelist)
TABLE_CELL_SLOT(promptindexlistChangedSlot, const QList<int> &, textProperty.promptindexlist)
TABLE_CELL_SLOT(memorylistChangedSlot, const QList<bool> &, textProperty.memorylist)
TABLE_CELL_SLOT(currentindexChangedSlot, int, currentindex)
TABLE_CELL_SLOT(seriesdatalistChangedSlot, const QStringList &, seriesdatalist)

#undef TABLE_CELL_SLOT

void TableItem::currentDataListChangedSlot(const QStringList &columns)
{
    forSelectedCells([&](TableCellProperty &cell) { cell.textProperty.currentdatalist = columns; });
    // The panel rereads both the columns and the texts they feed.
    rereadPanel("currentdatalist");
    rereadPanel("textlist");
}

void TableItem::seriestextlistChangedSlot(const QStringList &values)
{
    forSelectedCells([&](TableCellProperty &cell) { cell.seriestextlist = values; });
    // Serial start, step and count changes make the panel reread its preview.
    rereadPanel("preview");
}

void TableItem::addOrSubListChangedSlot(const QList<int> &values)
{
    forSelectedCells([&](TableCellProperty &cell) { cell.textProperty.addorsublist = values; });
    rereadPanel("preview");
}

void TableItem::intervalListChangedSlot(const QList<int> &values)
{
    forSelectedCells([&](TableCellProperty &cell) { cell.textProperty.intervallist = values; });
    rereadPanel("preview");
}

void TableItem::sharefiedldlistNameChangedSlot(const QStringList &names)
{
    forSelectedCells([&](TableCellProperty &cell) { cell.textProperty.sharefieldnamelist = names; });
    rereadPanel("sharefieldnamelist");
    rereadPanel("textlist");
}

void TableItem::repeatListChangedSlot(const QList<int> &values)
{
    // A repeat of 0 is stored as 1, both in the cells and back on the item; e.g. [0, 3] becomes
    // [1, 3].
    QList<int> counts = values;
    std::replace(counts.begin(), counts.end(), 0, 1);
    forSelectedCells([&](TableCellProperty &cell) { cell.textProperty.repeatlist = counts; });
    setRepeatlist(counts);
    rereadPanel("preview");
}

void TableItem::textListChangedSlot(const QStringList &texts)
{
    forSelectedCells([&](TableCellProperty &cell) {
        TextItemProperty &t = cell.textProperty;
        t.textlist = texts;
        // Cells holding data segments (kind 1) make the panel reread its texts; serial segments
        // (kind 2) also reread the preview.
        for (int kind : t.datasourcelist) {
            if (kind == 1) {
                rereadPanel("textlist");
            } else if (kind == 2) {
                rereadPanel("preview");
                rereadPanel("textlist");
            }
        }
        const QString joined = texts.join(QString());
        if (joined.isEmpty())
            return;
        // Text with a line break moves alignment 3 or 4 to 0 and rereads alignment and line
        // spacing; text on one line rereads line spacing with enabled false.
        if (joined.contains(QLatin1Char('\n'))) {
            if (t.alignment == 3 || t.alignment == 4) {
                t.alignment = 0;
                rereadPanel("textalignment");
                rereadPanel("linespacing");
            }
        } else {
            rereadPanel("linespacing", false);
        }
    });
}

void TableItem::dataSourceListChangedSlot(const QList<int> &kinds)
{
    // Refills the selected cells' segments for the new kinds.
    TableCellSegments(*this).applyKinds(kinds);
}

// Each generated slot stores one date or time list in the selected cells, then recomputes that
// kind's texts (3 dates, 4 times) from the stored lists.
#define TABLE_DATE_TIME_SLOT(Slot, Field, Kind)                                                              \
    void TableItem::Slot(const QList<int> &values)                                                           \
    {                                                                                                        \
        forSelectedCells([&](TableCellProperty &cell) { cell.textProperty.Field = values; });                \
        TableCellSegments(*this).recomputeDateTime(Kind);                                                    \
    }

TABLE_DATE_TIME_SLOT(dateFormatListChangedSlot, dateformatlist, 3)
TABLE_DATE_TIME_SLOT(yearListChangedSlot, yearlist, 3)
TABLE_DATE_TIME_SLOT(monthListChangedSlot, monthlist, 3)
TABLE_DATE_TIME_SLOT(dayListChangedSlot, daylist, 3)
TABLE_DATE_TIME_SLOT(timeFormatListChangedSlot, timeformatlist, 4)
TABLE_DATE_TIME_SLOT(hourListChangedSlot, hourlist, 4)
TABLE_DATE_TIME_SLOT(minuteListChangedSlot, minutelist, 4)
TABLE_DATE_TIME_SLOT(secondListChangedSlot, secondlist, 4)

#undef TABLE_DATE_TIME_SLOT

// ---- mouse --------------------------------------------------------------------------

bool TableItem::selectCellAt(const QPointF &scenePos, bool additive)
{
    // Selection and pointer handling live in TableItemInteraction, and these methods forward to
    // it.
    return m_interaction->selectCellAt(scenePos, additive);
}

bool TableItem::selectCellRange(const QPointF &scenePos)
{
    return m_interaction->selectCellRange(scenePos);
}

void TableItem::hoverInside(const QPointF &itemPos)
{
    m_interaction->hoverInside(itemPos);
}

void TableItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_interaction->press(event);
}

void TableItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_interaction->move(event);
}

void TableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_interaction->release(event);
}

QVariant TableItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Deselecting the table ends any in-place edit once the current event is over and clears the
    // cell selection.
    if (change == ItemSelectedChange && !value.toBool()) {
        m_cellEditor->finishLater();
        clearCellSelection();
    }
    return TextItem::itemChange(change, value);
}

void TableItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    m_cellEditor->doubleClick(event);
}

void TableItem::beginColumnBorderDrag(const QPointF &itemPos)
{
    // true selects a column border and false a row border in TableBorderDrag::begin.
    m_borderDrag->begin(itemPos, true);
}

void TableItem::beginRowBorderDrag(const QPointF &itemPos)
{
    m_borderDrag->begin(itemPos, false);
}

void TableItem::dragBorder(int mode, double dx, double dy)
{
    // mode, dx and dy pass unchanged to TableBorderDrag::step.
    m_borderDrag->step(mode, dx, dy);
}
