#include "DatabaseManager.h"

#include <QMutex>
#include <QMutexLocker>

DatabaseManager *DatabaseManager::instance()
{
    static QMutex mutex;
    static DatabaseManager *registry = nullptr;
    QMutexLocker locker(&mutex);
    if (!registry)
        registry = new DatabaseManager;
    return registry;
}

void DatabaseManager::setMapColumnData(const QString &id, const QMap<QString, QStringList> &columns)
{
    m_columns.insert(id, columns);
}

void DatabaseManager::removeData(const QString &id)
{
    m_columns.remove(id);
    if (m_currentId == id)
        m_currentId.clear();
}

int DatabaseManager::loadDbFileFromDdlSlot(const QString &id, const QString &dbFilename, int, bool, const QString &)
{
    m_currentId = id;
    m_currentFileName = dbFilename;
    m_loadedFiles.insert(id, dbFilename);
    return 0;
}
