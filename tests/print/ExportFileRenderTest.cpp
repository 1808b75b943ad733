/*
 * Tests ExportFileRender, which turns a list of records with copy counts into labels. It shows the
 * current label in a preview scene and, once requestExport is called, writes PNG, JPEG or PDF
 * files on its own worker thread, ending with exportFinishedSignal carrying an outcome and a list
 * of failures. Each test builds a preview with the fixture's makePreview, hands that scene to a
 * fresh render, sets the print list, then exports and reads the result back. The helpers read it
 * back from pixels, dark frame lines or the bytes of a file. init re-registers the fixture's
 * records and empties the shared temporary folder, so each test starts with no files.
 */
#include "CodeSymbolStore.h"
#include "ExportFilePaths.h"
#include "ExportFileRender.h"
#include "ExportLabelFixture.h"
#include "TestRegistry.h"
#include "WatermarkItem.h"
#include "WatermarkLayout.h"

#include "GraphicsScene.h"

#include <QAtomicInt>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QThread>
#include <thread>

using namespace ExportLabelFixture;

namespace {

// Collects what one export ended with; the defaults stay when the request was refused or no finish
// came in time.
struct Finish
{
    // -100 is kept when no finish arrived, so any check against a real outcome fails.
    int outcome = -100;
    // Second argument of the finish signal: the entries that failed, such as a blocked target path
    // or a record's message.
    QStringList failed;
};

// Hands the export over and waits for its end on the GUI thread.
Finish exportAndWait(ExportFileRender &render, const QString &base, int type, int quality)
{
    // The spy exists before the request, so a finish emitted at once is still recorded.
    QSignalSpy finished(&render, &ExportFileRender::exportFinishedSignal);
    Finish finish;
    if (render.requestExport(base, type, 0, quality) != ExportFileRender::Exported)
        return finish;
    // wait runs the event loop for up to 60 s; on timeout the default Finish is returned.
    if (!finished.wait(60000))
        return finish;
    finish.outcome = finished.first().at(0).toInt();
    finish.failed = finished.first().at(1).toStringList();
    return finish;
}

QStringList filesIn(const QString &folder)
{
    // Hidden entries are listed too, so a leftover temporary file would show, and names are sorted
    // so lists compare in a fixed order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Returns -1 for images of different sizes, so a size mismatch never passes as 0 differences.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    // Counts every pixel whose value differs.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// The dark columns and rows of the first and last frame line of one label
// region: where its frame lies.
struct FrameEdges
{
    // -1 means no dark pixel was found along that line.
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// Scans only the middle row and middle column of the region: left and right are the first and last
// dark pixels on the row, top and bottom those on the column. A frame drawn from x 10 to 329 gives
// left 10, right 329, whatever dark content lies between.
FrameEdges frameIn(const QImage &page, const QRect &region)
{
    FrameEdges edges;
    // Clipping keeps isDark from reading past the page when a region runs over its edge.
    const QRect r = region.intersected(page.rect());
    const int midY = r.center().y();
    const int midX = r.center().x();
    for (int x = r.left(); x <= r.right(); ++x) {
        if (isDark(page, x, midY)) {
            if (edges.left < 0)
                edges.left = x;
            edges.right = x;
        }
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if (isDark(page, midX, y)) {
            if (edges.top < 0)
                edges.top = y;
            edges.bottom = y;
        }
    }
    return edges;
}

// The resolution a PNG file states in its pHYs chunk, in dots per metre
// (0 when it has none or states no unit).
int pngDotsPerMeter(const QByteArray &file)
{
    // Starts at 8, past the PNG signature. Each chunk is a 4-byte length, 4-byte type, its data
    // and a 4-byte CRC, so the next chunk starts 12 + length further on.
    for (int at = 8; at + 12 <= file.size();) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + at);
        const QByteArray type = file.mid(at + 4, 4);
        // pHYs data is 9 bytes: x and y per unit, 4 bytes each, then a unit byte, where 1 means
        // metre; that byte lies at at + 8 + 8.
        if (type == "pHYs" && length == 9 && file.at(at + 16) == 1) {
            const quint32 x = qFromBigEndian<quint32>(file.constData() + at + 8);
            const quint32 y = qFromBigEndian<quint32>(file.constData() + at + 12);
            // -1 when x and y differ, so unequal resolutions never match one expected value.
            return x == y ? int(x) : -1;
        }
        // A chunk without pHYs is skipped by its stated length; reaching the end returns 0.
        at += 12 + int(length);
    }
    return 0;
}

// The density a JPEG file states in its JFIF header, in dots per inch
// (0 when it has none).
int jfifDotsPerInch(const QByteArray &file)
{
    // Searches for the identifier with its closing zero. After it come two version bytes, the unit
    // at +7 and the x and y densities at +8 and +10, so 12 bytes must be present.
    const int app0 = file.indexOf(QByteArray("JFIF\0", 5));
    if (app0 < 0 || app0 + 12 > file.size())
        return 0;
    const auto unit = quint8(file.at(app0 + 7));
    const int x = qFromBigEndian<quint16>(file.constData() + app0 + 8);
    const int y = qFromBigEndian<quint16>(file.constData() + app0 + 10);
    // -1 when the densities differ, as in the PNG reader.
    if (x != y)
        return -1;
    // Unit 1 is dots per inch. Unit 2 is dots per centimetre, converted by 2.54: 118 gives 299.72,
    // rounded to 300. Unit 0 states only an aspect ratio and gives 0.
    if (unit == 1)
        return x;
    return unit == 2 ? qRound(x * 2.54) : 0;
}

// PDF pages come in whole points: a page is the label's size rounded up to
// the next point, never smaller.
bool fitsInWholePoints(double actualMm, double labelMm)
{
    // One point is 25.4 / 72 ≈ 0.353 mm. A 40 mm label is 113.39 points; rounded up to 114 points
    // it is 40.217 mm, inside the accepted range from 39.999 up to just under 40.353.
    const double point = 25.4 / 72;
    return actualMm >= labelMm - 1e-3 && actualMm < labelMm + point;
}

// A design tab's scene whose receivers can be counted.
class DesignScene : public GraphicsScene
{
public:
    // receivers is protected in QObject; this exposes it so the test can count connections to a
    // signal.
    int receiversOf(const char *signal) const { return receivers(signal); }
};

// Counts what reaches the watched objects from another thread than their
// own: every signal they emit (property setters announce themselves) and every
// event sent to them, dynamic property changes among them.
class ThreadGuard : public QObject
{
    Q_OBJECT

public:
    // Every event sent to the object passes this guard's filter, and every signal is connected
    // directly to hit, so both run on the thread that sends or emits and count can compare it with
    // the guard's own thread.
    void watch(QObject *object)
    {
        object->installEventFilter(this);
        const QMetaObject *meta = object->metaObject();
        // hit must be declared as a slot for indexOfSlot to find it through the moc-generated meta
        // object.
        const int hit = metaObject()->indexOfSlot("hit()");
        for (int i = 0; i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QMetaObject::connect(object, i, this, hit, Qt::DirectConnection);
    }
    // Watches the scene, its paper item and each child that is a QGraphicsObject; plain graphics
    // items have no signals and take no event filter.
    void watchLabel(ExportFileScene *scene)
    {
        watch(scene);
        watch(scene->getPaperItem());
        for (QGraphicsItem *item : scene->getPaperItem()->getAllChildItems())
            if (QGraphicsObject *object = item->toGraphicsObject())
                watch(object);
    }
    // The acquire load pairs with the ordered increment made on another thread.
    int offThreadCalls() const { return m_offThread.loadAcquire(); }

public slots:
    void hit() { count(); }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        count();
        // Returning false lets every event reach the object unchanged.
        return false;
    }

private:
    void count()
    {
        // thread() is the thread the guard belongs to, here the test's GUI thread; any other
        // thread counts.
        if (QThread::currentThread() != thread())
            m_offThread.fetchAndAddOrdered(1);
    }

