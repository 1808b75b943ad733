#pragma once

#include "SocketLink.h"

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <vector>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A printer link over a local socket pair: the test holds the printer's end.
class SocketPairLink : public SocketLink
{
public:
    explicit SocketPairLink(bool failing = false, int sendBuffer = 0) : m_failing(failing), m_sendBuffer(sendBuffer) {}
    ~SocketPairLink() override
    {
        close();
        closePeer();
    }

    bool open(std::uint64_t address) override
    {
        ++m_opens;
        m_lastAddress = address;
        if (m_failing)
            return false;
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return false;
        if (m_sendBuffer > 0)
            ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &m_sendBuffer, sizeof m_sendBuffer);
        adopt(ends[0]);
        closePeer();
        m_peer = ends[1];
        return true;
    }

    int peer() const { return m_peer; }
    void closePeer()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        m_peer = -1;
    }
    int opens() const { return m_opens; }
    std::uint64_t lastAddress() const { return m_lastAddress; }

private:
    bool m_failing;
    int m_sendBuffer;
    int m_peer = -1;
    std::atomic<int> m_opens{0};
    std::atomic<std::uint64_t> m_lastAddress{0};
};

// What the printer's end receives, up to the expected size; a peer that stops
// sending ends the read after a few seconds instead of hanging the test.
inline QByteArray readAll(int descriptor, int expected, int chunk, int pauseMs)
{
    QByteArray received;
    std::vector<char> buffer(static_cast<std::size_t>(chunk));
    while (received.size() < expected) {
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, 5000) <= 0)
            break;
        const ssize_t n = ::read(descriptor, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        received.append(buffer.data(), int(n));
        if (pauseMs)
            QThread::msleep(pauseMs);
    }
    return received;
}
