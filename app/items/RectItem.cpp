/*
 * Rectangle item that takes its settings from a record and paints a rounded rectangle on screen
 * and for print through one shared routine. When unfilled, its hit area narrows to the outline.
 */
#include "RectItem.h"

#include "NumberGuard.h"
#include "UnitConversion.h"

#include <QPainter>
#include <algorithm>

RectItem::RectItem(QGraphicsItem *parent) : BaseShape(parent) {}

void RectItem::initProperty(const RectItemProperty &property)
{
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
    setRadius(property.radius);
    // The names the document keeps for this item, returned by getSavedPropertyNames; the list is
    // empty until a record is applied.
    m_savedPropertyNames = {"itemtype", "l",        "t",         "w",      "h",       "lock",
                            "zvalue",   "linetype", "linewidth", "rotate", "pattern", "radius"};
}

void RectItem::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    update();
    emit radiusChanged(radius);
}

int RectItem::roundness(double radius, double side)
{
    if (side <= 0)
        return 0;
    // Rounded rectangles take at most 100; capping first keeps the cast defined.
    return NumberGuard::truncated(std::min(99 * radius / (side * 0.5), 100.0));
}

void RectItem::paintRect(QPainter *painter, const QRectF &rect, QPen pen, double radius, const QSizeF &size)
{
    // Miter joins keep the outline's corners sharp when the roundness is zero.
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(fillBrush());
    painter->setRenderHint(QPainter::Antialiasing, true);
    // With RelativeSize, Qt reads each roundness as a percentage of half the width or height.
    painter->drawRoundedRect(rect, roundness(radius, size.width()), roundness(radius, size.height()),
                             Qt::RelativeSize);
}

void RectItem::paintItem(QPainter *painter, QRectF rect)
{
    const double dpi = paperDpi();
    // Radius and size are both in screen pixels, so the roundness ratio stays in one unit.
    paintRect(painter, rect, screenPen(), UnitConversion::itemMMToPixel(m_radius, dpi), QSizeF(w(), h()));
}

void RectItem::paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM)
{
    const double dpi = paperDpi();
    // The item's pixel size goes back to millimetres and then to print dots, so it matches the
    // radius scaled the same way.
    const QSizeF size(pixelsPerMM * UnitConversion::itemPixelToMM(w(), dpi),
                      pixelsPerMM * UnitConversion::itemPixelToMM(h(), dpi));
    paintRect(painter, rect, printPen(pixelsPerMM), pixelsPerMM * m_radius, size);
}

QPainterPath RectItem::shape() const
{
    const QRectF outer = boundingRect();
    QPainterPath path;
    path.addRect(outer);
    // Any pattern other than 0 hits on the whole rectangle.
    if (pattern() != 0)
        return path;
    const double stroke = strokeWidthPixels();
    QPainterPath inner;
    inner.addRect(outer.adjusted(stroke, stroke, -stroke, -stroke));
    return path.subtracted(inner);
}
