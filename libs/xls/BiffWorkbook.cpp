#include "BiffWorkbook.h"

#include "BiffText.h"
#include "CellText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

namespace Rec {
constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t FilePass = 0x002F;
constexpr std::uint16_t CodePage = 0x0042;
constexpr std::uint16_t SharedStrings = 0x00FC;
constexpr std::uint16_t Continue = 0x003C;
constexpr std::uint16_t Dimension = 0x0200;
constexpr std::uint16_t MergedCells = 0x00E5;
constexpr std::uint16_t Blank = 0x0201;
constexpr std::uint16_t MulBlank = 0x00BE;
constexpr std::uint16_t Number = 0x0203;
constexpr std::uint16_t Rk = 0x027E;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t LabelSst = 0x00FD;
constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t RString = 0x00D6;
constexpr std::uint16_t BoolErr = 0x0205;
constexpr std::uint16_t Formula = 0x0006;
constexpr std::uint16_t FormulaBiff4 = 0x0406;
constexpr std::uint16_t String = 0x0207;
constexpr std::uint16_t SharedFormula = 0x04BC;
constexpr std::uint16_t Array = 0x0221;
constexpr std::uint16_t Table = 0x0236;
} // namespace Rec

constexpr std::uint16_t biff8Version = 0x0600;
constexpr std::uint16_t biff5Version = 0x0500;

struct ErrorName
{
    std::uint8_t code;
    const char *text;
};

