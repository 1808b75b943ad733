#include "PrinterManager.h"

#include <QMutex>

PrinterManager *PrinterManager::getInstance()
{
    static QMutex mutex;
    static PrinterManager *instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new PrinterManager;
    return instance;
}
