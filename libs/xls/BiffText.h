#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Decodes the text result of a formula (its STRING record) to UTF-8: the one
// text of a workbook that FreeXL does not read. Reads stop at the end of the
// data, so a damaged length only shortens the text.
class BiffText
{
public:
    // A BIFF8 string: 16-bit character count, option byte, optional rich-text
    // and phonetic sizes, then the characters.
    static std::string unicodeString(const std::uint8_t *data, std::size_t size);
    // A BIFF5 string: 16-bit byte count and the bytes in the workbook's code page.
    static std::string byteString(const std::uint8_t *data, std::size_t size, unsigned codePage);

    // Code page text to UTF-8; unknown pages are read as Latin-1.
    static std::string fromCodePage(unsigned codePage, const std::uint8_t *data, std::size_t size);
};
