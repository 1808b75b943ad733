/*
 * Prepares and sends requests to the cloud service. The constructor reads the session token, looks
 * up the preference, host-probe and HTTPS services, and sets m_ready only when the services it
 * needs were found. The endpoint senders build the address from the stored server settings, refuse
 * any address that leaves that host, and hand it to the HTTPS service with the common header and a
 * ticket. ticketReply redeems the ticket for each reply and calls the handler only while it still
 * names a receiver. readReply and warnLater help handlers read bodies and show warnings later on
 * the receiver's thread.
 */
#include "CloudRequestFrame.h"

#include "AppContextLoader.h"
#include "GuardedTicket.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "IHttpsService.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "MessageWidget.h"
#include "QCefPageArguments.h"
#include "RequestCommon.h"

#include <QDebug>
#include <QJsonDocument>
#include <QObject>
#include <QUrl>
#include <memory>

// Expects a local named caller in scope; each function that uses the macro declares one.
#define FRAME_LOG(level, ...) writeLog(TESSRA_LOG_MODULE, (level), caller, __LINE__, __VA_ARGS__)

namespace {

// What a sent request waits with: its receiver and its handler.
using Ticket = GuardedTicket<QObject, CloudRequestFrame::ReplyHandler>;

// The HTTPS service calls back once per request it sent.
int ticketReply(const char *url, int httpCode, const char *data, void *userData)
{
    // Redeeming hands ownership of the ticket to this function, so the ticket is deleted when it
    // returns, whether or not a handler runs.
    const std::unique_ptr<Ticket> ticket = Ticket::redeem(userData);
    // The handler runs only when the ticket still names a receiver and holds a handler; otherwise
    // the reply is dropped.
    if (ticket && ticket->receiver && ticket->handler)
        ticket->handler(url, httpCode, data);
    return 0;
}

template <class Service> Service *service(IApplicationContext *context, const char *name)
{
    // QueryService returns an untyped pointer found by name; the cast does no type check, so the
    // name passed must belong to Service.
    return static_cast<Service *>(context->QueryService(name));
}

} // namespace

bool CloudRequestFrame::hasSession()
{
    return IOManager::instance()->getUserInfo().hasSession();
}

QVariantMap CloudRequestFrame::readArguments(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Text that is not a JSON object yields an empty map; the debug line shows only an excerpt of
    // the string.
    if (document.isNull())
        qDebug().noquote() << "===> please check the string " + QCefPageArguments::excerpt(json);
    return document.object().toVariantMap();
}

// m_caller keeps its own copy of the caller text, and a null caller becomes an empty string.
CloudRequestFrame::CloudRequestFrame(const char *caller, int options) : m_caller(caller ? caller : "")
{
    const UserInfo user = IOManager::instance()->getUserInfo();
    // Without a session the frame stays not ready, unless SessionOptional lets it send requests
    // that carry no token.
    if (!user.hasSession() && !(options & SessionOptional))
        return;
    // Without a session no token goes, not even half of one.
    if (user.hasSession())
        m_token = user.token.toUtf8();
    m_context = AppContextLoader::instance()->context();
    if (!m_context) {
        FRAME_LOG(LogLevel::Error, "NULL == pContext");
        return;
    }
    m_options = service<IPrefStoreService>(m_context, "getPrefStoreServiceInterface");
    if (!m_options) {
        if (!(options & QuietOptions))
            FRAME_LOG(LogLevel::Error, "NULL == pPrefStoreService");
        return;
    }
    m_machine = service<IHostProbeService>(m_context, "getHostProbeServiceInterface");
    m_https = service<IHttpsService>(m_context, "getHttpsServiceInterface");
    if (!m_https) {
        if (!(options & QuietHttps))
            FRAME_LOG(LogLevel::Error, "NULL == pHttpsService");
        return;
    }
    // Readiness needs the preference and HTTPS services; the host-probe service is required only
    // when NeedsMachineIdentity is passed.
    m_ready = m_machine || !(options & NeedsMachineIdentity);
}

