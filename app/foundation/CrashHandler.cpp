/*
 * Turns fatal signals into a dump file and a copy of the log. install does all the work that may
 * allocate or call unsafe functions: it copies both paths into fixed buffers, caches the local UTC
 * offset, loads the unwinder, sets an alternate stack and registers topLevelExceptionFilter. The
 * handler lets only the first crashing thread through, recreates the folder and names the dump
 * after a local time computed by hand. It then writes the header and backtrace, copies the log and
 * ends with _exit.
 */
#include "CrashHandler.h"

#include "ProcessInfo.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int maxFrames = 64;
constexpr size_t alternateStackSize = 64 * 1024;
constexpr const char *dumpPrefix = "Tessra_Dump_";
constexpr const char *logCopySuffix = "_hxdebug.log";

// These are fixed buffers because the handler may not allocate; install fills them once.
char g_dumpFolder[PATH_MAX]; // without the closing "/", for rmdir and mkdir
char g_logPath[PATH_MAX];
// Cached because localtime is not async-signal-safe; the handler adds it to the UTC seconds from
// clock_gettime.
long g_utcOffsetSeconds = 0; // local time offset, taken when installing
// Set by the first thread to enter the handler and never cleared, since the process then ends.
std::atomic_flag g_handling = ATOMIC_FLAG_INIT;

// A small text buffer filled with async-signal-safe pieces only.
class SafeText
{
public:
    void add(const char *text)
    {
        // Stops silently when full, always keeping room for the closing NUL and writing it.
        while (*text && m_length + 1 < sizeof m_text)
            m_text[m_length++] = *text++;
        m_text[m_length] = '\0';
    }
    void addNumber(unsigned long long value, unsigned base = 10, int width = 0)
    {
        char digits[32];
        int count = 0;
        // Digits are produced lowest first and then reversed, and width pads zeros in front, so
        // month 3 with width 2 becomes "03".
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value && count < 31);
        while (count < width && count < 31)
            digits[count++] = '0';
        char reversed[33];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        add(reversed);
    }
    void addPointer(const void *pointer)
    {
        add("0x");
        addNumber(reinterpret_cast<unsigned long long>(pointer), 16);
    }
    const char *text() const { return m_text; }
    size_t length() const { return m_length; }

private:
    char m_text[PATH_MAX + 256] = {};
    size_t m_length = 0;
};

void writeAll(int fd, const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t done = ::write(fd, data, length);
        // Retries an interrupted write and continues after a partial one. Any other error, or a
        // write of zero bytes, gives up.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        data += done;
        length -= static_cast<size_t>(done);
    }
}

