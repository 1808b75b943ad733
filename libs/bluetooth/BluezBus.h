#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DBusConnection;
struct DBusMessage;
struct DBusMessageIter;

// What the library needs of BlueZ, over a private connection to the system bus
// (DBUS_SYSTEM_BUS_ADDRESS is honoured) opened on first use and dispatched on
// a thread of its own. Adapters' Discoverable, Pairable and Powered are never
// written: scanning and pairing need none of them changed.
class BluezBus
{
public:
    struct Object
    {
        std::string path;
        bool adapter = false;
        bool device = false;
        std::string name; // Name, else Alias
        std::string ownName; // Name alone
        std::string alias;
        std::string address;
        std::string adapterPath; // of a device
        bool paired = false;
    };

    BluezBus();
    ~BluezBus();
    BluezBus(const BluezBus &) = delete;
    BluezBus &operator=(const BluezBus &) = delete;

    bool connect();
    std::vector<Object> managedObjects();
    bool setBredrDiscoveryFilter(const std::string &adapterPath);
    bool startDiscovery(const std::string &adapterPath);
    bool stopDiscovery(const std::string &adapterPath);
    bool isPaired(const std::string &devicePath, bool &paired);
    // Pair with our agent registered for this call alone; the agent answers
    // with the PIN for this device only and rejects every other request.
    bool pair(const std::string &devicePath, const std::string &pin);

    // Devices BlueZ announces (InterfacesAdded) and devices whose name or
    // other properties change later (PropertiesChanged), on the dispatch
    // thread; a change comes merged into what was known of the device.
    void setDeviceListener(std::function<void(const Object &)> listener);

private:
    static unsigned handleSignal(DBusConnection *, DBusMessage *message, void *self);
    // The device at path with a change of its Device1 properties applied.
    Object applyChange(const std::string &path, DBusMessageIter *changed);
    void remember(const Object &object);
    static unsigned handleAgent(DBusConnection *, DBusMessage *message, void *self);
    bool callVoid(DBusMessage *call, int timeoutMs, std::string *errorName = nullptr);
    DBusMessage *call(DBusMessage *request, int timeoutMs, std::string *errorName = nullptr);
    void dispatchLoop();

    std::mutex m_connectMutex;
    DBusConnection *m_connection = nullptr;
    std::thread m_dispatcher;
    std::atomic<bool> m_stopping{false};

    std::mutex m_listenerMutex;
    std::function<void(const Object &)> m_deviceListener;
    // Every device seen, by path: a change names only what changed.
    std::map<std::string, Object> m_devices;

    std::mutex m_agentMutex;
    std::string m_pairingDevice;
    std::string m_pin;
};
