/*
 * Refreshes the signed-in account, saves cloud files into the documents folder and fetches cloud
 * documents into memory to open them, through the application's download, preference and
 * host-probe services. A download is first entered in a URL-keyed table under its mutex; the
 * service's static callbacks only hand work back to the server's thread by a queued signal or
 * invocation, and there takeByUrl removes the entry before the file is recorded or the document
 * opened. Document meta maps are built from kMetaFields by kind, and a failed document emits
 * downloadTemplateFailedSignal once, for the request taken from the table.
 */
#include "NetworkServer.h"

#include "AppContextLoader.h"
#include "CloudRequestFrame.h"
#include "FileItemData.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "IHostProbeService.h"
#include "IHttpsService.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "NetworkRequest.h"
#include "PathHelpers.h"
#include "ProductInfoRewriter.h"
#include "UserLoginDataProc.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Addresses named by the server are fetched over https only: a plain http
// reply could be anyone's, and it would replace the program's own copy.
bool isHttpsAddress(const QString &url)
{
    // The comparison ignores case; a relative or schemeless string has an empty scheme and is
    // refused.
    return QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

IDownloadService *downloadService()
{
    // Without a context this logs and returns null, and callers then start no download.
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context) {
        LOG_ERROR("NULL == pContext");
        return nullptr;
    }
    return static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
}

// The entry a finished download belongs to: the service reports the reply's
// URL fully encoded, the table holds what was asked for.
template <class Table>
bool takeByUrl(Table &table, const QString &url, typename Table::mapped_type &found)
{
    const QUrl address(url);
    const QString candidates[] = {url, QString::fromUtf8(address.toEncoded()), address.toString()};
    for (const QString &key : candidates) {
        auto it = table.find(key);
        if (it != table.end()) {
            found = it.value();
            table.erase(it);
            return true;
        }
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (QUrl(it.key()).toEncoded() == address.toEncoded()) {
            found = it.value();
            table.erase(it);
            return true;
        }
    }
    return false;
}

// The document's meta map by kind: which request value each key takes.
enum class MetaForm
{
    Text,
    Number,
    EmptyText,
};

struct MetaField
{
    const char *metaKey;
    // Null for the row that always writes empty text.
    const char *requestKey;
    MetaForm form;
    unsigned kinds; // bit (1 << kind)
};

// A row applies to a kind when its mask holds the bit shifted by that kind's enum value.
constexpr unsigned kPublic = 1u << NetworkServer::PublicTemplate;
constexpr unsigned kOwn = 1u << NetworkServer::OwnDocument;
constexpr unsigned kProduct = 1u << NetworkServer::ProductTemplate;

// The two dbId rows cover different kinds, so neither overwrites the other; ProductTemplate is
// named only by fileName, so its meta holds fileName, docType and id alone.
const MetaField kMetaFields[] = {
    {"fileName", "name", MetaForm::Text, kPublic | kOwn | kProduct},
    {"fatherId", "filefolderid", MetaForm::Text, kPublic | kOwn},
    {"fileFolderName", "filefoldername", MetaForm::Text, kPublic | kOwn},
    {"dbId", nullptr, MetaForm::EmptyText, kPublic},
    {"dbId", "dbId", MetaForm::Text, kOwn},
    {"dbUrl", "dbUrl", MetaForm::Text, kOwn},
    {"dbExt", "dbExt", MetaForm::Text, kOwn},
    {"dbName", "dbName", MetaForm::Text, kOwn},
    {"dbHashValue", "dbHashValue", MetaForm::Text, kOwn},
    {"bgurl", "templateBackground", MetaForm::Text, kPublic | kOwn},
    {"fileType", "fileType", MetaForm::Number, kOwn},
    {"keyword", "keyword", MetaForm::Text, kPublic | kOwn},
    {"projectId", "projectId", MetaForm::Number, kPublic | kOwn},
    {"authority", "authority", MetaForm::Number, kPublic | kOwn},
    {"shareType", "shareType", MetaForm::Number, kPublic | kOwn},
};

} // namespace

