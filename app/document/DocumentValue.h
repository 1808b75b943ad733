#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>

// Lenient readers of document attributes: a missing or malformed value reads as
// the empty text, 0, 0.0 or false, so no document is refused for one attribute.
class DocumentValue
{
public:
    // Four times the largest paper: room for items that reach beyond the label,
    // yet nothing whose render allocates or strokes without end.
    static constexpr double kMaxLengthMM = 2000.0;

    static int toInt(const QString &text);
    static double toReal(const QString &text);
    // Read as a 32-bit float, then truncated toward zero.
    static int toTruncatedReal(const QString &text);
    // False for "", "0" and "false" in any letter case; true otherwise.
    static bool toBool(const QString &text);

    static int intOf(const QDomElement &element, const QString &name);
    static double realOf(const QDomElement &element, const QString &name);
    // A length in millimetres (or a size of that order, such as a font's
    // points), kept within kMaxLengthMM either way.
    static double lengthOf(const QDomElement &element, const QString &name);
    // The width of a stroke: a length that is never below 0.
    static double strokeWidthOf(const QDomElement &element, const QString &name);
    // A length stored in scene pixels at dpi (older documents), kept within
    // kMaxLengthMM at that resolution.
    static double pixelLengthOf(const QDomElement &element, const QString &name, double dpi);
    static int truncatedRealOf(const QDomElement &element, const QString &name);
    static bool boolOf(const QDomElement &element, const QString &name);
    static QString textOf(const QDomElement &element, const QString &name);
    static QByteArray bytesOf(const QDomElement &element, const QString &name);

    // Documents written by the mobile apps: source exactly "android" or "ios".
    static bool isMobileSource(const QString &source);
};
