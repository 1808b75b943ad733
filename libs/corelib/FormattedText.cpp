/*
 * Lays a text out once for a rectangle, following the painter text flags and a QTextOption, and
 * draws it later at any top-left. The text may hold several length variants split by a separator
 * character. The constructor prepares, strips and lays out each variant in turn and keeps the
 * first one that fits the rectangle, else the last; with the longest-variant flag it keeps the
 * first. draw paints the kept layout, clipping when the text overflows and clipping is not turned
 * off.
 */
#include "FormattedText.h"

#include "TextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace CoreMethod {
namespace {

// Lines are unbounded in width unless the text wraps.
constexpr double kUnboundedLineWidth = 0x01000000;
constexpr QChar kLengthVariantSeparator(0x9c);

// Folds the option's alignment, wrap mode, trailing-space and tab settings into the flag word, so
// the later steps read flags alone.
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
    // A forced direction in the flags wins over the option's own direction.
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
        // Carriage returns become spaces, as do newlines in single-line mode. Other newlines
        // become line separators so the layout breaks there. Tabs become spaces unless they are
        // expanded.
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
            // Skips the ampersand, and a trailing lone ampersand is dropped. Example: "&&A&b"
            // gives "&Ab", with b at index 2 underlined.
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

QPointF alignmentOffset(int flags, const QSizeF &area, const QSizeF &text)
{
    QPointF offset;
    // Bottom and vertical-centre alignment shift down by the spare height. A text taller than the
    // area gets a negative offset.
    if (flags & Qt::AlignBottom)
        offset.setY(area.height() - text.height());
    else if (flags & Qt::AlignVCenter)
        offset.setY((area.height() - text.height()) / 2);
    if (flags & Qt::AlignRight)
        offset.setX(area.width() - text.width());
    else if (flags & Qt::AlignHCenter)
        offset.setX((area.width() - text.width()) / 2);
    return offset;
}

} // namespace

FormattedText::FormattedText(const QFont &font, const QSizeF &size, int flags, const QTextOption *option,
                             const QString &text, double lineSpacing, bool forPainting)
    : m_size(size)
{
    // Callers always pass an option; without one the layout takes Qt's defaults.
    const QTextOption defaultOption;
    const QTextOption &textOption = option ? *option : defaultOption;
    int tf = flagsFromOption(flags, textOption);
    const bool rightToLeft = layoutDirection(tf, textOption) == Qt::RightToLeft;
    // Tabs are expanded only when the text runs toward its aligned edge: left-aligned
    // left-to-right text, or right-aligned right-to-left text.
    const bool expandTabs = (tf & Qt::TextExpandTabs) && (((tf & Qt::AlignLeft) && !rightToLeft) ||
                                                          ((tf & Qt::AlignRight) && rightToLeft));
    if (!forPainting)
        tf |= Qt::TextDontPrint;
    const bool wrap = (tf & Qt::TextWordWrap) || (tf & Qt::TextWrapAnywhere);
    const bool mnemonics = (tf & Qt::TextShowMnemonic) || (tf & Qt::TextHideMnemonic);
    const QRectF area(QPointF(), size);

    QString prepared = text;
    int offset = 0;
    for (;;) {
        const int variantStart = offset;
        int ampersands = 0;
        const bool moreVariants = prepareVariant(prepared, offset, tf, expandTabs, ampersands);
        // mid copies the variant, so later variants keep their indices into prepared.
        QString variant = prepared.mid(variantStart, offset - variantStart);
        QVector<QTextLayout::FormatRange> underlines;
        if (mnemonics && ampersands > 0) {
            const bool underline = !(tf & Qt::TextHideMnemonic) && !(tf & Qt::TextDontPrint);
            variant = removeMnemonics(variant, underline, underlines);
        }

        auto layout = std::make_unique<QTextLayout>(variant, font);
        layout->setCacheEnabled(true);
        layout->setTextOption(textOption);
        layout->setFormats(underlines);
        int lineFlags = tf;
        QSizeF textSize;
        // An empty variant still takes one font line of height but is never drawn.
        if (variant.isEmpty()) {
            textSize = QSizeF(0, QFontMetricsF(font).height());
            lineFlags |= Qt::TextDontPrint;
        } else {
            const bool bounded = wrap || (tf & Qt::TextJustificationForced);
            // Text that neither wraps nor is justified gets a width it cannot reach, so it breaks
            // only at line separators.
            const double lineWidth = bounded ? std::max(0.0, size.width()) : kUnboundedLineWidth;
            textSize = layOutLines(*layout, lineWidth, lineSpacing);
        }

        const QRectF bounds(alignmentOffset(tf, size, textSize), textSize);
        // A variant that overflows the area is skipped while another follows, and the last one is
        // kept whether it fits or not. Example: with "Long name" and "Name" in a narrow area, the
        // first overflows and "Name" is kept.
        if (moreVariants && !(tf & Qt::TextLongestVariant) && !area.contains(bounds)) {
            ++offset;
            continue;
        }
        m_layout = std::move(layout);
        m_bounds = bounds;
        m_printable = !(lineFlags & Qt::TextDontPrint);
        // Clipping is needed only when the kept text overflows the rectangle.
        m_clip = !(tf & Qt::TextDontClip) && !area.contains(bounds);
        return;
    }
}

FormattedText::~FormattedText() = default;

void FormattedText::draw(QPainter *painter, const QPointF &topLeft) const
{
    // Nothing is drawn for an empty variant or a layout made only for measuring.
    if (!painter || !m_printable)
        return;
    if (m_clip) {
        painter->save();
        // IntersectClip keeps any clip the caller has already set, so the text never paints
        // outside it.
        painter->setClipRect(QRectF(topLeft, m_size), Qt::IntersectClip);
    }
    // Lines start at the rectangle's left edge: the option aligns them inside their width.
    const QPointF origin(topLeft.x(), topLeft.y() + m_bounds.y());
    for (int i = 0; i < m_layout->lineCount(); ++i)
        m_layout->lineAt(i).draw(painter, origin);
    if (m_clip)
        painter->restore();
}

} // namespace CoreMethod
