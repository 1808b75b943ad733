/*
 * Paints a width bracket over the item's rect and, when the column count is above one, a gap
 * bracket over the gap rect. Each bracket is labelled with its length, formatted by
 * PreviewBracket::lengthText from the values the setters stored.
 */
#include "Privewpaper.h"

#include "PreviewBracket.h"

#include <QFontMetrics>
#include <QPainter>

Privewpaper::Privewpaper(QGraphicsItem *parent) : QGraphicsRectItem(parent) {}

QString Privewpaper::widthText() const
{
    return PreviewBracket::lengthText(m_width, m_unit);
}

// A gap in millimetres reads in whole millimetres; one in inches keeps its
// decimals, since a whole inch would say 0 for every gap a label has.
QString Privewpaper::gapText() const
{
    const bool wholeMillimetres = m_unit == QLatin1String(PreviewBracket::millimetres);
    // Only millimetres are cut toward zero. A 3.8 mm gap is passed on as 3.0, while a gap in any
    // other unit is passed unchanged.
    return PreviewBracket::lengthText(wholeMillimetres ? double(int(m_columnGap)) : m_columnGap, m_unit);
}

void Privewpaper::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    PreviewBracket::preparePainter(painter);
    const QFontMetrics metrics(painter->font());

    const QRectF bracket = rect();
    PreviewBracket::drawHorizontal(painter, bracket);
    const QString width = widthText();
    // Half the text's pixel width is taken off the bracket's middle so the text is centred on it.
    // The baseline sits 10 pixels above the bracket's vertical middle.
    const int halfWidth = metrics.horizontalAdvance(width) / 2;
    painter->drawText(int(bracket.x() + bracket.width() / 2 - halfWidth),
                      int(bracket.y() + bracket.height() / 2 - 10), width);

    // A single column has no gap, so m_gap is neither drawn nor labelled. The gap text goes 20
    // pixels below the gap rect.
    if (m_columns > 1) {
        PreviewBracket::drawHorizontal(painter, m_gap);
        const QString gap = gapText();
        const int halfGap = metrics.horizontalAdvance(gap) / 2;
        painter->drawText(int(m_gap.x() + m_gap.width() / 2 - halfGap), int(m_gap.y() + m_gap.height() + 20),
                          gap);
    }
}
