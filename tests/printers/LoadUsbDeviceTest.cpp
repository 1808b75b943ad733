/*
 * Drives the LoadUsbDevice singleton against fake devices from UsbFixture: fake sysfs entries,
 * rescans, and FakeUsbPrinter ends that record the bytes written and report a status byte and
 * text. Tests cover device naming and lookup, default selection, per-model default settings,
 * hotplug signals, one-time interface binding, RFID taken from status text, and the send path for
 * labels. Send tests open a job with beginPrintJob, push header, clear and picture or item
 * commands, and close with endPrintJob; the received bytes are compared with what CommandSystem
 * and tspl::TsplBitmap produce for the same input. init builds a new fixture per test; cleanup
 * cancels any job and removes the settings file.
 */
#include "CommandSystem.h"
#include "ExportFileScene.h"
#include "InstructionProperty.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrinterPropertyInfo.h"
#include "TestRegistry.h"
#include "TsplBitmap.h"
#include "UsbDeviceInterface.h"
#include "UsbFixture.h"

#include <QGraphicsObject>
#include <QPainter>
#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace {

// Vendor id of the devices the printer list accepts, unlike 0x1234 given to the "Other" device.
const int kVendor = 0x0483;

// A sender thread that is always joined: a failed check cancels the job first.
class SenderThread
{
public:
    // The thread starts during construction; m_done is declared before m_thread, so it is already
    // initialised when the thread can write it.
    template <class Work> explicit SenderThread(Work work) : m_thread([this, work] {
        work();
        m_done = true;
    })
    {
    }
    // If work has not returned, for instance because a check ended the test early, cancelPrintJob
    // frees a sender blocked on printer status so that join does not hang.
    ~SenderThread()
    {
        if (!m_done)
            LoadUsbDevice::getInstance()->cancelPrintJob();
        m_thread.join();
    }
    // Read on the test thread while the sender writes it, hence the atomic.
    bool done() const { return m_done; }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The given width and height with 96 for dpi and fontdpi; the other fields keep PaperProperty's
// defaults.
PaperProperty paperRecord(double w, double h)
{
    PaperProperty paper;
    paper.w = w;
    paper.h = h;
    paper.dpi = 96;
    paper.fontdpi = 96;
    return paper;
}

// A label item as the sender sees it: a type, segment kinds and a picture.
class FakeItem : public QGraphicsObject
{
public:
    // Sets the properties the sender reads: itemtype, datasourcelist with the segment kinds, and a
    // 40 by 20 size matching boundingRect.
    FakeItem(QGraphicsItem *parent, int type, QList<int> kinds) : QGraphicsObject(parent)
    {
        setProperty("itemtype", type);
        setProperty("datasourcelist", QVariant::fromValue(kinds));
        setProperty("w", 40.0);
        setProperty("h", 20.0);
    }
    QRectF boundingRect() const override { return QRectF(0, 0, 40, 20); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // A black square, so the item's picture is not blank.
        painter->fillRect(QRectF(5, 5, 10, 10), Qt::black);
    }
};

QByteArray setupHeader()
{
    // The header for default settings on a 40 by 30 label, in local 8-bit encoding, as the bytes a
    // printer should receive first.
    return CommandSystem::setupText(PrinterPropertyInfo(), 40, 30).toLocal8Bit();
}

// The label's 1-bit picture as the encoder puts it into one BITMAP command.
QByteArray bitmapOf(const QImage &mono, double x, double y)
{
    // Rows are copied back to back, width * 4 bytes each, because fromRgba takes one packed buffer
    // plus its width and height.
    const QImage rgba = mono.convertToFormat(QImage::Format_RGBA8888);
    std::vector<unsigned char> pixels;
    for (int row = 0; row < rgba.height(); ++row)
        pixels.insert(pixels.end(), rgba.constScanLine(row), rgba.constScanLine(row) + rgba.width() * 4);
    const std::string command =
        tspl::TsplBitmap::command(tspl::TsplBitmap::fromRgba(pixels.data(), rgba.width(), rgba.height()), x, y);
    return QByteArray(command.data(), int(command.size()));
}

} // namespace

class LoadUsbDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture for each test function, so fake devices from one test never reach the next.
    void init() { m_usb.reset(new UsbFixture); }
    void cleanup()
    {
        // The job is cancelled first, so a sender still waiting on status returns before the
        // fixture is torn down.
        LoadUsbDevice::getInstance()->cancelPrintJob();
        UsbFixture::setPrinting(false);
        m_usb.reset();
        QFile::remove(InstructionProperty::filePath());
    }

    void namesAreUniqueAndReadable()
    {
        // Three devices share the product name; the next steps show the names get "", "0" and "01"
        // appended in the order the devices were added.
        m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        m_usb->sysfs().addDevice(1, kVendor, 2, "HX-T1");
        m_usb->sysfs().addDevice(2, kVendor, 3, "HX-T1");
        // Of the five devices only this one has no name, so it is the one listed as "Default
        // Device".
        m_usb->sysfs().addDevice(3, kVendor, 4, QString());
        m_usb->sysfs().addDevice(4, 0x1234, 5, "Other", true);
        UsbFixture::rescan();
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        QCOMPARE(usb->getDeviceNames(), QStringList({"Default Device", "HX-T1(USB)", "HX-T1(USB)0", "HX-T1(USB)01",
                                                     "Other(USB)"}));
        QCOMPARE(usb->getDevicePath("HX-T1(USB)01"), m_usb->sysfs().devicePath(2));
        // "HX-T1(USB)0" is the second HX-T1 device added, whose product id is 2.
        QCOMPARE(usb->getProductId("HX-T1(USB)0"), 2);
        QVERIFY(usb->isUsbPrinter("Other(USB)"));
        // An unknown name gives a record with an empty devicePath, not a failure.
        QCOMPARE(usb->getDeviceInfo("missing").devicePath, QString());
        // The layer knows every device; the printer list offers two vendors' only.
        QVERIFY(!PrinterManager::getInstance()->getPrinterList(1).contains("Other(USB)"));
        // Four is the five names less "Other(USB)".
        QCOMPARE(PrinterManager::getInstance()->getPrinterList(1).size(), 4);
    }

    void flaggedDeviceIsTheDefault()
    {
        m_usb->sysfs().addDevice(0, kVendor, 1, "A", false);
        m_usb->sysfs().addDevice(1, kVendor, 2, "B", true);
        UsbFixture::rescan();
        // The first path follows the order devices were added, while the default is the device
        // added with the flag set.
        QCOMPARE(LoadUsbDevice::getInstance()->getFirstDevicePath(), m_usb->sysfs().devicePath(0));
        QCOMPARE(LoadUsbDevice::getInstance()->getDefaultDevicePath(), m_usb->sysfs().devicePath(1));
    }

    void slowModelGetsItsOwnDefaults()
    {
        // Two devices of the same vendor and product ids; only the second has a stored record
        // before the rescan.
        const QString fresh = m_usb->sysfs().addDevice(0, 0x28E9, 0x0287, "HX-S1");
        const QString stored = m_usb->sysfs().addDevice(1, 0x28E9, 0x0287, "HX-S1");
        PrinterPropertyInfo kept;
        kept.devicePath = stored;
        kept.density = 3;
        // Written before rescan, so the record already exists when the rescan looks at this
        // device.
        QCOMPARE(InstructionProperty().writeProperty(&kept), 0);
        UsbFixture::rescan();
        PrinterPropertyInfo info;
        QCOMPARE(InstructionProperty().readProperty(fresh, &info), 0);
        // The fresh device gets this model's defaults (printerDpi 12, dpi 1, speed 1) instead of
        // the generic speed 5 and printerDpi 8, while the stored record stays exactly as written.
        QCOMPARE(info.printerDpi, 12);
        QCOMPARE(info.dpi, 1);
        QCOMPARE(info.speed, 1);
        PrinterPropertyInfo unchanged;
        QCOMPARE(InstructionProperty().readProperty(stored, &unchanged), 0);
        QVERIFY(unchanged == kept);
    }

    void plugAndUnplugRefreshTheList()
    {
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        // Rescanning with no devices before the spy starts means it counts only the plug and
        // unplug that follow.
        UsbFixture::rescan();
        QSignalSpy changes(usb, &LoadUsbDevice::printerCountChangedSignal);
        m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        // Hotplug is noticed asynchronously, so the name list is polled for up to 4 seconds; each
        // change must emit exactly one signal.
        QTRY_VERIFY_WITH_TIMEOUT(usb->getDeviceNames() == QStringList{"HX-T1(USB)"}, 4000);
        QCOMPARE(changes.count(), 1);
        m_usb->sysfs().removeDevice(0);
        QTRY_VERIFY_WITH_TIMEOUT(usb->getDeviceNames().isEmpty(), 4000);
        QCOMPARE(changes.count(), 2);
    }

    // A second bind would register the callback again and replace the
    // interface under the status thread.
    void bindingHappensOnce()
    {
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        UsbDeviceInterface *bound = usb->usbInterface();
        // A second call must return the same module and leave the bound interface pointer
        // unchanged.
        void *module = usb->loadUsbInterface();
        QVERIFY(module);
        QVERIFY(bound);
        QCOMPARE(usb->loadUsbInterface(), module);
        QCOMPARE(usb->usbInterface(), bound);
    }

    void rfidComesFromTheStatusText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("rfid");
        // The first 13 characters are skipped and up to 16 after them are the RFID: 13 characters
        // give nothing, 20 give the last 7, and 40 give characters 13 to 28.
        QTest::newRow("13 characters") << QByteArray("ABCDEFGHIJKLM") << QString();
        QTest::newRow("20 characters") << QByteArray("ABCDEFGHIJKLM1234567") << QString("1234567");
        QTest::newRow("40 characters") << QByteArray("ABCDEFGHIJKLM0123456789abcdefXXXXXXXXXXX")
                                       << QString("0123456789abcdef");
    }
    void rfidComesFromTheStatusText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, rfid);
        // The splitter is checked directly, then the same text goes through the whole status path
        // to the board.
        QCOMPARE(LoadUsbDevice::splitRfidString(QString::fromLatin1(text)), rfid);
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        printer.setStatus(0x20, text);
        // Cleared first, so an expected empty RFID cannot be satisfied by a value left from an
        // earlier row.
        UsbFixture::board()->setString("RFID", "");
        UsbFixture::rescan();
        UsbFixture::choose("HX-T1(USB)");
        QTRY_COMPARE_WITH_TIMEOUT(UsbFixture::boardStatus(), 0x20, 3000);
        // After the status reaches the board, a short wait leaves time for the RFID to arrive
        // before it is read.
        QTest::qWait(150);
        QCOMPARE(UsbFixture::boardRfid(), rfid);
    }

    void coverOpenClearsRfid()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        printer.setStatus(0x00, "ABCDEFGHIJKLM0123456789abcdef");
        UsbFixture::rescan();
        UsbFixture::choose("HX-T1(USB)");
        QTRY_COMPARE_WITH_TIMEOUT(UsbFixture::boardRfid(), QString("0123456789abcdef"), 3000);
        // Status 0x01, the cover-open status, must clear the RFID even though no new text is sent.
        printer.setStatus(0x01);
        QTRY_COMPARE_WITH_TIMEOUT(UsbFixture::boardStatus(), 0x01, 3000);
        QCOMPARE(UsbFixture::boardRfid(), QString());
    }

    // A label sent while the cover is open waits; when the printer is ready
    // again the header and the clear go first. A printing status sends at once.
    void faultWaitsThenResendsTheHeader_data()
    {
        QTest::addColumn<int>("recovered");
        QTest::addColumn<bool>("headerAgain");
        // After a fault, ready (0x00) makes the sender resend the header and CLS before the
        // picture; printing (0x20) lets the picture go with nothing before it.
        QTest::newRow("ready") << 0x00 << true;
        QTest::newRow("printing") << 0x20 << false;
    }
    void faultWaitsThenResendsTheHeader()
    {
        QFETCH(int, recovered);
        QFETCH(bool, headerAgain);
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        // The printer starts in a fault, which the layer must have read before the sender starts.
        printer.setStatus(0x01);
        UsbFixture::rescan();
        UsbFixture::choose("HX-T1(USB)");
        QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), 0x01, 3000);
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        UsbFixture::setPrinting(true);
        usb->beginPrintJob("HX-T1(USB)");
        // The job scene lives on the sending thread, as a print job's does.
        std::atomic<bool> headerSent{false};
        SenderThread sender([&] {
            ExportFileScene scene;
            scene.createPaperItem(paperRecord(40, 30));
            usb->sendPaperSetupCmd(scene.getPaperItem(), "HX-T1(USB)");
            // The header is sent despite the fault; the recording is then cleared so later checks
            // see only what follows it, and sendPrintImageData blocks while the fault lasts.
            headerSent = printer.waitForData(setupHeader(), 3000);
            printer.clear();
            usb->sendPrintImageData(scene.getPaperItem(), 1, 0, 8, true);
        });
        QTRY_VERIFY_WITH_TIMEOUT(headerSent.load(), 3000);
        QTest::qWait(300);
        // 300 ms after the header the sender must still be blocked with no BITMAP sent.
        QVERIFY(!sender.done());
        QVERIFY(!printer.data().contains("BITMAP"));
        // Changing the status is what releases the waiting sender.
        printer.setStatus(uchar(recovered));
        QTRY_VERIFY_WITH_TIMEOUT(sender.done(), 5000);
        QVERIFY(printer.waitForData("BITMAP", 2000));
        const QByteArray sent = printer.data();
        QCOMPARE(sent.startsWith(setupHeader() + "CLS\r\n"), headerAgain);
        QVERIFY(sent.indexOf("BITMAP") >= 0);
        QVERIFY(!usb->hasSendFailed());
        usb->endPrintJob("HX-T1(USB)");
    }

    void cancelFreesAWaitingSender()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        // Status 0x04 is another fault that makes sendPrintImageData wait.
        printer.setStatus(0x04);
        UsbFixture::rescan();
        UsbFixture::choose("HX-T1(USB)");
        QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), 0x04, 3000);
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        UsbFixture::setPrinting(true);
        usb->beginPrintJob("HX-T1(USB)");
        std::atomic<bool> waiting{false};
        SenderThread sender([&] {
            ExportFileScene scene;
            scene.createPaperItem(paperRecord(40, 30));
            // Set just before the blocking call, so the 200 ms wait that follows starts with the
            // sender at the call.
            waiting = true;
            usb->sendPrintImageData(scene.getPaperItem(), 1, 0, 8, true);
        });
        QTRY_VERIFY_WITH_TIMEOUT(waiting.load(), 3000);
        QTest::qWait(200);
        QVERIFY(!sender.done());
        // Cancelling must free the sender within 2 seconds without any BITMAP having reached the
        // printer.
        usb->cancelPrintJob();
        QTRY_VERIFY_WITH_TIMEOUT(sender.done(), 2000);
        QVERIFY(!printer.data().contains("BITMAP"));
    }

    // Default settings hand the label over as a picture file: it arrives as
    // one BITMAP command of the label's 1-bit image.
    void labelGoesAsOneBitmap()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        UsbFixture::rescan();
        ExportFileScene scene;
        scene.createPaperItem(paperRecord(40, 30));
        new FakeItem(scene.getPaperItem(), 5, {0});
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        usb->beginPrintJob("HX-T1(USB)");
        usb->sendPaperSetupCmd(scene.getPaperItem(), "HX-T1(USB)");
        usb->sendClearCmd();
        usb->sendPrintImageData(scene.getPaperItem(), 1, 0, 8, true);
        usb->printLabels(2);
        usb->endPrintJob("HX-T1(USB)");
        // The whole stream must match exactly: header, CLS, one BITMAP at 0,0 of the paper's
        // download image, then "PRINT 1,2" from printLabels(2).
        const QByteArray expected = setupHeader() + "CLS\r\n" +
                                    bitmapOf(scene.getPaperItem()->getDownloadImage(8), 0, 0) + "PRINT 1,2\r\n";
        // Waits until that many bytes have arrived, so the comparison does not run on a partial
        // stream.
        QVERIFY(printer.waitForBytes(expected.size(), 3000));
        QCOMPARE(printer.data(), expected);
        QCOMPARE(printer.data().count("BITMAP"), 1);
        QVERIFY(!usb->hasSendFailed());
    }

    // Row 0 downloads every item; later rows only those whose content changes.
    void rowsDownloadWhatChanges()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        PrinterPropertyInfo info;
        info.devicePath = path;
        // Stored before rescan; with graphicOption 1 items are sent as separate downloads instead
        // of one bitmap.
        info.graphicOption = 1;
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        UsbFixture::rescan();
        ExportFileScene scene;
        scene.createPaperItem(paperRecord(40, 30));
        new FakeItem(scene.getPaperItem(), 5, {0});
        new FakeItem(scene.getPaperItem(), 5, {0, 2});
        auto *group = new FakeItem(scene.getPaperItem(), 11, {});
        // item2 is a group holding a nested group with a kind-0 item and a kind-1 item; item0
        // holds kind 0 alone and item1 kinds 0 and 2.
        new FakeItem(new FakeItem(group, 11, {}), 5, {0});
        new FakeItem(group, 7, {1});
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        usb->beginPrintJob("HX-T1(USB)");
        usb->sendPaperSetupCmd(scene.getPaperItem(), "HX-T1(USB)");
        const QList<QGraphicsItem *> items = scene.getPaperItem()->childItems();
        usb->sendItemsPrintData(items, 1, 0, 8);
        // "item2.bmp" is the last download of a row, so its closing text marks the end of that
        // row's bytes.
        QVERIFY(printer.waitForData("\"item2.bmp\"\r\n", 3000));
        const QByteArray first = printer.data();
        // Cleared so the second capture holds only row 1's bytes.
        printer.clear();
        usb->sendItemsPrintData(items, 1, 1, 8);
        QVERIFY(printer.waitForData("\"item2.bmp\"\r\n", 3000));
        const QByteArray second = printer.data();
        usb->endPrintJob("HX-T1(USB)");
        QCOMPARE(first.count("DOWNLOAD \"item0.bmp\""), 1);
        QCOMPARE(first.count("DOWNLOAD \"item1.bmp\""), 2);
        QCOMPARE(first.count("DOWNLOAD \"item2.bmp\""), 2);
        // In row 1 item0, holding only kind 0, is not downloaded again, while items 1 and 2 are
        // downloaded once each and all three are placed with PUTBMP.
        QCOMPARE(second.count("DOWNLOAD \"item0.bmp\""), 0);
        QCOMPARE(second.count("DOWNLOAD \"item1.bmp\""), 1);
        QCOMPARE(second.count("DOWNLOAD \"item2.bmp\""), 1);
        QCOMPARE(second.count("PUTBMP"), 3);
    }

    void failedWritesAreSeenSinceTheHeader()
    {
        UsbFixture::rescan();
        ExportFileScene scene;
        scene.createPaperItem(paperRecord(40, 30));
        LoadUsbDevice *usb = LoadUsbDevice::getInstance();
        usb->beginPrintJob("no such printer");
        usb->sendPaperSetupCmd(scene.getPaperItem(), "no such printer");
        // The header to an unknown printer fails and sets the flag.
        QVERIFY(usb->hasSendFailed());
        usb->endPrintJob("no such printer");

        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        UsbFixture::rescan();
        usb->beginPrintJob("HX-T1(USB)");
        usb->sendPaperSetupCmd(scene.getPaperItem(), "HX-T1(USB)");
        // The next job's header starts the flag afresh, so the earlier failure does not carry
        // over.
        QVERIFY(!usb->hasSendFailed());
        usb->endPrintJob("HX-T1(USB)");
    }

private:
    // Rebuilt by init and released by cleanup around every test function.
    std::unique_ptr<UsbFixture> m_usb;
};

TESSRA_TEST(LoadUsbDeviceTest)
#include "LoadUsbDeviceTest.moc"
