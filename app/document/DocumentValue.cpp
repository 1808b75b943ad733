/*
 * Reads the attribute texts of document elements into numbers, flags and texts without ever
 * failing. Each *Of method fetches an attribute and passes its text to the matching to*
 * conversion. The overloads that take a missing value use it only when the attribute is absent.
 * Lengths then pass through NumberGuard::bounded, either with kMaxLengthMM or with that length
 * converted to pixels at the given dpi.
 */
#include "DocumentValue.h"

#include "NumberGuard.h"
#include "UnitConversion.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

int DocumentValue::toInt(const QString &text)
{
    bool ok = false;
    // Base 10 only, so "0x10" reads as 0 and "010" as 10.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double DocumentValue::toReal(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "nan" and "inf" parse, but no item or paper can use them: they read
    // like any other bad number.
    return ok ? NumberGuard::finite(value) : 0.0;
}

int DocumentValue::toTruncatedReal(const QString &text)
{
    bool ok = false;
    // The text is read as a float, so digits beyond about seven are lost before truncation; "3.9"
    // gives 3 and "-3.9" gives -3.
    const float value = text.toFloat(&ok);
    // A value outside the int range (or not a number) has no integer to
    // truncate to; converting it anyway would be undefined.
    if (!ok || !std::isfinite(value) || value <= float(std::numeric_limits<int>::min()) ||
        value >= float(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(value);
}

bool DocumentValue::toBool(const QString &text)
{
    // Every other text counts as true, including "no" and "off".
    return !(text.isEmpty() || text == QLatin1String("0") ||
             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

int DocumentValue::intOf(const QDomElement &element, const QString &name)
{
    return toInt(element.attribute(name));
}

int DocumentValue::intOf(const QDomElement &element, const QString &name, int missing)
{
    // An attribute that is present but malformed reads as 0, not as missing.
    return element.hasAttribute(name) ? intOf(element, name) : missing;
}

double DocumentValue::realOf(const QDomElement &element, const QString &name)
{
    return toReal(element.attribute(name));
}

double DocumentValue::lengthOf(const QDomElement &element, const QString &name)
{
    return NumberGuard::bounded(realOf(element, name), kMaxLengthMM);
}

double DocumentValue::lengthOf(const QDomElement &element, const QString &name, double missing)
{
    return element.hasAttribute(name) ? lengthOf(element, name) : missing;
}

double DocumentValue::strokeWidthOf(const QDomElement &element, const QString &name)
{
    // A negative width reads as 0.
    return std::max(0.0, lengthOf(element, name));
}

double DocumentValue::strokeWidthOf(const QDomElement &element, const QString &name, double missing)
{
    return element.hasAttribute(name) ? strokeWidthOf(element, name) : missing;
}

double DocumentValue::pixelLengthOf(const QDomElement &element, const QString &name, double dpi)
{
    // The bound is 2000 mm converted at dpi, so a length keeps the same limit whether it was
    // stored in millimetres or in pixels.
    return NumberGuard::bounded(realOf(element, name), UnitConversion::itemMMToPixel(kMaxLengthMM, dpi));
}

double DocumentValue::boundedPixels(double pixels, double dpi)
{
    return NumberGuard::bounded(pixels, UnitConversion::itemMMToPixel(kMaxLengthMM, dpi));
}

int DocumentValue::truncatedRealOf(const QDomElement &element, const QString &name)
{
    return toTruncatedReal(element.attribute(name));
}

bool DocumentValue::boolOf(const QDomElement &element, const QString &name)
{
    return toBool(element.attribute(name));
}

QString DocumentValue::textOf(const QDomElement &element, const QString &name)
{
    return element.attribute(name);
}

QByteArray DocumentValue::bytesOf(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toUtf8();
}

bool DocumentValue::isMobileSource(const QString &source)
{
    // An exact, case-sensitive match, so "Android" counts as a desktop source.
    return source == QLatin1String("android") || source == QLatin1String("ios");
}

bool DocumentValue::isDesktopSource(const QString &source)
{
    return !isMobileSource(source);
}
