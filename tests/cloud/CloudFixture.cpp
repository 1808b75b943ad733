/*
 * Shared per-process fixture for cloud tests. It makes certificates in a temporary folder, starts
 * a local HTTPS server, writes the program's configuration pointing at that server, and loads the
 * application context. Helpers sign a user in or out through the login data singleton, collect or
 * wait for the requests the server has recorded, and read the program log. settledRequests sends a
 * numbered marker request through the program's own HTTPS service and treats requests issued
 * before it as settled once the marker arrives.
 */
#include "CloudFixture.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IHttpsService.h"
#include "UserLoginDataProc.h"

#include <QFile>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

CloudFixture &CloudFixture::shared()
{
    static CloudFixture fixture;
    return fixture;
}

bool CloudFixture::setUp(const QByteArray &extraConfiguration)
{
    // Once ready, later calls return true without redoing anything; after a failure the chain is
    // tried again. It stops at the first failing step, and the context loads last, after the
    // configuration it reads is written.
    if (!m_ready)
        m_ready = m_folder.isValid() && TestHttpsServer::makeCertificates(m_folder.path()) &&
                  m_server.start(m_folder.path(), QStringLiteral("server")) &&
                  writeConfiguration(extraConfiguration) && AppContextLoader::instance()->load() == 0;
    return m_ready;
}

bool CloudFixture::reset()
{
    // Signs back in with the default credentials, then empties recorded requests and scripts; the
    // result reflects only clearScripts.
    signIn();
    m_server.clearRequests();
    return m_server.clearScripts();
}

bool CloudFixture::writeConfiguration(const QByteArray &extra) const
{
    const QUrl address(QString::fromLatin1(m_server.url(QStringLiteral("/"))));
    QFile file(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/SystemConfig.dll");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray port = QByteArray::number(address.port());
    const QByteArray text = "[server]\r\nip=127.0.0.1\r\nport=" + port +
                            "\r\ncafile=" + m_folder.filePath("ca.pem").toUtf8() + "\r\n" +
                            QByteArray(extra).replace(PortPlaceholder, port) +
                            "\r\n[cloudfile]\r\ncopy=/cloud/file/copy.json\r\n";
    // True only if every byte was written.
    return file.write(text) == text.size();
}

void CloudFixture::signIn(const QString &token, const QString &machineCode)
{
    UserLoginDataProc::getInstance().setUserLoginData(QVariantMap{
        {"token", token}, {"username", "Ada"}, {"userid", "42"}, {"maccode", machineCode}, {"phone", "555"}});
}

void CloudFixture::signOut()
{
    UserLoginDataProc::getInstance().setUserLoginData(QVariantMap());
}

QList<TestHttpsServer::Request> CloudFixture::settledRequests()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    auto *https =
        context ? static_cast<IHttpsService *>(context->QueryService("getHttpsServiceInterface")) : nullptr;
    if (!https)
        return {};
    // The counter makes each marker path unique (/marker/1, /marker/2, ...), so an earlier marker
    // is never mistaken for this one.
    const QString marker = QStringLiteral("/marker/%1").arg(++m_markers);
    const char *none = nullptr;
    https->sendGetRequest(m_server.url(marker).constData(), none, none, static_cast<const void *>(nullptr),
                          nullptr, nullptr);
    for (int waited = 0; waited < 15000; waited += 10) {
        const QList<TestHttpsServer::Request> all = m_server.requests();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].path == marker)
                return all.mid(0, i) + all.mid(i + 1);
        }
        QTest::qWait(10);
    }
    // Empty after 15 seconds without the marker, the same result as when no HTTPS service is
    // available.
    return {};
}

QList<TestHttpsServer::Request> CloudFixture::waitForRequests(int count, int timeoutMs)
{
    QList<TestHttpsServer::Request> all = m_server.requests();
    // Gives back whatever has arrived when the timeout passes, which may be fewer than count.
    for (int waited = 0; all.size() < count && waited < timeoutMs; waited += 10) {
        QTest::qWait(10);
        all = m_server.requests();
    }
    return all;
}

QString CloudFixture::programLog()
{
    QFile log(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/hxdebug.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QList<TestHttpsServer::Request> CloudFixture::requestsTo(const QList<TestHttpsServer::Request> &all,
                                                         const QString &path)
{
    QList<TestHttpsServer::Request> matching;
    for (const TestHttpsServer::Request &request : all)
        if (request.pathOnly() == path)
            matching.append(request);
    return matching;
}

QList<TestHttpsServer::Request> CloudFixture::waitForRequestsTo(const QString &path, int count, int timeoutMs)
{
    QList<TestHttpsServer::Request> matching = requestsTo(m_server.requests(), path);
    for (int waited = 0; matching.size() < count && waited < timeoutMs; waited += 10) {
        QTest::qWait(10);
        matching = requestsTo(m_server.requests(), path);
    }
    return matching;
}

QString CloudFixture::address(const QString &path) const
{
    // The server URL for an empty path, with the given path appended as is.
    return QString::fromLatin1(m_server.url(QString())) + path;
}
