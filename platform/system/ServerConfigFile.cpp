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
    if (!caFile.empty() && caFile[0] != '/')
        caFile = ProcessInfo::programDir() + caFile;
    return caFile;
}

} // namespace platform
