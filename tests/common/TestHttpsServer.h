#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>

// The Python HTTPS server of TestServer.py on 127.0.0.1, with the requests it
// recorded. Files put into "files" in its folder are served as /files/<name>.
class TestHttpsServer
{
public:
    struct Request
    {
        QString method;
        QString path;
        QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
        QByteArray body;

        bool hasHeader(const QByteArray &name) const;
        QByteArray header(const QByteArray &name) const;
    };

    // Writes the throwaway CA and the certificates into folder.
    static bool makeCertificates(const QString &folder);

    TestHttpsServer() = default;
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer &) = delete;
    TestHttpsServer &operator=(const TestHttpsServer &) = delete;

    // certificate is "server" (signed by the test CA) or "rogue" (self-signed).
    bool start(const QString &folder, const QString &certificate);
    QByteArray url(const QString &path) const;
    QList<Request> requests() const;
    void clearRequests() const;

private:
    QProcess m_process;
    QString m_recordFile;
    int m_port = 0;
};
