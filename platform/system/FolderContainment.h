#pragma once

#include <string>

namespace platform {

// The one rule for a path that a document, a page or a server names and that
// must stay inside a folder: both are resolved the way the file system resolves
// them (links, ".", ".." and doubled separators), so the comparison sees the
// file actually reached, and the path must then lie below the folder. Paths
// are in the file system's own encoding.
class FolderContainment
{
public:
    // The path with every link resolved; "" when it does not exist or cannot
    // be resolved.
    static std::string resolved(const std::string &path);
    // Whether a resolved path lies below a resolved folder, at any depth; an
    // empty folder holds nothing.
    static bool liesBelow(const std::string &resolvedPath, const std::string &resolvedFolder);
    // Both resolved first: false when either does not exist.
    static bool isInside(const std::string &path, const std::string &folder);
};

} // namespace platform
