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