    QAtomicInt m_offThread;
};

} // namespace

// QTest runs the private slots in declared order; each _data slot fills the rows its test of the
// same name fetches.
class ExportFileRenderTest : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before all tests, init before each one.
    void initTestCase();
    void init();

    void recordListRepeatsEachRowByItsCopies();
    void positionsAreClampedIntoTheList();
    void neighbourSignalsFollowThePosition();
    void steppingStopsAtBothEnds();
    void requestExportRefusesWithoutRecordsOrPreview();
    void workerLivesOnItsOwnThreadAndEndsAfterTheExport();

    void imagesHaveTheScaledSize_data();
    void imagesHaveTheScaledSize();
    void imagesCarryTheResolutionTheyAreDrawnAt_data();
    void imagesCarryTheResolutionTheyAreDrawnAt();
    void imagesReadAsTheirRecordsAndSerials_data();
    void imagesReadAsTheirRecordsAndSerials();
    void serialsStartAfreshAfterTheSelectionShrinks();
    void eachCodeIsEncodedOncePerLabel();
    void symbolStoreStaysWithinItsBudget();
    void pdfPagesHaveTheLabelGeometry_data();
    void pdfPagesHaveTheLabelGeometry();
    void pdfLabelsLieWhereTheGeometryPutsThem_data();
    void pdfLabelsLieWhereTheGeometryPutsThem();
    void pdfCodesReadAsTheirRecordsInOrder();
    void columnCountBelowOneCountsAsOne();
    void labelWithoutDataSourceExportsOneLabel();

    void defaultWatermarkShowsAndNoneLeavesNothing();
    void unknownTypeWritesNothingButEnds();
    void aQuickFinishIsAnnouncedFromTheRequestersLoop();
    void unencodableRecordWritesNothing_data();
    void unencodableRecordWritesNothing();
    void zeroLabelsEndAsFailure();
    void folderAtTargetFailsAndLeavesNothingHalfWritten_data();
    void folderAtTargetFailsAndLeavesNothingHalfWritten();
    void steppingThePreviewAfterTheHandOverChangesNothing();
    void previewMayGoRightAfterTheHandOver();
    void exportTouchesNeitherThePreviewNorADesignScene();

private:
    // One temporary folder for the whole run; init empties it between tests.
    QTemporaryDir m_dir;
    // Path without suffix; PNG and JPEG exports add an index and suffix, such as label0.png, and a
    // PDF adds only .pdf.
    QString base(const QString &name = QStringLiteral("label")) const { return m_dir.filePath(name); }
};

void ExportFileRenderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Fails instead of skipping when the PDF and barcode tools the fixture calls are absent.
    if (!toolsAvailable())
        QFAIL("pdfinfo, pdftoppm (poppler-utils) and zbarimg (zbar-tools) are needed");
}

