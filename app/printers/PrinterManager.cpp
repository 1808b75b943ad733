#include "PrinterManager.h"

#include <QMutex>
#include <QPrinterInfo>

PrinterManager *PrinterManager::getInstance()
{
    static QMutex mutex;
    static PrinterManager *instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new PrinterManager;
    return instance;
}

QStringList PrinterManager::getPrinterList(int kind) const
{
    // USB printers come with the port library; until then there are none.
    return kind == DriverPrinters ? QPrinterInfo::availablePrinterNames() : QStringList();
}

void PrinterManager::currentPrinterChangedSlot(const QString &name, int method)
{
    m_currentPrinterName = name;
    m_printMethod = method;
}
