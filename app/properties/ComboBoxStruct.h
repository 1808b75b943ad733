#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The value of the drop-down editor. An editable box is read through editText;
// committed is 1 when the editor sent the record on Return or Enter.
struct ComboBoxStruct
{
    QString title;
    QStringList icons;
    QStringList texts;
    int currentIndex = 0;
    int maxLength = 32767;
    bool editable = false;
    int committed = 0;
    QString itemText;
    QString editText;
    QString pattern = QStringLiteral("[\\s\\S]*");
    int width = -1;
    int height = -1;
};

inline bool operator==(const ComboBoxStruct &a, const ComboBoxStruct &b)
{
    return a.title == b.title
        && a.icons == b.icons
        && a.texts == b.texts
        && a.currentIndex == b.currentIndex
        && a.maxLength == b.maxLength
        && a.editable == b.editable
        && a.committed == b.committed
        && a.itemText == b.itemText
        && a.editText == b.editText
        && a.pattern == b.pattern
        && a.width == b.width
        && a.height == b.height;
}

inline bool operator!=(const ComboBoxStruct &a, const ComboBoxStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(ComboBoxStruct)
