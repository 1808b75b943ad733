/*
 * Checks the real X clipboard round trip and how the designer draws on a real X screen. The two
 * clipboard tests copy a text item holding kSample through copyItems and read the result with the
 * xclip tool under the scene's own MIME type; the second then offers those bytes back through
 * xclip and pastes them. The third test zooms the view as the main window would, grabs a
 * screenshot and checks it for paper white, ruler ticks and the blue bands a selected rectangle
 * casts on both rulers. init builds a fresh fixture for each test and cleanup destroys it.
 */
#include "EditingSupport.h"
#include "GraphicsView.h"
#include "HorRulerWidget.h"
#include "SceneClipboard.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>
#include <memory>

using namespace EditingSupport;

namespace {

// Mixes accented Latin letters, a currency sign and two characters outside the Basic Multilingual
// Plane, which take four UTF-8 bytes each and a surrogate pair in QString, so any lossy conversion
// shows.
const QString kSample = QStringLiteral("Größe € 😀 𠀀");

QString xclip()
{
    // An empty path means xclip is not installed; the clipboard tests check for it first.
    return QStandardPaths::findExecutable(QStringLiteral("xclip"));
}

// Runs xclip to its end while this process keeps serving the clipboard.
QByteArray readWithXclip()
{
    // xclip asks this process for the data through the X selection, so a blocking wait would stall
    // the event loop and the request would never be answered; polling with qWait keeps it served.
    QProcess process;
    process.start(xclip(), {"-selection", "clipboard", "-t", SceneClipboard::kMimeType, "-o"});
    // When xclip cannot start, the empty result fails the caller's content checks.
    if (!process.waitForStarted(5000))
        return QByteArray();
    QElapsedTimer clock;
    clock.start();
    // Gives up after ten seconds and returns whatever output has arrived by then.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(20);
    return process.readAllStandardOutput();
}

QImage grab(QWidget *widget)
{
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return widget->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

bool isWhite(QRgb pixel)
{
    // All three channels above 245 count as white, so slightly off-white anti-aliased pixels still
    // pass.
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

bool isBlueBand(QRgb pixel)
{
    // Blue must exceed red by more than 40 and also exceed green: (100,150,200) passes, while a
    // pale (200,200,220) fails.
    return qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel);
}

} // namespace

// The real X clipboard and a designer tab on a real X screen.
class XServerEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, 0, 40, 30)); }
    void cleanup() { m_fixture.reset(); }

    void copiedTextReadsBackAsUtf8();
    void xclipOfferPastesIntact();
    void designerTabOnScreen();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void XServerEditingTest::copiedTextReadsBackAsUtf8()
{
    QVERIFY2(!xclip().isEmpty(), "xclip is missing: tools/setup.sh installs it");
    select(scene(), {text(paper(), QPointF(10, 10), kSample)});
    // copyItems puts the selected text item on the system clipboard in the scene's format.
    scene()->copyItems();
    const QByteArray bytes = readWithXclip();
    // The failure message prints the raw bytes that came back.
    QVERIFY2(bytes.contains(kSample.toUtf8()), bytes.constData());
    QVERIFY(bytes.contains("UTF-8") || bytes.contains("utf-8"));
    // Decoding replaces invalid UTF-8 sequences, so the re-encoded bytes equal the originals only
    // when the data is well-formed UTF-8.
    QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);
}

void XServerEditingTest::xclipOfferPastesIntact()
{
    QVERIFY2(!xclip().isEmpty(), "xclip is missing: tools/setup.sh installs it");
    TextItem *original = text(paper(), QPointF(10, 10), kSample);
    select(scene(), {original});
    scene()->copyItems();
    const QByteArray document = readWithXclip();
    QVERIFY(document.contains(kSample.toUtf8()));
    // The item is deleted and the clipboard emptied, so anything pasted later can only come from
    // xclip's offer.
    scene()->deleteItems();
    QGuiApplication::clipboard()->clear();

    QProcess offer;
    // -quiet keeps xclip in the foreground serving the selection, so this QProcess owns it and
    // kill can stop it.
    offer.start(xclip(), {"-quiet", "-selection", "clipboard", "-t", SceneClipboard::kMimeType, "-i"});
    QVERIFY(offer.waitForStarted(5000));
    offer.write(document);
    offer.closeWriteChannel();
    // Waits until Qt sees the new clipboard owner offering the scene's MIME type before pasting.
    QTRY_VERIFY_WITH_TIMEOUT(
        QGuiApplication::clipboard()->mimeData()->formats().contains(SceneClipboard::kMimeType), 10000);
    scene()->pasteItems(false);
    offer.kill();
    offer.waitForFinished(5000);

    // Pasting leaves the new items selected, which is how the pasted one is found.
    const QList<QGraphicsItem *> pasted = scene()->selectedItems();
    QCOMPARE(pasted.size(), 1);
    QCOMPARE(pasted.first()->toGraphicsObject()->property("textlist").toStringList(), QStringList{kSample});
}

