#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The value of the image-source editor: value holds an ImageEmbedStruct, or a
// plain text when title is "browser" (the editor asks for the file browser).
struct ImageWidgetStruct
{
    QString title;
    QVariant value;
};

inline bool operator==(const ImageWidgetStruct &a, const ImageWidgetStruct &b)
{
    return a.title == b.title
        && a.value == b.value;
}

inline bool operator!=(const ImageWidgetStruct &a, const ImageWidgetStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(ImageWidgetStruct)
