#include "Privewpaper.h"

#include "PreviewBracket.h"

#include <QFontMetrics>
#include <QPainter>

Privewpaper::Privewpaper(QGraphicsItem *parent) : QGraphicsRectItem(parent) {}

QString Privewpaper::widthText() const
{
    return PreviewBracket::millimetreText(m_width);
}

QString Privewpaper::gapText() const
{
    return QStringLiteral("%1mm").arg(m_columnGap);
}

void Privewpaper::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    PreviewBracket::preparePainter(painter);
    const QFontMetrics metrics(painter->font());

    const QRectF bracket = rect();
    PreviewBracket::drawHorizontal(painter, bracket);
    const QString width = widthText();
    const int halfWidth = metrics.horizontalAdvance(width) / 2;
    painter->drawText(int(bracket.x() + bracket.width() / 2 - halfWidth),
                      int(bracket.y() + bracket.height() / 2 - 10), width);

    if (m_columns > 1) {
        PreviewBracket::drawHorizontal(painter, m_gap);
        const QString gap = gapText();
        const int halfGap = metrics.horizontalAdvance(gap) / 2;
        painter->drawText(int(m_gap.x() + m_gap.width() / 2 - halfGap), int(m_gap.y() + m_gap.height() + 20),
                          gap);
    }
}
