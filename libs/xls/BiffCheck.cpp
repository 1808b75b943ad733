#include "BiffCheck.h"

#include <algorithm>

namespace {

constexpr std::size_t biff8MaxRecord = 8224;
constexpr std::size_t biff5MaxRecord = 2080;
constexpr std::uint32_t biff8MaxRows = 65536;
constexpr std::uint32_t biff5MaxRows = 16384;
constexpr std::uint32_t maxColumns = 256;
// FreeXL keeps a cell for every position inside each sheet's dimensions, for
// all sheets at once: together they may claim what one full sheet holds.
constexpr std::uint64_t maxClaimedCells = std::uint64_t(biff8MaxRows) * maxColumns;

// A string split over more records than this is one FreeXL loses its place in:
// it cuts the text short or drops every sheet of the workbook.
constexpr std::size_t maxRecordsPerString = 2;

struct MinimumSize
{
    std::uint16_t type;
    std::size_t biff8;
    std::size_t biff5;
};

// The fixed part of every record FreeXL or our own reading takes fields from.
constexpr MinimumSize minimumSizes[] = {
    {Biff::Bof, 4, 4},     {Biff::BoundSheet, 8, 7}, {Biff::CodePage, 2, 2},      {Biff::DateMode, 2, 2},
    {Biff::Format, 5, 3},  {Biff::Xf, 20, 16},       {Biff::SharedStrings, 8, 8}, {Biff::Dimension, 14, 10},
    {Biff::Blank, 6, 6},   {Biff::MulBlank, 8, 8},   {Biff::Number, 14, 14},      {Biff::Rk, 10, 10},
    {Biff::MulRk, 12, 12}, {Biff::LabelSst, 10, 10}, {Biff::Label, 9, 8},         {Biff::RString, 9, 8},
    {Biff::BoolErr, 8, 8}, {Biff::Formula, 22, 22},  {Biff::String, 3, 2},        {Biff::MergedCells, 2, 2},
};

constexpr std::uint16_t cellRecords[] = {
    Biff::Blank,    Biff::MulBlank, Biff::Number,  Biff::Rk,      Biff::MulRk,
    Biff::LabelSst, Biff::Label,    Biff::RString, Biff::BoolErr, Biff::Formula,
};

bool isCellRecord(std::uint16_t type)
{
    return std::find(std::begin(cellRecords), std::end(cellRecords), type) != std::end(cellRecords);
}

// Records that belong to the workbook globals only.
bool isGlobalsRecord(std::uint16_t type)
{
    return type == Biff::BoundSheet || type == Biff::SharedStrings || type == Biff::FilePass;
}

// Reads the parts of the shared-string table in order: the SST record and the
// CONTINUE records after it.
class PartCursor
{
public:
    explicit PartCursor(const std::vector<Biff::Record> &parts) : m_parts(parts) {}

    std::size_t left() const { return m_parts[m_part].size - m_offset; }
    std::size_t part() const { return m_part; }
    const std::uint8_t *here() const { return m_parts[m_part].data + m_offset; }
    void advance(std::size_t count) { m_offset += count; }

    bool nextPart()
    {
        if (m_part + 1 >= m_parts.size())
            return false;
        ++m_part;
        m_offset = 0;
        return true;
    }

    // Skips data that may run on into the next parts.
    bool skip(std::uint64_t count)
    {
        while (count > 0) {
            if (left() == 0 && !nextPart())
                return false;
            const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(count, left()));
            m_offset += step;
            count -= step;
        }
        return true;
    }

private:
    const std::vector<Biff::Record> &m_parts;
    std::size_t m_part = 0;
    std::size_t m_offset = 0;
};

