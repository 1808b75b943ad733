/*
 * Keeps the program's per-user settings in INI files named by SettingsCatalog definitions, and
 * acts as the one entry point for reading and writing label documents. Settings reads and writes
 * open their file anew on each call through readSetting and writeSettings. The only in-memory
 * state is the five held folders, the account record, the paper property and the prompt map. The
 * folders, account record and paper property are guarded by m_mutex. Document calls forward to the
 * reader and writer classes, and file-level calls pass documentKey(), which is read fresh on every
 * call.
 */
#include "IOManager.h"

#include "CodeRecordReader.h"
#include "DocumentFile.h"
#include "DocumentParser.h"
#include "DocumentWriter.h"
#include "DrawObjectReader.h"
#include "FontIconRecordReader.h"
#include "GroupRecordReader.h"
#include "ImageRecordReader.h"
#include "LineRecordReader.h"
#include "PaperAttributeReader.h"
#include "ShapeRecordReader.h"
#include "TableRecordReader.h"
#include "TextRecordReader.h"

#include "Log.h"
#include "PathHelpers.h"
#include "RecentFileList.h"
#include "SecretStore.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The closing "/" matches the rule setHeldFolder keeps, so callers can append a file name directly
// to the default folders.
QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/";
}

// Created owner-only before anything is written, so its content is never readable by others.
void makePrivateFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_CREAT without O_TRUNC leaves an existing file's content alone, and the descriptor is
    // closed at once because only the file's existence and mode matter here. The 0600 mode only
    // applies when open creates the file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    // Also tightens a file that already existed with wider permissions, which the open mode cannot
    // do. It runs even when open failed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

// Double-checked creation: the atomic load skips the mutex once the object exists, and the second
// check inside the lock stops two first callers from both constructing. The object has no parent
// and nothing here deletes it.
IOManager *IOManager::instance()
{
    static QMutex mutex;
    static std::atomic<IOManager *> manager{nullptr};
    if (!manager.load()) {
        QMutexLocker lock(&mutex);
        if (!manager.load())
            manager.store(new IOManager);
    }
    return manager.load();
}

// readUserInfo reads only through readSetting and touches no members, so it can run in the
// initialiser list. The default image folder starts empty, unlike the other four, which start at
// the documents folder.
IOManager::IOManager()
    : QObject(nullptr), m_userInfo(readUserInfo()), m_openFilePath(documentsFolder()),
      m_saveFilePath(documentsFolder()), m_databaseFilePath(documentsFolder()),
      m_defaultPdfPath(documentsFolder())
{
}

QString IOManager::settingsFolder() const
{
    return appDataPath();
}

QString IOManager::settingsFile(const char *name) const
{
    return settingsFolder() + "/" + QLatin1String(name);
}

// The fallback order is: a missing file gives the definition's whenFileMissing value if valid,
// otherwise the caller's held value. A present file gives the key's value, or whenKeyMissing.
// readFilePathConfig passes each current folder as held, so with no file the folders stay
// unchanged.
QVariant IOManager::readSetting(Setting id, const QVariant &held) const
{
    const SettingDefinition &setting = SettingsCatalog::definition(id);
    const QString path = settingsFile(setting.file);
    if (!QFileInfo::exists(path))
        return setting.whenFileMissing.isValid() ? setting.whenFileMissing : held;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(setting.section);
    // The group is left open, which is harmless because the QSettings object is discarded on
    // return.
    return settings.value(setting.key, setting.whenKeyMissing);
}

