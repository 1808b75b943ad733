#pragma once

#include <QMetaType>
#include <QString>

// The value of the two-way button editor: the segment's "addorsublist" entry.
struct TypeButtonStruct
{
    QString title;
    int value = 0;
};

inline bool operator==(const TypeButtonStruct &a, const TypeButtonStruct &b)
{
    return a.title == b.title
        && a.value == b.value;
}

inline bool operator!=(const TypeButtonStruct &a, const TypeButtonStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(TypeButtonStruct)
