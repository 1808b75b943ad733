/*
 * Checks the vertical ruler at two levels. The first is RulerScale's arithmetic, fed with inputs
 * built by scaleOf. The second is VerRulerWidget, which reads the current GraphicsScene's paper
 * and selection into a Reading and paints ticks from it. DesignDocument creates a scene, a view
 * and a ruler and registers the scene as current for its lifetime, so the ruler has something to
 * read. Painting is checked by rendering the ruler into a transparent image, listing the dark rows
 * in one pixel column and comparing them with the tick positions computed from the same Reading.
 */
#include "GraphicsScene.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "RulerScale.h"
#include "TestRegistry.h"
#include "UnitConversion.h"
#include "VerRulerWidget.h"
#include "WidgetTestSupport.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>

#include <cmath>
#include <limits>

namespace {

// Centres the paper on a 600 px ruler at 96 dpi, so the origin depends only on paperExtent, which
// grows in step with zoom.
RulerScale::Input scaleOf(double length, double zoom)
{
    RulerScale::Input input;
    input.zoom = zoom;
    input.dpi = 96;
    input.length = length;
    input.paperExtent = UnitConversion::itemMMToPixel(length, 96) * zoom;
    input.paperCentre = 300;
    input.rulerCentre = 300;
    input.rulerHeight = 600;
    return input;
}

QList<int> millimetres(const QVector<RulerScale::Tick> &ticks)
{
    QList<int> result;
    for (const RulerScale::Tick &tick : ticks)
        result << tick.millimetre;
    return result;
}

// One design document: a scene with its paper, shown in a view that carries the
// ruler at its left edge as the design view does.
struct DesignDocument
{
    explicit DesignDocument(double w, double h, double zoom, int rotate = 0)
    {
        PaperProperty property;
        property.w = w;
        property.h = h;
        property.dpi = 96;
        property.zoomfactor = zoom;
        property.rotate = rotate;
        scene.createPaperItem(property);
        view.setScene(&scene);
        view.resize(500, 400);
        // The ruler is a child of the view, placed at its left edge and as tall as the view, which
        // gives the 400 px rulerHeight the tests expect.
        ruler.setGeometry(0, 0, 30, 400);
        // The ruler reads whichever scene is current. The destructor resets it so that no pointer
        // to a destroyed scene stays registered for later tests.
        GraphicsScene::setCurrentScene(&scene);
    }
    ~DesignDocument() { GraphicsScene::setCurrentScene(nullptr); }

    GraphicsScene scene;
    QGraphicsView view;
    // Declared after the view, so it is built with the view as its parent and destroyed before the
    // view and the scene.
    VerRulerWidget ruler{&view};
};

// Rows of the ruler's picture with ink in the given column.
QList<int> inkedRows(const QImage &image, int column)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        // Only a visible pixel darker than mid grey counts as ink, so the transparent fill and a
        // light background both count as empty.
        if (qAlpha(image.pixel(column, y)) > 0 && qGray(image.pixel(column, y)) < 128)
            rows << y;
    }
    return rows;
}

