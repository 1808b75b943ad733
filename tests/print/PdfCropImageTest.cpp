/*
 * Runs PdfCropImage jobs on small generated PDFs and checks the PNG files they leave in the output
 * folder. Each job is started with a PageRaster and ends with cropImageOverSignal. Its files are
 * then read back through getImageFiles and compared with pages rendered at zoom 3 by a separate
 * rasteriser. Crop mode writes one file per page, and Split mode one per grid tile, in page, row,
 * column order. Stops, deletion, a missing rasteriser and pages that fail to render are checked
 * for what stays on disk and what is signalled.
 */
#include "PageRaster.h"
#include "PdfCropImage.h"
#include "PathHelpers.h"
#include "SignalWait.h"
#include "TestPdf.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// 100 x 50 mm is 283 x 142 points; the jobs render at zoom 3.
const QSize kPageAtJobZoom(849, 426);

// A rasteriser whose listed pages do not all render.
class FailingRaster : public PageRaster
{
public:
    using PageRaster::getImage;
    // The using line keeps the base's other getImage overloads callable, which this override would
    // otherwise hide; pages in m_failing come back as null images while the count is fixed at 3.
    explicit FailingRaster(QSet<int> failing) : m_failing(std::move(failing)) {}
    int getPageCount() const override { return 3; }
    QImage getImage(int index, float zoom) override
    {
        return m_failing.contains(index) ? QImage() : PageRaster::getImage(index, zoom);
    }

private:
    QSet<int> m_failing;
};

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace

class PdfCropImageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_threePages;
    QString m_manyPages;

    // Runs one job to its end on the worker thread, as the label-manager page does.
    QStringList runJob(PdfCropImage &worker, PageRaster &raster)
    {
        // The spy exists before the start, so an end signal sent at once is not missed; a job that
        // does not end within 30 s returns a marker list that fails any comparison.
        QSignalSpy over(&worker, &PdfCropImage::cropImageOverSignal);
        worker.startPdfCropImage(&raster);
        if (!waitForSignals(over, 1, 30000))
            return {"<no end signal>"};
        return worker.getImageFiles();
    }

    // Renders a page of the three-page file on a rasteriser of its own at zoom 3, the reference
    // every written file is compared with.
    QImage pageAtJobZoom(int page)
    {
        PageRaster raster;
        raster.setPdfFile(m_threePages);
        return raster.getImage(page, 3);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_threePages = m_dir.filePath("three.pdf");
        m_manyPages = m_dir.filePath("many.pdf");
        // Three pages serve the content checks; forty let a running job be caught part-way.
        writeTestPdf(m_threePages, QSizeF(100, 50), QRectF(10, 10, 20, 10), 3);
        writeTestPdf(m_manyPages, QSizeF(100, 50), QRectF(10, 10, 20, 10), 40, 1);
    }

    void cropWithoutARectangleWritesWholePagesAtZoomThree()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        worker.setCutting(false);
        const QStringList files = runJob(worker, raster);
        // Without a cut, each page is written whole and named by its zero-based index padded to
        // six digits.
        QCOMPARE(namesOf(files), QStringList({"000000.png", "000001.png", "000002.png"}));
        for (int page = 0; page < 3; ++page) {
            QVERIFY(files[page].startsWith(tempLocation() + "/Tessra/"));
            QCOMPARE(QImage(files[page]).convertToFormat(QImage::Format_RGB32),
                     pageAtJobZoom(page).convertToFormat(QImage::Format_RGB32));
        }
    }

    void cropCutsTheRectangleScaledByThreeTimesTheScale()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        worker.setCutting(true);
        // The region is the rectangle times 3 x 1.5 = 4.5: (10, 20, 100, 50) becomes x 45, y 90,
        // 450 x 225 on the zoom-3 page.
        worker.setCropRect(QRectF(10, 20, 100, 50), 1.5f);
        const QStringList files = runJob(worker, raster);
        QCOMPARE(files.size(), 3);
        for (int page = 0; page < 3; ++page) {
            const QImage expected = pageAtJobZoom(page).copy(45, 90, 450, 225).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(QImage(files[page]).convertToFormat(QImage::Format_RGB32), expected);
        }
    }

    void splitCutsEveryPageIntoRowsAndColumnsInOrder()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Split);
        worker.setSplitNumber(2, 3);
        const QStringList files = runJob(worker, raster);
        QStringList expected;
        for (const char *page : {"000000", "000001", "000002"})
            for (const char *tile : {"_ 1_ 1", "_ 1_ 2", "_ 1_ 3", "_ 2_ 1", "_ 2_ 2", "_ 2_ 3"})
                expected << QString(page) + tile + ".png";
        QCOMPARE(namesOf(files), expected);
        const QImage page1 = pageAtJobZoom(1).convertToFormat(QImage::Format_RGB32);
        // Tiles are 849 / 3 = 283 wide and 426 / 2 = 213 high. Page 1's tiles start at index 6;
        // its fifth is row 2, column 2, and its third is row 1, column 3.
        const int w = kPageAtJobZoom.width() / 3, h = kPageAtJobZoom.height() / 2;
        QCOMPARE(QImage(files[6 + 4]).convertToFormat(QImage::Format_RGB32), page1.copy(w, h, w, h));
        QCOMPARE(QImage(files[6 + 2]).convertToFormat(QImage::Format_RGB32), page1.copy(2 * w, 0, w, h));
    }

    void pixelsLeftOverBelongToNoTile()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Split);
        worker.setCutting(true);
        // Scale 1/3 makes the job's zoom 1: the region is the rectangle itself.
        worker.setCropRect(QRectF(0, 0, 100, 60), 1.0f / 3.0f);
        // 100 px over 3 columns gives tiles 33 wide, so the region's last pixel column is in no
        // tile; 3 pages of 3 tiles make 9 files.
        worker.setSplitNumber(1, 3);
        const QStringList files = runJob(worker, raster);
        QCOMPARE(files.size(), 9);
        const QImage page0 = pageAtJobZoom(0).convertToFormat(QImage::Format_RGB32);
        for (int column = 0; column < 3; ++column) {
            const QImage tile = QImage(files[column]).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(tile.size(), QSize(33, 60));
            QCOMPARE(tile, page0.copy(33 * column, 0, 33, 60));
        }
    }

    void aGridWithoutRowsOrColumnsKeepsThePreviousOne()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Split);
        worker.setSplitNumber(1, 2);
        // Grids with zero or negative rows or columns are ignored, so the 1 x 2 grid still makes 2
        // tiles per page.
        worker.setSplitNumber(0, 5);
        worker.setSplitNumber(4, -1);
        QCOMPARE(runJob(worker, raster).size(), 3 * 2);
    }

    void aNewJobRemovesTheLastJobsFilesFirst()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        const QStringList crop = runJob(worker, raster);
        QCOMPARE(crop.size(), 3);
        worker.setMode(PdfCropImage::Split);
        worker.setSplitNumber(1, 1);
        // The split job first deletes the crop job's three files, so only its own three remain in
        // the folder.
        const QStringList split = runJob(worker, raster);
        QCOMPARE(split.size(), 3);
        for (const QString &old : crop)
            QVERIFY2(!QFile::exists(old), qPrintable(old));
        QCOMPARE(QDir(PdfCropImage::outputFolder()).entryList(QDir::Files).size(), 3);
    }

    void emptyingTheFolderFollowsNoLink()
    {
        const QString outside = m_dir.filePath("keep");
        QVERIFY(QDir().mkpath(outside));
        QFile kept(outside + "/precious.txt");
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("keep me");
        kept.close();
        createDirPath(PdfCropImage::outputFolder(), '/');
        // A link inside the output folder points to a folder outside it; emptying the folder
        // removes the link alone and leaves the file behind it.
        QVERIFY(QFile::link(outside, PdfCropImage::outputFolder() + "link"));
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        QCOMPARE(runJob(worker, raster).size(), 3);
        QVERIFY(QFile::exists(outside + "/precious.txt"));
        QVERIFY(!QFileInfo::exists(PdfCropImage::outputFolder() + "link"));
    }

    void pagesThatDoNotRenderAreSkippedAndNotListed()
    {
        FailingRaster raster({1});
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        // Page 1 renders to nothing and is left out in both modes; names keep each page's index,
        // leaving a gap at 000001.
        QCOMPARE(namesOf(runJob(worker, raster)), QStringList({"000000.png", "000002.png"}));
        worker.setMode(PdfCropImage::Split);
        worker.setSplitNumber(1, 2);
        QCOMPARE(namesOf(runJob(worker, raster)),
                 QStringList({"000000_ 1_ 1.png", "000000_ 1_ 2.png", "000002_ 1_ 1.png", "000002_ 1_ 2.png"}));
    }

    void aSplitWhoseFirstPageNeverRendersEnds()
    {
        FailingRaster raster({0});
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Split);
        // With no grid set and the first page failing, the job still sends its end signal, with no
        // files listed.
        QCOMPARE(runJob(worker, raster), QStringList());
    }

    void withoutARasteriserTheJobEndsAndKeepsTheList()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_threePages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        const QStringList files = runJob(worker, raster);
        QSignalSpy over(&worker, &PdfCropImage::cropImageOverSignal);
        // A start without a rasteriser still sends the end signal, and the previous job's list and
        // files are kept.
        worker.startPdfCropImage(nullptr);
        QVERIFY(waitForSignals(over, 1, 10000));
        QCOMPARE(worker.getImageFiles(), files);
        for (const QString &file : files)
            QVERIFY(QFile::exists(file));
    }

    void aStoppedJobKeepsWhatItMadeAndSignalsNothing()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_manyPages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        QSignalSpy over(&worker, &PdfCropImage::cropImageOverSignal);
        // Emptying the folder first makes the count below see only this job's files.
        QDir(PdfCropImage::outputFolder()).removeRecursively();
        worker.startPdfCropImage(&raster);
        QTRY_VERIFY_WITH_TIMEOUT(QDir(PdfCropImage::outputFolder()).entryList(QDir::Files).size() >= 2, 20000);
        worker.stopPdfCropImage();
        const QStringList files = worker.getImageFiles();
        // A stopped job lists only whole pages it wrote, between 2 and 39 of them, and sends no
        // end signal.
        QVERIFY(files.size() >= 2);
        QVERIFY(files.size() < 40);
        for (const QString &file : files)
            QVERIFY(QImage(file).size() == kPageAtJobZoom);
        QTest::qWait(50);
        QCOMPARE(over.count(), 0);
        // A stop before the job began leaves nothing to run with the next start.
        worker.startPdfCropImage(&raster);
        worker.stopPdfCropImage();
        worker.setMode(PdfCropImage::Split);
        worker.setSplitNumber(1, 1);
        QSignalSpy next(&worker, &PdfCropImage::cropImageOverSignal);
        // One end signal, still one after a further wait, shows that only this start's job ran and
        // the stopped start did not run later too.
        worker.startPdfCropImage(&raster);
        QVERIFY(waitForSignals(next, 1, 30000));
        QTest::qWait(100);
        QCOMPARE(next.count(), 1);
    }

    void theSharedZoomOfThePageListDoesNotReachTheJob()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_manyPages), 0);
        PdfCropImage worker;
        worker.setMode(PdfCropImage::Crop);
        QSignalSpy over(&worker, &PdfCropImage::cropImageOverSignal);
        worker.startPdfCropImage(&raster);
        // The page list renders at zoom 2 on the GUI thread meanwhile.
        int wrongListImages = 0;
        // The GUI thread renders the same rasteriser at zoom 2 until the job ends or 400 pages
        // pass. Each list image is checked to be 2/3 of the job's size, 566 x 284, and each job
        // file to stay 849 x 426.
        for (int page = 0; over.count() == 0 && page < 400; ++page) {
            raster.setZoom(2);
            wrongListImages += raster.getImage(page % 40).size() != kPageAtJobZoom * 2 / 3;
            QCoreApplication::processEvents();
        }
        QVERIFY(waitForSignals(over, 1, 30000));
        QCOMPARE(wrongListImages, 0);
        const QStringList files = worker.getImageFiles();
        QCOMPARE(files.size(), 40);
        for (const QString &file : files)
            QCOMPARE(QImage(file).size(), kPageAtJobZoom);
    }

    void deletingTheWorkerDuringAJobWaitsForIt()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(m_manyPages), 0);
        // Made on the heap so it can be deleted while its job runs; the delete blocks until the
        // job stops.
        auto *worker = new PdfCropImage;
        worker->setMode(PdfCropImage::Crop);
        QDir(PdfCropImage::outputFolder()).removeRecursively();
        worker->startPdfCropImage(&raster);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(PdfCropImage::outputFolder()).entryList(QDir::Files).isEmpty(), 20000);
        delete worker;
        // Nothing writes after the worker is gone.
        const int count = QDir(PdfCropImage::outputFolder()).entryList(QDir::Files).size();
        // After the delete, the file count must stay the same over a further 100 ms.
        QTest::qWait(100);
        QCOMPARE(QDir(PdfCropImage::outputFolder()).entryList(QDir::Files).size(), count);
    }
};

TESSRA_TEST(PdfCropImageTest)
#include "PdfCropImageTest.moc"
