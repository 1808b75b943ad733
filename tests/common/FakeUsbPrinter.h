#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// A printer standing at a device node (e.g. FakeUsbSysfs::devicePath(0)):
// - Pty: a raw pseudo-terminal whose slave the node links to. It reads what the
//   program sends and answers each TSPL status query (ESC ! ?) with the status
//   byte, the status text and CR LF, unless told to stay silent.
// - Fifo: a named pipe at the node; it only collects what arrives (a FIFO would
//   hand any answer straight back to its own reader, so no status here).
class FakeUsbPrinter
{
public:
    enum Mode { Pty, Fifo };

    FakeUsbPrinter(const QString &nodePath, Mode mode) : m_nodePath(nodePath), m_mode(mode)
    {
        QFile::remove(nodePath);
        m_ok = mode == Pty ? openPty() : openFifo();
        if (m_ok)
            m_reader = std::thread([this] { readLoop(); });
    }
    ~FakeUsbPrinter()
    {
        m_stop = true;
        if (m_reader.joinable())
            m_reader.join();
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_slaveFd >= 0)
            ::close(m_slaveFd);
        QFile::remove(m_nodePath);
    }
    FakeUsbPrinter(const FakeUsbPrinter &) = delete;
    FakeUsbPrinter &operator=(const FakeUsbPrinter &) = delete;

    bool isReady() const { return m_ok; }

    void setStatus(unsigned char status, const QByteArray &text = QByteArray())
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status = status;
        m_statusText = text;
    }
    void setAnswering(bool answering) { m_answering = answering; }
    // A held printer reads nothing, so a writer blocks once the node's buffer is full.
    void setReading(bool reading) { m_reading = reading; }

    // Everything that arrived, status queries included.
    QByteArray received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    // What arrived, without the status queries.
    QByteArray data() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QByteArray bytes = m_received;
        return bytes.replace(statusQuery(), QByteArray());
    }
    int statusQueries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queries;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.clear();
        m_scanned = 0;
        m_queries = 0;
    }
    // Until data() holds `count` bytes or the time is over.
    bool waitForBytes(int count, int milliseconds) const
    {
        return waitUntil(milliseconds, [&] { return data().size() >= count; });
    }
    bool waitForData(const QByteArray &needle, int milliseconds) const
    {
        return waitUntil(milliseconds, [&] { return data().contains(needle); });
    }
    bool waitForQueries(int count, int milliseconds) const
    {
        return waitUntil(milliseconds, [&] { return statusQueries() >= count; });
    }

    static QByteArray statusQuery() { return QByteArray("\x1b!?", 3); }

private:
    template <class Test> static bool waitUntil(int milliseconds, Test test)
    {
        QElapsedTimer timer;
        timer.start();
        while (!test()) {
            if (timer.elapsed() > milliseconds)
                return false;
            usleep(2000);
        }
        return true;
    }

    bool openPty()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 || grantpt(m_fd) != 0 || unlockpt(m_fd) != 0)
            return false;
        const char *slave = ptsname(m_fd);
        if (!slave)
            return false;
        // Kept open so the master never sees a hang-up between the program's opens.
        m_slaveFd = ::open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        if (m_slaveFd < 0 || tcgetattr(m_slaveFd, &raw) != 0)
            return false;
        cfmakeraw(&raw);
        if (tcsetattr(m_slaveFd, TCSANOW, &raw) != 0)
            return false;
        return QFile::link(QString::fromLocal8Bit(slave), m_nodePath);
    }

    bool openFifo()
    {
        if (mkfifo(m_nodePath.toLocal8Bit().constData(), 0600) != 0)
            return false;
        // Read-write, so the pipe always has a writer and poll waits properly.
        m_fd = ::open(m_nodePath.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        return m_fd >= 0;
    }

    void readLoop()
    {
        char buffer[65536];
        while (!m_stop) {
            if (!m_reading) {
                usleep(2000);
                continue;
            }
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0 || !(waiting.revents & POLLIN))
                continue;
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count > 0)
                take(QByteArray(buffer, int(count)));
        }
    }

    void take(const QByteArray &bytes)
    {
        QByteArray answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received += bytes;
            // Queries are counted across read boundaries; the last two bytes
            // stay unscanned while a query may still be split over reads.
            int found = 0;
            int end = m_scanned;
            for (int at; (at = m_received.indexOf(statusQuery(), end)) >= 0; ++found)
                end = at + statusQuery().size();
            m_queries += found;
            m_scanned = qMax(end, m_received.size() - 2);
            if (m_mode == Pty && m_answering)
                for (int i = 0; i < found; ++i)
                    answer += char(m_status) + m_statusText + "\r\n";
        }
        if (!answer.isEmpty())
            if (::write(m_fd, answer.constData(), size_t(answer.size())) < 0)
                m_answerFailed = true;
    }

    const QString m_nodePath;
    const Mode m_mode;
    int m_fd = -1;
    int m_slaveFd = -1;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_answering{true};
    std::atomic<bool> m_reading{true};
    std::atomic<bool> m_answerFailed{false};
    mutable std::mutex m_mutex;
    QByteArray m_received;
    int m_scanned = 0;
    int m_queries = 0;
    unsigned char m_status = 0;
    QByteArray m_statusText;
    std::thread m_reader;
};
