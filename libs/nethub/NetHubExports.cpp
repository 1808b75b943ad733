/*
 * Exported entry points that hand out and take back the library's three services. Each get
 * function creates the concrete service behind its interface through createServiceInterface. Each
 * release function passes the service to releaseServiceInterface, whatever its kind.
 */
#include "DownloadService.h"
#include "Export.h"
#include "HttpsService.h"
#include "NetworkService.h"

TESSRA_EXPORT int getHttpsServiceInterface(IHttpsService **service)
{
    return createServiceInterface<IHttpsService, HttpsService>(service);
}

TESSRA_EXPORT int getDownloadServiceInterface(IDownloadService **service)
{
    return createServiceInterface<IDownloadService, DownloadService>(service);
}

TESSRA_EXPORT int getNetworkServiceInterface(INetworkService **service)
{
    return createServiceInterface<INetworkService, NetworkService>(service);
}

TESSRA_EXPORT int releaseHttpsServiceInterface(IService *service)
{
    return releaseServiceInterface(service);
}

TESSRA_EXPORT int releaseDownloadServiceInterface(IService *service)
{
    return releaseServiceInterface(service);
}

TESSRA_EXPORT int releaseNetworkServiceInterface(IService *service)
{
    return releaseServiceInterface(service);
}
