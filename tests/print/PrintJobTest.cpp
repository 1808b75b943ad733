/*
 * Runs the label print engine (the PrintRender singleton) from start to finish against fake
 * transports: a fake USB printer that a sysfs fixture exposes as a FIFO or a pty, a print file,
 * and a Bluetooth service built on a Unix socket pair. A typical test first stores printer
 * settings through InstructionProperty and builds a TestLabelDocument. It then calls initData,
 * setRenderNumber, optionally updateCopiesAndGroupsSlot, and renderPrint. Next it polls,
 * processing events, until the engine reports neither printing nor a running job, and parses the
 * captured bytes with TsplStream to check command text, rasters and barcode scans. The engine,
 * scene, loader and database singletons are shared by all tests, so each cleanup stops the engine,
 * clears its connection override and removes the stored settings file.
 */
#include "BarcodeScanner.h"
#include "IBluetoothService.h"
#include "LoadBluetoothDevice.h"
#include "TsplBitmap.h"
#include "CommandSystem.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "InstructionProperty.h"
#include "PaperItem.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterPropertyInfo.h"
#include "TestLabelDocument.h"
#include "TestRegistry.h"
#include "TsplStream.h"
#include "UsbFixture.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Counts what reaches the watched objects from any thread but the GUI's:
// direct signal emissions and events sent to them.
class ThreadGuard : public QObject
{
    Q_OBJECT

public:
    // Hooks every signal the object's meta-object knows, inherited ones such as destroyed()
    // included, to hit() by meta-method index. The connection is direct, so hit() runs on
    // whichever thread emits. It also installs this guard as the object's event filter.
    void watch(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        // indexOfSlot takes the normalized signature; hit() is the only slot this class declares.
        const int slot = metaObject()->indexOfSlot("hit()");
        for (int i = 0; i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QMetaObject::connect(object, i, this, slot, Qt::DirectConnection);
        object->installEventFilter(this);
    }
    // Number of signals and events seen on a thread other than the application's, summed over all
    // watched objects.
    int offThread() const { return m_offThread.load(); }

public slots:
    void hit() { count(); }

protected:
    // Returns false, so every event still reaches the watched object; the filter only counts.
    bool eventFilter(QObject *, QEvent *) override
    {
        count();
        return false;
    }

private:
    void count()
    {
        // Anything running on the application's own thread is ignored, so a job that leaves GUI
        // objects alone keeps the count at 0.
        if (QThread::currentThread() != qApp->thread())
            ++m_offThread;
    }
    // Atomic because hit() and eventFilter() may run on several threads at once.
    std::atomic<int> m_offThread{0};
};

// Vendor id the fixture registers the fake device under in init.
const int kVendor = 0x0483;
// Name under which the USB loader lists the fake printer; the engine's connection override and
// UsbFixture::choose both use it.
const char kPrinter[] = "HX-T1(USB)";
// Database key passed to initData and setMapColumnData; cleanup removes the data stored under it.
const char kDataKey[] = "job-data";

// Header the engine is expected to send for default settings, with the caller's SIZE line spliced
// in second. With a one-line SIZE that makes 13 CRLF-terminated lines, which is why other tests
// compare texts.mid(0, 13).
QByteArray defaultHeader(const QByteArray &size)
{
    return "SET RIBBON OFF\r\n" + size +
           "GAP 2 mm,0 mm\r\nREFERENCE 0,0\r\nSPEED 5\r\nDENSITY 8\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\n"
           "SET PARTIAL_CUTTER OFF\r\nSET TEAR ON\r\nDIRECTION 0,0\r\nSHIFT 0\r\nOFFSET 0 mm\r\n";
}

// Keeps only each command's text and drops its payload, so command sequences can be compared with
// QCOMPARE.
QList<QByteArray> textsOf(const QList<TsplStream::Command> &commands)
{
    QList<QByteArray> texts;
    for (const TsplStream::Command &command : commands)
        texts << command.text;
    return texts;
}

// Turns a CRLF-terminated block into bare lines: splitting "A\r\nB\r\n" on '\n' gives "A\r", "B\r"
// and a trailing "", the last is removed and chop(1) strips each '\r', leaving "A" and "B". The
// header must end with "\r\n" for this to hold.
QList<QByteArray> headerLines(const QByteArray &header)
{
    QList<QByteArray> lines = header.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1);
    return lines;
}

    // A raster as a scanner sees a printed label: white margin, doubled.
QImage scannable(const TsplStream::Raster &raster)
{
    // Adds a 20-dot white border on every side, so a 320 x 240 raster becomes 360 x 280 and then
    // 720 x 560 after doubling.
    QImage framed(raster.width + 40, raster.height + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    // Only set dots are painted black; everything else keeps the white fill.
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            if (raster.at(x, y))
                framed.setPixel(x + 20, y + 20, qRgb(0, 0, 0));
    return framed.scaled(framed.size() * 2);
}

} // namespace

// USB tests of whole jobs: each one gets a fresh FIFO-backed fake printer, pins the engine's
// connection to it, and checks the exact stream, print file or scanned pictures that come out.
class PrintJobTest : public QObject
{
    Q_OBJECT

private slots:
    // The fake printer is created and checked ready before the rescan, and the QCOMPARE confirms
    // that the loader maps kPrinter to this very sysfs path before the engine's connection is
    // pinned to that name.
    void init()
    {
        m_usb = std::make_unique<UsbFixture>();
        m_path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        m_printer = std::make_unique<FakeUsbPrinter>(m_path, FakeUsbPrinter::Fifo);
        QVERIFY(m_printer->isReady());
        UsbFixture::rescan();
        QCOMPARE(LoadUsbDevice::getInstance()->getDevicePath(kPrinter), m_path);
        PrintRender::getInstance()->setConnectionOverride(PrintRender::UsbConnection, kPrinter);
    }
    // The engine is stopped before the printer and fixture are destroyed, so no job is left
    // writing to a vanished node. Removing the settings file and the job data means the next test
    // starts with no stored settings, which graphicOptionZeroGoesThroughThePortLibrary relies on.
    void cleanup()
    {
        PrintRender *engine = PrintRender::getInstance();
        engine->stopPrinting();
        engine->clearConnectionOverride();
        m_printer.reset();
        m_usb.reset();
        QFile::remove(InstructionProperty::filePath());
        DatabaseManager::instance()->removeData(kDataKey);
    }

