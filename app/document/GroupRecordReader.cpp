/*
 * Reads a group's record: the shared item head, copied into a fresh group property and nothing
 * more.
 */
#include "GroupRecordReader.h"

#include "ItemRecordHead.h"

GroupItemProperty GroupRecordReader::createGroupProperty(const QDomElement &element, const QString &version,
                                                         const QString &source, double dpi)
{
    GroupItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    return record;
}
