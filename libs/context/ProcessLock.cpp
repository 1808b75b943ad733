/*
 * Takes the in-process mutex first, then the named lock with a timeout. Unlocking drops them in
 * reverse, and the named lock only if it was had.
 */
#include "ProcessLock.h"

#include "Log.h"

ProcessLock::ProcessLock(const char *name, int sharedTimeoutMs)
    : m_shared(name), m_sharedTimeoutMs(sharedTimeoutMs)
{
}

void ProcessLock::lock()
{
    m_local.lock();
    m_sharedHeld = m_shared.lock(m_sharedTimeoutMs);
    if (!m_sharedHeld)
        LOG_ERROR("lock \"%s\" not had in time", m_shared.name().c_str());
}

void ProcessLock::unlock()
{
    if (m_sharedHeld)
        m_shared.unlock();
    m_sharedHeld = false;
    m_local.unlock();
}
