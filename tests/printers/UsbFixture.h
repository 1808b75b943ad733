#pragma once

#include "AppContextLoader.h"
#include "FakeUsbPrinter.h"
#include "FakeUsbSysfs.h"
#include "IApplicationContext.h"
#include "LoadUsbDevice.h"
#include "PrinterManager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The USB layer of the process bound to libPortWire.so over a fake sysfs tree,
// with the value board loaded. Each test adds its devices and calls rescan().
class UsbFixture
{
public:
    UsbFixture() : m_sysfs(new FakeUsbSysfs(m_folder.path()))
    {
        AppContextLoader::instance()->load();
        LoadUsbDevice::getInstance()->loadUsbInterface();
        // No status poll (it would read from FIFO printers) until a test
        // chooses a USB printer.
        PrinterManager::getInstance()->currentPrinterChangedSlot("Office", PrinterManager::DriverMethod);
        LoadUsbDevice::getInstance()->startStatusPolling();
    }
    ~UsbFixture()
    {
        LoadUsbDevice::getInstance()->setExitFlag();
        m_sysfs.reset();
        rescan();
    }

    FakeUsbSysfs &sysfs() { return *m_sysfs; }
    QString folder() const { return m_folder.path(); }
    static void rescan() { LoadUsbDevice::getInstance()->enumerateDevices(); }

    static IApplicationContext *board() { return AppContextLoader::instance()->context(); }
    static void setPrinting(bool printing)
    {
        if (board())
            board()->setBool("printing", printing);
    }
    static int boardStatus()
    {
        std::int32_t status = -1;
        return board() && board()->getInt32("printerStatus", &status) ? status : -1;
    }
    static QString boardRfid() { return board() ? QString::fromLocal8Bit(board()->getString("RFID")) : QString(); }

    // Makes the named USB printer current over commands, starting the poll.
    static void choose(const QString &name)
    {
        PrinterManager *manager = PrinterManager::getInstance();
        manager->setPrintMethod(PrinterManager::CommandMethod);
        manager->setCurrentPrinterName(QString());
        manager->setCurrentPrinterName(name);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<FakeUsbSysfs> m_sysfs;
};
