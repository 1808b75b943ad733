/*
 * Talks to BlueZ over a private system D-Bus connection through libdbus. connect opens the
 * connection once, subscribes to object-added and device-property signals, exports the pairing
 * agent object and starts one dispatch thread that does all reading, writing and dispatching. The
 * signal filter keeps a device cache keyed by object path and hands each updated record to the
 * listener. call and its wrappers only queue a request and wait for the dispatch thread to
 * complete it. pair registers the agent and waits for Pair while the agent answers the device's
 * questions with the stored PIN, then unregisters it.
 */
#include "BluezBus.h"

#include "Log.h"

#include <chrono>
#include <cstdlib>
#include <dbus/dbus.h>

namespace {

const char *const kBluez = "org.bluez";
const char *const kAdapter = "org.bluez.Adapter1";
const char *const kDevice = "org.bluez.Device1";
const char *const kAgent = "org.bluez.Agent1";
const char *const kAgentManager = "org.bluez.AgentManager1";
// The object path where this process's agent answers BlueZ; RegisterAgent and UnregisterAgent name
// it.
const char *const kAgentPath = "/org/tessra/bluebridge/agent";
const char *const kRejected = "org.bluez.Error.Rejected";
const char *const kObjectManager = "org.freedesktop.DBus.ObjectManager";
const char *const kProperties = "org.freedesktop.DBus.Properties";
constexpr int kCallTimeoutMs = 5000;
// Pairing gets a much longer wait than other calls, since Pair returns only after the device and
// the agent have finished their exchange.
constexpr int kPairTimeoutMs = 60000;
// How long the dispatch thread waits for input before it sends what other
// threads queued.
constexpr int kDispatchWaitMs = 10;

// A variant holding anything but a string or object path reads as empty, not as an error.
std::string stringOf(DBusMessageIter *variant)
{
    DBusMessageIter inner;
    dbus_message_iter_recurse(variant, &inner);
    const int type = dbus_message_iter_get_arg_type(&inner);
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH)
        return std::string();
    const char *text = nullptr;
    dbus_message_iter_get_basic(&inner, &text);
    return text ? text : "";
}

// Also false when the variant holds no boolean.
bool boolOf(DBusMessageIter *variant)
{
    DBusMessageIter inner;
    dbus_message_iter_recurse(variant, &inner);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_BOOLEAN)
        return false;
    dbus_bool_t value = FALSE;
    dbus_message_iter_get_basic(&inner, &value);
    return value;
}

// One interface's properties (a{sv}) into the object record.
void readProperties(DBusMessageIter *dict, BluezBus::Object &object)
{
    DBusMessageIter entry;
    dbus_message_iter_recurse(dict, &entry);
    // Only Name, Alias, Address, Adapter and Paired are kept; other keys are skipped.
    while (dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter pair;
        dbus_message_iter_recurse(&entry, &pair);
        const char *key = nullptr;
        dbus_message_iter_get_basic(&pair, &key);
        dbus_message_iter_next(&pair);
        const std::string name = key ? key : "";
        if (name == "Name")
            object.ownName = stringOf(&pair);
        else if (name == "Alias")
            object.alias = stringOf(&pair);
        else if (name == "Address")
            object.address = stringOf(&pair);
        else if (name == "Adapter")
            object.adapterPath = stringOf(&pair);
        else if (name == "Paired")
            object.paired = boolOf(&pair);
        dbus_message_iter_next(&entry);
    }
    // Recomputed after every update: the device's own name wins and the alias stands in while no
    // name is known, so a later Name replaces an alias already shown.
    object.name = object.ownName.empty() ? object.alias : object.ownName;
}

