#pragma once

#include <QDomElement>
#include <QPointF>
#include <QRectF>
#include <QString>

// The fields every item record starts with, read in the one order all record
// readers share. The rectangle is in scene pixels, already moved so that a
// rotation about the item's centre matches the stored rotation anchor.
struct ItemRecordHead
{
    int itemtype = 0;
    QRectF rect;
    bool lock = false;
    int rotate = 0; // 0, 90, 180 or 270
    int rotateposition = 0;
    int zvalue = 0;

    static ItemRecordHead read(const QDomElement &element, const QString &version, const QString &source,
                               double dpi);

    // angle when it is 0, 90, 180 or 270, else 0.
    static int validRotation(int angle);
    // The top-left point rect must take so that turning it about its centre by
    // angle gives the picture of turning it about the anchor (0 centre, 1..8 edge
    // middles and corners).
    static QPointF rotationAnchorShift(const QRectF &rect, int angle, int anchor);

    // Copies the head into an item record: kind, rectangle (l, t, w, h), lock,
    // anchor, stacking value and rotation.
    template <typename Record> void applyTo(Record &record) const
    {
        record.itemtype = itemtype;
        record.l = rect.x();
        record.t = rect.y();
        record.w = rect.width();
        record.h = rect.height();
        record.lock = lock;
        record.rotateposition = rotateposition;
        record.zvalue = zvalue;
        record.rotate = rotate;
    }
};
