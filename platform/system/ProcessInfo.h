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
    // The executable's file name without folder and extension.
    static std::string executableBaseName();
    static unsigned processId();
    static unsigned threadId();
};

} // namespace platform