// Takes the file from the first entry and writes every value into it, then syncs once.
void IOManager::writeSettings(std::initializer_list<std::pair<Setting, QVariant>> values) const
{
    // Needed because begin() of an empty list cannot be dereferenced on the next line.
    if (values.size() == 0)
        return;
    const char *file = SettingsCatalog::definition(values.begin()->first).file;
    QSettings settings(settingsFile(file), QSettings::IniFormat);
    for (const auto &value : values) {
        const SettingDefinition &setting = SettingsCatalog::definition(value.first);
        // Every setting in one call must live in the same file. This is checked only in debug
        // builds; a release build writes a foreign key into the first entry's file.
        Q_ASSERT(qstrcmp(setting.file, file) == 0);
        // Each value opens and closes its own group, so sections never nest even when consecutive
        // entries share a section.
        settings.beginGroup(setting.section);
        settings.setValue(setting.key, value.second);
        settings.endGroup();
    }
    // QSettings writes through a temporary file and a rename.
    settings.sync();
}

// Each of the six reads opens the INI file separately, so a concurrent write can be seen half
// applied.
OptionConfig IOManager::readOptionConfig() const
{
    OptionConfig config;
    config.language = readSetting(Setting::Language).toInt();
    config.savepath = readSetting(Setting::SavePath).toInt();
    config.printoperate = readSetting(Setting::PrintOperate).toInt();
    config.printnumrecord = readSetting(Setting::PrintNumRecord).toInt();
    config.printtablechecked = readSetting(Setting::PrintTableChecked).toInt();
    config.unitMeasurement = readSetting(Setting::UnitMeasurement).toInt();
    return config;
}

// All six settings go in one writeSettings call, so they are saved with a single sync to the file
// they share.
void IOManager::writeOptionConfig(int language, int savepath, int printoperate, int printnumrecord,
                                  int printtablechecked, int unitMeasurement)
{
    writeSettings({{Setting::Language, language},
                   {Setting::SavePath, savepath},
                   {Setting::PrintOperate, printoperate},
                   {Setting::PrintNumRecord, printnumrecord},
                   {Setting::PrintTableChecked, printtablechecked},
                   {Setting::UnitMeasurement, unitMeasurement}});
}

// The lock is held across the file reads so that no getter sees a mix of old and new folders.
void IOManager::readFilePathConfig()
{
    QMutexLocker lock(&m_mutex);
    m_openFilePath = readSetting(Setting::OpenFilePath, m_openFilePath).toString();
    m_saveFilePath = readSetting(Setting::SaveFilePath, m_saveFilePath).toString();
    m_databaseFilePath = readSetting(Setting::DatabaseFilePath, m_databaseFilePath).toString();
    m_defaultImagePath = readSetting(Setting::DefaultImagePath, m_defaultImagePath).toString();
    m_defaultPdfPath = readSetting(Setting::DefaultPdfPath, m_defaultPdfPath).toString();
}

// The lock covers only the in-memory assignment. The file write happens after it is released, so
// readers are never blocked by disk I/O.
void IOManager::setHeldFolder(QString &folder, Setting id, const QString &path)
{
    // Callers join a held folder and a file name: a folder keeps its closing "/".
    const bool bareFolder = !path.endsWith(QLatin1Char('/')) && QFileInfo(path).isDir();
    // Example: "/home/u/labels" naming an existing folder is held as "/home/u/labels/". A path
    // that does not exist, or one already ending in "/", is held unchanged.
    const QString held = bareFolder ? path + QLatin1Char('/') : path;
    {
        QMutexLocker lock(&m_mutex);
        folder = held;
    }
    writeSettings({{id, held}});
}

// The returned QString is built before the locker is destroyed, so the copy is taken under the
// lock.
QString IOManager::heldFolder(const QString &folder) const
{
    QMutexLocker lock(&m_mutex);
    return folder;
}

void IOManager::writeOpenFilePath(const QString &path)
{
    setHeldFolder(m_openFilePath, Setting::OpenFilePath, path);
}

void IOManager::writeSaveFilePath(const QString &path)
{
    setHeldFolder(m_saveFilePath, Setting::SaveFilePath, path);
}

void IOManager::writeDatabaseFilePath(const QString &path)
{
    setHeldFolder(m_databaseFilePath, Setting::DatabaseFilePath, path);
}

void IOManager::writeDefaultImagePath(const QString &path)
{
    setHeldFolder(m_defaultImagePath, Setting::DefaultImagePath, path);
}