QString CloudRequestFrame::address(Endpoint endpoint) const
{
    if (!m_options)
        return QString();
    // The server address and port come first, followed by the base and endpoint paths run together
    // with no separator added, so those two paths must carry their own slashes.
    return QStringLiteral("https://%1:%2%3%4")
        .arg(QString::fromUtf8(m_options->getServerIp()))
        .arg(m_options->getServerPort())
        .arg(QString::fromUtf8(m_options->getServerBase()), QString::fromUtf8((m_options->*endpoint)()));
}

QByteArray CloudRequestFrame::checkedAddress(Endpoint endpoint, const QByteArray &query) const
{
    const char *caller = m_caller.c_str();
    QString text = address(endpoint);
    if (!query.isEmpty())
        text += QLatin1Char('?') + QString::fromLatin1(query);
    // Building the configured host through QUrl normalises it the same way as the parsed address,
    // letter case for one, before the two hosts are compared.
    QUrl configured;
    configured.setScheme(QStringLiteral("https"));
    configured.setHost(QString::fromUtf8(m_options->getServerIp()));
    // StrictMode turns malformed text into an invalid URL instead of repairing it, so such text is
    // refused below.
    const QUrl url(text, QUrl::StrictMode);
    // A base or path that moves the host (an "@", a second authority) would take
    // the token elsewhere.
    const bool sameHost = url.isValid() && url.scheme() == QLatin1String("https") && !configured.host().isEmpty() &&
                          url.host() == configured.host() && url.userInfo().isEmpty() &&
                          url.port() == int(m_options->getServerPort());
    if (!sameHost) {
        FRAME_LOG(LogLevel::Error, "Refused address outside the configured host: %s", qUtf8Printable(text));
        // An empty address makes handOverTo return -1 without sending anything.
        return QByteArray();
    }
    return text.toUtf8();
}

int CloudRequestFrame::handOver(Endpoint endpoint, const QByteArray &query, QObject *receiver,
                                ReplyHandler handler, const Sender &sender) const
{
    if (!m_ready)
        return -1;
    return handOverTo(checkedAddress(endpoint, query), receiver, std::move(handler), sender);
}

int CloudRequestFrame::handOverTo(const QByteArray &url, QObject *receiver, ReplyHandler handler,
                                  const Sender &sender) const
{
    if (!m_ready || url.isEmpty())
        return -1;
    const QByteArray header = getRequestCommonJson().toUtf8();
    // On a nonzero result this side frees the ticket; on zero, ticketReply is the one that redeems
    // it.
    void *userData = Ticket::issue(receiver, std::move(handler));
    const int result = sender(url.constData(), header.constData(), userData);
    if (result != 0)
        Ticket::discard(userData);
    return result;
}

int CloudRequestFrame::send(Method method, Endpoint endpoint, const QByteArray &body, QObject *receiver,
                            ReplyHandler handler) const
{
    // The lambda captures by reference; it runs inside handOverTo before send returns, so the
    // referenced locals and parameters are still alive.
    const char *token = m_token.constData();
    IHttpsService *https = m_https;
    // Only GET turns body into the query string. POST and PUT get no query and pass body to the
    // service as the request content.
    return handOver(endpoint, method == Method::Get ? body : QByteArray(), receiver, std::move(handler),
                    [&](const char *url, const char *header, void *userData) {
                        switch (method) {
                        case Method::Get:
                            return https->sendGetRequest(url, token, header, static_cast<const void *>(nullptr),
                                                         userData, &ticketReply);
                        case Method::Post:
                            return https->sendPostRequest(url, token, header, body.constData(), userData,
                                                          &ticketReply);
                        case Method::Put:
                            return https->sendPutRequest(url, token, header, body.constData(), userData,
                                                         &ticketReply);
                        }
                        // Reached only for a Method value outside the three cases.
                        return -1;
                    });
}

int CloudRequestFrame::uploadDocuments(Endpoint endpoint, const QString &paths, QObject *receiver,
                                       ReplyHandler handler) const
{
    // paths goes to the HTTPS service unchanged, and uploads add no query to the address.
    return handOver(endpoint, QByteArray(), receiver, std::move(handler),
                    [&](const char *url, const char *header, void *userData) {
                        return m_https->uploadDocment(url, m_token.constData(), header, paths, userData,
                                                      &ticketReply);
                    });
}

