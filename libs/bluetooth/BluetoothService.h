/*
 * Declares the service object behind the exported functions; it owns the transport and the two
 * worker threads, and its overridden members implement IBluetoothService.
 */
#pragma once

#include "IBluetoothService.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class BluetoothLink;
class CBlueTooth;

// The library's service: scans and asynchronous connects on worker threads,
// reports through the host's callbacks on those threads. Each kind of worker
// is claimed atomically; the two scans share one claim since they share the
// device list.
class BluetoothService : public IBluetoothService
{
public:
    explicit BluetoothService(std::unique_ptr<BluetoothLink> link = nullptr);
    virtual ~BluetoothService();

    static BluetoothService &instance();

    int init() override;
    int uninit() override;
    int enumerateLocalRadios() override;
    int scanNearBluetooth() override;
    int wsaScanNearBluetooth() override;
    int setDiscoverCallback(BluetoothDiscoverCallback callback) override;
    int connectBluetoothByName(const char *name) override;
    int connectBluetoothByIndex(int index) override;
    int connectBluetooth(unsigned addressLow, unsigned addressHigh, bool wait) override;
    int disconnectBluetooth(unsigned unusedLow, unsigned unusedHigh) override;
    int setConnectStateCallback(BluetoothConnectStateCallback callback) override;
    bool isDisconnected(unsigned unusedLow, unsigned unusedHigh) override;
    int sendData(const char *data, int length) override;
    void setRecvDataCallback(BluetoothRecvDataCallback callback) override;
    int printImageFile(const char *path, float x, float y, int unused) override;

    BluetoothRecvDataCallback recvDataCallback() const { return m_recvCallback; }
    // The service keeps ownership, so the pointer lives as long as the service.
    CBlueTooth *transport() const { return m_pBluetooth.get(); }

private:
    int startScan(bool discover);
    void scanThread(bool discover);
    void connectThread(unsigned addressLow, unsigned addressHigh);
    int connectIndex(int index);
    static void joinFinished(std::thread &worker);

    std::unique_ptr<CBlueTooth> m_pBluetooth;
    // Set by whoever starts a worker and cleared by that worker at its end.
    std::atomic<bool> m_scanBusy{false};
    std::atomic<bool> m_connectBusy{false};
    // Held while a worker thread object is joined or replaced, and during the destructor's joins.
    std::mutex m_threadsMutex;
    std::thread m_scanThread;
    std::thread m_connectThread;
    // Atomic because the host sets callbacks on its own thread while workers read them.
    std::atomic<BluetoothDiscoverCallback> m_discoverCallback{nullptr};
    std::atomic<BluetoothConnectStateCallback> m_connectStateCallback{nullptr};
    std::atomic<BluetoothRecvDataCallback> m_recvCallback{nullptr};
    // The address of the latest connect request, written before that connect starts.
    std::atomic<unsigned> m_addressLow{0};
    std::atomic<unsigned> m_addressHigh{0};
};
