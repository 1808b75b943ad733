#pragma once

#include <QMetaType>
#include <QString>

// The value of the rich-text editor: the item's "richtext".
struct RichTextButtonStruct
{
    QString title;
    QString text;
};

inline bool operator==(const RichTextButtonStruct &a, const RichTextButtonStruct &b)
{
    return a.title == b.title
        && a.text == b.text;
}

inline bool operator!=(const RichTextButtonStruct &a, const RichTextButtonStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(RichTextButtonStruct)
