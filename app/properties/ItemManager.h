#pragma once

#include "ItemProWidget.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QGraphicsItem;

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

    // Shows the properties of these items in the panel, when there is one.
    void showItemsProperty(const QList<QGraphicsItem *> &items);

    // The format at a segment's stored index: documents of a version below
    // "3.2.1" index the old lists. Empty for an index outside the list.
    QString getDateFormat(int index, const QString &version) const;
    QString getTimeFormat(int index, const QString &version) const;
    // Today moved by the years, then the months, then the days.
    QString getOffsetDate(const QString &format, int years, int months, int days) const;
    // Now moved by the offset as one number of seconds; wraps round midnight.
    QString getOffsetTime(const QString &format, int hours, int minutes, int seconds) const;

private:
    ItemManager() = default;

    QPointer<ItemProWidget> m_itemProWidget;
};
