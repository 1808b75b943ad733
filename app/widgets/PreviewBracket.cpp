/*
 * Free functions that draw the preview's dimension brackets and format their length labels. The
 * draw functions set no pen of their own, so preparePainter must run before them to get the dark
 * grey antialiased style.
 */
#include "PreviewBracket.h"

#include <QPainter>
#include <QRectF>
#include <QString>

namespace PreviewBracket {

void preparePainter(QPainter *painter)
{
    QPen pen(QColor(58, 58, 58));
    pen.setWidth(1);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
}

void drawHorizontal(QPainter *painter, const QRectF &bracket)
{
    const qreal x = bracket.x(), y = bracket.y(), w = bracket.width(), h = bracket.height();
    // Coordinates are truncated to whole pixels, so a bracket at x = 10.7 draws its tick at x =
    // 10.
    painter->drawLine(int(x), int(y), int(x), int(y + h));
    painter->drawLine(int(x + w), int(y), int(x + w), int(y + h));
    painter->drawLine(int(x), int(y + h / 2), int(x + w), int(y + h / 2));
}

void drawVertical(QPainter *painter, const QRectF &bracket)
{
    const qreal x = bracket.x(), y = bracket.y(), w = bracket.width(), h = bracket.height();
    painter->drawLine(int(x), int(y), int(x + w), int(y));
    painter->drawLine(int(x), int(y + h), int(x + w), int(y + h));
    painter->drawLine(int(x + w / 2), int(y), int(x + w / 2), int(y + h));
}

const char *const millimetres = "mm";

QString lengthText(double value, const QString &unit)
{
    // The 'g' format with the default precision keeps six significant digits and drops trailing
    // zeros: 40.0 gives "40", and 1.5748031 with "in" gives "1.5748in".
    return QStringLiteral("%1%2").arg(value, 0, 'g').arg(unit);
}

} // namespace PreviewBracket
