#pragma once

#include "ModuleLoader.h"

#include <string>

// Loads a module as "lib<name>.so" by absolute path from the folder of the
// running executable, never through the library search path.
class ProgramFolderLoader final : public ModuleLoader
{
public:
    void *open(const char *moduleName) override;
    void *symbol(void *handle, const char *name) override;
    void close(void *handle) override;

    static std::string libraryFileName(const char *moduleName);
};
