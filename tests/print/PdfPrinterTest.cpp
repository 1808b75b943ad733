/*
 * Tests the PDF label printer end to end, against a fake USB printer on a pty and a private CUPS
 * queue. Each test builds a PdfPrintParam, starts a job through a PdfPrinter made on first use,
 * and waits for its end signal. For USB, sentJob parses the TSPL commands back into rows, x
 * positions and dark bounds. For the driver path, PdfPages reads the queue's PDF back. Expected
 * positions come from the test PDF, whose page n holds a bar shifted 6 mm per page, and are
 * compared within two dots at 8 dots per mm. initTestCase must start CUPS before any other CUPS
 * call, and init and cleanup give every test a fresh USB fixture and printer.
 */
#include "CupsTestServer.h"
#include "DriverPageMetrics.h"
#include "PageRaster.h"
#include "PdfCropImage.h"
#include "PdfPages.h"
#include "PdfPrinter.h"
#include "PrintFailureNotice.h"
#include "PrintRender.h"
#include "PrinterManager.h"
#include "SignalWait.h"
#include "TestPdf.h"
#include "TestRegistry.h"
#include "TsplStream.h"
#include "UnitConversion.h"
#include "UsbFixture.h"
#include "UserLoginDataProc.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Vendor number given to the fake USB device that chooseUsbPrinter adds to the fake sysfs.
const int kVendor = 0x0483;
// CUPS queue made in initTestCase; the driver tests select it by this name.
const char kQueue[] = "HX-Label";
// Name under which UsbFixture::choose selects the fake pty printer.
const char kUsbName[] = "HX-T1(USB)";
// Dots per millimetre used to turn the test's millimetres into printer dots; near, the column
// steps and the driver page rendering all convert with it.
const int kDotsPerMm = 8;
// Test pages: 40 x 30 mm, a black bar 8 x 20 mm at (4 + 6 (n - 1), 5) on page n.
const QSizeF kPageMm(40, 30);
const QRectF kBarMm(4, 5, 8, 20);
const double kShiftMm = 6;

// Bar expected on page n, e.g. page 3: (4 + 2 × 6, 5, 8, 20) = (16, 5, 8, 20) mm.
QRectF barOfPage(int page)
{
    return kBarMm.translated((page - 1) * kShiftMm, 0);
}

// Job settings for a 40 x 30 mm label with 2 mm between columns; minNum and maxNum are the first
// and last page and printNum the copies of each page, as the data rows below show.
PdfPrintParam param(int minNum, int maxNum, int printNum, int colsNum)
{
    PdfPrintParam p;
    p.paperWidth = 40;
    p.paperHeight = 30;
    p.colsNum = colsNum;
    p.colsMargin = 2;
    p.minNum = minNum;
    p.maxNum = maxNum;
    p.printNum = printNum;
    return p;
}

// One label as the printer got it: the dark dots' bounds in label dots (null
// when the label is blank) and the row it printed in.
struct SentLabel
{
    // Union of the dark dots; it stays a null QRect when no dot is set.
    QRect dark;
    // Count of PRINT commands seen before this label's picture, so every label of the first row
    // has 0.
    int row = 0;
    // Horizontal position taken from the picture command, in dots.
    int x = 0;
};

struct SentJob
{
    QStringList header; // commands before the first clear
    QList<SentLabel> labels;
    // Count of PRINT commands after the first CLS.
    int prints = 0;
};

// Grows the rectangle one set dot at a time; a raster with no set dot leaves it null.
QRect darkOf(const TsplStream::Raster &raster)
{
    QRect dark;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            if (raster.at(x, y))
                dark |= QRect(x, y, 1, 1);
    return dark;
}

