/*
 * Checks the designer view's rulers, its zoom and zoom limits, and the mouse wheel, against values
 * worked out from the view itself. Each test opens a fresh SceneViewFixture through open, which
 * resets the view to an unscaled transform, turns it a quarter for turned paper and sets the
 * paper's zoom to 1. zoomTo changes the paper's zoom, tells the scene the old and new factors and
 * centres on the paper. Rulers are checked through their geometry, their selection bands and the
 * inked pixel columns of rendered images.
 */
#include "EditingSupport.h"
#include "GraphicsView.h"
#include "HorRulerWidget.h"
#include "MainWidget.h"
#include "TestRegistry.h"
#include "UnitConversion.h"
#include "VerRulerWidget.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

using namespace EditingSupport;

namespace {

QImage picture(QWidget &widget)
{
    // The transparent fill keeps untouched pixels at alpha 0, so inkedColumns skips them.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Columns of the ruler's picture with dark ink in the given row.
QList<int> inkedColumns(const QImage &image, int row)
{
    QList<int> columns;
    // A pixel counts as ink when anything was drawn there and its gray level is below 128. An
    // opaque black tick counts, while a transparent or light pixel does not.
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, row)) > 0 && qGray(image.pixel(x, row)) < 128)
            columns << x;
    return columns;
}

void wheel(QWidget *viewport, int delta, Qt::KeyboardModifiers modifiers)
{
    // The event is aimed at the middle of the viewport with a vertical angle delta, where 120 is
    // one wheel notch, and no pixel delta. sendEvent delivers it before returning.
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

// The designer view's rulers along its own edges, the zoom and its limits,
// and the wheel.
class ViewRulerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_fixture.reset(); }

    void rulersLieAlongTheViewsOwnEdges();
    void rulersCoverTheZoomedScene();
    void horizontalTicksFallWhereTheMillimetresAre_data();
    void horizontalTicksFallWhereTheMillimetresAre();
    void bandCoversTheSelectionOnBothRulers_data();
    void bandCoversTheSelectionOnBothRulers();
    void zoomLimits_data();
    void zoomLimits();
    void zoomFromZeroChangesNothing();
    void ctrlWheelZoomsTheWheelScrolls();
    void onlyARealSizeChangeIsReported();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }
    GraphicsView *view() const { return m_fixture->view(); }
    void open(double w, double h, int rotate = 0)
    {
        m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, rotate, w, h));
        // The view starts unscaled at zoom 1, turned as the paper is shown.
        view()->resetTransform();
        if (rotate)
            view()->rotate(90);
        paper()->setZoomfactor(1);
    }
    void zoomTo(double zoom)
    {
        // The old factor is read before it is overwritten, because the scene needs both values.
        const double old = paper()->zoomfactor();
        paper()->setZoomfactor(zoom);
        scene()->setZoomFactor(old, zoom);
        view()->centerOn(paper());
    }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void ViewRulerTest::rulersLieAlongTheViewsOwnEdges()
{
    open(40, 30);
    view()->resize(640, 480);
    // QTRY_COMPARE waits for the layout that follows the resize. Both rulers are 30 px thick,
    // start at the view's corner and overlap there.
    QTRY_COMPARE(view()->horRuler()->geometry(), QRect(0, 0, 640, 30));
    QCOMPARE(view()->verRuler()->geometry(), QRect(0, 0, 30, 480));
    QCOMPARE(view()->horRuler()->parentWidget(), view());
}

void ViewRulerTest::rulersCoverTheZoomedScene()
{
    open(40, 30);
    view()->resize(640, 480);
    // Zoomed in, the paper fills the whole viewport, under the rulers too.
    zoomTo(8);
    const QImage shot = view()->grab().toImage();
    const QColor paperColour = shot.pixelColor(320, 300);
    const QColor rulerColour = view()->horRuler()->palette().color(view()->horRuler()->backgroundRole());
    // If the paper and the ruler shared a colour, the pixel checks below would prove nothing.
    QVERIFY(paperColour != rulerColour);
    // Rows and columns of the rulers clear of ticks and numbers show the ruler.
    for (const QPoint &at : {QPoint(320, 28), QPoint(600, 29), QPoint(28, 300), QPoint(29, 470)})
        QCOMPARE(shot.pixelColor(at), rulerColour);
}

