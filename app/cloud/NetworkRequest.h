#pragma once

#include <QByteArray>
#include <QHash>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

class QHttpMultiPart;
class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// The program's own plain requests, on the network manager and TLS settings of
// the HTTPS service. Redirections are followed here, over https only and for
// a bounded number of hops, so a reply is reported under the URL first asked
// for; a 401 asks the user to sign in. Every request ends within the configured
// time limit, and a reply over the API cap is dropped.
class NetworkRequest : public QObject
{
    Q_OBJECT

public:
    // More hops than this end the chain unreported: a loop never ends otherwise.
    static constexpr int kMaxRedirections = 8;

    static NetworkRequest *getInstance();

    void get(const QNetworkRequest &request);
    void post(const QNetworkRequest &request, const QByteArray &data);
    void post(const QNetworkRequest &request, QHttpMultiPart *multiPart);
    void post(const QNetworkRequest &request, QIODevice *data);
    void put(const QNetworkRequest &request, const QByteArray &data);
    void put(const QNetworkRequest &request, QHttpMultiPart *multiPart);
    void put(const QNetworkRequest &request, QIODevice *data);
    void deleteResource(const QNetworkRequest &request);

    // Redirections being followed.
    int pendingRedirections() const { return m_redirections.size(); }

signals:
    void loginSignal();
    void replyData(const QByteArray &body);
    void replyData(const QString &url, const QByteArray &body);

public slots:
    void finishedSlot(QNetworkReply *reply);
    void serviceRequestFinished();

private:
    struct Redirection
    {
        QString originalUrl;
        int hops = 0;
    };

    NetworkRequest();
    QNetworkAccessManager *manager();
    QNetworkRequest prepared(const QNetworkRequest &request);
    void watch(QNetworkReply *reply);
    void followRedirection(QNetworkReply *reply, const Redirection &previous);

    QNetworkAccessManager *m_ownManager = nullptr; // when the HTTPS service is missing
    QHash<QString, Redirection> m_redirections;    // by target URL
};
