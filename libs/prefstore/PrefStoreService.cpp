/*
 * Loads cloud-service settings once per instance. init reads version.ini and SystemConfig.dll from
 * the program folder into a LocalConfig, publishes the version and network type on the context,
 * and the getters return pointers into that block. The per-key getters come from
 * PrefStoreKeyTable.h, expanded three times: into a row enum, a section/key/default table and the
 * getter bodies, so each row index matches its table entry.
 */
#include "PrefStoreService.h"

#include "IApplicationContext.h"
#include "Log.h"
#include "ProcessInfo.h"
#include "ProfileIni.h"

#include <array>

namespace {

struct PrefKey
{
    const char *section;
    const char *key;
    const char *defaultValue;
};

enum PrefKeyRow
{
// There is one enumerator per table row in include order, so prefKeyCount equals the row count and
// sizes both arrays.
#define TESSRA_PREF_KEY(getter, section, key, defaultValue) getter##Row,
#include "PrefStoreKeyTable.h"
#undef TESSRA_PREF_KEY
    prefKeyCount
};

constexpr std::array<PrefKey, prefKeyCount> prefKeys = {{
#define TESSRA_PREF_KEY(getter, section, key, defaultValue) {section, key, defaultValue},
#include "PrefStoreKeyTable.h"
#undef TESSRA_PREF_KEY
}};

} // namespace

struct PrefStoreService::LocalConfig
{
    std::array<std::string, prefKeyCount> texts;
    std::string serverIp;
    std::uint16_t serverPort = 0;
    std::string version;
};

PrefStoreService::PrefStoreService() = default;
PrefStoreService::~PrefStoreService() = default;

std::string PrefStoreService::configPath()
{
    return platform::ProcessInfo::programDir() + "SystemConfig.dll";
}

std::string PrefStoreService::versionPath()
{
    return platform::ProcessInfo::programDir() + "version.ini";
}

bool PrefStoreService::init(IApplicationContext *context)
{
    ServiceBase::init(context);
    // ServiceBase::init runs on every call, but the files are read only while no config is held,
    // so reading them again needs an uninit first.
    if (m_config)
        return true;
    // The values are filled into a local block and moved in at the end, so m_config is set only
    // once every value is read.
    auto config = std::make_unique<LocalConfig>();
    const std::string configFile = configPath();
    const std::string versionFile = versionPath();
    // The network type is only published on the context and is not kept in the config.
    const auto networkType =
        static_cast<std::int32_t>(platform::ProfileIni::getInt(configFile, "network", "networktype", 0));
    config->version = platform::ProfileIni::getString(versionFile, "VERSION", "version", defaultVersion);
    LOG_TRACE("%s", versionFile.c_str());
    if (context) {
        context->setString("version", config->version.c_str());
        context->setInt32("networktype", networkType);
    }
    LOG_TRACE("%s", configFile.c_str());
    config->serverIp = platform::ProfileIni::getString(configFile, "server", "ip", defaultServerHost);
    // The port keeps the low 16 bits of whatever number the file holds.
    config->serverPort = static_cast<std::uint16_t>(
        platform::ProfileIni::getInt(configFile, "server", "port", defaultServerPort));
    // Each table row is read into the text slot of the same index, and falls back to the row's
    // default when the file lacks the key.
    for (std::size_t row = 0; row < prefKeys.size(); ++row)
        config->texts[row] = platform::ProfileIni::getString(configFile, prefKeys[row].section,
                                                             prefKeys[row].key, prefKeys[row].defaultValue);
    m_config = std::move(config);
    return true;
}

void PrefStoreService::uninit()
{
    m_config.reset();
    ServiceBase::uninit();
}

const char *PrefStoreService::text(int row) const
{
    // row always comes from a getter##Row enumerator, so it stays within texts.
    return m_config ? m_config->texts[static_cast<std::size_t>(row)].c_str() : "";
}

const char *PrefStoreService::getVersion()
{
    return m_config ? m_config->version.c_str() : "";
}

int PrefStoreService::setCurrentVersion(const char *version)
{
    if (!m_config)
        return 0;
    // A null version writes the kept text back unchanged, bringing the file in line with memory.
    if (version)
        m_config->version = version;
    const std::string versionFile = versionPath();
    const bool written =
        platform::ProfileIni::writeString(versionFile, "VERSION", "version", m_config->version.c_str());
    LOG_TRACE("%s", versionFile.c_str());
    return written ? 0 : -1;
}

const char *PrefStoreService::getServerIp()
{
    return m_config ? m_config->serverIp.c_str() : "";
}

std::uint16_t PrefStoreService::getServerPort()
{
    return m_config ? m_config->serverPort : 0;
}

// Expands once per table row into a getter that returns that row's text.
#define TESSRA_PREF_KEY(getter, section, key, defaultValue)                                                  \
    const char *PrefStoreService::getter()                                                                   \
    {                                                                                                        \
        return text(getter##Row);                                                                            \
    }
#include "PrefStoreKeyTable.h"
#undef TESSRA_PREF_KEY
