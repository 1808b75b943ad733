/*
 * Reads the shared [server] entries through ProfileIni from the configuration file in the program
 * folder, rereading it on each call.
 */
#include "ServerConfigFile.h"

#include "ProcessInfo.h"
#include "ProfileIni.h"

namespace platform {

std::string ServerConfigFile::path()
{
    return ProcessInfo::programDir() + "SystemConfig.dll";
}

std::string ServerConfigFile::caFilePath()
{
    std::string caFile = ProfileIni::getString(path(), "server", "cafile", "");
    // A relative name such as "certs/ca.pem" becomes the program folder plus that name.
    if (!caFile.empty() && caFile[0] != '/')
        caFile = ProcessInfo::programDir() + caFile;
    return caFile;
}

int ServerConfigFile::timeoutSeconds()
{
    constexpr long long defaultSeconds = 30;
    constexpr long long longestSeconds = 24 * 3600;
    const long long seconds = ProfileIni::getInt(path(), "server", "timeout", defaultSeconds);
    // Values outside 1 to 86400 fall back to 30, including the 0 that a non-numeric value parses
    // to.
    return static_cast<int>(seconds > 0 && seconds <= longestSeconds ? seconds : defaultSeconds);
}

} // namespace platform
