#pragma once

#include "BluezBus.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BluetoothLink;

// The transport: the local radios, the printers a scan retains, pairing, one
// data connection and sending. Only devices whose name begins with "Hx" are
// retained and reported. The device list has a lock of its own, so a connect
// thread may look an address up while the host reads the list.
class CBlueTooth
{
public:
    struct Device
    {
        std::string path;
        std::string name; // UTF-8, at most 63 characters
        std::uint64_t address = 0;
    };
    struct Radio
    {
        std::string path;
        std::string name;
    };

    using FoundListener = std::function<void(const Device &)>;

    // Without a link the radio's own RFCOMM link is used.
    explicit CBlueTooth(std::unique_ptr<BluetoothLink> link = nullptr);
    ~CBlueTooth();

    int EnumerateLocalRadios();
    // The last radio found; empty when there is none.
    std::string radio() const;
    // A discovery on the radio (all radios when empty) for the discovery time:
    // the number of retained printers, or -1 when it could not start.
    int ScanNearbyBthDev(const std::string &radio);
    // The printers the stack already knows, without a discovery.
    int WSAScanNearbyBthDev();
    // Ends a discovery in progress at once.
    void cancelScan();

    int RequestAuthenticateDevice(int index);
    int FindDeviceByAddress(unsigned addressLow, unsigned addressHigh) const;
    int FindDeviceByName(const std::string &name) const;
    int ConnectBluetooth(int index);
    int ConnectBluetoothAddress(std::uint64_t address);
    int SendData(const char *data, int length);
    void Disconnect();
    bool isConnected() const;
    void ClearDevices();
    std::vector<Device> devices() const;

    void setFoundListener(FoundListener listener);
    void setDiscoveryMilliseconds(int milliseconds) { m_discoveryMs = milliseconds; }
    void setPin(const std::string &pin) { m_pin = pin; }

    static bool isPrinterName(const std::string &name);
    static std::string cutName(const std::string &name);

private:
    void consider(const BluezBus::Object &object);
    void onAnnounced(const BluezBus::Object &object);

    std::unique_ptr<BluezBus> m_bus;
    std::unique_ptr<BluetoothLink> m_link;
    std::vector<Radio> m_radios;
    std::string m_radio;

    mutable std::mutex m_devicesMutex;
    std::vector<Device> m_vecRemoteBth;
    FoundListener m_foundListener;

    std::mutex m_scanMutex;
    std::condition_variable m_scanWake;
    std::deque<BluezBus::Object> m_announced;
    bool m_scanning = false;
    bool m_cancelled = false;
    std::string m_scanRadio;

    int m_discoveryMs = 38400;
    std::string m_pin = "0000";
};
