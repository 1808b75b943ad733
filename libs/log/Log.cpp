/*
 * Formats log lines and appends them to the log file. Each writeLog variant first checks the size
 * limit and the module's threshold. It then formats the caller's message, wraps it in the
 * configured layout with time, module, level, process and thread ids, and hands it to
 * appendLogLine. appendLogLine takes a cross-process named lock, opens the file for each line in
 * append mode, and writes once. If it holds the lock, it then renames the file aside when it has
 * grown past the size limit.
 */
#include "Log.h"

#include "LocalTime.h"
#include "NamedLock.h"
#include "ProcessInfo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest stamp, "YYYY-MM-DD HH:MM:SS.mmm", is 23 characters, so it and its NUL fit.
constexpr size_t timeBufferSize = 25;

// Cuts a formatted line that filled its buffer so that it still ends in "\r\n",
// without splitting a UTF-8 sequence.
void keepTerminator(char *line, unsigned bufferSize)
{
    // With a buffer of 10240 bytes, end starts at 10237, and the terminator fills bytes 10237 to
    // 10239. Stepping back over continuation bytes (10xxxxxx) puts the terminator on the lead
    // byte, so a multibyte character is dropped whole.
    size_t end = bufferSize - 3; // room for "\r\n" and the NUL
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    line[end] = '\r';
    line[end + 1] = '\n';
    line[end + 2] = '\0';
}

__attribute__((format(printf, 7, 0))) void formatLine(const LogConfig &config, const char *lineFormat, int module,
                                                      int level, const char *function, int line, const char *format,
                                                      va_list args)
{
    const unsigned size = config.bufferSize;
    // The message comes first and is then embedded in the full line. Both buffers are bufferSize
    // bytes and zeroed. A failed allocation drops the line silently.
    std::unique_ptr<char[]> message(new (std::nothrow) char[size]());
    std::unique_ptr<char[]> text(new (std::nothrow) char[size]());
    if (!message || !text)
        return;
    std::vsnprintf(message.get(), size, format, args);
    char time[timeBufferSize];
    formatLogTime(time, true, true);
    int written;
    // The line layouts are the configuration's own constants, never outside text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (function) {
        // The full layout takes eight fields: time, module, level, process id, thread id, source
        // line, function and message. The short layout below drops the line and the function.
        written = std::snprintf(text.get(), size, lineFormat, time, static_cast<unsigned>(module),
                                static_cast<unsigned>(level), platform::ProcessInfo::processId(),
                                platform::ProcessInfo::threadId(), static_cast<unsigned>(line), function,
                                message.get());
    } else {
        written = std::snprintf(text.get(), size, lineFormat, time, static_cast<unsigned>(module),
                                static_cast<unsigned>(level), platform::ProcessInfo::processId(),
                                platform::ProcessInfo::threadId(), message.get());
    }
#pragma GCC diagnostic pop
    if (written < 0)
        return;
    // snprintf returns the length the line would have had. A value at or past size means the line
    // was cut and lost its "\r\n", which keepTerminator puts back.
    if (static_cast<unsigned>(written) >= size)
        keepTerminator(text.get(), size);
    appendLogLine(text.get());
}

bool passes(const LogConfig &config, int module, int level)
{
    // A sizeLimit of 0 switches logging off. Otherwise, levels below the module's threshold are
    // dropped.
    return config.sizeLimit != 0 && level >= config.thresholdFor(module);
}

void rotateIfLarge(const LogConfig &config, int fd)
{
    struct stat st;
    // This runs after the write, so the line that crosses the limit stays in the old file.
    if (::fstat(fd, &st) != 0 || static_cast<unsigned long long>(st.st_size) <= config.sizeLimit)
        return;
    char rotated[PATH_MAX + 32];
    // The old file is renamed to directory, file name, a dot and the current seconds since the
    // epoch. The next append then creates a new file.
    std::snprintf(rotated, sizeof rotated, "%s%s.%u", config.directory, config.fileName,
                  static_cast<unsigned>(platform::LocalTime::secondsSinceEpoch()));
    std::rename(config.path, rotated);
}

} // namespace

