#pragma once

#include "IService.h"

// The machine's identity, gathered once when the service is initialised.
class IHostProbeService : public IService
{
public:
    virtual const char *getMacAddress() = 0;
    virtual const char *getMacMd5() = 0;
    virtual const char *getCpuId() = 0;
    virtual const char *getDiskId() = 0;
    virtual const char *getOsVersion() = 0;
    virtual const char *getDeviceId() = 0;
    virtual const char *getSystemType() = 0;

protected:
    ~IHostProbeService() = default;
};