// Example: an own document requested with id 7, fileType "2" and no keyword gets docType, id "7",
// fileType 2 and an empty keyword; Number rows take a missing or non-numeric value as 0.
QVariantMap NetworkServer::templateMeta(const QVariantMap &request, int kind)
{
    QVariantMap meta{{QStringLiteral("docType"), kind},
                     {QStringLiteral("id"), request.value(QStringLiteral("id")).toString()}};
    for (const MetaField &field : kMetaFields) {
        if (!(field.kinds & (1u << kind)))
            continue;
        const QVariant value = field.requestKey ? request.value(QLatin1String(field.requestKey)) : QVariant();
        switch (field.form) {
        case MetaForm::Text:
            meta.insert(QLatin1String(field.metaKey), value.toString());
            break;
        case MetaForm::Number:
            meta.insert(QLatin1String(field.metaKey), value.toInt());
            break;
        case MetaForm::EmptyText:
            meta.insert(QLatin1String(field.metaKey), QString());
            break;
        }
    }
    return meta;
}

namespace {

// The account keys a reply may replace, each only by a non-empty value.
const struct
{
    const char *replyKey;
    // The UserInfo member written through info.*field when the reply holds a non-empty value for
    // replyKey.
    QString UserInfo::*field;
} kAccountFields[] = {
    {"nickName", &UserInfo::username}, {"headImgUrl", &UserInfo::userphoto}, {"id", &UserInfo::userid},
    {"maccode", &UserInfo::maccode},   {"phone", &UserInfo::phone},
};

} // namespace

NetworkServer *NetworkServer::getInstance()
{
    static QMutex mutex;
    static NetworkServer *instance = nullptr;
    // Locked on every call, so the creation and every later read are serialized.
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new NetworkServer;
    return instance;
}

NetworkServer::NetworkServer()
{
    registerCloudFileMetaTypes();
    // The download service may report from its own thread: finishes are
    // handled on the server's.
    connect(this, &NetworkServer::downloadTemplateFinishedSignal, this,
            &NetworkServer::downloadTemplateFinishedSlot, Qt::QueuedConnection);
    connect(this, &NetworkServer::downloadCloudFileFinishedSignal, this,
            &NetworkServer::downloadCloudFileFinishedSlot, Qt::QueuedConnection);
}

// ---- account ----

void NetworkServer::getUserInfoRequest()
{
    // Without the option, machine-information or HTTPS service the refresh
    // waits quietly for the next machine-code reply.
    const CloudRequestFrame frame("NetworkServer::getUserInfoRequest",
                                  CloudRequestFrame::NeedsMachineIdentity | CloudRequestFrame::QuietOptions |
                                      CloudRequestFrame::QuietHttps);
    // The request's callback hands this server on as the receiver, through which the static
    // handler emits its signals.
    frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getServerUserinfo, QByteArray(), this,
               [this](const char *url, int code, const char *data) { getUserInfoCallback(url, code, data, this); });
}

// Returns -1 for a null receiver, an unreadable body or a reply without code; every readable reply
// with a code returns 0, including the logout case and a reply without data.
int NetworkServer::getUserInfoCallback(const char *, int code, const char *data, void *receiver)
{
    auto *server = static_cast<NetworkServer *>(receiver);
    if (!server) {
        LOG_ERROR("objectPtr == NULL");
        return -1;
    }
    LOG_TRACE("code = %d", code);
    const CloudReply parsed = CloudReply::read(CLOUD_CALLER, code, data, CloudReply::NullBodyUnreadable);
    if (parsed.isUnreadable())
        return -1;
    const QJsonObject &reply = parsed.object;
    if (!reply.contains(QLatin1String("code"))) {
        // The reply may carry the machine code: only its size is logged.
        LOG_ERROR("data length = %d", parsed.body.size());
        return -1;
    }
    // A code other than 100 is taken as the end of the session: logoutSignal is emitted and
    // nothing stored changes.
    if (reply.value(QLatin1String("code")).toInt() != 100) {
        emit server->logoutSignal();
        return 0;
    }
    if (!reply.contains(QLatin1String("data")))
        return 0;
    const QVariantMap values = reply.value(QLatin1String("data")).toVariant().toMap();
    // Starts from the stored user info, so the token and any field the reply leaves out or empty
    // keep their values; data with an empty nickName and a new phone changes only the phone.
    UserInfo info = IOManager::instance()->getUserInfo();
    for (const auto &field : kAccountFields) {
        const QString value = values.value(QLatin1String(field.replyKey)).toString();
        if (!value.isEmpty())
            info.*field.field = value;
    }
    // The token passed on is the stored one; no reply key can change it.
    UserLoginDataProc::getInstance().setUserLoginData(QVariantMap{{QStringLiteral("token"), info.token},
                                                                  {QStringLiteral("username"), info.username},
                                                                  {QStringLiteral("userphoto"), info.userphoto},
                                                                  {QStringLiteral("userid"), info.userid},
                                                                  {QStringLiteral("maccode"), info.maccode},
                                                                  {QStringLiteral("phone"), info.phone}});
    return 0;
}

