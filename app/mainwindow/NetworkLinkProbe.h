#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

class QTimer;

// Whether the cloud service can be reached: a TCP connection to the
// configured host and port, tried at start and then at every interval. A
// change of the answer sets the network server's flag and announces it.
class NetworkLinkProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalMs = 60000;
    static constexpr int ConnectTimeoutMs = 5000;

    explicit NetworkLinkProbe(QObject *parent = nullptr);

    void start();
    // The configured cloud host unless another is named (tests name theirs).
    void setTarget(const QString &host, quint16 port);
    void setInterval(int milliseconds);
    int interval() const;
    // One try now; a try that still runs is left to finish.
    void probe();
    bool isProbing() const { return m_socket != nullptr; }

signals:
    void probed(bool reachable);

private:
    void finish(bool reachable);

    QTimer *m_timer = nullptr;
    QTimer *m_timeout = nullptr;
    QPointer<QTcpSocket> m_socket;
    QString m_host;
    quint16 m_port = 0;
};
