/*
 * Checks PageRaster, which opens a PDF and renders pages to images at a zoom, using PDFs that
 * writeTestPdf draws into a temporary folder: a 100 by 50 mm label of three pages with a dark 20
 * by 10 mm rectangle at 10,10 mm, and an A4-sized page. The tests cover page counts and index
 * bounds, image sizes that scale exactly with zoom, dark pixels where the page drew them, a
 * per-call zoom that leaves the shared zoom alone even across threads, and opens that fail and
 * drop the earlier document.
 */
#include "PageRaster.h"
#include "TestPdf.h"
#include "TestRegistry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <sys/stat.h>

namespace {

bool isDark(const QImage &image, double xMm, double yMm, double pixelsPerMm)
{
    // Millimetres become pixels by scaling and truncating; a pixel counts as dark when its grey
    // value is below 64 of 255.
    const QColor colour = image.pixelColor(int(xMm * pixelsPerMm), int(yMm * pixelsPerMm));
    return qGray(colour.rgb()) < 64;
}

} // namespace

class PageRasterTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeTestPdf(path("label.pdf"), QSizeF(100, 50), QRectF(10, 10, 20, 10), 3);
        writeTestPdf(path("a4.pdf"), QSizeF(210, 297), QRectF(100, 200, 50, 40));
    }

    void opensAndCountsPages()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(path("label.pdf")), 0);
        QCOMPARE(raster.getPageCount(), 3);
        // Valid indexes run from 0 to count minus 1, so 3 and -1 both give a null image.
        QVERIFY(raster.getImage(3).isNull());
        QVERIFY(raster.getImage(-1).isNull());
    }

    void zoomThreeIsExactlyThreeTimesZoomOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("zoomOneSize");
        // 100 x 50 mm is 283.46 x 141.73 points, A4 595.28 x 841.89: whole points, rounded.
        QTest::newRow("label") << "label.pdf" << QSize(283, 142);
        QTest::newRow("a4") << "a4.pdf" << QSize(595, 842);
    }

    void zoomThreeIsExactlyThreeTimesZoomOne()
    {
        QFETCH(QString, file);
        QFETCH(QSize, zoomOneSize);
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(path(file)), 0);
        // At the default zoom of 1 a point is one pixel; the size is rounded at zoom 1 and then
        // multiplied, so zoom 3 gives 849 by 426, not 850 from rounding 283.46 times 3.
        QCOMPARE(raster.getImage(0).size(), zoomOneSize);
        raster.setZoom(3);
        QCOMPARE(raster.getImage(0).size(), zoomOneSize * 3);
        raster.setZoom(2);
        QCOMPARE(raster.getImage(0).size(), zoomOneSize * 2);
    }

    void pixelsLieWhereThePageDrewThem_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::newRow("1") << 1.0f;
        QTest::newRow("3") << 3.0f;
    }

    void pixelsLieWhereThePageDrewThem()
    {
        QFETCH(float, zoom);
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(path("label.pdf")), 0);
        const QImage first = raster.getImage(0, zoom);
        // Pixels per millimetre come from the width: 283 / 100 = 2.83 at zoom 1 and 8.49 at zoom
        // 3.
        const double perMm = first.width() / 100.0;
        QVERIFY(isDark(first, 20, 15, perMm));
        // The rectangle spans 10 to 30 mm across and 10 to 20 mm down: points half a millimetre
        // inside its corners must be dark and points 0.7 mm outside its edges light.
        QVERIFY(isDark(first, 10.5, 10.5, perMm));
        QVERIFY(isDark(first, 29.5, 19.5, perMm));
        QVERIFY(!isDark(first, 9.3, 15, perMm));
        QVERIFY(!isDark(first, 30.7, 15, perMm));
        QVERIFY(!isDark(first, 20, 20.7, perMm));
        QVERIFY(!isDark(first, 90, 40, perMm));
        // The second page's rectangle lies 10 mm further right.
        const QImage second = raster.getImage(1, zoom);
        QVERIFY(!isDark(second, 15, 15, perMm));
        QVERIFY(isDark(second, 35, 15, perMm));
    }

    void aRenderAtItsOwnZoomLeavesTheSharedZoom()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(path("label.pdf")), 0);
        raster.setZoom(2);
        // An explicit zoom of 3 gives 849 by 426 while the shared zoom stays 2, so the following
        // default render is 566 by 284.
        QCOMPARE(raster.getImage(0, 3).size(), QSize(849, 426));
        QCOMPARE(raster.zoom(), 2.0f);
        QCOMPARE(raster.getImage(0).size(), QSize(566, 284));
    }

    void threadsSharingOneInstanceEachGetTheirZoom()
    {
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(path("label.pdf")), 0);
        // The page list works at zoom 2 through the shared zoom while a crop
        // renders at 3: neither may see the other's size.
        auto cropping = QtConcurrent::run([&raster] {
            // The worker counts wrong sizes and returns the count, so the check itself runs on the
            // test thread.
            int wrong = 0;
            for (int i = 0; i < 20; ++i)
                wrong += raster.getImage(i % 3, 3).size() != QSize(849, 426);
            return wrong;
        });
        int wrong = 0;
        for (int i = 0; i < 20; ++i) {
            raster.setZoom(2);
            wrong += raster.getImage(i % 3).size() != QSize(566, 284);
        }
        QCOMPARE(cropping.result(), 0);
        QCOMPARE(wrong, 0);
    }

    void nonAsciiFileNamesOpen()
    {
        const QString name = path("Größe Etikett 标签.pdf");
        QVERIFY(QFile::copy(path("label.pdf"), name));
        PageRaster raster;
        QCOMPARE(raster.setPdfFile(name), 0);
        QCOMPARE(raster.getPageCount(), 3);
    }

    void passwordProtectedDocumentAnswersLocked()
    {
        const QString qpdf = QStandardPaths::findExecutable("qpdf");
        if (qpdf.isEmpty())
            QSKIP("qpdf is not installed");
        const QString locked = path("locked.pdf");
        QProcess process;
        // qpdf encrypts the label with a user password and 256-bit keys, so it cannot be opened
        // without a password.
        process.start(qpdf, {"--encrypt", "user-secret", "owner-secret", "256", "--", path("label.pdf"), locked});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        PageRaster raster;
        // -2 marks a locked document apart from other failures, and nothing of it stays open.
        QCOMPARE(raster.setPdfFile(locked), -2);
        QCOMPARE(raster.getPageCount(), 0);
        QVERIFY(raster.getImage(0).isNull());
    }

    void unreadableFilesFailAndLeaveNoDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The content column doubles as a marker: - makes no file, / a folder, | a named pipe,
        // head the first 200 bytes of the label; other values are written as the file's content.
        QTest::newRow("text named .pdf") << "text.pdf" << QByteArray("just some words, no PDF\n");
        QTest::newRow("empty") << "empty.pdf" << QByteArray();
        QTest::newRow("missing") << "missing.pdf" << QByteArray("-");
        QTest::newRow("folder") << "folder.pdf" << QByteArray("/");
        QTest::newRow("fifo") << "fifo.pdf" << QByteArray("|");
        QTest::newRow("truncated") << "truncated.pdf" << QByteArray("head");
    }

    void unreadableFilesFailAndLeaveNoDocument()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString target = path(name);
        if (content == "/") {
            QVERIFY(QDir().mkpath(target));
        } else if (content == "|") {
            QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (content == "head") {
            QFile whole(path("label.pdf"));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QFile cut(target);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(whole.read(200));
        } else if (content != "-") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        PageRaster raster;
        // A good document is opened first, so the checks show that a failed open drops it instead
        // of keeping it.
        QCOMPARE(raster.setPdfFile(path("label.pdf")), 0);
        QVERIFY(raster.setPdfFile(target) < 0);
        QCOMPARE(raster.getPageCount(), 0);
        QVERIFY(raster.getImage(0).isNull());
    }
};

TESSRA_TEST(PageRasterTest)
#include "PageRasterTest.moc"
