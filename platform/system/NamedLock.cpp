/*
 * Excludes both other threads and other processes. A timed mutex orders the threads of this
 * process, then a non-blocking flock on a per-user file orders processes, both against one
 * deadline. The descriptor is opened on the first lock and kept until destruction, so unlock drops
 * the flock without closing the file.
 */
#include "NamedLock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

struct NamedLock::State
{
    std::timed_mutex threadLock; // flock does not exclude threads sharing the descriptor
    int fd = -1;
};

NamedLock::NamedLock(std::string name) : m_name(std::move(name)), m_state(new State) {}

NamedLock::~NamedLock()
{
    if (m_state->fd >= 0)
        ::close(m_state->fd);
    delete m_state;
}

std::string NamedLock::lockFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        struct stat st;
        // Used only when it is a directory owned by the current user.
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            return runtime;
    }
    std::string folder = "/tmp/tessra-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return folder;
    struct stat st;
    // Never trust a folder another user planted under our name.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return std::string();
    ::chmod(folder.c_str(), 0700);
    return folder;
}

std::string NamedLock::filePath() const
{
    const std::string folder = lockFolder();
    if (folder.empty())
        return std::string();
    return folder + "/tessra-" + m_name + ".lock";
}

bool NamedLock::lock(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // The thread mutex is taken first and released on every failing path, so a false return leaves
    // nothing held.
    if (!m_state->threadLock.try_lock_until(deadline))
        return false;
    if (m_state->fd < 0) {
        const std::string path = filePath();
        // O_NOFOLLOW refuses to open through a symbolic link at the lock path, and O_CLOEXEC keeps
        // the descriptor out of child processes.
        if (!path.empty())
            m_state->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (m_state->fd < 0) {
        m_state->threadLock.unlock();
        return false;
    }
    // The poll pause doubles from 200 us (400, 800, ... 6400) up to 12800 us and then stays there.
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(m_state->fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(10))
            pause *= 2;
    }
    m_state->threadLock.unlock();
    return false;
}

void NamedLock::unlock()
{
    if (m_state->fd >= 0)
        ::flock(m_state->fd, LOCK_UN);
    m_state->threadLock.unlock();
}

} // namespace platform
