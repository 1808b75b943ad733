#include "SystemType.h"

#include <array>

namespace {

constexpr int any = -1;
constexpr const char *unknown = "Unknown";

struct SystemTypeRow
{
    const char *kernelName;
    int major; // `any` matches every number
    int minor;
    const char *name;
    bool logWorthy;
};

// Searched first to last. A Linux kernel has a name of its own whatever its
// version: its numbers mean nothing in the Windows rows.
constexpr std::array<SystemTypeRow, 11> systemTypes = {{
    {"Linux", any, any, "Linux", false},
    {"Windows", 5, 0, "Windows2000", false},
    {"Windows", 5, 1, "WindowsXP", false},
    {"Windows", 5, 2, "WindowsServer2003", false},
    {"Windows", 5, any, unknown, false},
    {"Windows", 6, 0, "WindowVista", false},
    {"Windows", 6, 1, "Window7", false},
    {"Windows", 6, 2, "Window8", false},
    {"Windows", 6, 3, "Window8.1", false},
    {"Windows", 6, any, unknown, true},
    {"Windows", 10, any, "windows10", false},
}};

bool matches(int rowValue, int value)
{
    return rowValue == any || rowValue == value;
}

} // namespace

const char *SystemType::name(const std::string &kernelName, int major, int minor, bool *logWorthy)
{
    for (const SystemTypeRow &row : systemTypes) {
        if (kernelName == row.kernelName && matches(row.major, major) && matches(row.minor, minor)) {
            if (logWorthy)
                *logWorthy = row.logWorthy;
            return row.name;
        }
    }
    if (logWorthy)
        *logWorthy = true;
    return unknown;
}
