/*
 * Exposes the process-wide BluetoothService to the host as plain functions, each forwarding to the
 * singleton; getBluetoothService hands out the singleton's own address.
 */
#include "BluetoothService.h"
#include "Log.h"

namespace {

BluetoothService &service()
{
    return BluetoothService::instance();
}

} // namespace

int getBluetoothService(IBluetoothService **out)
{
    LOG_TRACE("Init interface.");
    if (!out) {
        LOG_TRACE("fail.");
        return -1;
    }
    *out = &service();
    LOG_TRACE("pInterface");
    return 0;
}

int releaseBluetoothService(IBluetoothService *released)
{
    LOG_TRACE("UnInit interface.");
    if (!released) {
        LOG_ERROR("out");
        return -1;
    }
    // Only the pointer is checked; the singleton is not destroyed and stays usable.
    return 0;
}

int scanNearBluetooth()
{
    return service().scanNearBluetooth();
}

int wsaScanNearBluetooth()
{
    return service().wsaScanNearBluetooth();
}

int discoverBluetoothCallback(BluetoothDiscoverCallback callback)
{
    return service().setDiscoverCallback(callback);
}

int connectBluetoothByName(const char *name)
{
    return service().connectBluetoothByName(name);
}

int connectBluetoothByIndex(int index)
{
    return service().connectBluetoothByIndex(index);
}

int connectBluetooth(unsigned addressLow, unsigned addressHigh)
{
    // This is always the asynchronous connect: the result only says whether the worker started,
    // and progress arrives through the connect-state callback.
    return service().connectBluetooth(addressLow, addressHigh, false);
}

int disconnectBluetooth(unsigned unusedLow, unsigned unusedHigh)
{
    return service().disconnectBluetooth(unusedLow, unusedHigh);
}

int sendData(const char *data, int length)
{
    return service().sendData(data, length);
}

BluetoothRecvDataCallback recvDataCallback(BluetoothRecvDataCallback callback)
{
    // Returns the callback it was given, not the one it replaces.
    service().setRecvDataCallback(callback);
    return callback;
}
