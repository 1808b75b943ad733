#include "ItemManager.h"

#include "CommonHelpers.h"
#include "DateConversion.h"
#include "DateTimeFormats.h"
#include "ItemProWidget.h"

#include <QDate>
#include <QTime>

#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>

ItemManager *ItemManager::getInstance()
{
    static QMutex mutex;
    static ItemManager *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new ItemManager;
    return instance;
}

void ItemManager::refreshPanelValue(const QString &key) const
{
    if (m_itemProWidget)
        m_itemProWidget->updatePropertyValue(key, true);
}

QString ItemManager::getFontFamily(int index) const
{
    return QFontDatabase().families().value(index);
}

void ItemManager::showItemsProperty(const QList<QGraphicsItem *> &items)
{
    if (m_itemProWidget)
        m_itemProWidget->showItemsProperty(items);
}

QString ItemManager::getDateFormat(int index, const QString &version) const
{
    const bool old = compareVersion(version, QStringLiteral("3.2.1")) < 0;
    return (old ? DateTimeFormats::oldDateFormats() : DateTimeFormats::currentDateFormats()).value(index);
}

QString ItemManager::getTimeFormat(int index, const QString &version) const
{
    const bool old = compareVersion(version, QStringLiteral("3.2.1")) < 0;
    return (old ? DateTimeFormats::oldTimeFormats() : DateTimeFormats::currentTimeFormats()).value(index);
}

QString ItemManager::getOffsetDate(const QString &format, int years, int months, int days) const
{
    const QDate date = QDate::currentDate().addYears(years).addMonths(months).addDays(days);
    return DateConversion::instance()->dateToString(date, format);
}

QString ItemManager::getOffsetTime(const QString &format, int hours, int minutes, int seconds) const
{
    const QTime time = QTime::currentTime().addSecs((hours * 60 + minutes) * 60 + seconds);
    return DateConversion::instance()->timeToString(time, format);
}