// Reads pictures sent as BITMAP commands or as downloaded BMP files placed by
// PUTBMP.
SentJob sentJob(const QByteArray &bytes)
{
    SentJob job;
    // Everything before the first CLS is the job's setup, e.g. the SIZE line that
    // commandRowsFollowThePages looks for.
    bool cleared = false;
    // Dark bounds of the last downloaded BMP, placed by each later PUTBMP; null until a download
    // is read.
    QRect downloaded;
    for (const TsplStream::Command &command : TsplStream::parse(bytes)) {
        const QByteArray &text = command.text;
        if (text.startsWith("CLS"))
            cleared = true;
        if (!cleared) {
            job.header << QString::fromLatin1(text);
            continue;
        }
        // Each PRINT closes a row, so labels read after it get the next row number.
        if (text.startsWith("PRINT ")) {
            ++job.prints;
        } else if (text.startsWith("BITMAP ")) {
            int end = 0;
            // Reads five numbers after the seven characters of "BITMAP "; the first is the x
            // position and the third, times 8, is passed as the raster width in dots.
            const QList<int> fields = TsplStream::numbersAfter(text, 7, 5, &end);
            SentLabel label;
            label.x = fields.value(0);
            label.dark = darkOf(TsplStream::fromBitmapCommand(command, fields.value(2) * 8));
            label.row = job.prints;
            job.labels << label;
        } else if (text.startsWith("DOWNLOAD ") && text.contains(".BMP\"") == false && text.contains(".bmp\"")) {
            downloaded = darkOf(TsplStream::fromBmp(command.payload));
        } else if (text.startsWith("PUTBMP ")) {
            int end = 0;
            SentLabel label;
            // A PUTBMP label takes its x from the first number and its picture from the most
            // recent download.
            label.x = TsplStream::numbersAfter(text, 7, 1, &end).value(0);
            label.dark = downloaded;
            label.row = job.prints;
            job.labels << label;
        }
    }
    return job;
}

// Within two dots of a rectangle in millimetres.
bool near(const QRect &dots, const QRectF &mm)
{
    // Converts millimetres to dots and rounds with toRect, e.g. the page 1 bar (4, 5, 8, 20) mm
    // becomes (32, 40, 64, 160) dots, right edge 95 and bottom 199.
    const QRect expected = QRectF(mm.x() * kDotsPerMm, mm.y() * kDotsPerMm, mm.width() * kDotsPerMm,
                                  mm.height() * kDotsPerMm)
                               .toRect();
    // Every edge may be off by at most two dots; a null rectangle has edges far from these bars,
    // so a blank label fails.
    return qAbs(dots.left() - expected.left()) <= 2 && qAbs(dots.top() - expected.top()) <= 2 &&
           qAbs(dots.right() - expected.right()) <= 2 && qAbs(dots.bottom() - expected.bottom()) <= 2;
}

// Short form for failure messages: x,y widthxheight.
QString text(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A rasteriser that has no image for one page.
class FailingRaster : public PageRaster
{
public:
    // Page index whose image is withheld, compared with the index PageRaster::getImage receives.
    explicit FailingRaster(int failingPage) : m_failing(failingPage) {}
    QImage getImage(int index, float zoom) override
    {
        // An empty QImage stands for a page that could not be drawn; every other index goes to the
        // real rasteriser.
        return index == m_failing ? QImage() : PageRaster::getImage(index, zoom);
    }

private:
    int m_failing;
};

} // namespace

