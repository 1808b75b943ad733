#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>

// The document's shared fields: a name and the segment kind of each. The paper
// carries one as its "sharefield" property.
struct ShareFieldProperty
{
    QStringList names;
    QList<int> kinds;
};

Q_DECLARE_METATYPE(ShareFieldProperty)
