#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// The stand-in for a Windows auto-reset event inside one process: set() lets
// one wait through (or the next one, when nobody waits), cancel() releases
// every waiter for good. Only one process prints, so no name is needed.
class AutoResetEvent
{
public:
    enum WaitResult { Signalled, Cancelled };

    void set();
    void cancel();
    bool isCancelled() const;
    WaitResult wait();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_signalled = false;
    bool m_cancelled = false;
};

} // namespace platform
