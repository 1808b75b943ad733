/*
 * Sends one GET, POST or PUT per call through the shared network access manager. It reuses a
 * single QNetworkRequest, so headers set beforehand go out with every send. Each reply is listed
 * under one process-wide mutex, watched by ReplyLimits and wired to the finished and error slots.
 * On completion, the body and either the network error or the HTTP status go through handleReply
 * to the callback. The object is then marked finished, and the reply is unlisted and deleted
 * later.
 */
#include "HttpApi.h"

#include "NetHubLog.h"
#include "Networkmanager.h"
#include "ReplyLimits.h"

#include <QMutex>
#include <QNetworkAccessManager>

namespace {

// One lock for the reply lists of every request object.
QMutex &replyMutex()
{
    // A function-local static, so it is created once, thread-safely, on first use and shared by
    // every HttpApi.
    static QMutex mutex;
    return mutex;
}

QByteArray withoutLineBreaks(QByteArray value)
{
    // Name and value both pass through here; for example "a\r\nX: 1" becomes "aX: 1", so the text
    // stays inside one header.
    value.replace('\r', QByteArray()).replace('\n', QByteArray()).replace('\0', QByteArray());
    return value;
}

} // namespace

HttpApi::HttpApi() = default;

HttpApi::~HttpApi()
{
    LOG_TRACE("HttpApi::~HttpApi");
}

void HttpApi::setCallback(HttpsCallback callback)
{
    if (callback)
        m_callback = callback;
}

void HttpApi::setUserData(void *userData)
{
    if (userData)
        m_userData = userData;
}

void HttpApi::setRawHeader(const QByteArray &name, const QByteArray &value)
{
    m_request.setRawHeader(withoutLineBreaks(name), withoutLineBreaks(value));
}

void HttpApi::get(const QString &url)
{
    send(Method::Get, "HttpApi::get", url, QByteArray());
}

void HttpApi::post(const QString &url, const QByteArray &body)
{
    send(Method::Post, "HttpApi::post", url, body);
}

void HttpApi::put(const QString &url, const QByteArray &body)
{
    send(Method::Put, "HttpApi::put", url, body);
}

void HttpApi::send(Method method, const char *operation, const QString &url, const QByteArray &body)
{
    // URL and TLS settings are overwritten on each send, while raw headers set earlier stay on the
    // request.
    m_request.setUrl(QUrl(url));
    m_request.setSslConfiguration(Networkmanager::instance()->sslConfiguration());
    QNetworkAccessManager *manager = Networkmanager::instance()->networkAccessManager();
    // Without a manager nothing is sent and no callback follows.
    if (!manager) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "NULL == networkAccessManager");
        return;
    }
    QNetworkReply *reply = nullptr;
    switch (method) {
    case Method::Get:
        reply = manager->get(m_request);
        break;
    case Method::Post:
        reply = manager->post(m_request, body);
        break;
    case Method::Put:
        reply = manager->put(m_request, body);
        break;
    }
    if (!reply) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "reply is NULL");
        return;
    }
    {
        QMutexLocker locker(&replyMutex());
        m_replies.append(reply);
    }
    ReplyLimits::watch(reply, Networkmanager::instance()->timeoutMs(), ReplyLimits::Clock::WholeTransfer,
                       IHttpsService::MaxReplyBytes);
    // Connected with this object as context, so the slots stop being called once the HttpApi is
    // destroyed.
    connect(reply, &QNetworkReply::finished, this, &HttpApi::requestFinishedSlot);
    connect(reply, &QNetworkReply::errorOccurred, this, &HttpApi::requestError);
}

void HttpApi::requestFinishedSlot()
{
    // sender() is the reply only when the slot runs from a signal; a direct call yields null and
    // is only logged.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        LOG_ERROR("NULL == reply");
        return;
    }
    complete(reply, false);
}

// The error is only logged: the reply's completion follows and reports it, with
// whatever body the server sent, in the one callback of the request.
void HttpApi::requestError(QNetworkReply::NetworkError code)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    switch (ReplyLimits::failureOf(reply)) {
    case ReplyLimits::Failure::TimedOut:
        LOG_ERROR("http error. no reply within %d ms", Networkmanager::instance()->timeoutMs());
        break;
    case ReplyLimits::Failure::TooLarge:
        LOG_ERROR("http error. reply larger than %lld bytes", static_cast<long long>(IHttpsService::MaxReplyBytes));
        break;
    case ReplyLimits::Failure::None:
        LOG_ERROR("http error. errorCode = %d", static_cast<int>(code));
        break;
    }
}

void HttpApi::serviceRequestFinished(QNetworkReply *reply)
{
    if (reply)
        complete(reply, true);
}

void HttpApi::complete(QNetworkReply *reply, bool serviceSlot)
{
    // toInt() on a missing status attribute yields 0, e.g. when the connection failed before any
    // HTTP reply arrived.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = ReplyLimits::errorOf(reply);
    // A reply cut short at a limit has no body worth reading.
    const QByteArray body = ReplyLimits::takeBody(reply);
    if (error != QNetworkReply::NoError) {
        // On error the network error code replaces the status, so a 404 reaches the callback as
        // ContentNotFoundError (203).
        handleReply(reply, body, static_cast<int>(error));
        qWarning("返回错误数据");
        if (serviceSlot)
            LOG_ERROR("%d", status);
        else
            LOG_ERROR("statusCode = %d", status);
    } else {
        handleReply(reply, body, status);
    }
    if (reply->isOpen())
        reply->close();
    // Set after handleReply, so isFinished() is still false while the callback runs.
    m_finished = true;
    {
        QMutexLocker locker(&replyMutex());
        m_replies.removeAll(reply);
    }
    // deleteLater rather than delete, since complete can run inside a slot driven by the reply's
    // own finished signal.
    reply->deleteLater();
}

void HttpApi::handleReply(QNetworkReply *reply, const QByteArray &body, int code)
{
    if (m_callback)
        m_callback(reply->url().toString().toUtf8().constData(), code, body.constData(), m_userData);
}
