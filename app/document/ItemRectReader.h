#pragma once

#include <QDomElement>
#include <QRectF>
#include <QString>

// The rectangle of a "drawobj" in scene pixels. Documents store millimetres;
// the mobile apps and two early desktop versions stored the position of a
// rotated item differently, and those positions are brought to the form the
// items use (top-left of the unrotated rectangle).
class ItemRectReader
{
public:
    static QRectF readItemRect(const QDomElement &element, const QString &version, const QString &source,
                               double dpi);
    // Documents of the android app: the position is the rotated item's corner
    // and every size includes the app's frame ("iconwidth").
    static QRectF readMobileItemRect(const QDomElement &element, const QString &version,
                                     const QString &source, double dpi);

private:
    static QRectF toPixels(double x, double y, double width, double height, double dpi);
};
