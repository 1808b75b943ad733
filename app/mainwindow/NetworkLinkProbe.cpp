/*
 * Tests reachability by opening a TCP connection. start runs one probe at once and then one on
 * each tick of the repeating timer. Each probe ends in finish on the first of three events: the
 * connection succeeds, the socket reports an error, or the single-shot timeout fires. m_socket
 * marks a probe in flight. finish pushes any change of state into the NetworkServer singleton and
 * emits probed every time.
 */
#include "NetworkLinkProbe.h"

#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "NetworkServer.h"

#include <QTcpSocket>
#include <QTimer>

NetworkLinkProbe::NetworkLinkProbe(QObject *parent) : QObject(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(DefaultIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &NetworkLinkProbe::probe);
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(ConnectTimeoutMs);
    // A connection still pending after ConnectTimeoutMs counts as unreachable.
    connect(m_timeout, &QTimer::timeout, this, [this] { finish(false); });
}

void NetworkLinkProbe::start()
{
    probe();
    m_timer->start();
}

void NetworkLinkProbe::setTarget(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

void NetworkLinkProbe::setInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

int NetworkLinkProbe::interval() const
{
    return m_timer->interval();
}

void NetworkLinkProbe::probe()
{
    // A tick that arrives while a probe runs is dropped, not queued.
    if (m_socket)
        return;
    QString host = m_host;
    quint16 port = m_port;
    // With no explicit target, the host and port come from the preference store. When there is no
    // context, no service or a null IP, the host stays empty.
    if (host.isEmpty()) {
        IApplicationContext *context = AppContextLoader::instance()->context();
        auto *options = context
                            ? static_cast<IPrefStoreService *>(context->QueryService("getPrefStoreServiceInterface"))
                            : nullptr;
        if (options && options->getServerIp()) {
            host = QString::fromUtf8(options->getServerIp());
            port = options->getServerPort();
        }
    }
    if (host.isEmpty()) {
        // An empty host reports unreachable without opening a socket, and that still updates the
        // server's state.
        finish(false);
        return;
    }
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this] { finish(true); });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { finish(false); });
    // The timeout starts before connectToHost. If the socket reported an error during that call,
    // finish would already have stopped the timeout. Starting it afterwards would leave it
    // running, and it would later fire a second, stray finish.
    m_timeout->start();
    m_socket->connectToHost(host, port);
}

void NetworkLinkProbe::finish(bool reachable)
{
    m_timeout->stop();
    if (QTcpSocket *socket = m_socket) {
        // m_socket is cleared and the socket's links to this object are cut before abort.
        // Otherwise signals raised by abort could re-enter finish. deleteLater is used because
        // finish may be running inside one of the socket's own signals.
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    NetworkServer *server = NetworkServer::getInstance();
    // Only a change is written to the server and announced; probed is emitted for every probe.
    if (server->networkState() != reachable) {
        LOG_TRACE("network state %d", reachable ? 1 : 0);
        server->setNetworkState(reachable);
        emit server->networkStateChange(reachable);
    }
    emit probed(reachable);
}
