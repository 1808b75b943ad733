/*
 * Carries out the host's Bluetooth requests on a CBlueTooth transport. Scans and asynchronous
 * connects each run on a worker thread claimed through an atomic busy flag. Sends, waiting
 * connects and disconnects run on the caller's thread. Workers report through the host's
 * callbacks, each read atomically at use so the host may replace them at any time, and clear their
 * flag as their last step.
 */
#include "BluetoothService.h"

#include "BluetoothAddress.h"
#include "BluetoothLink.h"
#include "BluetoothSettings.h"
#include "CBlueTooth.h"
#include "Log.h"
#include "TsplBitmap.h"

#include <limits>
#include <string>

BluetoothService::BluetoothService(std::unique_ptr<BluetoothLink> link)
    : m_pBluetooth(std::make_unique<CBlueTooth>(std::move(link)))
{
    // The PIN and discovery time are read from the settings once, so later edits need a new
    // service.
    m_pBluetooth->setPin(BluetoothSettings::pin());
    m_pBluetooth->setDiscoveryMilliseconds(BluetoothSettings::discoveryMilliseconds());
    // Each device found is reported with state 1 on the scanning thread. The callback is copied
    // first so a concurrent change cannot null it between the test and the call.
    m_pBluetooth->setFoundListener([this](const CBlueTooth::Device &device) {
        if (BluetoothDiscoverCallback callback = m_discoverCallback)
            callback(device.name.c_str(), BluetoothAddress::low(device.address), BluetoothAddress::high(device.address),
                     1);
    });
}

BluetoothService::~BluetoothService()
{
    // The scan is cancelled first so the join below does not wait out a whole discovery.
    m_pBluetooth->cancelScan();
    std::lock_guard<std::mutex> lock(m_threadsMutex);
    if (m_scanThread.joinable())
        m_scanThread.join();
    if (m_connectThread.joinable())
        m_connectThread.join();
}

BluetoothService &BluetoothService::instance()
{
    // Built on first use with no link and destroyed at process exit.
    static BluetoothService service;
    return service;
}

int BluetoothService::init()
{
    return 0;
}

int BluetoothService::uninit()
{
    return 0;
}

int BluetoothService::enumerateLocalRadios()
{
    return m_pBluetooth->EnumerateLocalRadios();
}

// A worker whose claim is free has ended or is ending: its thread is joined
// before another of its kind starts.
void BluetoothService::joinFinished(std::thread &worker)
{
    if (worker.joinable())
        worker.join();
}

int BluetoothService::startScan(bool discover)
{
    bool idle = false;
    // Only a false-to-true swap claims the scan; a scan already running makes this return -1.
    if (!m_scanBusy.compare_exchange_strong(idle, true))
        return -1;
    std::lock_guard<std::mutex> lock(m_threadsMutex);
    // Assigning to a std::thread that is still joinable would terminate the process, so the ended
    // worker is joined first.
    joinFinished(m_scanThread);
    m_scanThread = std::thread(&BluetoothService::scanThread, this, discover);
    return 0;
}

int BluetoothService::scanNearBluetooth()
{
    return startScan(true);
}

int BluetoothService::wsaScanNearBluetooth()
{
    return startScan(false);
}

void BluetoothService::scanThread(bool discover)
{
    LOG_TRACE("in");
    if (discover) {
        if (m_pBluetooth->radio().empty())
            m_pBluetooth->EnumerateLocalRadios();
        m_pBluetooth->ScanNearbyBthDev(m_pBluetooth->radio());
    } else {
        m_pBluetooth->WSAScanNearbyBthDev();
    }
    // Every scan ends with one report, also one that failed or was cut short,
    // so a waiting dialog always stops searching.
    if (BluetoothDiscoverCallback callback = m_discoverCallback)
        callback(nullptr, 0, 0, 0);
    // The flag is released after the final report, so no new scan begins before it.
    m_scanBusy = false;
    LOG_TRACE("out");
}

int BluetoothService::setDiscoverCallback(BluetoothDiscoverCallback callback)
{
    m_discoverCallback = callback;
    return 0;
}

