/*
 * Turns each public call into a fresh HttpApi request object. Arguments are checked first; then
 * listRequest creates the object, lists it under m_listMutex and applies the header JSON. The
 * token and content headers are set, and the body is built (form text or multipart parts) and
 * sent. The clean-up timer is then (re)started, and overloads without headerJson forward a null
 * one. The timer frees at most one finished request per tick and stops once the list is empty,
 * while the destructor frees whatever remains. A sender returns 0 once the request is handed to
 * HttpApi, and -1 when it is refused, before any object exists.
 */
#include "HttpsService.h"

#include "FormBody.h"
#include "HeaderJson.h"
#include "HttpApi.h"
#include "MultipartBody.h"
#include "NetHubLog.h"
#include "Networkmanager.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace {

// With one object freed per 5000 ms tick, ten finished requests need ten ticks, about 50 s, before
// all are freed.
constexpr int cleanupIntervalMs = 5000;
// One shared log text for every missing-argument refusal, whichever argument was actually missing.
constexpr char refusedArguments[] = "null. url && token && imgData && ddlData && data";

// The URL without its enciphered context, for the log.
QByteArray urlForLog(const char *url)
{
    QByteArray text(url);
    // Everything from "?mcontext=" on is cut, e.g. "/p?mcontext=x&y=1" logs as "/p"; without the
    // marker the URL is logged whole.
    const int context = text.indexOf("?mcontext=");
    return context >= 0 ? text.left(context) : text;
}

} // namespace

HttpsService::HttpsService() : m_cleanupTimer(std::make_unique<QTimer>())
{
    // The interval is set here, but the timer only starts with the first send.
    m_cleanupTimer->setInterval(cleanupIntervalMs);
    connect(m_cleanupTimer.get(), &QTimer::timeout, this, &HttpsService::cleanupTick);
}

HttpsService::~HttpsService()
{
    {
        QMutexLocker locker(&m_listMutex);
        // Every listed object is deleted, finished or not, under the lock so no concurrent caller
        // sees a half-cleared list.
        qDeleteAll(m_requests);
        m_requests.clear();
    }
    // Released only after the request objects are gone.
    Networkmanager::destroyInstance();
    m_cleanupTimer->stop();
}

int HttpsService::pendingRequestCount() const
{
    QMutexLocker locker(&m_listMutex);
    return m_requests.size();
}

void HttpsService::cleanupTick()
{
    QMutexLocker locker(&m_listMutex);
    for (int i = 0; i < m_requests.size(); ++i) {
        // Only the first finished object is freed; the break also keeps takeAt's index shift from
        // skipping the next entry.
        if (m_requests[i]->isFinished()) {
            delete m_requests.takeAt(i);
            break;
        }
    }
    // Unfinished requests keep the timer running; an empty list stops it until the next send.
    if (m_requests.isEmpty())
        m_cleanupTimer->stop();
}

HttpApi *HttpsService::listRequest(const char *headerJson, void *userData, HttpsCallback callback)
{
    // The list owns the object; it is freed by cleanupTick once finished, or by the destructor.
    auto *request = new HttpApi;
    request->setCallback(callback);
    request->setUserData(userData);
    {
        QMutexLocker locker(&m_listMutex);
        m_requests.append(request);
    }
    // Applied after listing; an empty or invalid JSON leaves the request without the nine common
    // headers.
    HeaderJson::apply(*request, headerJson);
    return request;
}

void HttpsService::applyToken(HttpApi &request, const char *token, const char *url, const char *operation)
{
    // A null token adds nothing and logs nothing; an empty one is only logged, at trace level,
    // with the URL cut before its context.
    if (!token)
        return;
    if (*token)
        request.setRawHeader("accessToken", QByteArray(token));
    else
        NETHUB_LOG_AS(LogLevel::Trace, operation, "No token %s", urlForLog(url).constData());
}

int HttpsService::sendGetRequest(const char *url, const char *token, const char *headerJson, const void *,
                                 void *userData, HttpsCallback callback)
{
    // GET requires only a non-empty URL; a null token simply sends without an accessToken header.
    if (!url || !*url) {
        LOG_ERROR("NULL == url");
        return -1;
    }
    HttpApi *request = listRequest(headerJson, userData, callback);
    applyToken(*request, token, url, "HttpsService::sendGetRequest");
    request->get(QString::fromLatin1(url));
    // start() restarts a running timer, so the next tick comes a full 5 s after the latest send.
    m_cleanupTimer->start(cleanupIntervalMs);
    return 0;
}

