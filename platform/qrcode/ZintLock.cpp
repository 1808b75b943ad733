/*
 * Hands out one function-local mutex, built on first use.
 */
#include "ZintLock.h"

#include <QMutex>

QMutex &ZintLock::mutex()
{
    static QMutex lock;
    return lock;
}
