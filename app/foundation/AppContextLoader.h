#pragma once

class IApplicationContext;

// The program's single owner of the application context: loads VCore from the
// program's folder at start-up and unloads it at exit. Users treat a null
// context as the absence of every service.
class AppContextLoader
{
public:
    enum LoadResult { Loaded = 0, LibraryMissing = 1, ExportMissing = 2 };

    static AppContextLoader *instance();
    static void destroyInstance();

    // Binds the context once per process; 0 on success or when already bound.
    int load();
    IApplicationContext *context() const { return m_context; }
    // Lets the context wind down, then unloads VCore. Harmless when repeated.
    void unload();

    static const char *libraryFileName() { return "libVCore.so"; }

private:
    AppContextLoader() = default;
    IApplicationContext *m_context = nullptr;
};