int HttpsService::sendGetRequest(const char *url, const char *token, const void *unused, void *userData,
                                 HttpsCallback callback)
{
    return sendGetRequest(url, token, nullptr, unused, userData, callback);
}

int HttpsService::sendGetRequest(char *url, char *token, char *headerJson, void *unused, void *userData,
                                 HttpsCallback callback)
{
    // Casting url to const makes this overload unviable for the call, so it resolves to the const
    // version instead of calling itself; token and headerJson convert implicitly.
    return sendGetRequest(static_cast<const char *>(url), token, headerJson, unused, userData, callback);
}

int HttpsService::sendGetRequest(char *url, char *token, void *unused, void *userData, HttpsCallback callback)
{
    return sendGetRequest(static_cast<const char *>(url), token, nullptr, unused, userData, callback);
}

int HttpsService::sendPostRequest(const char *url, const char *token, const char *headerJson,
                                  const char *body, void *userData, HttpsCallback callback)
{
    return sendWithBody(Method::Post, "HttpsService::sendPostRequest", url, token, headerJson, body, userData,
                        callback);
}

int HttpsService::sendPostRequest(const char *url, const char *token, const char *body, void *userData,
                                  HttpsCallback callback)
{
    return sendPostRequest(url, token, nullptr, body, userData, callback);
}

int HttpsService::sendPutRequest(const char *url, const char *token, const char *headerJson, const char *body,
                                 void *userData, HttpsCallback callback)
{
    return sendWithBody(Method::Put, "HttpsService::sendPutRequest", url, token, headerJson, body, userData,
                        callback);
}

int HttpsService::sendPutRequest(const char *url, const char *token, const char *body, void *userData,
                                 HttpsCallback callback)
{
    return sendPutRequest(url, token, nullptr, body, userData, callback);
}

// A refused request is checked before any request object exists, so it never
// lingers in the list keeping the clean-up timer alive.
int HttpsService::sendWithBody(Method method, const char *operation, const char *url, const char *token,
                               const char *headerJson, const char *body, void *userData,
                               HttpsCallback callback)
{
    if (!url || !*url) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "NULL == url");
        return -1;
    }
    // Token and body must be non-null, but either may be empty; an empty token is then only
    // logged.
    if (!token || !body) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "%s", refusedArguments);
        return -1;
    }
    HttpApi *request = listRequest(headerJson, userData, callback);
    applyToken(*request, token, url, operation);
    request->setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    const QByteArray encoded = FormBody::encodeUnsafeBytes(QByteArray(body));
    if (method == Method::Post)
        request->post(QString::fromLatin1(url), encoded);
    else
        request->put(QString::fromLatin1(url), encoded);
    m_cleanupTimer->start(cleanupIntervalMs);
    return 0;
}

int HttpsService::postMultipart(const char *url, const char *token, const char *headerJson,
                                const MultipartBody &body, const int *fileType, void *userData,
                                HttpsCallback callback)
{
    HttpApi *request = listRequest(headerJson, userData, callback);
    // Not null-checked here, as each caller refuses a null token first; unlike applyToken, an
    // empty token still sets an empty accessToken header.
    request->setRawHeader("accessToken", QByteArray(token));
    request->setRawHeader("Content-Type", MultipartBody::contentType());
    // Only the single-file and uploadCloudFiles paths pass a file type; document uploads pass null
    // and send no fileType header.
    if (fileType)
        request->setRawHeader("fileType", QByteArray::number(*fileType));
    request->post(QString::fromLatin1(url), body.body());
    m_cleanupTimer->start(cleanupIntervalMs);
    return 0;
}

int HttpsService::uploadCloudFile(const char *url, const char *token, const char *headerJson,
                                  const QByteArray &data, int fileType, void *userData,
                                  HttpsCallback callback)
{
    // Empty data is refused before the URL and token checks, and without a log line.
    if (data.isEmpty())
        return -1;
    if (!url || !token) {
        LOG_ERROR("%s", refusedArguments);
        return -1;
    }
    MultipartBody body;
    // E.g. a clock value of 1000 and fileType 3 give "10003.png", whatever the data's real format.
    const QString name =
        QString::number(QDateTime::currentMSecsSinceEpoch()) + QString::number(fileType) + ".png";
    body.addFile(MultipartBody::FilePart::Plain, name, data);
    return postMultipart(url, token, headerJson, body, &fileType, userData, callback);
}

int HttpsService::uploadCloudFile(const char *url, const char *token, const QByteArray &data, int fileType,
                                  void *userData, HttpsCallback callback)
{
    return uploadCloudFile(url, token, nullptr, data, fileType, userData, callback);
}

