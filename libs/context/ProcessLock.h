#pragma once

#include "NamedLock.h"

#include <mutex>

// A lock shared by name with this user's other processes that never leaves this
// process's data unguarded: the in-process mutex always holds, and a shared wait
// that runs out (another process holding on, no lock folder) is logged and
// skipped instead of hanging. Meets BasicLockable, so std::lock_guard takes it.
class ProcessLock
{
public:
    explicit ProcessLock(const char *name, int sharedTimeoutMs = platform::NamedLock::defaultTimeoutMs);
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    void lock();
    void unlock();

private:
    std::mutex m_local;
    platform::NamedLock m_shared;
    int m_sharedTimeoutMs;
    bool m_sharedHeld = false;
};
