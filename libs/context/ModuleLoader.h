#pragma once

// How the module manager reaches the service libraries, by module name
// ("PrefStore"). The program's folder in production; tests put their own in.
class ModuleLoader
{
public:
    virtual ~ModuleLoader() = default;
    // A handle, or null when the library is missing or fails to load.
    virtual void *open(const char *moduleName) = 0;
    virtual void *symbol(void *handle, const char *name) = 0;
    virtual void close(void *handle) = 0;
};
