/*
 * Declares the concrete HTTPS service, implementing IHttpsService through ServiceBase. It is a
 * QObject so its clean-up timer can drive a slot. The public overloads funnel into a few private
 * helpers: sendWithBody handles form POST and PUT, sendDocumentUpload and sendFilesUpload build
 * multipart bodies that postMultipart sends, and listRequest creates and registers each request
 * object. The list of request objects is the shared state; it is guarded by m_listMutex and
 * drained by cleanupTick.
 */
#pragma once

#include "IHttpsService.h"
#include "ServiceBase.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>
#include <memory>

// Forward declarations suffice, since the header uses these types only through pointers and
// references.
class HttpApi;
class MultipartBody;

// Sends each request through a request object of its own; finished objects are
// freed by a clean-up timer, one per tick.
class HttpsService : public QObject, public ServiceBase<IHttpsService>
{
    Q_OBJECT

public:
    // Creates and connects the clean-up timer without starting it.
    HttpsService();
    // Frees every listed request object, then destroys the Networkmanager instance.
    ~HttpsService() override;

    // headerJson may be null; the unused pointer is never read.
    int sendGetRequest(const char *url, const char *token, const char *headerJson, const void *unused,
                       void *userData, HttpsCallback callback) override;
    int sendGetRequest(const char *url, const char *token, const void *unused, void *userData,
                       HttpsCallback callback) override;
    int sendPostRequest(const char *url, const char *token, const char *headerJson, const char *body,
                        void *userData, HttpsCallback callback) override;
    int sendPostRequest(const char *url, const char *token, const char *body, void *userData,
                        HttpsCallback callback) override;
    int sendPutRequest(const char *url, const char *token, const char *headerJson, const char *body,
                       void *userData, HttpsCallback callback) override;
    int sendPutRequest(const char *url, const char *token, const char *body, void *userData,
                       HttpsCallback callback) override;
    // Writable-buffer overloads; they only forward to the const versions.
    int sendGetRequest(char *url, char *token, char *headerJson, void *unused, void *userData,
                       HttpsCallback callback) override;
    int sendGetRequest(char *url, char *token, void *unused, void *userData, HttpsCallback callback) override;

    int uploadCloudFile(const char *url, const char *token, const char *headerJson, const QByteArray &data,
                        int fileType, void *userData, HttpsCallback callback) override;
    int uploadCloudFile(const char *url, const char *token, const QByteArray &data, int fileType,
                        void *userData, HttpsCallback callback) override;
    int uploadCloudFile(const char *url, const char *token, const char *headerJson, const QByteArray &image,
                        const QByteArray &document, const QString &name, void *userData,
                        HttpsCallback callback) override;
    int uploadCloudFile(const char *url, const char *token, const QByteArray &image,
                        const QByteArray &document, const QString &name, void *userData,
                        HttpsCallback callback) override;
    int modifyCloudFile(const char *url, const char *token, const char *headerJson, const QByteArray &image,
                        const QByteArray &document, const QString &documentName, const QString &snapshotName,
                        void *userData, HttpsCallback callback) override;
    int modifyCloudFile(const char *url, const char *token, const QByteArray &image,
                        const QByteArray &document, const QString &documentName, const QString &snapshotName,
                        void *userData, HttpsCallback callback) override;
    int uploadCloudFiles(const char *url, const char *token, const char *headerJson, const QString &paths,
                         int fileType, void *userData, HttpsCallback callback) override;
    int uploadCloudFiles(const char *url, const char *token, const QString &paths, int fileType,
                         void *userData, HttpsCallback callback) override;
    int uploadDocment(const char *url, const char *token, const char *headerJson, const QString &paths,
                      void *userData, HttpsCallback callback) override;
    int uploadDocment(const char *url, const char *token, const QString &paths, void *userData,
                      HttpsCallback callback) override;

    // Returned straight from the Networkmanager singleton, which HttpApi also checks for null
    // before sending.
    QNetworkAccessManager *networkAccessManager() override;
    QSslConfiguration sslConfiguration() override;

    // Request objects not yet freed, and whether the clean-up timer runs.
    int pendingRequestCount() const;
    bool isCleanupTimerActive() const { return m_cleanupTimer->isActive(); }

public slots:
    // Frees the first finished request object; stops the timer once none is left.
    void cleanupTick();

private:
    // Only the two body-carrying methods; GET has its own path in sendGetRequest.
    enum class Method
    {
        Post,
        Put,
    };

    // Returns an object already listed, with callback, user data and header JSON applied; the
    // caller then sends it.
    HttpApi *listRequest(const char *headerJson, void *userData, HttpsCallback callback);
    void applyToken(HttpApi &request, const char *token, const char *url, const char *operation);
    int sendWithBody(Method method, const char *operation, const char *url, const char *token,
                     const char *headerJson, const char *body, void *userData, HttpsCallback callback);
    int sendDocumentUpload(const char *operation, const char *url, const char *token, const char *headerJson,
                           const QByteArray &image, const QByteArray &document, const QString &documentName,
                           const QString &snapshotName, void *userData, HttpsCallback callback);
    // A null fileType sends no fileType header.
    int sendFilesUpload(const char *operation, const char *url, const char *token, const char *headerJson,
                        const QString &paths, const int *fileType, void *userData, HttpsCallback callback);
    // Expects a non-null token; callers check it before building the body.
    int postMultipart(const char *url, const char *token, const char *headerJson, const MultipartBody &body,
                      const int *fileType, void *userData, HttpsCallback callback);

    // Owning raw pointers, deleted by cleanupTick once finished or by the destructor.
    QList<HttpApi *> m_requests;
    // mutable so the const pendingRequestCount can lock it.
    mutable QMutex m_listMutex;
    // Held by unique_ptr, so it outlives the destructor body's stop() call and is deleted with the
    // object.
    std::unique_ptr<QTimer> m_cleanupTimer;
};
