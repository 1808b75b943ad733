#include "ProgramFolderLoader.h"

#include "DynamicLibrary.h"
#include "Log.h"
#include "ProcessInfo.h"

#include <sys/stat.h>

std::string ProgramFolderLoader::libraryFileName(const char *moduleName)
{
    return std::string("lib") + moduleName + ".so";
}

void *ProgramFolderLoader::open(const char *moduleName)
{
    const std::string path = platform::ProcessInfo::executableDir() + libraryFileName(moduleName);
    std::string error;
    void *handle = platform::DynamicLibrary::openHandle(path, &error);
    struct stat st;
    // Libraries that do not ship are simply absent; one that is there but cannot
    // load is worth a line.
    if (!handle && ::stat(path.c_str(), &st) == 0)
        LOG_ERROR("%s", error.c_str());
    return handle;
}

void *ProgramFolderLoader::symbol(void *handle, const char *name)
{
    return platform::DynamicLibrary::findSymbol(handle, name);
}

void ProgramFolderLoader::close(void *handle)
{
    platform::DynamicLibrary::closeHandle(handle);
}
