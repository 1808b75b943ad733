#include "NetworkServer.h"

#include "AppContextLoader.h"
#include "FileItemData.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "Log.h"
#include "PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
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

// The last part of a server's name, refused (empty) when that part could
// still leave the folder or holds control characters.
QString safePart(const QString &text)
{
    const QString part = text.mid(std::max(text.lastIndexOf('/'), text.lastIndexOf('\\')) + 1);
    if (part.contains(QLatin1String("..")))
        return QString();
    for (const QChar c : part)
        if (c.category() == QChar::Other_Control)
            return QString();
    return part;
}

int downloadFinished(const QString &url, const QByteArray &data, void *userData)
{
    auto *server = static_cast<NetworkServer *>(userData);
    if (!server)
        return -1;
    const QString fileName = QString::fromUtf8(data);
    QMetaObject::invokeMethod(
        server, [server, url, fileName] { emit server->downloadCloudFileFinishedSignal(url, fileName); },
        Qt::QueuedConnection);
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

QString NetworkServer::cloudFileSavePath(const DownLoadFileInfo &info, const QString &folder)
{
    const QString id = safePart(info.id);
    const QString name = safePart(info.fileName);
    const QString ext = safePart(info.ext);
    if (id.isEmpty() && name.isEmpty())
        return QString();
    const QString fileName = id + QLatin1Char('_') + name + QLatin1Char('.') + ext;
    const QDir dir(folder);
    const QString path = QDir::cleanPath(dir.absoluteFilePath(fileName));
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        return QString();
    return path;
}

void NetworkServer::getCloudFileRequest(const QVariant &item)
{
    const DownLoadFileInfo info = downloadRecordOf(item.value<FileItemData>());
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
    DownloadRequest request;
    request.url = info.url;
    request.saveFile = cloudFileSavePath(info, writableLocation(QStandardPaths::DocumentsLocation));
    request.toFile = true;
    if (request.saveFile.isEmpty()) {
        LOG_ERROR("Refused file name of download: %s", qUtf8Printable(info.url));
        return;
    }
    service->download(request, this, &downloadFinished, nullptr, &downloadFileError);
}
