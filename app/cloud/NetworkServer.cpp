#include "NetworkServer.h"

#include "AppContextLoader.h"
#include "FileItemData.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "Log.h"
#include "PathHelpers.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>

namespace {

DownLoadFileInfo downloadRecordOf(const FileItemData &item)
{
    DownLoadFileInfo info;
    info.kind = item.kind;
    info.fileName = item.name;
    info.id = item.id;
    info.ext = item.extension;
    info.url = item.fileUrl;
    info.hash = item.hashValue;
    info.cloudId = item.linkedId;
    return info;
}

bool isWebAddress(const QString &url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The download service may report from its own thread: the finish is handled
// on the server's.
int downloadFinished(const QString &url, const QByteArray &data, void *userData)
{
    auto *server = static_cast<NetworkServer *>(userData);
    if (!server)
        return -1;
    emit server->downloadCloudFileFinishedSignal(url, QString::fromUtf8(data));
    return 0;
}

int downloadFileError(const QString &, int code, void *)
{
    LOG_ERROR("Downloaded error. errorCode = %d", code);
    return 0;
}

} // namespace

NetworkServer *NetworkServer::getInstance()
{
    static QMutex mutex;
    static NetworkServer *instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new NetworkServer;
    return instance;
}

NetworkServer::NetworkServer()
{
    qRegisterMetaType<DownLoadFileInfo>("DownLoadFileInfo");
    connect(this, &NetworkServer::downloadCloudFileFinishedSignal, this,
            &NetworkServer::downloadCloudFileFinishedSlot, Qt::QueuedConnection);
}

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
    const QString id = safeNamePart(info.id);
    const QString name = safeNamePart(info.fileName);
    if (id.isEmpty() && name.isEmpty())
        return QString();
    return pathInsideFolder(folder, id + QLatin1Char('_') + name + QLatin1Char('.') + safeNamePart(info.ext));
}

void NetworkServer::getCloudFileRequest(const QVariant &item)
{
    const DownLoadFileInfo info = downloadRecordOf(item.value<FileItemData>());
    if (!isWebAddress(info.url)) {
        LOG_ERROR("not a web address: %s", qUtf8Printable(info.url));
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
        m_runningDownloads.insert(info.url, info);
    }
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context) {
        LOG_ERROR("NULL == pContext");
        return;
    }
    auto *service = static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
    if (!service)
        return;
    QDir().mkpath(folder);
    DownloadRequest request;
    request.url = info.url;
    request.saveFile = savePath;
    request.toFile = true;
    service->download(request, this, &downloadFinished, nullptr, &downloadFileError);
}

void NetworkServer::downloadCloudFileFinishedSlot(const QString &url, const QString &fileName)
{
    if (url.isEmpty() || fileName.isEmpty())
        return;
    const QUrl address(url);
    DownLoadFileInfo info;
    {
        QMutexLocker lock(&m_downloadsMutex);
        for (const QString &key : {address.toString(), QString::fromUtf8(address.toEncoded())}) {
            if (m_runningDownloads.contains(key)) {
                info = m_runningDownloads.take(key);
                break;
            }
        }
    }
    if (info.kind == 0 || info.fileName.isEmpty())
        return;
    addDownloadFileInfo(fileName, info);
    emit downloadCloudFileSignal(fileName, QVariant::fromValue(info));
}
