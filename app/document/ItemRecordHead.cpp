#include "ItemRecordHead.h"

#include "DocumentValue.h"
#include "ItemRectReader.h"

namespace {

// Anchor points relative to the centre, in half-widths and half-heights.
struct AnchorOffset
{
    int halfWidths;
    int halfHeights;
};

const AnchorOffset kAnchorOffsets[] = {
    {0, 0},   // 0 centre
    {0, -1},  // 1 middle of the top edge
    {0, 1},   // 2 middle of the bottom edge
    {-1, 0},  // 3 middle of the left edge
    {1, 0},   // 4 middle of the right edge
    {-1, -1}, // 5 top-left corner
    {1, -1},  // 6 top-right corner
    {-1, 1},  // 7 bottom-left corner
    {1, 1},   // 8 bottom-right corner
};

// A quarter turn clockwise on screen (y grows downward), applied quarterTurns times.
QPointF turnClockwise(QPointF vector, int quarterTurns)
{
    for (int i = 0; i < quarterTurns; ++i)
        vector = QPointF(-vector.y(), vector.x());
    return vector;
}

} // namespace

ItemRecordHead ItemRecordHead::read(const QDomElement &element, const QString &version, const QString &source,
                                    double dpi)
{
    ItemRecordHead head;
    head.rect = ItemRectReader::readItemRect(element, version, source, dpi);
    head.itemtype = DocumentValue::intOf(element, QStringLiteral("itemtype"));
    head.lock = DocumentValue::boolOf(element, QStringLiteral("lock"));
    head.rotate = validRotation(DocumentValue::truncatedRealOf(element, QStringLiteral("rotate")));
    head.rotateposition = DocumentValue::intOf(element, QStringLiteral("rotateposition"));
    head.rect.moveTopLeft(rotationAnchorShift(head.rect, head.rotate, head.rotateposition));
    head.zvalue = DocumentValue::intOf(element, QStringLiteral("zvalue"));
    return head;
}

int ItemRecordHead::validRotation(int angle)
{
    return (angle == 0 || angle == 90 || angle == 180 || angle == 270) ? angle : 0;
}

QPointF ItemRecordHead::rotationAnchorShift(const QRectF &rect, int angle, int anchor)
{
    const bool turned = angle == 90 || angle == 180 || angle == 270;
    if (!turned || anchor < 1 || anchor > 8)
        return rect.topLeft();
    // Turning about the anchor equals turning about the centre after moving
    // the item by (P - C) - R(P - C), P the anchor and C the centre.
    const AnchorOffset &offset = kAnchorOffsets[anchor];
    const QPointF fromCentre(offset.halfWidths * rect.width() / 2, offset.halfHeights * rect.height() / 2);
    return rect.topLeft() + fromCentre - turnClockwise(fromCentre, angle / 90);
}