// One string of the table; its header never splits, its characters continue
// in the next part after a fresh option byte.
bool walkSharedString(PartCursor &cursor)
{
    if (cursor.left() == 0 && !cursor.nextPart())
        return false;
    if (cursor.left() < 3)
        return false;
    const std::uint16_t count = Biff::u16(cursor.here());
    const std::uint8_t options = cursor.here()[2];
    cursor.advance(3);
    const std::size_t extra = ((options & 0x08) ? 2 : 0) + ((options & 0x04) ? 4 : 0);
    if (cursor.left() < extra)
        return false;
    const std::uint16_t runs = (options & 0x08) ? Biff::u16(cursor.here()) : 0;
    const std::uint32_t phonetic =
        (options & 0x04) ? Biff::u32(cursor.here() + ((options & 0x08) ? 2 : 0)) : 0;
    cursor.advance(extra);

    const std::size_t firstPart = cursor.part();
    bool wide = options & 0x01;
    std::size_t remaining = count;
    while (remaining > 0) {
        if (cursor.left() == 0) {
            if (!cursor.nextPart() || cursor.left() == 0)
                return false;
            wide = cursor.here()[0] & 0x01;
            cursor.advance(1);
            continue;
        }
        const std::size_t unit = wide ? 2 : 1;
        const std::size_t take = std::min(remaining, cursor.left() / unit);
        if (take == 0)
            return false;
        cursor.advance(take * unit);
        remaining -= take;
    }
    if (!cursor.skip(4ull * runs + phonetic))
        return false;
    return cursor.part() - firstPart < maxRecordsPerString;
}

} // namespace

bool BiffCheck::isSound()
{
    std::size_t position = 0;
    Biff::Record bof;
    if (!Biff::recordAt(m_stream, position, bof) || bof.type != Biff::Bof || bof.size < 4)
        return false;
    const std::uint16_t version = Biff::u16(bof.data);
    if (version != Biff::biff8Version && version != Biff::biff5Version)
        return false;
    m_biff8 = version == Biff::biff8Version;
    if (Biff::u16(bof.data + 2) != Biff::globalsSubstream ||
        bof.size > (m_biff8 ? biff8MaxRecord : biff5MaxRecord))
        return false;
    m_sheetOffsets.clear();
    if (!checkGlobals(position) || m_sheetOffsets.empty())
        return false;
    // FreeXL reads the sheets in stream order: each must begin where the sheet
    // list puts it, right after the one before.
    std::uint64_t claimedCells = 0;
    for (const std::uint32_t offset : m_sheetOffsets) {
        if (position != offset || !checkSheet(position, claimedCells))
            return false;
    }
    return claimedCells <= maxClaimedCells && checkTail(position);
}

bool BiffCheck::next(std::size_t &position, Biff::Record &record) const
{
    return Biff::recordAt(m_stream, position, record) &&
           record.size <= (m_biff8 ? biff8MaxRecord : biff5MaxRecord) && checkRecord(record);
}

bool BiffCheck::checkGlobals(std::size_t &position)
{
    bool sharedStrings = false;
    Biff::Record record;
    while (next(position, record)) {
        switch (record.type) {
        case Biff::Eof:
            return true;
        case Biff::Bof:
        case Biff::FilePass: // encrypted
        case Biff::Dimension:
            return false;
        case Biff::BoundSheet:
            m_sheetOffsets.push_back(Biff::u32(record.data));
            break;
        case Biff::SharedStrings:
            if (!m_biff8 || sharedStrings || !checkSharedStrings(record, position))
                return false;
            sharedStrings = true;
            break;
        default:
            if (isCellRecord(record.type))
                return false;
            break;
        }
    }
    return false;
}

bool BiffCheck::checkSheet(std::size_t &position, std::uint64_t &claimedCells) const
{
    Biff::Record record;
    if (!next(position, record) || record.type != Biff::Bof)
        return false;
    int depth = 1;
    int dimensions = 0;
    // Charts and other substreams nest their own BOF..EOF inside a sheet.
    while (depth > 0) {
        if (!next(position, record) || isGlobalsRecord(record.type))
            return false;
        if (record.type == Biff::Bof)
            ++depth;
        else if (record.type == Biff::Eof)
            --depth;
        else if (record.type == Biff::Dimension && depth == 1) {
            if (++dimensions > 1)
                return false;
            claimedCells += dimensionCells(record);
        }
    }
    return true;
}

bool BiffCheck::checkTail(std::size_t position) const
{
    // FreeXL goes on reading records after the last sheet (writers pad the
    // stream with zeros) for as long as they frame: none of them may start
    // another sheet or hold a string longer than itself.
    Biff::Record record;
    while (Biff::recordAt(m_stream, position, record)) {
        if (record.type == Biff::Bof || !checkRecord(record))
            return false;
    }
    return true;
}

