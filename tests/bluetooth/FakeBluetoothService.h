/*
 * Stands in for the Bluetooth service behind the device layer. Each call is recorded in public
 * fields, and its answer is read from other public fields that a test sets beforehand. Connects,
 * disconnects, sent bytes and printed files are appended while holding the public mutex, which a
 * test should also hold when it reads them while calls may still run. Scan and link-state queries
 * are counted atomically. The discover and connect-state callbacks are only stored, so a test
 * calls them itself to play device events.
 */
#pragma once

#include "IBluetoothService.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QString>

#include <atomic>
#include <mutex>

// A service that records what the device layer asks of it and answers as told.
class FakeBluetoothService final : public IBluetoothService
{
public:
    // One recorded call: the low and high halves of the device address and the wait flag;
    // disconnects reuse it with wait left false.
    struct Connect
    {
        unsigned low = 0;
        unsigned high = 0;
        bool wait = false;
    };

    int init() override { return 0; }
    int uninit() override { return 0; }
    int enumerateLocalRadios() override { return 0; }
    int scanNearBluetooth() override
    {
        ++scans;
        return scanResult;
    }
    int wsaScanNearBluetooth() override { return -1; }
    int setDiscoverCallback(BluetoothDiscoverCallback callback) override
    {
        discover = callback;
        return 0;
    }
    int connectBluetoothByName(const char *) override { return -1; }
    int connectBluetoothByIndex(int) override { return -1; }
    int connectBluetooth(unsigned low, unsigned high, bool wait) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        connects.push_back({low, high, wait});
        return connectResult;
    }
    int disconnectBluetooth(unsigned low, unsigned high) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        disconnects.push_back({low, high, false});
        return 0;
    }
    int setConnectStateCallback(BluetoothConnectStateCallback callback) override
    {
        connectState = callback;
        return 0;
    }
    bool isDisconnected(unsigned, unsigned) override
    {
        ++queries;
        return linkDown;
    }
    int sendData(const char *data, int length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        sent.append(data, length);
        // The whole buffer is always recorded in sent, but the return is capped: with sendResult
        // 100 and length 250 it returns 100, a negative sendResult is returned as is, and the
        // default 1 << 30 lets any realistic send report every byte taken.
        return sendResult < 0 ? sendResult : qMin(length, sendResult);
    }
    void setRecvDataCallback(BluetoothRecvDataCallback) override {}
    int printImageFile(const char *path, float x, float y, int mode) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // One line per call, path then position then mode, e.g. "a.png 1.5,2 0" for x 1.5, y 2,
        // mode 0.
        files.push_back(QString("%1 %2,%3 %4").arg(QString::fromUtf8(path)).arg(double(x)).arg(double(y)).arg(mode));
        return fileResult;
    }

    std::mutex mutex;
    std::atomic<int> scans{0};
    std::atomic<int> queries{0};
    int scanResult = 0;
    int connectResult = 0;
    // A positive value is how many bytes a send takes at most.
    int sendResult = 1 << 30;
    int fileResult = 0;
    // What isDisconnected answers for any address; each such call also bumps queries.
    bool linkDown = false;
    QVector<Connect> connects;
    QVector<Connect> disconnects;
    QByteArray sent;
    QStringList files;
    BluetoothDiscoverCallback discover = nullptr;
    BluetoothConnectStateCallback connectState = nullptr;
};
