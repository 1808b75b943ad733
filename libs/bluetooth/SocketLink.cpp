/*
 * Owns one connected socket descriptor shared by a sending thread and whoever closes it. close
 * first marks m_closing and shuts the socket down holding only m_descriptorMutex, which wakes a
 * send blocked in poll. It then takes m_ioMutex, which send holds throughout, before closing the
 * descriptor, so a send never writes to a closed number.
 */
#include "SocketLink.h"

#include "Log.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SocketLink::~SocketLink()
{
    // Qualified so the destructor does not dispatch virtually.
    SocketLink::close();
}

void SocketLink::adopt(int descriptor)
{
    close();
    std::lock_guard<std::mutex> io(m_ioMutex);
    std::lock_guard<std::mutex> lock(m_descriptorMutex);
    m_descriptor = descriptor;
}

bool SocketLink::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_descriptorMutex);
    return m_descriptor >= 0 && !m_closing;
}

int SocketLink::send(const char *data, int length)
{
    std::lock_guard<std::mutex> io(m_ioMutex);
    int descriptor;
    {
        std::lock_guard<std::mutex> lock(m_descriptorMutex);
        descriptor = m_descriptor;
    }
    if (descriptor < 0 || !data || length <= 0)
        return -1;
    int sent = 0;
    while (sent < length) {
        if (m_closing)
            return -1;
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; MSG_DONTWAIT lets
        // poll bound a stall by m_stallTimeoutMs.
        const ssize_t n = ::send(descriptor, data + sent, size_t(length - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd wait{descriptor, POLLOUT, 0};
            // A result of zero means the peer took nothing within the timeout.
            const int ready = ::poll(&wait, 1, m_stallTimeoutMs);
            if (ready > 0 && !(wait.revents & (POLLERR | POLLHUP | POLLNVAL)))
                continue;
            if (ready < 0 && errno == EINTR)
                continue;
            LOG_ERROR("send data fail. peer took nothing (%d)", ready);
            return -1;
        }
        LOG_ERROR("send data fail. %d", errno);
        return -1;
    }
    return sent;
}

void SocketLink::close()
{
    {
        std::lock_guard<std::mutex> lock(m_descriptorMutex);
        if (m_descriptor < 0)
            return;
        m_closing = true;
        ::shutdown(m_descriptor, SHUT_RDWR);
    }
    std::lock_guard<std::mutex> io(m_ioMutex);
    std::lock_guard<std::mutex> lock(m_descriptorMutex);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_closing = false;
}
