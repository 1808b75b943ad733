#pragma once

#include <csignal>
#include <string>

// The process-wide crash handler: on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT
// it writes "Tessra_Dump_<local time>.dmp" (signal, address, backtrace) into the
// dump folder, copies the log beside it as "<dump>_hxdebug.log" and ends the
// process. Everything it needs is prepared by install(), because the handler
// may only make async-signal-safe calls.
class CrashHandler
{
public:
    // `dumpFolder` and `logPath` are absolute; the folder is made at the crash.
    static bool install(const std::string &dumpFolder, const std::string &logPath);
    // The program's dump folder: "dump/" in the program's folder.
    static std::string defaultDumpFolder();

    static void topLevelExceptionFilter(int signalNumber, siginfo_t *info, void *context);
};
