#pragma once

#include <QVariant>
#include <QVector>

// Every value the program keeps in the INI files of its settings folder.
enum class Setting
{
    Language,
    SavePath,
    PrintOperate,
    PrintNumRecord,
    PrintTableChecked,
    UnitMeasurement,
    OpenFilePath,
    SaveFilePath,
    DatabaseFilePath,
    DefaultImagePath,
    DefaultPdfPath,
    InstallFlag,
    CompanyKey,
    WindowType,
    WindowWidth,
    WindowHeight,
    PrintViewHeight,
    UserToken,
    UserName,
    UserPhoto,
    UserId,
    UserPhoneNo,
    RememberedAccount,
    Version,
    DocumentKey,
    RequestKey,
    PublicKey,
};

// Where a value lives and what it reads as when its file or its key is missing.
// An invalid `whenFileMissing` means the caller's held value stays as it is.
struct SettingDefinition
{
    Setting id;
    const char *file;
    const char *section;
    const char *key;
    QVariant whenFileMissing;
    QVariant whenKeyMissing;
};

namespace SettingsFile {
constexpr const char *option = "option.ini";
constexpr const char *config = "config.ini";
constexpr const char *install = "install.ini";
constexpr const char *windowInfo = "wndInfo.ini";
constexpr const char *userInfo = "userinfo.ini";
constexpr const char *recent = "recent.ini";
constexpr const char *accountPassword = "accountpassword.ini";
constexpr const char *version = "version.ini";
constexpr const char *cipher = "cipher.ini";
} // namespace SettingsFile

class SettingsCatalog
{
public:
    static const SettingDefinition &definition(Setting id);
    static const QVector<SettingDefinition> &all();

    // Format compatibility, not secrecy: documents written under the default key
    // must stay readable, so these are defaults that a setting may replace.
    static constexpr const char *defaultDocumentKey = "9e3f0c7a2d6b8f41";
    static constexpr const char *defaultRequestKey = "7c1e8a24-b9f3-41";
    static constexpr const char *defaultVersion = "3.0.0";
    static constexpr const char *installFlagValue = "pc";
};
