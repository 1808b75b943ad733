/*
 * Reads the cell records that FreeXL leaves out or alters. parse checks the first BOF's version,
 * notes BIFF8 or BIFF5, and collects the code page plus each BOUNDSHEET's offset and visibility
 * bits up to the globals' EOF. readSheet jumps to a sheet's BOF and walks its records, counting
 * BOF/EOF nesting so embedded substreams are skipped, and hands each top-level record to readCell,
 * which enters XlsCell values into the SheetTable. A formula with a text result leaves a pending
 * cell key, which the next STRING record fills through formulaText using the decoder parse chose.
 * parse must therefore run before readSheet.
 */
#include "BiffWorkbook.h"

#include "BiffText.h"
#include "CellText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

struct ErrorName
{
    std::uint8_t code;
    const char *text;
};

// Maps the error byte of a BOOLERR record or formula result to its display text; codes absent here
// fall back to #N/A in boolErrCell.
constexpr ErrorName errorNames[] = {
    {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
    {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
};

// An RK value: a 30-bit integer or the top 30 bits of a double, optionally /100.
double rkValue(std::uint32_t rk)
{
    double value;
    // When bit 1 is set, the upper 30 bits are a signed integer, taken by shifting the signed
    // value down; for example, 0x0000019A gives 0x19A >> 2 = 102.
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // Otherwise the top 30 bits, with both flag bits cleared, become the high half of a double
        // whose low 32 bits are zero.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    // Bit 0 means divide by 100, so an integer 1234 with that bit set stands for 12.34.
    return (rk & 1) ? value / 100 : value;
}

XlsCell numberCell(std::uint16_t kind, double value)
{
    XlsCell cell;
    cell.kind = kind;
    cell.numeric = true;
    cell.number = value;
    cell.text = CellText::numberText(value);
    return cell;
}

// number defaults to 0, so a text cell carries no value unless the caller gives one, as booleans
// do with 1 or 0.
XlsCell textCell(std::uint16_t kind, std::string text, double number = 0)
{
    XlsCell cell;
    cell.kind = kind;
    cell.number = number;
    cell.text = std::move(text);
    return cell;
}

XlsCell boolErrCell(std::uint16_t kind, std::uint8_t value, bool isError)
{
    // Booleans keep 1 or 0 as their number alongside the text TRUE or FALSE.
    if (!isError)
        return textCell(kind, value ? "TRUE" : "FALSE", value ? 1 : 0);
    for (const ErrorName &entry : errorNames) {
        if (entry.code == value)
            return textCell(kind, entry.text);
    }
    return textCell(kind, "#N/A");
}

} // namespace

bool BiffWorkbook::isTextRecord(std::uint16_t kind)
{
    return kind == Biff::LabelSst || kind == Biff::Label || kind == Biff::RString;
}

bool BiffWorkbook::isReadByFreeXl(std::uint16_t kind)
{
    return isTextRecord(kind) || kind == Biff::Number || kind == Biff::Rk || kind == Biff::MulRk ||
           kind == Biff::BoolErr;
}

bool BiffWorkbook::parse()
{
    std::size_t position = 0;
    Biff::Record record;
    // Accepts only a BOF at offset 0 that is long enough to hold its 16-bit version.
    if (!Biff::recordAt(m_stream, position, record) || record.type != Biff::Bof || record.size < 2)
        return false;
    const std::uint16_t version = Biff::u16(record.data);
    if (version != Biff::biff8Version && version != Biff::biff5Version)
        return false;
    m_biff8 = version == Biff::biff8Version;
    m_sheets.clear();
    // Scans the globals until their EOF; a damaged length ends the scan early without failing, and
    // the sheets found so far are kept.
    while (Biff::recordAt(m_stream, position, record) && record.type != Biff::Eof) {
        if (record.type == Biff::CodePage && record.size >= 2)
            m_codePage = Biff::u16(record.data);
        if (record.type == Biff::BoundSheet && record.size >= 6)
            m_sheets.push_back({Biff::u32(record.data), static_cast<std::uint8_t>(record.data[4] & 0x03)});
    }
    return true;
}

bool BiffWorkbook::readSheet(std::size_t index, SheetTable &table) const
{
    if (index >= m_sheets.size())
        return false;
    // The offset comes straight from BOUNDSHEET: recordAt rejects one past the end, and the type
    // check rejects any position that does not hold a BOF.
    std::size_t position = m_sheets[index].offset;
    Biff::Record record;
    if (!Biff::recordAt(m_stream, position, record) || record.type != Biff::Bof)
        return false;
    // depth starts at 1 for the sheet's own BOF. The loop ends at the matching EOF or when a
    // record no longer fits, and in both cases the cells read so far stay in the table.
    int depth = 1;
    std::uint32_t pendingFormula = 0;
    bool formulaPending = false;
    // Charts and other substreams nest their own BOF..EOF; only the sheet's own
    // level holds its cells.
    while (depth > 0 && Biff::recordAt(m_stream, position, record)) {
        if (record.type == Biff::Bof)
            ++depth;
        else if (record.type == Biff::Eof)
            --depth;
        else if (depth == 1)
            readCell(record, table, pendingFormula, formulaPending);
    }
    return true;
}

void BiffWorkbook::readCell(const Biff::Record &record, SheetTable &table, std::uint32_t &pendingFormula,
                            bool &formulaPending) const
{
    const std::uint8_t *d = record.data;
    const std::size_t size = record.size;
    switch (record.type) {
    case Biff::MergedCells: {
        // The count is clipped to the 8-byte ranges present: a count of 5 in a 26-byte record
        // gives (26 - 2) / 8 = 3 ranges.
        const std::size_t count = size >= 2 ? std::min<std::size_t>(Biff::u16(d), (size - 2) / 8) : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t *range = d + 2 + 8 * i;
            table.addMergedRange(Biff::u16(range), Biff::u16(range + 2), Biff::u16(range + 4),
                                 Biff::u16(range + 6));
        }
        return;
    }
    case Biff::String:
        // Only the first STRING after a text formula is used; clearing formulaPending makes any
        // later stray STRING be ignored.
        if (formulaPending) {
            XlsCell *cell =
                table.cell(SheetTable::rowOf(pendingFormula), SheetTable::columnOf(pendingFormula));
            if (cell) {
                // The text's leading number also becomes the cell's number, or 0 when the text
                // starts with none.
                cell->text = formulaText(record);
                cell->number = CellText::leadingNumber(cell->text);
            }
            formulaPending = false;
        }
        return;
    case Biff::SharedFormula:
    case Biff::Array:
    case Biff::Table:
        return; // may stand between a formula and its string result
    default:
        break;
    }

    // Every remaining cell record starts with a 16-bit row and column; shorter records are
    // ignored.
    if (size < 6)
        return;
    const std::uint32_t row = Biff::u16(d);
    const std::uint32_t column = Biff::u16(d + 2);
    switch (record.type) {
    case Biff::Blank:
        table.setCell(row, column, textCell(Biff::Blank, std::string()));
        break;
    case Biff::MulBlank: {
        // row, first column, one format index per cell, last column
        const std::size_t count = (size - 6) / 2;
        for (std::size_t i = 0; i < count; ++i)
            table.setCell(row, column + static_cast<std::uint32_t>(i), textCell(Biff::Blank, std::string()));
        break;
    }
    case Biff::Number:
        if (size >= 14)
            table.setCell(row, column, numberCell(Biff::Number, Biff::f64(d + 6)));
        break;
    case Biff::Rk:
        if (size >= 10)
            table.setCell(row, column, numberCell(Biff::Rk, rkValue(Biff::u32(d + 6))));
        break;
    case Biff::MulRk: {
        // row, first column, (format index, RK) per cell, last column; each cell
        // counts as an RK record
        const std::size_t count = (size - 6) / 6;
        for (std::size_t i = 0; i < count; ++i)
            table.setCell(row, column + static_cast<std::uint32_t>(i),
                          numberCell(Biff::Rk, rkValue(Biff::u32(d + 4 + 6 * i + 2))));
        break;
    }
    case Biff::LabelSst:
    case Biff::Label:
    case Biff::RString:
        table.setCell(row, column, textCell(record.type, std::string()));
        break;
    case Biff::BoolErr:
        if (size >= 8)
            table.setCell(row, column, boolErrCell(Biff::BoolErr, d[6], d[7] != 0));
        break;
    case Biff::Formula: {
        if (size < 14)
            break;
        // A new formula cancels any earlier formula still waiting for its STRING.
        formulaPending = false;
        const std::uint8_t *result = d + 6;
        // The result is eight bytes at offset 6. When its last two bytes are 0xFFFF it is not a
        // double and result[0] gives its type; otherwise the eight bytes are the number.
        if (Biff::u16(result + 6) != 0xFFFF) {
            table.setCell(row, column, numberCell(record.type, Biff::f64(result)));
            break;
        }
        switch (result[0]) {
        case 0: // the text follows in a STRING record
            table.setCell(row, column, textCell(record.type, std::string()));
            // Remembers the formula's cell so the STRING that follows can fill its text, even when
            // SharedFormula, Array or Table records come in between.
            pendingFormula = SheetTable::key(row, column);
            formulaPending = true;
            break;
        case 1:
            table.setCell(row, column, boolErrCell(record.type, result[2], false));
            break;
        case 2:
            table.setCell(row, column, boolErrCell(record.type, result[2], true));
            break;
        default:
            table.setCell(row, column, textCell(record.type, std::string()));
            break;
        }
        // Returns instead of breaking so the pending flag set above survives until the next
        // record.
        return;
    }
    default:
        return;
    }
    // Any other cell record between a formula and its STRING ends the wait, so a later STRING
    // cannot land in that formula's cell.
    formulaPending = false;
}

std::string BiffWorkbook::formulaText(const Biff::Record &record) const
{
    // m_biff8 and m_codePage come from parse; until then they keep their defaults of BIFF8 and
    // 1252.
    return m_biff8 ? BiffText::unicodeString(record.data, record.size)
                   : BiffText::byteString(record.data, record.size, m_codePage);
}
