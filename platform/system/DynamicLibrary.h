#pragma once

#include <string>

namespace platform {

// A shared library loaded by absolute path (never through the search path), the
// stand-in for LoadLibrary / GetProcAddress / FreeLibrary.
class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;

    // Refuses relative paths. Answers whether the library is loaded.
    bool open(const std::string &absolutePath);
    void *symbol(const char *name) const;
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    const std::string &errorText() const { return m_error; }

    // The raw forms, for owners that keep only a handle.
    static void *openHandle(const std::string &absolutePath, std::string *error = nullptr);
    static void *findSymbol(void *handle, const char *name);
    static void closeHandle(void *handle);

private:
    void *m_handle = nullptr;
    std::string m_error;
};

} // namespace platform
