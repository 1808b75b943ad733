/*
 * Sends push-message list and read-mark requests, opens message links, downloads activity images
 * to the temporary folder, and supervises a configured helper program. Image downloads carry an
 * ImageTicket, so an answer arriving after the object is gone reaches nothing. startPushService
 * arms a single-shot timer whose slot checks and starts the helper; each normal exit rearms the
 * timer until too many short runs in a row, a crash stops restarts, and the destructor kills a
 * helper still held.
 */
#include "MessagePushProc.h"

#include "AppContextLoader.h"
#include "CloudRequestFrame.h"
#include "GuardedTicket.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "OpenUrlService.h"
#include "PathHelpers.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// What a started image download waits with: the object.
using ImageTicket = GuardedTicket<MessagePushProc>;

int imageDownloaded(const QString &url, const QByteArray &data, void *userData)
{
    // The ticket is owned from here and freed on return; a live receiver gets
    // downloadImageFinishSignal with the body as UTF-8 text.
    const std::unique_ptr<ImageTicket> ticket = ImageTicket::redeem(userData);
    if (!ticket)
        return -1;
    if (ticket->receiver)
        QMetaObject::invokeMethod(ticket->receiver, "downloadImageFinishSignal", Q_ARG(QString, url),
                                  Q_ARG(QString, QString::fromUtf8(data)));
    return 0;
}

int imageFailed(const QString &, int, void *userData)
{
    // A failed download only frees its ticket; nothing is reported.
    ImageTicket::discard(userData);
    return 0;
}

QString configuredHelper()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    auto *options =
        context ? static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface"))
                : nullptr;
    // Read on every start attempt, so a changed setting takes effect; empty when the context or
    // option service is missing.
    return options ? QString::fromUtf8(options->getPushmessagePushservice()) : QString();
}

} // namespace

MessagePushProc::MessagePushProc(QObject *parent) : QObject(parent) {}

MessagePushProc::~MessagePushProc()
{
    // The helper ends with us rather than outliving the program.
    if (m_process) {
        // Disconnected first, so the finish caused by kill does not reach showFinished and rearm
        // the restart timer; the wait lasts at most 3000 ms.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

// ---- requests ---------------------------------------------------------------------------------

void MessagePushProc::getMessagePushListData(int pushType)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body = "pushType=" + QByteArray::number(pushType);
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getPushmessagePushMessageList, body, this,
               [this](const char *url, int httpCode, const char *data) {
                   getMessagePushListDataCallback(url, httpCode, data, this);
               });
}

void MessagePushProc::updataMessagePushData(int id, int pushType)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    // For id 7 and pushType 2 the body is "pushType=2&id=7".
    const QByteArray body = "pushType=" + QByteArray::number(pushType) + "&id=" + QByteArray::number(id);
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getPushmessageUpdatePushMessageList, body,
               this, [this](const char *url, int httpCode, const char *data) {
                   updatePushMessageCallback(url, httpCode, data, this);
               });
}

int MessagePushProc::getMessagePushListDataCallback(const char *, int httpCode, const char *, void *)
{
    // The reply is only traced; the list is not passed on.
    LOG_TRACE("code = %d", httpCode);
    return 0;
}

int MessagePushProc::updatePushMessageCallback(const char *, int httpCode, const char *, void *userData)
{
    LOG_TRACE("code = %d", httpCode);
    // userData is the object the lambda in updataMessagePushData passed.
    if (userData)
        emit static_cast<MessagePushProc *>(userData)->finishUpdataMessagePushSignal();
    return 0;
}

void MessagePushProc::openMessageUrl(const QString &url, int id, int pushType)
{
    // Only http and https leave for the browser.
    OpenUrlService::openUrl(QUrl(url, QUrl::TolerantMode));
    // Marked read whether or not the link was opened.
    updataMessagePushData(id, pushType);
}

void MessagePushProc::openActivityDetail(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    const QString link = map.value(QStringLiteral("sendLinkPath")).toString();
    // With no link nothing opens, but the message is still marked read and the signal still fires.
    if (!link.isEmpty())
        OpenUrlService::openUrl(QUrl(link, QUrl::TolerantMode));
    updataMessagePushData(map.value(QStringLiteral("id")).toInt(),
                          map.value(QStringLiteral("pushType")).toInt());
    emit openActivityDetailSignal();
}

