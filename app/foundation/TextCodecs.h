#pragma once

#include <string>
#include <vector>

// Conversions for 8-bit standard-library texts. The program's own 8-bit text is
// UTF-8; the GBK (code page 936) forms are for bytes that go to or come from a
// device or peer that speaks GBK. An empty input gives an empty result.

std::u16string gbkToWide(const std::string &gbk);
std::string wideToGbk(const std::u16string &text);
std::string gbkToUtf8(const std::string &gbk);
std::string utf8ToGbk(const std::string &utf8);
std::u16string gbkTextToWide(const std::string &gbk);
std::string wideTextToGbk(const std::u16string &text);

std::string toLowerText(std::string text);
std::string toUpperText(std::string text);
std::string formatText(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The part after the first begin marker up to the next end marker (or the end).
std::string textBetween(const std::string &source, const std::string &begin, const std::string &end);
// Appends every non-empty piece between separators.
void splitText(const std::string &source, const std::string &separator, std::vector<std::string> &pieces);
// False when the separator does not occur.
bool splitOnce(const std::string &source, const std::string &separator, std::string &before,
               std::string &after);
