#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>

// The document's shared fields: a name and the segment kind of each. The paper
// carries one as its dynamic property named kShareFieldListProperty.
struct ShareFieldProperty
{
    QStringList names;
    QList<int> kinds;
};

// The paper's property name that documents, printing, export, the panel and
// the items all use for the record (a run-time name: no file holds it).
inline constexpr char kShareFieldListProperty[] = "sharefieldlist";

inline bool operator==(const ShareFieldProperty &a, const ShareFieldProperty &b)
{
    return a.names == b.names && a.kinds == b.kinds;
}

inline bool operator!=(const ShareFieldProperty &a, const ShareFieldProperty &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(ShareFieldProperty)