void XServerEditingTest::designerTabOnScreen()
{
    GraphicsView *view = m_fixture->view();
    // The tab as the main window leaves it: fitted to the view, then a
    // selected rectangle on the label.
    view->resetTransform();
    // The zoom is reset to 1 and the scene refitted to the view before the wheel step.
    paper()->setZoomfactor(1);
    scene()->resizeSlot();
    // One step out with Ctrl and the wheel leaves a margin round the paper.
    const QPointF middle(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    // A vertical delta of -120 is one wheel notch backwards, sent with Ctrl held.
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle.toPoint()), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const double zoom = paper()->zoomfactor();
    QVERIFY(zoom > 1);
    // The view's horizontal scale must match the zoom factor the paper records.
    QCOMPARE(view->transform().m11(), zoom);
    view->centerOn(paper());
    RectItem *item = rect(paper(), QRectF(30, 25, 60, 40));
    select(scene(), {item});
    // Gives the view time to paint the selection and the ruler bands before the grab.
    QTest::qWait(300);
    const QImage shot = grab(view);
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    QVERIFY(shot.save(QStringLiteral(TESSRA_ARTIFACT_DIR "/designer-tab.png")));

    // Paper white where the paper rectangle puts it: its zoomed size about
    // the centre of the screen rectangle the scene spans.
    const QRectF paperRect = paper()->getPaperRect();
    // The paper's on-screen box must match the zoomed paper rectangle within two pixels each way.
    const QRect onScreen = view->mapFromScene(paper()->sceneBoundingRect()).boundingRect();
    QVERIFY(std::abs(onScreen.width() - paperRect.width()) <= 2);
    QVERIFY(std::abs(onScreen.height() - paperRect.height()) <= 2);
    const QRect itemOnScreen = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    // Inside its edges, clear of the rounded corners, the rulers and the item.
    for (const QPoint &probe : {QPoint(onScreen.left() + 6, onScreen.bottom() - 40),
                                QPoint(onScreen.right() - 6, onScreen.center().y()),
                                QPoint(onScreen.center().x(), onScreen.bottom() - 6),
                                QPoint(onScreen.center().x() + 80, onScreen.top() + 40)}) {
        // Each probe must lie off the item's box widened by three pixels, so a white failure
        // points at the paper, not the item.
        QVERIFY2(!itemOnScreen.adjusted(-3, -3, 3, 3).contains(probe), "probe on the item");
        QVERIFY2(isWhite(shot.pixel(probe)),
                 qPrintable(QStringLiteral("(%1, %2) not white").arg(probe.x()).arg(probe.y())));
    }
    // Six pixels outside the left and right edges the background must not be white, so the white
    // found inside really is the paper.
    QVERIFY(!isWhite(shot.pixel(onScreen.left() - 6, onScreen.center().y())));
    QVERIFY(!isWhite(shot.pixel(onScreen.right() + 6, onScreen.center().y())));

    // Numbered ticks at the columns of 0, 10, 20, 30 and 40 mm.
    HorRulerWidget::Reading reading;
    QVERIFY(view->horRuler()->read(&reading));
    // perMillimetre converts 40 mm at 96 dpi to pixels, divides back by 40 and multiplies by the
    // zoom, giving screen pixels per millimetre.
    const double origin = RulerScale::origin(reading.scale);
    const double perMillimetre = UnitConversion::itemMMToPixel(40, 96) / 40 * zoom;
    for (int mm = 0; mm <= 40; mm += 10) {
        const int column = int(origin + mm * perMillimetre);
        // Each tick column must lie within two pixels of the paper's left edge plus the same
        // offset, tying the ruler to the paper.
        QVERIFY(qAbs(column - onScreen.left() - int(mm * perMillimetre)) <= 2);
        // A grey level under 128 in pixel row 5 counts as a drawn tick.
        QVERIFY2(qGray(shot.pixel(column, 5)) < 128, qPrintable(QStringLiteral("no tick at %1 mm").arg(mm)));
    }
    // The band over the rectangle on both rulers, and none beside it.
    QVERIFY(isBlueBand(shot.pixel(itemOnScreen.center().x(), 20)));
    // Row 20 lies on the horizontal ruler and column 20 on the vertical one; each band is checked
    // over the rectangle's centre and 15 pixels past its far edge.
    QVERIFY(!isBlueBand(shot.pixel(itemOnScreen.right() + 15, 20)));
    QVERIFY(isBlueBand(shot.pixel(20, itemOnScreen.center().y())));
    QVERIFY(!isBlueBand(shot.pixel(20, itemOnScreen.bottom() + 15)));
}

TESSRA_TEST(XServerEditingTest)
#include "XServerEditingTest.moc"
