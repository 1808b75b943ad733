#pragma once

#include <QMetaType>
#include <QString>

// The value of the rotation-centre editor: 0 centre, 1 top, 2 bottom, 3 left,
// 4 right middle, 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right.
struct RotateCenterStruct
{
    QString caption;
    int index = 0;
};

inline bool operator==(const RotateCenterStruct &a, const RotateCenterStruct &b)
{
    return a.caption == b.caption
        && a.index == b.index;
}

inline bool operator!=(const RotateCenterStruct &a, const RotateCenterStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(RotateCenterStruct)
