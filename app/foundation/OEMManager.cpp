/*
 * Answers fixed, translatable product texts, a logo resource path, a web address and start-page
 * pictures from one shared instance, made on the first call and never deleted.
 */
#include "OEMManager.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

OEMManager *OEMManager::instance()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    static OEMManager *manager = new OEMManager;
    return manager;
}

OEMManager::OEMManager() : QObject(nullptr) {}

QString OEMManager::getProductName() const
{
    return tr("Tessra");
}

QString OEMManager::getServiceProvider() const
{
    return tr("Tessra Labs Ltd.");
}

QString OEMManager::getCompanyName() const
{
    return tr("Tessra Labs");
}

QString OEMManager::getWebsite() const
{
    return QStringLiteral("https://www.tessra.example/");
}

QString OEMManager::getLogoPath() const
{
    return QStringLiteral(":/pcicon/logo_Tessra.png");
}

QString OEMManager::getFileShareUrl() const
{
    return QString();
}

QString OEMManager::getStartPagePath(int language) const
{
    // Code 0 and codes 1 to 9 use pictures in the resource file; any other code, such as 12, gives
    // "<program folder>/resources/startPage12" with no suffix.
    if (language == 0)
        return QStringLiteral(":/pcicon/startPage_CN.jpg");
    if (language >= 1 && language <= 9)
        return QStringLiteral(":/pcicon/startPage_EN.jpg");
    return QCoreApplication::applicationDirPath() + QString("/resources/startPage%1").arg(language);
}
