/*
 * A lazily made singleton that opens VCore from the executable's folder, looks up its
 * GetApplicationContext export and keeps the context it hands back. unload lets the context uninit
 * and then closes the library. The library handle is file-global, while the context is a member.
 */
#include "AppContextLoader.h"

#include "DynamicLibrary.h"
#include "IApplicationContext.h"
#include "Log.h"
#include "ProcessInfo.h"

namespace {

void *g_module = nullptr;
AppContextLoader *g_instance = nullptr;

} // namespace

AppContextLoader *AppContextLoader::instance()
{
    if (!g_instance)
        g_instance = new AppContextLoader;
    return g_instance;
}

void AppContextLoader::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

int AppContextLoader::load()
{
    // A handle left open by an earlier ExportMissing also returns Loaded here, with the context
    // still null.
    if (g_module || m_context)
        return Loaded;
    std::string error;
    g_module = platform::DynamicLibrary::openHandle(platform::ProcessInfo::executableDir() + libraryFileName(),
                                                    &error);
    if (!g_module) {
        LOG_ERROR("%s", error.c_str());
        return LibraryMissing;
    }
    auto getContext = reinterpret_cast<GetApplicationContextFunction>(
        platform::DynamicLibrary::findSymbol(g_module, "GetApplicationContext"));
    if (!getContext)
        return ExportMissing; // the library stays loaded until unload()
    getContext(&m_context);
    return Loaded;
}

void AppContextLoader::unload()
{
    // The context is uninitialised before the handle is closed, because its code lives in that
    // library.
    if (m_context)
        m_context->uninit();
    if (g_module) {
        platform::DynamicLibrary::closeHandle(g_module);
        g_module = nullptr;
    }
    m_context = nullptr;
}
