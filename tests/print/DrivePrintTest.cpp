/*
 * Drives whole print jobs through a CUPS test server into PDF queues and checks the pages that
 * come out. Each test builds a label document as XML with the helpers in the anonymous namespace
 * and hands it to the PrintRender singleton through startJob. printJob then waits for the engine's
 * memoryRecord or printFailedSignal, and for the server to finish the job. It copies the queue's
 * output PDF and rasterises it at kDotsPerMm pixels a millimetre, and the checks read pixels, page
 * sizes or scanned barcodes from those images. The server and its queues are set up once in
 * initTestCase.
 */
#include "AppContextLoader.h"
#include "BarcodeScanner.h"
#include "CupsTestServer.h"
#include "DatabaseManager.h"
#include "DriverPageMetrics.h"
#include "PdfPages.h"
#include "PrintRender.h"
#include "PrinterManager.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Queue every successful job targets; it is created on the test server in initTestCase.
const char kQueue[] = "HX-Label";
// A second real queue, used by unknownQueueFailsTheJob to show that a job refused for a missing
// queue does not land anywhere else.
const char kOtherQueue[] = "HX-Other";
// Pixels per millimetre at which output PDFs are rasterised; every pixel coordinate in the checks
// is millimetres times this, so a 40 mm label is 320 pixels wide.
const int kDotsPerMm = 8;

// Builds one itemtype 2 drawing object at l, t with size w by h in label millimetres; the tests
// pass pattern 0 for an outline and pattern 1 with line width 0 for a block.
QString rectObject(double l, double t, double w, double h, int pattern, double lineWidth = 0.5)
{
    return QString("<drawobj itemtype=\"2\" l=\"%1\" t=\"%2\" w=\"%3\" h=\"%4\" lock=\"false\" zvalue=\"1\" "
                   "linetype=\"0\" linewidth=\"%5\" rotate=\"0\" pattern=\"%6\" radius=\"0\"/>")
        .arg(l)
        .arg(t)
        .arg(w)
        .arg(h)
        .arg(lineWidth)
        .arg(pattern);
}

// A Code 128 whose one segment is a serial from 1 (source 2) or a data column.
QString barcodeObject(int source, const QString &column = QString(), const QString &start = "1")
{
    // The same attribute set goes both on the drawing object and on its one text entry, so both
    // carry the same data source and column; the column stays empty for a serial.
    const QString segment = QString("datasource=\"%1\" currentdata=\"%2\" addorsub=\"0\" repeat=\"1\" interval=\"1\" "
                                    "memory=\"0\" dateformat=\"0\" year=\"0\" month=\"0\" day=\"0\" timeformat=\"0\" "
                                    "hour=\"0\" minute=\"0\" second=\"0\"")
                                .arg(source)
                                .arg(column);
    // Fixed at 3, 5 with size 34 by 18, so the code sits inside the 40 by 30 label; start becomes
    // the text entry's value.
    return QString("<drawobj itemtype=\"7\" l=\"3\" t=\"5\" w=\"34\" h=\"18\" lock=\"false\" zvalue=\"2\" rotate=\"0\" "
                   "fontfamily=\"DejaVu Sans\" fontsize=\"8\" fontbold=\"false\" fontitalic=\"false\" "
                   "fontunderline=\"false\" fontstrikeout=\"false\" barcodetype=\"CODE_128\" subtype=\"Code128B\" "
                   "textposition=\"0\" alignment=\"1\" ucc=\"false\" characterset=\"0\" maskcontent=\"\" "
                   "maskcharacter=\"\" addbarcode=\"false\" hidelanding=\"false\" addtype=\"0\" %1 "
                   "textoffset=\"0.50\" density=\"\" checkcode=\"1\" bearerbar=\"1\" thickness=\"5\" "
                   "quietzone=\"10\"><textlist><text value=\"%2\" keyinput=\"0\" promptname=\"\" promptindex=\"0\" "
                   "sharefieldname=\"\" %1/></textlist></drawobj>")
        .arg(segment, start);
}