// ---- cloud files ----

DownLoadFileInfo NetworkServer::getDownloadFileInfo(const QString &localPath) const
{
    QMutexLocker lock(&m_downloadsMutex);
    return m_downloads.value(localPath);
}

void NetworkServer::addDownloadFileInfo(const QString &localPath, const DownLoadFileInfo &info)
{
    QMutexLocker lock(&m_downloadsMutex);
    m_downloads.insert(localPath, info);
}

DownLoadFileInfo NetworkServer::runningDownload(const QString &url) const
{
    QMutexLocker lock(&m_downloadsMutex);
    return m_runningDownloads.value(url);
}

int NetworkServer::runningDownloadCount() const
{
    QMutexLocker lock(&m_downloadsMutex);
    return m_runningDownloads.size();
}

QString NetworkServer::cloudFileSavePath(const DownLoadFileInfo &info, const QString &folder)
{
    // Each part goes through safeNamePart before joining; with id 12, name label and extension
    // pdf, when those need no change, the name is 12_label.pdf. An empty id and name give an empty
    // path, which getCloudFileRequest refuses.
    const QString id = safeNamePart(info.id);
    const QString name = safeNamePart(info.name);
    if (id.isEmpty() && name.isEmpty())
        return QString();
    return pathInsideFolder(folder, id + QLatin1Char('_') + name + QLatin1Char('.') + safeNamePart(info.extension));
}

int NetworkServer::downloadFileFinished(const QString &url, const QByteArray &data, void *receiver)
{
    // Runs on the download service's side, so it only emits the queued signal; the bytes are
    // passed on as the saved file's name.
    auto *server = static_cast<NetworkServer *>(receiver);
    if (!server)
        return -1;
    emit server->downloadCloudFileFinishedSignal(url, QString::fromUtf8(data));
    return 0;
}

int NetworkServer::downloadFileError(const QString &url, int code, void *receiver)
{
    LOG_ERROR("Downloaded error. errorCode = %d", code);
    // Removal of the running entry is queued to the server's thread; 0 is returned even without a
    // receiver.
    if (auto *server = static_cast<NetworkServer *>(receiver))
        QMetaObject::invokeMethod(server, [server, url] { server->dropRunningDownload(url); },
                                  Qt::QueuedConnection);
    return 0;
}

void NetworkServer::dropRunningDownload(const QString &url)
{
    QMutexLocker lock(&m_downloadsMutex);
    DownLoadFileInfo dropped;
    takeByUrl(m_runningDownloads, url, dropped);
}

void NetworkServer::getCloudFileRequest(const QVariant &item)
{
    const DownLoadFileInfo info = downloadInfoOf(FileItemData::fromVariant(item));
    // The address and the save path are checked before the entry is stored, so a refused file
    // leaves no entry behind.
    if (!isHttpsAddress(info.url)) {
        LOG_ERROR("not an https address: %s", qUtf8Printable(info.url));
        return;
    }
    const QString folder = writableLocation(QStandardPaths::DocumentsLocation);
    const QString savePath = cloudFileSavePath(info, folder);
    if (savePath.isEmpty()) {
        LOG_ERROR("Refused file name of download: %s", qUtf8Printable(info.url));
        return;
    }
    {
        QMutexLocker lock(&m_downloadsMutex);
        // Stored before the service starts, so a finish reported at once already finds its entry.
        m_runningDownloads.insert(info.url, info);
    }
    IDownloadService *service = downloadService();
    if (!service)
        return;
    QDir().mkpath(folder);
    DownloadRequest request;
    request.url = info.url;
    request.saveFile = savePath;
    request.toFile = true;
    // A non-zero return means the download never started, so its entry is removed here.
    if (service->download(request, this, &downloadFileFinished, nullptr, &downloadFileError) != 0)
        dropRunningDownload(info.url);
}

