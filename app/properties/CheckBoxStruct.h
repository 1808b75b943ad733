/*
 * Holds a check-box editor's title and state; equality compares both fields, and the metatype
 * declaration lets the value travel inside a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The value of the check-box editor.
struct CheckBoxStruct
{
    QString title;
    bool checked = false;
};

inline bool operator==(const CheckBoxStruct &a, const CheckBoxStruct &b)
{
    return a.title == b.title
        && a.checked == b.checked;
}

inline bool operator!=(const CheckBoxStruct &a, const CheckBoxStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(CheckBoxStruct)
