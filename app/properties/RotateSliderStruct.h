/*
 * Carries one rotation-angle value through a QVariant; equality compares all five fields.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The value of the rotation-angle editor; pattern validates the typed value.
struct RotateSliderStruct
{
    QString caption;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    // The default pattern accepts any text, empty included, so a record that sets no pattern
    // leaves typing unchecked.
    QString pattern = QStringLiteral("[\\s\\S]*");
};

inline bool operator==(const RotateSliderStruct &a, const RotateSliderStruct &b)
{
    return a.caption == b.caption
        && a.value == b.value
        && a.minimum == b.minimum
        && a.maximum == b.maximum
        && a.pattern == b.pattern;
}

inline bool operator!=(const RotateSliderStruct &a, const RotateSliderStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(RotateSliderStruct)
