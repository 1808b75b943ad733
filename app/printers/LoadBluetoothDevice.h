#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class IBluetoothService;
class QGraphicsItem;
struct PrinterCmdData;

// The transport to a Bluetooth label printer over libBlueBridge.so: the chosen
// printer's name and address, the connected flag that selects the Bluetooth
// connection for printing, connects and disconnects, and the command builder's
// bytes and picture files written over the link. The library is bound from the
// program's folder on first use; unbound, every operation answers a fixed
// value. Scan results and connection changes arrive as signals, emitted on the
// library's threads.
class LoadBluetoothDevice : public QObject
{
    Q_OBJECT

public:
    static LoadBluetoothDevice *getInstance();

    // The library's service; binds libBlueBridge.so once. Null when unbound.
    IBluetoothService *getInterface();
    // Stands a service in for the library's (tests; null leaves the layer
    // unbound) and registers this layer's reports with it.
    void setInterface(IBluetoothService *service);

    void setDevice(const QString &name, quint32 addressLow, quint32 addressHigh);
    QString getDeviceName() const;
    void setDeviceName(const QString &name);
    quint64 getAddress() const;
    quint64 getDeviceAddress() const { return getAddress(); }
    void setDeviceAddress(quint64 address);
    // The address in decimal: the key its settings are stored under.
    QString settingsKey() const { return QString::number(getAddress()); }

    // Whether the library is bound and the machine has a Bluetooth adapter:
    // only then is a Bluetooth printer offered.
    bool hasAdapter();

    bool isConnected() const;
    void setConnected(bool connected);

    // 0 when a scan started, -1 while one runs or when unbound.
    int scanNearBluetooth();
    // Mode 0 connects in the background (the outcome as connectStatusSignal),
    // any other mode at once. -1 when unbound or the connect fails.
    int connectDevice(quint32 addressLow, quint32 addressHigh, int mode);
    int disconnectByAddress(quint32 addressLow, quint32 addressHigh);
    // Whether the printer's link is up; false for address 0 or when unbound.
    bool checkConnection(quint32 addressLow, quint32 addressHigh);

    // One print job at a time holds the link: false while another holds it.
    bool beginPrintJob();
    void endPrintJob();
    void beginOutputFile(const QString &path, int flag);
    void endOutputFile(const QString &path, int flag);

    void sendPaperSetupCmd(QObject *paperItem, const QString &devicePath);
    void sendClearCmd();
    void printLabels(int count);
    int sendPrintData(PrinterCmdData *data);
    // A picture file as one BITMAP command at (x, y) dots: the command
    // builder's file send while the Bluetooth connection is chosen.
    int sendBitmapFile(const QString &path, float x, float y);
    // Whether the last connect failed, or a write or file send failed since
    // the last job header or connect at once.
    bool hasSendFailed() const { return m_sendFailed.load() || m_connectFailed.load(); }

    void sendItemsPrintData(const QList<QGraphicsItem *> &items, int column, int rowIndex, int dotsPerMm);
    bool traverseItemDatasource(QGraphicsItem *group);

    static void onDiscoveryReport(const char *name, unsigned addressLow, unsigned addressHigh, int kind);
    static void onConnectStatus(unsigned addressLow, unsigned addressHigh, int status);

public slots:
    virtual void sendPaperImageData(QObject *paperItem, int column, int dotsPerMm);
    // Always item by item and without a status wait: wholeLabel is not read.
    virtual void sendPrintImageData(QObject *paperItem, int column, int rowIndex, int dotsPerMm,
                                    bool wholeLabel);

signals:
    void addBluetoothNameSignal(const QString &name, unsigned long long address);
    void scanFinishSignal();
    void connectStatusSignal(unsigned long long address, int status);

private:
    LoadBluetoothDevice() = default;
    void bindLibrary();
    int record(int result);

    std::atomic<IBluetoothService *> m_pInterface{nullptr};
    std::atomic<bool> m_bindTried{false};
    QMutex m_bindMutex;
    void *m_module = nullptr;

    mutable QMutex m_deviceMutex;
    QString m_deviceName;
    quint64 m_address = 0;
    std::atomic<bool> m_connected{false};

    std::atomic<bool> m_jobBusy{false};
    std::atomic<bool> m_sendFailed{false};
    std::atomic<bool> m_connectFailed{false};
};
