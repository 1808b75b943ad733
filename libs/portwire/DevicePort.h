#pragma once

#include <chrono>
#include <mutex>
#include <string>

// One printer's descriptor. usblp allows a single open, so writes and status
// queries share it, one at a time under the port's mutex: a query therefore
// never lands inside a write.
class DevicePort
{
public:
    explicit DevicePort(std::string devicePath);
    ~DevicePort();
    DevicePort(const DevicePort &) = delete;
    DevicePort &operator=(const DevicePort &) = delete;

    // Every byte, or -1 (device missing, error, or no progress for kStallLimit).
    int write(const char *bytes, int length);
    // The status byte and the text that follows it up to CR LF. The printer is
    // asked at most every kQueryInterval; in between the last reading stands.
    // A printer that does not answer leaves the last status and no text.
    void readStatus(unsigned char *status, char *text, int size);
    // The next readStatus asks the printer again.
    void forgetReading();
    // Stops writing: a write in progress gives up at its next wait.
    void close();

    static constexpr std::chrono::milliseconds kQueryInterval{100};
    static constexpr std::chrono::milliseconds kAnswerWait{300};
    static constexpr std::chrono::milliseconds kStallLimit{30000};

private:
    bool ensureOpen();
    bool writeAll(const char *bytes, int length);
    void query();
    bool waitReadable(std::chrono::milliseconds wait) const;
    void drainInput();

    const std::string m_devicePath;
    std::mutex m_mutex;
    int m_fd = -1;
    int m_loggedErrno = 0;
    bool m_closed = false;
    bool m_haveReading = false;
    std::chrono::steady_clock::time_point m_lastQuery;
    unsigned char m_status = 0;
    std::string m_text;
};
