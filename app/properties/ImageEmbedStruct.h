#pragma once

#include <QMetaType>
#include <QString>

// The image editor's value: the picture text ("image"), its cloud address
// ("imgurl") and whether it is kept inside the document ("embeddocument").
struct ImageEmbedStruct
{
    QString image;
    QString imageUrl;
    bool embedded = false;

    bool operator==(const ImageEmbedStruct &other) const
    {
        return image == other.image && imageUrl == other.imageUrl && embedded == other.embedded;
    }
    bool operator!=(const ImageEmbedStruct &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(ImageEmbedStruct)
