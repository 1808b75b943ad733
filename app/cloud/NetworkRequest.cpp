/*
 * Sends the program's GET, POST, PUT and DELETE requests through one shared instance: prepared
 * copies each request with the HTTPS service's TLS settings and manual redirections, and watch
 * puts the reply under a time limit and a size cap and routes its end to finishedSlot. A 301 or
 * 302 becomes a fresh GET whose target is kept in m_redirections with the chain's first URL and
 * hop count, so the final 200 body is emitted under that first URL.
 */
#include "NetworkRequest.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IHttpsService.h"
#include "Log.h"
#include "ReplyLimits.h"
#include "ServerConfigFile.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace {

// Null when there is no application context or the service isn't registered; the cast takes the
// queried pointer to be an IHttpsService.
IHttpsService *httpsService()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    return context ? static_cast<IHttpsService *>(context->QueryService("getHttpsServiceInterface")) : nullptr;
}

// Only these two are followed; a 307 or 308 is neither followed nor reported, since finishedSlot
// emits bodies for 200 alone.
bool isRedirection(int status)
{
    return status == 301 || status == 302;
}

} // namespace

NetworkRequest *NetworkRequest::getInstance()
{
    static QMutex mutex;
    static NetworkRequest *instance = nullptr;
    if (!instance) {
        QMutexLocker lock(&mutex);
        if (!instance)
            instance = new NetworkRequest;
    }
    return instance;
}

NetworkRequest::NetworkRequest() = default;

QNetworkAccessManager *NetworkRequest::manager()
{
    // The service's shared manager is preferred on every call; the private one is built once, and
    // only while that manager is missing.
    if (IHttpsService *service = httpsService())
        if (QNetworkAccessManager *shared = service->networkAccessManager())
            return shared;
    if (!m_ownManager)
        m_ownManager = new QNetworkAccessManager(this);
    return m_ownManager;
}

QNetworkRequest NetworkRequest::prepared(const QNetworkRequest &request)
{
    QNetworkRequest copy(request);
    // Qt's defaults verify the peer; the service adds the configured CA.
    if (IHttpsService *service = httpsService())
        copy.setSslConfiguration(service->sslConfiguration());
    // Redirections are followed here, where their target is checked.
    copy.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return copy;
}

void NetworkRequest::watch(QNetworkReply *reply)
{
    // Like the cloud requests: a time limit and a cap, failing as a network error.
    static const int timeoutMs = platform::ServerConfigFile::timeoutSeconds() * 1000;
    ReplyLimits::watch(reply, timeoutMs, ReplyLimits::Clock::WholeTransfer, IHttpsService::MaxReplyBytes);
    connect(reply, &QNetworkReply::finished, this, &NetworkRequest::serviceRequestFinished);
}

void NetworkRequest::get(const QNetworkRequest &request)
{
    watch(manager()->get(prepared(request)));
}

void NetworkRequest::post(const QNetworkRequest &request, const QByteArray &data)
{
    watch(manager()->post(prepared(request), data));
}

void NetworkRequest::post(const QNetworkRequest &request, QHttpMultiPart *multiPart)
{
    watch(manager()->post(prepared(request), multiPart));
}

void NetworkRequest::post(const QNetworkRequest &request, QIODevice *data)
{
    watch(manager()->post(prepared(request), data));
}

void NetworkRequest::put(const QNetworkRequest &request, const QByteArray &data)
{
    watch(manager()->put(prepared(request), data));
}

void NetworkRequest::put(const QNetworkRequest &request, QHttpMultiPart *multiPart)
{
    watch(manager()->put(prepared(request), multiPart));
}

void NetworkRequest::put(const QNetworkRequest &request, QIODevice *data)
{
    watch(manager()->put(prepared(request), data));
}

void NetworkRequest::deleteResource(const QNetworkRequest &request)
{
    watch(manager()->deleteResource(prepared(request)));
}

void NetworkRequest::serviceRequestFinished()
{
    if (auto *reply = qobject_cast<QNetworkReply *>(sender()))
        finishedSlot(reply);
}

void NetworkRequest::finishedSlot(QNetworkReply *reply)
{
    if (!reply)
        return;
    const QString replyUrl = reply->url().toString();
    // A hop of a chain: what it answers for is the chain's first URL.
    const Redirection chain = m_redirections.take(replyUrl);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (ReplyLimits::failureOf(reply) != ReplyLimits::Failure::None) {
        LOG_ERROR("request ended at its limit, errorCode = %d", static_cast<int>(ReplyLimits::errorOf(reply)));
    } else if (isRedirection(status)) {
        // Example: A answers 302 to B, stored as B with A and one hop; B answers 302 to C, stored
        // as C with A and two hops; C's 200 is then emitted under A.
        followRedirection(reply, chain.originalUrl.isEmpty() ? Redirection{replyUrl, 0} : chain);
    } else if (status == 401) {
        emit loginSignal();
    } else if (status == 200 && reply->error() == QNetworkReply::NoError) {
        const QString url = chain.originalUrl.isEmpty() ? replyUrl : chain.originalUrl;
        const QByteArray body = ReplyLimits::takeBody(reply);
        emit replyData(body);
        emit replyData(url, body);
    }
    reply->deleteLater();
}

void NetworkRequest::followRedirection(QNetworkReply *reply, const Redirection &previous)
{
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl target = reply->url().resolved(location);
    // A refused hop returns before its entry is stored, so the chain ends with nothing emitted.
    if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        LOG_ERROR("redirection to a non-https address refused: %s", qUtf8Printable(target.toString()));
        return;
    }
    // The first redirection arrives with 0 hops, so eight follow-up requests are made and the
    // ninth redirection is refused.
    if (previous.hops >= kMaxRedirections) {
        LOG_ERROR("too many redirections for %s", qUtf8Printable(previous.originalUrl));
        return;
    }
    m_redirections.insert(target.toString(), Redirection{previous.originalUrl, previous.hops + 1});
    // The follow-up is always a bodyless GET, whatever the method of the first request.
    watch(manager()->get(prepared(QNetworkRequest(target))));
}
