/*
 * Turns workbook strings into UTF-8. unicodeString reads a BIFF8 header and its 8- or 16-bit units
 * and passes them to utf8Of, which pairs surrogates before appendUtf8 encodes each code point.
 * byteString reads a BIFF5 count and hands the bytes to fromCodePage, which converts them with
 * iconv under a name derived from the code page. When iconv cannot open that page or fails on the
 * data, it falls back to reading each byte as a Latin-1 code point. Each read is bounded by the
 * given size, so an oversized count shortens the result.
 */
#include "BiffText.h"

#include <algorithm>
#include <iconv.h>
#include <vector>

namespace {

struct CodePageName
{
    unsigned codePage;
    const char *name;
};

// Code pages whose iconv name is not "CP" and the number.
constexpr CodePageName codePageNames[] = {
    {367, "ASCII"}, {10000, "MACINTOSH"}, {32768, "MACINTOSH"}, {32769, "CP1252"}, {1200, "UTF-16LE"},
};

// Encodes one code point in 1 to 4 bytes; for example, U+00E9 is below 0x800 and becomes C3 A9.
void appendUtf8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Fallback decoding: each byte becomes the code point of the same value, so 0xE9 gives the two
// UTF-8 bytes of U+00E9.
std::string latin1(const std::uint8_t *data, std::size_t size)
{
    std::string out;
    for (std::size_t i = 0; i < size; ++i)
        appendUtf8(out, data[i]);
    return out;
}

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string utf8Of(const std::vector<std::uint16_t> &units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // A high unit D83D followed by DE00 combines to 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

std::string BiffText::unicodeString(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return std::string();
    const std::size_t count = static_cast<std::size_t>(data[0] | (data[1] << 8));
    const std::uint8_t options = data[2];
    // Option bit 0x08 adds a 2-byte rich-text count and bit 0x04 a 4-byte phonetic size before the
    // characters; bit 0x01 selects 16-bit units over 8-bit ones.
    std::size_t offset = 3 + ((options & 0x08) ? 2 : 0) + ((options & 0x04) ? 4 : 0);
    const std::size_t unit = (options & 0x01) ? 2 : 1;
    std::vector<std::uint16_t> units;
    // Stops after count units or at the end of the data, whichever comes first; a trailing half
    // unit is dropped.
    for (; units.size() < count && offset + unit <= size; offset += unit)
        units.push_back(unit == 2 ? static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8))
                                  : data[offset]);
    return utf8Of(units);
}

std::string BiffText::byteString(const std::uint8_t *data, std::size_t size, unsigned codePage)
{
    if (size < 2)
        return std::string();
    // The count is clipped to the bytes actually present: a count of 50 in a 12-byte record yields
    // 10 bytes.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(data[0] | (data[1] << 8)), size - 2);
    return fromCodePage(codePage, data + 2, count);
}

std::string BiffText::fromCodePage(unsigned codePage, const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return std::string();
    std::string name = "CP" + std::to_string(codePage);
    for (const CodePageName &entry : codePageNames) {
        if (entry.codePage == codePage)
            name = entry.name;
    }
    // The converter is opened on each call and closed below, so no conversion state carries from
    // one string to the next.
    iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return latin1(data, size);
    // Each input byte yields at most one character of at most 4 UTF-8 bytes; if the output still
    // ran short, iconv would return -1 and the Latin-1 path would be taken.
    std::string out(size * 4 + 4, '\0');
    char *in = reinterpret_cast<char *>(const_cast<std::uint8_t *>(data));
    std::size_t inLeft = size;
    char *target = &out[0];
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(converter, &in, &inLeft, &target, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1))
        return latin1(data, size);
    // outLeft is the part iconv did not fill, so this trims the buffer to the converted bytes.
    out.resize(out.size() - outLeft);
    return out;
}
