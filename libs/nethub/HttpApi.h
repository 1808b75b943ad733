#pragma once

#include "IHttpsService.h"

#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

// Sends requests and hands each reply to the callback, once.
class HttpApi : public QObject
{
    Q_OBJECT

public:
    HttpApi();
    ~HttpApi() override;

    // Null values are ignored and the previous one kept.
    void setCallback(HttpsCallback callback);
    void setUserData(void *userData);
    // CR, LF and NUL are dropped from the value, so no value can add headers.
    void setRawHeader(const QByteArray &name, const QByteArray &value);
    QByteArray rawHeader(const QByteArray &name) const { return m_request.rawHeader(name); }

    void get(const QString &url);
    void post(const QString &url, const QByteArray &body);
    void put(const QString &url, const QByteArray &body);
    bool isFinished() const { return m_finished; }

    virtual void handleReply(QNetworkReply *reply, const QByteArray &body, int code);

public slots:
    void requestFinishedSlot();
    void requestError(QNetworkReply::NetworkError code);
    void serviceRequestFinished(QNetworkReply *reply);

private:
    enum class Method
    {
        Get,
        Post,
        Put,
    };

    void send(Method method, const char *operation, const QString &url, const QByteArray &body);
    void complete(QNetworkReply *reply, bool serviceSlot);

    QList<QPointer<QNetworkReply>> m_replies;
    QNetworkRequest m_request;
    bool m_finished = false;
    HttpsCallback m_callback = nullptr;
    void *m_userData = nullptr;
};