    // Whole labels as TSPL downloads: the stream is the one the test spells
    // out, and every picture is the label's geometry dot for dot.
    void rowsOfVariableLabelsAsDownloads_data()
    {
        // The same layout is checked at two printer resolutions, so every dot count below scales
        // with dotsPerMm.
        QTest::addColumn<int>("dotsPerMm");
        QTest::newRow("8 dots") << 8;
        QTest::newRow("12 dots") << 12;
    }
    // Three 40 mm columns 2 mm apart make a 124 mm paper width (3 x 40 + 2 x 2). Column c starts
    // (c - 1) x 42 mm in, so at 12 dots per mm the third column's PUTBMP is at 2 x 42 x 12 = 1008.
    // Seven labels fill rows of 3, 3 and 1, each row ending with its own PRINT 1,1.
    void rowsOfVariableLabelsAsDownloads()
    {
        QFETCH(int, dotsPerMm);
        // Graphic option 1 is the setting under which each label is expected as a DOWNLOAD and
        // PUTBMP pair.
        storeSettings(1, dotsPerMm);
        const QRectF box(4, 3, 12, 6);
        const QRectF text(20, 2, 18, 8);
        TestLabelDocument label(40, 30);
        label.setPaper("moreselect", true);
        label.setPaper("colcount", 3);
        label.setPaper("colspacing", 2);
        label.addFilledRect(box);
        // The text's area is masked out before comparing at 193, so glyph shapes never count as
        // differing dots; only the filled box is checked dot for dot.
        label.addText(text, QString(), "001");

        PrintRender *engine = runJob(label, 7, 1, 1);
        QVERIFY(waitForPrints(3));
        QVERIFY(waitForEnd(engine));

        const QList<TsplStream::Command> commands = TsplStream::parse(m_printer->data());
        QList<QByteArray> expected = headerLines(defaultHeader("SIZE 124 mm,30 mm\r\n"));
        const QList<int> perRow{3, 3, 1};
        for (int inRow : perRow) {
            expected << "CLS";
            for (int column = 1; column <= inRow; ++column) {
                expected << QByteArray("DOWNLOAD \"paperitem.bmp\",");
                expected << "PUTBMP " + QByteArray::number((column - 1) * 42 * dotsPerMm) + ",0,\"paperitem.bmp\"";
            }
            expected << "PRINT 1,1";
        }
        // Each DOWNLOAD line carries its payload's byte count, which varies from label to label.
        // It is cut back to the common prefix for the sequence compare, and checked exactly
        // against the payload at 189.
        QList<QByteArray> texts = textsOf(commands);
        for (QByteArray &line : texts)
            if (line.startsWith("DOWNLOAD \"paperitem.bmp\","))
                line = "DOWNLOAD \"paperitem.bmp\",";
        QCOMPARE(texts, expected);

        // Reference raster that holds only the filled box, at the label's own size of 40 x 30 mm.
        const TsplStream::Raster geometry = TsplStream::expected(40, 30, dotsPerMm, {box});
        int labels = 0;
        for (const TsplStream::Command &command : commands) {
            if (!command.text.startsWith("DOWNLOAD"))
                continue;
            QCOMPARE(command.text, "DOWNLOAD \"paperitem.bmp\"," + QByteArray::number(command.payload.size()) + ",");
            const TsplStream::Raster picture = TsplStream::fromBmp(command.payload);
            // One label's picture, not the whole row: at 8 dots per mm that is 320 x 240.
            QCOMPARE(picture.width, 40 * dotsPerMm);
            QCOMPARE(picture.height, 30 * dotsPerMm);
            QCOMPARE(TsplStream::differingDots(TsplStream::masked(picture, dotsPerMm, {text}), geometry), 0);
            ++labels;
        }
        // One picture per requested label, 7 in all, even though they print in three rows.
        QCOMPARE(labels, 7);
    }

    // Graphic option 0 (no stored settings): the port library turns the saved
    // label picture into BITMAP commands of the same raster.
    void graphicOptionZeroGoesThroughThePortLibrary()
    {
        const QRectF box(5, 5, 20, 10);
        TestLabelDocument label(40, 30);
        label.addFilledRect(box);
        PrintRender *engine = runJob(label, 2, 1, 1);
        QVERIFY(waitForPrints(1));
        QVERIFY(waitForEnd(engine));
        const QList<TsplStream::Command> commands = TsplStream::parse(m_printer->data());
        QList<QByteArray> texts = textsOf(commands);
        // Guards the indexed reads below; on failure the message shows the first 200 bytes the
        // printer got.
        QVERIFY2(texts.size() > 3, m_printer->data().left(200).constData());
        QCOMPARE(texts.mid(0, 13), headerLines(defaultHeader("SIZE 40 mm,30 mm\r\n")));
        // value() gives an empty array if there is no command 14, so a short stream fails the
        // check below with its text instead of reading out of range.
        const QByteArray bitmapHead = texts.value(14);
        QVERIFY2(bitmapHead.startsWith("BITMAP 0,0,40,240,"), bitmapHead.constData());
        QCOMPARE(texts.mid(13, 1), QList<QByteArray>({"CLS"}));
        QCOMPARE(texts.last(), QByteArray("PRINT 1,2"));
        QCOMPARE(m_printer->data().count("BITMAP "), 1);
        // 320 is the picture's width in dots (40 mm at 8 dots per mm), which the BITMAP data needs
        // for its rows to be cut apart.
        const TsplStream::Raster picture = TsplStream::fromBitmapCommand(commands.at(14), 320);
        QCOMPARE(TsplStream::differingDots(picture, TsplStream::expected(40, 30, 8, {box})), 0);
    }

