/*
 * Carries one https GET to completion, either into memory or into a file. downloadFile checks the
 * scheme, tests that a file target can be written, starts the request and connects the reply's
 * signals for the chosen mode. For a file, downloadData writes each chunk into a QSaveFile opened
 * on first data. downloadFinished commits it only for a 2xx reply with no error and no failed
 * write. The in-memory path hands over the whole body instead. Either way, the task reports
 * through its callbacks and signals and then emits requestFinished for its owner.
 */
#include "DownloadTask.h"

#include "Log.h"
#include "Networkmanager.h"
#include "ReplyLimits.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

DownloadTask::~DownloadTask()
{
    // A reply still held means the task never finished. It is disconnected first, so the abort's
    // signals never reach this object while it is being destroyed.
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

int DownloadTask::downloadFile(const QString &url, const QString &saveFile, bool toFile, qint64 maxBytes)
{
    QNetworkAccessManager *manager = Networkmanager::instance()->networkAccessManager();
    if (!manager) {
        LOG_ERROR("NULL == networkAccessManager");
        return -1;
    }
    const QUrl address(url);
    if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        LOG_ERROR("Refused download that is not https: %s",
                  address.toDisplayString(QUrl::RemoveQuery).toUtf8().constData());
        return -1;
    }
    m_toFile = toFile;
    QNetworkRequest request{address};
    request.setSslConfiguration(Networkmanager::instance()->sslConfiguration());
    // In memory, only the limits and completion are watched; the body is taken in one piece at the
    // end.
    if (!toFile) {
        m_reply = manager->get(request);
        if (!m_reply) {
            LOG_ERROR("%s", "");
            return -1;
        }
        watchLimits(maxBytes);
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
    // The target must be writable now; the file itself opens when data comes, so
    // queued downloads hold no descriptors.
    if (!openTarget(saveFile)) {
        LOG_ERROR("opened file fail. %s", saveFile.toUtf8().constData());
        return -1;
    }
    // Cancelling and then committing discards the test file's temporary without replacing the
    // target, so an existing file survives.
    m_file->cancelWriting();
    m_file->commit();
    m_file.reset();
    m_saveFile = saveFile;
    m_reply = manager->get(request);
    if (!m_reply) {
        LOG_ERROR("GET request fail. NULL == m_reply");
        return -1;
    }
    watchLimits(0); // a file on disk has no cap
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTask::downloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTask::downloadData);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &DownloadTask::downloadProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &DownloadTask::downloadError);
    return 0;
}

void DownloadTask::watchLimits(qint64 maxBytes)
{
    ReplyLimits::watch(m_reply, Networkmanager::instance()->timeoutMs(), ReplyLimits::Clock::SinceLastByte, maxBytes);
}

void DownloadTask::cancel()
{
    if (m_reply && m_reply->isRunning())
        m_reply->abort(); // reports the cancel error and completion at once
}

bool DownloadTask::openTarget(const QString &saveFile)
{
    // QSaveFile writes to a temporary file beside saveFile; the target changes only at commit.
    m_file = std::make_unique<QSaveFile>(saveFile);
    if (m_file->open(QIODevice::WriteOnly))
        return true;
    m_file.reset();
    return false;
}

void DownloadTask::downloadData()
{
    // Writing stops after a failed write, or once the status is outside 2xx, so an error page
    // never lands in the file.
    if (!m_reply || m_writeFailed || !succeededSoFar())
        return;
    if (!m_file && !openTarget(m_saveFile)) {
        LOG_ERROR("opened file fail. %s", m_saveFile.toUtf8().constData());
        m_writeFailed = true;
        return;
    }
    const QByteArray data = m_reply->readAll();
    // A short write marks the task failed. Later chunks are skipped, and the temporary file is
    // discarded at finish.
    if (m_file->write(data) != data.size())
        m_writeFailed = true;
}

// Redirects are not followed: a 3xx, like any status outside 2xx, is a failure
// whose body is never saved.
bool DownloadTask::succeededSoFar() const
{
    // The status attribute is invalid until headers arrive and counts as success until then. For
    // example, 204 passes and 304 fails.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

void DownloadTask::downloadFinished()
{
    if (!m_reply)
        return;
    const QString url = m_reply->url().toString(QUrl::FullyEncoded);
    QNetworkReply::NetworkError error = ReplyLimits::errorOf(m_reply);
    if (error == QNetworkReply::NoError && !succeededSoFar())
        error = QNetworkReply::ProtocolUnknownError;
    // Takes any bytes still buffered in the reply before the reply is dropped.
    if (error == QNetworkReply::NoError)
        downloadData();
    // An empty body still makes its (empty) file.
    if (error == QNetworkReply::NoError && !m_writeFailed && !m_file && !openTarget(m_saveFile))
        m_writeFailed = true;
    dropReply();

    const QString fileName = m_saveFile;
    bool saved = false;
    // With no m_file, nothing was ever opened, so there is neither a temporary to discard nor a
    // file to commit.
    if (m_file) {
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
    // Emitted last, after the callbacks, because the owner's removeTask schedules this task's
    // deletion.
    emit requestFinished(this);
}

void DownloadTask::downloadFinishedByteArray()
{
    if (!m_reply) {
        LOG_ERROR("NULL == m_reply");
        return;
    }
    const QString url = m_reply->url().toString(QUrl::FullyEncoded);
    QNetworkReply::NetworkError error = ReplyLimits::errorOf(m_reply);
    if (error == QNetworkReply::NoError && !succeededSoFar())
        error = QNetworkReply::ProtocolUnknownError;
    // A body cut short at a limit is dropped unread.
    const QByteArray body = error == QNetworkReply::NoError ? ReplyLimits::takeBody(m_reply) : QByteArray();
    // The signal gets the default URL form, while the callback gets the fully encoded one taken
    // above.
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
    // While the reply exists, ReplyLimits::errorOf decides the reported code, and any difference
    // from Qt's code is logged.
    const QNetworkReply::NetworkError reported = m_reply ? ReplyLimits::errorOf(m_reply) : code;
    if (reported != code)
        LOG_ERROR("download ended at its limit, errorCode = %d", static_cast<int>(reported));
    emit downloadErrorSignal(reported);
}

void DownloadTask::reportError(const QString &url, int code)
{
    if (m_error)
        m_error(url, code, m_userData);
}

void DownloadTask::dropReply()
{
    // Callers check m_reply before this point. deleteLater is used because this runs inside the
    // reply's own finished handler.
    if (m_reply->isOpen())
        m_reply->close();
    m_reply->deleteLater();
    m_reply = nullptr;
}
