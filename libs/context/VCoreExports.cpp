#include "ApplicationContext.h"
#include "Export.h"
#include "Log.h"

namespace {

// Built when the library loads and destroyed when it unloads, taking the
// services and their libraries with it.
ApplicationContext g_context;

} // namespace

TESSRA_EXPORT int GetApplicationContext(IApplicationContext **context)
{
    LOG_TRACE("GetApplicationContext");
    if (!context) {
        LOG_ERROR("NULL");
        return -1;
    }
    *context = &g_context;
    g_context.bindOnce();
    return 0;
}

TESSRA_EXPORT int ReleaseApplicationContext(IApplicationContext *context)
{
    if (context != &g_context) {
        LOG_ERROR("NULL");
        return -1;
    }
    g_context.modules().uninitAll();
    return 0;
}