void ExportFileRenderTest::init()
{
    // Registers the fixture's records afresh, since some tests replace column data or register
    // more rows.
    registerRecords();
    // Clears what the previous test left, including a folder made at an export target.
    for (const QString &file : filesIn(m_dir.path())) {
        QFileInfo info(m_dir.filePath(file));
        if (info.isDir())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

void ExportFileRenderTest::recordListRepeatsEachRowByItsCopies()
{
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    // Rows 4 and 7 with 2 and 1 copies give records 4, 4, 7: three labels, with the position
    // counted from 1.
    render.setTablePrintList({4, 7}, {2, 1});
    QCOMPARE(render.recordList(), (QList<int>{4, 4, 7}));
    QCOMPARE(render.renderCount(), 3);
    QCOMPARE(render.currentIndex(), 1);
    // The preview shows record 4's values.
    const auto *code = preview.paper()->getAllChildItems().at(1)->toGraphicsObject();
    QCOMPARE(code->property("textlist").toStringList(), QStringList{QStringLiteral("C0004")});

    // Copy counts of 0 and -1 drop rows 2 and 3; row 5 appears twice.
    render.setTablePrintList({2, 3, 5}, {0, -1, 2});
    QCOMPARE(render.recordList(), (QList<int>{5, 5}));
    QCOMPARE(render.renderCount(), 2);
}

void ExportFileRenderTest::positionsAreClampedIntoTheList()
{
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    const auto *code = preview.paper()->getAllChildItems().at(1)->toGraphicsObject();
    // Positions below 1 are clamped to 1.
    for (int index : {0, -3}) {
        render.setCurrentIndex(index);
        QCOMPARE(render.currentIndex(), 1);
    }
    render.setCurrentIndex(3);
    QCOMPARE(code->property("textlist").toStringList(), QStringList{QStringLiteral("C0007")});
    // Beyond the list: record 0 at position 1.
    render.setCurrentIndex(9);
    // The position still clamps to 1.
    QCOMPARE(render.currentIndex(), 1);
    QCOMPARE(code->property("textlist").toStringList(), QStringList{QStringLiteral("C0000")});
}

void ExportFileRenderTest::neighbourSignalsFollowThePosition()
{
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    QSignalSpy left(&render, &ExportFileRender::leftRecord);
    QSignalSpy right(&render, &ExportFileRender::rightRecord);
    // For positions 1 to 3, whether a label lies to the left and to the right: the first has none
    // left, the last none right.
    const QList<std::pair<bool, bool>> expected = {{false, true}, {true, true}, {true, false}};
    for (int position = 1; position <= 3; ++position) {
        left.clear();
        right.clear();
        render.setCurrentIndex(position);
        QCOMPARE(left.size(), 1);
        QCOMPARE(right.size(), 1);
        QCOMPARE(left.first().first().toBool(), expected.at(position - 1).first);
        QCOMPARE(right.first().first().toBool(), expected.at(position - 1).second);
    }
    left.clear();
    right.clear();
    // Shrinking the list to one row emits both neighbour signals again, both false.
    render.setTablePrintList({4}, {1});
    QCOMPARE(left.last().first().toBool(), false);
    QCOMPARE(right.last().first().toBool(), false);
}

void ExportFileRenderTest::steppingStopsAtBothEnds()
{
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    QSignalSpy index(&render, &ExportFileRender::currentIndexSignal);
    QSignalSpy left(&render, &ExportFileRender::leftRecord);
    // Stepping back from the first position stays at 1 but still emits the index and left signals.
    render.viewPreviousrecord();
    QCOMPARE(render.currentIndex(), 1);
    QCOMPARE(left.last().first().toBool(), false);
    QCOMPARE(index.last().first().toInt(), 1);
    render.setCurrentIndex(3);
    index.clear();
    // Stepping forward from the last position emits no index signal at all.
    render.viewNextrecord();
    QCOMPARE(render.currentIndex(), 3);
    QVERIFY(index.isEmpty());
    render.viewPreviousrecord();
    QCOMPARE(index.last().first().toInt(), 2);
}

void ExportFileRenderTest::requestExportRefusesWithoutRecordsOrPreview()
{
    ExportFileRender render;
    // These outcomes come back from requestExport itself: a missing print list is reported before
    // a missing preview, and neither writes a file.
    QCOMPARE(render.requestExport(base(), ExportFilePaths::Png, 0, 1), int(ExportFileRender::NoRecords));
    render.setTablePrintList({1}, {1});
    QCOMPARE(render.requestExport(base(), ExportFilePaths::Png, 0, 1), int(ExportFileRender::NoPreview));
    QVERIFY(filesIn(m_dir.path()).isEmpty());
}

void ExportFileRenderTest::workerLivesOnItsOwnThreadAndEndsAfterTheExport()
{
    Preview preview = makePreview();
    ExportFileRender render;
    // The worker thread runs from construction, and the render object itself lives on it.
    QVERIFY(render.workerThread()->isRunning());
    QCOMPARE(render.thread(), render.workerThread());
    QCOMPARE(render.workerThread()->priority(), QThread::HighestPriority);
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({0}, {1});
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Png, 1).outcome, int(ExportFileRender::Exported));
    // The thread finishes after the export, so wait returns within 5 s.
    QVERIFY(render.workerThread()->wait(5000));
}

void ExportFileRenderTest::imagesHaveTheScaledSize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("suffix");
    for (int type : {int(ExportFilePaths::Png), int(ExportFilePaths::Jpg)}) {
        const QString suffix = type == ExportFilePaths::Png ? QStringLiteral("png") : QStringLiteral("jpg");
        // Quality is a scale factor: 320 × 240 pixels at 1, so 3 gives 960 × 720 and 6 gives 1920
        // × 1440.
        QTest::newRow(qPrintable(suffix + QStringLiteral(" 100%"))) << type << 1 << QSize(320, 240) << suffix;
        QTest::newRow(qPrintable(suffix + QStringLiteral(" 300%"))) << type << 3 << QSize(960, 720) << suffix;
        QTest::newRow(qPrintable(suffix + QStringLiteral(" 600%"))) << type << 6 << QSize(1920, 1440) << suffix;
    }
}