void MessagePushProc::downloadActivityImage(const QString &url)
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context) {
        LOG_ERROR("NULL == pContext");
        return;
    }
    auto *downloads = static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
    if (!downloads)
        return;
    // Only an https address with a usable target proceeds; the saved name comes from the last part
    // of the path alone, passed through safeNamePart and placed inside the temporary folder.
    const QUrl address(url, QUrl::StrictMode);
    const QString target = pathInsideFolder(tempLocation(), safeNamePart(fileNameOfPath(address.path())));
    if (address.scheme() != QLatin1String("https") || target.isEmpty()) {
        LOG_ERROR("Refused activity image %s", qUtf8Printable(address.toDisplayString(QUrl::RemoveQuery)));
        return;
    }
    DownloadRequest request;
    request.url = url;
    request.saveFile = target;
    request.toFile = true;
    void *ticket = ImageTicket::issue(this);
    // A non-zero result means the service did not take the ticket, so it is freed here; otherwise
    // one of the two callbacks frees it.
    if (downloads->download(request, ticket, &imageDownloaded, nullptr, &imageFailed) != 0)
        ImageTicket::discard(ticket);
}

// ---- the helper program ----------------------------------------------------------------------

QString MessagePushProc::runnableHelper(const QString &path)
{
    // Accepts only an absolute path to an existing executable file that neither group nor others
    // can write: mode 0755 passes, 0775 is refused; anything else gives an empty result.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QString();
    const QFileInfo info(path);
    const QFile::Permissions shared = QFile::WriteGroup | QFile::WriteOther;
    if (!info.exists() || !info.isFile() || !info.isExecutable() || (info.permissions() & shared))
        return QString();
    return info.absoluteFilePath();
}

void MessagePushProc::startPushService(const QString &text, int number)
{
    m_text = text;
    m_number = number;
    // Each explicit start clears the run of restarts; the process and timer are made once and
    // reused, so a second call only replaces the arguments and rearms the timer.
    m_restartsInRow = 0;
    if (!m_process) {
        m_process = new QProcess(this);
        connect(m_process, &QProcess::readyRead, this, &MessagePushProc::showResult);
        connect(m_process, &QProcess::stateChanged, this, &MessagePushProc::showState);
        connect(m_process, &QProcess::errorOccurred, this, &MessagePushProc::showError);
        connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                &MessagePushProc::showFinished);
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &MessagePushProc::onTimerSlot);
    }
    m_timer->start(m_timing.firstStart);
}

void MessagePushProc::onTimerSlot()
{
    m_timer->stop();
    // A timer firing while the helper still runs starts nothing.
    if (m_process->state() != QProcess::NotRunning)
        return;
    const QString configured = configuredHelper();
    m_program = runnableHelper(configured);
    if (m_program.isEmpty()) {
        // An empty setting is skipped without a log line.
        if (!configured.isEmpty())
            LOG_ERROR(
                "Refused push helper %s: not an absolute path to an executable only its owner can change",
                qUtf8Printable(configured));
        return;
    }
    ++m_starts;
    // m_running times this run for the steady-run test in showFinished.
    m_running.start();
    // An argument list, no shell: the text cannot become a command.
    m_process->start(m_program, {QStringLiteral("-t%1").arg(m_text), QStringLiteral("-h%1").arg(m_number)},
                     QIODevice::ReadWrite);
}

void MessagePushProc::showResult()
{
    qDebug() << "showResult:" << QString::fromLocal8Bit(m_process->readAll());
}

void MessagePushProc::showState(QProcess::ProcessState state)
{
    qDebug() << "showState";
    switch (state) {
    case QProcess::NotRunning:
        qDebug() << "NotRunning" << m_process->error();
        break;
    case QProcess::Starting:
        qDebug() << "Starting";
        break;
    case QProcess::Running:
        qDebug() << "Running";
        break;
    }
}

void MessagePushProc::showError()
{
    qDebug() << "showError:" << m_process->errorString();
    // A helper that cannot start would fail the same way again.
    if (m_process->error() == QProcess::FailedToStart)
        LOG_ERROR("push helper failed to start: %s", qUtf8Printable(m_process->errorString()));
}

void MessagePushProc::showFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qDebug() << "showFinished:" << exitCode << exitStatus;
    if (exitStatus == QProcess::CrashExit) {
        LOG_ERROR("push helper crashed; not restarted");
        return;
    }
    // A run of at least m_timing.steadyRun clears the count; each short run adds one, so after
    // MaxRestarts restarts the next short exit, the MaxRestarts + 1th, stops the helper.
    if (m_running.isValid() && m_running.elapsed() >= m_timing.steadyRun)
        m_restartsInRow = 0;
    if (m_restartsInRow >= MaxRestarts) {
        LOG_ERROR("push helper stopped %d times in a row; not restarted", MaxRestarts + 1);
        return;
    }
    ++m_restartsInRow;
    // The restart goes through onTimerSlot, which checks the helper path again.
    m_timer->start(m_timing.restart);
}
