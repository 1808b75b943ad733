#pragma once

#include <QMetaType>
#include <QString>

// An image item's picture: its "image" text, its "imgurl" and whether the
// picture is embedded in the document.
struct ImageEmbedStruct
{
    QString image;
    QString imageUrl;
    bool embedded = false;
};

inline bool operator==(const ImageEmbedStruct &a, const ImageEmbedStruct &b)
{
    return a.image == b.image
        && a.imageUrl == b.imageUrl
        && a.embedded == b.embedded;
}

inline bool operator!=(const ImageEmbedStruct &a, const ImageEmbedStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(ImageEmbedStruct)
