/*
 * Keeps the user's language and save mode. init reads both integers from option.ini in the
 * program-data folder, or takes the defaults, and publishes them on the context. The setters go
 * through store, which updates the context, then the file, then the in-memory copy. Before init or
 * after uninit, the getters return 0 and the setters change nothing.
 */
#include "UserOptionService.h"

#include "IApplicationContext.h"
#include "Log.h"
#include "ProfileIni.h"
#include "SpecialFolders.h"

namespace {

constexpr const char *languageSection = "LANGUAGE";
constexpr const char *languageKey = "language";
constexpr const char *saveModeSection = "SAVEPATH";
constexpr const char *saveModeKey = "savepath";

} // namespace

UserOptionService::UserOptionService() = default;
UserOptionService::~UserOptionService() = default;

std::string UserOptionService::optionFilePath()
{
    return platform::SpecialFolders::programDataFolder() + "/option.ini";
}

bool UserOptionService::init(IApplicationContext *context)
{
    ServiceBase::init(context);
    // Only the first init reads the file, and later ones keep the loaded values.
    if (m_config)
        return true;
    auto config = std::make_unique<UserConfig>();
    const std::string path = optionFilePath();
    LOG_TRACE("%s", path.c_str());
    // A missing file or key yields the defaults, 1 and 0.
    config->language =
        static_cast<int>(platform::ProfileIni::getInt(path, languageSection, languageKey, defaultLanguage));
    config->saveDocMode = static_cast<int>(
        platform::ProfileIni::getInt(path, saveModeSection, saveModeKey, defaultSaveDocMode));
    if (context) {
        context->setInt32("language", config->language);
        context->setInt32("saveDocMode", config->saveDocMode);
    }
    m_config = std::move(config);
    return true;
}

void UserOptionService::uninit()
{
    m_config.reset();
    ServiceBase::uninit();
}

int UserOptionService::getLanguage()
{
    return m_config ? m_config->language : 0;
}

int UserOptionService::getSaveDocMode()
{
    return m_config ? m_config->saveDocMode : 0;
}

int UserOptionService::setLanguage(int language)
{
    store(&UserConfig::language, "language", languageSection, languageKey, language);
    return 0;
}

int UserOptionService::setSaveDocMode(int mode)
{
    store(&UserConfig::saveDocMode, "saveDocMode", saveModeSection, saveModeKey, mode);
    return 0;
}

// field is a pointer to member, so one routine serves both options. The value is written as
// decimal text, e.g. 2 as "2".
void UserOptionService::store(int UserConfig::*field, const char *boardKey, const char *section,
                              const char *key, int value)
{
    if (!m_config)
        return;
    if (m_context)
        m_context->setInt32(boardKey, value);
    platform::ProfileIni::writeString(optionFilePath(), section, key, std::to_string(value).c_str());
    (*m_config).*field = value;
}