    // Variable labels get one picture each, and copies are laid out as extra pictures: 3 labels x
    // 2 copies in 2 columns make 6 pictures in rows of 2, 2 and 2. Fixed labels reuse a row: 10 in
    // 3 columns are one full row printed 3 times (9 labels) and a row of 1. With 3 groups, each
    // single-label row is printed 2 times, once per group.
    void rowsCopiesAndGroups_data()
    {
        QTest::addColumn<bool>("variable");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("downloadsPerRow");
        QTest::addColumn<QList<QByteArray>>("prints");
        QTest::newRow("7 variable in 3") << true << 7 << 3 << 1 << 1 << QList<int>{3, 3, 1}
                                         << QList<QByteArray>{"PRINT 1,1", "PRINT 1,1", "PRINT 1,1"};
        QTest::newRow("3 x 2 copies in 2") << true << 3 << 2 << 2 << 1 << QList<int>{2, 2, 2}
                                           << QList<QByteArray>{"PRINT 1,1", "PRINT 1,1", "PRINT 1,1"};
        QTest::newRow("10 fixed in 3") << false << 10 << 3 << 1 << 1 << QList<int>{3, 1}
                                       << QList<QByteArray>{"PRINT 1,3", "PRINT 1,1"};
        QTest::newRow("4 fixed x 3 copies in 4") << false << 4 << 4 << 3 << 1 << QList<int>{4}
                                                 << QList<QByteArray>{"PRINT 1,3"};
        QTest::newRow("groups 3") << false << 2 << 1 << 1 << 3 << QList<int>{1, 1, 1}
                                  << QList<QByteArray>{"PRINT 1,2", "PRINT 1,2", "PRINT 1,2"};
    }
    // Counts DOWNLOADs per row and collects PRINT lines, then compares both with the data row. It
    // also checks that memoryRecord fires once and carries the label count, not the copies.
    void rowsCopiesAndGroups()
    {
        QFETCH(bool, variable);
        QFETCH(int, labels);
        QFETCH(int, columns);
        QFETCH(int, copies);
        QFETCH(int, groups);
        QFETCH(QList<int>, downloadsPerRow);
        QFETCH(QList<QByteArray>, prints);
        storeSettings(1, 8);
        TestLabelDocument label(30, 20);
        label.setPaper("moreselect", columns > 1);
        label.setPaper("colcount", columns);
        label.addFilledRect(QRectF(2, 2, 5, 5));
        if (variable)
            label.addText(QRectF(10, 2, 15, 8), QString(), "1");
        QSignalSpy memory(PrintRender::getInstance(), &PrintRender::memoryRecord);
        PrintRender *engine = runJob(label, labels, copies, groups);
        QVERIFY(waitForPrints(prints.size()));
        QVERIFY(waitForEnd(engine));
        // QTRY waits for the queued signal, which may arrive after the job has ended.
        QTRY_COMPARE(memory.count(), 1);
        QCOMPARE(memory.first().at(0).toInt(), labels);

        QList<int> rows;
        QList<QByteArray> printed;
        // A CLS opens a new row counter unless the current one is still empty and no PRINT has
        // closed it since. So "CLS, CLS, DOWNLOAD, PRINT" counts as one row of 1, not as rows 0
        // and 1.
        for (const QByteArray &text : textsOf(TsplStream::parse(m_printer->data()))) {
            if (text == "CLS" && (rows.isEmpty() || rows.last() != 0 || printed.size() == rows.size()))
                rows << 0;
            else if (text.startsWith("DOWNLOAD"))
                ++rows.last();
            else if (text.startsWith("PRINT"))
                printed << text;
        }
        // Drops counters that got no DOWNLOAD, such as a CLS that no label followed.
        rows.removeAll(0);
        QCOMPARE(rows, downloadsPerRow);
        QCOMPARE(printed, prints);
    }

    // A label turned to 90 degrees prints with width and height exchanged.
    void turnedLabelSwapsItsSize()
    {
        storeSettings(1, 8);
        TestLabelDocument label(40, 30);
        // A band 10 mm wide covering the label's whole 30 mm height.
        label.addFilledRect(QRectF(0, 0, 10, 30));
        label.setPaper("rotate", 90);
        PrintRender *engine = runJob(label, 1, 1, 1);
        QVERIFY(waitForPrints(1));
        QVERIFY(waitForEnd(engine));
        const QList<TsplStream::Command> commands = TsplStream::parse(m_printer->data());
        QVERIFY(textsOf(commands).contains("SIZE 30 mm,40 mm"));
        for (const TsplStream::Command &command : commands)
            if (command.text.startsWith("DOWNLOAD")) {
                const TsplStream::Raster picture = TsplStream::fromBmp(command.payload);
                QCOMPARE(picture.width, 240);
                QCOMPARE(picture.height, 320);
                // The 10 mm wide band across the label's width is now a band of 10 mm height.
                QVERIFY(TsplStream::differingDots(picture, TsplStream::expected(30, 40, 8, {QRectF(0, 0, 30, 10)})) < 240 ||
                        TsplStream::differingDots(picture, TsplStream::expected(30, 40, 8, {QRectF(0, 30, 30, 10)})) < 240);
            }
    }

