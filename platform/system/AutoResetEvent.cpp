/*
 * Builds the event from two mutex-guarded flags and one condition variable; a successful wait
 * consumes the signal, while cancellation stays set.
 */
#include "AutoResetEvent.h"

namespace platform {

void AutoResetEvent::set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_signalled = true;
    }
    m_wake.notify_one();
}

void AutoResetEvent::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
}

bool AutoResetEvent::isCancelled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelled;
}

AutoResetEvent::WaitResult AutoResetEvent::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_signalled || m_cancelled; });
    // Cancellation is checked first and leaves any pending signal unconsumed.
    if (m_cancelled)
        return Cancelled;
    m_signalled = false;
    return Signalled;
}

} // namespace platform
