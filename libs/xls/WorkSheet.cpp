/*
 * Answers IWorkSheet calls from a SheetTable it owns. Each cell accessor goes through lookup,
 * which checks the position against the dimensions and merged ranges, reports why no cell came
 * back, and then turns the stored value into the answer. Close drops the table, after which every
 * accessor takes the no-sheet path. The date mode only changes how GetCellString writes numbers.
 */
#include "WorkSheet.h"

#include "CellText.h"
#include "Log.h"

#include <climits>
#include <utility>

namespace {

constexpr int dateTimeMode = 1;

int clampToInt(std::uint32_t value)
{
    // Dimensions are unsigned; anything above INT_MAX is answered as INT_MAX instead of turning
    // negative.
    return value > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

} // namespace

WorkSheet::WorkSheet(std::unique_ptr<SheetTable> table) : m_table(std::move(table)) {}

int WorkSheet::rowCount() const
{
    // A sheet without columns counts as having no rows, so every lookup on it falls out of range.
    if (!m_table || m_table->columnCount() == 0)
        return 0;
    return clampToInt(m_table->rowCount());
}

int WorkSheet::Rows()
{
    if (!m_table) {
        LOG_ERROR("未打开文件");
        return 0;
    }
    return rowCount();
}

int WorkSheet::Cols()
{
    if (!m_table) {
        LOG_ERROR("未打开文件");
        return 0;
    }
    return clampToInt(m_table->columnCount());
}

const XlsCell *WorkSheet::lookup(int row, int col, Miss &miss) const
{
    miss = Miss::OutOfRange;
    // The column one past the last still belongs to the table, as an empty cell.
    if (!m_table || row < 0 || row >= rowCount() || col < 0 ||
        static_cast<std::uint32_t>(col) > m_table->columnCount())
        return nullptr;
    miss = Miss::NoText;
    const auto r = static_cast<std::uint32_t>(row);
    const auto c = static_cast<std::uint32_t>(col);
    if (m_table->isHidden(r, c))
        return nullptr;
    const XlsCell *cell = m_table->cell(r, c);
    if (cell)
        miss = Miss::None;
    return cell;
}

const XlsCell *WorkSheet::numberLookup(int row, int col) const
{
    Miss miss;
    const XlsCell *cell = lookup(row, col, miss);
    // A hidden or unrecorded position logs an extra line before the common one; the caller then
    // answers 0.
    if (!cell) {
        if (miss == Miss::NoText)
            LOG_ERROR("Param error. rowData == 0 ");
        LOG_ERROR("Param error.");
    }
    return cell;
}

int WorkSheet::GetCellType(int row, int col)
{
    Miss miss;
    const XlsCell *cell = lookup(row, col, miss);
    if (!cell) {
        LOG_ERROR("Param error.");
        return -1;
    }
    return cell->kind;
}

int WorkSheet::GetCellInt(int row, int col)
{
    const XlsCell *cell = numberLookup(row, col);
    return cell ? CellText::toInt(cell->number) : 0;
}

double WorkSheet::GetCellDouble(int row, int col)
{
    const XlsCell *cell = numberLookup(row, col);
    return cell ? CellText::rounded(cell->number) : 0;
}

const char *WorkSheet::GetCellString(int row, int col)
{
    Miss miss;
    const XlsCell *cell = lookup(row, col, miss);
    if (!cell)
        return "";
    // Text stays text, whatever number it starts with; a zero keeps its own text.
    if (!cell->numeric || cell->number == 0)
        m_text = cell->text;
    else if (m_dateMode == dateTimeMode)
        m_text = CellText::dateTimeText(cell->number);
    else
        m_text = CellText::numberText(cell->number);
    return m_text.c_str();
}

const char *WorkSheet::GetCellFormula(int row, int col)
{
    Miss miss;
    const XlsCell *cell = lookup(row, col, miss);
    if (!cell) {
        if (miss == Miss::NoText)
            LOG_ERROR("Param error. rowData == 0 ");
        return "";
    }
    // Gives the stored text directly, so unlike GetCellString it never formats by date mode; for a
    // number that text is its "%.15g" form.
    return cell->text.c_str();
}

void WorkSheet::Close()
{
    m_table.reset();
}

void WorkSheet::SetDateMode(int mode)
{
    m_dateMode = mode;
}
