#pragma once

#include "IService.h"

#include <QByteArray>
#include <QString>

class QNetworkAccessManager;
class QSslConfiguration;

extern "C" {
// A reply: its URL and body are valid during the call only. code is the HTTP
// status, or the QNetworkReply::NetworkError value when the transfer failed (so
// a 404 arrives as ContentNotFoundError). Called once per sent request.
typedef int (*HttpsCallback)(const char *replyUrl, int code, const char *body, void *userData);
}

// HTTPS requests to the cloud service. Every sending operation answers 0 when the
// request was sent and -1 when it was refused (a refused request never calls
// back). The URL is Latin-1 text; the token and bodies are bytes; headerJson is
// the common-parameter JSON whose nine keys become request headers.
//
// Every request fails after the server configuration's time limit, and a reply
// whose declared length or bytes read pass MaxReplyBytes fails too; both come
// as a network error (TimeoutError, UnknownContentError) with an empty body.
class IHttpsService : public IService
{
public:
    static constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;

    virtual int sendGetRequest(const char *url, const char *token, const char *headerJson, const void *unused,
                               void *userData, HttpsCallback callback) = 0;
    virtual int sendGetRequest(const char *url, const char *token, const void *unused, void *userData,
                               HttpsCallback callback) = 0;
    // The body is form-encoded by the caller; raw unsafe bytes in it are encoded.
    virtual int sendPostRequest(const char *url, const char *token, const char *headerJson, const char *body,
                                void *userData, HttpsCallback callback) = 0;
    virtual int sendPostRequest(const char *url, const char *token, const char *body, void *userData,
                                HttpsCallback callback) = 0;
    virtual int sendPutRequest(const char *url, const char *token, const char *headerJson, const char *body,
                               void *userData, HttpsCallback callback) = 0;
    virtual int sendPutRequest(const char *url, const char *token, const char *body, void *userData,
                               HttpsCallback callback) = 0;
    // The same GETs for callers that hold their texts in writable buffers.
    virtual int sendGetRequest(char *url, char *token, char *headerJson, void *unused, void *userData,
                               HttpsCallback callback) = 0;
    virtual int sendGetRequest(char *url, char *token, void *unused, void *userData,
                               HttpsCallback callback) = 0;

    // One file held in memory, named by the time and its file type.
    virtual int uploadCloudFile(const char *url, const char *token, const char *headerJson,
                                const QByteArray &data, int fileType, void *userData,
                                HttpsCallback callback) = 0;
    virtual int uploadCloudFile(const char *url, const char *token, const QByteArray &data, int fileType,
                                void *userData, HttpsCallback callback) = 0;
    // A label document and its snapshot image under one name.
    virtual int uploadCloudFile(const char *url, const char *token, const char *headerJson,
                                const QByteArray &image, const QByteArray &document, const QString &name,
                                void *userData, HttpsCallback callback) = 0;
    virtual int uploadCloudFile(const char *url, const char *token, const QByteArray &image,
                                const QByteArray &document, const QString &name, void *userData,
                                HttpsCallback callback) = 0;
    virtual int modifyCloudFile(const char *url, const char *token, const char *headerJson,
                                const QByteArray &image, const QByteArray &document,
                                const QString &documentName, const QString &snapshotName, void *userData,
                                HttpsCallback callback) = 0;
    virtual int modifyCloudFile(const char *url, const char *token, const QByteArray &image,
                                const QByteArray &document, const QString &documentName,
                                const QString &snapshotName, void *userData, HttpsCallback callback) = 0;
    // Files read from disk; paths are separated by ";".
    virtual int uploadCloudFiles(const char *url, const char *token, const char *headerJson,
                                 const QString &paths, int fileType, void *userData,
                                 HttpsCallback callback) = 0;
    virtual int uploadCloudFiles(const char *url, const char *token, const QString &paths, int fileType,
                                 void *userData, HttpsCallback callback) = 0;
    virtual int uploadDocment(const char *url, const char *token, const char *headerJson,
                              const QString &paths, void *userData, HttpsCallback callback) = 0;
    virtual int uploadDocment(const char *url, const char *token, const QString &paths, void *userData,
                              HttpsCallback callback) = 0;

    virtual QNetworkAccessManager *networkAccessManager() = 0;
    // The TLS settings every request of the service uses (peer verification,
    // the configured CA file), for the program's own requests on the manager.
    virtual QSslConfiguration sslConfiguration() = 0;

protected:
    ~IHttpsService() = default;
};
