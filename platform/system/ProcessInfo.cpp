/*
 * Answers questions about the running process from /proc/self/exe, the environment and system
 * calls. The folder and name helpers all derive from executablePath().
 */
#include "ProcessInfo.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

std::string ProcessInfo::executablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the returned length bounds the string.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(length));
}

std::string ProcessInfo::executableDir()
{
    const std::string path = executablePath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // Keeps the trailing slash: "/opt/app/bin/run" gives "/opt/app/bin/".
    return path.substr(0, slash + 1);
}

std::string ProcessInfo::programDir()
{
    const char *override = std::getenv("TESSRA_PROGRAM_DIR");
    struct stat st;
    // The override must be an absolute path to an existing folder; otherwise the executable's
    // folder is used.
    if (override && override[0] == '/' && ::stat(override, &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string dir(override);
        if (dir.back() != '/')
            dir += '/';
        return dir;
    }
    return executableDir();
}

std::string ProcessInfo::executableBaseName()
{
    std::string name = executablePath();
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    // dot > 0 leaves a name that starts with a dot whole, while "tool.x86.bin" becomes "tool.x86".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

unsigned ProcessInfo::processId()
{
    return static_cast<unsigned>(::getpid());
}

unsigned ProcessInfo::threadId()
{
    return static_cast<unsigned>(::syscall(SYS_gettid));
}

} // namespace platform
