/*
 * Reads little-endian integers and doubles from byte pointers and splits a stream into records.
 * recordAt reads the 4-byte header (type, then 16-bit data length) at a position, checks that the
 * header and the data both fit, fills a Record that points into the stream, and moves the position
 * past it. Callers loop on recordAt until it fails or they meet an Eof record. A Record's data
 * pointer stays valid only while the stream vector is neither changed nor destroyed.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Record numbers and little-endian reads shared by the workbook checks and our
// own reading of the records FreeXL does not expose.
namespace Biff {

constexpr std::uint16_t Bof = 0x0809;
constexpr std::uint16_t Eof = 0x000A;
constexpr std::uint16_t BoundSheet = 0x0085;
constexpr std::uint16_t FilePass = 0x002F;
constexpr std::uint16_t CodePage = 0x0042;
constexpr std::uint16_t DateMode = 0x0022;
constexpr std::uint16_t Format = 0x041E;
constexpr std::uint16_t Xf = 0x00E0;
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
constexpr std::uint16_t String = 0x0207;
constexpr std::uint16_t SharedFormula = 0x04BC;
constexpr std::uint16_t Array = 0x0221;
constexpr std::uint16_t Table = 0x0236;

constexpr std::uint16_t biff8Version = 0x0600;
constexpr std::uint16_t biff5Version = 0x0500;
constexpr std::uint16_t globalsSubstream = 0x0005;

// Assembles the value byte by byte instead of casting, so unaligned data and big-endian hosts read
// the same; p needs two readable bytes.
inline std::uint16_t u16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t u32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Builds the 64-bit pattern from two little-endian halves and copies it into a double, keeping the
// bits exact without aliasing the buffer; p needs eight readable bytes.
inline double f64(const std::uint8_t *p)
{
    const std::uint64_t bits =
        static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A view into the stream, not a copy: data points just past the 4-byte header, and size is at most
// 0xFFFF.
struct Record
{
    std::uint16_t type = 0;
    const std::uint8_t *data = nullptr;
    std::size_t size = 0;
};

// The record at position, which then moves past it; false when its header or
// its data would run past the end of the stream.
inline bool recordAt(const std::vector<std::uint8_t> &stream, std::size_t &position, Record &record)
{
    // Checking position against the size first keeps the subtraction from wrapping; for example, a
    // 10-byte stream at position 8 has only 2 bytes left, too few for a header.
    if (position > stream.size() || stream.size() - position < 4)
        return false;
    const std::uint8_t *header = stream.data() + position;
    const std::size_t size = u16(header + 2);
    // Compares the bytes remaining after the header with size, so no sum can overflow: at position
    // 0 of a 10-byte stream, a length of 7 fails because only 6 data bytes follow.
    if (stream.size() - position - 4 < size)
        return false;
    record.type = u16(header);
    record.data = header + 4;
    record.size = size;
    position += 4 + size;
    return true;
}

} // namespace Biff