    // Passing a file path makes runJob call renderPrint in file mode (1), so the stream goes to
    // the file instead of the printer. Three fixed labels appear as one DOWNLOAD printed with
    // PRINT 1,3.
    void printToFileGetsTheStream()
    {
        storeSettings(1, 8);
        QTemporaryDir folder;
        const QString prn = folder.filePath("job.prn");
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(5, 5, 10, 10));
        PrintRender *engine = runJob(label, 3, 1, 1, prn);
        QVERIFY(waitForEnd(engine));
        QFile file(prn);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("SET RIBBON OFF\r\nSIZE 40 mm,30 mm\r\n"));
        QVERIFY(content.endsWith("PRINT 1,3\r\n"));
        QCOMPARE(content.count("DOWNLOAD \"paperitem.bmp\""), 1);
    }

    // Each label carries its record: a scanner reads the Code 128 and the QR
    // code of every picture as that record, in order; 50 asked of 20 records print 20.
    void labelsCarryTheirRecords()
    {
        if (!BarcodeScanner::available())
            QSKIP("zbarimg is not installed");
        storeSettings(1, 8);
        QStringList codes;
        for (int i = 0; i < 20; ++i)
            codes << QString("R%1").arg(1000 + i);
        DatabaseManager::instance()->setMapColumnData(kDataKey, {{"1", codes}});
        TestLabelDocument label(60, 40);
        label.addCode128(QRectF(2, 2, 50, 14), "1");
        label.addQrCode(QRectF(2, 18, 20, 20), "1");
        PrintRender *engine = runJob(label, 50, 1, 1);
        QVERIFY(waitForPrints(20));
        QVERIFY(waitForEnd(engine));
        QList<QImage> pictures;
        for (const TsplStream::Command &command : TsplStream::parse(m_printer->data()))
            if (command.text.startsWith("DOWNLOAD")) {
                // Each BMP payload is decoded, framed with 20 white pixels and doubled before
                // scanning, like scannable() but starting from the decoded image instead of a
                // raster.
                QImage image = QImage::fromData(command.payload, "BMP").convertToFormat(QImage::Format_RGB32);
                QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
                framed.fill(Qt::white);
                QPainter(&framed).drawImage(20, 20, image);
                pictures << framed.scaled(framed.size() * 2);
            }
        QCOMPARE(pictures.size(), 20);
        QString error;
        // The scanner returns one list of decoded strings per picture, in picture order; a short
        // result leaves its reason in error.
        const QList<QStringList> read = BarcodeScanner::scanEach(pictures, {}, &error);
        QVERIFY2(read.size() == 20, qPrintable(error));
        for (int i = 0; i < 20; ++i)
            QCOMPARE(read[i], QStringList({codes[i], codes[i]}));
    }

    // ---- failures: the job says so, serials stay, "printing" is cleared
    void aVanishedPrinterFailsTheJob()
    {
        storeSettings(1, 8);
        m_printer.reset(); // the device node is gone
        TestLabelDocument label(40, 30);
        label.addText(QRectF(2, 2, 20, 8), QString(), "1", 1, true);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy memory(engine, &PrintRender::memoryRecord);
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        runJob(label, 3, 1, 1);
        QVERIFY(waitForEnd(engine));
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!failed.first().at(0).toString().isEmpty());
        QCOMPARE(memory.count(), 0);
        QVERIFY(!engine->isPrinting());
        // Starts as true so the check passes only if the board actually holds false under
        // "printing".
        bool printing = true;
        QVERIFY(UsbFixture::board()->getBool("printing", &printing));
        QVERIFY(!printing);
    }

    // 200 labels keep the job running when stopPrinting is called right after renderPrint. The 50
    // ms wait lets any queued signal arrive before the counts are checked, and a stop must produce
    // none of the three.
    void aStopEmitsNeitherSignal()
    {
        storeSettings(1, 8);
        TestLabelDocument label(40, 30);
        label.addText(QRectF(2, 2, 20, 8), QString(), "1");
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy memory(engine, &PrintRender::memoryRecord);
        QSignalSpy over(engine, &PrintRender::printOverSignal);
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        runJob(label, 200, 1, 1);
        engine->stopPrinting();
        QVERIFY(waitForEnd(engine));
        QTest::qWait(50);
        QCOMPARE(memory.count(), 0);
        QCOMPARE(over.count(), 0);
        QCOMPARE(failed.count(), 0);
    }

    // A job with data, memory serials and the dialog kept open touches the
    // preview, its items and the design scene only from the GUI thread.
    void theJobThreadLeavesGuiObjectsAlone()
    {
        storeSettings(1, 8);
        IOManager::instance()->writeOptionConfig(1, 1, 1, 0, 0, 0);
        GraphicsScene design;
        GraphicsScene::setCurrentScene(&design);
        // Four records a to d; only three labels are rendered, so the serial text item with start
        // 1 prints 1 to 3 and its remembered start becomes 4.
        DatabaseManager::instance()->setMapColumnData(kDataKey, {{"1", {"a", "b", "c", "d"}}});
        TestLabelDocument label(40, 30);
        label.addText(QRectF(2, 2, 20, 8), QString(), "1", 1, true);
        label.addText(QRectF(2, 12, 20, 8), "1");
        PrintRender *engine = PrintRender::getInstance();
        engine->initData(0, kDataKey, label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        ThreadGuard guard;
        guard.watch(PrintScene::getInstance());
        guard.watch(PrintScene::getInstance()->getPaperItem());
        for (QGraphicsItem *item : PrintScene::getInstance()->getPaperItem()->getAllChildItems())
            guard.watch(dynamic_cast<QObject *>(item));
        guard.watch(&design);
        QSignalSpy over(engine, &PrintRender::printOverSignal);
        engine->setRenderNumber(3);
        engine->renderPrint(QString(), 0);
        QVERIFY(waitForPrints(3));
        QVERIFY(waitForEnd(engine));
        QTRY_COMPARE(over.count(), 1);
        QTest::qWait(50);
        // The current scene is cleared before the local design scene is destroyed at the end of
        // the test.
        GraphicsScene::setCurrentScene(nullptr);
        QCOMPARE(guard.offThread(), 0);
        // The guard does see a call from another thread.
        std::thread([] { PrintScene::getInstance()->getPaperItem()->setProperty("guardProbe", 1); }).join();
        QVERIFY(guard.offThread() > 0);
        // The preview's remembered serial moved on past the job, on the GUI thread.
        QStringList starts;
        for (QGraphicsItem *item : PrintScene::getInstance()->getPaperItem()->getAllChildItems())
            starts << dynamic_cast<QObject *>(item)->property("seriesdatalist").toStringList();
        QVERIFY2(starts.contains("4"), qPrintable(starts.join(',')));
        // The engine remembered this document's count under its scene's whole identity.
        QVERIFY(engine->getPrintMemoryParam(quintptr(&design)));
        QCOMPARE(engine->getPrintMemoryParam(quintptr(&design))->renderCount, 3);
        engine->removePrintMemoryParam(quintptr(&design));
        IOManager::instance()->writeOptionConfig(1, 1, 0, 0, 0, 0);
    }

    // ---- labels rendered ahead on worker threads
    // The stream does not depend on how many workers render the labels.
    void workersSendTheSameStream()
    {
        storeSettings(1, 8);
        DatabaseManager::instance()->setMapColumnData(kDataKey, {{"1", {"A-1", "B-22", "C-333"}}});
        TestLabelDocument label(60, 40);
        label.addText(QRectF(2, 2, 40, 8), "1");
        label.addCode128(QRectF(2, 12, 50, 12), "1");
        label.addQrCode(QRectF(40, 26, 12, 12), "1");
        label.addText(QRectF(2, 28, 30, 8), QString(), "0007");
        QTemporaryDir folder;
        QList<QByteArray> streams;
        PrintRender *engine = PrintRender::getInstance();
        for (int workers : {1, 8}) {
            engine->setWorkerCount(workers);
            const QString prn = folder.filePath(QString("job%1.prn").arg(workers));
            runJob(label, 3, 1, 1, prn);
            QVERIFY(waitForEnd(engine));
            QFile file(prn);
            QVERIFY(file.open(QIODevice::ReadOnly));
            streams << file.readAll();
        }
        // Back to 0 workers before the checks, so a failing check does not leave workers set for
        // later tests.
        engine->setWorkerCount(0);
        QCOMPARE(streams[0].count("DOWNLOAD \"paperitem.bmp\""), 3);
        QCOMPARE(streams[0].count("CLS\r\n"), 3);
        QVERIFY(streams[0] == streams[1]);
    }

    // 200 labels from 8 workers, as BITMAP commands in a print file: read back
    // from the stream's own bits, every label scans as its record, in order.
    void manyWorkerLabelsScanInOrder()
    {
        if (!BarcodeScanner::available())
            QSKIP("zbarimg is not installed");
        storeSettings(0, 8);
        TestLabelDocument label(60, 40);
        const QStringList codes = showCodes(label, "N", 5000, 200);
        PrintRender *engine = PrintRender::getInstance();
        engine->setWorkerCount(8);
        QTemporaryDir folder;
        const QString prn = folder.filePath("many.prn");
        runJob(label, 200, 1, 1, prn);
        const bool ended = waitUntil(60000, [engine] { return !engine->isPrinting() && !engine->isJobRunning(); });
        // The worker count is reset before QVERIFY(ended), so even a timeout leaves the engine
        // with 0 workers.
        engine->setWorkerCount(0);
        QVERIFY(ended);
        QFile file(prn);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QImage> pictures;
        for (const TsplStream::Command &command : TsplStream::parse(file.readAll()))
            if (command.text.startsWith("BITMAP "))
                pictures << scannable(TsplStream::fromBitmapCommand(command, 480));
        QCOMPARE(pictures.size(), 200);
        QString error;
        const QList<QStringList> read = BarcodeScanner::scanEach(pictures, {}, &error);
        QVERIFY2(read.size() == 200, qPrintable(error));
        for (int i = 0; i < 200; ++i)
            QCOMPARE(read[i], QStringList({codes[i], codes[i]}));
    }

    // tryStartPrinting claims the engine and a second claim is refused. While the claim is held, a
    // job started with renderPrint must send nothing within 100 ms. finishPrinting releases the
    // claim and clears isPrinting.
    void aSecondJobIsRefusedWhileOneRuns()
    {
        PrintRender *engine = PrintRender::getInstance();
        QVERIFY(engine->tryStartPrinting());
        QVERIFY(!engine->tryStartPrinting());
        TestLabelDocument label(40, 30);
        engine->initData(0, kDataKey, label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->renderPrint(QString(), 0);
        QTest::qWait(100);
        QCOMPARE(m_printer->data(), QByteArray());
        engine->finishPrinting();
        QVERIFY(!engine->isPrinting());
    }

private:
    // count records of column "1" counting up from prefix + first, shown by
    // the label as a Code 128 and a QR code.
    static QStringList showCodes(TestLabelDocument &label, const QString &prefix, int first, int count)
    {
        QStringList codes;
        for (int i = 0; i < count; ++i)
            codes << prefix + QString::number(first + i);
        DatabaseManager::instance()->setMapColumnData(kDataKey, {{"1", codes}});
        label.addCode128(QRectF(2, 2, 50, 14), "1");
        label.addQrCode(QRectF(2, 18, 20, 20), "1");
        return codes;
    }
    // Writes the settings file read by the engine for this device path. A result of 0 is what this
    // helper accepts as success, and cleanup deletes the file.
    void storeSettings(int graphicOption, int dotsPerMm)
    {
        PrinterPropertyInfo info;
        info.devicePath = m_path;
        info.graphicOption = graphicOption;
        info.printerDpi = dotsPerMm;
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
    }
    // Copies the document's rotate property onto the preview's paper item, which the turned-label
    // test depends on. It then sets count, copies and groups and starts the job in print-to-file
    // mode (1) when a file is given, or in device mode (0) otherwise.
    PrintRender *runJob(const TestLabelDocument &label, int count, int copies, int groups,
                        const QString &file = QString())
    {
        PrintRender *engine = PrintRender::getInstance();
        engine->initData(0, kDataKey, label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        PrintScene::getInstance()->getPaperItem()->setProperty("rotate", label.paper()->property("rotate"));
        engine->setRenderNumber(count);
        engine->updateCopiesAndGroupsSlot(copies, groups);
        engine->renderPrint(file, file.isEmpty() ? 0 : 1);
        return engine;
    }
    // Checks the condition first, so a condition that already holds returns at once. Otherwise it
    // processes events every 5 ms, which delivers queued signals to spies and runs GUI-thread
    // work, and gives up with false once more than the given milliseconds have passed.
    template <class Test> static bool waitUntil(int milliseconds, Test test)
    {
        QElapsedTimer timer;
        timer.start();
        while (!test()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return true;
    }
    // Counts "PRINT " occurrences in everything the fake printer has received so far; 20 s at
    // most.
    bool waitForPrints(int count)
    {
        return waitUntil(20000, [&] { return m_printer->data().count("PRINT ") >= count; });
    }
    // One more processEvents after the end delivers signals the job queued as it finished.
    static bool waitForEnd(PrintRender *engine)
    {
        const bool ended = waitUntil(20000, [engine] { return !engine->isPrinting() && !engine->isJobRunning(); });
        QCoreApplication::processEvents();
        return ended;
    }

    // Owns the fake sysfs tree; it is destroyed after m_printer, which lives inside it.
    std::unique_ptr<UsbFixture> m_usb;
    // The fake printer node; destroying it makes the device vanish.
    std::unique_ptr<FakeUsbPrinter> m_printer;
    // The sysfs path addDevice returned, used as the settings' devicePath.
    QString m_path;
};

TESSRA_TEST(PrintJobTest)

// A paused printer (status 0x10) holds a job's labels until it is ready again.
class PrintJobWaitTest : public QObject
{
    Q_OBJECT

private slots:
    // The pty printer reports the paused status before the rescan, and the test waits up to 3 s
    // until the loader's polled status byte shows it, so every job here starts against a paused
    // printer. Settings are stored without a dots-per-mm value.
    void init()
    {
        m_usb = std::make_unique<UsbFixture>();
        m_path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        m_printer = std::make_unique<FakeUsbPrinter>(m_path, FakeUsbPrinter::Pty);
        QVERIFY(m_printer->isReady());
        m_printer->setStatus(0x10);
        UsbFixture::rescan();
        UsbFixture::choose(kPrinter);
        QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), 0x10, 3000);
        PrinterPropertyInfo info;
        info.devicePath = m_path;
        info.graphicOption = 1;
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        PrintRender::getInstance()->setConnectionOverride(PrintRender::UsbConnection, kPrinter);
    }
    void cleanup()
    {
        PrintRender::getInstance()->stopPrinting();
        PrintRender::getInstance()->clearConnectionOverride();
        m_printer.reset();
        m_usb.reset();
        QFile::remove(InstructionProperty::filePath());
        // The status poll ends at its next cycle; the process must not end under it.
        QTest::qWait(200);
    }

    // The engine sends header and CLS, then waits while the printer is paused: after 300 ms still
    // no DOWNLOAD and the job is running. Once the status reads 0x00, the engine sends the header
    // and CLS again before the label, and ends with PRINT 1,2 for the two fixed labels.
    void readyAgainResumesWithHeaderAndClear()
    {
        QSignalSpy memory(PrintRender::getInstance(), &PrintRender::memoryRecord);
        PrintRender *engine = startJob();
        QVERIFY(m_printer->waitForData("CLS\r\n", 5000));
        QTest::qWait(300);
        QVERIFY(!m_printer->data().contains("DOWNLOAD"));
        QVERIFY(engine->isJobRunning());
        m_printer->setStatus(0x00);
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isJobRunning(), 10000);
        QTRY_COMPARE(memory.count(), 1);
        const QByteArray sent = m_printer->data();
        // Everything before the first CLS is taken as the header actually sent, so the resend
        // check does not depend on every header line.
        const QByteArray header = sent.left(sent.indexOf("CLS\r\n"));
        QVERIFY(header.startsWith("SET RIBBON OFF\r\nSIZE 40 mm,30 mm\r\n"));
        // Header and clear, the wait, then header and clear again before the label.
        QCOMPARE(sent.left(sent.indexOf("DOWNLOAD")), header + "CLS\r\n" + header + "CLS\r\n");
        QVERIFY(sent.endsWith("PRINT 1,2\r\n"));
    }

    // isJobRunning is read straight after stopPrinting returns, with no wait, so the stop must end
    // a job held by the pause at once. The bytes seen before the stop must be all there is.
    void aStopDuringTheWaitEndsTheJobAtOnce()
    {
        QSignalSpy memory(PrintRender::getInstance(), &PrintRender::memoryRecord);
        QSignalSpy failed(PrintRender::getInstance(), &PrintRender::printFailedSignal);
        PrintRender *engine = startJob();
        QVERIFY(m_printer->waitForData("CLS\r\n", 5000));
        QTest::qWait(200);
        const QByteArray before = m_printer->data();
        engine->stopPrinting();
        QVERIFY(!engine->isJobRunning());
        QTest::qWait(200);
        // Nothing but the closing of the device followed: no label, no print.
        QCOMPARE(m_printer->data(), before);
        QCOMPARE(memory.count(), 0);
        QCOMPARE(failed.count(), 0);
    }

    // A stop in the middle of a job with 8 workers rendering ahead, while the
    // paused printer holds the sender: no label follows the stop, the labels
    // sent carry consecutive serials from the start (none used up by labels
    // rendered ahead), and the remembered serial stays where it was.
    void aStopWithWorkersSendsNoLabelAfterIt()
    {
        if (!BarcodeScanner::available())
            QSKIP("zbarimg is not installed");
        m_printer->setStatus(0x00);
        QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), 0x00, 3000);
        IOManager::instance()->writeOptionConfig(1, 1, 1, 0, 0, 0);
        TestLabelDocument label(60, 40);
        // A Code 128 with no data key, starting at "1001" as a serial, so label i must scan as
        // 1001 + i.
        label.addCode128(QRectF(2, 2, 50, 14), QString(), "1001", true);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy memory(engine, &PrintRender::memoryRecord);
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        engine->setWorkerCount(8);
        engine->initData(0, kDataKey, label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->setRenderNumber(5000);
        engine->renderPrint(QString(), 0);
        const bool started = m_printer->waitForData("PRINT 1,1\r\nCLS\r\nDOWNLOAD", 10000);
        m_printer->setStatus(0x10);
        QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), 0x10, 3000);
        // The sender is held once no label has come for a while.
        QByteArray atStop = m_printer->data();
        // Waits for three 150 ms windows in a row with no new bytes (about 450 ms) before treating
        // the sender as held; any new byte resets the count.
        for (int quiet = 0; quiet < 3;) {
            QTest::qWait(150);
            const QByteArray now = m_printer->data();
            quiet = now == atStop ? quiet + 1 : 0;
            atStop = now;
        }
        engine->stopPrinting();
        // Read at once, before any wait: the job must already be over when stopPrinting returns.
        const bool ended = !engine->isJobRunning();
        // Worker count and option config are restored before the checks, so a failure leaves
        // neither behind.
        engine->setWorkerCount(0);
        IOManager::instance()->writeOptionConfig(1, 1, 0, 0, 0, 0);
        QVERIFY(started);
        QVERIFY(ended);
        QTest::qWait(200);
        QVERIFY(!m_printer->data().mid(atStop.size()).contains("DOWNLOAD"));
        QCOMPARE(memory.count(), 0);
        QCOMPARE(failed.count(), 0);

        QList<QImage> pictures;
        for (const TsplStream::Command &command : TsplStream::parse(atStop))
            if (command.text.startsWith("DOWNLOAD"))
                pictures << scannable(TsplStream::fromBmp(command.payload));
        // At least the first two labels went out, and the stop came well before all 5000 were
        // sent.
        QVERIFY(pictures.size() >= 2);
        QVERIFY(pictures.size() < 5000);
        QString error;
        const QList<QStringList> read = BarcodeScanner::scanEach(pictures, {}, &error);
        QVERIFY2(read.size() == pictures.size(), qPrintable(error));
        for (int i = 0; i < read.size(); ++i)
            QCOMPARE(read[i], QStringList({QString::number(1001 + i)}));
        // No memoryRecord was emitted, so the remembered serial on every preview item must still
        // be the starting "1001".
        for (QGraphicsItem *item : PrintScene::getInstance()->getPaperItem()->getAllChildItems())
            QCOMPARE(dynamic_cast<QObject *>(item)->property("seriesdatalist").toStringList(), QStringList({"1001"}));
    }

