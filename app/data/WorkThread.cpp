/*
 * Runs a parser's full parse on its own thread, then emits over.
 */
#include "WorkThread.h"

#include "Parser.h"

void WorkThread::run()
{
    if (m_parser)
        m_parser->startParse();
    emit over();
}
