#pragma once

#include <QByteArray>

// Form-encoded request bodies.
class FormBody
{
public:
    // Percent-encodes every byte that may not stand raw in a form value (spaces,
    // line breaks, quotes, non-ASCII, a "%" that starts no escape) and keeps the
    // rest, so a body its caller encoded is sent byte for byte.
    static QByteArray encodeUnsafeBytes(const QByteArray &body);
};
