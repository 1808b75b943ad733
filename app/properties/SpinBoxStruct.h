/*
 * Record of the number editor, carried inside a QVariant through Q_DECLARE_METATYPE. Equality
 * compares every field, and the doubles compare exactly, so 0.1 + 0.2 and 0.3 count as different
 * values.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The value of the number editor.
struct SpinBoxStruct
{
    QString title;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    // By default two decimals with a step of 0.1.
    int decimals = 2;
    double step = 0.1;
    int width = -1;
    int height = -1;
    QString suffix;
    bool enabled = true;
};

inline bool operator==(const SpinBoxStruct &a, const SpinBoxStruct &b)
{
    return a.title == b.title
        && a.value == b.value
        && a.minimum == b.minimum
        && a.maximum == b.maximum
        && a.decimals == b.decimals
        && a.step == b.step
        && a.width == b.width
        && a.height == b.height
        && a.suffix == b.suffix
        && a.enabled == b.enabled;
}

inline bool operator!=(const SpinBoxStruct &a, const SpinBoxStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(SpinBoxStruct)