// Wraps objects in a 40 by 30 paper with the given column count, gap and offsets; moreselect is
// true only for more than one column. Example: columns 3 and spacing 2 make a row 3 x 40 + 2 x 2 =
// 124 mm wide.
QString labelXml(const QString &objects, int columns = 1, int spacing = 2, double hOff = 0, double vOff = 0)
{
    return QString("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
                   "<Tessra previewimage=\"\" version=\"3.2.5\" source=\"pc\">\n"
                   "<paper w=\"40\" h=\"30\" colcount=\"%1\" colspacing=\"%2\" horoffset=\"%3\" veroffset=\"%4\" "
                   "moreselect=\"%5\" shapeindex=\"0\" rotate=\"0\" zoomfactor=\"1\" databasefile=\"\" excelurl=\"\" "
                   "excelid=\"\" excelhash=\"\" excelpath=\"\" bgurl=\"\" background=\"\" bgcolor=\"#ffffff\" "
                   "printerdpi=\"203\" datasource=\"\">\n<labelobjects>%6</labelobjects>\n</paper>\n</Tessra>\n")
        .arg(columns)
        .arg(spacing)
        .arg(hOff)
        .arg(vOff)
        .arg(columns > 1 ? "true" : "false")
        .arg(objects);
}

} // namespace