void IOManager::writeDefaultPdfPath(const QString &path)
{
    setHeldFolder(m_defaultPdfPath, Setting::DefaultPdfPath, path);
}

QString IOManager::openFilePath() const
{
    return heldFolder(m_openFilePath);
}

QString IOManager::saveFilePath() const
{
    return heldFolder(m_saveFilePath);
}

QString IOManager::databaseFilePath() const
{
    return heldFolder(m_databaseFilePath);
}

QString IOManager::defaultImagePath() const
{
    return heldFolder(m_defaultImagePath);
}

QString IOManager::defaultPdfPath() const
{
    return heldFolder(m_defaultPdfPath);
}

QString IOManager::readInstallFlag() const
{
    return readSetting(Setting::InstallFlag).toString();
}

// Always writes the catalog's flag value; callers cannot choose it.
void IOManager::writeInstallFlag()
{
    writeSettings({{Setting::InstallFlag, QString(SettingsCatalog::installFlagValue)}});
}

QString IOManager::readCompanyKey() const
{
    return readSetting(Setting::CompanyKey).toString();
}

void IOManager::writeCompanyKey(const QString &key)
{
    writeSettings({{Setting::CompanyKey, key}});
}

// Three separate file reads; an absent file or key gives whatever defaults the catalog defines.
WindowInfo IOManager::readWindowInfo() const
{
    WindowInfo info;
    info.wndtype = readSetting(Setting::WindowType).toInt();
    info.wndwidth = readSetting(Setting::WindowWidth).toInt();
    info.wndheight = readSetting(Setting::WindowHeight).toInt();
    return info;
}

void IOManager::writeWindowInfo(const WindowInfo &info)
{
    writeSettings({{Setting::WindowType, info.wndtype},
                   {Setting::WindowWidth, info.wndwidth},
                   {Setting::WindowHeight, info.wndheight}});
}

int IOManager::readPrintViewHeight() const
{
    return readSetting(Setting::PrintViewHeight).toInt();
}

void IOManager::writePrintViewHeight(int height)
{
    writeSettings({{Setting::PrintViewHeight, height}});
}

// On first run, writes the file-missing default so that later reads find the file. The answer then
// comes from the file through the normal read path.
QString IOManager::readVersionConfig()
{
    const SettingDefinition &setting = SettingsCatalog::definition(Setting::Version);
    if (!QFileInfo::exists(settingsFile(setting.file)))
        writeSettings({{Setting::Version, setting.whenFileMissing}});
    return readSetting(Setting::Version).toString();
}

// Only the account name comes from the INI file; the password is looked up in SecretStore under
// that name.
AccountPassword IOManager::readAccountPassword() const
{
    AccountPassword remembered;
    remembered.account = readSetting(Setting::RememberedAccount).toString();
    remembered.password = SecretStore::lookupPassword(remembered.account);
    return remembered;
}

// The password never goes into the INI file, only into SecretStore. The account name is written to
// a file kept owner-only.
void IOManager::writeAccountPassword(const QString &account, const QString &password)
{
    const SettingDefinition &setting = SettingsCatalog::definition(Setting::RememberedAccount);
    const QString path = settingsFile(setting.file);
    // Creating the file owner-only before QSettings touches it means it never exists with default
    // permissions.
    makePrivateFile(path);
    writeSettings({{Setting::RememberedAccount, account}});
    // Applied again because the save may replace the file, which would drop the mode set
    // beforehand.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (password.isEmpty() || !SecretStore::storePassword(account, password))
        SecretStore::clearPassword(account); // an old password must not outlive a new sign-in without one
}

// Held in memory only; nothing here saves it to disk.
PaperProperty IOManager::getPaperProperty() const
{
    QMutexLocker lock(&m_mutex);
    return m_paperProperty;
}

void IOManager::setPaperProperty(const PaperProperty &property)
{
    QMutexLocker lock(&m_mutex);
    m_paperProperty = property;
}

