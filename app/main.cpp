#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "Log.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppContextLoader::instance()->load();
    if (IApplicationContext *context = AppContextLoader::instance()->context()) {
        auto *probe = static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
        if (probe)
            writeLog(1, LogLevel::Error, "main", __LINE__, "systemVersion = %s, systemType = %s, MacAddress = %s",
                     probe->getOsVersion(), probe->getSystemType(), probe->getMacAddress());
    }
    AppContextLoader::instance()->unload();
    AppContextLoader::destroyInstance();
    return 0;
}