const char *signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Civil date from days since 1970 (Howard Hinnant's algorithm): no library call.
void civilFromDays(long long days, unsigned &year, unsigned &month, unsigned &day)
{
    // Shifts the count so days start at 1 March of year 0, which puts the leap day last in the
    // year, and splits it into 400-year eras of 146097 days. For day 0 the trace gives era 4, day
    // of era 135080, year of era 369, day of year 306 and month index 10. That yields day 1, month
    // 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<unsigned>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void addDumpPath(SafeText &path)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + g_utcOffsetSeconds;
    long long days = local / 86400;
    long long seconds = local % 86400;
    // Division truncates toward zero, so a negative local time is moved to the previous day to
    // keep seconds within 0 to 86399.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    unsigned year, month, day;
    civilFromDays(days, year, month, day);
    path.add(g_dumpFolder);
    path.add("/");
    path.add(dumpPrefix);
    // The name has no separators: a four-digit year, then month, day, hour, minute and second in
    // two digits each.
    path.addNumber(year, 10, 4);
    path.addNumber(month, 10, 2);
    path.addNumber(day, 10, 2);
    path.addNumber(static_cast<unsigned long long>(seconds / 3600), 10, 2);
    path.addNumber(static_cast<unsigned long long>(seconds / 60 % 60), 10, 2);
    path.addNumber(static_cast<unsigned long long>(seconds % 60), 10, 2);
    path.add(".dmp");
}

// Only x86-64 reads the program counter from the signal context; elsewhere the dump shows 0x0.
const void *instructionAddress(void *context)
{
#if defined(__x86_64__)
    if (context)
        return reinterpret_cast<const void *>(static_cast<ucontext_t *>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    return nullptr;
}

void writeDump(const char *path, int signalNumber, const siginfo_t *info, void *context)
{
    // Opened owner-only and truncated, so a dump with the same name from the same second
    // overwrites the earlier one.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    SafeText header;
    header.add("Tessra crash dump\nsignal: ");
    header.addNumber(static_cast<unsigned>(signalNumber));
    header.add(" (");
    header.add(signalName(signalNumber));
    header.add(")\ncode: ");
    header.addNumber(info ? static_cast<unsigned>(info->si_code) : 0u);
    header.add("\naddress: ");
    header.addPointer(info ? info->si_addr : nullptr);
    header.add("\ninstruction: ");
    header.addPointer(instructionAddress(context));
    header.add("\nprocess: ");
    header.addNumber(static_cast<unsigned>(::getpid()));
    header.add("\nbacktrace:\n");
    writeAll(fd, header.text(), header.length());
    void *frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    // backtrace_symbols_fd writes straight to the descriptor without allocating, unlike
    // backtrace_symbols.
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void copyLog(const char *dumpPath)
{
    const int in = ::open(g_logPath, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    SafeText copyPath;
    copyPath.add(dumpPath);
    copyPath.add(logCopySuffix);
    const int out = ::open(copyPath.text(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buffer[4096];
        ssize_t got;
        // Reads until end of file or a real error, retrying reads that a signal interrupted.
        while ((got = ::read(in, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0)
                writeAll(out, buffer, static_cast<size_t>(got));
        }
        ::close(out);
    }
    ::close(in);
}

bool copyInto(char *target, size_t size, const std::string &text)
{
    if (text.size() + 1 > size)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

std::string CrashHandler::defaultDumpFolder()
{
    return platform::ProcessInfo::programDir() + "dump/";
}

bool CrashHandler::install(const std::string &dumpFolder, const std::string &logPath)
{
    std::string folder = dumpFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Relative paths, or paths too long for the buffers, refuse installation before any handler is
    // set.
    if (folder.empty() || folder[0] != '/' || !copyInto(g_dumpFolder, sizeof g_dumpFolder, folder) ||
        !copyInto(g_logPath, sizeof g_logPath, logPath))
        return false;

    const time_t now = time(nullptr);
    tm local{};
    if (localtime_r(&now, &local))
        g_utcOffsetSeconds = local.tm_gmtoff;

    // The first backtrace loads the unwinder, which allocates: do it now.
    void *frames[4];
    backtrace(frames, 4);

    // A stack overflow leaves no stack for the handler: give it its own.
    static void *alternateStack = std::malloc(alternateStackSize);
    if (alternateStack) {
        stack_t stack{};
        stack.ss_sp = alternateStack;
        stack.ss_size = alternateStackSize;
        sigaltstack(&stack, nullptr);
    }

    struct sigaction action
    {
    };
    action.sa_sigaction = &CrashHandler::topLevelExceptionFilter;
    // SA_RESETHAND restores the default action on entry, so a fault inside the handler ends the
    // process the default way. SA_ONSTACK runs the handler on the stack set above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    // sigaction is evaluated before the && test, so every signal is tried even after a failure.
    // The result is false if any of them failed.
    for (const int signalNumber : handledSignals)
        installed = sigaction(signalNumber, &action, nullptr) == 0 && installed;
    return installed;
}

void CrashHandler::topLevelExceptionFilter(int signalNumber, siginfo_t *info, void *context)
{
    // A second thread that crashes meanwhile waits for the first to end the process.
    if (g_handling.test_and_set()) {
        for (;;)
            pause();
    }
    ::rmdir(g_dumpFolder); // only an empty folder goes; earlier dumps stay
    ::mkdir(g_dumpFolder, 0755);
    SafeText dumpPath;
    addDumpPath(dumpPath);
    writeDump(dumpPath.text(), signalNumber, info, context);
    copyLog(dumpPath.text());
    // _exit runs no atexit handlers and is async-signal-safe. The status is 128 plus the signal
    // number, so SIGSEGV (11) exits with 139.
    _exit(128 + signalNumber);
}
