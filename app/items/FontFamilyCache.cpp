/*
 * Caches whether each font family is installed, in a static hash guarded by a mutex. The first
 * question connects a handler, once per process, that clears the hash when the application's font
 * database changes. A miss asks the database without holding the lock, then stores the answer.
 */
#include "FontFamilyCache.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <mutex>

namespace {

QMutex &cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, bool> &cache()
{
    static QHash<QString, bool> answers;
    return answers;
}

void clearCache()
{
    QMutexLocker lock(&cacheMutex());
    cache().clear();
}

void followFontChanges()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Without a QGuiApplication the connection is skipped, and because call_once never
        // retries, cached answers then never expire.
        if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application, &clearCache,
                             Qt::DirectConnection);
    });
}

} // namespace

bool FontFamilyCache::isInstalled(const QString &family)
{
    followFontChanges();
    {
        QMutexLocker lock(&cacheMutex());
        const auto found = cache().constFind(family);
        if (found != cache().constEnd())
            return *found;
    }
    const bool installed = QFontDatabase().families().contains(family);
    QMutexLocker lock(&cacheMutex());
    cache().insert(family, installed);
    return installed;
}

QString FontFamilyCache::installedOr(const QString &family, const QString &fallback)
{
    return isInstalled(family) ? family : fallback;
}
