#pragma once

#include <QString>
#include <string>

// Percent-encoding for the query values of cloud requests: the UTF-8 bytes of
// the text, letters, digits and "-._~" kept.
QString percentEncode(const QString &text);
// Form-style encoding of UTF-8 text: alphanumerics kept, white space as "+".
std::string urlEncode(const std::string &text);
// The reverse of urlEncode; "%" sequences with two hex digits become bytes.
std::string urlDecode(const std::string &text);
