#pragma once

#include "GroupItemProperty.h"

#include <QDomElement>
#include <QString>

// The group record holds the head alone; the members are read as items of
// their own under the group.
class GroupRecordReader
{
public:
    static GroupItemProperty createGroupProperty(const QDomElement &element, const QString &version,
                                                 const QString &source, double dpi);
};