void NetworkServer::downloadCloudFileFinishedSlot(const QString &url, const QString &filename)
{
    if (url.isEmpty() || filename.isEmpty())
        return;
    DownLoadFileInfo info;
    {
        QMutexLocker lock(&m_downloadsMutex);
        takeByUrl(m_runningDownloads, url, info);
    }
    // Folder entries and entries without a name are taken from the table but neither recorded nor
    // reported.
    if (info.kind == FileType::Folder || info.name.isEmpty())
        return;
    // Recorded under the saved file's name, where getDownloadFileInfo finds it.
    addDownloadFileInfo(filename, info);
    emit downloadCloudFileSignal(filename, QVariant::fromValue(info));
}

// ---- cloud documents ----

template <int Kind>
int NetworkServer::downloadTemplateFinished(const QString &url, const QByteArray &data, void *receiver)
{
    // Kind is fixed per instantiation because the service's callback carries only the URL and the
    // data; startTemplateDownload picks the instantiation matching the request's kind.
    auto *server = static_cast<NetworkServer *>(receiver);
    if (!server)
        return -1;
    emit server->downloadTemplateFinishedSignal(url, data, Kind);
    return 0;
}

int NetworkServer::downloadTemplateError(const QString &url, int code, void *receiver)
{
    LOG_ERROR("Downloaded error. errorCode = %d", code);
    auto *server = static_cast<NetworkServer *>(receiver);
    if (!server)
        return -1;
    // The failure is queued to the server's thread; an URL already taken yields an empty request,
    // and failTemplate then emits nothing.
    QMetaObject::invokeMethod(
        server, [server, url] { server->failTemplate(server->takeTemplateRequest(url)); }, Qt::QueuedConnection);
    return 0;
}

void NetworkServer::getMyTemplateRequest(const QVariant &request)
{
    startTemplateDownload(request, OwnDocument);
}

void NetworkServer::getCloudTemplateRequest(const QVariant &request)
{
    // Only PublicTemplate and ProductTemplate pass through from docType; any other value becomes
    // 0, and only a kind with a callback below is downloaded.
    const int docType = request.toMap().value(QStringLiteral("docType")).toInt();
    startTemplateDownload(request, docType == PublicTemplate || docType == ProductTemplate ? docType : 0);
}

bool NetworkServer::isTemplateRequestRunning(const QString &url) const
{
    QMutexLocker lock(&m_templateMutex);
    return m_templateRequests.contains(url);
}

void NetworkServer::startTemplateDownload(const QVariant &request, int kind)
{
    const QVariantMap map = request.toMap();
    if (map.isEmpty())
        return;
    // The document's file URL keys the table; a second request for a key still pending returns
    // silently, with no failure signal.
    const QString key = map.value(QStringLiteral("file")).toString();
    {
        QMutexLocker lock(&m_templateMutex);
        // The earlier download of the same document is still expected.
        if (m_templateRequests.contains(key))
            return;
        m_templateRequests.insert(key, request);
    }
    // The download starts outside the lock: a service that reports a failure
    // at once must find the table free.
    const DownloadFinishedCallback finished = kind == PublicTemplate    ? &downloadTemplateFinished<PublicTemplate>
                                              : kind == OwnDocument     ? &downloadTemplateFinished<OwnDocument>
                                              : kind == ProductTemplate ? &downloadTemplateFinished<ProductTemplate>
                                                                        : nullptr;
    // Each failure takes back the entry just stored, so failTemplate emits with its file and id
    // and the key can be asked for again.
    if (!finished) {
        LOG_ERROR("docType = %d opens no document", map.value(QStringLiteral("docType")).toInt());
        failTemplate(takeTemplateRequest(key));
        return;
    }
    if (!isHttpsAddress(key)) {
        LOG_ERROR("not an https address: %s", qUtf8Printable(key));
        failTemplate(takeTemplateRequest(key));
        return;
    }
    IDownloadService *service = downloadService();
    DownloadRequest download;
    download.url = key;
    download.toFile = false;
    // Kept in memory and capped by the document size limit, since the bytes are handed straight to
    // the reader.
    download.maxBytes = DownloadRequest::DocumentMaxBytes;
    // A missing service fails the request the same way a refused download does.
    if (!service || service->download(download, this, finished, nullptr, &downloadTemplateError) != 0)
        failTemplate(takeTemplateRequest(key));
}

