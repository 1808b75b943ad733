#include "ItemManager.h"

#include "ItemProWidget.h"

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