void ExportFileRenderTest::imagesHaveTheScaledSize()
{
    QFETCH(int, type);
    QFETCH(int, quality);
    QFETCH(QSize, size);
    QFETCH(QString, suffix);
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    const Finish finish = exportAndWait(render, base(), type, quality);
    QCOMPARE(finish.outcome, int(ExportFileRender::Exported));
    QVERIFY(finish.failed.isEmpty());
    // Three labels are numbered from 0, whatever position the preview shows.
    const QStringList expected{QStringLiteral("label0.") + suffix, QStringLiteral("label1.") + suffix,
                               QStringLiteral("label2.") + suffix};
    QCOMPARE(filesIn(m_dir.path()), expected);
    for (const QString &file : expected) {
        const QImage image(m_dir.filePath(file), type == ExportFilePaths::Png ? "PNG" : "JPEG");
        QCOMPARE(image.size(), size);
    }
}

void ExportFileRenderTest::imagesCarryTheResolutionTheyAreDrawnAt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("quality");
    for (int type : {int(ExportFilePaths::Png), int(ExportFilePaths::Jpg)})
        for (int quality : {1, 3}) {
            const QString name =
                QStringLiteral("%1 %2%").arg(type == ExportFilePaths::Png ? "png" : "jpg").arg(quality * 100);
            QTest::newRow(qPrintable(name)) << type << quality;
        }
}

// Read back from the bytes of the files: pixels over the label's millimetres
// is the resolution the file states, so it prints at the label's size.
void ExportFileRenderTest::imagesCarryTheResolutionTheyAreDrawnAt()
{
    QFETCH(int, type);
    QFETCH(int, quality);
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4}, {1});
    QCOMPARE(exportAndWait(render, base(), type, quality).outcome, int(ExportFileRender::Exported));
    const bool png = type == ExportFilePaths::Png;
    QFile file(m_dir.filePath(png ? QStringLiteral("label0.png") : QStringLiteral("label0.jpg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage image = QImage::fromData(bytes);
    const double labelWidthMm = preview.paper()->w();
    // Example: 320 pixels over a 40 mm label is 8 pixels per mm, 203.2 dpi; PNG must then state
    // round(203.2 / 0.0254) = 8000 dots per metre and JPEG 203 dpi.
    const double drawnDpi = image.width() / labelWidthMm * 25.4;
    // The same scale holds on both axes.
    QCOMPARE(image.width() / labelWidthMm, image.height() / preview.paper()->h());
    if (png) {
        QCOMPARE(pngDotsPerMeter(bytes), qRound(drawnDpi / 0.0254));
    } else {
        // JFIF holds whole dots per inch.
        QCOMPARE(jfifDotsPerInch(bytes), qRound(drawnDpi));
    }
    // Printed at its stated resolution, the picture is the label's size.
    const double printedMm = image.width() / double(image.dotsPerMeterX()) * 1000;
    QVERIFY2(qAbs(printedMm - labelWidthMm) < 0.1, qPrintable(QString::number(printedMm)));
}

void ExportFileRenderTest::imagesReadAsTheirRecordsAndSerials_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("png") << int(ExportFilePaths::Png);
    QTest::newRow("jpg") << int(ExportFilePaths::Jpg);
}

void ExportFileRenderTest::imagesReadAsTheirRecordsAndSerials()
{
    QFETCH(int, type);
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    // The preview shows label 3; the serials still count from the document's start.
    render.setCurrentIndex(3);
    QCOMPARE(exportAndWait(render, base(), type, 3).outcome, int(ExportFileRender::Exported));
    // targetPaths names the three files of this export; expectedSymbols takes a record and a
    // serial.
    const QStringList paths = ExportFilePaths::targetPaths(base(), type, 3);
    const QList<QStringList> symbols = symbolsIn(paths);
    QCOMPARE(symbols.value(0), expectedSymbols(4, 1));
    QCOMPARE(symbols.value(1), expectedSymbols(4, 2));
    QCOMPARE(symbols.value(2), expectedSymbols(7, 3));
}

void ExportFileRenderTest::serialsStartAfreshAfterTheSelectionShrinks()
{
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    render.setCurrentIndex(3);
    // One label left: the preview keeps the serial it showed last.
    render.setTablePrintList({7}, {1});
    // The single label exported still gets serial 1.
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Png, 3).outcome, int(ExportFileRender::Exported));
    const QList<QStringList> symbols = symbolsIn(ExportFilePaths::targetPaths(base(), ExportFilePaths::Png, 1));
    QCOMPARE(symbols.value(0), expectedSymbols(7, 1));
}

