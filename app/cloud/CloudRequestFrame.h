#pragma once

#include "CloudReply.h"
#include "Log.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <string>

class IApplicationContext;
class IHostProbeService;
class IHttpsService;
class IPrefStoreService;
class QObject;

// The "Class::method" name of the calling member, as the log lines carry it.
#define CLOUD_CALLER (logFunctionName(__PRETTY_FUNCTION__).c_str())

// The one way every cloud request leaves the program: the session gate, the
// services, the address built from the configured host, the header JSON, the
// hand-over to the HTTPS service and the reading of the reply's "code".
//
// A frame is made per request, after the operation's own checks. It answers
// isReady() false, and sends nothing, while the account record lacks a token or
// a machine code (silently) or a service is missing (logged as the caller,
// unless the options say otherwise). The token goes only to addresses built
// here from the configured host, port and base path.
class CloudRequestFrame
{
public:
    enum class Method
    {
        Get,
        Post,
        Put,
    };
    enum Option
    {
        Plain = 0,
        NeedsMachineIdentity = 0x1, // stop silently without the machine identity service
        QuietOptions = 0x2,         // no log line when the option service is missing
        QuietHttps = 0x4,           // no log line when the HTTPS service is missing
        SessionOptional = 0x8,      // sent without a session too, and then without a token
    };
    // An endpoint path getter of the option service.
    using Endpoint = const char *(IPrefStoreService::*)();
    // A reply: the address, the HTTP status (or network error) and the body.
    using ReplyHandler = std::function<void(const char *url, int httpCode, const char *data)>;

    // The session gate: the account record holds a token and a machine code.
    static bool hasSession();
    // A page's JSON argument as a map; text that is not JSON gives an empty map
    // and a debug line, so the request still goes out with empty values.
    static QVariantMap readArguments(const QString &json);

    // caller is the "Class::method" name the log lines carry.
    explicit CloudRequestFrame(const char *caller, int options = Plain);

    bool isReady() const { return m_ready; }
    IPrefStoreService *options() const { return m_options; }
    IHttpsService *https() const { return m_https; }
    IHostProbeService *machineIdentity() const { return m_machine; }

    // "https://host:port" + base path + the endpoint's path.
    QString address(Endpoint endpoint) const;

    // Hands the request over with the session token and the header JSON; a
    // GET's body is its query. The handler runs once, on the GUI thread, while
    // receiver still exists. 0 when handed over, -1 when nothing was sent.
    int send(Method method, Endpoint endpoint, const QByteArray &body, QObject *receiver,
             ReplyHandler handler) const;
    // Multipart uploads of local files, their paths joined by ";".
    int uploadDocuments(Endpoint endpoint, const QString &paths, QObject *receiver, ReplyHandler handler) const;
    int uploadFiles(Endpoint endpoint, const QString &paths, int fileType, QObject *receiver,
                    ReplyHandler handler) const;
    // One file held in memory, exactly these bytes.
    int uploadData(Endpoint endpoint, const QByteArray &bytes, int fileType, QObject *receiver,
                   ReplyHandler handler) const;
    // A label document and its picture as the two parts of one upload; a
    // replacement names the stored document and picture it overwrites.
    int uploadLabel(Endpoint endpoint, const QByteArray &image, const QByteArray &document, const QString &name,
                    QObject *receiver, ReplyHandler handler) const;
    int replaceLabel(Endpoint endpoint, const QByteArray &image, const QByteArray &document,
                     const QString &documentPath, const QString &imagePath, QObject *receiver,
                     ReplyHandler handler) const;
    // A GET to another https host (the notice server): still behind the session
    // gate, but the token stays home.
    int sendGetElsewhere(const QString &address, QObject *receiver, ReplyHandler handler) const;

    // The reply checks of the request objects: a missing address or body logs
    // "NULL == url || NULL == data", the status is traced, an unreadable body
    // logs CloudReply's failure line without the status.
    static CloudReply readReply(const char *caller, const char *url, int httpCode, const char *data);
    // The shared-project form: no address test or status trace; an unreadable
    // body logs CloudReply's failure line with the status.
    static CloudReply readSharedReply(const char *caller, int httpCode, const char *data);

    // A warning in the program's message box, shown once the reply being
    // handled is done with, so no modal runs inside a network callback. Shown
    // only while context lives.
    static void warnLater(QObject *context, const QString &text);

private:
    // The address of the endpoint with its query, or "" when it would not reach
    // the configured host over https.
    QByteArray checkedAddress(Endpoint endpoint, const QByteArray &query) const;
    using Sender = std::function<int(const char *url, const char *headerJson, void *userData)>;
    // Sends through sender with the ticket that brings the reply to handler.
    int handOver(Endpoint endpoint, const QByteArray &query, QObject *receiver, ReplyHandler handler,
                 const Sender &sender) const;
    int handOverTo(const QByteArray &url, QObject *receiver, ReplyHandler handler, const Sender &sender) const;

    std::string m_caller;
    bool m_ready = false;
    IApplicationContext *m_context = nullptr;
    IPrefStoreService *m_options = nullptr;
    IHttpsService *m_https = nullptr;
    IHostProbeService *m_machine = nullptr;
    QByteArray m_token;
};
