#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QMetaType>
#include <QProcess>
#include <QString>

// The Python HTTPS server of TestServer.py on 127.0.0.1, with the requests it
// recorded and the replies a test scripted per method and path. Files put into
// "files" in its folder are served as /files/<name>.
class TestHttpsServer
{
public:
    struct Request
    {
        QString method;
        QString path;
        QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
        QByteArray body;
        // The form body and the query as Python's parse_qs decodes them.
        QMap<QString, QStringList> form;
        QMap<QString, QStringList> query;

        // The single value of a form field, "" when absent.
        QString formValue(const QString &name) const { return form.value(name).value(0); }
        QString pathOnly() const { return path.section(QLatin1Char('?'), 0, 0); }
        bool hasHeader(const QByteArray &name) const;
        QByteArray header(const QByteArray &name) const;
    };

    struct Reply
    {
        // What the server makes of a request besides a plain reply.
        enum class Mode
        {
            Body,      // status, headers and body
            Hold,      // nothing, until the client goes away
            Drop,      // the connection closed unanswered
            Generated, // a body of generatedBytes made while it is sent
        };
        enum class Generated
        {
            Json,  // a JSON folder list
            Bytes, // a byte pattern
        };

        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
        Mode mode = Mode::Body;
        Generated generated = Generated::Bytes;
        qint64 generatedBytes = 0;
        bool declareLength = true; // else the generated body is chunked

        static Reply of(const QByteArray &body, int status = 200, int delayMs = 0)
        {
            Reply reply;
            reply.status = status;
            reply.body = body;
            reply.delayMs = delayMs;
            return reply;
        }
        static Reply held()
        {
            Reply reply;
            reply.mode = Mode::Hold;
            return reply;
        }
        static Reply dropped()
        {
            Reply reply;
            reply.mode = Mode::Drop;
            return reply;
        }
        static Reply large(Generated kind, qint64 bytes, bool declareLength)
        {
            Reply reply;
            reply.mode = Mode::Generated;
            reply.generated = kind;
            reply.generatedBytes = bytes;
            reply.declareLength = declareLength;
            return reply;
        }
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
    // Requests of method to path (without query) get replies in turn, the last
    // one repeating; true once the server holds the script.
    bool script(const QString &method, const QString &path, const QList<Reply> &replies);
    bool script(const QString &method, const QString &path, const QByteArray &jsonBody, int status = 200);
    bool clearScripts();

private:
    bool command(const QByteArray &line);

    QProcess m_process;
    QString m_recordFile;
    int m_port = 0;
};

Q_DECLARE_METATYPE(TestHttpsServer::Reply)
