/*
 * Draws an ellipse item. initProperty copies a record onto the item, and both paint paths go
 * through paintEllipse, antialiased, with the shape's fill brush and the pen of each path. shape
 * makes a pattern-0 ellipse hittable only on its rectangle's corners and its stroke band.
 */
#include "EllipseItem.h"

#include "UnitConversion.h"

#include <QPainter>

EllipseItem::EllipseItem(QGraphicsItem *parent) : BaseShape(parent) {}

void EllipseItem::initProperty(const EllipseItemProperty &property)
{
    // The rotation comes while the size is still the old one, so a new item
    // turns about its top-left corner.
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setX(property.l);
    setY(property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    setLinetype(property.linetype);
    setLinewidth(property.linewidth);
    setPattern(property.pattern);
    m_savedPropertyNames = {"itemtype", "l",        "t",         "w",      "h",      "lock",
                            "zvalue",   "linetype", "linewidth", "rotate", "pattern"};
}

void EllipseItem::paintEllipse(QPainter *painter, const QRectF &rect, const QPen &pen)
{
    painter->setPen(pen);
    painter->setBrush(fillBrush());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawEllipse(rect);
}

void EllipseItem::paintItem(QPainter *painter, QRectF rect)
{
    paintEllipse(painter, rect, screenPen());
}

void EllipseItem::paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM)
{
    paintEllipse(painter, rect, printPen(pixelsPerMM));
}

QPainterPath EllipseItem::shape() const
{
    const QRectF outer = boundingRect();
    QPainterPath path;
    path.addRect(outer);
    if (pattern() != 0)
        return path;
    const double stroke = UnitConversion::itemMMToPixel(linewidth(), paperDpi());
    QPainterPath inner;
    // The inner ellipse is inset by the stroke on every side. A 100×60 rectangle with a 2-pixel
    // stroke leaves a 96×56 hole, so clicks inside it fall through.
    inner.addEllipse(outer.adjusted(stroke, stroke, -stroke, -stroke));
    return path.subtracted(inner);
}
