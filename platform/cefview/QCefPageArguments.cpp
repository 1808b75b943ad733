/*
 * Measures page text as UTF-8 bytes without converting it, walking nested lists and maps and
 * stopping as soon as the running count passes the limit.
 */
#include "QCefPageArguments.h"

#include <QVariantMap>

namespace {

// Counts without converting: a huge text is not copied to be measured.
qint64 utf8Size(const QString &text, qint64 counted, qint64 limit)
{
    // Each UTF-16 unit is at least one byte, so when the unit count alone passes the limit the
    // text is over the limit without a walk.
    if (counted + text.size() > limit)
        return limit + 1;
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        // A surrogate pair is four bytes: two for each half.
        counted += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
        if (counted > limit)
            return counted;
    }
    return counted;
}

} // namespace

bool QCefPageArguments::fit(const QVariantList &arguments)
{
    for (const QVariant &argument : arguments)
        if (size(argument, 0) > kMaxBytes)
            return false;
    return true;
}

bool QCefPageArguments::fits(const QString &text)
{
    return utf8Size(text, 0, kMaxBytes) <= kMaxBytes;
}

qint64 QCefPageArguments::size(const QVariant &value, qint64 counted)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return utf8Size(value.toString(), counted, kMaxBytes);
    case QMetaType::QVariantList:
        for (const QVariant &item : value.toList())
            if ((counted = size(item, counted)) > kMaxBytes)
                break;
        return counted;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend() && counted <= kMaxBytes; ++entry)
            counted = size(entry.value(), utf8Size(entry.key(), counted, kMaxBytes));
        return counted;
    }
    default:
        // A value that is not text counts as a flat 8 bytes.
        return counted + 8;
    }
}

QString QCefPageArguments::excerpt(const QString &text)
{
    int length = qMin(int(text.size()), kLoggedCharacters);
    // Never half a character.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}
