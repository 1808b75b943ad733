/*
 * Derives the per-user folders from environment variables. It falls back to the password database
 * for the home folder and to the home folder for application data.
 */
#include "SpecialFolders.h"

#include "ProcessInfo.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string SpecialFolders::home()
{
    const char *value = std::getenv("HOME");
    if (value && *value)
        return value;
    if (const passwd *entry = ::getpwuid(::getuid()))
        return entry->pw_dir ? entry->pw_dir : "";
    return std::string();
}

std::string SpecialFolders::localAppData()
{
    const char *value = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative one falls through to the home-based
    // folder.
    if (value && *value == '/')
        return value;
    const std::string base = home();
    return base.empty() ? std::string() : base + "/.local/share";
}

std::string SpecialFolders::programDataFolder()
{
    const std::string base = localAppData();
    if (base.empty())
        return std::string();
    return base + "/" + ProcessInfo::executableBaseName();
}

} // namespace platform
