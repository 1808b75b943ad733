#pragma once

#include "UsbDeviceInfo.h"

#include <QGraphicsItem>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QImage;
class UsbDeviceInterface;
class UsbStatusThread;
struct PrinterCmdData;
namespace platform {
class AutoResetEvent;
}

// The transport to USB label printers: binds libPortWire.so, keeps the
// connected printers under display names, follows arrivals and removals,
// polls the current printer's status and publishes it on the value board
// ("printerStatus", "RFID"), and writes the command builder's bytes. A sender
// pauses while the printer reports a fault until the status changes or the
// job is cancelled.
class LoadUsbDevice : public QObject
{
    Q_OBJECT

public:
    // Status bits: cover open, out of paper, paused, over temperature.
    static constexpr unsigned char kFaultMask = 0x95;
    static constexpr unsigned char kCoverOpen = 0x01;

    static LoadUsbDevice *getInstance();
    ~LoadUsbDevice() override;

    // Binds the library once per process; later calls answer the same handle.
    // Null when the library cannot be loaded.
    void *loadUsbInterface();
    void freeUsbDevice(void *module);
    void setExitFlag();
    UsbDeviceInterface *usbInterface() const { return m_pInterface.load(); }

    void enumerateDevices();
    QStringList getDeviceNames() const;
    UsbDeviceInfo getDeviceInfo(const QString &name) const;
    QString getDevicePath(const QString &name) const;
    int getVendorId(const QString &name) const;
    int getProductId(const QString &name) const;
    bool isUsbPrinter(const QString &name) const;
    QString getFirstDevicePath() const;
    QString getDefaultDevicePath() const;

    void currentPrinterChanged(const QString &name);
    void startStatusPolling();
    static void refreshPrinterStatus();
    static QString splitRfidString(const QString &text);
    unsigned char getOstrelprinterStatus(const QString &devicePath) const;
    unsigned char statusByte() const { return m_status.load(); }

    void beginPrintJob(const QString &name);
    void endPrintJob(const QString &name);
    void cancelPrintJob();
    // False when the job was to go into a file that could not be opened: the
    // job's writes then fail rather than reach the printer.
    bool beginOutputFile(const QString &path, int toFile);
    void endOutputFile(const QString &path, int flag);

    void sendPaperSetupCmd(QObject *paperItem, const QString &name);
    void sendClearCmd();
    void printLabels(int count);
    int sendPrintData(PrinterCmdData *data);
    // A picture file as one BITMAP command at (x, y) dots.
    int sendBitmapFile(const QString &path, float x, float y);
    // Whether any write failed since the last job header.
    bool hasSendFailed() const { return m_sendFailed.load(); }

    void sendItemsPrintData(const QList<QGraphicsItem *> &items, int column, int rowIndex, int dotsPerMm);
    // A whole label whose picture was rendered beforehand (the label's
    // getDownloadImage at dotsPerMm): sent as sendPrintImageData sends the
    // label, waiting while the printer reports a fault.
    void sendPaperPicture(QObject *paperItem, const QImage &picture, int column, int dotsPerMm);
    bool traverseItemDatasource(QGraphicsItem *group);
    // Whether an item's picture changes from label to label: data-source or
    // serial segments, a table, or a group holding such an item.
    static bool changesPerLabel(const QGraphicsItem *item);

public slots:
    virtual void sendPaperImageData(QObject *paperItem, int column, int dotsPerMm);
    virtual void sendPrintImageData(QObject *paperItem, int column, int rowIndex, int dotsPerMm,
                                    bool wholeLabel);
    void searchUsbDeviceSlot();

signals:
    void searchUsbDeviceSignal();
    void printerStatusChangedSignal();
    void printerCountChangedSignal();

private:
    LoadUsbDevice();
    static void onDeviceChange();
    // Ends the status poll as the application object goes: the poll reads the
    // value board and the port library, which exit() tears down under it.
    static void endStatusPolling();
    void pollStatus();
    void publishStatus(unsigned char oldStatus, unsigned char status);
    void signalJobEvent();
    std::shared_ptr<platform::AutoResetEvent> jobEvent() const;
    // False when the sender is to give up (cancelled, no job, not printing).
    bool waitWhileFaulted(QObject *paperItem);
    QString uniqueName(const QString &description) const;
    void storeModelDefaults(const QString &devicePath) const;
    int record(int result);

    std::atomic<UsbDeviceInterface *> m_pInterface{nullptr};
    void *m_module = nullptr;
    UsbStatusThread *m_statusThread = nullptr;
    std::atomic<bool> m_stop{false};
    QMap<QString, UsbDeviceInfo> m_devices;
    mutable QMutex m_deviceMutex;
    std::atomic<unsigned char> m_status{0};
    std::atomic<bool> m_sendFailed{false};

    mutable QMutex m_eventMutex;
    std::shared_ptr<platform::AutoResetEvent> m_jobEvent;
};
