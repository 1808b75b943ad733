#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// The value of the row-of-buttons editor: one of n (kind 0, value an int index),
// four font flags (kind 1, value a FontBIUSStruct) or mirror and black (kind 2,
// value a MirrorBlackStruct).
struct AlignmentStruct
{
    QString title;
    int kind = 0;
    QStringList icons;
    QStringList toolTips;
    QVariant value;
};

inline bool operator==(const AlignmentStruct &a, const AlignmentStruct &b)
{
    return a.title == b.title
        && a.kind == b.kind
        && a.icons == b.icons
        && a.toolTips == b.toolTips
        && a.value == b.value;
}

inline bool operator!=(const AlignmentStruct &a, const AlignmentStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(AlignmentStruct)
