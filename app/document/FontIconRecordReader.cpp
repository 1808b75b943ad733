/*
 * Builds the icon record: the shared item head first, then the fill flag and the icon's picture.
 */
#include "FontIconRecordReader.h"

#include "DocumentValue.h"
#include "ItemRecordHead.h"

FontIconItemProperty FontIconRecordReader::createFontIconProperty(const QDomElement &element,
                                                                  const QString &version,
                                                                  const QString &source, double dpi)
{
    FontIconItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    // Icons saved before the flag existed filled their frame.
    record.fill = !element.hasAttribute(QStringLiteral("fill")) ||
                  DocumentValue::boolOf(element, QStringLiteral("fill"));
    // The value is stored as read; nothing here decodes it.
    record.fonticon = DocumentValue::bytesOf(element, QStringLiteral("fonticon"));
    return record;
}