// Reads the file on every call, unlike getUserInfo, which returns the copy held since construction
// or the last saveUserInfo.
UserInfo IOManager::readUserInfo() const
{
    UserInfo info;
    info.token = readSetting(Setting::UserToken).toString();
    info.username = readSetting(Setting::UserName).toString();
    info.userphoto = readSetting(Setting::UserPhoto).toString();
    info.userid = readSetting(Setting::UserId).toString();
    info.phone = readSetting(Setting::UserPhoneNo).toString();
    return info;
}

UserInfo IOManager::getUserInfo() const
{
    QMutexLocker lock(&m_mutex);
    return m_userInfo;
}

void IOManager::saveUserInfo(const UserInfo &info)
{
    QMutexLocker lock(&m_mutex);
    m_userInfo = info;
}

QString IOManager::recentFile() const
{
    return settingsFile(SettingsFile::recent);
}

// Each recent-files call builds a fresh RecentFileList over the same file, so no list is cached
// between calls.
QByteArray IOManager::readRecentFiles() const
{
    return RecentFileList(recentFile()).readAll();
}

// Parses content the caller already holds, such as the result of readRecentFiles, without reading
// the file.
QStringList IOManager::recentFilePaths(const QByteArray &content) const
{
    return RecentFileList::filePaths(content);
}

void IOManager::addRecentFile(const RecentFileInfo &info)
{
    RecentFileList(recentFile()).add(info);
}

void IOManager::removeRecentFile(const QString &id)
{
    RecentFileList(recentFile()).remove(id);
}

QString IOManager::modifyRecentFile(const QString &id, const QString &newTitle)
{
    return RecentFileList(recentFile()).rename(id, newTitle);
}

void IOManager::clearRecentFiles()
{
    RecentFileList(recentFile()).clear();
}

// Returns the setting's text as Latin-1 only when it is exactly 16 characters, each a printable
// non-space ASCII character (0x21 to 0x7e). Otherwise the built-in fallback bytes are returned.
QByteArray IOManager::sixteenByteKey(Setting id, const char *fallback) const
{
    const QString text = readSetting(id).toString();
    bool ascii = text.size() == 16;
    // Example: a 16-character value containing one space fails here. "abc" already failed the size
    // test, so the loop leaves ascii false.
    for (const QChar c : text)
        ascii = ascii && c.unicode() > 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return text.toLatin1();
    // The value itself stays out of the log.
    LOG_ERROR("the %s setting is not 16 ASCII characters; the built-in key is used",
              SettingsCatalog::definition(id).key);
    return QByteArray(fallback);
}

// Read on each call, so a changed DocumentKey setting applies to the next save or read without a
// restart.
QByteArray IOManager::documentKey() const
{
    return sixteenByteKey(Setting::DocumentKey, SettingsCatalog::defaultDocumentKey);
}

QByteArray IOManager::fallbackRequestKey() const
{
    return sixteenByteKey(Setting::RequestKey, SettingsCatalog::defaultRequestKey);
}

// Passed through without validation, so an absent setting gives an empty array.
QByteArray IOManager::builtInPublicKey() const
{
    return readSetting(Setting::PublicKey).toString().toLatin1();
}

// The document entry points below forward unchanged to the reader classes and hold no state of
// their own.
PaperProperty IOManager::parsePaperProperty(const QString &document) const
{
    return PaperAttributeReader::parsePaperProperty(document);
}

void IOManager::parsePaperAttributes(const QDomElement &paper, PaperProperty &record) const
{
    PaperAttributeReader::parsePaperAttributes(paper, record);
}

int IOManager::parseShareFieldProperty(const QDomNode &node, const QString &version, const QString &source,
                                       ShareFieldProperty &fields) const
{
    return PaperAttributeReader::parseShareFieldProperty(node, version, source, fields);
}

