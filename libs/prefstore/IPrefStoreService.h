#pragma once

#include "IService.h"

#include <cstdint>

// Where the cloud service lives and which path each request uses, read from the
// program's "SystemConfig.dll" and "version.ini" when the service is initialised.
// Text results stay valid until uninit; without state every text is "" and the
// port 0.
class IPrefStoreService : public IService
{
public:
    virtual const char *getVersion() = 0;
    // Keeps the text (null keeps the current version) and writes it into
    // "version.ini": 0 written, -1 failed.
    virtual int setCurrentVersion(const char *version) = 0;
    virtual const char *getServerIp() = 0;
    virtual std::uint16_t getServerPort() = 0;

#define TESSRA_PREF_KEY(getter, section, key, defaultValue) virtual const char *getter() = 0;
#include "PrefStoreKeyTable.h"
#undef TESSRA_PREF_KEY

protected:
    ~IPrefStoreService() = default;
};