private:
    // Starts two fixed labels with a small box on the USB printer, in device mode; the caller
    // checks what happens while the printer is paused.
    PrintRender *startJob()
    {
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(2, 2, 5, 5));
        PrintRender *engine = PrintRender::getInstance();
        engine->initData(0, kDataKey, label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->setRenderNumber(2);
        engine->renderPrint(QString(), 0);
        return engine;
    }

    std::unique_ptr<UsbFixture> m_usb;
    std::unique_ptr<FakeUsbPrinter> m_printer;
    QString m_path;
};

TESSRA_TEST(PrintJobWaitTest)

namespace {

// A Bluetooth transport over a socket pair: what the layer sends comes out of
// the other end, read by a thread of its own.
class SocketPairBluetooth : public IBluetoothService
{
public:
    // Writes go into m_fds[0] and come out of m_fds[1], where the reader thread collects them. The
    // thread starts only if the pair was created, and ok records that.
    SocketPairBluetooth()
    {
        ok = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) == 0;
        if (ok)
            m_reader = std::thread([this] { readLoop(); });
    }
    // shutdown on the writing end makes the reader's read return 0, which ends readLoop; without
    // it join would block forever. Both ends are closed only after the thread has stopped reading.
    ~SocketPairBluetooth()
    {
        if (!ok)
            return;
        ::shutdown(m_fds[0], SHUT_RDWR);
        m_reader.join();
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    int init() override { return 0; }
    int uninit() override { return 0; }
    int enumerateLocalRadios() override { return 0; }
    int scanNearBluetooth() override { return -1; }
    int wsaScanNearBluetooth() override { return -1; }
    int setDiscoverCallback(BluetoothDiscoverCallback) override { return 0; }
    int connectBluetoothByName(const char *) override { return -1; }
    int connectBluetoothByIndex(int) override { return -1; }
    // Returns whatever the test set, so a test can make the engine's connect fail with -1.
    int connectBluetooth(unsigned, unsigned, bool) override { return connectResult.load(); }
    int disconnectBluetooth(unsigned, unsigned) override { return 0; }
    int setConnectStateCallback(BluetoothConnectStateCallback) override { return 0; }
    bool isDisconnected(unsigned, unsigned) override { return false; }
    // Loops over short writes until all bytes are out, returning length. A write that fails or
    // returns 0 gives -1 at once. A full socket buffer blocks until the reader drains it.
    int sendData(const char *data, int length) override
    {
        int done = 0;
        while (done < length) {
            const ssize_t written = ::write(m_fds[0], data + done, size_t(length - done));
            if (written <= 0)
                return -1;
            done += int(written);
        }
        return length;
    }
    void setRecvDataCallback(BluetoothRecvDataCallback) override {}
    // TsplBitmap turns the image file at x, y into a command string, which is sent as it is. The
    // result is 0 only if the whole string was sent; a failed conversion or send gives -1.
    int printImageFile(const char *path, float x, float y, int) override
    {
        std::string command;
        if (!tspl::TsplBitmap::commandFromFile(path, x, y, &command))
            return -1;
        return sendData(command.data(), int(command.size())) == int(command.size()) ? 0 : -1;
    }

    // Returns a copy made under the lock, so the caller never sees a buffer the reader is
    // appending to.
    QByteArray received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

    // Set once in the constructor; when false, no reader thread exists and the destructor does
    // nothing.
    bool ok = false;
    // Atomic so a test can set it while another thread may call connectBluetooth.
    std::atomic<int> connectResult{0};

private:
    // Appends each chunk of up to 64 KiB under the mutex until read returns 0 (end of stream) or
    // an error.
    void readLoop()
    {
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(m_fds[1], buffer, sizeof buffer);
            if (count <= 0)
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(buffer, int(count));
        }
    }

