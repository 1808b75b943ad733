/*
 * Keeps one printer's device node open on demand and serializes writes and status queries on it
 * under m_mutex. write and readStatus open the node lazily through ensureOpen, and close marks the
 * port so it is never opened again. readStatus queries again only when the last reading is older
 * than kQueryInterval or forgetReading cleared it; otherwise it returns the cached status and
 * text.
 */
#include "DevicePort.h"

#include "Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const char kStatusQuery[] = {0x1B, '!', '?'};
constexpr std::size_t kMaxStatusText = 4096;

} // namespace

// Out-of-class definitions of the static constants, needed before C++17 when they are odr-used.
constexpr std::chrono::milliseconds DevicePort::kQueryInterval;
constexpr std::chrono::milliseconds DevicePort::kAnswerWait;
constexpr std::chrono::milliseconds DevicePort::kStallLimit;

DevicePort::DevicePort(std::string devicePath) : m_devicePath(std::move(devicePath)) {}

DevicePort::~DevicePort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DevicePort::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool DevicePort::ensureOpen()
{
    // After close() the port stays shut; the path needs a new DevicePort.
    if (m_closed)
        return false;
    if (m_fd >= 0)
        return true;
    // Non-blocking, so reads and writes never hang; writeAll and waitReadable do the waiting with
    // poll.
    m_fd = ::open(m_devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        // The status poll retries all the time: log each new reason once.
        if (errno != m_loggedErrno) {
            m_loggedErrno = errno;
            LOG_ERROR("cannot open %s: %s (errno %d); is the user in group lp?", m_devicePath.c_str(),
                      std::strerror(errno), errno);
        }
        return false;
    }
    // Reset so that the next failure is logged again, even with the same errno.
    m_loggedErrno = 0;
    return true;
}

bool DevicePort::writeAll(const char *bytes, int length)
{
    int done = 0;
    while (done < length) {
        const ssize_t written = ::write(m_fd, bytes + done, std::size_t(length - done));
        if (written > 0) {
            done += int(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            LOG_ERROR("write to %s failed: %s", m_devicePath.c_str(), std::strerror(errno));
            return false;
        }
        // On EAGAIN or a zero-byte write, waits up to kStallLimit for room. A poll error other
        // than EINTR also fails the write.
        pollfd waiting{m_fd, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, int(kStallLimit.count()));
        if (ready == 0) {
            LOG_ERROR("%s took no data for %lld ms", m_devicePath.c_str(), (long long)kStallLimit.count());
            return false;
        }
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return true;
}

int DevicePort::write(const char *bytes, int length)
{
    if (!bytes || length < 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!ensureOpen())
        return -1;
    return writeAll(bytes, length) ? length : -1;
}

bool DevicePort::waitReadable(std::chrono::milliseconds wait) const
{
    pollfd waiting{m_fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&waiting, 1, int(wait.count()));
    while (ready < 0 && errno == EINTR);
    return ready > 0 && (waiting.revents & POLLIN);
}

void DevicePort::drainInput()
{
    char stale[256];
    // Reads until the non-blocking read returns 0 or fails, normally with EAGAIN once nothing is
    // left.
    while (::read(m_fd, stale, sizeof stale) > 0) {
    }
}

void DevicePort::query()
{
    m_lastQuery = std::chrono::steady_clock::now();
    // Set before asking, so a printer that does not answer is asked again only after
    // kQueryInterval, not on every call.
    m_haveReading = true;
    m_text.clear();
    drainInput(); // an answer that came too late belongs to an older query
    if (!writeAll(kStatusQuery, sizeof kStatusQuery) || !waitReadable(kAnswerWait))
        return;
    unsigned char status = 0;
    if (::read(m_fd, &status, 1) != 1)
        return;
    m_status = status;
    std::string text;
    // The first byte is the status. The rest is read one byte at a time, each waiting up to
    // kQueryInterval, until CR LF, kMaxStatusText bytes or silence. Example: bytes 0x00 'O' 'K'
    // '\r' '\n' give status 0 and text OK.
    while (text.size() < kMaxStatusText) {
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
            text.resize(text.size() - 2);
            break;
        }
        if (!waitReadable(kQueryInterval))
            break;
        char chunk[1];
        if (::read(m_fd, chunk, 1) != 1)
            break;
        text.push_back(chunk[0]);
    }
    m_text = text;
}

void DevicePort::readStatus(unsigned char *status, char *text, int size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool due = !m_haveReading || std::chrono::steady_clock::now() - m_lastQuery >= kQueryInterval;
    if (due && ensureOpen())
        query();
    if (status)
        *status = m_status;
    if (text && size > 0) {
        // Copies at most size - 1 bytes plus the NUL; for example, size 3 and text READY give RE.
        const std::size_t count = std::min(m_text.size(), std::size_t(size - 1));
        std::memcpy(text, m_text.data(), count);
        text[count] = '\0';
    }
}

void DevicePort::forgetReading()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_haveReading = false;
}