void ViewRulerTest::horizontalTicksFallWhereTheMillimetresAre_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("rotate");
    QTest::addColumn<double>("width");
    for (double zoom : {0.4, 1.0, 1.25, 3.05})
        for (int rotate : {0, 90})
            QTest::newRow(qPrintable(QStringLiteral("zoom %1, %2°").arg(zoom).arg(rotate)))
                << zoom << rotate << 40.0;
    QTest::newRow("0 mm") << 2.0 << 0 << 0.0;
    QTest::newRow("0 mm turned") << 2.0 << 90 << 40.0;
}

void ViewRulerTest::horizontalTicksFallWhereTheMillimetresAre()
{
    QFETCH(double, zoom);
    QFETCH(int, rotate);
    QFETCH(double, width);
    // In the "0 mm turned" row the width stays 40 and the height becomes 0, because the turned
    // horizontal ruler measures the paper's height.
    const double height = QByteArray(QTest::currentDataTag()) == "0 mm turned" ? 0.0 : 30.0;
    open(width, height, rotate);
    zoomTo(zoom);
    HorRulerWidget *ruler = view()->horRuler();

    // Where each millimetre should be, worked out here from the view itself.
    const QRect r = ruler->rect();
    // This is the ruler's centre in scene coordinates, used to place millimetre 0 along the ruler.
    const QPointF c = view()->mapToScene(QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2));
    const QRectF pr = paper()->getPaperRect();
    // Upright, the ruler runs along the width. Turned, it runs along the height, and origin is
    // where millimetre 0 falls.
    const double length = rotate ? height : width;
    const double origin = rotate ? (r.width() - pr.height()) / 2 - (pr.y() + pr.height() / 2 - c.y()) * zoom
                                 : (pr.x() + pr.width() / 2 - c.x()) * zoom + (r.width() - pr.width()) / 2;
    QList<int> numbered, all;
    // With zero length the loop does not run and both lists stay empty, so the ruler must show no
    // ink at all.
    for (int i = 0; length > 0 && i <= length; ++i) {
        // itemMMToPixel(length, 96) / length is pixels per millimetre. At zoom 2, millimetre 10
        // lies 20 such units past origin.
        const int x = int(origin + zoom * i * UnitConversion::itemMMToPixel(length, 96) / length);
        if (x < 0 || x >= r.width())
            continue;
        // Every millimetre gets a tick above zoom 1, and only every tenth one otherwise. For a 40
        // mm length fully in view, zoom 1.25 gives 41 ticks and 5 numbers, and zoom 1.0 gives 5 of
        // each.
        if (zoom > 1 || i % 10 == 0)
            all << x;
        if (i % 10 == 0)
            numbered << x;
    }
    if (length > 0)
        QVERIFY(numbered.size() >= 2);
    const QImage image = picture(*ruler);
    // Row 5 carries ink only from the numbered ticks, while row 1 is crossed by every tick.
    QCOMPARE(inkedColumns(image, 5), numbered);
    // The image yields each column once in ascending order, so the expected columns are sorted and
    // duplicates dropped.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    QCOMPARE(inkedColumns(image, 1), all);
}

void ViewRulerTest::bandCoversTheSelectionOnBothRulers_data()
{
    QTest::addColumn<int>("rotate");
    QTest::newRow("upright") << 0;
    QTest::newRow("turned") << 90;
}

