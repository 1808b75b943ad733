#pragma once

#include <QMetaType>
#include <QString>

// The value of the location-and-size editor, in millimetres. changedField says
// which value the user changed: 0 x, 1 y, 2 width, 3 height.
struct LocationSizeStruct
{
    QString title;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    int changedField = 0;
    QString positionPattern = QStringLiteral("[\\s\\S]*");
    QString sizePattern = QStringLiteral("[\\s\\S]*");
    bool sizeLocked = false;
};

inline bool operator==(const LocationSizeStruct &a, const LocationSizeStruct &b)
{
    return a.title == b.title
        && a.x == b.x
        && a.y == b.y
        && a.width == b.width
        && a.height == b.height
        && a.changedField == b.changedField
        && a.positionPattern == b.positionPattern
        && a.sizePattern == b.sizePattern
        && a.sizeLocked == b.sizeLocked;
}

inline bool operator!=(const LocationSizeStruct &a, const LocationSizeStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(LocationSizeStruct)
