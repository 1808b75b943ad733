#include "Networkmanager.h"

#include "Log.h"
#include "ServerConfigFile.h"

#include <QCoreApplication>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QSslCertificate>

namespace {

QMutex &singletonMutex()
{
    static QMutex mutex;
    return mutex;
}

Networkmanager *&singleton()
{
    static Networkmanager *instance = nullptr;
    return instance;
}

// Unloading the library takes the manager along, so no post routine is left
// pointing into unmapped code. The lock is made first, so it outlives the guard.
struct UnloadGuard
{
    UnloadGuard() { singletonMutex(); }
    ~UnloadGuard() { Networkmanager::destroyInstance(); }
} g_unloadGuard;

} // namespace

Networkmanager::Networkmanager() : m_manager(new QNetworkAccessManager(this)), m_ssl(buildSslConfiguration()),
      m_timeoutMs(platform::ServerConfigFile::timeoutSeconds() * 1000)
{
}

Networkmanager *Networkmanager::instance()
{
    QMutexLocker locker(&singletonMutex());
    if (!singleton()) {
        singleton() = new Networkmanager;
        // The manager's HTTP thread must stop with the application object: left
        // running into exit(), it can wake on a closed TLS connection while
        // OpenSSL is already torn down.
        if (QCoreApplication::instance())
            qAddPostRoutine(&Networkmanager::destroyInstance);
    }
    return singleton();
}

void Networkmanager::destroyInstance()
{
    QMutexLocker locker(&singletonMutex());
    if (!singleton())
        return;
    qRemovePostRoutine(&Networkmanager::destroyInstance);
    delete singleton();
    singleton() = nullptr;
}

QSslConfiguration Networkmanager::buildSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);

    const std::string caFile = platform::ServerConfigFile::caFilePath();
    if (caFile.empty())
        return configuration;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
    if (extra.isEmpty()) {
        LOG_ERROR("no certificate read from the CA file %s", caFile.c_str());
        return configuration;
    }
    // Naming the list switches off loading the system's CAs on demand, so they
    // are named too: the setting adds trust, it never replaces it.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return configuration;
}
