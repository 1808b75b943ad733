#pragma once

#include <string>

namespace platform {

// A per-user cross-process lock, the stand-in for a named mutex: an flock on
// "tessra-<name>.lock" in $XDG_RUNTIME_DIR, else in a 0700 folder /tmp/tessra-<uid>.
// The lock is also exclusive between threads of one process. Waits are bounded.
class NamedLock
{
public:
    explicit NamedLock(std::string name);
    ~NamedLock();
    NamedLock(const NamedLock &) = delete;
    NamedLock &operator=(const NamedLock &) = delete;

    // Answers false when the lock could not be had within the timeout.
    bool lock(int timeoutMs = defaultTimeoutMs);
    void unlock();
    const std::string &name() const { return m_name; }
    std::string filePath() const;

    static constexpr int defaultTimeoutMs = 10000;

    // Locks for the scope; `owns()` tells whether the wait succeeded.
    class Guard
    {
    public:
        explicit Guard(NamedLock &lock, int timeoutMs = defaultTimeoutMs)
            : m_lock(lock), m_owns(lock.lock(timeoutMs))
        {
        }
        ~Guard()
        {
            if (m_owns)
                m_lock.unlock();
        }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        bool owns() const { return m_owns; }

    private:
        NamedLock &m_lock;
        bool m_owns;
    };

    static std::string lockFolder();

private:
    struct State;
    std::string m_name;
    State *m_state;
};

} // namespace platform