int CloudRequestFrame::uploadFiles(Endpoint endpoint, const QString &paths, int fileType, QObject *receiver,
                                   ReplyHandler handler) const
{
    return handOver(endpoint, QByteArray(), receiver, std::move(handler),
                    [&](const char *url, const char *header, void *userData) {
                        return m_https->uploadCloudFiles(url, m_token.constData(), header, paths, fileType,
                                                         userData, &ticketReply);
                    });
}

int CloudRequestFrame::uploadData(Endpoint endpoint, const QByteArray &bytes, int fileType, QObject *receiver,
                                  ReplyHandler handler) const
{
    return handOver(endpoint, QByteArray(), receiver, std::move(handler),
                    [&](const char *url, const char *header, void *userData) {
                        return m_https->uploadCloudFile(url, m_token.constData(), header, bytes, fileType, userData,
                                                        &ticketReply);
                    });
}

int CloudRequestFrame::uploadLabel(Endpoint endpoint, const QByteArray &image, const QByteArray &document,
                                   const QString &name, QObject *receiver, ReplyHandler handler) const
{
    return handOver(endpoint, QByteArray(), receiver, std::move(handler),
                    [&](const char *url, const char *header, void *userData) {
                        return m_https->uploadCloudFile(url, m_token.constData(), header, image, document, name,
                                                        userData, &ticketReply);
                    });
}

int CloudRequestFrame::replaceLabel(Endpoint endpoint, const QByteArray &image, const QByteArray &document,
                                    const QString &documentPath, const QString &imagePath, QObject *receiver,
                                    ReplyHandler handler) const
{
    return handOver(endpoint, QByteArray(), receiver, std::move(handler),
                    [&](const char *url, const char *header, void *userData) {
                        return m_https->modifyCloudFile(url, m_token.constData(), header, image, document,
                                                        documentPath, imagePath, userData, &ticketReply);
                    });
}

int CloudRequestFrame::sendGetElsewhere(const QString &address, QObject *receiver, ReplyHandler handler) const
{
    // Needed by FRAME_LOG.
    const char *caller = m_caller.c_str();
    const QUrl url(address, QUrl::StrictMode);
    if (!m_ready)
        return -1;
    // Requires an https URL with a host and no user info. Unlike checkedAddress, the host need not
    // be the configured server.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty()) {
        FRAME_LOG(LogLevel::Error, "Refused address that is not https: %s", qUtf8Printable(address));
        return -1;
    }
    // The address may be outside the configured server, so no session token goes with it.
    const char *noToken = "";
    IHttpsService *https = m_https;
    return handOverTo(address.toUtf8(), receiver, std::move(handler),
                      [&](const char *to, const char *header, void *userData) {
                          return https->sendGetRequest(to, noToken, header, static_cast<const void *>(nullptr),
                                                       userData, &ticketReply);
                      });
}

CloudReply CloudRequestFrame::readReply(const char *caller, const char *url, int httpCode, const char *data)
{
    // A missing url or body returns a Missing reply, logged once here.
    if (!url || !data) {
        FRAME_LOG(LogLevel::Error, "NULL == url || NULL == data");
        return CloudReply();
    }
    FRAME_LOG(LogLevel::Trace, "code = %d", httpCode);
    // An unreadable body is logged without the status, since the trace line above already carries
    // it.
    return CloudReply::read(caller, httpCode, data, CloudReply::LogWithoutStatus);
}

CloudReply CloudRequestFrame::readSharedReply(const char *caller, int httpCode, const char *data)
{
    // Unlike readReply, a null body gives a Missing reply with no log line, and an unreadable
    // body's log line ends in the status.
    return CloudReply::read(caller, httpCode, data);
}

void CloudRequestFrame::warnLater(QObject *context, const QString &text)
{
    constexpr int warning = 0;
    // Queued so the message is shown later from context's event loop on context's thread, not
    // inside the calling reply handler. If context is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        context, [text] { MessageWidget::instance()->showMessage(text, warning); }, Qt::QueuedConnection);
}