// The check before writing keeps what it encoded and the drawing takes it:
// every further label costs its two changing codes (its record's and its
// serial's) one encode each, not two, and the pictures still read right.
void ExportFileRenderTest::eachCodeIsEncodedOncePerLabel()
{
    // Forty rows, so both the 10-label and the 30-label runs have a distinct record for every
    // label.
    registerRecords(40);
    const auto encodesFor = [this](int labels) {
        Preview preview = makePreview();
        ExportFileRender render;
        // Both runs set the same worker count, so their encode counts compare.
        render.setWorkerCount(2);
        render.setPreviewScene(preview.scene);
        QList<int> records;
        QList<int> copies;
        for (int i = 0; i < labels; ++i) {
            records.append(i);
            copies.append(1);
        }
        render.setTablePrintList(records, copies);
        // The store's encode counter is global; only its growth over this export is kept.
        const qint64 before = CodeSymbolStore::encodeCount();
        const int outcome = exportAndWait(render, base(), ExportFilePaths::Png, 1).outcome;
        const qint64 encodes = CodeSymbolStore::encodeCount() - before;
        return outcome == ExportFileRender::Exported ? encodes : -1;
    };
    const qint64 ten = encodesFor(10);
    const qint64 thirty = encodesFor(30);
    QVERIFY(ten > 0);
    // Encodes that every export makes once cancel in the difference. The 20 extra labels of the
    // longer run add 2 changing codes each, so thirty must exceed ten by exactly 40.
    QCOMPARE(thirty - ten, qint64(20 * 2));
    // The 30-label run rewrote label0 to label29 under the same base; label 17 holds record 17
    // with serial 18.
    const QList<QStringList> symbols = symbolsIn(ExportFilePaths::targetPaths(base(), ExportFilePaths::Png, 30));
    QCOMPARE(symbols.value(0), expectedSymbols(0, 1));
    QCOMPARE(symbols.value(17), expectedSymbols(17, 18));
    QCOMPARE(symbols.value(29), expectedSymbols(29, 30));
}

// However many labels a check keeps symbols for, the store holds no more than
// its budget; what it holds is handed out as often as it was kept.
void ExportFileRenderTest::symbolStoreStaysWithinItsBudget()
{
    // A 1000-byte budget against 100 entries of 90 bytes, so most of them cannot stay.
    CodeSymbolStore store(1000);
    for (int i = 0; i < 100; ++i)
        store.keep(QByteArray::number(i), QByteArray(90, 'x'), 90);
    QVERIFY(store.bytesHeld() <= 1000);
    QVERIFY(store.bytesHeld() > 0);
    // Key 0 is kept again, so it can be taken twice, and a third take fails.
    store.keep(QByteArray::number(0), QByteArray(90, 'x'), 90);
    std::any symbol;
    QVERIFY(store.take(QByteArray::number(0), &symbol));
    QVERIFY(store.take(QByteArray::number(0), &symbol));
    QCOMPARE(std::any_cast<QByteArray>(symbol), QByteArray(90, 'x'));
    QVERIFY(!store.take(QByteArray::number(0), &symbol));
    QVERIFY(!store.take(QByteArray::number(99), &symbol));
    // Each pass must take at least one of keys 1 to 99 until nothing is held, so every held byte
    // leaves only through take.
    while (store.bytesHeld() > 0) {
        bool took = false;
        for (int i = 1; i < 100; ++i)
            took = store.take(QByteArray::number(i), &symbol) || took;
        QVERIFY(took);
    }
}

void ExportFileRenderTest::pdfPagesHaveTheLabelGeometry_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<int>("pages");
    // Page counts are labels over columns rounded up: 7 labels in 3 columns give 3 pages. Sizes
    // scale with quality, such as 126 × 30 mm at 1 and 756 × 180 at 6.
    QTest::newRow("one column") << 1 << 1 << 3 << QSizeF(40, 30) << 3;
    QTest::newRow("one column at 300%") << 1 << 3 << 2 << QSizeF(120, 90) << 2;
    QTest::newRow("three columns") << 3 << 1 << 7 << QSizeF(126, 30) << 3;
    QTest::newRow("three columns at 600%") << 3 << 6 << 7 << QSizeF(756, 180) << 3;
}

void ExportFileRenderTest::pdfPagesHaveTheLabelGeometry()
{
    QFETCH(int, columns);
    QFETCH(int, quality);
    QFETCH(int, labels);
    QFETCH(QSizeF, page);
    QFETCH(int, pages);
    Geometry geometry;
    geometry.colcount = columns;
    Preview preview = makePreview(geometry, false);
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    // One record with the row's label count as copies.
    render.setTablePrintList({0}, {labels});
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Pdf, quality).outcome,
             int(ExportFileRender::Exported));
    // A PDF export writes a single file without an index.
    QCOMPARE(filesIn(m_dir.path()), QStringList{QStringLiteral("label.pdf")});
    const QList<QSizeF> sizes = pdfPageSizes(base() + QStringLiteral(".pdf"));
    QCOMPARE(sizes.size(), pages);
    for (const QSizeF &size : sizes) {
        QVERIFY2(fitsInWholePoints(size.width(), page.width()), qPrintable(QString::number(size.width())));
        QVERIFY2(fitsInWholePoints(size.height(), page.height()), qPrintable(QString::number(size.height())));
    }
}

void ExportFileRenderTest::pdfLabelsLieWhereTheGeometryPutsThem_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("horoffset");
    QTest::addColumn<double>("veroffset");
    QTest::addColumn<int>("quality");
    QTest::newRow("one column") << 1 << 0.0 << 0.0 << 1;
    QTest::newRow("three columns") << 3 << 0.0 << 0.0 << 1;
    QTest::newRow("three columns, offsets") << 3 << 1.5 << 1.0 << 1;
    QTest::newRow("two columns at 300%") << 2 << 0.0 << 0.0 << 3;
}