// An object path and its interfaces (o a{sa{sv}}), iterator on the path.
BluezBus::Object readObject(DBusMessageIter *item)
{
    BluezBus::Object object;
    const char *path = nullptr;
    dbus_message_iter_get_basic(item, &path);
    object.path = path ? path : "";
    dbus_message_iter_next(item);
    DBusMessageIter interfaces;
    dbus_message_iter_recurse(item, &interfaces);
    while (dbus_message_iter_get_arg_type(&interfaces) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter pair;
        dbus_message_iter_recurse(&interfaces, &pair);
        const char *interface = nullptr;
        dbus_message_iter_get_basic(&pair, &interface);
        dbus_message_iter_next(&pair);
        const std::string name = interface ? interface : "";
        // Only the adapter and device interfaces are read; the flags accumulate, so an object
        // listing both is marked as both.
        if (name == kAdapter || name == kDevice) {
            object.adapter = object.adapter || name == kAdapter;
            object.device = object.device || name == kDevice;
            readProperties(&pair, object);
        }
        dbus_message_iter_next(&interfaces);
    }
    return object;
}

DBusMessage *methodCall(const std::string &path, const char *interface, const char *method)
{
    return dbus_message_new_method_call(kBluez, path.c_str(), interface, method);
}

} // namespace

BluezBus::BluezBus() = default;

BluezBus::~BluezBus()
{
    // The dispatch thread sees the flag within one wait and is joined before the connection is
    // closed, so it never uses a released connection.
    m_stopping = true;
    if (m_dispatcher.joinable())
        m_dispatcher.join();
    if (m_connection) {
        dbus_connection_close(m_connection);
        dbus_connection_unref(m_connection);
    }
}

bool BluezBus::connect()
{
    // The mutex makes concurrent first calls open a single connection; later calls return true at
    // once.
    std::lock_guard<std::mutex> lock(m_connectMutex);
    if (m_connection)
        return true;
    // libdbus must be set up for threads before the connection is shared with the dispatch thread.
    dbus_threads_init_default();
    DBusError error;
    dbus_error_init(&error);
    // The address is read at each connect (libdbus's own lookup is cached for
    // the process's lifetime).
    const char *configured = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    const std::string address =
        configured && *configured ? configured : "unix:path=/var/run/dbus/system_bus_socket";
    // This class alone closes and releases the private connection, and a failed bus registration
    // counts as no bus.
    DBusConnection *connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection && !dbus_bus_register(connection, &error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        LOG_ERROR("no system bus: %s", error.message ? error.message : "");
        dbus_error_free(&error);
        return false;
    }
    // Losing the bus must not end the process; the dispatch loop stops instead.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    dbus_bus_add_match(connection,
                       "type='signal',sender='org.bluez',interface='org.freedesktop.DBus.ObjectManager',"
                       "member='InterfacesAdded'",
                       &error);
    // Missing subscriptions are logged but not fatal: calls still work, and only the announcements
    // stop arriving.
    if (dbus_error_is_set(&error)) {
        LOG_ERROR("no device announcements: %s", error.message ? error.message : "");
        dbus_error_free(&error);
    }
    // Many devices announce themselves nameless and send the name later.
    dbus_bus_add_match(connection,
                       "type='signal',sender='org.bluez',interface='org.freedesktop.DBus.Properties',"
                       "member='PropertiesChanged',arg0='org.bluez.Device1'",
                       &error);
    if (dbus_error_is_set(&error)) {
        LOG_ERROR("no device changes: %s", error.message ? error.message : "");
        dbus_error_free(&error);
    }
    // The filter sees every incoming message, while the agent table below only serves messages
    // addressed to the agent path. Both receive this object as their user data.
    dbus_connection_add_filter(connection, reinterpret_cast<DBusHandleMessageFunction>(&BluezBus::handleSignal),
                               this, nullptr);
    // Only the message handler is set; the other slots stay null.
    static const DBusObjectPathVTable agentTable = {
        nullptr, reinterpret_cast<DBusObjectPathMessageFunction>(&BluezBus::handleAgent), nullptr, nullptr,
        nullptr, nullptr};
    dbus_connection_register_object_path(connection, kAgentPath, &agentTable, this);
    // Stored before the thread starts, since dispatchLoop reads it at once.
    m_connection = connection;
    m_dispatcher = std::thread(&BluezBus::dispatchLoop, this);
    return true;
}

