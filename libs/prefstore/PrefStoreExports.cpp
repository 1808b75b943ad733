/*
 * Exported create and release functions for the two preference services, each delegating to the
 * shared createServiceInterface and releaseServiceInterface helpers with the concrete class chosen
 * per interface.
 */
#include "Export.h"
#include "PrefStoreService.h"
#include "UserOptionService.h"

TESSRA_EXPORT int getPrefStoreServiceInterface(IPrefStoreService **service)
{
    return createServiceInterface<IPrefStoreService, PrefStoreService>(service);
}

TESSRA_EXPORT int releasePrefStoreServiceInterface(IService *service)
{
    return releaseServiceInterface(service);
}

TESSRA_EXPORT int getUserOptionServiceInterface(IUserOptionService **service)
{
    return createServiceInterface<IUserOptionService, UserOptionService>(service);
}

// Both services end the same way.
TESSRA_EXPORT int releaseUserOptionServiceInterface(IService *service)
{
    return releaseServiceInterface(service);
}
