/*
 * Unit tests for ExportFileScene. They check the empty start state and the data file key. They
 * check that createPaperItem replaces the paper and deletes the old one with its children, and
 * that clearPaper and the scene's destruction delete the whole paper tree. They check that zoom
 * steps stop at their bounds, that setZoomFactor overwrites a view's transform, and that
 * viewzoomFit scales the paper into the viewport with a 45-pixel margin. Tests that need geometry
 * put a shown QGraphicsView on the scene, and deletions are observed through QPointers that turn
 * null.
 */
#include "ExportFileScene.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "RectItem.h"
#include "TestRegistry.h"

#include <QGraphicsView>
#include <QPointer>
#include <QTest>

namespace {

// Builds a w by h paper record at 96 dpi for both drawing and fonts; every other field keeps its
// default.
PaperProperty paperRecord(double w, double h)
{
    PaperProperty paper;
    paper.w = w;
    paper.h = h;
    paper.dpi = 96;
    paper.fontdpi = 96;
    return paper;
}

// A child item whose deletion can be watched.
QPointer<RectItem> addChild(QGraphicsItem *parent)
{
    // Parenting the RectItem to the given item means deleting the parent deletes it too, and the
    // returned QPointer then reads null.
    return new RectItem(parent);
}

} // namespace

class ExportFileSceneTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutPaperAtZoomOne();
    void createPaperItemReplacesThePaperAndItsItems();
    void clearPaperDeletesThePaperWithItsItems();
    void zoomStepsStayWithinTheirBounds();
    void zoomFactorReplacesTheViewsTransform();
    // QtTest runs fitLeavesTheMarginAroundThePaper once for each row this adds.
    void fitLeavesTheMarginAroundThePaper_data();
    void fitLeavesTheMarginAroundThePaper();
    void fitNeedsAViewAPaperAndRoom();
};

void ExportFileSceneTest::startsWithoutPaperAtZoomOne()
{
    ExportFileScene scene;
    QVERIFY(!scene.getPaperItem());
    QCOMPARE(scene.zoomFactor(), 1.0);
    QVERIFY(scene.dataFileKey().isEmpty());
    scene.setDataFileKey(QStringLiteral("orders.xlsx"));
    QCOMPARE(scene.dataFileKey(), QStringLiteral("orders.xlsx"));
    // clearPaper with no paper must still leave the scene empty.
    scene.clearPaper();
    QVERIFY(scene.items().isEmpty());
}

void ExportFileSceneTest::createPaperItemReplacesThePaperAndItsItems()
{
    ExportFileScene scene;
    scene.createPaperItem(paperRecord(40, 30));
    PaperItem *first = scene.getPaperItem();
    QVERIFY(first);
    QCOMPARE(first->scene(), &scene);
    QCOMPARE(first->w(), 40.0);
    // The dpi of 96 from paperRecord must be readable as a QObject property of the paper item.
    QCOMPARE(first->property("dpi").toDouble(), 96.0);
    const QPointer<RectItem> child = addChild(first);

    // The second call must delete the first paper together with its child, leaving only the new
    // paper in the scene.
    scene.createPaperItem(paperRecord(60, 20));
    QVERIFY(!child);
    PaperItem *second = scene.getPaperItem();
    QCOMPARE(second->w(), 60.0);
    QCOMPARE(second->h(), 20.0);
    QCOMPARE(scene.items(), QList<QGraphicsItem *>{second});
}

void ExportFileSceneTest::clearPaperDeletesThePaperWithItsItems()
{
    // Held in a unique_ptr so the scene can be destroyed partway through the test with reset.
    auto scene = std::make_unique<ExportFileScene>();
    scene->createPaperItem(paperRecord(40, 30));
    const QPointer<PaperItem> paper = scene->getPaperItem();
    const QPointer<RectItem> child = addChild(paper);
    // A grandchild proves the deletion reaches below the paper's direct children.
    const QPointer<RectItem> grandChild = addChild(child);
    scene->clearPaper();
    QVERIFY(!paper);
    QVERIFY(!child);
    QVERIFY(!grandChild);
    QVERIFY(!scene->getPaperItem());
    QVERIFY(scene->items().isEmpty());

    // The scene's end takes its paper along.
    scene->createPaperItem(paperRecord(40, 30));
    const QPointer<PaperItem> last = scene->getPaperItem();
    scene.reset();
    QVERIFY(!last);
}

