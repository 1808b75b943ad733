/*
 * Compares a moving item's rectangle with its siblings' rectangles using an inclusive tolerance.
 * snapOffset returns how far to move the item so that near edges coincide. guideSegments returns
 * the lines to draw for those matches. Each guide spans both rectangles along the shared edge.
 */
#include "SiblingAlignment.h"

#include <cmath>

namespace SiblingAlignment {

namespace {

bool near(double a, double b)
{
    return std::fabs(a - b) <= kTolerance;
}

// The first of the four edge pairs that lines up gives the move.
double snapAxis(double itemLow, double itemHigh, double otherLow, double otherHigh)
{
    // Only the first near pair in this order counts. If item 10..30 and sibling 10.5..50 are
    // within tolerance, left with left matches and the move is 0.5.
    const double pairs[][2] = {
        {itemLow, otherLow}, {itemLow, otherHigh}, {itemHigh, otherLow}, {itemHigh, otherHigh}};
    for (const auto &pair : pairs)
        if (near(pair[0], pair[1]))
            return pair[1] - pair[0];
    return 0;
}

QLineF verticalGuide(double x, const QRectF &item, const QRectF &other)
{
    // A sibling above draws from the item's bottom up to the sibling's top; otherwise from the
    // item's top down to the sibling's bottom.
    if (other.top() <= item.top())
        return QLineF(x, item.bottom(), x, other.top());
    return QLineF(x, item.top(), x, other.bottom());
}

QLineF horizontalGuide(double y, const QRectF &item, const QRectF &other)
{
    if (other.left() <= item.left())
        return QLineF(item.right(), y, other.left(), y);
    return QLineF(item.left(), y, other.right(), y);
}

} // namespace

QPointF snapOffset(const QRectF &item, const QList<QRectF> &siblings)
{
    QPointF offset;
    for (const QRectF &other : siblings) {
        // Moves from all siblings add up: +0.5 from one and −0.3 from another give +0.2.
        offset.rx() += snapAxis(item.left(), item.right(), other.left(), other.right());
        offset.ry() += snapAxis(item.top(), item.bottom(), other.top(), other.bottom());
    }
    return offset;
}

QVector<QLineF> guideSegments(const QRectF &item, const QList<QRectF> &siblings)
{
    QVector<QLineF> segments;
    for (const QRectF &other : siblings) {
        // Unlike snapOffset, every near pair adds a segment, so one sibling can add up to eight.
        const double verticalEdges[] = {item.left(), item.right()};
        for (double x : verticalEdges)
            for (double otherX : {other.left(), other.right()})
                if (near(x, otherX))
                    segments.append(verticalGuide(x, item, other));
        const double horizontalEdges[] = {item.top(), item.bottom()};
        for (double y : horizontalEdges)
            for (double otherY : {other.top(), other.bottom()})
                if (near(y, otherY))
                    segments.append(horizontalGuide(y, item, other));
    }
    return segments;
}

} // namespace SiblingAlignment