void IOManager::parseDrawObjects(const QDomNode &parent, QGraphicsItem *parentItem, const QString &version,
                                 const QString &source, double dpi, bool design, int authority) const
{
    DrawObjectReader::parseDrawObjects(parent, parentItem, version, source, dpi, design, authority);
}

LineItemProperty IOManager::createLineProperty(const QDomElement &element, const QString &version,
                                               const QString &source, double dpi) const
{
    return LineRecordReader::createLineProperty(element, version, source, dpi);
}

RectItemProperty IOManager::createRectProperty(const QDomElement &element, const QString &version,
                                               const QString &source, double dpi) const
{
    return ShapeRecordReader::createRectProperty(element, version, source, dpi);
}

EllipseItemProperty IOManager::createEllipseProperty(const QDomElement &element, const QString &version,
                                                     const QString &source, double dpi) const
{
    return ShapeRecordReader::createEllipseProperty(element, version, source, dpi);
}

TriangleItemProperty IOManager::createTriangleProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi) const
{
    return ShapeRecordReader::createTriangleProperty(element, version, source, dpi);
}

TextItemProperty IOManager::createTextProperty(const QDomElement &element, const QString &version,
                                               const QString &source, double dpi) const
{
    return TextRecordReader::createTextProperty(element, version, source, dpi);
}

ImageItemProperty IOManager::createImageProperty(const QDomElement &element, const QString &version,
                                                 const QString &source, double dpi) const
{
    return ImageRecordReader::createImageProperty(element, version, source, dpi);
}

BarcodeItemProperty IOManager::createBarcodeProperty(const QDomElement &element, const QString &version,
                                                     const QString &source, double dpi) const
{
    return CodeRecordReader::createBarcodeProperty(element, version, source, dpi);
}

QRCodeItemProperty IOManager::createQRCodeProperty(const QDomElement &element, const QString &version,
                                                   const QString &source, double dpi) const
{
    return CodeRecordReader::createQRCodeProperty(element, version, source, dpi);
}

RichTextItemProperty IOManager::createRichTextProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi) const
{
    return TextRecordReader::createRichTextProperty(element, version, source, dpi);
}

FontIconItemProperty IOManager::createFontIconProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi) const
{
    return FontIconRecordReader::createFontIconProperty(element, version, source, dpi);
}

GroupItemProperty IOManager::createGroupProperty(const QDomElement &element, const QString &version,
                                                 const QString &source, double dpi) const
{
    return GroupRecordReader::createGroupProperty(element, version, source, dpi);
}

TableItemProperty IOManager::createTableProperty(const QDomElement &element, const QString &version,
                                                 const QString &source, double dpi) const
{
    return TableRecordReader::createTableProperty(element, version, source, dpi);
}

QString IOManager::toXmlString(PaperItem *paper, const QList<QGraphicsItem *> &items) const
{
    return DocumentWriter::toXmlString(paper, items);
}

// Each file-level call below fetches documentKey() first, so saving and reading use the same 16
// bytes for as long as the setting is unchanged.
qint64 IOManager::saveXmlFile(PaperItem *paper, const QString &path, QString *error) const
{
    return DocumentFile::saveXmlFile(paper, path, documentKey(), error);
}

QString IOManager::readXmlFile(const QString &path) const
{
    return DocumentFile::readXmlText(path, documentKey());
}

bool IOManager::readXmlFile(const QString &path, const QString &fileName) const
{
    return DocumentFile::readXmlFile(path, fileName, documentKey());
}

bool IOManager::readXmlFile(const QByteArray &data, const QVariant &meta) const
{
    return DocumentFile::readXmlData(data, meta, documentKey());
}

bool IOManager::parseXmlDocument(QDomDocument document, const QVariant &meta) const
{
    return DocumentParser::parseXmlDocument(document, meta);
}

QString IOManager::readPreviewImage(const QString &path) const
{
    return DocumentFile::readPreviewImage(path, documentKey());
}

int IOManager::readDocumentExcelId(const QString &path) const
{
    return DocumentFile::readDocumentExcelId(path, documentKey());
}