    int m_fds[2] = {-1, -1};
    std::thread m_reader;
    mutable std::mutex m_mutex;
    QByteArray m_received;
};

// Split at init into its low and high 32 bits for setDevice, and written as a decimal string for
// the settings' devicePath.
const quint64 kAddress = 0x0011223344556677ull;

} // namespace

// Bluetooth jobs against the socket-pair transport: the stream must hold item-by-item commands,
// and a failed connect must fail the job with nothing sent.
class BluetoothJobTest : public QObject
{
    Q_OBJECT

private slots:
    // The context's services (the statistics requests among them) wind down
    // before the process's own statics go.
    void cleanupTestCase() { AppContextLoader::instance()->unload(); }

    // The application context is loaded for every test and unloaded once in cleanupTestCase. The
    // transport is installed in the loader before the device is chosen and the engine's connection
    // is pinned to "BT-P1".
    void init()
    {
        AppContextLoader::instance()->load();
        m_transport = std::make_unique<SocketPairBluetooth>();
        QVERIFY(m_transport->ok);
        LoadBluetoothDevice::getInstance()->setInterface(m_transport.get());
        LoadBluetoothDevice::getInstance()->setDevice("BT-P1", quint32(kAddress), quint32(kAddress >> 32));
        PrintRender::getInstance()->setConnectionOverride(PrintRender::BluetoothConnection, "BT-P1");
    }
    // The loader's interface is cleared before the transport is destroyed, so the loader never
    // holds a pointer to a freed object.
    void cleanup()
    {
        PrintRender::getInstance()->stopPrinting();
        PrintRender::getInstance()->clearConnectionOverride();
        LoadBluetoothDevice::getInstance()->setInterface(nullptr);
        m_transport.reset();
        QFile::remove(InstructionProperty::filePath());
    }

