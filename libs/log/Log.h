#pragma once

#include "LogConfig.h"

#include <string>

// The system log: one line per call, appended to the log file beside the
// executable under a cross-process lock. Formats are always literals; outside
// text goes in as an argument.
void writeLog(int module, int level, const char *function, int line, const char *format, ...)
    __attribute__((format(printf, 5, 6)));
void writeLogIf(int module, int level, bool always, const char *function, int line, const char *format, ...)
    __attribute__((format(printf, 6, 7)));
void writeLogShort(int module, int level, const char *format, ...) __attribute__((format(printf, 3, 4)));

void appendLogLine(const char *text);
void logFilePath(char *directory, char *path);
// Local time into a 25-byte buffer, with or without date and milliseconds.
void formatLogTime(char *buffer, bool withDate, bool withMilliseconds);
// "Class::method" out of a compiler's pretty function signature.
std::string logFunctionName(const char *prettyFunction);

namespace LogLevel {
constexpr int Trace = 0;
constexpr int Error = 4;
} // namespace LogLevel

#ifndef TESSRA_LOG_MODULE
#define TESSRA_LOG_MODULE 1
#endif

#define TLOG(level, ...)                                                                                      \
    writeLog(TESSRA_LOG_MODULE, (level), logFunctionName(__PRETTY_FUNCTION__).c_str(), __LINE__, __VA_ARGS__)
#define LOG_TRACE(...) TLOG(LogLevel::Trace, __VA_ARGS__)
#define LOG_ERROR(...) TLOG(LogLevel::Error, __VA_ARGS__)