int HttpsService::uploadCloudFile(const char *url, const char *token, const char *headerJson,
                                  const QByteArray &image, const QByteArray &document, const QString &name,
                                  void *userData, HttpsCallback callback)
{
    // The one name is used for both the document part and the snapshot part.
    return sendDocumentUpload("HttpsService::uploadCloudFile", url, token, headerJson, image, document, name,
                              name, userData, callback);
}

int HttpsService::uploadCloudFile(const char *url, const char *token, const QByteArray &image,
                                  const QByteArray &document, const QString &name, void *userData,
                                  HttpsCallback callback)
{
    return uploadCloudFile(url, token, nullptr, image, document, name, userData, callback);
}

int HttpsService::modifyCloudFile(const char *url, const char *token, const char *headerJson,
                                  const QByteArray &image, const QByteArray &document,
                                  const QString &documentName, const QString &snapshotName, void *userData,
                                  HttpsCallback callback)
{
    return sendDocumentUpload("HttpsService::modifyCloudFile", url, token, headerJson, image, document,
                              documentName, snapshotName, userData, callback);
}

int HttpsService::modifyCloudFile(const char *url, const char *token, const QByteArray &image,
                                  const QByteArray &document, const QString &documentName,
                                  const QString &snapshotName, void *userData, HttpsCallback callback)
{
    return modifyCloudFile(url, token, nullptr, image, document, documentName, snapshotName, userData,
                           callback);
}

int HttpsService::sendDocumentUpload(const char *operation, const char *url, const char *token,
                                     const char *headerJson, const QByteArray &image,
                                     const QByteArray &document, const QString &documentName,
                                     const QString &snapshotName, void *userData, HttpsCallback callback)
{
    // Both parts must carry bytes; either one being empty refuses the whole upload.
    if (!url || !token || image.isEmpty() || document.isEmpty()) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "%s", refusedArguments);
        return -1;
    }
    MultipartBody body;
    body.addFile(MultipartBody::FilePart::Document, documentName, document);
    body.addFile(MultipartBody::FilePart::Snapshot, snapshotName, image);
    return postMultipart(url, token, headerJson, body, nullptr, userData, callback);
}

int HttpsService::uploadCloudFiles(const char *url, const char *token, const char *headerJson,
                                   const QString &paths, int fileType, void *userData, HttpsCallback callback)
{
    return sendFilesUpload("HttpsService::uploadCloudFiles", url, token, headerJson, paths, &fileType,
                           userData, callback);
}

int HttpsService::uploadCloudFiles(const char *url, const char *token, const QString &paths, int fileType,
                                   void *userData, HttpsCallback callback)
{
    return uploadCloudFiles(url, token, nullptr, paths, fileType, userData, callback);
}

int HttpsService::uploadDocment(const char *url, const char *token, const char *headerJson,
                                const QString &paths, void *userData, HttpsCallback callback)
{
    return sendFilesUpload("HttpsService::uploadDocment", url, token, headerJson, paths, nullptr, userData,
                           callback);
}

int HttpsService::uploadDocment(const char *url, const char *token, const QString &paths, void *userData,
                                HttpsCallback callback)
{
    return uploadDocment(url, token, nullptr, paths, userData, callback);
}

int HttpsService::sendFilesUpload(const char *operation, const char *url, const char *token,
                                  const char *headerJson, const QString &paths, const int *fileType,
                                  void *userData, HttpsCallback callback)
{
    if (!url || !token) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "%s", refusedArguments);
        return -1;
    }
    MultipartBody body;
    // Empty segments, as in "a.txt;;b.txt" or a trailing ";", become empty paths that fail to open
    // and are skipped.
    for (const QString &path : paths.split(QLatin1Char(';'))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue; // unreadable files are left out
        const QByteArray data = file.readAll();
        // Empty files are left out like unreadable ones.
        if (!data.isEmpty())
            body.addFile(MultipartBody::FilePart::Plain, MultipartBody::fileNameOfPath(path), data);
    }
    // Refused only when no path yields data; a mix of good and bad paths sends just the good ones.
    if (body.isEmpty()) {
        NETHUB_LOG_AS(LogLevel::Error, operation, "No file data.");
        return -1;
    }
    return postMultipart(url, token, headerJson, body, fileType, userData, callback);
}

QNetworkAccessManager *HttpsService::networkAccessManager()
{
    // Both accessors pass straight through to the shared Networkmanager instance.
    return Networkmanager::instance()->networkAccessManager();
}

QSslConfiguration HttpsService::sslConfiguration()
{
    return Networkmanager::instance()->sslConfiguration();
}
