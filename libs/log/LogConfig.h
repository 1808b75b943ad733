#pragma once

#include <climits>

// The logger's configuration, one per deliverable.
struct LogConfig
{
    static constexpr unsigned defaultBufferSize = 10240;
    static constexpr unsigned defaultSizeLimit = 524288000; // 500 MiB

    int defaultThreshold = 0;
    int moduleThresholds[8] = {8, 8, 8, 8, 8, 8, 8, 8}; // 8 or more: use the default
    unsigned char verbose = 0;
    char directory[PATH_MAX] = {};                        // ends in "/"
    char path[PATH_MAX] = {};                             // directory + file name
    const char *lineFormat = "[%s][%u][%u][%u][%u][%u|%s|%s]\r\n";
    const char *shortLineFormat = "[%s][%u][%u][%u][%u][%s]\r\n";
    const char *fileName = "hxdebug.log";
    unsigned bufferSize = defaultBufferSize; // the largest line is bufferSize - 1 bytes
    unsigned sizeLimit = defaultSizeLimit;   // rotation threshold; 0 switches the log off
    const char *mutexName = "LogFileMutex";

    void disable() { sizeLimit = 0; }
    // Points the log into another folder, or at another file name there.
    void setDirectory(const char *folder);
    void setFileName(const char *name);
    int thresholdFor(int module) const;
};

LogConfig &logConfig();