QVariantMap NetworkServer::takeTemplateRequest(const QString &url)
{
    QVariant request;
    QMutexLocker lock(&m_templateMutex);
    // An empty map comes back when nothing matched, so a late or repeated finish or failure does
    // nothing.
    takeByUrl(m_templateRequests, url, request);
    return request.toMap();
}

void NetworkServer::failTemplate(const QVariantMap &request)
{
    if (request.isEmpty())
        return;
    emit downloadTemplateFailedSignal(request.value(QStringLiteral("file")).toString(),
                                      request.value(QStringLiteral("id")).toString());
}

void NetworkServer::downloadTemplateFinishedSlot(const QString &url, const QByteArray &data, int docType)
{
    // The kind comes from the callback's instantiation, not from the request's docType.
    const QVariantMap request = takeTemplateRequest(url);
    if (request.isEmpty())
        return;
    openDownloadedTemplate(request, data, docType);
}

void NetworkServer::openDownloadedTemplate(const QVariantMap &request, QByteArray data, int kind)
{
    const QString id = request.value(QStringLiteral("id")).toString();
    const QVariantMap meta = templateMeta(request, kind);
    const int authority = meta.value(QStringLiteral("authority")).toInt();
    // Fast-print documents leave here with their raw text and meta: they are neither rewritten nor
    // read, and no failure is reported for them.
    if (kind == OwnDocument && authority == FastPrintAuthority) {
        emit fastPrintSignal(id, QString::fromUtf8(data), meta);
        return;
    }
    // data is taken by value so that a product template's bytes can be replaced here.
    if (kind == ProductTemplate)
        data = replaceProductInfoDDL(data);
    // Empty bytes after rewriting, or a document the reader refuses, emit the failure with the
    // request's file and id.
    if (data.isEmpty() || !IOManager::instance()->readXmlFile(data, QVariant(meta))) {
        failTemplate(request);
        return;
    }
    emit openTemplateSignal(request.value(QStringLiteral("file")).toString(), id);
    emit tabIndexChangedSignal(1);
    // The print preview opens only for an own document with authority 1 inside a project, that is,
    // with a projectId above 0.
    if (kind == OwnDocument && authority == 1 && request.value(QStringLiteral("projectId")).toInt() > 0)
        emit openPrintPreviewPageSignal(1);
}

QByteArray NetworkServer::replaceProductInfoDDL(const QByteArray &xml)
{
    // The rewrite is driven by IOManager's prompt value map, dereferenced as it is returned.
    return ProductInfoRewriter(*IOManager::instance()->promptValueMap()).rewrite(xml);
}

// ---- about and device information ----

void NetworkServer::aboutInfomationRequestSlot(const QByteArray &byteArray)
{
    // Serves one reply: after passing the first body on, it disconnects itself from
    // NetworkRequest's body-only replyData.
    emit setAboutInfomationSignal(byteArray);
    disconnect(NetworkRequest::getInstance(), QOverload<const QByteArray &>::of(&NetworkRequest::replyData), this,
               &NetworkServer::aboutInfomationRequestSlot);
}

QString NetworkServer::getDeviceInfo()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    // Empty text without an application context or host probe; a missing preference service gives
    // version 3.0.0.
    if (!context)
        return QString();
    auto *probe = static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
    if (!probe)
        return QString();
    auto *prefs = static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface"));
    // reqTime is the current time in milliseconds, stored as a double because JSON numbers are
    // doubles.
    const QJsonObject info{
        {QStringLiteral("reqTime"), double(QDateTime::currentMSecsSinceEpoch())},
        {QStringLiteral("model"), QString::fromUtf8(probe->getSystemType())},
        {QStringLiteral("version"), prefs ? QString::fromUtf8(prefs->getVersion()) : QStringLiteral("3.0.0")},
        {QStringLiteral("equip"), 3},
        {QStringLiteral("src"), 2},
        {QStringLiteral("equipMeid"), QString::fromUtf8(probe->getDeviceId())},
        {QStringLiteral("equipVersion"), QString::fromUtf8(probe->getOsVersion())},
        {QStringLiteral("device"), QStringLiteral("pc")},
    };
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
}
