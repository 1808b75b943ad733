/*
 * Implements the transport on top of BluezBus for radios, discovery and pairing, and a
 * BluetoothLink for the data connection. A scan starts discovery on the chosen adapters and
 * retains the printers the bus already knows. It then waits on m_scanWake while the bus's dispatch
 * thread queues announced devices through onAnnounced into m_announced. The scanning thread drains
 * that queue into consider, which keeps each address once and calls the found listener after
 * releasing the lock. m_devicesMutex guards the device list and m_scanMutex the scan state, and no
 * code here holds both at once.
 */
#include "CBlueTooth.h"

#include "BluetoothAddress.h"
#include "Log.h"
#include "RfcommLink.h"

#include <chrono>

namespace {

// cutName counts characters as UTF-8 lead bytes, so a name may take more than 63 bytes.
constexpr std::size_t kMaxNameCharacters = 63;

} // namespace

CBlueTooth::CBlueTooth(std::unique_ptr<BluetoothLink> link)
    : m_bus(std::make_unique<BluezBus>()), m_link(link ? std::move(link) : std::make_unique<RfcommLink>())
{
    // The listener runs on the bus's dispatch thread; onAnnounced only queues, so that thread is
    // never held up by consider or the found listener.
    m_bus->setDeviceListener([this](const BluezBus::Object &object) { onAnnounced(object); });
}

CBlueTooth::~CBlueTooth()
{
    // Wakes a scan in progress, then detaches the listener so the dispatch thread stops calling
    // into this object before its members are destroyed.
    cancelScan();
    m_bus->setDeviceListener(nullptr);
    m_link->close();
}

bool CBlueTooth::isPrinterName(const std::string &name)
{
    // With fewer than two characters the whole name is compared, so "" and "H" are not printer
    // names.
    return name.compare(0, 2, "Hx") == 0;
}

// At most 63 characters, never cutting a UTF-8 sequence.
std::string CBlueTooth::cutName(const std::string &name)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A byte of the form 10xxxxxx continues a sequence; every other byte starts a character.
        // With 64 ASCII characters, i = 63 brings the count to 64 and the first 63 bytes are kept.
        // A multi-byte character in 64th place is cut at its lead byte, so it is never split.
        const bool starts = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        if (starts && ++characters > kMaxNameCharacters)
            return name.substr(0, i);
    }
    return name;
}

int CBlueTooth::EnumerateLocalRadios()
{
    LOG_TRACE("in");
    m_radios.clear();
    for (const BluezBus::Object &object : m_bus->managedObjects()) {
        if (object.adapter) {
            // m_radio ends as the last adapter in managedObjects' order.
            m_radios.push_back({object.path, object.name});
            m_radio = object.path;
        }
    }
    return int(m_radios.size());
}

std::string CBlueTooth::radio() const
{
    return m_radio;
}

void CBlueTooth::setFoundListener(FoundListener listener)
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    m_foundListener = std::move(listener);
}

void CBlueTooth::ClearDevices()
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    m_vecRemoteBth.clear();
}

std::vector<CBlueTooth::Device> CBlueTooth::devices() const
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    return m_vecRemoteBth;
}

// Retains a printer once, in the order found, and reports it.
void CBlueTooth::consider(const BluezBus::Object &object)
{
    if (!object.device || !isPrinterName(object.name))
        return;
    const std::uint64_t address = BluetoothAddress::parse(object.address);
    // A device whose address comes out as zero is not retained.
    if (address == 0)
        return;
    Device device{object.path, cutName(object.name), address};
    FoundListener listener;
    {
        std::lock_guard<std::mutex> lock(m_devicesMutex);
        // The same printer announced again, through a later property change or by a second
        // adapter, is retained once.
        for (const Device &known : m_vecRemoteBth)
            if (known.address == address)
                return;
        m_vecRemoteBth.push_back(device);
        // The listener is copied and called after the lock is released, so it may call devices()
        // or FindDeviceByName without deadlocking.
        listener = m_foundListener;
    }
    if (listener)
        listener(device);
}

void CBlueTooth::onAnnounced(const BluezBus::Object &object)
{
    std::lock_guard<std::mutex> lock(m_scanMutex);
    // Announcements outside a scan are dropped, and during a scan on one radio so are those from
    // other adapters.
    if (!m_scanning)
        return;
    if (!m_scanRadio.empty() && object.adapterPath != m_scanRadio)
        return;
    m_announced.push_back(object);
    m_scanWake.notify_all();
}

void CBlueTooth::cancelScan()
{
    std::lock_guard<std::mutex> lock(m_scanMutex);
    m_cancelled = true;
    m_scanWake.notify_all();
}

