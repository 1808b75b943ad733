/*
 * Paints a vertical bracket over the item's rect and labels it with the stored height, written
 * along the bracket on a rotated painter.
 */
#include "PrivewpaperRight.h"

#include "PreviewBracket.h"

#include <QFontMetrics>
#include <QPainter>

PrivewpaperRight::PrivewpaperRight(QGraphicsItem *parent) : QGraphicsRectItem(parent) {}

QString PrivewpaperRight::heightText() const
{
    return PreviewBracket::lengthText(m_height, m_unit);
}

void PrivewpaperRight::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    PreviewBracket::preparePainter(painter);
    const QFontMetrics metrics(painter->font());

    const QRectF bracket = rect();
    PreviewBracket::drawVertical(painter, bracket);

    const QString height = heightText();
    const int halfWidth = metrics.horizontalAdvance(height) / 2;
    painter->save();
    // After a 90-degree turn, x runs down the item and y runs to the left. So the bracket's
    // vertical middle gives the text's x, and its horizontal middle enters negated in the
    // baseline.
    painter->rotate(90);
    painter->drawText(int(bracket.y() + bracket.height() / 2 - halfWidth),
                      int(metrics.height() - (bracket.x() + bracket.width() / 2)), height);
    painter->restore();
}
