#pragma once

#include "FontIconItemProperty.h"

#include <QDomElement>
#include <QString>

// The icon record: the icon's Base64 picture and whether it fills its frame.
class FontIconRecordReader
{
public:
    static FontIconItemProperty createFontIconProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi);
};
