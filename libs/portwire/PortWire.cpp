/*
 * Implements the USB printer interface. Every query scans sysfs afresh, writes go to a DevicePort
 * kept per device path in m_ports, and a watcher thread rescans every kRescanInterval. writeData
 * sends bytes to the capture file opened by beginCapture if there is one, and otherwise to the job
 * path set by openDevice. Three mutexes split the state: m_portsMutex guards the port map,
 * m_jobMutex the job and capture, and m_watchMutex the watcher's stop flag, callback and last
 * scan.
 */
#include "PortWire.h"

#include "Log.h"
#include "TsplBitmap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

constexpr std::chrono::milliseconds PortWire::kRescanInterval;

namespace {

// The caller frees the copy with delete[], as freeDevices does.
char *copyText(const std::string &text)
{
    char *copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

// The first scan is the baseline, so printers already present at start raise no change callback.
PortWire::PortWire() : m_lastScan(SysfsScanner::scan())
{
    m_watcher = std::thread([this] { watchDevices(); });
}

PortWire::~PortWire()
{
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        m_stopping = true;
    }
    m_watchWake.notify_all();
    // Waits for a rescan in progress, including a running callback, to finish.
    m_watcher.join();
    if (m_captureFd >= 0)
        ::close(m_captureFd);
}

void PortWire::watchDevices()
{
    std::unique_lock<std::mutex> lock(m_watchMutex);
    // wait_for returns true only once m_stopping is set; after each interval without a stop, the
    // loop body runs a scan.
    while (!m_watchWake.wait_for(lock, kRescanInterval, [this] { return m_stopping; })) {
        lock.unlock();
        // Scanned without the lock, so the destructor can set m_stopping meanwhile.
        std::vector<SysfsDevice> devices = SysfsScanner::scan();
        lock.lock();
        if (devices == m_lastScan)
            continue;
        m_lastScan = devices;
        // Copied under the lock and called without it, so the callback may call
        // setDeviceChangeCallback without deadlock.
        const UsbDeviceChangeCallback callback = m_callback;
        lock.unlock();
        dropVanishedPorts(devices);
        if (callback)
            callback();
        lock.lock();
    }
}

void PortWire::dropVanishedPorts(const std::vector<SysfsDevice> &devices)
{
    std::lock_guard<std::mutex> lock(m_portsMutex);
    for (auto port = m_ports.begin(); port != m_ports.end();) {
        const bool present = std::any_of(devices.begin(), devices.end(),
                                         [&](const SysfsDevice &device) { return device.devicePath == port->first; });
        if (present) {
            ++port;
            continue;
        }
        // Closing marks the port, so a holder of its shared_ptr cannot reopen it. A later portFor
        // for the same path makes a fresh port.
        port->second->close();
        port = m_ports.erase(port);
    }
}

std::shared_ptr<DevicePort> PortWire::portFor(const std::string &devicePath)
{
    std::lock_guard<std::mutex> lock(m_portsMutex);
    // operator[] inserts an empty entry for a new path, and the next lines fill it at once.
    std::shared_ptr<DevicePort> &port = m_ports[devicePath];
    if (!port)
        port = std::make_shared<DevicePort>(devicePath);
    return port;
}

void PortWire::enumDevices(UsbDeviceNode **head)
{
    if (!head)
        return;
    *head = nullptr;
    const std::vector<SysfsDevice> devices = SysfsScanner::scan();
    UsbDeviceNode **tail = head;
    for (const SysfsDevice &device : devices) {
        // Nodes are linked in scan order; the caller releases the list with freeDevices.
        auto *node = new UsbDeviceNode{};
        node->devicePath = copyText(device.devicePath);
        node->description = copyText(device.description);
        node->vendorId = device.vendorId;
        node->productId = device.productId;
        node->flag = device.printerClass ? 1 : 0;
        *tail = node;
        tail = &node->next;
    }
}

void PortWire::freeDevices(UsbDeviceNode *head)
{
    while (head) {
        UsbDeviceNode *next = head->next;
        delete[] head->devicePath;
        delete[] head->description;
        delete head;
        head = next;
    }
}

int PortWire::getPortName(int vendorId, int productId, char *text)
{
    if (!text)
        return -1;
    for (const SysfsDevice &device : SysfsScanner::scan()) {
        if (device.vendorId == vendorId && device.productId == productId) {
            // The first matching device wins. The name is cut to fit kPortNameSize bytes, which
            // the caller's buffer must hold.
            std::snprintf(text, kPortNameSize, "%s", device.portName.c_str());
            return 0;
        }
    }
    return -1;
}

void PortWire::openDevice(const char *devicePath)
{
    std::lock_guard<std::mutex> lock(m_jobMutex);
    // Only records the path; the device opens on the first write. A null path clears the job, so
    // writes are refused.
    m_jobPath = devicePath ? devicePath : "";
}

void PortWire::closeDevice(const char *devicePath)
{
    std::lock_guard<std::mutex> lock(m_jobMutex);
    // Closing a path other than the current job's leaves the job as it is.
    if (devicePath && m_jobPath == devicePath)
        m_jobPath.clear();
}

void PortWire::notifyPrinterChanged()
{
    // The new printer's first status must be its own, not a cached reading.
    std::lock_guard<std::mutex> lock(m_portsMutex);
    for (auto &port : m_ports)
        port.second->forgetReading();
}

void PortWire::setDeviceChangeCallback(UsbDeviceChangeCallback onDeviceChange)
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    m_callback = onDeviceChange;
}

