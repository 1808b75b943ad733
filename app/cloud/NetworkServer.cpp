#include "NetworkServer.h"

#include "AppContextLoader.h"
#include "FileItemData.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "Log.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>
#include <algorithm>

NetworkServer *NetworkServer::getInstance()
{
    static QMutex mutex;
    static NetworkServer *instance = nullptr;
    QMutexLocker lock(&mutex);
    if (!instance)
        instance = new NetworkServer;
    return instance;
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

namespace {

int cloudFileFinished(const QString &url, const QByteArray &data, void *userData)
{
    auto *server = static_cast<NetworkServer *>(userData);
    if (!server)
        return -1;
    emit server->downloadCloudFileFinishedSignal(url, QString::fromUtf8(data));
    return 0;
}

int cloudFileError(const QString &, int code, void *)
{
    LOG_ERROR("Downloaded error. errorCode = %d", code);
    return 0;
}

bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")) || name.contains('/') || name.contains('\\'))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

NetworkServer::NetworkServer()
{
    qRegisterMetaType<DownLoadFileInfo>("DownLoadFileInfo");
    // The download service may report from its own thread.
    connect(this, &NetworkServer::downloadCloudFileFinishedSignal, this,
            &NetworkServer::downloadCloudFileFinishedSlot, Qt::QueuedConnection);
}

QString NetworkServer::cloudFilePath(const DownLoadFileInfo &info)
{
    const QString name = info.id + '_' + info.fileName + '.' + info.ext;
    if (!isSafeFileName(name))
        return QString();
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString path = folder.absoluteFilePath(name);
    return QFileInfo(path).absolutePath() == folder.absolutePath() ? path : QString();
}

void NetworkServer::getCloudFileRequest(const QVariant &item)
{
    const auto file = item.value<FileItemData>();
    DownLoadFileInfo info;
    info.kind = file.kind;
    info.fileName = file.name;
    info.id = file.id;
    info.ext = file.ext.isEmpty() ? file.type : file.ext;
    info.url = file.url;
    info.hash = file.hash;
    info.cloudId = file.relatedId;
    const QString scheme = QUrl(info.url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        LOG_ERROR("not a web address: %s", info.url.toUtf8().constData());
        return;
    }
    const QString savePath = cloudFilePath(info);
    if (savePath.isEmpty()) {
        LOG_ERROR("refused cloud file name: %s", info.fileName.toUtf8().constData());
        return;
    }
    m_runningDownloads.insert(info.url, info);
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context) {
        LOG_ERROR("NULL == pContext");
        return;
    }
    // Services are looked up by name; their classes live in the service library.
    auto *service = static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
    if (!service)
        return;
    QDir().mkpath(QFileInfo(savePath).absolutePath());
    DownloadRequest request;
    request.url = info.url;
    request.saveFile = savePath;
    request.toFile = true;
    service->download(request, this, cloudFileFinished, nullptr, cloudFileError);
}

void NetworkServer::downloadCloudFileFinishedSlot(const QString &url, const QString &fileName)
{
    if (url.isEmpty() || fileName.isEmpty())
        return;
    const QUrl address(url);
    DownLoadFileInfo info;
    for (const QString &key : {address.toString(), QString::fromUtf8(address.toEncoded())}) {
        if (m_runningDownloads.contains(key)) {
            info = m_runningDownloads.take(key);
            break;
        }
    }
    if (info.kind == 0 || info.fileName.isEmpty())
        return;
    addDownloadFileInfo(fileName, info);
    emit downloadCloudFileSignal(fileName, QVariant::fromValue(info));
}
