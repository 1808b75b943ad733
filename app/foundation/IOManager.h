#pragma once

#include "AccountPassword.h"
#include "OptionConfig.h"
#include "PaperProperty.h"
#include "RecentFileInfo.h"
#include "SettingsCatalog.h"
#include "UserInfo.h"
#include "WindowInfo.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class PaperItem;
class QDomDocument;
class QDomElement;
class QDomNode;
class QGraphicsItem;
struct BarcodeItemProperty;
struct EllipseItemProperty;
struct FontIconItemProperty;
struct GroupItemProperty;
struct ImageItemProperty;
struct LineItemProperty;
struct QRCodeItemProperty;
struct RectItemProperty;
struct RichTextItemProperty;
struct ShareFieldProperty;
struct TableItemProperty;
struct TextItemProperty;
struct TriangleItemProperty;

// The program's per-user settings: the INI files of the settings folder, the
// recent-documents list and the account record. Every read opens its file anew;
// only the folders, the account record and the last label settings are held.
class IOManager : public QObject
{
    Q_OBJECT

public:
    static IOManager *instance();

    OptionConfig readOptionConfig() const;
    void writeOptionConfig(int language, int savepath, int printoperate, int printnumrecord,
                           int printtablechecked, int unitMeasurement);

    // With "config.ini" present, takes the five held folders from it.
    void readFilePathConfig();
    void writeOpenFilePath(const QString &path);
    void writeSaveFilePath(const QString &path);
    void writeDatabaseFilePath(const QString &path);
    void writeDefaultImagePath(const QString &path);
    void writeDefaultPdfPath(const QString &path);
    QString openFilePath() const;
    QString saveFilePath() const;
    QString databaseFilePath() const;
    QString defaultImagePath() const;
    QString defaultPdfPath() const;

    QString readInstallFlag() const;
    void writeInstallFlag();
    QString readCompanyKey() const;
    void writeCompanyKey(const QString &key);

    WindowInfo readWindowInfo() const;
    void writeWindowInfo(const WindowInfo &info);
    int readPrintViewHeight() const;
    void writePrintViewHeight(int height);

    // "version.ini"; a missing file is written with the default and answered.
    QString readVersionConfig();

    AccountPassword readAccountPassword() const;
    void writeAccountPassword(const QString &account, const QString &password);

    PaperProperty getPaperProperty() const;
    void setPaperProperty(const PaperProperty &property);

    // The account record: read once from "userinfo.ini"; changes are held in
    // memory only, so "userinfo.ini" is never written.
    UserInfo readUserInfo() const;
    UserInfo getUserInfo() const;
    void saveUserInfo(const UserInfo &info);

    QByteArray readRecentFiles() const;
    QStringList recentFilePaths(const QByteArray &content) const;
    void addRecentFile(const RecentFileInfo &info);
    void removeRecentFile(const QString &id);
    QString modifyRecentFile(const QString &id, const QString &newTitle);
    void clearRecentFiles();

    // The 16 bytes that encipher documents.
    QByteArray documentKey() const;
    // The request key used when the machine's identity is unknown.
    QByteArray fallbackRequestKey() const;
    // Base64 of the cloud service's public key, empty when none is configured.
    QByteArray builtInPublicKey() const;

    // The settings folder, created when missing.
    QString settingsFolder() const;

    // Label documents. The readers live with the document subsystem; these
    // are the entry points the rest of the program reads documents through.
    // Stateless, so the print job may call them on its own thread.
    PaperProperty parsePaperProperty(const QString &document) const;
    void parsePaperAttributes(const QDomElement &paper, PaperProperty &record) const;
    int parseShareFieldProperty(const QDomNode &node, const QString &version, const QString &source,
                                ShareFieldProperty &fields) const;
    void parseDrawObjects(const QDomNode &parent, QGraphicsItem *parentItem, const QString &version,
                          const QString &source, double dpi, bool design, int authority) const;
    LineItemProperty createLineProperty(const QDomElement &element, const QString &version,
                                        const QString &source, double dpi) const;
    RectItemProperty createRectProperty(const QDomElement &element, const QString &version,
                                        const QString &source, double dpi) const;
    EllipseItemProperty createEllipseProperty(const QDomElement &element, const QString &version,
                                              const QString &source, double dpi) const;
    TriangleItemProperty createTriangleProperty(const QDomElement &element, const QString &version,
                                                const QString &source, double dpi) const;
    TextItemProperty createTextProperty(const QDomElement &element, const QString &version,
                                        const QString &source, double dpi) const;
    ImageItemProperty createImageProperty(const QDomElement &element, const QString &version,
                                          const QString &source, double dpi) const;
    BarcodeItemProperty createBarcodeProperty(const QDomElement &element, const QString &version,
                                              const QString &source, double dpi) const;
    QRCodeItemProperty createQRCodeProperty(const QDomElement &element, const QString &version,
                                            const QString &source, double dpi) const;
    RichTextItemProperty createRichTextProperty(const QDomElement &element, const QString &version,
                                                const QString &source, double dpi) const;
    FontIconItemProperty createFontIconProperty(const QDomElement &element, const QString &version,
                                                const QString &source, double dpi) const;
    GroupItemProperty createGroupProperty(const QDomElement &element, const QString &version,
                                          const QString &source, double dpi) const;
    TableItemProperty createTableProperty(const QDomElement &element, const QString &version,
                                          const QString &source, double dpi) const;

    // Writing and opening whole documents (GUI thread: they read or build
    // live scene items).
    QString toXmlString(PaperItem *paper, const QList<QGraphicsItem *> &items) const;
    // Bytes written, or -1 with the previous file kept and the reason in error.
    qint64 saveXmlFile(PaperItem *paper, const QString &path, QString *error = nullptr) const;
    // The document text, re-serialised; "" when missing or unreadable.
    QString readXmlFile(const QString &path) const;
    // Opens the local file in a new design tab.
    bool readXmlFile(const QString &path, const QString &fileName) const;
    // Opens a downloaded document; meta holds the map of where it came from.
    bool readXmlFile(const QByteArray &data, const QVariant &meta) const;
    bool parseXmlDocument(QDomDocument document, const QVariant &meta) const;
    QString readPreviewImage(const QString &path) const;
    // The document's cloud data-file id, or -1.
    int readDocumentExcelId(const QString &path) const;
    // Values for the typed-in segments of downloaded labels, by prompt name.
    QMap<QString, QString> *promptValueMap() { return &m_promptValueMap; }

private:
    IOManager();

    QString settingsFile(const char *name) const;
    QVariant readSetting(Setting id, const QVariant &held = QVariant()) const;
    void writeSettings(std::initializer_list<std::pair<Setting, QVariant>> values) const;
    QByteArray sixteenByteKey(Setting id, const char *fallback) const;
    QString recentFile() const;
    void setHeldFolder(QString &folder, Setting id, const QString &path);
    QString heldFolder(const QString &folder) const;

    mutable QMutex m_mutex; // the held members may be read off the GUI thread
    PaperProperty m_paperProperty;
    UserInfo m_userInfo;
    QString m_openFilePath;
    QString m_saveFilePath;
    QString m_databaseFilePath;
    QString m_defaultImagePath;
    QString m_defaultPdfPath;
    QMap<QString, QString> m_promptValueMap;
};