void formatLogTime(char *buffer, bool withDate, bool withMilliseconds)
{
    const platform::LocalTime t = platform::LocalTime::now();
    if (withDate && withMilliseconds)
        std::snprintf(buffer, timeBufferSize, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.year, t.month, t.day, t.hour,
                      t.minute, t.second, t.millisecond);
    else if (withDate)
        std::snprintf(buffer, timeBufferSize, "%04u-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
    else if (withMilliseconds)
        std::snprintf(buffer, timeBufferSize, "%02u:%02u:%02u.%03u", t.hour, t.minute, t.second, t.millisecond);
    else
        std::snprintf(buffer, timeBufferSize, "%02u:%02u:%02u", t.hour, t.minute, t.second);
}

void logFilePath(char *directory, char *path)
{
    // Both buffers must hold PATH_MAX bytes. An empty directory is first filled with the program's
    // directory.
    if (!directory[0])
        std::snprintf(directory, PATH_MAX, "%s", platform::ProcessInfo::programDir().c_str());
    std::snprintf(path, PATH_MAX, "%s%s", directory, logConfig().fileName);
}

void appendLogLine(const char *text)
{
    LogConfig &config = logConfig();
    if (config.sizeLimit == 0 || !text)
        return;
    // Never destroyed: objects torn down at exit still log, after statics
    // defined before their first line would be gone.
    static platform::NamedLock &lock = *new platform::NamedLock(config.mutexName);
    // If the guard does not own the lock, the line is still written, but rotation is skipped.
    platform::NamedLock::Guard guard(lock);
    if (!guard.owns())
        std::fprintf(stderr, "log: lock \"%s\" not had in time; appending unlocked\n", config.mutexName);
    if (!config.path[0])
        logFilePath(config.directory, config.path);
    // The file is opened for every line, so after a rotation the next line goes to a freshly
    // created file. O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(config.path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // One write per line: with O_APPEND a line is never torn even without the lock.
    const size_t length = std::strlen(text);
    const ssize_t done = ::write(fd, text, length);
    (void)done;
    // Only the lock holder renames, so two processes never rotate the same file at once.
    if (guard.owns())
        rotateIfLarge(config, fd);
    ::close(fd);
}

void writeLog(int module, int level, const char *function, int line, const char *format, ...)
{
    const LogConfig &config = logConfig();
    if (!passes(config, module, level))
        return;
    va_list args;
    va_start(args, format);
    // A null function becomes "", so the layout's %s never receives a null pointer.
    formatLine(config, config.lineFormat, module, level, function ? function : "", line, format, args);
    va_end(args);
}

void writeLogIf(int module, int level, bool always, const char *function, int line, const char *format, ...)
{
    const LogConfig &config = logConfig();
    if (!passes(config, module, level) || (!always && !config.verbose))
        return;
    va_list args;
    va_start(args, format);
    formatLine(config, config.lineFormat, module, level, function ? function : "", line, format, args);
    va_end(args);
}

void writeLogShort(int module, int level, const char *format, ...)
{
    const LogConfig &config = logConfig();
    if (!passes(config, module, level))
        return;
    va_list args;
    va_start(args, format);
    // The short layout has no function or line fields; the null function selects the shorter
    // snprintf call in formatLine.
    formatLine(config, config.shortLineFormat, module, level, nullptr, 0, format, args);
    va_end(args);
}

// Example: "void ns::Foo<int, char>::bar(int)" is cut at "(". The space after "void" is at depth
// 0, so start becomes 5. The space inside the brackets is skipped, which gives "ns::Foo<int,
// char>::bar".
std::string logFunctionName(const char *prettyFunction)
{
    if (!prettyFunction)
        return std::string();
    std::string name(prettyFunction);
    const size_t paren = name.find('(');
    if (paren != std::string::npos)
        name.erase(paren);
    // Drop the return type; template arguments may hold spaces, so look for the
    // last space outside angle brackets.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (name[i] == ' ' && depth == 0)
            start = i + 1;
    }
    return name.substr(start);
}