void ExportFileSceneTest::zoomStepsStayWithinTheirBounds()
{
    ExportFileScene scene;
    // A step in takes 1 to 1.25, and a step out brings it back to 1.
    scene.viewzoomIn();
    QCOMPARE(scene.zoomFactor(), 1.25);
    scene.viewzoomOut();
    QCOMPARE(scene.zoomFactor(), 1.0);
    // In steps of a quarter up to 5 at most once past it.
    for (int i = 0; i < 20; ++i)
        scene.viewzoomIn();
    // With steps of 1.25 from 1, 1.25^7 ≈ 4.77 is still below 5 and 1.25^8 ≈ 5.96 is the first
    // value past it, which falls inside this accepted range.
    QVERIFY(scene.zoomFactor() >= 5.0 && scene.zoomFactor() < 5.0 * 1.25);
    const double top = scene.zoomFactor();
    scene.viewzoomIn();
    // At the top, a further step in must leave the factor unchanged.
    QCOMPARE(scene.zoomFactor(), top);
    for (int i = 0; i < 40; ++i)
        scene.viewzoomOut();
    // The factor must end at or below 0.1 but less than one 0.8 step under it.
    QVERIFY(scene.zoomFactor() <= 0.1 && scene.zoomFactor() > 0.1 * 0.8);
}

void ExportFileSceneTest::zoomFactorReplacesTheViewsTransform()
{
    ExportFileScene scene;
    // The scene is larger than the 300 x 200 view, so the view can scroll and its centre can be
    // checked.
    scene.setSceneRect(0, 0, 1000, 800);
    QGraphicsView view(&scene);
    view.resize(300, 200);
    view.show();
    // Setting a rotation first shows that setZoomFactor replaces the transform instead of
    // combining with it.
    view.setTransform(QTransform().rotate(30));
    scene.setZoomFactor(2);
    QCOMPARE(view.transform(), QTransform::fromScale(2, 2));
    QCOMPARE(scene.zoomFactor(), 2.0);
    // The viewport's centre, mapped into the scene, must lie within one pixel of the scene rect's
    // middle.
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    QVERIFY(QLineF(centre, QPointF(500, 400)).length() <= 1);
}

void ExportFileSceneTest::fitLeavesTheMarginAroundThePaper_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // One row per orientation, so width limits the fit in one case and height in the other.
    QTest::newRow("wide label") << 100.0 << 20.0;
    QTest::newRow("tall label") << 20.0 << 100.0;
}

void ExportFileSceneTest::fitLeavesTheMarginAroundThePaper()
{
    QFETCH(double, width);
    QFETCH(double, height);
    ExportFileScene scene;
    QGraphicsView view(&scene);
    view.resize(400, 300);
    view.show();
    scene.createPaperItem(paperRecord(width, height));
    scene.viewzoomFit();
    const QSizeF paper = scene.getPaperItem()->boundingRect().size();
    const QSize viewport = view.viewport()->size();
    // Smaller of the two ratios of free room to paper size; a 400 x 300 viewport with a 100 x 20
    // paper would give min(355/100, 255/20) = 3.55.
    const double expected =
        std::min((viewport.width() - 45) / paper.width(), (viewport.height() - 45) / paper.height());
    QCOMPARE(scene.zoomFactor(), expected);
    QCOMPARE(view.transform(), QTransform::fromScale(expected, expected));
    // The long side leaves exactly the margin.
    const QSizeF shown = paper * expected;
    // The limiting side leaves exactly 45 pixels and the other side leaves more, so the smaller
    // free space is 45.
    const double free = std::min(viewport.width() - shown.width(), viewport.height() - shown.height());
    QVERIFY(qAbs(free - 45) < 1e-6);
}

void ExportFileSceneTest::fitNeedsAViewAPaperAndRoom()
{
    ExportFileScene scene;
    scene.createPaperItem(paperRecord(40, 30));
    // With no view on the scene, fitting leaves the zoom at 1.
    scene.viewzoomFit(); // no view
    QCOMPARE(scene.zoomFactor(), 1.0);

    ExportFileScene bare;
    QGraphicsView bareView(&bare);
    bareView.resize(400, 300);
    bareView.show();
    // A view without any paper also leaves the zoom at 1.
    bare.viewzoomFit(); // no paper
    QCOMPARE(bare.zoomFactor(), 1.0);

    // A view inside a window not laid out yet is smaller than the margin:
    // fitting into it would turn the picture over.
    QWidget window;
    QGraphicsView unshown(&scene, &window);
    // Checks the precondition: the viewport minus 45 is zero or negative here.
    QVERIFY(unshown.viewport()->height() <= 45);
    scene.viewzoomFit();
    QCOMPARE(scene.zoomFactor(), 1.0);
    // The skipped fit must also leave the view's transform untouched, at identity.
    QCOMPARE(unshown.transform(), QTransform());
}
TESSRA_TEST(ExportFileSceneTest)
#include "ExportFileSceneTest.moc"
