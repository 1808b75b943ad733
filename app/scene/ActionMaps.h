#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

// Which actions are enabled in each document state: 0 no document shown,
// 1 a document shown, 2 nothing selected, 3 one item, 4 several items. Ids a
// state does not name keep whatever state they have.
class ActionMaps : public QObject
{
    Q_OBJECT

public:
    using ActionMap = QMap<int, QVariant>;

    explicit ActionMaps(QObject *parent = nullptr);

    // A new map on each call; empty for a state outside 0 to 4.
    ActionMap getActionMap(int state) const;
};
