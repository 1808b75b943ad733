/*
 * Holds the single table that maps each Setting to its INI file, section, key and two fallback
 * values. buildCatalog makes the table once, and all hands it out. definition uses the enum value
 * as an index into it, which is correct only while the rows follow the enum's order one to one.
 */
#include "SettingsCatalog.h"

namespace {

QVector<SettingDefinition> buildCatalog()
{
    using namespace SettingsFile;
    // keep is an invalid QVariant, which under SettingDefinition's rule leaves the caller's held
    // value unchanged when the file is missing.
    const QVariant keep;
    const QString empty;
    // Each row is id, file, section, key, whenFileMissing, whenKeyMissing. The five paths share
    // the FILEPATH section of config.ini and differ by key, and "wndheight" appears under two
    // sections of one file.
    return {
        {Setting::Language, option, "LANGUAGE", "language", 1, 0},
        {Setting::SavePath, option, "SAVEPATH", "savepath", 1, 0},
        {Setting::PrintOperate, option, "PRINTOPERATE", "printoperate", 0, 0},
        {Setting::PrintNumRecord, option, "PRINTNUMRECORD", "printnumrecord", 0, 0},
        {Setting::PrintTableChecked, option, "PRINTTABLECHECKED", "printtablechecked", 0, 0},
        {Setting::UnitMeasurement, option, "UNITMEASUREMENT", "unitMeasurement", 0, 0},
        {Setting::OpenFilePath, config, "FILEPATH", "openfilepath", keep, empty},
        {Setting::SaveFilePath, config, "FILEPATH", "savefilepath", keep, empty},
        {Setting::DatabaseFilePath, config, "FILEPATH", "databasefilepath", keep, empty},
        {Setting::DefaultImagePath, config, "FILEPATH", "defaultimagepath", keep, empty},
        {Setting::DefaultPdfPath, config, "FILEPATH", "defaultpdfpath", keep, empty},
        {Setting::InstallFlag, install, "INSTALL", "install", empty, empty},
        {Setting::CompanyKey, install, "Company", "key", empty, empty},
        {Setting::WindowType, windowInfo, "WNDINFO", "wndtype", 0, 0},
        {Setting::WindowWidth, windowInfo, "WNDINFO", "wndwidth", 0, 0},
        {Setting::WindowHeight, windowInfo, "WNDINFO", "wndheight", 0, 0},
        {Setting::PrintViewHeight, windowInfo, "PRINTVIEWWNDINFO", "wndheight", 0, 0},
        {Setting::UserToken, userInfo, "USERINFO", "token", empty, empty},
        {Setting::UserName, userInfo, "USERINFO", "username", empty, empty},
        {Setting::UserPhoto, userInfo, "USERINFO", "userphoto", empty, empty},
        {Setting::UserId, userInfo, "USERINFO", "userid", empty, empty},
        {Setting::UserPhoneNo, userInfo, "USERINFO", "userPhoneNo", empty, empty},
        {Setting::RememberedAccount, accountPassword, "ACCOUNTPASSWORD", "account", empty, empty},
        {Setting::Version, version, "VERSION", "version", SettingsCatalog::defaultVersion, empty},
        {Setting::DocumentKey, cipher, "CIPHER", "documentkey", SettingsCatalog::defaultDocumentKey,
         SettingsCatalog::defaultDocumentKey},
        {Setting::RequestKey, cipher, "CIPHER", "requestkey", SettingsCatalog::defaultRequestKey,
         SettingsCatalog::defaultRequestKey},
        // The cloud service's public key as bare Base64 of its SubjectPublicKeyInfo;
        // none is built in, so "rsa_public_key.pem" in the program folder serves.
        {Setting::PublicKey, cipher, "CIPHER", "publickey", empty, empty},
    };
}

} // namespace

const QVector<SettingDefinition> &SettingsCatalog::all()
{
    // The function-local static is built on the first call and kept for the life of the process.
    static const QVector<SettingDefinition> catalog = buildCatalog();
    return catalog;
}

const SettingDefinition &SettingsCatalog::definition(Setting id)
{
    // The catalog lists the settings in the enum's order.
    const SettingDefinition &entry = all().at(static_cast<int>(id));
    Q_ASSERT(entry.id == id);
    return entry;
}
