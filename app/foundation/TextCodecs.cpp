/*
 * Converts 8-bit texts between GBK, UTF-8 and UTF-16, and offers small std::string helpers for
 * case, printf-style formatting and cutting text by markers or separators. Each GBK conversion
 * passes through a QString and uses Qt's GBK codec, which is looked up once and shared.
 */
#include "TextCodecs.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace {

QTextCodec *gbk()
{
    // Null when Qt has no GBK codec, and then every GBK conversion answers an empty text.
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

QString fromGbk(const std::string &bytes)
{
    QTextCodec *codec = gbk();
    return codec ? codec->toUnicode(bytes.data(), static_cast<int>(bytes.size())) : QString();
}

std::string toGbk(const QString &text)
{
    QTextCodec *codec = gbk();
    return codec ? codec->fromUnicode(text).toStdString() : std::string();
}

std::u16string toWide(const QString &text)
{
    return text.toStdU16String();
}

} // namespace

std::u16string gbkToWide(const std::string &gbk)
{
    return gbk.empty() ? std::u16string() : toWide(fromGbk(gbk));
}

std::string wideToGbk(const std::u16string &text)
{
    return text.empty() ? std::string() : toGbk(QString::fromStdU16String(text));
}

std::string gbkToUtf8(const std::string &gbk)
{
    return gbk.empty() ? std::string() : fromGbk(gbk).toStdString();
}

std::string utf8ToGbk(const std::string &utf8)
{
    return utf8.empty() ? std::string() : toGbk(QString::fromStdString(utf8));
}

std::u16string gbkTextToWide(const std::string &gbk)
{
    // Answers the same as gbkToWide, and wideTextToGbk likewise matches wideToGbk.
    if (gbk.empty())
        return std::u16string();
    return gbkToWide(gbk);
}

std::string wideTextToGbk(const std::u16string &text)
{
    if (text.empty())
        return std::string();
    return wideToGbk(text);
}

std::string toLowerText(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string toUpperText(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string formatText(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    // The first vsnprintf consumes its va_list, so measuring uses a copy and args stays fresh for
    // the real write.
    va_copy(measure, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral" // checked at each caller through the attribute
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    // A length of 0, or a negative length from a format error, leaves the answer empty.
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        // size() + 1 covers the terminating null, which lands in the slot std::string keeps past
        // its last character, so the size stays as set.
        std::vsnprintf(&text[0], text.size() + 1, format, args);
    }
#pragma GCC diagnostic pop
    va_end(args);
    return text;
}

std::string textBetween(const std::string &source, const std::string &begin, const std::string &end)
{
    if (source.empty() || begin.empty() || end.empty())
        return std::string();
    const size_t start = source.find(begin);
    if (start == std::string::npos)
        return std::string();
    const size_t from = start + begin.size();
    const size_t stop = source.find(end, from);
    // "a[b]c" with "[" and "]" gives from 2 and stop 3, so "b". Without an end marker the rest of
    // the text is answered.
    return source.substr(from, stop == std::string::npos ? std::string::npos : stop - from);
}

void splitText(const std::string &source, const std::string &separator, std::vector<std::string> &pieces)
{
    if (separator.empty()) {
        // An empty separator leaves the whole source as one piece.
        if (!source.empty())
            pieces.push_back(source);
        return;
    }
    size_t from = 0;
    // "a,,b," split on "," appends "a" and "b", and the empty pieces are skipped.
    while (from <= source.size()) {
        const size_t at = source.find(separator, from);
        const size_t stop = at == std::string::npos ? source.size() : at;
        if (stop > from)
            pieces.push_back(source.substr(from, stop - from));
        if (at == std::string::npos)
            break;
        from = at + separator.size();
    }
}

bool splitOnce(const std::string &source, const std::string &separator, std::string &before,
               std::string &after)
{
    // An empty separator counts as not found, so before and after are left untouched.
    const size_t at = separator.empty() ? std::string::npos : source.find(separator);
    if (at == std::string::npos)
        return false;
    before = source.substr(0, at);
    after = source.substr(at + separator.size());
    return true;
}