bool BiffCheck::checkRecord(const Biff::Record &record) const
{
    for (const MinimumSize &minimum : minimumSizes) {
        if (minimum.type == record.type && record.size < (m_biff8 ? minimum.biff8 : minimum.biff5))
            return false;
    }
    switch (record.type) {
    case Biff::MulRk: // row, first column, (format, RK) per cell, last column
        return (record.size - 6) % 6 == 0;
    case Biff::MulBlank: // row, first column, a format per cell, last column
        return (record.size - 6) % 2 == 0;
    case Biff::MergedCells:
        return 2 + 8 * static_cast<std::size_t>(Biff::u16(record.data)) <= record.size;
    case Biff::Dimension:
        return checkDimension(record);
    default:
        return checkStrings(record);
    }
}

bool BiffCheck::checkStrings(const Biff::Record &record) const
{
    const std::uint8_t *d = record.data;
    const std::size_t size = record.size;
    switch (record.type) {
    case Biff::BoundSheet: // stream offset, visibility, kind, name
        return stringFits(d + 6, size - 6, 1);
    case Biff::Format: // format index, format text
        return stringFits(d + 2, size - 2, m_biff8 ? 2 : 1);
    case Biff::Label:
    case Biff::RString: // row, column, format, text (then rich-text runs)
        return stringFits(d + 6, size - 6, 2);
    case Biff::String: // a formula's text result
        return stringFits(d, size, 2);
    default:
        return true;
    }
}

BiffCheck::Dimensions BiffCheck::dimensions(const Biff::Record &record) const
{
    const std::uint8_t *d = record.data;
    return m_biff8 ? Dimensions{Biff::u32(d), Biff::u32(d + 4), Biff::u16(d + 8), Biff::u16(d + 10)}
                   : Dimensions{Biff::u16(d), Biff::u16(d + 2), Biff::u16(d + 4), Biff::u16(d + 6)};
}

bool BiffCheck::checkDimension(const Biff::Record &record) const
{
    const Dimensions size = dimensions(record);
    return size.firstRow <= size.endRow && size.endRow <= (m_biff8 ? biff8MaxRows : biff5MaxRows) &&
           size.firstColumn <= size.endColumn && size.endColumn <= maxColumns;
}

std::uint64_t BiffCheck::dimensionCells(const Biff::Record &record) const
{
    // FreeXL's table of a sheet starts at row and column 0.
    const Dimensions size = dimensions(record);
    return std::uint64_t(size.endRow) * size.endColumn;
}

bool BiffCheck::stringFits(const std::uint8_t *data, std::size_t size, std::size_t countBytes) const
{
    if (size < countBytes)
        return false;
    const std::size_t count = countBytes == 1 ? data[0] : Biff::u16(data);
    if (!m_biff8)
        return count <= size - countBytes;
    std::size_t used = countBytes + 1;
    if (size < used)
        return false;
    const std::uint8_t options = data[countBytes];
    std::uint64_t extra = 0;
    if (options & 0x08) {
        if (size < used + 2)
            return false;
        extra += 4ull * Biff::u16(data + used);
        used += 2;
    }
    if (options & 0x04) {
        if (size < used + 4)
            return false;
        extra += Biff::u32(data + used);
        used += 4;
    }
    return used + static_cast<std::uint64_t>(count) * ((options & 0x01) ? 2 : 1) + extra <= size;
}

bool BiffCheck::checkSharedStrings(const Biff::Record &sst, std::size_t &position) const
{
    std::vector<Biff::Record> parts{{sst.type, sst.data + 8, sst.size - 8}};
    Biff::Record record;
    for (std::size_t at = position; next(at, record) && record.type == Biff::Continue; position = at)
        parts.push_back(record);
    // Every string the table counts is there, none beyond its parts.
    const std::uint32_t unique = Biff::u32(sst.data + 4);
    PartCursor cursor(parts);
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (!walkSharedString(cursor))
            return false;
    }
    return true;
}