void BluezBus::dispatchLoop()
{
    // Each turn waits at most kDispatchWaitMs for input, which also bounds how long queued sends
    // and the destructor's stop wait. The loop ends on the stop flag or when the connection closes
    // and the call returns false.
    while (!m_stopping && dbus_connection_read_write_dispatch(m_connection, kDispatchWaitMs)) {
    }
}

void BluezBus::setDeviceListener(std::function<void(const Object &)> listener)
{
    // The listener runs on the dispatch thread with this mutex held, so it must not call
    // setDeviceListener, managedObjects or anything else that takes m_listenerMutex.
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_deviceListener = std::move(listener);
}

unsigned BluezBus::handleSignal(DBusConnection *, DBusMessage *message, void *self)
{
    auto *bus = static_cast<BluezBus *>(self);
    DBusMessageIter item;
    const bool hasArguments = dbus_message_iter_init(message, &item);
    // Malformed announcements are still consumed as handled; only device objects are cached and
    // passed to the listener.
    if (dbus_message_is_signal(message, kObjectManager, "InterfacesAdded")) {
        if (hasArguments && dbus_message_iter_get_arg_type(&item) == DBUS_TYPE_OBJECT_PATH) {
            const Object object = readObject(&item);
            bus->remember(object);
            std::lock_guard<std::mutex> lock(bus->m_listenerMutex);
            if (object.device && bus->m_deviceListener)
                bus->m_deviceListener(object);
        }
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    // Messages of no interest go on to libdbus's other handlers, such as the agent object path.
    if (!dbus_message_is_signal(message, kProperties, "PropertiesChanged"))
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char *interface = nullptr;
    // The changed object comes from the message path; the first argument must name the device
    // interface and the second is the changed dictionary.
    const char *path = dbus_message_get_path(message);
    if (!path || !hasArguments || dbus_message_iter_get_arg_type(&item) != DBUS_TYPE_STRING)
        return DBUS_HANDLER_RESULT_HANDLED;
    dbus_message_iter_get_basic(&item, &interface);
    if (!interface || std::string(interface) != kDevice || !dbus_message_iter_next(&item) ||
        dbus_message_iter_get_arg_type(&item) != DBUS_TYPE_ARRAY)
        return DBUS_HANDLER_RESULT_HANDLED;
    // The listener receives the merged cached record, not just the changed keys.
    const Object object = bus->applyChange(path, &item);
    std::lock_guard<std::mutex> lock(bus->m_listenerMutex);
    if (bus->m_deviceListener)
        bus->m_deviceListener(object);
    return DBUS_HANDLER_RESULT_HANDLED;
}

BluezBus::Object BluezBus::applyChange(const std::string &path, DBusMessageIter *changed)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    // An unknown path creates a record holding only the changed properties.
    Object &known = m_devices[path];
    known.path = path;
    known.device = true;
    readProperties(changed, known);
    return known;
}

void BluezBus::remember(const Object &object)
{
    if (!object.device)
        return;
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    // Replaces the whole record, so a full announcement overwrites whatever changes were merged
    // before.
    m_devices[object.path] = object;
}

