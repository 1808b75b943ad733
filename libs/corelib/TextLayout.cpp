/*
 * Text helpers built on QTextLayout. qt_format_text builds one FormattedText and takes both the
 * bounding rectangle and the drawing from it. The other functions measure a wrapped text's height,
 * share the free width out as letter spacing, and search for the point size that reaches a line
 * height.
 */
#include "TextLayout.h"

#include "FormattedText.h"
#include "TextLines.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>

namespace CoreMethod {
namespace {

constexpr QChar kLengthVariantSeparator(0x9c);

} // namespace

void qt_format_text(const QFont &font, const QRectF &rectangle, int flags, QTextOption *option,
                    const QString &text, QRectF *boundingRect, int /*tabStops*/, int * /*tabArray*/,
                    int /*tabArrayLength*/, QPainter *painter, double lineSpacing)
{
    // With no painter the text is only measured. The bounding rectangle comes from the same layout
    // that is drawn.
    const FormattedText formatted(font, rectangle.size(), flags, option, text, lineSpacing,
                                  painter != nullptr);
    if (boundingRect)
        *boundingRect = formatted.boundingRect(rectangle.topLeft());
    formatted.draw(painter, rectangle.topLeft());
}

double getFontHeight(double width, const QFont &font, double extraWidth, double lineSpacing,
                     const QString &text)
{
    QString prepared = text;
    // Carriage returns become spaces and newlines become Qt line separators, which QTextLayout
    // breaks at. The scan stops at the first length-variant separator and leaves what follows it
    // unchanged.
    for (QChar &c : prepared) {
        if (c == kLengthVariantSeparator)
            break;
        if (c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    QTextLayout layout(prepared, font);
    layout.setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    const double lineWidth = width + extraWidth > 0 ? width + extraWidth : 0;
    return layOutLines(layout, lineWidth, lineSpacing).height();
}

double getFontLetterSpacingByWidth(double width, const QString &text, const QFont &font)
{
    const double measured = QFontMetricsF(font).boundingRect(QRectF(), Qt::AlignCenter, text).width();
    const double free = width - measured;
    // Width 100, measured width 70 and text "abcd" give 30 / 3 = 10 per gap. One character or an
    // empty text takes all the free width. A text wider than the width gives a negative spacing.
    return text.size() >= 2 ? free / (text.size() - 1) : free;
}

double getDefaultFontSizeByHeight(double /*width*/, double height, const QString & /*text*/)
{
    QFont font = QGuiApplication::font();
    // The family and plain style are fixed, so the application font's own style does not change
    // the answer.
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setStretch(QFont::Unstretched);
    // Sizes counted in tenths, so that each step is exact.
    for (int tenths = 10;; ++tenths) {
        const double size = tenths / 10.0;
        font.setPointSizeF(size);
        if (QFontMetricsF(font).height() >= height)
            return size + 2.1;
    }
}

} // namespace CoreMethod
