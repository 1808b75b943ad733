#include "DownloadTask.h"

#include "Log.h"
#include "Networkmanager.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

DownloadTask::~DownloadTask()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void DownloadTask::setCallbacks(DownloadFinishedCallback finished, DownloadProgressCallback progress,
                                DownloadErrorCallback error)
{
    m_finished = finished;
    m_progress = progress;
    m_error = error;
}

int DownloadTask::downloadFile(const QString &url, const QString &saveFile, bool toFile)
{
    QNetworkAccessManager *manager = Networkmanager::instance()->networkAccessManager();
    if (!manager) {
        LOG_ERROR("NULL == networkAccessManager");
        return -1;
    }
    m_toFile = toFile;
    QNetworkRequest request{QUrl(url)};
    request.setSslConfiguration(Networkmanager::instance()->sslConfiguration());
    if (!toFile) {
        m_reply = manager->get(request);
        if (!m_reply) {
            LOG_ERROR("%s", "");
            return -1;
        }
        connect(m_reply, &QNetworkReply::finished, this, &DownloadTask::downloadFinishedByteArray);
        connect(m_reply, &QNetworkReply::errorOccurred, this, &DownloadTask::downloadError);
        return 0;
    }

    if (saveFile.isEmpty()) {
        LOG_ERROR("saveFile.isEmpty()");
        return -1;
    }
    if (QFile::exists(saveFile))
        LOG_TRACE("Exist file. %s", saveFile.toUtf8().constData());
    m_file = std::make_unique<QSaveFile>(saveFile);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        LOG_ERROR("opened file fail. %s", saveFile.toUtf8().constData());
        return -1;
    }
    m_reply = manager->get(request);
    if (!m_reply) {
        LOG_ERROR("GET request fail. NULL == m_reply");
        m_file->cancelWriting();
        m_file.reset();
        return -1;
    }
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTask::downloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTask::downloadData);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &DownloadTask::downloadProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &DownloadTask::downloadError);
    return 0;
}

void DownloadTask::cancel()
{
    if (m_reply && m_reply->isRunning())
        m_reply->abort(); // reports the cancel error and completion at once
}

void DownloadTask::downloadData()
{
    if (!m_file || !m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (m_file->write(data) != data.size())
        m_writeFailed = true;
}

void DownloadTask::downloadFinished()
{
    if (!m_reply)
        return;
    const QString url = m_reply->url().toString(QUrl::FullyEncoded);
    const QNetworkReply::NetworkError error = m_reply->error();
    if (error == QNetworkReply::NoError)
        downloadData();
    dropReply();

    QString fileName;
    bool saved = false;
    if (m_file) {
        fileName = m_file->fileName();
        if (error == QNetworkReply::NoError && !m_writeFailed)
            saved = m_file->commit();
        else
            m_file->cancelWriting();
        m_file.reset();
    }
    LOG_TRACE("%s", "");
    if (saved) {
        emit downloadFinishSignal(url, fileName);
        if (m_finished)
            m_finished(url, fileName.toUtf8(), m_userData);
    } else {
        // A failed transfer keeps the earlier file; so does one that could not be
        // written out, which has no network error of its own.
        reportError(url, error != QNetworkReply::NoError ? error : QNetworkReply::UnknownContentError);
    }
    emit requestFinished(this);
}

void DownloadTask::downloadFinishedByteArray()
{
    if (!m_reply) {
        LOG_ERROR("NULL == m_reply");
        return;
    }
    const QString url = m_reply->url().toString(QUrl::FullyEncoded);
    const QNetworkReply::NetworkError error = m_reply->error();
    const QByteArray body = m_reply->readAll();
    const QString replyUrl = m_reply->url().toString();
    dropReply();
    if (error == QNetworkReply::NoError) {
        emit downloadFinishSignal(replyUrl, body);
        if (m_finished)
            m_finished(url, body, m_userData);
    } else {
        reportError(url, error);
    }
    emit requestFinished(this);
}

void DownloadTask::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    emit downloadProgressSignal(bytesReceived, bytesTotal);
    if (m_progress && m_reply)
        m_progress(m_reply->url().toString(QUrl::FullyEncoded), bytesReceived, bytesTotal, m_userData);
}

// Reported once, at completion.
void DownloadTask::downloadError(QNetworkReply::NetworkError code)
{
    emit downloadErrorSignal(code);
}

void DownloadTask::reportError(const QString &url, int code)
{
    if (m_error)
        m_error(url, code, m_userData);
}

void DownloadTask::dropReply()
{
    if (m_reply->isOpen())
        m_reply->close();
    m_reply->deleteLater();
    m_reply = nullptr;
}