void ExportFileRenderTest::pdfLabelsLieWhereTheGeometryPutsThem()
{
    QFETCH(int, columns);
    QFETCH(double, horoffset);
    QFETCH(double, veroffset);
    QFETCH(int, quality);
    Geometry geometry;
    geometry.colcount = columns;
    geometry.horoffset = horoffset;
    geometry.veroffset = veroffset;
    Preview preview = makePreview(geometry, false);
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    // One full page and a last page with one label.
    render.setTablePrintList({0}, {columns + 1});
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Pdf, quality).outcome,
             int(ExportFileRender::Exported));
    QTemporaryDir pagesDir;
    const double dots = 8; // a millimetre
    const QList<QImage> pages = pdfPages(base() + QStringLiteral(".pdf"), dots, pagesDir.path());
    QCOMPARE(pages.size(), 2);
    const int k = quality;
    // Label size in rendered pixels: quality × millimetres × 8. At 300% with the 40 mm width and 2
    // mm spacing pdfCodesReadAsTheirRecordsInOrder assumes, a label is 960 pixels wide and the
    // column step 1008.
    const double labelW = k * geometry.w * dots;
    const double labelH = k * geometry.h * dots;
    const double step = k * (geometry.w + geometry.colspacing) * dots;
    const double x0 = k * horoffset * dots;
    const double y0 = k * veroffset * dots;
    for (int page = 0; page < 2; ++page) {
        const int onPage = page == 0 ? columns : 1;
        for (int column = 0; column < columns; ++column) {
            // Each column gets a region one step wide and the whole page high, where frameIn looks
            // for that label's frame.
            const QRect region(int(column * step), 0, int(step), pages.at(page).height());
            const FrameEdges edges = frameIn(pages.at(page), region);
            // Columns past the labels on the last page must have no dark pixel on the middle row.
            if (column >= onPage) {
                // The rest of the last page stays empty.
                QCOMPARE(edges.left, -1);
                continue;
            }
            const QString where = QStringLiteral("page %1 column %2: %3..%4 x %5..%6")
                                      .arg(page)
                                      .arg(column)
                                      .arg(edges.left)
                                      .arg(edges.right)
                                      .arg(edges.top)
                                      .arg(edges.bottom);
            const double left = column * step + x0;
            // One pixel of tolerance covers rounding of the drawn frame.
            QVERIFY2(qAbs(edges.left - left) <= 1, qPrintable(where));
            QVERIFY2(qAbs(edges.top - y0) <= 1, qPrintable(where));
            // An offset may push the far edges off the page; where they fit
            // they are whole, at their place.
            if (left + labelW <= pages.at(page).width())
                QVERIFY2(qAbs(edges.right - (left + labelW - 1)) <= 1, qPrintable(where));
            if (y0 + labelH <= pages.at(page).height())
                QVERIFY2(qAbs(edges.bottom - (y0 + labelH - 1)) <= 1, qPrintable(where));
        }
    }
}

void ExportFileRenderTest::pdfCodesReadAsTheirRecordsInOrder()
{
    Geometry geometry;
    geometry.colcount = 2;
    Preview preview = makePreview(geometry);
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    // The preview's position does not change the order of the labels on the pages.
    render.setCurrentIndex(3);
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Pdf, 1).outcome, int(ExportFileRender::Exported));
    QTemporaryDir pagesDir;
    // 16 dots per millimetre.
    const QList<QImage> pages = pdfPages(base() + QStringLiteral(".pdf"), 16, pagesDir.path());
    QCOMPARE(pages.size(), 2);
    // Each label cut out on its own, so every symbol is known by its label.
    QStringList labels;
    // A column step of 42 mm is 672 pixels, and each cut is 640 × 480, one label. Labels 0 and 1
    // sit on page 0, label 2 in the first column of page 1.
    const int step = (40 + 2) * 16;
    for (int i = 0; i < 3; ++i) {
        const QString path = pagesDir.filePath(QStringLiteral("label%1.png").arg(i));
        QVERIFY(pages.at(i / 2).copy((i % 2) * step, 0, 40 * 16, 30 * 16).save(path));
        labels.append(path);
    }
    const QList<QStringList> symbols = symbolsIn(labels);
    QCOMPARE(symbols.value(0), expectedSymbols(4, 1));
    QCOMPARE(symbols.value(1), expectedSymbols(4, 2));
    QCOMPARE(symbols.value(2), expectedSymbols(7, 3));
}

void ExportFileRenderTest::columnCountBelowOneCountsAsOne()
{
    Geometry geometry;
    // Zero columns behave as one: two labels give two pages, each one label wide.
    geometry.colcount = 0;
    Preview preview = makePreview(geometry, false);
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({0}, {2});
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Pdf, 1).outcome, int(ExportFileRender::Exported));
    const QList<QSizeF> sizes = pdfPageSizes(base() + QStringLiteral(".pdf"));
    QCOMPARE(sizes.size(), 2);
    QVERIFY(fitsInWholePoints(sizes.first().width(), 40));
}

void ExportFileRenderTest::labelWithoutDataSourceExportsOneLabel()
{
    Preview preview = makePreview(Geometry(), false);
    // The key names a source with no data, yet the print list of one row still yields one file.
    preview.scene->setDataFileKey(QStringLiteral("no-such-source"));
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    // What the dialog hands over for a label without a data source.
    render.setTablePrintList({0}, {1});
    QCOMPARE(exportAndWait(render, base(), ExportFilePaths::Png, 1).outcome, int(ExportFileRender::Exported));
    QCOMPARE(filesIn(m_dir.path()), QStringList{QStringLiteral("label0.png")});
}

