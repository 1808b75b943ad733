#include "ImageRecordReader.h"

#include "DocumentValue.h"
#include "ItemRecordHead.h"

ImageItemProperty ImageRecordReader::createImageProperty(const QDomElement &element, const QString &version,
                                                         const QString &source, double dpi)
{
    ImageItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    record.image = DocumentValue::textOf(element, QStringLiteral("image"));
    // The mobile apps always embed their pictures, whatever the flag says.
    record.embeddocument = DocumentValue::boolOf(element, QStringLiteral("embeddocument")) ||
                           DocumentValue::isMobileSource(source);
    // Documents older than these attributes filled the frame and kept full sharpness.
    record.fill = !element.hasAttribute(QStringLiteral("fill")) ||
                  DocumentValue::boolOf(element, QStringLiteral("fill"));
    record.sharpness = DocumentValue::intOf(element, QStringLiteral("sharpness"));
    record.base64 = DocumentValue::bytesOf(element, QStringLiteral("base64"));
    record.imgurl = DocumentValue::textOf(element, QStringLiteral("imgurl"));
    record.imgpath = DocumentValue::textOf(element, QStringLiteral("imgpath"));
    record.readImageFile = false;
    return record;
}
