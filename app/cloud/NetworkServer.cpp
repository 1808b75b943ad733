#include "NetworkServer.h"

#include <QMutex>

NetworkServer *NetworkServer::getInstance()
{
    static QMutex mutex;
    static NetworkServer *instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new NetworkServer;
    return instance;
}

DownLoadFileInfo NetworkServer::getDownloadFileInfo(const QString &localPath) const
{
    QMutexLocker lock(&m_downloadsMutex);
    return m_downloads.value(localPath);
}

void NetworkServer::addDownloadFileInfo(const QString &localPath, const DownLoadFileInfo &info)
{
    QMutexLocker lock(&m_downloadsMutex);
    m_downloads.insert(localPath, info);
}
