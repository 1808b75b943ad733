/*
 * Percent-encodes and decodes text for forms and URLs. The QString forms encode UTF-8 through
 * QByteArray::toPercentEncoding. urlEncode and urlDecode work byte by byte on std::string and use
 * '+' for whitespace.
 */
#include "UrlCoding.h"

#include <QByteArray>
#include <cctype>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString percentEncode(const QString &text)
{
    return QString::fromLatin1(formValue(text));
}

QByteArray formValue(const QString &text)
{
    // toPercentEncoding leaves letters, digits and "-._~" as they are, and a space becomes "%20".
    return text.toUtf8().toPercentEncoding();
}

QByteArray formValue(qint64 number)
{
    return QByteArray::number(number);
}

std::string urlEncode(const std::string &text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII letters and digits stay plain, so "a b-" becomes "a+b%2D". Any whitespace,
        // tab or newline included, becomes '+' and decodes back as a space.
        if (byte < 0x80 && std::isalnum(byte)) {
            encoded += c;
        } else if (byte < 0x80 && std::isspace(byte)) {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0f];
        }
    }
    return encoded;
}

std::string urlDecode(const std::string &text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both hex digits must exist and be valid, so a cut or malformed escape such as "%4" or
        // "%zz" is copied as it is.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (c == '+') {
            decoded += ' ';
        } else {
            decoded += c;
        }
    }
    return decoded;
}
