/*
 * Record of the slider editor; equality compares all four fields, and Q_DECLARE_METATYPE lets it
 * travel inside a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The value of the slider editor.
struct SliderStruct
{
    QString title;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

inline bool operator==(const SliderStruct &a, const SliderStruct &b)
{
    return a.title == b.title
        && a.value == b.value
        && a.minimum == b.minimum
        && a.maximum == b.maximum;
}

inline bool operator!=(const SliderStruct &a, const SliderStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(SliderStruct)
