#include "PrintThread.h"

#include "PrintRender.h"

PrintThread::PrintThread(PrintRender *engine) : QThread(engine), m_engine(engine) {}

void PrintThread::run()
{
    // Runs the engine's whole print job here, then emits over.
    m_engine->renderPrinting();
    emit over();
}
