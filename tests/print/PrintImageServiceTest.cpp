/*
 * Exercises PrintImageService, which prints a list of picture files as labels, on two paths: a
 * CUPS test server whose queues write PDFs, read back as page images at 8 dots a millimetre, and a
 * fake USB printer whose received bytes are parsed as TSPL commands. Pictures of n black bars let
 * each label cell be identified by counting dark runs across its middle. The tests cover file
 * checks, list handling, range and copies, refused parameters, column layout, aspect and rotation,
 * failing queues and devices, and the one print guard shared with PrintRender. init builds a fresh
 * USB sysfs tree per test; cleanup cancels any USB job and drops it.
 */
#include "AppContextLoader.h"
#include "CupsTestServer.h"
#include "PdfPages.h"
#include "PrintImageService.h"
#include "PrintRender.h"
#include "PrinterManager.h"
#include "SignalWait.h"
#include "TestRegistry.h"
#include "TsplStream.h"
#include "UnitConversion.h"
#include "UsbFixture.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace {

// Vendor id given to every fake USB device these tests add.
const int kVendor = 0x0483;
// Jobs go to this queue.
const char kQueue[] = "HX-Label";
// Exists only so tests can show nothing strays onto a second queue.
const char kOtherQueue[] = "HX-Other";
// Name under which the fake USB printer is chosen in the fault test.
const char kUsbName[] = "HX-T1(USB)";
// Pictures are read back at this many dots a millimetre.
const int kDotsPerMm = 8;

// Picture n is white with n black upright bars, 4:3 like a 40 x 30 mm label.
QImage barsPicture(int bars)
{
    // Bar i spans x 30 + 40i to 49 + 40i over the full height; with 7 bars the last spans 270 to
    // 289, so every bar count used here stays inside 400 pixels.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int i = 0; i < bars; ++i)
        painter.fillRect(30 + i * 40, 0, 20, 300, Qt::black);
    return picture;
}

QString savePicture(const QString &folder, const QString &name, const QImage &picture)
{
    const QString path = folder + "/" + name;
    // An empty string on a failed save, which initTestCase checks for.
    return picture.save(path) ? path : QString();
}

PrintImageParam driverParam(const QString &printer)
{
    // A small sound job: one 40 x 30 mm label per row with a 2 mm column gap, label 1 to 1 once,
    // by driver; tests change single fields from here.
    PrintImageParam param;
    param.printer = printer;
    param.printMethod = PrinterManager::DriverMethod;
    param.paperWidth = 40;
    param.paperHeight = 30;
    param.colsNum = 1;
    param.colsMargin = 2;
    param.minNum = 1;
    param.maxNum = 1;
    param.printNum = 1;
    return param;
}

// What libPortWire sent: the commands by name ("BITMAP" for each picture,
// other lines as they are) and each picture's column and bars.
struct SentStream
{
    // Every command in order, with each BITMAP reduced to the word so whole rows compare as lists.
    QStringList commands;
    // First number after 'BITMAP ', the x of the picture's column in dots.
    QList<int> xs;
    // Dark runs across each bitmap's middle row, which is the picture's bar count.
    QList<int> bars;
    // Height of each bitmap in dots.
    QList<int> heights;
};

SentStream sentStream(const QByteArray &bytes)
{
    SentStream sent;
    for (const TsplStream::Command &command : TsplStream::parse(bytes)) {
        if (!command.text.startsWith("BITMAP ")) {
            sent.commands << QString::fromLatin1(command.text);
            continue;
        }
        sent.commands << "BITMAP";
        int end = 0;
        // Reads five numbers from offset 7, just past 'BITMAP '; field 0 is the x kept below, and
        // field 2 times 8 is the width in dots passed to fromBitmapCommand.
        const QList<int> fields = TsplStream::numbersAfter(command.text, 7, 5, &end);
        const TsplStream::Raster raster = TsplStream::fromBitmapCommand(command, fields.value(2) * 8);
        int runs = 0;
        bool inRun = false;
        // Counts rising edges along the middle row; white, dark, dark, white, dark gives 2.
        for (int x = 0; x < raster.width; ++x) {
            const bool dark = raster.at(x, raster.height / 2);
            runs += dark && !inRun;
            inRun = dark;
        }
        sent.xs << fields.value(0);
        sent.bars << runs;
        sent.heights << raster.height;
    }
    return sent;
}

} // namespace

class PrintImageServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh sysfs tree for every test, as the USB layer's own tests do.
    void init() { m_usb = std::make_unique<UsbFixture>(); }

    void initTestCase()
    {
        // Registered as a metatype before any test builds or passes a PrintImageParam.
        qRegisterMetaType<PrintImageParam>();
        // Skips the whole class without a CUPS daemon and client.
        if (!CupsTestServer::isAvailable())
            QSKIP("cups-daemon and cups-client are needed");
        // Before the first CUPS call of the process, which the USB layer's
        // printer manager makes.
        QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
        // Both queues are added from a PDF-writing PPD, so every finished job leaves a PDF to read
        // back.
        QVERIFY2(m_cups.addQueue(kQueue, CupsTestServer::pdfPpd("Tessra", kQueue, 203)),
                 qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addQueue(kOtherQueue, CupsTestServer::pdfPpd("Tessra", kOtherQueue, 203)),
                 qPrintable(m_cups.errorText()));
        // Writes bars1.png to bars7.png, so m_pictures[i] holds i + 1 bars; a failed save leaves
        // an empty entry that the next check catches.
        for (int n = 1; n <= 7; ++n)
            m_pictures << savePicture(m_folder.path(), QString("bars%1.png").arg(n), barsPicture(n));
        QVERIFY(!m_pictures.contains(QString()));
    }

    // The statistics requests' services go before the process ends.
    void cleanupTestCase()
    {
        // Stops the shared engine before the application context is unloaded.
        PrintRender::getInstance()->stopPrinting();
        AppContextLoader::instance()->unload();
    }

    void cleanup()
    {
        // Cancels any USB job and clears the printing flag before the sysfs tree is destroyed, so
        // the next test starts idle.
        LoadUsbDevice::getInstance()->cancelPrintJob();
        UsbFixture::setPrinting(false);
        m_usb.reset();
    }

    void fileChecks_data()
    {
        // answer is the value isImages must return: 0 for a picture up to kMaxFileSize bytes, 2
        // one byte over, 3 for text, a missing path, a named pipe or a folder.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::newRow("picture") << "picture" << 0;
        QTest::newRow("exactly the limit") << "limit" << 0;
        QTest::newRow("one byte more") << "over" << 2;
        QTest::newRow("text") << "text" << 3;
        QTest::newRow("missing") << "missing" << 3;
        QTest::newRow("pipe") << "pipe" << 3;
        QTest::newRow("folder") << "folder" << 3;
    }
    void fileChecks()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        const QString path = m_folder.path() + "/check-" + kind;
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            barsPicture(3).save(&buffer, "PNG");
        }
        // Clears both a file and a folder that an earlier row may have left at the path.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (kind == "picture" || kind == "limit" || kind == "over") {
            // PNG readers stop at the end chunk, so padding keeps it a picture.
            const qint64 size = kind == "picture" ? png.size() : PrintImageService::kMaxFileSize + (kind == "over");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Zero bytes after the PNG's end chunk pad the file up to size.
            file.write(png + QByteArray(int(size - png.size()), '\0'));
            file.close();
            QCOMPARE(QFileInfo(path).size(), size);
        } else if (kind == "text") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture\n");
        } else if (kind == "pipe") {
            // A named pipe at the path, which isImages must reject.
            QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        PrintImageService service;
        QCOMPARE(service.isImages(path), answer);
    }

    void listOperations()
    {
        PrintImageService service;
        // The task id is fixed, and stopPrint with no job started returns -1.
        QCOMPARE(service.taskId(), QString("PrintImage"));
        service.setImageList({"a", "b"});
        service.appendImage("c");
        service.appendImages({"d", "e"});
        // setImageList replaces the list; appendImage and appendImages add to its end in order.
        QCOMPARE(service.getImageList(), QStringList({"a", "b", "c", "d", "e"}));
        service.clearImageList();
        QVERIFY(service.getImageList().isEmpty());
        QCOMPARE(service.stopPrint(), -1);
    }

    // Each picture serves its copies one after another and is loaded once;
    // places past the list give null pictures.
    void picturesFollowTheRangeAndCopies()
    {
        PrintImageService service;
        service.setImageList(m_pictures.mid(0, 4));
        PrintImageParam param = driverParam(kQueue);
        // Labels 2 to 5, two copies each, over a list of pictures with 1 to 4 bars.
        param.minNum = 2;
        param.maxNum = 5;
        param.printNum = 2;
        // The cursor reads the job's parameters and list, which a start takes.
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QCOMPARE(service.startPrint(param, "cursor"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QVERIFY(m_cups.waitForFinishedJobs(kQueue, m_cups.finishedJobs(kQueue), 10000));
        // Reading restarts at label minNum: labels 2, 3 and 4 take the pictures of 2, 3 and 4 bars
        // twice each, and label 5 is past the four-entry list, so its copies are null.
        service.resetImageCursor();
        QList<int> bars;
        QList<bool> loads;
        for (int i = 0; i < 8; ++i) {
            bool loaded = false;
            const QImage picture = service.nextImage(&loaded);
            loads << loaded;
            // Row 150 is the middle of a 300-high picture; a null picture counts 0.
            bars << (picture.isNull() ? 0 : PdfPages::darkRuns(picture, 150, 0, picture.width()));
        }
        QCOMPARE(bars, QList<int>({2, 2, 3, 3, 4, 4, 0, 0}));
        // loaded is true only on a label's first copy, the null label past the list included.
        QCOMPARE(loads, QList<bool>({true, false, true, false, true, false, true, false}));
        // getImage takes a list index: -1 and 4 fall outside the four entries, 0 is inside.
        QVERIFY(service.getImage(-1).isNull());
        QVERIFY(service.getImage(4).isNull());
        QVERIFY(!service.getImage(0).isNull());
    }

    void refusedParameters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        const QList<QPair<QString, QList<int>>> cases = {
            {"paperWidth", {0, -40}}, {"paperHeight", {0, -1}}, {"colsNum", {0, -3}}, {"colsMargin", {-2}},
            {"minNum", {0, -2}},      {"maxNum", {0, -1}},      {"printNum", {0, -5}}, {"printMethod", {2, -1}},
        };
        // Row names are field then value, such as 'paperWidth 0'.
        for (const auto &field : cases)
            for (int value : field.second)
                QTest::newRow(qPrintable(QString("%1 %2").arg(field.first).arg(value))) << field.first << value;
        QTest::newRow("minNum above maxNum") << "minAboveMax" << 0;
        QTest::newRow("empty printer") << "printer" << 0;
    }
    void refusedParameters()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        PrintImageParam param = driverParam(kQueue);
        // maxNum 2 lets 'minAboveMax' set minNum to 3 with every value still positive.
        param.maxNum = 2;
        // Maps row names to the int fields, so each row changes exactly one field.
        const QMap<QString, int *> fields = {
            {"paperWidth", &param.paperWidth}, {"paperHeight", &param.paperHeight}, {"colsNum", &param.colsNum},
            {"colsMargin", &param.colsMargin}, {"minNum", &param.minNum},           {"maxNum", &param.maxNum},
            {"printNum", &param.printNum},     {"printMethod", &param.printMethod},
        };
        if (fields.contains(field))
            *fields.value(field) = value;
        else if (field == "minAboveMax")
            param.minNum = 3;
        else
            param.printer.clear();
        PrintImageService service;
        service.setImageList(m_pictures);
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QSignalSpy failed(&service, &PrintImageService::printImageFailedSignal);
        const int before = m_cups.finishedJobs(kQueue);
        // A refused start returns 1 at once; after 300 ms neither signal has fired and no CUPS job
        // has appeared.
        QCOMPARE(service.startPrint(param, "refused"), 1);
        QVERIFY(!service.isPrinting());
        QTest::qWait(300);
        QCOMPARE(over.count(), 0);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(m_cups.finishedJobs(kQueue) + m_cups.pendingJobs(kQueue), before);
        // The refusal took no guard: a sound job runs next.
        QCOMPARE(service.startPrint(driverParam(kQueue), "next"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QCOMPARE(failed.count(), 0);
        QVERIFY(m_cups.waitForFinishedJobs(kQueue, before + 1, 10000));
    }

    // Pictures 2 to 4, two copies each, three columns: rows 2 2 3 and 3 4 4.
    void driverRowsFollowThePictures()
    {
        PrintImageParam param = driverParam(kQueue);
        param.colsNum = 3;
        param.minNum = 2;
        param.maxNum = 4;
        param.printNum = 2;
        const QVector<QImage> pages = printOnQueue(param, m_pictures.mid(0, 5));
        QCOMPARE(pages.size(), 2);
        // Six cells over two pages read 2 2 3 and 3 4 4.
        QCOMPARE(barsPerCell(pages, param), QList<int>({2, 2, 3, 3, 4, 4}));
        const QVector<QSizeF> sizes = PdfPages::pageSizesMm(m_lastPdf);
        QCOMPARE(sizes.size(), 2);
        // Qt writes page sizes in whole points: within half a point.
        QVERIFY2(qAbs(sizes[0].width() - 124) < 0.2 && qAbs(sizes[0].height() - 30) < 0.2,
                 qPrintable(QString("%1 x %2").arg(sizes[0].width()).arg(sizes[0].height())));
        // The column gaps stay white.
        for (int gap = 0; gap < 2; ++gap) {
            // Gap 0 spans dots 320 to 335 and gap 1 spans 656 to 671; 2 dots are trimmed at each
            // side, so gap 0 is checked from 322 over 12 dots.
            const int left = (gap + 1) * 40 * kDotsPerMm + gap * 2 * kDotsPerMm + 2;
            QVERIFY(PdfPages::darkBounds(pages[0], QRect(left, 0, 2 * kDotsPerMm - 4, 30 * kDotsPerMm)).isNull());
        }
    }

    // Seven labels in three columns, of five pictures: the last row holds one
    // label, and the labels past the list stay empty.
    void rowsOfSevenAndPicturesPastTheList()
    {
        PrintImageParam param = driverParam(kQueue);
        param.colsNum = 3;
        param.maxNum = 7;
        // Labels 1 to 7 over pictures 1 to 5 make three rows of three; labels 6 and 7 and the two
        // unused cells of the last page read 0.
        const QVector<QImage> pages = printOnQueue(param, m_pictures.mid(0, 5));
        // No failure signal: empty labels past the list are not an error.
        QCOMPARE(m_lastFailures, 0);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(barsPerCell(pages, param), QList<int>({1, 2, 3, 4, 5, 0, 0, 0, 0}));
    }

    // A 100 x 50 pixel picture keeps its shape: 40 x 20 mm, 5 mm from the top.
    void pictureKeepsItsAspect_data()
    {
        QTest::addColumn<int>("imageType");
        QTest::addColumn<QRect>("darkMm");
        // Fitted, 100 x 50 scales to 40 x 20 mm in the 40 x 30 cell with (30 - 20) / 2 = 5 mm
        // above it; stretched fills the whole cell.
        QTest::newRow("fitted") << 0 << QRect(0, 5, 40, 20);
        QTest::newRow("stretched") << 1 << QRect(0, 0, 40, 30);
    }
    void pictureKeepsItsAspect()
    {
        QFETCH(int, imageType);
        QFETCH(QRect, darkMm);
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::black);
        PrintImageParam param = driverParam(kQueue);
        param.imageType = imageType;
        const QVector<QImage> pages = printOnQueue(param, {savePicture(m_folder.path(), "wide.png", picture)});
        QCOMPARE(pages.size(), 1);
        expectPageSize(pages[0], QSize(40, 30));
        expectBounds(PdfPages::darkBounds(pages[0], pages[0].rect()), darkMm);
    }

    // Turned by 90 degrees into a cell 30 mm wide and 40 mm high, the page
    // turning with it: the picture's left half comes out on top.
    void rotatedPictureFillsATurnedCell()
    {
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Left half black, right half white.
        QPainter(&picture).fillRect(0, 0, 50, 50, Qt::black);
        PrintImageParam param = driverParam(kQueue);
        param.rotate = 90;
        const QVector<QImage> pages = printOnQueue(param, {savePicture(m_folder.path(), "half.png", picture)});
        QCOMPARE(pages.size(), 1);
        // With rotate 90 the page turns to 30 x 40 mm.
        expectPageSize(pages[0], QSize(30, 40));
        // Turned, the picture is 50 x 100, fitted into 30 x 40 as 20 x 40 mm, centred 5 mm in; its
        // black half fills the top 20 mm.
        expectBounds(PdfPages::darkBounds(pages[0], pages[0].rect()), QRect(5, 0, 20, 20));
    }

    // A queue that does not exist fails the job with its reason; no other
    // queue receives anything.
    void unknownQueueFails()
    {
        PrintImageService service;
        service.setImageList(m_pictures);
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QSignalSpy failed(&service, &PrintImageService::printImageFailedSignal);
        const int before = m_cups.finishedJobs(kOtherQueue) + m_cups.finishedJobs(kQueue);
        // An unknown queue is still accepted with 0; the failure comes through the signal,
        // followed by the over signal.
        QCOMPARE(service.startPrint(driverParam("HX-Missing"), "missing"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.first().first().toString().contains("HX-Missing"));
        // Gives a stray job time to show up on either queue before counting.
        QTest::qWait(500);
        QCOMPARE(m_cups.finishedJobs(kOtherQueue) + m_cups.finishedJobs(kQueue) + m_cups.pendingJobs(kOtherQueue) +
                     m_cups.pendingJobs(kQueue),
                 before);
        QVERIFY(!service.isPrinting());
    }

    // Over USB through libPortWire: one clear and one print per row, each
    // label's picture as one BITMAP in its column.
    void commandRowsFollowThePictures()
    {
        // Device 0 gets a FIFO-backed fake printer; rescan makes the USB layer see it before the
        // job starts.
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        QVERIFY(printer.isReady());
        UsbFixture::rescan();
        PrintImageParam param = commandParam(path);
        param.colsNum = 3;
        param.minNum = 2;
        param.maxNum = 4;
        param.printNum = 2;
        PrintImageService service;
        service.setImageList(m_pictures.mid(0, 5));
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QSignalSpy failed(&service, &PrintImageService::printImageFailedSignal);
        QCOMPARE(service.startPrint(param, "usb"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QCOMPARE(failed.count(), 0);
        // The end of one row followed by the next row's clear means the second row has begun; the
        // wait below lets it finish.
        QVERIFY(printer.waitForData("PRINT 1,1\r\nCLS", 3000));
        QTest::qWait(200);
        const SentStream sent = sentStream(printer.data());
        const int firstClear = sent.commands.indexOf("CLS");
        QVERIFY(firstClear > 0);
        // The header before the first clear must set the three-column size of 124 x 30 mm.
        QVERIFY(sent.commands.mid(0, firstClear).contains("SIZE 124 mm,30 mm"));
        const QStringList row = {"CLS", "BITMAP", "BITMAP", "BITMAP", "PRINT 1,1"};
        QCOMPARE(sent.commands.mid(firstClear), row + row);
        // Each bitmap is 240 dots high, a full 30 mm label.
        QCOMPARE(sent.heights, QVector<int>(6, 30 * kDotsPerMm).toList());
        QCOMPARE(sent.bars, QList<int>({2, 2, 3, 3, 4, 4}));
        // Column x steps by (40 + 2) x 8 = 336 dots, so 0, 336, 672 on each row.
        QCOMPARE(sent.xs, QList<int>({0, 336, 672, 0, 336, 672}));
    }

    // Labels past the list leave their columns empty; the rows still print.
    void commandLabelsPastTheListStayEmpty()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        UsbFixture::rescan();
        PrintImageParam param = commandParam(path);
        param.colsNum = 3;
        param.maxNum = 7;
        PrintImageService service;
        service.setImageList(m_pictures.mid(0, 5));
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QCOMPARE(service.startPrint(param, "usb"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        // A clear directly followed by a print is the third row, whose only label, 7, has no
        // picture.
        QVERIFY(printer.waitForData("PRINT 1,1\r\nCLS\r\nPRINT 1,1\r\n", 3000));
        const SentStream sent = sentStream(printer.data());
        QCOMPARE(sent.commands.count("PRINT 1,1"), 3);
        // Three rows printed, and only the five labels that have pictures sent bitmaps.
        QCOMPARE(sent.bars, QList<int>({1, 2, 3, 4, 5}));
    }

    // Turned by 90 degrees over USB: the label is 30 mm wide and 40 mm long,
    // the picture's left half on top, as on the driver path.
    void commandRotationTurnsTheLabel()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Fifo);
        UsbFixture::rescan();
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, 50, 50, Qt::black);
        PrintImageParam param = commandParam(path);
        param.rotate = 90;
        PrintImageService service;
        service.setImageList({savePicture(m_folder.path(), "half.png", picture)});
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QCOMPARE(service.startPrint(param, "turned"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QVERIFY(printer.waitForData("PRINT 1,1\r\n", 3000));
        const QList<TsplStream::Command> commands = TsplStream::parse(printer.data());
        // The header must give the turned 30 x 40 mm size.
        QVERIFY(std::any_of(commands.begin(), commands.end(),
                            [](const TsplStream::Command &c) { return c.text == "SIZE 30 mm,40 mm"; }));
        const auto bitmap = std::find_if(commands.begin(), commands.end(),
                                         [](const TsplStream::Command &c) { return c.text.startsWith("BITMAP "); });
        QVERIFY(bitmap != commands.end());
        // The raster is 240 dots wide, the turned label's 30 mm.
        const TsplStream::Raster raster = TsplStream::fromBitmapCommand(*bitmap, 30 * kDotsPerMm);
        // The turned label's picture may lose its last row to a truncated size.
        QVERIFY2(qAbs(raster.height - 40 * kDotsPerMm) <= 1, qPrintable(QString::number(raster.height)));
        QRect dark;
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x)
                if (raster.at(x, y))
                    dark |= QRect(x, y, 1, 1);
        // Dark area expected at x 40 over 160 x 160 dots, that is 5 mm in and 20 x 20 mm, within 2
        // dots on each edge.
        const QRect expected(5 * kDotsPerMm, 0, 20 * kDotsPerMm, 20 * kDotsPerMm);
        QVERIFY2(qAbs(dark.left() - expected.left()) <= 2 && qAbs(dark.top() - expected.top()) <= 2 &&
                     qAbs(dark.right() - expected.right()) <= 2 && qAbs(dark.bottom() - expected.bottom()) <= 2,
                 qPrintable(QString("%1,%2 %3x%4").arg(dark.x()).arg(dark.y()).arg(dark.width()).arg(dark.height())));
    }

    // While a label job holds the engine's one guard (renderPrint takes it
    // before its thread starts) no picture job starts; once it is given back
    // the picture job runs.
    void labelJobHoldsTheGuard()
    {
        PrintRender *engine = PrintRender::getInstance();
        // Takes the engine's guard the way a label job does.
        QVERIFY(engine->tryStartPrinting());
        PrintImageService service;
        service.setImageList(m_pictures);
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        // Refused with 1 while the guard is held, and no job begins.
        QCOMPARE(service.startPrint(driverParam(kQueue), "during"), 1);
        QTest::qWait(200);
        QCOMPARE(over.count(), 0);
        QVERIFY(engine->isPrinting());
        // Once the guard is released, the next start returns 0, and the finished picture job
        // leaves the engine idle.
        engine->finishPrinting();
        QCOMPARE(service.startPrint(driverParam(kQueue), "after"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QVERIFY(!engine->isPrinting());
    }

    void unknownDeviceFails()
    {
        PrintImageService service;
        service.setImageList(m_pictures);
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QSignalSpy failed(&service, &PrintImageService::printImageFailedSignal);
        // Device 7 was never added, so its path reaches no printer; the job is accepted, then
        // emits failed and over once each.
        QCOMPARE(service.startPrint(commandParam(m_usb->sysfs().devicePath(7)), "gone"), 0);
        QVERIFY(waitForSignals(over, 1, 20000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(over.count(), 1);
    }

    // A printer fault holds the job; when it clears, the header goes again and
    // every label arrives. Meanwhile no other job starts.
    void faultHoldsTheJobThenEveryLabelArrives()
    {
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        FakeUsbPrinter printer(path, FakeUsbPrinter::Pty);
        QVERIFY(printer.isReady());
        // A nonzero status is set before the rescan, and the test waits until the USB layer
        // reports it, so the job starts against a printer in fault.
        printer.setStatus(0x01);
        UsbFixture::rescan();
        UsbFixture::choose(kUsbName);
        QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), 0x01, 3000);
        PrintImageParam param = commandParam(path);
        param.colsNum = 2;
        param.maxNum = 3;
        param.printNum = 2;
        PrintImageService service;
        service.setImageList(m_pictures);
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QSignalSpy failed(&service, &PrintImageService::printImageFailedSignal);
        QCOMPARE(service.startPrint(param, "fault"), 0);
        // The job counts as printing but is held: no over signal and no bitmap after 400 ms.
        QVERIFY(service.isPrinting());
        QTest::qWait(400);
        QCOMPARE(over.count(), 0);
        QVERIFY(!printer.data().contains("BITMAP"));

        // One job at a time, whichever service asks.
        PrintImageService other;
        other.setImageList(m_pictures);
        // While the held job runs, both a second start on the same service and a start on another
        // service are refused with 1.
        QCOMPARE(service.startPrint(param, "again"), 1);
        QCOMPARE(other.startPrint(driverParam(kQueue), "other"), 1);
        const int queued = m_cups.finishedJobs(kQueue) + m_cups.pendingJobs(kQueue);
        QSignalSpy labelsDone(PrintRender::getInstance(), &PrintRender::memoryRecord);
        QSignalSpy labelsFailed(PrintRender::getInstance(), &PrintRender::printFailedSignal);
        // A label job through PrintRender must be refused too, with one failure carrying the
        // message below and no new CUPS job.
        startLabelJob(kQueue, 1);

        // Clearing the status releases the held job.
        printer.setStatus(0x00);
        QVERIFY(waitForSignals(over, 1, 20000));
        QCOMPARE(failed.count(), 0);
        // Labels 1 to 3, two copies, in two columns make six cells in three rows: 1 1, 2 2, 3 3.
        QTRY_COMPARE_WITH_TIMEOUT(printer.data().count("PRINT 1,1"), 3, 3000);
        const SentStream sent = sentStream(printer.data());
        QCOMPARE(sent.bars, QList<int>({1, 1, 2, 2, 3, 3}));
        // The header came again once the printer was back.
        QCOMPARE(sent.commands.count("SIZE 82 mm,30 mm"), 2);
        QVERIFY(!service.isPrinting());
        // The label job was refused, and said so, not queued behind.
        QCOMPARE(labelsDone.count(), 0);
        QCOMPARE(labelsFailed.count(), 1);
        QCOMPARE(labelsFailed.first().at(0).toString(),
                 QStringLiteral("Another print job is running; this one was not started."));
        QCOMPARE(m_cups.finishedJobs(kQueue) + m_cups.pendingJobs(kQueue), queued);
        // Drops the connection override that startLabelJob set on the shared engine.
        PrintRender::getInstance()->clearConnectionOverride();
        QSignalSpy otherOver(&other, &PrintImageService::pdfPrintOverSignal);
        // With the guard free, the other service's job now starts and finishes.
        QCOMPARE(other.startPrint(driverParam(kQueue), "after"), 0);
        QVERIFY(waitForSignals(otherOver, 1, 20000));
    }

private:
    // A label job of fixed labels on the queue, started through the engine.
    static PrintRender *startLabelJob(const QString &queue, int labels)
    {
        // Sets up the shared engine with an empty 40 x 30 mm label at the system dpi, forces the
        // driver connection to the queue and starts rendering; the outcome arrives through engine
        // signals.
        PrintRender *engine = PrintRender::getInstance();
        const QString xml = "<?xml version='1.0' encoding='UTF-8'?>\n<Tessra version=\"3.2.5\" source=\"pc\">"
                            "<paper w=\"40\" h=\"30\" colcount=\"1\" colspacing=\"2\"><labelobjects/></paper></Tessra>";
        const double dpi = UnitConversion::getSystemDpi();
        engine->initData(1, QString(), xml, dpi, dpi, QVariantMap(), 0);
        engine->setRenderNumber(labels);
        engine->setConnectionOverride(PrintRender::DriverConnection, queue);
        engine->renderPrint(QString(), 0);
        return engine;
    }

    PrintImageParam commandParam(const QString &devicePath) const
    {
        // The device path takes the printer field, and the command method sends the job over USB.
        PrintImageParam param = driverParam(devicePath);
        param.printMethod = PrinterManager::CommandMethod;
        return param;
    }

    // Prints the job on the queue and gives its pages back.
    QVector<QImage> printOnQueue(const PrintImageParam &param, const QStringList &pictures)
    {
        // Counts finished jobs and removes old output first, so the wait below targets this job
        // and the PDF read is its own; no pages come back if the start is refused or the signal or
        // the queue times out.
        const int before = m_cups.finishedJobs(param.printer);
        m_cups.removeOutput(param.printer);
        PrintImageService service;
        service.setImageList(pictures);
        QSignalSpy over(&service, &PrintImageService::pdfPrintOverSignal);
        QSignalSpy failed(&service, &PrintImageService::printImageFailedSignal);
        if (service.startPrint(param, "job") != 0 || !waitForSignals(over, 1, 30000))
            return {};
        // Kept for tests that check the job ended without failures.
        m_lastFailures = failed.count();
        if (!m_cups.waitForFinishedJobs(param.printer, before + 1, 20000)) {
            qWarning("the queue %s did not finish the job: %s", qPrintable(param.printer),
                     qPrintable(m_cups.errorLogText()));
            return {};
        }
        // Copies the queue's output to last.pdf, kept in m_lastPdf for page size checks.
        m_lastPdf = m_folder.path() + "/last.pdf";
        QFile::remove(m_lastPdf);
        QFile::copy(m_cups.outputPath(param.printer), m_lastPdf);
        return PdfPages::pageImages(m_lastPdf, kDotsPerMm);
    }

    // Bars of every label cell, page after page.
    static QList<int> barsPerCell(const QVector<QImage> &pages, const PrintImageParam &param)
    {
        QList<int> bars;
        // Cell c spans step * c to step * c + cell, read with 2 dots trimmed at each side; with 40
        // mm labels and 2 mm gaps, column 1 reads dots 338 to 654 at mid height.
        const int cell = param.paperWidth * kDotsPerMm;
        const int step = (param.paperWidth + param.colsMargin) * kDotsPerMm;
        for (const QImage &page : pages)
            for (int column = 0; column < param.colsNum; ++column)
                bars << PdfPages::darkRuns(page, page.height() / 2, column * step + 2, column * step + cell - 2);
        return bars;
    }

    // Qt writes page sizes in whole points, so a page may lack a dot or two.
    static void expectPageSize(const QImage &page, const QSize &mm)
    {
        // Tolerance of 2 dots: 40 mm expects 320 dots, and 318 to 322 pass.
        QVERIFY2(qAbs(page.width() - mm.width() * kDotsPerMm) <= 2 &&
                     qAbs(page.height() - mm.height() * kDotsPerMm) <= 2,
                 qPrintable(QString("%1 x %2 dots").arg(page.width()).arg(page.height())));
    }

    // Within one dot of the millimetre rectangle.
    static void expectBounds(const QRect &found, const QRect &mm)
    {
        // Millimetres to dots: (0, 5, 40, 20) becomes (0, 40, 320, 160).
        const QRect dots(mm.x() * kDotsPerMm, mm.y() * kDotsPerMm, mm.width() * kDotsPerMm, mm.height() * kDotsPerMm);
        const QString text = QString("found %1,%2 %3x%4, expected %5,%6 %7x%8")
                                 .arg(found.x())
                                 .arg(found.y())
                                 .arg(found.width())
                                 .arg(found.height())
                                 .arg(dots.x())
                                 .arg(dots.y())
                                 .arg(dots.width())
                                 .arg(dots.height());
        QVERIFY2(qAbs(found.left() - dots.left()) <= 1 && qAbs(found.top() - dots.top()) <= 1 &&
                     qAbs(found.right() - dots.right()) <= 1 && qAbs(found.bottom() - dots.bottom()) <= 1,
                 qPrintable(text));
    }

    // Holds the bar pictures, the check files and last.pdf.
    QTemporaryDir m_folder;
    // Rebuilt by init for every test.
    std::unique_ptr<UsbFixture> m_usb;
    // Started once in initTestCase and shared by all tests.
    CupsTestServer m_cups;
    // Paths of bars1.png to bars7.png in bar order.
    QStringList m_pictures;
    QString m_lastPdf;
    // Set only when printOnQueue gets its over signal; an earlier return leaves the previous
    // value.
    int m_lastFailures = 0;
};

TESSRA_TEST(PrintImageServiceTest)
#include "PrintImageServiceTest.moc"
