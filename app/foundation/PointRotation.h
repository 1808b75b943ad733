#pragma once

#include <QPointF>

class QGraphicsItem;

// Rotation about the origin; each true mirror flag turns the other way.
QPointF rotatePoint(const QPointF &point, double radians, bool mirrorA, bool mirrorB);
// The inverse of rotatePoint for the same angle and flags.
QPointF rotatePointInverse(const QPointF &point, double radians, bool mirrorA, bool mirrorB);
QPointF rotatePointAround(const QPointF &point, const QPointF &centre, double degrees);
// Sort order by stacking value, lowest first.
bool zValueLessThan(QGraphicsItem *first, QGraphicsItem *second);
