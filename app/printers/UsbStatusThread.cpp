/*
 * Runs the stored worker once on the thread, if any, then emits over; a null setWorker keeps the
 * previous worker.
 */
#include "UsbStatusThread.h"

UsbStatusThread::UsbStatusThread(QObject *parent) : QThread(parent) {}

void UsbStatusThread::setWorker(Worker worker)
{
    if (worker)
        m_worker = worker;
}

void UsbStatusThread::run()
{
    if (m_worker)
        m_worker();
    emit over();
}
