#pragma once

#include "DevicePort.h"
#include "SysfsScanner.h"
#include "UsbDeviceInterface.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The USB printer-port library: usblp printers from sysfs, bytes to their
// device nodes, TSPL status queries, and a rescan each second that reports
// arrivals and removals.
class PortWire final : public UsbDeviceInterface
{
public:
    PortWire();
    ~PortWire();
    PortWire(const PortWire &) = delete;
    PortWire &operator=(const PortWire &) = delete;

    void enumDevices(UsbDeviceNode **head) override;
    int getPortName(int vendorId, int productId, char *text) override;
    void freeDevices(UsbDeviceNode *head) override;
    void openDevice(const char *devicePath) override;
    void closeDevice(const char *devicePath) override;
    void notifyPrinterChanged() override;
    void setDeviceChangeCallback(UsbDeviceChangeCallback onDeviceChange) override;
    int writeData(const char *bytes, int length) override;
    int printBuffer(int first, int count) override;
    int sendBitmapFile(const char *bitmapPath, float x, float y, int mode, int reserved) override;
    void beginCapture(const char *outputPath, int toFile) override;
    void endCapture(const char *outputPath, int reserved) override;
    void readStatus(const char *devicePath, unsigned char *status, char **textBuffer, int size) override;

    static constexpr std::chrono::milliseconds kRescanInterval{1000};

private:
    std::shared_ptr<DevicePort> portFor(const std::string &devicePath);
    void dropVanishedPorts(const std::vector<SysfsDevice> &devices);
    void watchDevices();
    int writeCaptured(const char *bytes, int length);

    std::mutex m_portsMutex;
    std::map<std::string, std::shared_ptr<DevicePort>> m_ports;

    std::mutex m_jobMutex;
    std::string m_jobPath;
    int m_captureFd = -1;
    // Set from a capture that could not open until its end: writes are refused.
    bool m_captureFailed = false;

    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    bool m_stopping = false;
    UsbDeviceChangeCallback m_callback = nullptr;
    std::vector<SysfsDevice> m_lastScan;
    std::thread m_watcher;
};
