#pragma once

#include "IDownloadService.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <memory>

// One download, over https only. A file download writes a temporary file beside
// the target, opened when the first data arrives, and replaces the target only
// once the whole body arrived without error with a 2xx status.
class DownloadTask : public QObject
{
    Q_OBJECT

public:
    DownloadTask() = default;
    ~DownloadTask() override;

    void setCallbacks(DownloadFinishedCallback finished, DownloadProgressCallback progress,
                      DownloadErrorCallback error);
    void setUserData(void *userData) { m_userData = userData; }
    void *userData() const { return m_userData; }

    // 0 started, -1 not started. A download held in memory fails past
    // maxBytes (0: no cap); one into a file has none.
    int downloadFile(const QString &url, const QString &saveFile, bool toFile, qint64 maxBytes = 0);
    // Aborts a running transfer; the task then reports the cancel error.
    void cancel();

signals:
    void downloadFinishSignal(QString url, QString saveFile);
    void downloadFinishSignal(QString url, QByteArray byteArray);
    void downloadProgressSignal(qint64 bytesReceived, qint64 bytesTotal);
    void downloadErrorSignal(QNetworkReply::NetworkError code);
    void requestFinished(DownloadTask *task);

private slots:
    void downloadFinished();
    void downloadFinishedByteArray();
    void downloadData();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadError(QNetworkReply::NetworkError code);

private:
    // Fails the reply after the configured time without a byte, or past maxBytes.
    void watchLimits(qint64 maxBytes);
    bool openTarget(const QString &saveFile);
    bool succeededSoFar() const;
    void reportError(const QString &url, int code);
    void dropReply();

    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file; // open only while data arrives
    QString m_saveFile;
    bool m_toFile = false;
    bool m_writeFailed = false;
    DownloadFinishedCallback m_finished = nullptr;
    DownloadProgressCallback m_progress = nullptr;
    DownloadErrorCallback m_error = nullptr;
    void *m_userData = nullptr;
};