int BluetoothService::connectIndex(int index)
{
    // Both calls report success as 1, and no connect is tried after a failed pairing.
    if (m_pBluetooth->RequestAuthenticateDevice(index) != 1 || m_pBluetooth->ConnectBluetooth(index) != 1) {
        LOG_ERROR("Connect bluetooth fail.");
        return -1;
    }
    return 0;
}

int BluetoothService::connectBluetoothByName(const char *name)
{
    return connectIndex(m_pBluetooth->FindDeviceByName(name ? name : ""));
}

int BluetoothService::connectBluetoothByIndex(int index)
{
    return connectIndex(index);
}

int BluetoothService::connectBluetooth(unsigned addressLow, unsigned addressHigh, bool wait)
{
    // The waiting form connects on the caller's thread with no claim, pairing or state reports,
    // and returns 0 only when the transport reports 1.
    if (wait) {
        m_addressLow = addressLow;
        m_addressHigh = addressHigh;
        return m_pBluetooth->ConnectBluetoothAddress(BluetoothAddress::join(addressLow, addressHigh)) == 1 ? 0 : -1;
    }
    bool idle = false;
    if (!m_connectBusy.compare_exchange_strong(idle, true))
        return -1;
    m_addressLow = addressLow;
    m_addressHigh = addressHigh;
    std::lock_guard<std::mutex> lock(m_threadsMutex);
    joinFinished(m_connectThread);
    m_connectThread = std::thread(&BluetoothService::connectThread, this, addressLow, addressHigh);
    return 0;
}

void BluetoothService::connectThread(unsigned addressLow, unsigned addressHigh)
{
    LOG_TRACE("in");
    // Reports 1 at start, then 0 on success or 2 on failure. The callback is read again for the
    // final report, so one set in the meantime still gets it.
    BluetoothConnectStateCallback report = m_connectStateCallback;
    if (report)
        report(addressLow, addressHigh, 1);
    const int index = m_pBluetooth->FindDeviceByAddress(addressLow, addressHigh);
    // An address not found by a scan connects without pairing; a device that
    // could not be paired fails (state 2) without a connect.
    bool connected = false;
    if (index < 0 || m_pBluetooth->RequestAuthenticateDevice(index) == 1)
        connected = m_pBluetooth->ConnectBluetoothAddress(BluetoothAddress::join(addressLow, addressHigh)) == 1;
    if (index < 0)
        LOG_ERROR("nIndex < 0 || nIndex >= m_vecRemoteBth.size()");
    report = m_connectStateCallback;
    if (report)
        report(addressLow, addressHigh, connected ? 0 : 2);
    m_connectBusy = false;
    LOG_TRACE("out");
}

int BluetoothService::disconnectBluetooth(unsigned, unsigned)
{
    LOG_ERROR("%s", "");
    m_pBluetooth->Disconnect();
    return 0;
}

int BluetoothService::setConnectStateCallback(BluetoothConnectStateCallback callback)
{
    // A null callback leaves the current one in place.
    if (callback)
        m_connectStateCallback = callback;
    return 0;
}

bool BluetoothService::isDisconnected(unsigned, unsigned)
{
    return !m_pBluetooth->isConnected();
}

int BluetoothService::sendData(const char *data, int length)
{
    return m_pBluetooth->SendData(data, length);
}

void BluetoothService::setRecvDataCallback(BluetoothRecvDataCallback callback)
{
    m_recvCallback = callback;
}

// The picture as one TSPL BITMAP command at (x, y) dots, OR-ed onto the label.
int BluetoothService::printImageFile(const char *path, float x, float y, int)
{
    std::string command;
    if (!path || !tspl::TsplBitmap::commandFromFile(path, x, y, &command, tspl::TsplBitmap::kDefaultMode)) {
        LOG_ERROR("not a picture: %s", path ? path : "");
        return -1;
    }
    // Guards the casts to int below; success needs SendData to take every byte.
    if (command.size() > std::size_t(std::numeric_limits<int>::max()))
        return -1;
    return m_pBluetooth->SendData(command.data(), int(command.size())) == int(command.size()) ? 0 : -1;
}
