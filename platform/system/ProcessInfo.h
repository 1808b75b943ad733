#pragma once

#include <string>

namespace platform {

// The running process: the stand-in for GetModuleFileName and the id getters.
class ProcessInfo
{
public:
    // Full path of the running executable (/proc/self/exe), "" when unknown.
    static std::string executablePath();
    // The executable's folder, ending in "/": "the program's folder".
    static std::string executableDir();
    // The folder of the program's own files (configuration, version, log, dumps):
    // the executable's folder, or $TESSRA_PROGRAM_DIR when that names a folder, so
    // that tests run with files of their own. Libraries always come from
    // executableDir(). Ends in "/".
    static std::string programDir();
    // The executable's file name without folder and extension.
    static std::string executableBaseName();
    static unsigned processId();
    static unsigned threadId();
};

} // namespace platform
