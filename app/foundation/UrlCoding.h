#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Percent-encoding for the query values of cloud requests: the UTF-8 bytes of
// the text, letters, digits and "-._~" kept.
QString percentEncode(const QString &text);
// A value of a cloud form body or query as it goes out: text percent-encoded
// as above, a number in decimal.
QByteArray formValue(const QString &text);
QByteArray formValue(qint64 number);
// Form-style encoding of UTF-8 text: alphanumerics kept, white space as "+".
std::string urlEncode(const std::string &text);
// The reverse of urlEncode; "%" sequences with two hex digits become bytes.
std::string urlDecode(const std::string &text);
