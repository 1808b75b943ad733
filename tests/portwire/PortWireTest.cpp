/*
 * Exercises the USB printer transport against a fake sysfs tree and fake printers, all built
 * inside a fresh temporary folder for each test. Device listing, plug and unplug callbacks, status
 * polling and its rate limit, writes to an open job, bitmap sending, capture to a file and the
 * shared library's exported factory are each checked through public calls only. The two helpers
 * copy the device list and the status text into Qt values so tests can compare them directly. init
 * builds the fake tree before a test creates its PortWire, and cleanup tears the tree down before
 * deleting its folder.
 */
#include "FakeUsbPrinter.h"
#include "FakeUsbSysfs.h"
#include "PortWire.h"
#include "TestRegistry.h"
#include "TsplBitmap.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <dlfcn.h>
#include <memory>
#include <thread>

namespace {

// Counts callback invocations; it is atomic so the value polled by QTRY_VERIFY is well defined
// whatever thread delivers the callback.
std::atomic<int> g_deviceChanges{0};
void countDeviceChange()
{
    ++g_deviceChanges;
}

struct Listed
{
    QString path;
    QString description;
    int vendorId;
    int productId;
    bool flag;
};

// Walks the linked list that enumDevices hands out and copies each node's strings into Qt values
// before freeDevices releases the list; a null head gives an empty list.
QList<Listed> listDevices(UsbDeviceInterface &port)
{
    UsbDeviceNode *head = nullptr;
    port.enumDevices(&head);
    QList<Listed> devices;
    for (UsbDeviceNode *node = head; node; node = node->next)
        devices.append({QString::fromLocal8Bit(node->devicePath), QString::fromLocal8Bit(node->description),
                        node->vendorId, node->productId, node->flag != 0});
    port.freeDevices(head);
    return devices;
}

QByteArray readStatusText(PortWire &port, const QString &path, unsigned char *status)
{
    // Zeroed so that when readStatus writes no text the result is an empty array, because
    // QByteArray(const char *) stops at the first NUL.
    char buffer[4096] = {};
    char *text = buffer;
    // Hands over the buffer's address through text together with its capacity in bytes.
    port.readStatus(path.toLocal8Bit().constData(), status, &text, sizeof buffer);
    return QByteArray(buffer);
}

} // namespace

class PortWireTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets its own folder and fake sysfs, so devices added by one test never appear in
    // the next.
    void init()
    {
        m_folder.reset(new QTemporaryDir);
        m_sysfs.reset(new FakeUsbSysfs(m_folder->path()));
    }
    void cleanup()
    {
        // The fake tree is dropped before the folder that holds it is deleted.
        m_sysfs.reset();
        m_folder.reset();
    }

    // Devices are added as 1, 0, 2 and come back ordered by number, so index 0 below is the one
    // added second. A description is either the given name or the device ID's model field, with
    // "(USB)" appended; a device with neither has an empty description.
    void devicesComeFromSysfs()
    {
        m_sysfs->addDevice(1, 0x0483, 0x5720, "HX-T1");
        m_sysfs->addDevice(0, 0x1FC9, 0x0002, QString(), true, "MFG:Tessra;MDL:HX-P2;CMD:TSPL;");
        m_sysfs->addDevice(2, 0x28E9, 0x0287, QString(), false);
        PortWire port;
        const QList<Listed> devices = listDevices(port);
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices[0].path, m_sysfs->devicePath(0));
        QCOMPARE(devices[0].description, QString("HX-P2(USB)"));
        QCOMPARE(devices[0].vendorId, 0x1FC9);
        QCOMPARE(devices[1].description, QString("HX-T1(USB)"));
        QCOMPARE(devices[1].productId, 0x5720);
        QVERIFY(devices[1].flag);
        QCOMPARE(devices[2].description, QString());
        QVERIFY(!devices[2].flag);

        // getPortName answers 0 and fills in "lp1" for the device numbered 1, and answers -1 when
        // no device has that vendor and product pair.
        char name[UsbDeviceInterface::kPortNameSize] = {};
        QCOMPARE(port.getPortName(0x0483, 0x5720, name), 0);
        QCOMPARE(QByteArray(name), QByteArray("lp1"));
        QCOMPARE(port.getPortName(0x0483, 0x9999, name), -1);
    }

    void plugAndUnplugCallBack()
    {
        PortWire port;
        // The counter is global and would otherwise keep counts from an earlier run of this slot.
        g_deviceChanges = 0;
        port.setDeviceChangeCallback(countDeviceChange);
        m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        QTRY_VERIFY_WITH_TIMEOUT(g_deviceChanges >= 1, 3000);
        QCOMPARE(listDevices(port).size(), 1);
        // Saving the count after the plug means the unplug must raise it further rather than reuse
        // the plug event.
        const int afterPlug = g_deviceChanges;
        m_sysfs->removeDevice(0);
        QTRY_VERIFY_WITH_TIMEOUT(g_deviceChanges > afterPlug, 3000);
        QCOMPARE(listDevices(port).size(), 0);
    }

    void statusByteAndTextComeFromTheQuery()
    {
        const QString path = m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        // In Pty mode the fake printer answers status queries, and one read here must cost exactly
        // one query.
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        QVERIFY(printer.isReady());
        printer.setStatus(0x20, "RFID0123456789ABCDEFGH");
        PortWire port;
        unsigned char status = 0;
        QCOMPARE(readStatusText(port, path, &status), QByteArray("RFID0123456789ABCDEFGH"));
        QCOMPARE(int(status), 0x20);
        QCOMPARE(printer.statusQueries(), 1);
    }

    void printerIsAskedAtMostEvery100ms()
    {
        const QString path = m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        printer.setStatus(0x01, "cover");
        PortWire port;
        QElapsedTimer timer;
        timer.start();
        int reads = 0;
        unsigned char status = 0;
        // Reads run 2 ms apart for 350 ms, so more than 20 calls happen but at most 5 reach the
        // printer: one at the start and about one for each further 100 ms.
        while (timer.elapsed() < 350) {
            // Between queries the last reading stands.
            QCOMPARE(readStatusText(port, path, &status), QByteArray("cover"));
            QCOMPARE(int(status), 0x01);
            ++reads;
            QTest::qWait(2);
        }
        QVERIFY(reads > 20);
        QVERIFY2(printer.statusQueries() <= 5, qPrintable(QString::number(printer.statusQueries())));
    }

    void silentPrinterHangsNothing()
    {
        const QString path = m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        printer.setAnswering(false);
        PortWire port;
        QElapsedTimer timer;
        timer.start();
        // A nonzero preset shows that a silent printer makes readStatus write 0 instead of leaving
        // the old byte.
        unsigned char status = 0x55;
        QCOMPARE(readStatusText(port, path, &status), QByteArray());
        QCOMPARE(int(status), 0);
        // The 2 s bound shows the query gives up rather than blocking.
        QVERIFY(timer.elapsed() < 2000);
    }

    void bigWriteArrivesWholeWhileStatusIsPolled()
    {
        const QString path = m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        PortWire port;
        port.openDevice(path.toLocal8Bit().constData());
        // One MiB of 'x' with a letter at every 4096-byte boundary, so a block that arrives out of
        // place or twice changes the content.
        QByteArray payload(1 << 20, 'x');
        for (int i = 0; i < payload.size(); i += 4096)
            payload[i] = char('a' + (i / 4096) % 26);
        std::atomic<bool> polling{true};
        std::thread poller([&] {
            while (polling) {
                unsigned char status = 0;
                readStatusText(port, path, &status);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        // Waiting for the poller's first query makes sure the write really overlaps status
        // polling.
        QVERIFY(printer.waitForQueries(1, 2000));
        QCOMPARE(port.writeData(payload.constData(), payload.size()), payload.size());
        QVERIFY(printer.waitForBytes(payload.size(), 5000));
        polling = false;
        poller.join();
        // No query inside the payload: it arrived as one piece.
        QVERIFY(printer.received().contains(payload));
    }

    void writesGoToTheOpenJob()
    {
        const QString path = m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        QVERIFY(printer.isReady());
        PortWire port;
        QCOMPARE(port.writeData("CLS\r\n", 5), -1); // no job open
        port.openDevice(path.toLocal8Bit().constData());
        QCOMPARE(port.writeData("CLS\r\n", 5), 5);
        // printBuffer answers 11, the length of the "PRINT 1,3\r\n" it sends.
        QCOMPARE(port.printBuffer(1, 3), 11);
        QVERIFY(printer.waitForData("PRINT 1,3\r\n", 2000));
        QCOMPARE(printer.data(), QByteArray("CLS\r\nPRINT 1,3\r\n"));
        port.closeDevice(path.toLocal8Bit().constData());
        QCOMPARE(port.writeData("CLS\r\n", 5), -1);
    }

    void missingDeviceFailsTheWrite()
    {
        PortWire port;
        // lp7 was never added to the fake tree, so opening it leaves no job and the write answers
        // -1.
        port.openDevice((m_sysfs->devRoot() + "/usb/lp7").toLocal8Bit().constData());
        QCOMPARE(port.writeData("CLS\r\n", 5), -1);
    }

    void bitmapFileGoesAsOneBitmapCommand()
    {
        const QString path = m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        QImage picture(12, 3, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        const QString file = m_folder->filePath("label.bmp");
        QVERIFY(picture.save(file, "BMP"));
        PortWire port;
        port.openDevice(path.toLocal8Bit().constData());
        // The 12-pixel rows pack into 2 bytes each (12 bits rounded up to 16), which gives the
        // width field 2 and height 3, followed by 2 × 3 = 6 raw bytes; the whole command is 26
        // bytes.
        const QByteArray expected("BITMAP 8,16,2,3,1,\x7F\xFF\xFF\xFF\xFF\xFF\r\n", 26);
        // Positions 8.0 and 16.0 appear as 8,16; the call answers the number of bytes sent, and -1
        // for a file that does not exist.
        QCOMPARE(port.sendBitmapFile(file.toLocal8Bit().constData(), 8.0f, 16.0f, 1, 0), expected.size());
        QVERIFY(printer.waitForBytes(expected.size(), 2000));
        QCOMPARE(printer.data(), expected);
        QCOMPARE(port.sendBitmapFile(m_folder->filePath("none.bmp").toLocal8Bit().constData(), 0, 0, 1, 0), -1);
    }

    void captureWritesTheJobIntoAFile()
    {
        PortWire port;
        const QString file = m_folder->filePath("job.prn");
        // No device is opened here; with a capture running, writeData still answers the byte count
        // and the bytes end up in the file.
        port.beginCapture(file.toLocal8Bit().constData(), 1);
        QCOMPARE(port.writeData("SIZE 40 mm,30 mm\r\n", 18), 18);
        port.endCapture(file.toLocal8Bit().constData(), 0);
        QFile captured(file);
        QVERIFY(captured.open(QIODevice::ReadOnly));
        QCOMPARE(captured.readAll(), QByteArray("SIZE 40 mm,30 mm\r\n"));
    }

    void libraryHandsOutItsInterface()
    {
        // RTLD_LOCAL keeps the library's symbols private, so the two exports are looked up by name
        // with dlsym; RTLD_NOW makes unresolved dependencies fail at this call.
        void *library = dlopen(TESSRA_BIN_DIR "/libPortWire.so", RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        auto get = reinterpret_cast<GetUsbDeviceInterfaceFunction>(dlsym(library, "GetUSBDeviceInterface"));
        auto release = reinterpret_cast<ReleaseUsbDeviceInterfaceFunction>(dlsym(library, "ReleaseUSBDeviceInterface"));
        QVERIFY(get && release);
        UsbDeviceInterface *iface = nullptr;
        get(&iface);
        QVERIFY(iface);
        m_sysfs->addDevice(0, 0x0483, 0x5720, "HX-T1");
        QCOMPARE(listDevices(*iface).size(), 1);
        // Releasing before dlclose keeps the interface's code mapped while release runs.
        QCOMPARE(release(iface), 0);
        dlclose(library);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FakeUsbSysfs> m_sysfs;
};

TESSRA_TEST(PortWireTest)
#include "PortWireTest.moc"
