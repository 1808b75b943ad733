/*
 * Each scope saves the thread's current count, sets its own with non-positive counts as 0, and
 * restores the saved one when destroyed.
 */
#include "DotGridScope.h"

namespace {

thread_local int currentDotsPerMM = 0;

} // namespace

DotGridScope::DotGridScope(int dotsPerMM) : m_previous(currentDotsPerMM)
{
    currentDotsPerMM = dotsPerMM > 0 ? dotsPerMM : 0;
}

DotGridScope::~DotGridScope()
{
    currentDotsPerMM = m_previous;
}

int DotGridScope::dotsPerMM()
{
    return currentDotsPerMM;
}
