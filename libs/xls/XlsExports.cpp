/*
 * Exports the creation and release of a LibXlsService. Both answer 0 whatever happens, and a
 * failed allocation leaves *xls null.
 */
#include "Export.h"
#include "LibXlsService.h"
#include "Log.h"

#include <new>

TESSRA_EXPORT int GetXlsInterface(ILibXlsInterface **xls)
{
    LOG_TRACE("GetXlsInterface");
    if (!xls)
        return 0;
    LibXlsService *service = new (std::nothrow) LibXlsService;
    if (service)
        service->Init();
    *xls = service;
    return 0;
}

TESSRA_EXPORT int ReleaseXlsInterface(ILibXlsInterface *xls)
{
    LOG_TRACE("ReleaseXlsInterface");
    if (xls) {
        xls->UnInit();
        delete static_cast<LibXlsService *>(xls);
    }
    return 0;
}
