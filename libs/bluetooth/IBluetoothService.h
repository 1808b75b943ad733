#pragma once

// The face of the Bluetooth library towards its host: one service object,
// reached through getBluetoothService, and plain C exports acting on it.
// Names are UTF-8; an address "AA:BB:CC:DD:EE:FF" is 0xAABBCCDDEEFF, handed
// over as its low and high 32 bits. Callbacks run on the library's threads.

extern "C" {
// found 1 once per printer a scan retains; found 0 (null name, zero address)
// once when the scan has ended, whether it completed or not.
typedef void (*BluetoothDiscoverCallback)(const char *name, unsigned addressLow, unsigned addressHigh, int found);
// state 1 when an asynchronous connect starts, then 0 connected or 2 failed.
typedef void (*BluetoothConnectStateCallback)(unsigned addressLow, unsigned addressHigh, int state);
// Stored only: the library reads nothing from the connection.
typedef void (*BluetoothRecvDataCallback)(void *data);
}

class IBluetoothService
{
public:
    virtual int init() = 0;
    virtual int uninit() = 0;
    virtual int enumerateLocalRadios() = 0;
    virtual int scanNearBluetooth() = 0;
    virtual int wsaScanNearBluetooth() = 0;
    virtual int setDiscoverCallback(BluetoothDiscoverCallback callback) = 0;
    virtual int connectBluetoothByName(const char *name) = 0;
    virtual int connectBluetoothByIndex(int index) = 0;
    virtual int connectBluetooth(unsigned addressLow, unsigned addressHigh, bool wait) = 0;
    virtual int disconnectBluetooth(unsigned unusedLow, unsigned unusedHigh) = 0;
    virtual int setConnectStateCallback(BluetoothConnectStateCallback callback) = 0;
    virtual bool isDisconnected(unsigned unusedLow, unsigned unusedHigh) = 0;
    virtual int sendData(const char *data, int length) = 0;
    virtual void setRecvDataCallback(BluetoothRecvDataCallback callback) = 0;
    // The picture file as one TSPL BITMAP command at (x, y) dots: 0 when every
    // byte went out, -1 for no picture or a failed send.
    virtual int printImageFile(const char *path, float x, float y, int unused) = 0;

protected:
    ~IBluetoothService() = default;
};

#define BLUEBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

BLUEBRIDGE_EXPORT int getBluetoothService(IBluetoothService **service);
BLUEBRIDGE_EXPORT int releaseBluetoothService(IBluetoothService *service);
BLUEBRIDGE_EXPORT int scanNearBluetooth();
BLUEBRIDGE_EXPORT int wsaScanNearBluetooth();
BLUEBRIDGE_EXPORT int discoverBluetoothCallback(BluetoothDiscoverCallback callback);
BLUEBRIDGE_EXPORT int connectBluetoothByName(const char *name);
BLUEBRIDGE_EXPORT int connectBluetoothByIndex(int index);
BLUEBRIDGE_EXPORT int connectBluetooth(unsigned addressLow, unsigned addressHigh);
BLUEBRIDGE_EXPORT int disconnectBluetooth(unsigned unusedLow, unsigned unusedHigh);
BLUEBRIDGE_EXPORT int sendData(const char *data, int length);
BLUEBRIDGE_EXPORT BluetoothRecvDataCallback recvDataCallback(BluetoothRecvDataCallback callback);