// All tests share one server, one temporary folder and the PrintRender singleton, so each job's
// output and m_lastPdf replace the previous test's.
class DrivePrintTest : public QObject
{
    Q_OBJECT

private slots:
    // Skips every test when the CUPS programs are missing; the server must start and hold both
    // queues before the application context is loaded.
    void initTestCase()
    {
        if (!CupsTestServer::isAvailable())
            QSKIP("cups-daemon and cups-client are needed");
        // The server's error text becomes the failure message, so a broken setup reports why.
        QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addQueue(kQueue, CupsTestServer::pdfPpd("Tessra", kQueue, 203)),
                 qPrintable(m_cups.errorText()));
        QVERIFY(m_cups.addQueue(kOtherQueue, CupsTestServer::pdfPpd("Tessra", kOtherQueue, 203)));
        AppContextLoader::instance()->load();
    }

    // Every job sets a connection override to a queue, so clearing it after each test keeps one
    // test's queue from reaching the next.
    void cleanup() { PrintRender::getInstance()->clearConnectionOverride(); }

    // Measures near 12 and 24 pixels a millimetre count as those; any other is
    // truncated.
    void dotsPerMmRule_data()
    {
        // Rows 11.5 and 13.5 are the ends of the range that counts as 12, with 13.51 just past it
        // and truncated to 13; around 24, 22.49 still truncates to 22, while 23 and 25.5 become 24
        // and 25.6 truncates to 25.
        QTest::addColumn<double>("measure");
        QTest::addColumn<int>("dotsPerMm");
        QTest::newRow("11.8") << 11.8 << 12;
        QTest::newRow("7.99") << 7.99 << 7;
        QTest::newRow("23") << 23.0 << 24;
        QTest::newRow("40") << 40.0 << 40;
        QTest::newRow("11.49") << 11.49 << 11;
        QTest::newRow("11.5") << 11.5 << 12;
        QTest::newRow("13.5") << 13.5 << 12;
        QTest::newRow("13.51") << 13.51 << 13;
        QTest::newRow("22.49") << 22.49 << 22;
        QTest::newRow("25.5") << 25.5 << 24;
        QTest::newRow("25.6") << 25.6 << 25;
    }
    void dotsPerMmRule()
    {
        QFETCH(double, measure);
        QFETCH(int, dotsPerMm);
        QCOMPARE(DriverPageMetrics::dotsPerMmOfMeasure(measure), dotsPerMm);
    }

    // The measure comes from the printer's own resolution.
    void dotsPerMmOfAPrinter_data()
    {
        // Each resolution is divided by 25.4: 203 dpi gives 7.99, truncated to 7; 300 gives 11.81,
        // counted as 12; 600 gives 23.62, counted as 24; 1016 gives exactly 40; 1200 gives 47.24,
        // truncated to 47.
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("dotsPerMm");
        QTest::newRow("203 dpi") << 203 << 7;
        QTest::newRow("300 dpi") << 300 << 12;
        QTest::newRow("600 dpi") << 600 << 24;
        QTest::newRow("1016 dpi") << DriverPageMetrics::kResolution << 40;
        QTest::newRow("1200 dpi") << 1200 << 47;
    }
    void dotsPerMmOfAPrinter()
    {
        QFETCH(int, resolution);
        QFETCH(int, dotsPerMm);
        // A PDF-format printer needs no device, and its resolution is set directly before
        // measuring.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(resolution);
        QCOMPARE(DriverPageMetrics::dotsPerMm(&printer), dotsPerMm);
        // A null printer gives 0 rather than a measure.
        QCOMPARE(DriverPageMetrics::dotsPerMm(nullptr), 0);
    }

    // Stops any printing still under way in the shared engine once the last test has run.
    void cleanupTestCase() { PrintRender::getInstance()->stopPrinting(); }

    // Label c of a row lies at c x (width + gap) plus the offsets, counted
    // once; the gap after it is white and the label keeps its right edge.
    void labelsLieWhereGeometryPutsThem_data()
    {
        // Example: two columns with hOff 1.5 put the second label's left edge at 1 x 42 + 1.5 =
        // 43.5 mm, which is 348 pixels.
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("hOff");
        QTest::addColumn<double>("vOff");
        QTest::newRow("one column") << 1 << 0.0 << 0.0;
        QTest::newRow("two columns") << 2 << 0.0 << 0.0;
        QTest::newRow("two columns, offsets") << 2 << 1.5 << 1.0;
        QTest::newRow("three columns, offset") << 3 << 1.0 << 0.0;
    }
    void labelsLieWhereGeometryPutsThem()
    {
        QFETCH(int, columns);
        QFETCH(double, hOff);
        QFETCH(double, vOff);
        // An outline 1 mm inside the label and a block against its right edge.
        const QString xml = labelXml(rectObject(1, 1, 38, 28, 0) + rectObject(30, 12, 10, 6, 1, 0), columns, 2,
                                     hOff, vOff);
        // The label count equals the column count, so exactly one row is printed and it must fill
        // one page.
        const QVector<QImage> pages = printJob(kQueue, xml, columns, 1);
        QCOMPARE(pages.size(), 1);
        const QVector<QSizeF> sizes = PdfPages::pageSizesMm(m_lastPdf);
        // Example: two columns give 2 x 40 + 1 x 2 = 82 mm, and the page is expected at 82.2 mm
        // within 0.2 mm.
        const double rowWidth = columns * 40 + (columns - 1) * 2;
        // Whole points, and the 0.2 mm the driver's page grows by.
        QVERIFY2(qAbs(sizes.value(0).width() - rowWidth - 0.2) < 0.2 && qAbs(sizes.value(0).height() - 30) < 0.2,
                 qPrintable(QString("%1 x %2").arg(sizes.value(0).width()).arg(sizes.value(0).height())));
        const QImage &page = pages[0];
        for (int c = 0; c < columns; ++c) {
            // 42 mm is one 40 mm label plus its 2 mm gap.
            const double left = c * 42 + hOff;
            // Pixel row at the label's vertical middle, 15 mm down plus the vertical offset.
            const int middle = int((vOff + 15) * kDotsPerMm);
            // The outline's left side and the block's right end, along the middle.
            const int frameLeft = firstDark(page, middle, int(left * kDotsPerMm), +1);
            QVERIFY2(qAbs(frameLeft - (left + 1) * kDotsPerMm) <= 1.5,
                     qPrintable(QString("column %1: outline at %2").arg(c).arg(frameLeft)));
            // Walks down a pixel column 10 mm into the label to find the outline's top, expected 1
            // mm below the vertical offset.
            const int top = firstDarkDown(page, int((left + 10) * kDotsPerMm), int(vOff * kDotsPerMm));
            QVERIFY2(qAbs(top - (vOff + 1) * kDotsPerMm) <= 1.5,
                     qPrintable(QString("column %1: outline top at %2").arg(c).arg(top)));
            // Rounded, so a fractional edge such as (43.5 + 40) x 8 = 668 lands on a whole pixel
            // column.
            const int labelRight = int(std::lround((left + 40) * kDotsPerMm));
            // A label whose right edge falls at or past the page width leaves no pixels to its
            // right to walk from, so its block and gap checks are skipped.
            if (labelRight >= page.width())
                continue;
            // Walks left from 4 pixels past the label's right edge, clamped to the page, so the
            // block drawn against that edge is the first dark pixel met; it must end on the pixel
            // just inside the edge.
            const int blockRight = firstDark(page, middle, qMin(labelRight + 4, page.width() - 1), -1);
            QVERIFY2(qAbs(blockRight - (labelRight - 1)) <= 1,
                     qPrintable(QString("column %1: block ends at %2, label at %3").arg(c).arg(blockRight).arg(labelRight)));
            // Only between labels: the 2 mm gap, 16 pixels, is checked over 14 of them starting
            // one past the edge, and must hold no dark pixel at any height.
            if (c + 1 < columns)
                QVERIFY(PdfPages::darkBounds(page, QRect(labelRight + 1, 0, 2 * kDotsPerMm - 2, page.height())).isNull());
        }
    }

    // Seven fixed labels in three columns: pages of 3, 3 and 1.
    void fixedLabelsFillRows()
    {
        // Three 40 mm columns with 2 mm gaps; a filled 30 by 20 block leaves dark pixels in the
        // cell of every printed label.
        const QString xml = labelXml(rectObject(5, 5, 30, 20, 1), 3);
        // Seven labels, one copy each, fill rows of three, so the last page holds one.
        const QVector<QImage> pages = printJob(kQueue, xml, 7, 1);
        QCOMPARE(pages.size(), 3);
        QList<int> perPage;
        for (const QImage &page : pages) {
            int labels = 0;
            // A cell counts as a label when its 40 by 30 mm box, starting at c x 42 mm, holds any
            // dark pixel.
            for (int c = 0; c < 3; ++c)
                labels += !PdfPages::darkBounds(page, QRect(c * 42 * kDotsPerMm, 0, 40 * kDotsPerMm, 30 * kDotsPerMm))
                               .isNull();
            perPage << labels;
        }
        QCOMPARE(perPage, QList<int>({3, 3, 1}));
    }

    // Five serial labels, two copies each, two columns: five pages, each
    // label's code read back as 1, 1, 2, 2, ...
    void serialCopiesFollowEachOther()
    {
        // Data source 2 with the default start of 1 makes a serial code, two labels to a row.
        const QString xml = labelXml(barcodeObject(2), 2);
        // Five labels with two copies each are ten prints, two to a page, hence five pages.
        const QVector<QImage> pages = printJob(kQueue, xml, 5, 2);
        QCOMPARE(pages.size(), 5);
        // Each page is cut into its two label cells, so every barcode is scanned alone and in
        // print order from left to right.
        QList<QImage> cells;
        for (const QImage &page : pages)
            for (int c = 0; c < 2; ++c)
                cells << page.copy(c * 42 * kDotsPerMm, 0, 40 * kDotsPerMm, 30 * kDotsPerMm);
        QString error;
        // scanEach gives one list of decoded texts per image; a shorter result means scanning
        // failed, and its error text is the failure message.
        const QList<QStringList> codes = BarcodeScanner::scanEach(cells, {}, &error);
        QVERIFY2(codes.size() == cells.size(), qPrintable(error));
        QCOMPARE(codes, QList<QStringList>({{"1"}, {"1"}, {"2"}, {"2"}, {"3"}, {"3"}, {"4"}, {"4"}, {"5"}, {"5"}}));
    }

    // Fifty labels asked of twenty records print the twenty.
    void recordsBoundTheCount()
    {
        // The header names the column the barcode reads; rows are R01 to R20, padded to two digits
        // by arg's field width and '0' fill.
        QString csv = "code\n";
        for (int i = 1; i <= 20; ++i)
            csv += QString("R%1\n").arg(i, 2, 10, QChar('0'));
        const QString path = m_folder.path() + "/records.txt";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv.toUtf8());
        file.close();
        DatabaseManager *registry = DatabaseManager::instance();
        QSignalSpy loaded(registry, &DatabaseManager::loadDatabaseFinishedSignal);
        // The test waits for the finished signal before it reads the record count.
        QCOMPARE(registry->loadDbFileSlot("records", path), 0);
        QVERIFY(loaded.wait(20000));
        QCOMPARE(registry->getRecordCount("records"), 20);
        // The barcode reads column code of the records source, starting at R01; 50 labels are
        // asked for while only 20 records exist.
        const QVector<QImage> pages = printJob(kQueue, labelXml(barcodeObject(1, "code", "R01")), 50, 1, "records");
        // One column, one copy, so each page is one label and 20 pages means 20 labels.
        QCOMPARE(pages.size(), 20);
        QString error;
        // The first, tenth and last pages must carry records R01, R10 and R20, showing the records
        // print in order.
        const QList<QStringList> codes = BarcodeScanner::scanEach({pages.first(), pages[9], pages.last()}, {}, &error);
        QVERIFY2(codes.size() == 3, qPrintable(error));
        QCOMPARE(codes, QList<QStringList>({{"R01"}, {"R10"}, {"R20"}}));
    }

    // A job leaves the queue's own defaults as they were.
    void queueDefaultsStay()
    {
        // The queue's options and the Option and printer lines of the server's configuration are
        // taken before the job and compared afterwards.
        const QByteArray options = m_cups.queueOptions(kQueue);
        const QByteArray conf = optionLines(m_cups.printersConf());
        // Two labels in two columns make one page; the job must have printed for the comparison to
        // mean anything.
        QCOMPARE(printJob(kQueue, labelXml(rectObject(5, 5, 30, 20, 1), 2), 2, 1).size(), 1);
        QCOMPARE(m_cups.queueOptions(kQueue), options);
        QCOMPARE(optionLines(m_cups.printersConf()), conf);
    }

    // A queue that does not exist fails the job: no serial moves on, the
    // reason comes, and no other queue prints.
    void unknownQueueFailsTheJob()
    {
        // Jobs finished on both real queues before the attempt; compared later with finished plus
        // pending, so even a job still queued would be counted.
        const int before = m_cups.finishedJobs(kQueue) + m_cups.finishedJobs(kOtherQueue);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        // Checks that no serial moves on: memoryRecord must never fire for the refused job.
        QSignalSpy advanced(engine, &PrintRender::memoryRecord);
        // startJob rather than printJob, since printJob waits for success and returns nothing
        // useful on failure.
        startJob("HX-Missing", labelXml(barcodeObject(2)), 3, 1);
        // Waits for the engine to stop, then up to 5 s more for one failure signal, whose first
        // argument must name the missing queue.
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isPrinting(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
        QVERIFY(failed.first().first().toString().contains("HX-Missing"));
        QCOMPARE(advanced.count(), 0);
        // Half a second lets any stray job reach the server before the totals are compared.
        QTest::qWait(500);
        QCOMPARE(m_cups.finishedJobs(kQueue) + m_cups.finishedJobs(kOtherQueue) + m_cups.pendingJobs(kQueue) +
                     m_cups.pendingJobs(kOtherQueue),
                 before);
    }

private:
    // Keeps only the printer header lines and Option lines of a configuration, so the comparison
    // covers the queue definitions and their options alone.
    static QByteArray optionLines(const QByteArray &conf)
    {
        QByteArray lines;
        for (const QByteArray &line : conf.split('\n'))
            if (line.startsWith("Option ") || line.startsWith("<Printer"))
                lines += line + '\n';
        return lines;
    }

    // The first dark pixel along a row from x, walking right (+1) or left (-1).
    static int firstDark(const QImage &page, int y, int x, int direction)
    {
        // Gives -1 when the walk leaves the page without meeting a dark pixel, which then fails
        // the caller's distance check.
        for (; x >= 0 && x < page.width(); x += direction)
            if (PdfPages::isDark(page, x, y))
                return x;
        return -1;
    }
    // The same search straight down one pixel column from y, giving -1 when no pixel is dark.
    static int firstDarkDown(const QImage &page, int x, int y)
    {
        for (; y < page.height(); ++y)
            if (PdfPages::isDark(page, x, y))
                return y;
        return -1;
    }

    // Starts a job without waiting: the XML is loaded at the system dpi for both axes, then the
    // label count, copies and document name are set. A driver connection override routes output to
    // the named queue, and renderPrint comes last, after every setting is in place; key names a
    // record source, empty for none.
    void startJob(const QString &queue, const QString &xml, int count, int copies, const QString &key = QString())
    {
        PrintRender *engine = PrintRender::getInstance();
        const double dpi = UnitConversion::getSystemDpi();
        engine->initData(1, key, xml, dpi, dpi, QVariantMap(), 0);
        engine->setRenderNumber(count);
        engine->updateCopiesAndGroupsSlot(copies, 1);
        engine->setDocName("Drive test");
        engine->setConnectionOverride(PrintRender::DriverConnection, queue);
        engine->renderPrint(QString(), 0);
    }

    // Prints on the queue and gives the pages back.
    QVector<QImage> printJob(const QString &queue, const QString &xml, int count, int copies,
                             const QString &key = QString())
    {
        // Finished count before this job; the wait below needs one more than this, so an earlier
        // job cannot satisfy it.
        const int before = m_cups.finishedJobs(queue);
        // Removes the queue's previous output, so the PDF copied below can only be this job's.
        m_cups.removeOutput(queue);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy done(engine, &PrintRender::memoryRecord);
        QSignalSpy failed(engine, &PrintRender::printFailedSignal);
        startJob(queue, xml, count, copies, key);
        // Waits up to a minute for either signal; on timeout or failure the reason is logged and
        // an empty list returned, which the callers' page-count checks reject.
        if (!QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 60000) || failed.count() > 0) {
            qWarning("the job did not print: %s", qPrintable(failed.value(0).value(0).toString()));
            return {};
        }
        if (!m_cups.waitForFinishedJobs(queue, before + 1, 20000))
            return {};
        // Copied into the temporary folder over the previous copy, so tests can read page sizes
        // from m_lastPdf after the call.
        m_lastPdf = m_folder.path() + "/last.pdf";
        QFile::remove(m_lastPdf);
        QFile::copy(m_cups.outputPath(queue), m_lastPdf);
        return PdfPages::pageImages(m_lastPdf, kDotsPerMm);
    }

    // Holds the records file and the last PDF copy, and is removed with the test object.
    QTemporaryDir m_folder;
    CupsTestServer m_cups;
    // PDF of the most recent job that reached the server; a failed job leaves the previous path in
    // place.
    QString m_lastPdf;
};

TESSRA_TEST(DrivePrintTest)
#include "DrivePrintTest.moc"
