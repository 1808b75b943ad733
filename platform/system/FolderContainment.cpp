#include "FolderContainment.h"

#include <cstdlib>
#include <memory>

namespace platform {

std::string FolderContainment::resolved(const std::string &path)
{
    // A name with a NUL in it would be cut short by the system and name another file.
    if (path.empty() || path.find('\0') != std::string::npos)
        return std::string();
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

bool FolderContainment::liesBelow(const std::string &resolvedPath, const std::string &resolvedFolder)
{
    if (resolvedFolder.empty())
        return false;
    const std::string prefix = resolvedFolder + '/';
    return resolvedPath.compare(0, prefix.size(), prefix) == 0;
}

bool FolderContainment::isInside(const std::string &path, const std::string &folder)
{
    return liesBelow(resolved(path), resolved(folder));
}

} // namespace platform