int PortWire::writeCaptured(const char *bytes, int length)
{
    int done = 0;
    while (done < length) {
        const ssize_t written = ::write(m_captureFd, bytes + done, std::size_t(length - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as a failure here instead of being retried.
        if (written <= 0)
            return -1;
        done += int(written);
    }
    return length;
}

int PortWire::writeData(const char *bytes, int length)
{
    if (!bytes || length < 0)
        return -1;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        if (m_captureFd >= 0)
            return writeCaptured(bytes, length);
        // A job meant for a file never falls through to the printer.
        if (m_captureFailed) {
            LOG_ERROR("the capture file did not open; %d bytes refused", length);
            return -1;
        }
        // Copied so the lock is dropped before the write, which can wait up to kStallLimit.
        path = m_jobPath;
    }
    if (path.empty()) {
        LOG_ERROR("no open job for %d bytes", length);
        return -1;
    }
    return portFor(path)->write(bytes, length);
}

int PortWire::printBuffer(int first, int count)
{
    char command[64];
    // Example: first 1 and count 2 send PRINT 1,2\r\n, with length 11.
    const int length = std::snprintf(command, sizeof command, "PRINT %d,%d\r\n", first, count);
    return writeData(command, length);
}

int PortWire::sendBitmapFile(const char *bitmapPath, float x, float y, int mode, int)
{
    std::string command;
    if (!bitmapPath || !tspl::TsplBitmap::commandFromFile(bitmapPath, x, y, &command, mode)) {
        LOG_ERROR("no picture in %s", bitmapPath ? bitmapPath : "(null)");
        return -1;
    }
    return writeData(command.data(), int(command.size()));
}

void PortWire::beginCapture(const char *outputPath, int toFile)
{
    if (!toFile || !outputPath)
        return;
    // The file is opened before the lock is taken and emptied first; a capture already open is
    // closed and replaced.
    const int fd = ::open(outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (m_captureFd >= 0)
        ::close(m_captureFd);
    m_captureFd = fd;
    m_captureFailed = fd < 0;
    if (fd < 0)
        LOG_ERROR("cannot capture into %s: %s", outputPath, std::strerror(errno));
}

void PortWire::endCapture(const char *, int)
{
    std::lock_guard<std::mutex> lock(m_jobMutex);
    if (m_captureFd >= 0)
        ::close(m_captureFd);
    m_captureFd = -1;
    // Clearing the failure lets writes reach the job's printer again.
    m_captureFailed = false;
}

void PortWire::readStatus(const char *devicePath, unsigned char *status, char **textBuffer, int size)
{
    if (!devicePath || !*devicePath)
        return;
    // textBuffer points at the caller's buffer pointer; without one, only the status is filled.
    portFor(devicePath)->readStatus(status, textBuffer ? *textBuffer : nullptr, size);
}
