#include "Export.h"
#include "HostProbeService.h"
#include "Log.h"

namespace {

// This library keeps a log file of its own beside the program's.
const bool ownLogFile = (logConfig().setFileName("debug.log"), true);

} // namespace

TESSRA_EXPORT int getHostProbeServiceInterface(IHostProbeService **service)
{
    return createServiceInterface<IHostProbeService, HostProbeService>(service);
}

TESSRA_EXPORT int releaseHostProbeServiceInterface(IHostProbeService *service)
{
    return releaseServiceInterface(service);
}