constexpr ErrorName errorNames[] = {
    {0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
    {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},
};

std::uint16_t u16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

double f64(const std::uint8_t *p)
{
    const std::uint64_t bits =
        static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An RK value: a 30-bit integer or the top 30 bits of a double, optionally /100.
double rkValue(std::uint32_t rk)
{
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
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
    if (!isError)
        return textCell(kind, value ? "TRUE" : "FALSE", value ? 1 : 0);
    for (const ErrorName &entry : errorNames) {
        if (entry.code == value)
            return textCell(kind, entry.text);
    }
    return textCell(kind, "#N/A");
}

} // namespace

bool BiffWorkbook::recordAt(std::size_t &position, Record &record) const
{
    if (position > m_stream.size() || m_stream.size() - position < 4)
        return false;
    const std::uint8_t *header = m_stream.data() + position;
    const std::size_t size = u16(header + 2);
    if (m_stream.size() - position - 4 < size)
        return false;
    record.type = u16(header);
    record.data = header + 4;
    record.size = size;
    position += 4 + size;
    return true;
}

bool BiffWorkbook::parse()
{
    std::size_t position = 0;
    Record record;
    if (!recordAt(position, record) || record.type != Rec::Bof || record.size < 2)
        return false;
    const std::uint16_t version = u16(record.data);
    if (version != biff8Version && version != biff5Version)
        return false;
    m_biff8 = version == biff8Version;
    m_sheets.clear();
    while (recordAt(position, record) && record.type != Rec::Eof) {
        if (record.type == Rec::FilePass)
            return false;
        if (record.type == Rec::CodePage && record.size >= 2)
            m_codePage = u16(record.data);
        if (record.type == Rec::BoundSheet)
            readSheetEntry(record);
        if (record.type == Rec::SharedStrings && m_biff8)
            readSharedStrings(record, position);
    }
    return true;
}

void BiffWorkbook::readSheetEntry(const Record &record)
{
    if (record.size < 6)
        return;
    Sheet sheet;
    sheet.offset = u32(record.data);
    sheet.visibility = record.data[4] & 0x03;
    BiffText name({{record.data + 6, record.size - 6}}, m_codePage);
    if (m_biff8)
        name.readUnicodeString(sheet.name, true);
    else
        name.readByteString(sheet.name, true);
    m_sheets.push_back(std::move(sheet));
}

void BiffWorkbook::readSharedStrings(const Record &sst, std::size_t position)
{
    std::vector<BiffText::Segment> segments{{sst.data, sst.size}};
    Record record;
    while (recordAt(position, record) && record.type == Rec::Continue)
        segments.push_back({record.data, record.size});
    BiffText text(std::move(segments), m_codePage);
    std::uint32_t total = 0, unique = 0;
    if (!text.readU32(total) || !text.readU32(unique))
        return;
    m_sharedStrings.clear();
    std::string entry;
    while (m_sharedStrings.size() < unique && !text.atEnd() && text.readUnicodeString(entry))
        m_sharedStrings.push_back(entry);
}

bool BiffWorkbook::readSheet(std::size_t index, SheetTable &table) const
{
    if (index >= m_sheets.size())
        return false;
    std::size_t position = m_sheets[index].offset;
    Record record;
    if (!recordAt(position, record) || record.type != Rec::Bof)
        return false;
    int depth = 1;
    std::uint32_t pendingFormula = 0;
    bool formulaPending = false;
    // Charts and other substreams nest their own BOF..EOF; only the sheet's own
    // level holds its cells.
    while (depth > 0 && recordAt(position, record)) {
        if (record.type == Rec::Bof) {
            ++depth;
        } else if (record.type == Rec::Eof) {
            --depth;
        } else if (depth == 1) {
            readCell(record, table, pendingFormula, formulaPending);
        }
    }
    return true;
}

void BiffWorkbook::readCell(const Record &record, SheetTable &table, std::uint32_t &pendingFormula,
                            bool &formulaPending) const
{
    const std::uint8_t *d = record.data;
    const std::size_t size = record.size;
    switch (record.type) {
    case Rec::Dimension:
        if (size >= 14 && m_biff8)
            table.setDimensions(u32(d + 4), u16(d + 10));
        else if (size >= 10)
            table.setDimensions(u16(d + 2), u16(d + 6));
        return;
    case Rec::MergedCells: {
        const std::size_t count = size >= 2 ? std::min<std::size_t>(u16(d), (size - 2) / 8) : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t *range = d + 2 + 8 * i;
            table.addMergedRange(u16(range), u16(range + 2), u16(range + 4), u16(range + 6));
        }
        return;
    }
    case Rec::String:
        if (formulaPending) {
            XlsCell *cell =
                table.cell(SheetTable::rowOf(pendingFormula), SheetTable::columnOf(pendingFormula));
            if (cell) {
                cell->text = recordString(d, size);
                cell->number = CellText::leadingNumber(cell->text);
            }
            formulaPending = false;
        }
        return;
    case Rec::SharedFormula:
    case Rec::Array:
    case Rec::Table:
        return; // may stand between a formula and its string result
    default:
        break;
    }

    if (size < 6)
        return;
    const std::uint32_t row = u16(d);
    const std::uint32_t column = u16(d + 2);
    switch (record.type) {
    case Rec::Blank:
        table.setCell(row, column, textCell(Rec::Blank, std::string()));
        break;
    case Rec::MulBlank: {
        // row, first column, one format index per cell, last column
        const std::size_t count = (size - 6) / 2;
        for (std::size_t i = 0; i < count; ++i)
            table.setCell(row, column + static_cast<std::uint32_t>(i), textCell(Rec::Blank, std::string()));
        break;
    }
    case Rec::Number:
        if (size >= 14)
            table.setCell(row, column, numberCell(Rec::Number, f64(d + 6)));
        break;
    case Rec::Rk:
        if (size >= 10)
            table.setCell(row, column, numberCell(Rec::Rk, rkValue(u32(d + 6))));
        break;
    case Rec::MulRk: {
        // row, first column, (format index, RK) per cell, last column; each cell
        // counts as an RK record
        const std::size_t count = (size - 6) / 6;
        for (std::size_t i = 0; i < count; ++i)
            table.setCell(row, column + static_cast<std::uint32_t>(i),
                          numberCell(Rec::Rk, rkValue(u32(d + 4 + 6 * i + 2))));
        break;
    }
    case Rec::LabelSst:
        // An index past the table is a cell without text.
        if (size >= 10 && u32(d + 6) < m_sharedStrings.size()) {
            const std::string &text = m_sharedStrings[u32(d + 6)];
            table.setCell(row, column, textCell(Rec::LabelSst, text, CellText::leadingNumber(text)));
        }
        break;
    case Rec::Label:
    case Rec::RString: {
        std::string text = recordString(d + 6, size - 6);
        const double number = CellText::leadingNumber(text);
        table.setCell(row, column, textCell(record.type, std::move(text), number));
        break;
    }
    case Rec::BoolErr:
        if (size >= 8)
            table.setCell(row, column, boolErrCell(Rec::BoolErr, d[6], d[7] != 0));
        break;
    case Rec::Formula:
    case Rec::FormulaBiff4: {
        if (size < 14)
            break;
        formulaPending = false;
        const std::uint8_t *result = d + 6;
        if (u16(result + 6) != 0xFFFF) {
            table.setCell(row, column, numberCell(record.type, f64(result)));
            break;
        }
        switch (result[0]) {
        case 0: // the text follows in a STRING record
            table.setCell(row, column, textCell(record.type, std::string()));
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
        return;
    }
    default:
        return;
    }
    formulaPending = false;
}

std::string BiffWorkbook::recordString(const std::uint8_t *data, std::size_t size) const
{
    BiffText reader({{data, size}}, m_codePage);
    std::string text;
    if (m_biff8)
        reader.readUnicodeString(text);
    else
        reader.readByteString(text);
    return text;
}
