#pragma once

#include "VCoreLibExport.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QTextOption;

// Text laid out in a rectangle with a line gap, and the metrics that label
// items size their text with. Letter spacing is the font's own.
namespace CoreMethod {

// Lays the text out in the rectangle and paints it when a painter is given,
// like Qt's text-in-rectangle routine with these differences: the gap between
// lines is lineSpacing (not the font's leading) and lines are not rounded to
// whole pixels; every line is laid out; the option governs the layout
// unchanged (the tab arguments have no effect); lines are drawn at the
// rectangle's left edge, aligned inside the line by the option, while the
// bounding rectangle carries the offset of the alignment; left and right are
// not mirrored for right-to-left text.
VCORELIB_EXPORT void qt_format_text(const QFont &font, const QRectF &rectangle, int flags,
                                    QTextOption *option, const QString &text, QRectF *boundingRect,
                                    int tabStops, int *tabArray, int tabArrayLength, QPainter *painter,
                                    double lineSpacing);

// The height the text takes laid out at width + extraWidth, wrapping anywhere:
// the line heights plus lineSpacing between each two lines.
VCORELIB_EXPORT double getFontHeight(double width, const QFont &font, double extraWidth, double lineSpacing,
                                     const QString &text);

// The letter spacing, in pixels, that spreads the text over the width: the
// free width shared among the gaps between characters.
VCORELIB_EXPORT double getFontLetterSpacingByWidth(double width, const QString &text, const QFont &font);

// The point size, plus a margin of 2.1, of the first size from 1.0 upwards in
// steps of 0.1 whose line height reaches the height. The width and the text
// are not used. The height must be finite.
VCORELIB_EXPORT double getDefaultFontSizeByHeight(double width, double height, const QString &text);

} // namespace CoreMethod
