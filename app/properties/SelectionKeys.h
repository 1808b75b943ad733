#pragma once

#include <QList>
#include <QStringList>

class QGraphicsItem;

// Which property keys the panel shows for a selection: the keys of the item
// classes all selected items share, thinned by rules on the items' present
// state (segment kinds, item type, alignment, symbology).
class SelectionKeys
{
public:
    static QStringList commonClassNames(const QList<QGraphicsItem *> &items);
    static QStringList propertyKeys(const QStringList &classNames, const QList<QGraphicsItem *> &items);
};
