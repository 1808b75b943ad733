#pragma once

#include "ItemProWidget.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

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

    // Date and time formats: a Qt format, then a note in parentheses.
    // Documents older than 3.2.1 index the old lists.
    QStringList getDateFormatList() const;
    QStringList getTimeFormatList() const;
    QString getDateFormat(int index, const QString &version) const;
    QString getTimeFormat(int index, const QString &version) const;
    // Today moved by years, then months, then days, in the format.
    QString getOffsetDate(const QString &format, int years, int months, int days) const;
    // Now moved by the offsets, wrapping at midnight, in the format.
    QString getOffsetTime(const QString &format, int hours, int minutes, int seconds) const;

private:
    ItemManager() = default;

    QPointer<ItemProWidget> m_itemProWidget;
};
