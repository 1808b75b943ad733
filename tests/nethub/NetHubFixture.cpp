/*
 * Gives the NetHub tests their shared environment: one process-wide fixture, a lazily opened
 * handle to the built module, a temporary certificate folder with a trusted and a rogue HTTPS
 * server, and the configuration file whose CA entry tests switch on and off. setUp must succeed
 * before the servers or the configuration are used.
 */
#include "NetHubFixture.h"

#include <QFile>
#include <QTcpServer>

platform::DynamicLibrary &NetHubFixture::library()
{
    static platform::DynamicLibrary nethub;
    if (!nethub.isOpen())
        nethub.open(TESSRA_BIN_DIR "/libNetHub.so");
    return nethub;
}

NetHubFixture &NetHubFixture::shared()
{
    static NetHubFixture fixture;
    return fixture;
}

bool NetHubFixture::setUp()
{
    // The steps short-circuit, and only success is cached, so after a failure the next call runs
    // the whole chain again.
    if (!m_ready)
        m_ready = library().isOpen() && m_folder.isValid() &&
                  TestHttpsServer::makeCertificates(m_folder.path()) && writeServerConfiguration(true) &&
                  m_server.start(m_folder.path(), "server") && m_rogue.start(m_folder.path(), "rogue");
    return m_ready;
}

bool NetHubFixture::release(IService *service, const char *exportName)
{
    using Release = int (*)(IService *);
    auto releaseFunction = reinterpret_cast<Release>(library().symbol(exportName));
    // True only when the export exists and returns 0.
    return releaseFunction && releaseFunction(service) == 0;
}

bool NetHubFixture::writeServerConfiguration(bool trustTestCa) const
{
    QFile file(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/SystemConfig.dll");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "[server]\r\nip=127.0.0.1\r\n";
    if (trustTestCa)
        text += "cafile=" + m_folder.filePath("ca.pem").toUtf8() + "\r\n";
    return file.write(text) == text.size();
}

QByteArray NetHubFixture::closedPortUrl()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port; closing it leaves that port with nothing listening,
    // so connections to it are refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("https://127.0.0.1:%1/nothing").arg(port).toLatin1();
}

QString NetHubFixture::programLog()
{
    QFile log(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/hxdebug.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
