/*
 * Draws an isosceles triangle in the item rectangle and uses the same polygon for screen, print
 * and hit-testing. The two paint paths share paintTriangle and differ only in their pen. shape()
 * gives the whole triangle when there is a pattern; otherwise it gives only the band between the
 * triangle and one built in a rectangle inset by the stroke width.
 */
#include "TriangleItem.h"

#include <QPainter>

TriangleItem::TriangleItem(QGraphicsItem *parent) : BaseShape(parent) {}

void TriangleItem::initProperty(const TriangleItemProperty &property)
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
    // These keys, in this order, are the ones reported for saving.
    m_savedPropertyNames = {"itemtype", "l",        "t",         "w",      "h",      "lock",
                            "zvalue",   "linetype", "linewidth", "rotate", "pattern"};
}

QPolygonF TriangleItem::triangleIn(const QRectF &rect)
{
    QPolygonF triangle;
    // For the rect (0, 0, 40, 30) the points are (20, 0), (0, 30) and (40, 30).
    triangle << QPointF(rect.x() + rect.width() / 2, rect.y()) << rect.bottomLeft() << rect.bottomRight();
    return triangle;
}

void TriangleItem::paintTriangle(QPainter *painter, const QRectF &rect, const QPen &pen)
{
    painter->setPen(pen);
    painter->setBrush(fillBrush());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPolygon(triangleIn(rect), Qt::OddEvenFill);
}

void TriangleItem::paintItem(QPainter *painter, QRectF rect)
{
    paintTriangle(painter, rect, screenPen());
}

void TriangleItem::paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM)
{
    paintTriangle(painter, rect, printPen(pixelsPerMM));
}

QPainterPath TriangleItem::shape() const
{
    const QRectF outer = boundingRect();
    QPainterPath path;
    path.addPolygon(triangleIn(outer));
    path.closeSubpath();
    // Any pattern other than 0 makes the whole interior hittable.
    if (pattern() != 0)
        return path;
    const double stroke = strokeWidthPixels();
    QPainterPath inner;
    // For a 40×30 rect and a stroke of 2, the inner triangle stands in (2, 2, 36, 26).
    inner.addPolygon(triangleIn(outer.adjusted(stroke, stroke, -stroke, -stroke)));
    inner.closeSubpath();
    return path.subtracted(inner);
}
