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
    // The same, reading a missing attribute as missing: the record's default,
    // which a save then writes back.
    static int intOf(const QDomElement &element, const QString &name, int missing);
    static double realOf(const QDomElement &element, const QString &name);
    // A length in millimetres (or a size of that order, such as a font's
    // points), kept within kMaxLengthMM either way.
    static double lengthOf(const QDomElement &element, const QString &name);
    static double lengthOf(const QDomElement &element, const QString &name, double missing);
    // The width of a stroke: a length that is never below 0.
    static double strokeWidthOf(const QDomElement &element, const QString &name);
    static double strokeWidthOf(const QDomElement &element, const QString &name, double missing);
    // A length stored in scene pixels at dpi (older documents), kept within
    // kMaxLengthMM at that resolution.
    static double pixelLengthOf(const QDomElement &element, const QString &name, double dpi);
    // A length in scene pixels at dpi that a reader worked out (a measured
    // text), kept within the bound a reopened document reads it with.
    static double boundedPixels(double pixels, double dpi);
    static int truncatedRealOf(const QDomElement &element, const QString &name);
    static bool boolOf(const QDomElement &element, const QString &name);
    static QString textOf(const QDomElement &element, const QString &name);
    static QByteArray bytesOf(const QDomElement &element, const QString &name);

    // Documents written by the mobile apps: source exactly "android" or "ios".
    static bool isMobileSource(const QString &source);
    // Every other source, none or an unknown one included, is read as this
    // program's own: a save names the document "pc", and it must reopen as
    // it was first read.
    static bool isDesktopSource(const QString &source);
};
