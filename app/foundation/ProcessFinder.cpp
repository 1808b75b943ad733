/*
 * Scans /proc for a running process whose executable has a given file name. Each all-digit entry
 * of /proc is taken as a process id. executableName answers the file name behind /proc/<pid>/exe,
 * or the contents of the comm file when that link cannot be read. findProcessByName stops at the
 * first match in readdir order, which need not be the lowest id.
 */
#include "ProcessFinder.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

struct DirCloser
{
    void operator()(DIR *dir) const { closedir(dir); }
};

bool isNumber(const char *text)
{
    // An empty name is not a number, and only ASCII digits count, so entries such as "self" are
    // passed over.
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (!std::isdigit(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}

// The executable's file name; the short kernel name when the link is not ours to read.
std::string executableName(const std::string &pid)
{
    char target[PATH_MAX];
    // readlink writes no terminating null, so the answered length bounds the text. A failure, for
    // example on another user's process, falls through to comm.
    const ssize_t length = ::readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target - 1);
    if (length > 0) {
        const std::string path(target, static_cast<size_t>(length));
        // When there is no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole text is
        // answered.
        return path.substr(path.rfind('/') + 1);
    }
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

bool findProcessByName(const std::string &name, unsigned skipId, bool takeSkipped, unsigned *foundId)
{
    std::unique_ptr<DIR, DirCloser> proc(opendir("/proc"));
    if (!proc)
        return false;
    while (const dirent *entry = readdir(proc.get())) {
        if (!isNumber(entry->d_name))
            continue;
        const auto id = static_cast<unsigned>(std::strtoul(entry->d_name, nullptr, 10));
        if (id == skipId && !takeSkipped)
            continue;
        if (executableName(entry->d_name) != name)
            continue;
        if (foundId)
            *foundId = id;
        return true;
    }
    return false;
}