void ExportFileRenderTest::defaultWatermarkShowsAndNoneLeavesNothing()
{
    // With a null watermark the paper's watermark is cleared with an empty property; otherwise
    // watermark items are added. Each run uses its own base name, so the files don't overwrite
    // each other.
    const auto exportWith = [this](const WatermarkProperty *watermark, const QString &name) {
        Preview preview = makePreview(Geometry(), false);
        if (watermark)
            WatermarkLayout::addWatermarkItems(preview.scene, watermark);
        else
            preview.paper()->setWatermark(QVariant::fromValue(WatermarkProperty()));
        ExportFileRender render;
        render.setPreviewScene(preview.scene);
        render.setTablePrintList({0}, {1});
        exportAndWait(render, base(name), ExportFilePaths::Png, 3);
        return QImage(base(name) + QStringLiteral("0.png"));
    };
    const QImage plain = exportWith(nullptr, QStringLiteral("plain"));
    WatermarkProperty none;
    const QImage noWatermark = exportWith(&none, QStringLiteral("none"));
    WatermarkProperty standard;
    standard.text = QStringLiteral("Tessra");
    standard.flag = true;
    const QImage marked = exportWith(&standard, QStringLiteral("marked"));
    QVERIFY(!plain.isNull() && !noWatermark.isNull() && !marked.isNull());
    // An empty watermark property must leave the picture pixel for pixel the same as none.
    QCOMPARE(differingPixels(plain, noWatermark), 0);
    // The text, light and turned, across the label's middle.
    QVERIFY(differingPixels(plain, marked) > 300);
    int light = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const int gray = qGray(marked.pixel(x, y));
            // Light gray pixels, between 120 and 250, count as watermark text.
            light += gray > 120 && gray < 250;
        }
    QVERIFY(light > 300);
}

void ExportFileRenderTest::unknownTypeWritesNothingButEnds()
{
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({1}, {1});
    // Type 5 is accepted by requestExport, as exportAndWait returns a real outcome only then, and
    // the finish reports UnknownType.
    const Finish finish = exportAndWait(render, base(), 5, 1);
    QCOMPARE(finish.outcome, int(ExportFileRender::UnknownType));
    QVERIFY(filesIn(m_dir.path()).isEmpty());
}

void ExportFileRenderTest::aQuickFinishIsAnnouncedFromTheRequestersLoop()
{
    // The export ends while the requester is still busy, before it waits: the
    // finish must reach it from its own loop, not pass by on the worker.
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({1}, {1});
    // Filled in on the thread that emits the finish signal, since a direct connection runs there.
    QThread *announcedOn = nullptr;
    connect(&render, &ExportFileRender::exportFinishedSignal, &render,
            [&announcedOn] { announcedOn = QThread::currentThread(); }, Qt::DirectConnection);
    QSignalSpy finished(&render, &ExportFileRender::exportFinishedSignal);
    QCOMPARE(render.requestExport(base(), 5, 0, 1), int(ExportFileRender::Exported));
    // The worker has ended, so the export is over, yet the spy stays empty until this thread's
    // event loop runs.
    QVERIFY(render.workerThread()->wait(30000));
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().at(0).toInt(), int(ExportFileRender::UnknownType));
    // The finish was emitted on the test thread, from its own loop.
    QCOMPARE(announcedOn, QThread::currentThread());
}

void ExportFileRenderTest::unencodableRecordWritesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("PNG") << int(ExportFilePaths::Png);
    QTest::newRow("PDF") << int(ExportFilePaths::Pdf);
}

// A record whose barcode cannot encode stops the export before any file is
// written, naming the first such record and the item.
void ExportFileRenderTest::unencodableRecordWritesNothing()
{
    QFETCH(int, type);
    QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(kDataKey);
    // Two rows of column "1" get text the code cannot encode; only the first is reported.
    columns[QStringLiteral("1")][4] = QStringLiteral("C\u4e2d");
    columns[QStringLiteral("1")][6] = QStringLiteral("C\u6587");
    DatabaseManager::instance()->setMapColumnData(kDataKey, columns);
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1});
    const Finish finish = exportAndWait(render, base(), type, 1);
    QCOMPARE(finish.outcome, int(ExportFileRender::NotEncodable));
    QCOMPARE(finish.failed.size(), 1);
    QVERIFY2(finish.failed.first().startsWith(QStringLiteral("Record 5, item 2 (")), qPrintable(finish.failed.first()));
    QVERIFY2(finish.failed.first().contains(QStringLiteral("cannot be encoded")), qPrintable(finish.failed.first()));
    // No file is written, not even for the labels before the bad record.
    QVERIFY(filesIn(m_dir.path()).isEmpty());
}

void ExportFileRenderTest::zeroLabelsEndAsFailure()
{
    Preview preview = makePreview();
    for (int type : {int(ExportFilePaths::Png), int(ExportFilePaths::Pdf)}) {
        ExportFileRender once;
        once.setPreviewScene(preview.scene);
        // All copies are 0: the request is accepted, and the finish reports NoLabels.
        once.setTablePrintList({1, 2}, {0, 0});
        QCOMPARE(exportAndWait(once, base(), type, 1).outcome, int(ExportFileRender::NoLabels));
    }
    QVERIFY(filesIn(m_dir.path()).isEmpty());
}

void ExportFileRenderTest::folderAtTargetFailsAndLeavesNothingHalfWritten_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QStringList>("written");
    // A folder named label.pdf blocks the only PDF file. For PNG, a folder at label1.png blocks
    // just that label; label0 and label2 are still written.
    QTest::newRow("pdf") << int(ExportFilePaths::Pdf) << QStringLiteral("label.pdf") << QStringList();
    QTest::newRow("png") << int(ExportFilePaths::Png) << QStringLiteral("label1.png")
                         << QStringList{QStringLiteral("label0.png"), QStringLiteral("label2.png")};
}

