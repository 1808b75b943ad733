#include "ItemRectReader.h"

#include "DocumentValue.h"
#include "NumberGuard.h"
#include "UnitConversion.h"

#include <QLatin1String>
#include <QPointF>

namespace {

// Frame corrections of the android app per item type: how much of the frame
// width is taken off the stored width and height.
struct FrameCorrection
{
    int itemtype;
    double widthFrames;
    double heightFrames;
};

constexpr int kLineType = 1;

const FrameCorrection kFrameCorrections[] = {
    {1, 1, 2},  // line
    {2, 1, 1},  // rectangle
    {3, 1, 1},  // ellipse
    {4, 1, 1},  // triangle
    {5, 1, 0},  // text: the height is the text's own
    {6, 1, 1},  // image
    {7, 1, 1},  // barcode
    {8, 1, 1},  // two-dimensional code
    {9, 1, 1},  // rich text
    {10, 1, 1}, // icon-font item
    {12, 1, 1}, // table
};

// Where the android app and the early desktop versions put a rotated item:
// its turned picture's top-left, converted back to the unrotated top-left.
QPointF turnedCornerToTopLeft(double l, double t, double w, double h, double rotate)
{
    if (rotate == 90)
        return {l + w / 2 + h / 2, t - w / 2 + h / 2};
    if (rotate == 180)
        return {l + w, t + h};
    if (rotate == 270)
        return {l + w / 2 - h / 2, t + w / 2 + h / 2};
    return {l, t};
}

// The android app draws a line inside a frame on the side its stroke faces.
QPointF lineFrameShift(double rotate, double frame, double lineWidth)
{
    const double shift = frame + lineWidth / 2;
    if (rotate == 0)
        return {0, shift};
    if (rotate == 90)
        return {-shift, 0};
    if (rotate == 180)
        return {0, -shift};
    if (rotate == 270)
        return {shift, 0};
    return {0, 0};
}

} // namespace

QRectF ItemRectReader::readItemRect(const QDomElement &element, const QString &version, const QString &source,
                                    double dpi)
{
    if (source == QLatin1String("android"))
        return readMobileItemRect(element, version, source, dpi);

    const double l = DocumentValue::lengthOf(element, QStringLiteral("l"));
    const double t = DocumentValue::lengthOf(element, QStringLiteral("t"));
    const double w = DocumentValue::lengthOf(element, QStringLiteral("w"));
    const double h = DocumentValue::lengthOf(element, QStringLiteral("h"));
    const double rotate = DocumentValue::realOf(element, QStringLiteral("rotate"));
    double x = l;
    double y = t;
    double width = w;
    double height = h;

    if (source == QLatin1String("ios")) {
        // The ios app stores the turned picture's corner and its turned size.
        if (rotate == 90) {
            x = l + w;
            width = h;
            height = w;
        } else if (rotate == 180) {
            x = l + w;
            y = t + h;
        } else if (rotate == 270) {
            y = t + h;
            width = h;
            height = w;
        }
    } else if (version == QLatin1String("3.0.0") || version == QLatin1String("3.1.0")) {
        const QPointF topLeft = turnedCornerToTopLeft(l, t, w, h, rotate);
        x = topLeft.x();
        y = topLeft.y();
    }
    return toPixels(x, y, width, height, dpi);
}

QRectF ItemRectReader::readMobileItemRect(const QDomElement &element, const QString &, const QString &,
                                          double dpi)
{
    const int itemtype = DocumentValue::intOf(element, QStringLiteral("itemtype"));
    const double l = DocumentValue::lengthOf(element, QStringLiteral("l"));
    const double t = DocumentValue::lengthOf(element, QStringLiteral("t"));
    const double w = DocumentValue::lengthOf(element, QStringLiteral("w"));
    const double h = DocumentValue::lengthOf(element, QStringLiteral("h"));
    const double frame = DocumentValue::lengthOf(element, QStringLiteral("iconwidth"));
    const double rotate = DocumentValue::realOf(element, QStringLiteral("rotate"));

    QPointF topLeft = turnedCornerToTopLeft(l, t, w, h, rotate);
    double width = w;
    double height = h;
    for (const FrameCorrection &correction : kFrameCorrections) {
        if (correction.itemtype != itemtype)
            continue;
        width = w - correction.widthFrames * frame;
        height = h - correction.heightFrames * frame;
        if (itemtype == kLineType)
            topLeft +=
                lineFrameShift(rotate, frame, DocumentValue::lengthOf(element, QStringLiteral("linewidth")));
        break;
    }
    return toPixels(topLeft.x(), topLeft.y(), width, height, dpi);
}

QRectF ItemRectReader::toPixels(double x, double y, double width, double height, double dpi)
{
    // The corrections above add lengths together: the bound holds for what
    // they give, so the rectangle saved is the rectangle the next open reads.
    const auto pixels = [dpi](double mm) {
        return UnitConversion::itemMMToPixel(NumberGuard::bounded(mm, DocumentValue::kMaxLengthMM), dpi);
    };
    return QRectF(pixels(x), pixels(y), pixels(width), pixels(height));
}
