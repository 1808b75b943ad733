/*
 * A preview rectangle that fills its shape with fillColor and then stretches any picture over the
 * whole rectangle, whatever the shape.
 */
#include "Privewitem.h"

#include <QPainter>

Privewitem::Privewitem(QGraphicsItem *parent) : QGraphicsRectItem(parent) {}

QColor Privewitem::fillColor() const
{
    if (!m_picture.isNull())
        return Qt::white;
    const QColor color(m_color);
    return color.isValid() ? color : QColor(Qt::white);
}

void Privewitem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF area = rect();
    painter->setBrush(QBrush(fillColor(), Qt::SolidPattern));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    switch (m_shape) {
    case 0:
        painter->drawRect(area);
        break;
    // Relative radii are percentages of half the width and height. A 200 px wide item gets 800 /
    // 100 = 8, which is 8% of 100 px, or 8 px. At 300 px wide, 800 / 150 truncates to 5, which
    // gives 7.5 px.
    case 1:
        // Relative roundness that comes to corners of about 8 pixels.
        painter->drawRoundedRect(area, int(800 / (0.5 * area.width())), int(800 / (0.5 * area.height())),
                                 Qt::RelativeSize);
        break;
    case 2:
        painter->drawEllipse(area);
        break;
    default:
        break;
    }
    if (!m_picture.isNull())
        painter->drawImage(area, m_picture);
}
