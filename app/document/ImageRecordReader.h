#pragma once

#include "ImageItemProperty.h"

#include <QDomElement>
#include <QString>

// The picture record. The embedded Base64 copy is kept as text, undecoded; the
// file path is only recorded, never read, so a document cannot make the
// program open a file of its choosing.
class ImageRecordReader
{
public:
    static ImageItemProperty createImageProperty(const QDomElement &element, const QString &version,
                                                 const QString &source, double dpi);
};
