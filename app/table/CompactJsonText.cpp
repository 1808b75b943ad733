#include "CompactJsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QStringView>
#include <charconv>
#include <cmath>

namespace {

const char kHex[] = "0123456789abcdef";

// The escape letter of a character below 0x80: 'u' for a hex escape, 0 for none.
char escapeOf(char16_t unit)
{
    switch (unit) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return unit < 0x20 ? 'u' : 0;
    }
}

bool isLoneSurrogate(const QChar *at, const QChar *end)
{
    if (at->isHighSurrogate())
        return at + 1 == end || !(at + 1)->isLowSurrogate();
    return at->isLowSurrogate();
}

} // namespace

void CompactJsonText::element()
{
    if (!m_first)
        m_text += ',';
    m_first = false;
}

void CompactJsonText::field(const char *name, bool value)
{
    separate(name);
    m_text += value ? "true" : "false";
}

void CompactJsonText::field(const char *name, qint64 value)
{
    separate(name);
    appendInteger(value);
}

void CompactJsonText::field(const char *name, double value)
{
    separate(name);
    appendNumber(value);
}

void CompactJsonText::field(const char *name, const QString &value)
{
    separate(name);
    appendString(value);
}

void CompactJsonText::separate(const char *name)
{
    element();
    m_text += '"';
    m_text += name;
    m_text += "\":";
}

void CompactJsonText::appendInteger(qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_text.append(digits, int(end - digits));
}

// Integral values within a double's exact range are written as integers,
// others in their shortest form, and what is not finite as null.
void CompactJsonText::appendNumber(double value)
{
    constexpr double kExactBound = 9007199254740992.0; // 2^53
    if (!std::isfinite(value))
        m_text += "null";
    else if (value == std::trunc(value) && std::abs(value) < kExactBound)
        appendInteger(qint64(value));
    else if (value == std::trunc(value))
        // No label value comes near; Qt's own writer decides.
        m_text += QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    else
        m_text += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void CompactJsonText::appendString(const QString &value)
{
    m_text += '"';
    const QChar *at = value.constData();
    const QChar *const end = at + value.size();
    while (at != end) {
        const char16_t unit = at->unicode();
        if (unit < 0x80) {
            const char escape = escapeOf(unit);
            if (escape == 'u') {
                m_text += "\\u00";
                m_text += kHex[unit >> 4];
                m_text += kHex[unit & 0xf];
            } else if (escape) {
                m_text += '\\';
                m_text += escape;
            } else {
                m_text += char(unit);
            }
            ++at;
            continue;
        }
        // A run of other characters goes out as UTF-8; a lone surrogate,
        // which has none, as an escape.
        const QChar *run = at;
        while (at != end && at->unicode() >= 0x80 && !isLoneSurrogate(at, end))
            at += at->isHighSurrogate() ? 2 : 1;
        if (at != run) {
            m_text += QStringView(run, at).toUtf8();
            continue;
        }
        m_text += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            m_text += kHex[(unit >> shift) & 0xf];
        ++at;
    }
    m_text += '"';
}
