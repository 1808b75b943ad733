#pragma once

#include "IPrefStoreService.h"
#include "ServiceBase.h"

#include <memory>
#include <string>

// The option and server-address service over the program's "SystemConfig.dll"
// and "version.ini".
class PrefStoreService final : public ServiceBase<IPrefStoreService>
{
public:
    PrefStoreService();
    ~PrefStoreService() override;

    // Reads both files once; later inits keep what the first read.
    bool init(IApplicationContext *context) override;
    void uninit() override;

    const char *getVersion() override;
    int setCurrentVersion(const char *version) override;
    const char *getServerIp() override;
    std::uint16_t getServerPort() override;

#define TESSRA_PREF_KEY(getter, section, key, defaultValue) const char *getter() override;
#include "PrefStoreKeyTable.h"
#undef TESSRA_PREF_KEY

    static constexpr const char *defaultServerHost = "api.tessra.cloud";
    static constexpr const char *defaultVersion = "3.0.0";
    static constexpr int defaultServerPort = 443;

private:
    struct LocalConfig;
    const char *text(int row) const;
    static std::string configPath();
    static std::string versionPath();

    std::unique_ptr<LocalConfig> m_config;
};