void ExportFileRenderTest::folderAtTargetFailsAndLeavesNothingHalfWritten()
{
    QFETCH(int, type);
    QFETCH(QString, blocked);
    QFETCH(QStringList, written);
    QVERIFY(QDir(m_dir.path()).mkdir(blocked));
    Preview preview = makePreview();
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    const Finish finish = exportAndWait(render, base(), type, 1);
    QCOMPARE(finish.outcome, int(ExportFileRender::WriteFailed));
    // The failure list names exactly the blocked path.
    QCOMPARE(finish.failed, QStringList{m_dir.filePath(blocked)});
    QStringList expected = written;
    expected.append(blocked);
    expected.sort();
    // No temporary file is left beside the targets, and the folder stands as it was.
    QCOMPARE(filesIn(m_dir.path()), expected);
    QVERIFY(QFileInfo(m_dir.filePath(blocked)).isDir());
    QVERIFY(QDir(m_dir.filePath(blocked)).isEmpty());
}

void ExportFileRenderTest::steppingThePreviewAfterTheHandOverChangesNothing()
{
    // Runs once untouched and once with the preview stepped 150 times, the print list replaced and
    // a watermark added right after the hand-over; the pictures must come out identical.
    const auto exportOnce = [this](const QString &name, bool disturb) {
        Preview preview = makePreview();
        ExportFileRender render;
        render.setPreviewScene(preview.scene);
        render.setTablePrintList({4, 7}, {2, 1});
        QSignalSpy finished(&render, &ExportFileRender::exportFinishedSignal);
        render.requestExport(base(name), ExportFilePaths::Png, 0, 1);
        if (disturb) {
            for (int round = 0; round < 50; ++round) {
                render.setCurrentIndex(round % 3 + 1);
                render.viewNextrecord();
                render.viewPreviousrecord();
            }
            render.setTablePrintList({1}, {1});
            WatermarkProperty mark;
            mark.text = QStringLiteral("late");
            WatermarkLayout::addWatermarkItems(preview.scene, &mark);
        }
        finished.wait(60000);
        QList<QImage> images;
        // A null image results for a file that was not written; the calm run's images are checked
        // for that below.
        for (const QString &path : ExportFilePaths::targetPaths(base(name), ExportFilePaths::Png, 3))
            images.append(QImage(path));
        return images;
    };
    const QList<QImage> calm = exportOnce(QStringLiteral("calm"), false);
    const QList<QImage> disturbed = exportOnce(QStringLiteral("disturbed"), true);
    QCOMPARE(disturbed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!calm.at(i).isNull());
        QCOMPARE(differingPixels(calm.at(i), disturbed.at(i)), 0);
    }
}

void ExportFileRenderTest::previewMayGoRightAfterTheHandOver()
{
    // The worker has all it needs once requestExport returns: the preview,
    // its items and its view can go at once.
    auto preview = std::make_unique<Preview>(makePreview());
    ExportFileRender render;
    render.setPreviewScene(preview->scene);
    render.setTablePrintList({4, 7}, {2, 1});
    QSignalSpy finished(&render, &ExportFileRender::exportFinishedSignal);
    QCOMPARE(render.requestExport(base(), ExportFilePaths::Png, 0, 3), int(ExportFileRender::Exported));
    // Destroys the scene, its items and view while the worker may still be drawing.
    preview.reset();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toInt(), int(ExportFileRender::Exported));
    const QList<QStringList> symbols = symbolsIn(ExportFilePaths::targetPaths(base(), ExportFilePaths::Png, 3));
    QCOMPARE(symbols.value(2), expectedSymbols(7, 3));
}

void ExportFileRenderTest::exportTouchesNeitherThePreviewNorADesignScene()
{
    // A design tab is open, as in the program.
    DesignScene design;
    // Makes the design scene the current one during the export.
    GraphicsScene::setCurrentScene(&design);
    Preview preview = makePreview();
    WatermarkProperty mark;
    mark.text = QStringLiteral("Tessra");
    WatermarkLayout::addWatermarkItems(preview.scene, &mark);
    // The preview's own items were made on the GUI thread while it was current.
    const int designReceivers = design.receiversOf(SIGNAL(selectItemSignal()));
    ThreadGuard guard;
    // Watches the preview scene and its items for signals or events arriving from another thread.
    guard.watchLabel(preview.scene);
    ExportFileRender render;
    render.setPreviewScene(preview.scene);
    render.setTablePrintList({4, 7}, {2, 1});
    render.setCurrentIndex(2);
    QSignalSpy finished(&render, &ExportFileRender::exportFinishedSignal);
    QCOMPARE(render.requestExport(base(), ExportFilePaths::Pdf, 2, 1), int(ExportFileRender::Exported));
    // While the worker builds its label, the design scene's receivers are counted.
    int peakReceivers = designReceivers;
    // qWait runs the event loop, so the finish can be delivered while the count is polled each
    // millisecond.
    while (finished.isEmpty()) {
        peakReceivers = std::max(peakReceivers, design.receiversOf(SIGNAL(selectItemSignal())));
        QTest::qWait(1);
    }
    QCOMPARE(finished.first().first().toInt(), int(ExportFileRender::Exported));
    // Nothing reached the preview's objects from the worker thread.
    QCOMPARE(guard.offThreadCalls(), 0);
    QCOMPARE(peakReceivers, designReceivers);
    // Cleared before the design scene goes out of scope.
    GraphicsScene::setCurrentScene(nullptr);

    // The guard sees an off-thread call when there is one.
    std::thread([&preview] { preview.paper()->setProperty("touched", 1); }).join();
    QVERIFY(guard.offThreadCalls() > 0);
}

TESSRA_TEST(ExportFileRenderTest)

#include "ExportFileRenderTest.moc"