void ViewRulerTest::bandCoversTheSelectionOnBothRulers()
{
    QFETCH(int, rotate);
    open(40, 30, rotate);
    zoomTo(2);
    RectItem *item = rect(paper(), QRectF(20, 10, 40, 30));
    HorRulerWidget *ruler = view()->horRuler();
    // With nothing selected the band has zero width.
    QCOMPARE(ruler->getSelectionMarkRect().width(), 0.0);
    select(scene(), {item});
    const QRectF band = ruler->getSelectionMarkRect().normalized();
    // The band spans the item's extent as the viewport shows it.
    const QRect shown = view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    // One pixel of slack on the left and two on the right absorb rounding. The band's height is
    // one less than the ruler's 30 px.
    QVERIFY2(std::abs(band.left() - shown.left()) <= 1,
             qPrintable(QString::number(band.left() - shown.left())));
    QVERIFY(std::abs(band.right() - shown.right()) <= 2);
    QCOMPARE(band.height(), 29.0);
    VerRulerWidget::Reading reading;
    // read must succeed before its band can be trusted.
    QVERIFY(view()->verRuler()->read(&reading));
    const QRectF vertical = reading.selectionBand.normalized();
    QVERIFY(std::abs(vertical.top() - shown.top()) <= 1);
    QVERIFY(std::abs(vertical.bottom() - shown.bottom()) <= 2);
}

void ViewRulerTest::zoomLimits_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<bool>("zoomOut");
    QTest::newRow("16") << 16.0 << false << true;
    QTest::newRow("0.5") << 0.5 << true << false;
    QTest::newRow("1") << 1.0 << true << true;
}

void ViewRulerTest::zoomLimits()
{
    QFETCH(double, zoom);
    QFETCH(bool, zoomIn);
    QFETCH(bool, zoomOut);
    open(40, 30);
    zoomTo(zoom);
    // The view is unturned here, so m11 is the horizontal scale and must equal the zoom.
    QCOMPARE(view()->transform().m11(), zoom);
    MainWidget *window = m_fixture->mainWidget();
    // At 16 zooming in is off, at 0.5 zooming out is off, and at 1 both are on.
    QCOMPARE(window->actionState(GraphicsScene::kZoomInActionId).toBool(), zoomIn);
    QCOMPARE(window->actionState(GraphicsScene::kZoomOutActionId).toBool(), zoomOut);
}

void ViewRulerTest::zoomFromZeroChangesNothing()
{
    open(40, 30);
    zoomTo(2);
    const QTransform before = view()->transform();
    // An old factor of 0 must leave the view's transform as it was.
    scene()->setZoomFactor(0, 5);
    QCOMPARE(view()->transform(), before);
}

void ViewRulerTest::ctrlWheelZoomsTheWheelScrolls()
{
    open(40, 30);
    zoomTo(4);
    QScrollBar *vertical = view()->verticalScrollBar();
    // At zoom 4 the scene is larger than the viewport, so there is room to scroll.
    QVERIFY(vertical->maximum() > 0);
    const int scrolled = vertical->value();
    // With Ctrl held, one notch up zooms from 4 to 5 and one notch down returns to 4, and the
    // view's scale follows.
    wheel(view()->viewport(), 120, Qt::ControlModifier);
    QCOMPARE(paper()->zoomfactor(), 5.0);
    QCOMPARE(view()->transform().m11(), 5.0);
    wheel(view()->viewport(), -120, Qt::ControlModifier);
    QCOMPARE(paper()->zoomfactor(), 4.0);
    const int before = vertical->value();
    Q_UNUSED(scrolled);
    // Without Ctrl, a notch down scrolls further down and leaves the zoom alone.
    wheel(view()->viewport(), -120, Qt::NoModifier);
    QVERIFY(vertical->value() > before);
    QCOMPARE(paper()->zoomfactor(), 4.0);
}

void ViewRulerTest::onlyARealSizeChangeIsReported()
{
    open(40, 30);
    QSignalSpy resized(view(), &GraphicsView::resizeSignal);
    view()->resize(700, 500);
    // QTRY_COMPARE waits for the resize event that the real change sends.
    QTRY_COMPARE(resized.count(), 1);
    // An event whose old and new sizes are equal must not be reported.
    QResizeEvent same(view()->size(), view()->size());
    QApplication::sendEvent(view(), &same);
    QCOMPARE(resized.count(), 1);
    // The scene fits the label again on the reported change.
    scene()->resizeSlot();
    const double fit = m_fixture->mainWidget()->getFitZoomFactor(40, 30, 0, 96);
    // The expected zoom comes from getFitZoomFactor with the same 40 by 30 unturned paper and 96
    // that open used.
    QCOMPARE(paper()->zoomfactor(), fit);
}

TESSRA_TEST(ViewRulerTest)
#include "ViewRulerTest.moc"
