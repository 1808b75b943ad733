/*
 * Runs the printer manager's available-printer lookup once, on this thread.
 */
#include "GetPrinterThread.h"

#include "PrinterManager.h"

GetPrinterThread::GetPrinterThread(QObject *parent) : QThread(parent) {}

void GetPrinterThread::run()
{
    PrinterManager::getInstance()->getAvailablePrinterNamesSlot();
}
