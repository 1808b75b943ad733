#pragma once

#include <QObject>

// The program-wide holder of whether the cloud service is reachable. The host
// window's network check stores each result and announces changes.
class NetworkServer : public QObject
{
    Q_OBJECT
public:
    static NetworkServer *getInstance();

    // False until the first network check reports the network available.
    bool networkState() const { return m_networkState; }
    void setNetworkState(bool available) { m_networkState = available; }

signals:
    void networkStateChange(bool available);

private:
    NetworkServer() = default;

    bool m_networkState = false;
};