unsigned BluezBus::handleAgent(DBusConnection *connection, DBusMessage *message, void *self)
{
    auto *bus = static_cast<BluezBus *>(self);
    if (!dbus_message_has_interface(message, kAgent))
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char *device = nullptr;
    DBusMessageIter args;
    // Release and Cancel carry no device path, so device stays null for them.
    if (dbus_message_iter_init(message, &args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_OBJECT_PATH)
        dbus_message_iter_get_basic(&args, &device);
    std::string pin;
    bool ours = false;
    {
        // The pairing device and PIN are copied under the lock so pair can clear them while this
        // reply is built.
        std::lock_guard<std::mutex> lock(bus->m_agentMutex);
        ours = device && !bus->m_pairingDevice.empty() && bus->m_pairingDevice == device;
        pin = bus->m_pin;
    }
    DBusMessage *reply = nullptr;
    // Release and Cancel are acknowledged whatever device is being paired.
    if (dbus_message_is_method_call(message, kAgent, "Release") || dbus_message_is_method_call(message, kAgent, "Cancel")) {
        reply = dbus_message_new_method_return(message);
    } else if (!ours) {
        // Only the device our own Pair call pairs gets an answer.
        reply = dbus_message_new_error(message, kRejected, "not the device being paired");
    } else if (dbus_message_is_method_call(message, kAgent, "RequestPinCode")) {
        reply = dbus_message_new_method_return(message);
        const char *text = pin.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(message, kAgent, "RequestPasskey")) {
        reply = dbus_message_new_method_return(message);
        // The PIN is sent as a number: "0000" gives 0 and "1234" gives 1234, while an empty PIN
        // sends 0.
        dbus_uint32_t passkey = dbus_uint32_t(std::stoul(pin.empty() ? "0" : pin));
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &passkey, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(message, kAgent, "RequestConfirmation")
               || dbus_message_is_method_call(message, kAgent, "RequestAuthorization")
               || dbus_message_is_method_call(message, kAgent, "DisplayPinCode")
               || dbus_message_is_method_call(message, kAgent, "DisplayPasskey")) {
        // Once the device matches, these are approved without asking anyone.
        reply = dbus_message_new_method_return(message);
    } else {
        reply = dbus_message_new_error(message, kRejected, "not offered");
    }
    if (reply) {
        // Sent from the dispatch thread, which is the thread this handler runs on.
        dbus_connection_send(connection, reply, nullptr);
        dbus_message_unref(reply);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

// Every read and dispatch happens on the dispatch thread; a caller only queues
// its request and waits for the reply there. A caller reading the connection
// itself would leave the agent's questions undispatched while our own Pair
// call waits for the answer to them.
DBusMessage *BluezBus::call(DBusMessage *request, int timeoutMs, std::string *errorName)
{
    // The call owns request and releases it on every path, so callers pass a freshly built
    // message, possibly null, straight in.
    if (!request)
        return nullptr;
    if (!connect()) {
        dbus_message_unref(request);
        return nullptr;
    }
    DBusPendingCall *pending = nullptr;
    // libdbus gets the same timeout, so either the deadline below or a timeout error from libdbus
    // ends a call that receives no answer.
    const bool sent = dbus_connection_send_with_reply(m_connection, request, &pending, timeoutMs) && pending;
    dbus_message_unref(request);
    if (!sent) {
        if (errorName)
            *errorName = "org.freedesktop.DBus.Error.Disconnected";
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Polled every 2 ms; the dispatch thread is the one that completes the pending call.
    while (!dbus_pending_call_get_completed(pending) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!dbus_pending_call_get_completed(pending)) {
        dbus_pending_call_cancel(pending);
        dbus_pending_call_unref(pending);
        if (errorName)
            *errorName = "org.freedesktop.DBus.Error.NoReply";
        LOG_TRACE("no reply in %d ms", timeoutMs);
        return nullptr;
    }
    // The caller owns a non-null reply and must release it; errorName is written only on failure.
    DBusMessage *reply = dbus_pending_call_steal_reply(pending);
    dbus_pending_call_unref(pending);
    if (reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
        const char *name = dbus_message_get_error_name(reply);
        if (errorName)
            *errorName = name ? name : "";
        LOG_TRACE("%s", name ? name : "");
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

bool BluezBus::callVoid(DBusMessage *request, int timeoutMs, std::string *errorName)
{
    DBusMessage *reply = call(request, timeoutMs, errorName);
    if (!reply)
        return false;
    dbus_message_unref(reply);
    return true;
}

std::vector<BluezBus::Object> BluezBus::managedObjects()
{
    std::vector<Object> objects;
    DBusMessage *reply =
        call(dbus_message_new_method_call(kBluez, "/", kObjectManager, "GetManagedObjects"),
             kCallTimeoutMs);
    if (!reply)
        return objects;
    DBusMessageIter top;
    if (dbus_message_iter_init(reply, &top) && dbus_message_iter_get_arg_type(&top) == DBUS_TYPE_ARRAY) {
        DBusMessageIter entries;
        dbus_message_iter_recurse(&top, &entries);
        while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter item;
            dbus_message_iter_recurse(&entries, &item);
            Object object = readObject(&item);
            // Every object listed is also cached. Adapters and devices are returned and others
            // dropped, and a failed call gives an empty list.
            remember(object);
            if (object.adapter || object.device)
                objects.push_back(std::move(object));
            dbus_message_iter_next(&entries);
        }
    }
    dbus_message_unref(reply);
    return objects;
}

bool BluezBus::setBredrDiscoveryFilter(const std::string &adapterPath)
{
    DBusMessage *request = methodCall(adapterPath, kAdapter, "SetDiscoveryFilter");
    if (!request)
        return false;
    DBusMessageIter args, dict, entry, variant;
    dbus_message_iter_init_append(request, &args);
    // Builds the a{sv} argument {"Transport": <"bredr">}, limiting discovery to classic BR/EDR
    // devices; the containers close innermost first.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    const char *key = "Transport";
    const char *value = "bredr";
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
    dbus_message_iter_close_container(&args, &dict);
    return callVoid(request, kCallTimeoutMs);
}

bool BluezBus::startDiscovery(const std::string &adapterPath)
{
    return callVoid(methodCall(adapterPath, kAdapter, "StartDiscovery"), kCallTimeoutMs);
}

bool BluezBus::stopDiscovery(const std::string &adapterPath)
{
    return callVoid(methodCall(adapterPath, kAdapter, "StopDiscovery"), kCallTimeoutMs);
}

bool BluezBus::isPaired(const std::string &devicePath, bool &paired)
{
    DBusMessage *request = dbus_message_new_method_call(kBluez, devicePath.c_str(), DBUS_INTERFACE_PROPERTIES, "Get");
    if (!request)
        return false;
    const char *interface = kDevice;
    const char *property = "Paired";
    // Properties.Get answers with one variant; paired is written only when the reply is a variant,
    // and the return value says whether it was read.
    dbus_message_append_args(request, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    DBusMessage *reply = call(request, kCallTimeoutMs);
    if (!reply)
        return false;
    DBusMessageIter variant;
    const bool read = dbus_message_iter_init(reply, &variant) && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_VARIANT;
    if (read)
        paired = boolOf(&variant);
    dbus_message_unref(reply);
    return read;
}

bool BluezBus::pair(const std::string &devicePath, const std::string &pin)
{
    // Connecting first also exports the agent path before BlueZ is told about it.
    if (!connect())
        return false;
    {
        // Set before registration so questions arriving during Pair already find the device and
        // PIN.
        std::lock_guard<std::mutex> lock(m_agentMutex);
        m_pairingDevice = devicePath;
        m_pin = pin;
    }
    DBusMessage *registration = dbus_message_new_method_call(kBluez, "/org/bluez", kAgentManager, "RegisterAgent");
    const char *agentPath = kAgentPath;
    const char *capability = "KeyboardDisplay";
    dbus_message_append_args(registration, DBUS_TYPE_OBJECT_PATH, &agentPath, DBUS_TYPE_STRING, &capability,
                             DBUS_TYPE_INVALID);
    // Pair is tried even when registration failed; only a registered agent is unregistered
    // afterwards.
    const bool registered = callVoid(registration, kCallTimeoutMs);
    if (!registered)
        LOG_ERROR("the pairing agent was not registered");
    std::string errorName;
    // This wait can last up to a minute while the dispatch thread keeps answering the agent's
    // questions.
    const bool paired = callVoid(methodCall(devicePath, kDevice, "Pair"), kPairTimeoutMs, &errorName);
    if (!paired)
        LOG_ERROR("pairing failed: %s", errorName.c_str());
    if (registered) {
        DBusMessage *removal = dbus_message_new_method_call(kBluez, "/org/bluez", kAgentManager, "UnregisterAgent");
        dbus_message_append_args(removal, DBUS_TYPE_OBJECT_PATH, &agentPath, DBUS_TYPE_INVALID);
        callVoid(removal, kCallTimeoutMs);
    }
    {
        std::lock_guard<std::mutex> lock(m_agentMutex);
        // Cleared afterwards so any later agent question is rejected and the PIN is no longer
        // kept.
        m_pairingDevice.clear();
        m_pin.clear();
    }
    return paired;
}
