#pragma once

class QMutex;

// zint is called from the GUI thread and from the print and export threads.
// Every call into it, from creating a symbol to deleting it, holds this one
// process-wide lock.
class ZintLock
{
public:
    static QMutex &mutex();
};
