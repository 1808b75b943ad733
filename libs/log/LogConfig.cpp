/*
 * Keeps the logger's folder and file name in step with the full path, and maps a module to its
 * level threshold. It also provides the single process-wide configuration, which starts in the
 * program's directory.
 */
#include "LogConfig.h"

#include "ProcessInfo.h"

#include <cstdio>
#include <cstring>

namespace {

void rebuildPath(LogConfig &config)
{
    std::snprintf(config.path, sizeof config.path, "%s%s", config.directory, config.fileName);
}

} // namespace

void LogConfig::setDirectory(const char *folder)
{
    std::snprintf(directory, sizeof directory, "%s", folder ? folder : "");
    const size_t length = std::strlen(directory);
    // The slash is added only when room for it and the NUL remains. An empty folder stays empty,
    // so the path becomes the bare file name.
    if (length > 0 && directory[length - 1] != '/' && length + 1 < sizeof directory) {
        directory[length] = '/';
        directory[length + 1] = '\0';
    }
    rebuildPath(*this);
}

void LogConfig::setFileName(const char *name)
{
    fileName = name;
    rebuildPath(*this);
}

int LogConfig::thresholdFor(int module) const
{
    const unsigned slot = static_cast<unsigned>(module);
    // Modules 0 to 7 with a threshold under 8 use their own. A negative module wraps to a large
    // unsigned value and falls back to the default.
    if (slot <= 7 && moduleThresholds[slot] < 8)
        return moduleThresholds[slot];
    return defaultThreshold;
}

LogConfig &logConfig()
{
    static LogConfig config = [] {
        LogConfig c;
        c.setDirectory(platform::ProcessInfo::programDir().c_str());
        return c;
    }();
    return config;
}
