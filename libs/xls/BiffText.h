#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the strings of BIFF records as UTF-8. A string may run on from a record
// into the CONTINUE records after it; where its characters cross into the next
// record, that record starts with a fresh option byte. Every read stops at the
// end of the data, so a damaged length only shortens the string.
class BiffText
{
public:
    struct Segment
    {
        const std::uint8_t *data;
        std::size_t size;
    };

    explicit BiffText(std::vector<Segment> segments, unsigned codePage = 1252);

    bool atEnd() const;
    bool readU8(std::uint8_t &value);
    bool readU16(std::uint16_t &value);
    bool readU32(std::uint32_t &value);
    void skip(std::size_t count);

    // A BIFF8 string with a 16-bit (or, short, 8-bit) character count, its option
    // byte and any rich-text runs and phonetic data after its characters.
    bool readUnicodeString(std::string &text, bool shortCount = false);
    // A BIFF5 string: a 16-bit (or 8-bit) byte count and bytes in the code page.
    bool readByteString(std::string &text, bool shortCount = false);

    // Code page text to UTF-8; unknown pages are read as Latin-1.
    static std::string fromCodePage(unsigned codePage, const std::uint8_t *data, std::size_t size);

private:
    std::size_t available() const;
    bool nextSegment();

    std::vector<Segment> m_segments;
    std::size_t m_segment = 0;
    std::size_t m_offset = 0;
    unsigned m_codePage;
};
