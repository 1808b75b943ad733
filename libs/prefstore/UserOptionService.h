#pragma once

#include "IUserOptionService.h"
#include "ServiceBase.h"

#include <memory>
#include <string>

// The user's interface language and save mode from "option.ini" in the program's
// settings folder, mirrored on the value board as "language" and "saveDocMode".
class UserOptionService final : public ServiceBase<IUserOptionService>
{
public:
    UserOptionService();
    ~UserOptionService() override;

    bool init(IApplicationContext *context) override;
    void uninit() override;

    int getLanguage() override;
    int setLanguage(int language) override;
    int getSaveDocMode() override;
    int setSaveDocMode(int mode) override;

    // English, the program's own default, so both agree on a first start.
    static constexpr int defaultLanguage = 1;
    static constexpr int defaultSaveDocMode = 0;

    static std::string optionFilePath();

private:
    struct UserConfig
    {
        int language = 0;
        int saveDocMode = 0;
    };
    // Board first, then the file (a missing folder fails the write silently),
    // then memory.
    void store(int UserConfig::*field, const char *boardKey, const char *section, const char *key, int value);

    std::unique_ptr<UserConfig> m_config;
};
