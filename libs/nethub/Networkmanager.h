#pragma once

#include <QObject>
#include <QSslConfiguration>

class QNetworkAccessManager;

// The one network manager every request and download of the library goes
// through, with the TLS settings they all use.
class Networkmanager : public QObject
{
public:
    static Networkmanager *instance();
    static void destroyInstance();

    QNetworkAccessManager *networkAccessManager() const { return m_manager; }
    // Qt's secure defaults with peer verification. A CA file named by [server]
    // cafile in the program's "SystemConfig.dll" is trusted besides the system's.
    const QSslConfiguration &sslConfiguration() const { return m_ssl; }
    // The [server] timeout of the same file, read once.
    int timeoutMs() const { return m_timeoutMs; }

private:
    Networkmanager();
    static QSslConfiguration buildSslConfiguration();

    QNetworkAccessManager *m_manager;
    QSslConfiguration m_ssl;
    int m_timeoutMs;
};
