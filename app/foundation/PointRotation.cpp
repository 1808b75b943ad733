/*
 * Rotates points in the plane and orders graphics items by stacking value. Points turn either
 * about the origin, in radians with two mirror flags, or about a given centre, in degrees. Both
 * origin rotations pass the angle through mirrored first, so they agree on the sign the flags
 * give.
 */
#include "PointRotation.h"

#include <QGraphicsItem>
#include <cmath>

namespace {

// Each true flag negates the angle, so one flag reverses the turn and two cancel out: 0.5 with
// both flags true stays 0.5.
double mirrored(double radians, bool mirrorA, bool mirrorB)
{
    if (mirrorA)
        radians = -radians;
    if (mirrorB)
        radians = -radians;
    return radians;
}

} // namespace

QPointF rotatePoint(const QPointF &point, double radians, bool mirrorA, bool mirrorB)
{
    const double a = mirrored(radians, mirrorA, mirrorB);
    return QPointF(point.x() * std::cos(a) - point.y() * std::sin(a),
                   point.x() * std::sin(a) + point.y() * std::cos(a));
}

QPointF rotatePointInverse(const QPointF &point, double radians, bool mirrorA, bool mirrorB)
{
    const double a = mirrored(radians, mirrorA, mirrorB);
    // This is the transposed matrix, that is rotation by -a, so it undoes rotatePoint for the same
    // angle and flags, up to rounding.
    return QPointF(point.x() * std::cos(a) + point.y() * std::sin(a),
                   point.y() * std::cos(a) - point.x() * std::sin(a));
}

QPointF rotatePointAround(const QPointF &point, const QPointF &centre, double degrees)
{
    // Moves the centre to the origin, rotates by the angle in radians and moves back: (1,0) about
    // (0,0) by 90 degrees gives (0,1), up to rounding.
    const double a = degrees * 3.141592653589793 / 180;
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    return QPointF(dx * std::cos(a) - dy * std::sin(a) + centre.x(),
                   dy * std::cos(a) + dx * std::sin(a) + centre.y());
}

bool zValueLessThan(QGraphicsItem *first, QGraphicsItem *second)
{
    // A strict less-than, so items with equal z values compare as equivalent, as a sort comparator
    // requires.
    return first->zValue() < second->zValue();
}
