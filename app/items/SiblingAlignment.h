#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QVector>

// Edge matching between a dragged item and the other items on its paper, in
// scene coordinates.
namespace SiblingAlignment {

// Edges this close count as lined up.
constexpr double kTolerance = 0.5;

// The move that puts the item's edges onto the siblings' edges within the
// tolerance; every sibling adds its own move, measured from the same rectangle.
QPointF snapOffset(const QRectF &item, const QList<QRectF> &siblings);

// One segment per lined-up edge, spanning the item and the sibling.
QVector<QLineF> guideSegments(const QRectF &item, const QList<QRectF> &siblings);

} // namespace SiblingAlignment
