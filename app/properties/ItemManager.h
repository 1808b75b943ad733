#pragma once

#include "ItemProWidget.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The property-panel registry: knows the panel that is showing now, if any.
class ItemManager : public QObject
{
    Q_OBJECT

public:
    static ItemManager *getInstance();

    ItemProWidget *itemProWidget() const { return m_itemProWidget; }
    void setItemProWidget(ItemProWidget *widget) { m_itemProWidget = widget; }
    // Asks the showing panel, when there is one, to re-read a key.
    void refreshPanelValue(const QString &key) const;

    // The installed font family at that position of the panel's list.
    QString getFontFamily(int index) const;

private:
    ItemManager() = default;

    QPointer<ItemProWidget> m_itemProWidget;
};