// Each slot gets a fresh UsbFixture from init, and cleanup drops the printer and the fixture, so
// no USB state or PdfPrinter carries over from one test to the next.
class PdfPrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skips the whole class when the CUPS tools are missing.
        if (!CupsTestServer::isAvailable())
            QSKIP("cups-daemon and cups-client are needed");
        // Before the first CUPS call of the process.
        QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
        // The queue's output is read back as a PDF by driverPagesHoldTheRows.
        QVERIFY2(m_cups.addQueue(kQueue, CupsTestServer::pdfPpd("Tessra", kQueue, 203)),
                 qPrintable(m_cups.errorText()));
        m_pdf = m_folder.path() + "/pages.pdf";
        // Four 40 x 30 mm pages, each bar 6 mm right of the one before; m_raster, loaded from it,
        // is the default page source of runJob.
        writeTestPdf(m_pdf, kPageMm, kBarMm, 4, kShiftMm);
        QCOMPARE(m_raster.setPdfFile(m_pdf), 0);
        QCOMPARE(m_raster.getPageCount(), 4);
        // Three-page file for the split test; its name holds a space.
        m_threePages = m_folder.path() + "/three pages.pdf";
        writeTestPdf(m_threePages, kPageMm, kBarMm, 3, kShiftMm);
    }

    void init() { m_usb = std::make_unique<UsbFixture>(); }

    void cleanup()
    {
        // Stops any USB job still running before the printer that started it is destroyed, then
        // clears the printing flag and removes the fake devices.
        LoadUsbDevice::getInstance()->cancelPrintJob();
        m_printer.reset();
        UsbFixture::setPrinting(false);
        m_usb.reset();
    }

    // The columns, rows and pages of a job over USB; each label is its page
    // fitted into the label.
    void commandRowsFollowThePages_data()
    {
        QTest::addColumn<int>("minNum");
        QTest::addColumn<int>("maxNum");
        QTest::addColumn<int>("printNum");
        QTest::addColumn<int>("colsNum");
        // Expected SIZE line of the header: n labels of 40 mm plus n - 1 gaps of 2 mm, e.g. 3 × 40
        // + 2 × 2 = 124 mm.
        QTest::addColumn<QString>("size");
        QTest::addColumn<QList<int>>("pages"); // page of each label, in order
        QTest::addColumn<QList<int>>("rows");  // row of each label
        QTest::addColumn<int>("prints");
        // Two copies of each page fill a row: labels 2, 2 then 3, 3, one PRINT per row.
        QTest::newRow("pages 2-3, 2 copies, 2 columns")
            << 2 << 3 << 2 << 2 << "SIZE 82 mm,30 mm" << QList<int>{2, 2, 3, 3} << QList<int>{0, 0, 1, 1} << 2;
        // Four labels in three columns: one full row, then a row holding only page 4, two PRINTs.
        QTest::newRow("3 columns, total 4")
            << 1 << 4 << 1 << 3 << "SIZE 124 mm,30 mm" << QList<int>{1, 2, 3, 4} << QList<int>{0, 0, 0, 1} << 2;
        QTest::newRow("3 columns, total 2")
            << 1 << 2 << 1 << 3 << "SIZE 124 mm,30 mm" << QList<int>{1, 2} << QList<int>{0, 0} << 1;
        // No copies, or a last page before the first, still send a header with SIZE but no label
        // and no PRINT.
        QTest::newRow("total 0") << 1 << 2 << 0 << 2 << "SIZE 82 mm,30 mm" << QList<int>{} << QList<int>{} << 0;
        QTest::newRow("last page before first") << 3 << 2 << 1 << 1 << "SIZE 40 mm,30 mm" << QList<int>{}
                                                << QList<int>{} << 0;
    }
    void commandRowsFollowThePages()
    {
        QFETCH(int, minNum);
        QFETCH(int, maxNum);
        QFETCH(int, printNum);
        QFETCH(int, colsNum);
        QFETCH(QString, size);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, rows);
        QFETCH(int, prints);
        FakeUsbPrinter &usb = chooseUsbPrinter();
        QVERIFY(runJob(param(minNum, maxNum, printNum, colsNum)));
        // Waits for every expected PRINT; rows expecting none only get the fixed pause below.
        if (prints > 0)
            QTRY_COMPARE_WITH_TIMEOUT(usb.data().count("PRINT 1,1"), prints, 3000);
        // Gives any further command time to arrive, so surplus labels or PRINTs would show in the
        // counts.
        QTest::qWait(200);
        const SentJob sent = sentJob(usb.data());
        QVERIFY2(sent.header.contains(size), qPrintable(sent.header.join(" | ")));
        QCOMPARE(sent.prints, prints);
        QCOMPARE(sent.labels.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            const SentLabel &label = sent.labels[i];
            QCOMPARE(label.row, rows[i]);
            // Column within its row, with rows filled left to right, e.g. i = 3 in row 1 of three
            // columns gives column 0.
            const int column = i - (rows[i] * colsNum);
            // Columns are 42 mm apart (40 mm label + 2 mm margin), 336 dots at 8 per mm.
            QCOMPARE(label.x, column * 42 * kDotsPerMm);
            QVERIFY2(near(label.dark, barOfPage(pages[i])),
                     qPrintable(QString("label %1: %2").arg(i).arg(text(label.dark))));
        }
    }

    // A 40 x 15 mm label: fitted, the page is 20 mm wide and centred; stretched,
    // it is squeezed to the label's height.
    void imageTypeFitsOrStretches_data()
    {
        QTest::addColumn<int>("imageType");
        QTest::addColumn<QRectF>("barMm");
        // Fitted: scale 15 / 30 = 0.5, so the page is 20 mm wide and centred with left 10; bar x
        // 10 + 4 × 0.5 = 12, y 2.5, size 4 × 10.
        QTest::newRow("fitted") << 0 << QRectF(10 + 4 * 0.5, 2.5, 4, 10);
        // Stretched: width kept at scale 1, height halved, giving the bar (4, 2.5, 8, 10).
        QTest::newRow("stretched") << 1 << QRectF(4, 2.5, 8, 10);
    }
    void imageTypeFitsOrStretches()
    {
        QFETCH(int, imageType);
        QFETCH(QRectF, barMm);
        FakeUsbPrinter &usb = chooseUsbPrinter();
        PdfPrintParam p = param(1, 1, 1, 1);
        p.paperHeight = 15;
        p.imageType = imageType;
        QVERIFY(runJob(p));
        QTRY_COMPARE_WITH_TIMEOUT(usb.data().count("PRINT 1,1"), 1, 3000);
        const SentJob sent = sentJob(usb.data());
        QCOMPARE(sent.labels.size(), 1);
        QVERIFY2(near(sent.labels[0].dark, barMm), qPrintable(text(sent.labels[0].dark)));
    }

    // After a 2 x 2 split of three pages the job prints the twelve tiles in
    // the split's order, each tile filling its label.
    void splitTilesPrintInOrder()
    {
        // Splits the three-page file into 2 × 2 tiles before the job, waiting up to 20 s for the
        // crop to finish.
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage crop;
        crop.setMode(PdfCropImage::Split);
        crop.setSplitNumber(2, 2);
        QSignalSpy cropped(&crop, &PdfCropImage::cropImageOverSignal);
        crop.startPdfCropImage(&raster);
        QVERIFY(waitForSignals(cropped, 1, 20000));
        const QStringList tiles = crop.getImageFiles();
        // Three pages × four tiles.
        QCOMPARE(tiles.size(), 12);

        FakeUsbPrinter &usb = chooseUsbPrinter();
        // The job's pages 1 to 12 are the tiles, one label per row in one column, each followed by
        // its own PRINT.
        QVERIFY(runJob(param(1, 12, 1, 1), &raster, &crop));
        QTRY_COMPARE_WITH_TIMEOUT(usb.data().count("PRINT 1,1"), 12, 5000);
        const SentJob sent = sentJob(usb.data());
        QCOMPARE(sent.labels.size(), 12);
        int blank = 0;
        for (int i = 0; i < 12; ++i) {
            const QImage tile = QImage(tiles[i]).convertToFormat(QImage::Format_Grayscale8);
            const QRect tileDark = PdfPages::darkBounds(tile, tile.rect());
            const QRect labelDark = sent.labels[i].dark;
            // A tile without dark pixels must give a label without dark dots.
            if (tileDark.isNull()) {
                QVERIFY2(labelDark.isNull(), qPrintable(QString("tile %1").arg(i)));
                ++blank;
                continue;
            }
            // Tile pixels to label millimetres, assuming the tile fills the 40 mm label width.
            const double scale = 40.0 / tile.width();
            const QRectF mm(tileDark.x() * scale, tileDark.y() * scale, tileDark.width() * scale,
                            tileDark.height() * scale);
            QVERIFY2(near(labelDark, mm), qPrintable(QString("tile %1: %2").arg(i).arg(text(labelDark))));
        }
        // The bars of pages 1 and 2 lie in the left half: their right tiles are blank.
        QCOMPARE(blank, 4);
        crop.stopPdfCropImage();
    }

    // A page without image is skipped: the next page takes its cell, and the
    // rest of the job still prints.
    void pagesWithoutImageAreSkipped()
    {
        // Index 1 returns no image; the expected labels show pages 1 and 3, so index 1 is page 2.
        FailingRaster raster(1);
        QCOMPARE(raster.setPdfFile(m_pdf), 0);
        FakeUsbPrinter &usb = chooseUsbPrinter();
        // Three pages in three columns make one row; with one page missing, the other two share it
        // and a single PRINT is sent.
        QVERIFY(runJob(param(1, 3, 1, 3), &raster));
        QTRY_COMPARE_WITH_TIMEOUT(usb.data().count("PRINT 1,1"), 1, 3000);
        const SentJob sent = sentJob(usb.data());
        QCOMPARE(sent.labels.size(), 2);
        QVERIFY(near(sent.labels[0].dark, barOfPage(1)));
        QVERIFY(near(sent.labels[1].dark, barOfPage(3)));
        // Page 3 moved into the second column, x = 42 mm × 8 = 336 dots.
        QCOMPARE(sent.labels[1].x, 42 * kDotsPerMm);
    }

    // A printer fault keeps the printer silent until it clears; then every
    // label arrives after the header sent again.
    void faultHoldsTheJob()
    {
        // The printer starts by reporting status 0x01, which this test expects to hold the job.
        FakeUsbPrinter &usb = chooseUsbPrinter(0x01);
        QSignalSpy over(printer(), &PdfPrinter::pdfPrintOverSignal);
        printer()->startPrintPdf(param(1, 2, 1, 2), &m_raster, nullptr);
        // After half a second the job must still be waiting: no end signal, engine busy, no
        // picture sent.
        QTest::qWait(500);
        QCOMPARE(over.count(), 0);
        QVERIFY(PrintRender::getInstance()->isPrinting());
        QVERIFY(!usb.data().contains("BITMAP") && !usb.data().contains("PUTBMP"));
        // Clearing the status lets the job go on, and both pages of its one row arrive.
        usb.setStatus(0x00);
        QVERIFY(waitForSignals(over, 1, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(usb.data().count("PRINT 1,1"), 1, 3000);
        QCOMPARE(sentJob(usb.data()).labels.size(), 2);
        QVERIFY(!PrintRender::getInstance()->isPrinting());
    }

    // A stop during the first row: that row prints with what it holds, and
    // the remainder row is neither cleared nor printed.
    void stopFeedsNoEmptyRow()
    {
        // The held status keeps the job from sending labels, so the stop lands before any picture
        // is sent.
        FakeUsbPrinter &usb = chooseUsbPrinter(0x01);
        QSignalSpy over(printer(), &PdfPrinter::pdfPrintOverSignal);
        printer()->startPrintPdf(param(1, 3, 1, 2), &m_raster, nullptr);
        QTest::qWait(400);
        QCOMPARE(over.count(), 0);
        PrintRender::getInstance()->stopPrinting();
        QVERIFY(waitForSignals(over, 1, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(usb.data().count("PRINT 1,1"), 1, 3000);
        QTest::qWait(300);
        const SentJob sent = sentJob(usb.data());
        // After the stop the output holds one PRINT and no picture command after the first CLS,
        // and the second row of the three pages is never printed.
        QCOMPARE(sent.prints, 1);
        QCOMPARE(sent.labels.size(), 0);
        QCOMPARE(usb.data().count("PRINT "), 1);
    }

    // Requests that cannot print are refused: the page hears the end, the
    // guard stays free and the printer silent.
    void refusedRequests_data()
    {
        QTest::addColumn<int>("colsNum");
        QTest::addColumn<int>("minNum");
        QTest::newRow("no columns") << 0 << 1;
        QTest::newRow("negative columns") << -2 << 1;
        QTest::newRow("first page 0") << 2 << 0;
    }
    void refusedRequests()
    {
        QFETCH(int, colsNum);
        QFETCH(int, minNum);
        FakeUsbPrinter &usb = chooseUsbPrinter();
        QSignalSpy over(printer(), &PdfPrinter::pdfPrintOverSignal);
        printer()->startPrintPdf(param(minNum, 2, 1, colsNum), &m_raster, nullptr);
        // Checked at once with no waiting, so the refusal must signal its end before startPrintPdf
        // returns.
        QCOMPARE(over.count(), 1);
        QVERIFY(!PrintRender::getInstance()->isPrinting());
        QTest::qWait(300);
        // Nothing at all may reach the USB printer, not even a header.
        QVERIFY(usb.data().isEmpty());
        // The guard is free for the next sound request.
        QVERIFY(runJob(param(1, 1, 1, 1)));
    }

    // While a label job holds the guard a PDF request starts nothing: busy,
    // then the end at once.
    void labelJobHoldsTheGuard()
    {
        // Selects the CUPS queue for the driver path.
        PrinterManager::getInstance()->currentPrinterChangedSlot(kQueue, PrinterManager::DriverMethod);
        // Jobs already known for the queue, so the last count can show exactly one new job.
        const int queued = m_cups.finishedJobs(kQueue) + m_cups.pendingJobs(kQueue);
        PrintRender *engine = nullptr;
        {
            // The label job cannot end before the request, however late the
            // request comes on a busy machine.
            CupsTestServer::Paused paused(m_cups);
            QVERIFY(paused.holds());
            engine = startLabelJob(kQueue, 3);
            QVERIFY(engine->isPrinting());
            QSignalSpy busy(&UserLoginDataProc::getInstance(), &UserLoginDataProc::printerIsBusySignal);
            QSignalSpy over(printer(), &PdfPrinter::pdfPrintOverSignal);
            // Called while the label job runs: one busy signal and one end signal, both before the
            // call returns.
            printer()->startPrintPdf(param(1, 2, 1, 1), &m_raster, nullptr);
            QCOMPARE(busy.count(), 1);
            QCOMPARE(over.count(), 1);
        }
        // Leaving the block resumes the queue, so the label job can end.
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isPrinting(), 30000);
        QVERIFY(m_cups.waitForFinishedJobs(kQueue, queued + 1, 20000));
        QTest::qWait(300);
        // Only the label job reached the queue.
        QCOMPARE(m_cups.finishedJobs(kQueue) + m_cups.pendingJobs(kQueue), queued + 1);
        // Undoes the queue override set in startLabelJob, so later engine jobs go to the current
        // printer.
        engine->clearConnectionOverride();
    }

    // Through a CUPS queue: one page per row, colsNum w + (colsNum - 1) gap by
    // h mm, each label in its column and the gaps white.
    void driverPagesHoldTheRows()
    {
        PrinterManager::getInstance()->currentPrinterChangedSlot(kQueue, PrinterManager::DriverMethod);
        const int before = m_cups.finishedJobs(kQueue);
        // Clears earlier output so the copied file is this job's.
        m_cups.removeOutput(kQueue);
        QVERIFY(runJob(param(1, 4, 1, 3)));
        // The cupsd error log becomes the failure message on timeout.
        QVERIFY2(m_cups.waitForFinishedJobs(kQueue, before + 1, 20000), qPrintable(m_cups.errorLogText()));
        const QString pdf = m_folder.path() + "/driver.pdf";
        QFile::remove(pdf);
        QVERIFY(QFile::copy(m_cups.outputPath(kQueue), pdf));
        const QVector<QSizeF> sizes = PdfPages::pageSizesMm(pdf);
        // Four labels in three columns give two driver pages of 3 × 40 + 2 × 2 = 124 by 30 mm,
        // within 0.4 mm.
        QCOMPARE(sizes.size(), 2);
        for (const QSizeF &size : sizes)
            QVERIFY2(qAbs(size.width() - 124) < 0.4 && qAbs(size.height() - 30) < 0.4,
                     qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
        // Rendered at 8 pixels per mm, so page pixels line up with the label dots used by near.
        const QVector<QImage> pages = PdfPages::pageImages(pdf, kDotsPerMm);
        QCOMPARE(pages.size(), 2);
        const int step = 42 * kDotsPerMm;
        for (int label = 0; label < 4; ++label) {
            // Labels 0 to 2 on the first page, label 3 on the second.
            const QImage &page = pages[label / 3];
            const int column = label % 3;
            // The cell of column c starts at c × 336 px and spans 320 × 240 px.
            const QRect cell(column * step, 0, 40 * kDotsPerMm, 30 * kDotsPerMm);
            const QRect dark = PdfPages::darkBounds(page, cell).translated(-cell.x(), 0);
            QVERIFY2(near(dark, barOfPage(label + 1)), qPrintable(QString("label %1: %2").arg(label).arg(text(dark))));
        }
        // The second page holds its one label in the leftmost column.
        QVERIFY(PdfPages::darkBounds(pages[1], QRect(40 * kDotsPerMm, 0, 84 * kDotsPerMm, 30 * kDotsPerMm)).isNull());
        // The two 2 mm gaps on the first page, inset 2 px on each side: gap 0 spans x 322 to 333,
        // gap 1 starts at 640 + 16 + 2 = 658.
        for (int gap = 0; gap < 2; ++gap) {
            const int left = (gap + 1) * 40 * kDotsPerMm + gap * 2 * kDotsPerMm + 2;
            QVERIFY(PdfPages::darkBounds(pages[0], QRect(left, 0, 2 * kDotsPerMm - 4, 30 * kDotsPerMm)).isNull());
        }
    }

    // A job that cannot reach its printer says so, the same way label jobs
    // do, and sends nothing after the fault.
    void failedJobsReportWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("USB printer closed") << "pty" << PrintFailureNotice::printerLostData();
        QTest::newRow("queue deleted") << "queue" << PrintFailureNotice::printerNotFound("HX-GONE");
    }
    void failedJobsReportWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // pty: the printer is chosen, then its end is closed, so the device stays listed but the
        // connection is lost.
        if (fault == "pty") {
            chooseUsbPrinter();
            m_usbPrinter.reset();
        } else {
            // queue: a queue is selected and then deleted, so the current printer no longer
            // exists.
            QVERIFY2(m_cups.addQueue("HX-GONE", CupsTestServer::ppd("Tessra", "HX-GONE", 203)),
                     qPrintable(m_cups.errorText()));
            PrinterManager::getInstance()->currentPrinterChangedSlot("HX-GONE", PrinterManager::DriverMethod);
            QVERIFY2(m_cups.removeQueue("HX-GONE"), qPrintable(m_cups.errorText()));
        }
        QSignalSpy failed(printer(), &PdfPrinter::pdfPrintFailedSignal);
        QSignalSpy over(printer(), &PdfPrinter::pdfPrintOverSignal);
        // Two copies of three pages in two columns; exactly one failure signal must carry the
        // reason, and the job must still end.
        printer()->startPrintPdf(param(1, 3, 2, 2), &m_raster, nullptr);
        QVERIFY(waitForSignals(over, 1, 30000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), reason);
        QVERIFY(!PrintRender::getInstance()->isPrinting());
    }

    // Device pixels per millimetre: about 12 and about 24 count as those, any
    // other measure is truncated.
    void dotsPerMillimetre_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("dotsPerMm");
        // 330 dpi / 25.4 = 12.99 per mm counts as 12; 635 / 25.4 = 25.0 counts as 24.
        QTest::newRow("13 -> 12") << 330 << 12;
        QTest::newRow("25 -> 24") << 635 << 24;
        QTest::newRow("8 -> 8") << 204 << 8;
        // Edges around 12: 292 → 11.50 stays 11, 293 → 11.54 becomes 12, 342 → 13.46 is still 12,
        // 343 is truncated to 13.
        QTest::newRow("11.50 -> 11 (just below)") << 292 << 11;
        QTest::newRow("11.54 -> 12") << 293 << 12;
        QTest::newRow("13.46 -> 12") << 342 << 12;
        QTest::newRow("13.50+ -> 13") << 343 << 13;
        // Edges around 24: 571 → 22.48 truncates to 22, 572 → 22.52 becomes 24, 648 → 25.51
        // truncates to 25.
        QTest::newRow("22.48 -> 22") << 571 << 22;
        QTest::newRow("22.52 -> 24") << 572 << 24;
        QTest::newRow("25.51 -> 25") << 648 << 25;
    }
    void dotsPerMillimetre()
    {
        QFETCH(int, dpi);
        QFETCH(int, dotsPerMm);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(dpi);
        QCOMPARE(PdfPrinter::printerDotsPerMm(&printer), dotsPerMm);
        // A null printer yields 0.
        QCOMPARE(PdfPrinter::printerDotsPerMm(nullptr), 0);
    }

private:
    PdfPrinter *printer()
    {
        // Created on first use; cleanup resets it, so each test gets a new PdfPrinter.
        if (!m_printer)
            m_printer = std::make_unique<PdfPrinter>();
        return m_printer.get();
    }

    // A pty printer under the fake sysfs, current over commands.
    FakeUsbPrinter &chooseUsbPrinter(int status = 0)
    {
        // Adds the device to the fake sysfs, opens its pty end with the given status, rescans and
        // selects it by kUsbName.
        const QString path = m_usb->sysfs().addDevice(0, kVendor, 1, "HX-T1");
        m_usbPrinter = std::make_unique<FakeUsbPrinter>(path, FakeUsbPrinter::Pty);
        m_usbPrinter->setStatus(status);
        UsbFixture::rescan();
        UsbFixture::choose(kUsbName);
        // Waits until the USB layer read that status; the QTRY macro returns void on failure, so
        // it runs in a lambda inside this function that returns a reference.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(int(LoadUsbDevice::getInstance()->statusByte()), status, 3000); }();
        return *m_usbPrinter;
    }

    bool runJob(const PdfPrintParam &p, PageRaster *raster = nullptr, PdfCropImage *crop = nullptr)
    {
        QSignalSpy over(printer(), &PdfPrinter::pdfPrintOverSignal);
        // Falls back to the four-page m_raster; returns false when no end signal comes within 30
        // s.
        printer()->startPrintPdf(p, raster ? raster : &m_raster, crop);
        return waitForSignals(over, 1, 30000);
    }

    static PrintRender *startLabelJob(const QString &queue, int labels)
    {
        PrintRender *engine = PrintRender::getInstance();
        // One 40 x 30 mm column with no objects; the label job only has to keep the engine busy.
        const QString xml = "<?xml version='1.0' encoding='UTF-8'?>\n<Tessra version=\"3.2.5\" source=\"pc\">"
                            "<paper w=\"40\" h=\"30\" colcount=\"1\" colspacing=\"2\"><labelobjects/></paper></Tessra>";
        const double dpi = UnitConversion::getSystemDpi();
        engine->initData(1, QString(), xml, dpi, dpi, QVariantMap(), 0);
        engine->setRenderNumber(labels);
        // Sends the job to the named CUPS queue whatever printer is current.
        engine->setConnectionOverride(PrintRender::DriverConnection, queue);
        engine->renderPrint(QString(), 0);
        return engine;
    }

    QTemporaryDir m_folder;
    CupsTestServer m_cups;
    QString m_pdf;
    QString m_threePages;
    // Four-page source used by runJob unless a test passes its own.
    PageRaster m_raster;
    std::unique_ptr<UsbFixture> m_usb;
    // Fake printer of the current test; resetting it closes the pty.
    std::unique_ptr<FakeUsbPrinter> m_usbPrinter;
    std::unique_ptr<PdfPrinter> m_printer;
};

TESSRA_TEST(PdfPrinterTest)
#include "PdfPrinterTest.moc"
