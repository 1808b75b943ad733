/*
 * Wraps dlopen, dlsym and dlclose around one owned handle. The instance methods delegate to the
 * static raw forms, and open closes any previous library first.
 */
#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

DynamicLibrary::~DynamicLibrary()
{
    close();
}

bool DynamicLibrary::open(const std::string &absolutePath)
{
    close();
    m_handle = openHandle(absolutePath, &m_error);
    return m_handle != nullptr;
}

void *DynamicLibrary::symbol(const char *name) const
{
    return findSymbol(m_handle, name);
}

void DynamicLibrary::close()
{
    closeHandle(m_handle);
    m_handle = nullptr;
}

void *DynamicLibrary::openHandle(const std::string &absolutePath, std::string *error)
{
    // Only a leading "/" is accepted, so dlopen never searches the library paths.
    if (absolutePath.empty() || absolutePath[0] != '/') {
        if (error)
            *error = "not an absolute path: " + absolutePath;
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at load time, so missing ones fail here; RTLD_LOCAL keeps
    // this library's symbols out of lookups made for other libraries.
    void *handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) {
        const char *text = dlerror();
        *error = text ? text : "dlopen failed";
    }
    return handle;
}

void *DynamicLibrary::findSymbol(void *handle, const char *name)
{
    if (!handle || !name)
        return nullptr;
    return dlsym(handle, name);
}

void DynamicLibrary::closeHandle(void *handle)
{
    if (handle)
        dlclose(handle);
}

} // namespace platform