    // Over Bluetooth labels go item by item: a plain rectangle as a BOX, the
    // text as its own picture, and the builder's PRINT 1,n after each row.
    void labelsGoItemByItem_data()
    {
        QTest::addColumn<int>("graphicOption");
        QTest::newRow("TSPL downloads") << 1;
        QTest::newRow("picture files") << 0;
    }
    // The coordinates work out at 8 dots per mm: the plain box at 2 to 12 mm across and 3 to 8 mm
    // down becomes BOX 16,24,96,64. The rounded rectangle at 20, 3 mm is sent as a picture at
    // 160,24. With option 1 that is a DOWNLOAD of "item1.bmp" placed by PUTBMP; with option 0 it
    // is a BITMAP and no DOWNLOAD at all. Four fixed labels end with PRINT 1,4.
    void labelsGoItemByItem()
    {
        QFETCH(int, graphicOption);
        PrinterPropertyInfo info;
        info.devicePath = QString::number(kAddress);
        info.graphicOption = graphicOption;
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        TestLabelDocument label(40, 30);
        auto *box = label.addFilledRect(QRectF(2, 3, 10, 5));
        box->setPattern(0);
        label.addFilledRect(QRectF(20, 3, 10, 5))->setProperty("radius", 1.0);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy memory(engine, &PrintRender::memoryRecord);
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        engine->initData(0, "bt", label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->setRenderNumber(4);
        engine->renderPrint(QString(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isJobRunning(), 20000);
        // Waits for either outcome first, so a failure shows its message instead of a timeout.
        QTRY_VERIFY(memory.count() + failed.count() > 0);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(memory.count(), 1);
        // The reader thread may still be behind the sender when the job ends, so the stream is
        // awaited on its own.
        QTRY_VERIFY_WITH_TIMEOUT(m_transport->received().endsWith("PRINT 1,4\r\n"), 5000);
        const QByteArray stream = m_transport->received();
        QVERIFY(stream.startsWith("SET RIBBON OFF\r\nSIZE 40 mm,30 mm\r\n"));
        QCOMPARE(stream.count("BOX 16,24,96,64,4\r\n"), 1);
        QVERIFY(stream.endsWith("PRINT 1,4\r\n"));
        if (graphicOption == 1) {
            QCOMPARE(stream.count("DOWNLOAD \"item1.bmp\""), 1);
            QCOMPARE(stream.count("PUTBMP 160,24,\"item1.bmp\"\r\n"), 1);
        } else {
            QCOMPARE(stream.count("DOWNLOAD"), 0);
            QCOMPARE(stream.count("BITMAP 160,24,"), 1);
        }
    }

    // With connectBluetooth returning -1, the job must fail once, record no memory, send no byte
    // over the socket pair and leave the engine not printing.
    void aFailedConnectFailsTheJob()
    {
        m_transport->connectResult = -1;
        TestLabelDocument label(40, 30);
        label.addText(QRectF(2, 2, 20, 8), QString(), "1", 1, true);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy memory(engine, &PrintRender::memoryRecord);
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        engine->initData(0, "bt", label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->setRenderNumber(3);
        engine->renderPrint(QString(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isJobRunning(), 20000);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(memory.count(), 0);
        QCOMPARE(m_transport->received(), QByteArray());
        QVERIFY(!engine->isPrinting());
    }

private:
    std::unique_ptr<SocketPairBluetooth> m_transport;
};

TESSRA_TEST(BluetoothJobTest)
#include "PrintJobTest.moc"