int CBlueTooth::ScanNearbyBthDev(const std::string &radio)
{
    // A radio other than m_radio is only logged; the scan still runs on it.
    if (radio.empty())
        LOG_TRACE("NULL == hRadio");
    else if (radio != m_radio)
        LOG_TRACE("hRadio != m_radio");
    ClearDevices();
    std::vector<std::string> adapters;
    // One snapshot both picks the adapters and later seeds the results with devices the stack
    // already knows.
    const std::vector<BluezBus::Object> known = m_bus->managedObjects();
    for (const BluezBus::Object &object : known)
        if (object.adapter && (radio.empty() || object.path == radio))
            adapters.push_back(object.path);
    if (adapters.empty()) {
        LOG_ERROR("hbf == NULL");
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(m_scanMutex);
        // The scan state is set before discovery starts, so devices announced at once are queued
        // rather than dropped.
        m_scanning = true;
        m_cancelled = false;
        m_scanRadio = radio;
        m_announced.clear();
    }
    bool started = false;
    for (const std::string &adapter : adapters) {
        // A stack that refuses the classic-only filter still discovers.
        if (!m_bus->setBredrDiscoveryFilter(adapter))
            LOG_TRACE("no discovery filter on %s", adapter.c_str());
        // startDiscovery comes first so that it is called on every adapter; the scan counts as
        // started when at least one adapter started.
        started = m_bus->startDiscovery(adapter) || started;
    }
    if (!started) {
        std::lock_guard<std::mutex> lock(m_scanMutex);
        m_scanning = false;
        LOG_ERROR("hbf == NULL");
        return -1;
    }
    for (const BluezBus::Object &object : known)
        if (radio.empty() || object.adapterPath == radio)
            consider(object);

    // The deadline is fixed once, 38400 ms by default; announcements wake the wait without
    // extending it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_discoveryMs);
    std::unique_lock<std::mutex> lock(m_scanMutex);
    while (!m_cancelled) {
        while (!m_announced.empty()) {
            const BluezBus::Object object = m_announced.front();
            m_announced.pop_front();
            // consider runs unlocked so the dispatch thread can keep queueing while it works.
            lock.unlock();
            consider(object);
            lock.lock();
        }
        // On timeout with entries still queued, the loop drains them; the next wait then returns
        // at once and the loop ends.
        if (m_scanWake.wait_until(lock, deadline) == std::cv_status::timeout && m_announced.empty())
            break;
    }
    // Cleared under the lock so later announcements are dropped; discovery is stopped after
    // unlocking.
    m_scanning = false;
    lock.unlock();
    for (const std::string &adapter : adapters)
        m_bus->stopDiscovery(adapter);
    return int(devices().size());
}

int CBlueTooth::WSAScanNearbyBthDev()
{
    ClearDevices();
    if (!m_bus->connect()) {
        LOG_ERROR("WSALookupServiceBegin failed, %d", -1);
        return -1;
    }
    for (const BluezBus::Object &object : m_bus->managedObjects())
        consider(object);
    return int(devices().size());
}

int CBlueTooth::FindDeviceByAddress(unsigned addressLow, unsigned addressHigh) const
{
    // Per the host interface, 0xAABBCCDDEEFF arrives as low 0xCCDDEEFF and high 0xAABB. The index
    // returned is a position in the order found.
    const std::uint64_t address = BluetoothAddress::join(addressLow, addressHigh);
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    for (std::size_t i = 0; i < m_vecRemoteBth.size(); ++i)
        if (m_vecRemoteBth[i].address == address)
            return int(i);
    return -1;
}

int CBlueTooth::FindDeviceByName(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    for (std::size_t i = 0; i < m_vecRemoteBth.size(); ++i)
        if (m_vecRemoteBth[i].name == name)
            return int(i);
    return -1;
}

// 1 when the device is paired, already or now; pairing uses our PIN.
int CBlueTooth::RequestAuthenticateDevice(int index)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_devicesMutex);
        if (index < 0 || index >= int(m_vecRemoteBth.size())) {
            LOG_ERROR("nIndex < 0 || nIndex >= m_vecRemoteBth.size()");
            return 0;
        }
        // The path is copied under the lock so the bus calls that follow run without it.
        path = m_vecRemoteBth[size_t(index)].path;
    }
    bool paired = false;
    if (!m_bus->isPaired(path, paired)) {
        LOG_ERROR("Call BluetoothGetDeviceInfo fail.");
        return 0;
    }
    if (paired)
        return 1;
    // The result of pair is ignored; success is judged by reading Paired again.
    m_bus->pair(path, m_pin);
    return m_bus->isPaired(path, paired) && paired ? 1 : 0;
}

int CBlueTooth::ConnectBluetooth(int index)
{
    std::uint64_t address = 0;
    {
        std::lock_guard<std::mutex> lock(m_devicesMutex);
        if (index < 0 || index >= int(m_vecRemoteBth.size())) {
            LOG_ERROR("nIndex < 0 || nIndex >= m_vecRemoteBth.size(). %d", int(m_vecRemoteBth.size()));
            return 0;
        }
        address = m_vecRemoteBth[size_t(index)].address;
    }
    return ConnectBluetoothAddress(address);
}

int CBlueTooth::ConnectBluetoothAddress(std::uint64_t address)
{
    // Any current connection is dropped first, even when the new one then fails to open.
    m_link->close();
    return m_link->open(address) ? 1 : 0;
}

int CBlueTooth::SendData(const char *data, int length)
{
    const int sent = m_link->send(data, length);
    if (sent < 0)
        LOG_ERROR("send data fail. %d", length);
    return sent;
}

void CBlueTooth::Disconnect()
{
    m_link->close();
}

bool CBlueTooth::isConnected() const
{
    return m_link->isOpen();
}
