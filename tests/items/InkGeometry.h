#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cmath>

// Where strokes and fills put ink, from their geometry alone: the reference
// the printer pictures are compared with. Coordinates in any one unit.
namespace InkGeometry {

inline bool inRect(const QPointF &p, const QRectF &r)
{
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

// The band of a rectangle's outline, its outer edge on the rectangle.
inline bool inRectBand(const QPointF &p, const QRectF &outer, double width)
{
    return inRect(p, outer) && !inRect(p, outer.adjusted(width, width, -width, -width));
}

// A flat-capped stroke of a segment.
inline bool onSegment(const QPointF &p, const QPointF &a, const QPointF &b, double halfWidth)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return false;
    const QPointF unit = d / length;
    const QPointF v = p - a;
    const double along = v.x() * unit.x() + v.y() * unit.y();
    const double across = std::fabs(unit.x() * v.y() - unit.y() * v.x());
    return along >= 0 && along <= length && across <= halfWidth;
}

// A filled polygon stroked with bevel joins: the inside, a band along every
// edge and the bevel triangle at every corner.
inline bool inBevelStrokedPolygon(const QPointF &p, const QPolygonF &polygon, double halfWidth)
{
    if (polygon.containsPoint(p, Qt::OddEvenFill))
        return true;
    const int n = polygon.size();
    for (int i = 0; i < n; ++i) {
        const QPointF previous = polygon.at((i + n - 1) % n);
        const QPointF corner = polygon.at(i);
        const QPointF next = polygon.at((i + 1) % n);
        if (onSegment(p, corner, next, halfWidth))
            return true;
        auto normal = [halfWidth](const QPointF &from, const QPointF &to) {
            const QPointF d = to - from;
            const double length = std::hypot(d.x(), d.y());
            return QPointF(-d.y(), d.x()) * (halfWidth / length);
        };
        const QPointF n1 = normal(previous, corner);
        const QPointF n2 = normal(corner, next);
        for (double side : {1.0, -1.0}) {
            QPolygonF bevel;
            bevel << corner << corner + side * n1 << corner + side * n2;
            if (bevel.containsPoint(p, Qt::OddEvenFill))
                return true;
        }
    }
    return false;
}

// The band between the ellipse inscribed in the rectangle and the one a
// stroke width further in.
inline bool inEllipseBand(const QPointF &p, const QRectF &outer, double width)
{
    const double a = outer.width() / 2;
    const double b = outer.height() / 2;
    const double dx = p.x() - outer.center().x();
    const double dy = p.y() - outer.center().y();
    const bool insideOuter = dx * dx / (a * a) + dy * dy / (b * b) <= 1;
    const double ia = a - width;
    const double ib = b - width;
    const bool insideInner = dx * dx / (ia * ia) + dy * dy / (ib * ib) < 1;
    return insideOuter && !insideInner;
}

} // namespace InkGeometry
