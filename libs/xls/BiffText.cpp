#include "BiffText.h"

#include <algorithm>
#include <iconv.h>
#include <utility>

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

BiffText::BiffText(std::vector<Segment> segments, unsigned codePage)
    : m_segments(std::move(segments)), m_codePage(codePage)
{
}

std::size_t BiffText::available() const
{
    return m_segment < m_segments.size() ? m_segments[m_segment].size - m_offset : 0;
}

bool BiffText::nextSegment()
{
    if (m_segment >= m_segments.size())
        return false;
    ++m_segment;
    m_offset = 0;
    return m_segment < m_segments.size();
}

bool BiffText::atEnd() const
{
    for (std::size_t i = m_segment; i < m_segments.size(); ++i) {
        if ((i == m_segment ? m_segments[i].size - m_offset : m_segments[i].size) > 0)
            return false;
    }
    return true;
}

bool BiffText::readU8(std::uint8_t &value)
{
    while (available() == 0) {
        if (!nextSegment())
            return false;
    }
    value = m_segments[m_segment].data[m_offset++];
    return true;
}

bool BiffText::readU16(std::uint16_t &value)
{
    std::uint8_t low, high;
    if (!readU8(low) || !readU8(high))
        return false;
    value = static_cast<std::uint16_t>(low | (high << 8));
    return true;
}

bool BiffText::readU32(std::uint32_t &value)
{
    std::uint16_t low, high;
    if (!readU16(low) || !readU16(high))
        return false;
    value = static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
    return true;
}

void BiffText::skip(std::size_t count)
{
    while (count > 0) {
        if (available() == 0 && !nextSegment())
            return;
        const std::size_t step = std::min(count, available());
        m_offset += step;
        count -= step;
    }
}

bool BiffText::readUnicodeString(std::string &text, bool shortCount)
{
    text.clear();
    std::uint16_t count = 0;
    std::uint8_t options = 0;
    if (shortCount) {
        std::uint8_t small = 0;
        if (!readU8(small))
            return false;
        count = small;
    } else if (!readU16(count)) {
        return false;
    }
    if (!readU8(options))
        return false;
    std::uint16_t runs = 0;
    std::uint32_t phonetic = 0;
    if ((options & 0x08) && !readU16(runs))
        return false;
    if ((options & 0x04) && !readU32(phonetic))
        return false;

    bool wide = options & 0x01;
    std::vector<std::uint16_t> units;
    units.reserve(std::min<std::size_t>(count, 4096));
    while (units.size() < count) {
        if (available() == 0) {
            // Characters continue in the next record after a new option byte.
            if (!nextSegment())
                break;
            std::uint8_t continued = 0;
            if (!readU8(continued))
                break;
            wide = continued & 0x01;
            continue;
        }
        const std::uint8_t *data = m_segments[m_segment].data;
        if (wide) {
            if (available() < 2) {
                m_offset = m_segments[m_segment].size;
                break;
            }
            units.push_back(static_cast<std::uint16_t>(data[m_offset] | (data[m_offset + 1] << 8)));
            m_offset += 2;
        } else {
            units.push_back(data[m_offset++]);
        }
    }
    skip(4u * runs);
    skip(phonetic);
    text = utf8Of(units);
    return true;
}

bool BiffText::readByteString(std::string &text, bool shortCount)
{
    text.clear();
    std::size_t count = 0;
    if (shortCount) {
        std::uint8_t small = 0;
        if (!readU8(small))
            return false;
        count = small;
    } else {
        std::uint16_t wide = 0;
        if (!readU16(wide))
            return false;
        count = wide;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t byte = 0;
    while (bytes.size() < count && readU8(byte))
        bytes.push_back(byte);
    text = fromCodePage(m_codePage, bytes.data(), bytes.size());
    return true;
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
    iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return latin1(data, size);
    std::string out(size * 4 + 4, '\0');
    char *in = reinterpret_cast<char *>(const_cast<std::uint8_t *>(data));
    std::size_t inLeft = size;
    char *target = &out[0];
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(converter, &in, &inLeft, &target, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1))
        return latin1(data, size);
    out.resize(out.size() - outLeft);
    return out;
}
