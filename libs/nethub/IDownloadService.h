#pragma once

#include "IService.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One download: into saveFile when toFile, else into memory. A download held
// in memory fails once the declared length or the bytes read pass maxBytes;
// one written to a file has no cap. Every download fails after the server
// configuration's time limit without a byte.
struct DownloadRequest
{
    static constexpr qint64 PictureMaxBytes = 8 * 1024 * 1024;
    static constexpr qint64 DocumentMaxBytes = 64 * 1024 * 1024;

    QString url;
    QString saveFile;
    bool toFile = false;
    qint64 maxBytes = PictureMaxBytes;
};

// url is the reply's URL, fully percent-encoded, valid during the call. A file
// download's data is the saved file's path in UTF-8; a memory download's is the
// body. code is the QNetworkReply::NetworkError value.
typedef int (*DownloadFinishedCallback)(const QString &url, const QByteArray &data, void *userData);
typedef int (*DownloadProgressCallback)(const QString &url, qint64 bytesReceived, qint64 bytesTotal,
                                        void *userData);
typedef int (*DownloadErrorCallback)(const QString &url, int code, void *userData);

// Downloads with their outcome reported once: the finished callback on success,
// the error callback on failure or cancel. A file download writes a temporary
// file beside the target and replaces the target only when it succeeds.
class IDownloadService : public IService
{
public:
    // 0 started, -1 not started (no callback follows). Any callback may be null;
    // progress is reported for file downloads.
    virtual int download(const DownloadRequest &request, void *userData, DownloadFinishedCallback finished,
                         DownloadProgressCallback progress, DownloadErrorCallback error) = 0;
    // Cancels the running downloads started with this user data. Always 0.
    virtual int cancel(void *userData) = 0;
    virtual int cancelAll() = 0;

protected:
    ~IDownloadService() = default;
};
