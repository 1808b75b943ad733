#include "TextLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace CoreMethod {
namespace {

// Lines are unbounded in width unless the text wraps.
constexpr double kUnboundedLineWidth = 0x01000000;
constexpr QChar kLengthVariantSeparator(0x9c);

int flagsFromOption(int flags, const QTextOption &option)
{
    flags |= int(option.alignment());
    if (option.wrapMode() != QTextOption::NoWrap)
        flags |= Qt::TextWordWrap;
    if (option.flags() & QTextOption::IncludeTrailingSpaces)
        flags |= Qt::TextIncludeTrailingSpaces;
    if (option.tabStopDistance() >= 0 || !option.tabs().isEmpty())
        flags |= Qt::TextExpandTabs;
    return flags;
}

Qt::LayoutDirection layoutDirection(int flags, const QTextOption &option)
{
    if (flags & Qt::TextForceLeftToRight)
        return Qt::LeftToRight;
    if (flags & Qt::TextForceRightToLeft)
        return Qt::RightToLeft;
    return option.textDirection();
}

// Prepares the text from offset up to the next length-variant separator (or
// the end) in place; answers whether another variant follows and how many
// ampersands this one holds.
bool prepareVariant(QString &text, int &offset, int flags, bool expandTabs, int &ampersands)
{
    const bool singleLine = flags & Qt::TextSingleLine;
    ampersands = 0;
    QChar *characters = text.data();
    for (; offset < text.size(); ++offset) {
        QChar &c = characters[offset];
        if (c == QLatin1Char('\r') || (singleLine && c == QLatin1Char('\n')))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('&'))
            ++ampersands;
        else if (c == QLatin1Char('\t') && !expandTabs)
            c = QLatin1Char(' ');
        else if (c == kLengthVariantSeparator)
            return true;
    }
    return false;
}

// Single ampersands go, doubled ones become one; the character after a removed
// ampersand is underlined when asked.
QString removeMnemonics(const QString &text, bool underline, QVector<QTextLayout::FormatRange> &underlines)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            ++i;
            if (i == text.size())
                break;
            if (underline && text.at(i) != QLatin1Char('&')) {
                QTextLayout::FormatRange range;
                range.start = int(result.size());
                range.length = 1;
                range.format.setFontUnderline(true);
                underlines.append(range);
            }
        }
        result += text.at(i);
    }
    return result;
}

// Lays out every line at lineWidth, each below the previous one plus the gap;
// answers the total height and the widest natural line width.
QSizeF layOutLines(QTextLayout &layout, double lineWidth, double lineSpacing)
{
    double height = 0;
    double width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        if (line.lineNumber() > 0)
            height += lineSpacing;
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(width, height);
}

QPointF alignmentOffset(int flags, const QRectF &rectangle, const QSizeF &text)
{
    QPointF offset;
    if (flags & Qt::AlignBottom)
        offset.setY(rectangle.height() - text.height());
    else if (flags & Qt::AlignVCenter)
        offset.setY((rectangle.height() - text.height()) / 2);
    if (flags & Qt::AlignRight)
        offset.setX(rectangle.width() - text.width());
    else if (flags & Qt::AlignHCenter)
        offset.setX((rectangle.width() - text.width()) / 2);
    return offset;
}

} // namespace

void qt_format_text(const QFont &font, const QRectF &rectangle, int flags, QTextOption *option,
                    const QString &text, QRectF *boundingRect, int /*tabStops*/, int * /*tabArray*/,
                    int /*tabArrayLength*/, QPainter *painter, double lineSpacing)
{
    // Callers always pass an option; without one the layout takes Qt's defaults.
    const QTextOption defaultOption;
    const QTextOption &textOption = option ? *option : defaultOption;
    int tf = flagsFromOption(flags, textOption);
    const bool rightToLeft = layoutDirection(tf, textOption) == Qt::RightToLeft;
    const bool expandTabs = (tf & Qt::TextExpandTabs) && (((tf & Qt::AlignLeft) && !rightToLeft) ||
                                                          ((tf & Qt::AlignRight) && rightToLeft));
    if (!painter)
        tf |= Qt::TextDontPrint;
    const bool wrap = (tf & Qt::TextWordWrap) || (tf & Qt::TextWrapAnywhere);
    const bool mnemonics = (tf & Qt::TextShowMnemonic) || (tf & Qt::TextHideMnemonic);

    QString prepared = text;
    int offset = 0;
    for (;;) {
        const int variantStart = offset;
        int ampersands = 0;
        const bool moreVariants = prepareVariant(prepared, offset, tf, expandTabs, ampersands);
        QString variant = prepared.mid(variantStart, offset - variantStart);
        QVector<QTextLayout::FormatRange> underlines;
        if (mnemonics && ampersands > 0) {
            const bool underline = !(tf & Qt::TextHideMnemonic) && !(tf & Qt::TextDontPrint);
            variant = removeMnemonics(variant, underline, underlines);
        }

        QTextLayout layout(variant, font);
        layout.setCacheEnabled(true);
        layout.setTextOption(textOption);
        layout.setFormats(underlines);
        int lineFlags = tf;
        QSizeF size;
        if (variant.isEmpty()) {
            size = QSizeF(0, QFontMetricsF(font).height());
            lineFlags |= Qt::TextDontPrint;
        } else {
            const bool bounded = wrap || (tf & Qt::TextJustificationForced);
            const double lineWidth = bounded ? std::max(0.0, rectangle.width()) : kUnboundedLineWidth;
            size = layOutLines(layout, lineWidth, lineSpacing);
        }

        const QPointF shift = alignmentOffset(tf, rectangle, size);
        const QRectF bounds(rectangle.topLeft() + shift, size);
        if (moreVariants && !(tf & Qt::TextLongestVariant) && !rectangle.contains(bounds)) {
            ++offset;
            continue;
        }
        if (boundingRect)
            *boundingRect = bounds;
        if (lineFlags & Qt::TextDontPrint)
            return;

        const bool clip = !(tf & Qt::TextDontClip) && !rectangle.contains(bounds);
        if (clip) {
            painter->save();
            painter->setClipRect(rectangle, Qt::IntersectClip);
        }
        const QPointF origin(rectangle.left(), rectangle.top() + shift.y());
        for (int i = 0; i < layout.lineCount(); ++i)
            layout.lineAt(i).draw(painter, origin);
        if (clip)
            painter->restore();
        return;
    }
}

double getFontHeight(double width, const QFont &font, double extraWidth, double lineSpacing,
                     const QString &text)
{
    QString prepared = text;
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
    return text.size() >= 2 ? free / (text.size() - 1) : free;
}

double getDefaultFontSizeByHeight(double /*width*/, double height, const QString & /*text*/)
{
    QFont font = QGuiApplication::font();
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
