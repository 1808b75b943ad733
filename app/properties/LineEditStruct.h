/*
 * Defines the line-edit editor's value with field-by-field equality, registered as a metatype so
 * it can travel in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The value of the line-edit editor; enabled false disables its text field.
struct LineEditStruct
{
    QString title;
    QString text;
    bool enabled = false;
    // The default pattern matches any text, the empty one included.
    QString pattern = QStringLiteral("[\\s\\S]*");
    int width = -1;
    int height = -1;
};

inline bool operator==(const LineEditStruct &a, const LineEditStruct &b)
{
    // Every field is compared, so a change to the pattern or size alone makes a different value.
    return a.title == b.title
        && a.text == b.text
        && a.enabled == b.enabled
        && a.pattern == b.pattern
        && a.width == b.width
        && a.height == b.height;
}

inline bool operator!=(const LineEditStruct &a, const LineEditStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(LineEditStruct)