QImage picture(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, so render does not fill in the window background; any
    // background in the image is painted by the ruler itself.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// The vertical ruler's millimetre scale and what it paints for the scene in front.
class RulerTest : public QObject
{
    Q_OBJECT

private slots:
    void ticksRunFromZeroToTheLastWholeMillimetre_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("last");
        // Ticks run from 0 to the largest whole millimetre within the length: 30.5 mm gives 0 to
        // 30, which is 31 ticks.
        QTest::newRow("25 mm") << 25.0 << 26 << 25;
        QTest::newRow("30.5 mm") << 30.5 << 31 << 30;
        QTest::newRow("1 mm") << 1.0 << 2 << 1;
    }

    void ticksRunFromZeroToTheLastWholeMillimetre()
    {
        QFETCH(double, length);
        QFETCH(int, count);
        QFETCH(int, last);
        const QVector<RulerScale::Tick> ticks = RulerScale::ticks(scaleOf(length, 1.25));
        QCOMPARE(ticks.size(), count);
        QCOMPARE(ticks.first().millimetre, 0);
        QCOMPARE(ticks.last().millimetre, last);
    }

    void positionsAreTheWholeLengthInProportion_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("3") << 3.0;
    }

    void positionsAreTheWholeLengthInProportion()
    {
        QFETCH(double, zoom);
        const RulerScale::Input input = scaleOf(25, zoom);
        const double origin = RulerScale::origin(input);
        // The origin is where 0 mm falls on the ruler. With equal paper and ruler centres, it is
        // half the space left around the paper: (600 - paperExtent) / 2.
        QCOMPARE(origin, (600 - input.paperExtent) * 0.5);
        const double lengthPixels = UnitConversion::itemMMToPixel(25, 96);
        for (const RulerScale::Tick &tick : RulerScale::ticks(input))
            QCOMPARE(tick.position, int(lengthPixels * tick.millimetre * zoom / 25 + origin));
        // The paper's 25 mm edge lies one paper extent below its 0 mm edge.
        QCOMPARE(RulerScale::ticks(input).last().position, int(origin + input.paperExtent));
    }

    void paperWithoutLengthHasNoTicks_data()
    {
        QTest::addColumn<double>("length");
        // A length that is not finite, or not positive, yields an empty tick list.
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -3.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }

    void paperWithoutLengthHasNoTicks()
    {
        QFETCH(double, length);
        QVERIFY(RulerScale::ticks(scaleOf(length, 2.0)).isEmpty());
    }

    void millimetreTicksOnlyAboveZoomOne()
    {
        QVERIFY(!RulerScale::showsMillimetres(0.5));
        QVERIFY(!RulerScale::showsMillimetres(1.0));
        QVERIFY(RulerScale::showsMillimetres(1.25));
        // At zoom 1 the list still holds every whole millimetre, even though showsMillimetres is
        // false. Painting decides which of them are drawn.
        QCOMPARE(millimetres(RulerScale::ticks(scaleOf(20, 1))),
                 (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    }

    void withoutADocumentTheRulerStaysEmpty()
    {
        GraphicsScene::setCurrentScene(nullptr);
        QGraphicsView view;
        VerRulerWidget ruler(&view);
        ruler.setGeometry(0, 0, 30, 300);
        VerRulerWidget::Reading reading;
        // Without a current scene, read fails and the ruler paints only its own background colour.
        QVERIFY(!ruler.read(&reading));
        // Its own background only, which hides the scene under it: no tick, no band.
        const QImage image = picture(ruler);
        const QColor background = ruler.palette().color(ruler.backgroundRole());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), background);
    }

    void uprightPaperCountsItsHeight()
    {
        DesignDocument document(60, 25, 1.25);
        VerRulerWidget::Reading reading;
        QVERIFY(document.ruler.read(&reading));
        QCOMPARE(reading.scale.length, 25.0);
        const QRectF paper = document.scene.getPaperItem()->getPaperRect();
        QCOMPARE(reading.scale.paperExtent, paper.height());
        QCOMPARE(reading.scale.paperCentre, paper.center().y());
        // rulerCentre is the scene coordinate under the middle pixel of a 30 by 400 ruler: (30 -
        // 1) / 2 and (400 - 1) / 2, rounded down.
        QCOMPARE(reading.scale.rulerCentre, document.view.mapToScene(QPoint(14, 199)).y());
        QCOMPARE(reading.scale.rulerHeight, 400);
    }

    void turnedPaperCountsItsWidth()
    {
        // When the paper is turned by 90 degrees, the vertical ruler spans its 60 mm width and
        // reads x coordinates.
        DesignDocument document(60, 25, 1.25, 90);
        VerRulerWidget::Reading reading;
        QVERIFY(document.ruler.read(&reading));
        QCOMPARE(reading.scale.length, 60.0);
        const QRectF paper = document.scene.getPaperItem()->getPaperRect();
        QCOMPARE(reading.scale.paperExtent, paper.width());
        QCOMPARE(reading.scale.paperCentre, paper.center().x());
        QCOMPARE(reading.scale.rulerCentre, document.view.mapToScene(QPoint(14, 199)).x());
    }

    void bandCoversTheSelectionScaledByTheZoom()
    {
        DesignDocument document(60, 25, 2.0);
        auto *item = document.scene.addRect(QRectF(0, 0, 40, 30));
        item->setPos(250, 220);
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        VerRulerWidget::Reading reading;
        QVERIFY(document.ruler.read(&reading));
        // With nothing selected, the band has no height.
        QCOMPARE(reading.selectionBand.height(), 0.0);

        item->setSelected(true);
        QVERIFY(document.ruler.read(&reading));
        const QRectF selected = item->sceneBoundingRect();
        const QPointF origin = document.view.mapToScene(QPoint(0, 0));
        // The band's top is the selection's distance below the view's top-left scene point, times
        // the zoom. For example, an item at scene y 220 with the view's origin at scene y o starts
        // at (220 - o) * 2 px.
        QCOMPARE(reading.selectionBand.top(), (selected.y() - origin.y()) * 2.0);
        QCOMPARE(reading.selectionBand.height(), selected.height() * 2.0);
        QCOMPARE(reading.selectionBand.left(), 0.0);
    }

    void paintsLongTicksAtZoomOneAndEveryMillimetreAbove()
    {
        for (double zoom : {1.0, 1.5}) {
            DesignDocument document(40, 25, zoom);
            VerRulerWidget::Reading reading;
            QVERIFY(document.ruler.read(&reading));
            QList<int> expectedShort, expectedLong;
            for (const RulerScale::Tick &tick : RulerScale::ticks(reading.scale)) {
                if (tick.position >= 0 && tick.position < 400) {
                    (RulerScale::isNumbered(tick.millimetre) ? expectedLong : expectedShort) << tick.position;
                }
            }
            QVERIFY(expectedLong.size() >= 2);
            QVERIFY(expectedShort.size() >= 15);
            const QImage image = picture(document.ruler);
            // Column 5 lies beyond a short tick (30 / 8 px) and within a long one (30 / 4 px).
            QCOMPARE(inkedRows(image, 5), expectedLong);
            // Column 1 is within both tick lengths, so it shows every long tick, and the short
            // ticks only above zoom 1.
            QList<int> all = zoom > 1.0 ? expectedShort + expectedLong : expectedLong;
            std::sort(all.begin(), all.end());
            QCOMPARE(inkedRows(image, 1), all);
        }
    }

    void zeroLengthPaperPaintsNoTick()
    {
        // A paper 0 mm tall, upright, gives a length of zero, so nothing is inked even though a
        // document exists.
        DesignDocument document(40, 0, 2.0);
        const QImage image = picture(document.ruler);
        QVERIFY(inkedRows(image, 1).isEmpty());
    }
};

TESSRA_TEST(RulerTest)
#include "RulerTest.moc"
