/*
 * Drives the real main window, through a ControllerFixture, on a label of 500 mixed items and
 * checks that one action changing the selection builds the property panel once and makes the scene
 * react once. Reactions holds signal spies on ItemManager::panelBuilt and
 * GraphicsScene::selectionShown. Tests create it only after setup and processEvents, so setup's
 * own signals are not counted. kActions pairs an optional preparation with the action under test
 * and the selection it must leave, and the data-driven test replays each row. Other tests compare
 * the panel's position and size record with the items' outline in millimetres, and check that a
 * keyboard nudge and its undo refresh that record once without rebuilding the panel.
 */
#include "ControllerFixture.h"
#include "GraphicsView.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "LocationSizeStruct.h"
#include "MixedLabelItems.h"
#include "PaperItem.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <cmath>
#include <functional>

namespace {

// Every expected selection count below is 500 or derived from it, and init checks that the label
// really holds this many items.
constexpr int kItems = 500;

// Sizes and places differ from item to item, so the panel's numbers for the
// whole selection are its outline, not any one item's.
MixedItemBox boxOf(int i)
{
    // Lays the items on a 25-column grid with a pitch of 12 in the first two fields, and cycles
    // the next two with periods 7 and 5. For i = 26 the box is 18, 18, 9, 4 with last field 27, so
    // no two items share a place.
    return MixedItemBox{6.0 + (i % 25) * 12, 6.0 + (i / 25) * 12, 4.0 + i % 7, 3.0 + i % 5, i + 1};
}

void fillLabel(PaperItem *paper)
{
    for (int i = 0; i < kItems; ++i)
        addMixedItem(paper, i, boxOf(i), 8);
}

QList<QPointF> positionsOf(const QList<QGraphicsItem *> &items)
{
    QList<QPointF> positions;
    for (const QGraphicsItem *item : items)
        positions.append(item->pos());
    return positions;
}

// A drag of the left button over the canvas, as the mouse makes it.
void rubberBand(QGraphicsView *view, const QRectF &sceneArea)
{
    QWidget *viewport = view->viewport();
    const QPoint from = view->mapFromScene(sceneArea.topLeft());
    const QPoint to = view->mapFromScene(sceneArea.bottomRight());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Four intermediate moves at quarter steps, each with no button of its own but the left button
    // held, so the scene sees a drag in progress; the rubber-band row in kActions allows up to 5
    // scene reactions because of them.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

// What the user sees change: panels built for a selection, the scene's
// reactions to it and the panel's re-readings of the position and size row.
struct Reactions
{
    // Both spies start counting when constructed, so a test builds Reactions only after its setup
    // has run.
    explicit Reactions(GraphicsScene *scene)
        : builds(ItemManager::getInstance(), &ItemManager::panelBuilt),
          shown(scene, &GraphicsScene::selectionShown)
    {
    }
    QSignalSpy builds;
    QSignalSpy shown;
};

struct SceneAction
{
    const char *name;
    // Optional; nullptr means act runs on the label exactly as init left it.
    std::function<void(MainWidget *, GraphicsScene *)> prepare;
    std::function<void(MainWidget *, GraphicsScene *)> act;
    // The selection the action leaves.
    int selected;
    // How often the scene may take in the selection: more than once only
    // where the mouse keeps changing it while the button is down.
    int reactionsAtMost;
};

void selectAll(MainWidget *main, GraphicsScene *)
{
    main->action_allselect_triggered();
}

void selectAndGroup(MainWidget *main, GraphicsScene *)
{
    main->action_allselect_triggered();
    main->action_group_triggered();
}

// Rows for the data-driven test; a row whose action leaves nothing selected must build no panel,
// as that test checks.
const SceneAction kActions[] = {
    {"select-all", nullptr, selectAll, kItems, 1},
    {"rubber band",
     nullptr,
     [](MainWidget *, GraphicsScene *scene) {
         // The drag starts one scene unit inside the paper's top-left corner and spans 320 by 260
         // scene units; the row expects all 500 items to be selected by it.
         const QRectF paper = scene->getPaperItem()->boundingRect();
         rubberBand(scene->views().first(), QRectF(paper.topLeft() + QPointF(1, 1), QSizeF(320, 260)));
     },
     kItems, 5},
    {"paste",
     [](MainWidget *main, GraphicsScene *) {
         main->action_allselect_triggered();
         main->action_copy_triggered();
     },
     [](MainWidget *main, GraphicsScene *) { main->action_paste_triggered(false); }, kItems, 1},
    {"undo of paste",
     [](MainWidget *main, GraphicsScene *) {
         main->action_allselect_triggered();
         main->action_copy_triggered();
         main->action_paste_triggered(false);
     },
     [](MainWidget *main, GraphicsScene *) { main->action_undo_triggered(); }, 0, 1},
    {"group", selectAll, [](MainWidget *main, GraphicsScene *) { main->action_group_triggered(); }, 1, 1},
    {"undo of group", selectAndGroup, [](MainWidget *main, GraphicsScene *) { main->action_undo_triggered(); },
     0, 1},
    {"ungroup", selectAndGroup, [](MainWidget *main, GraphicsScene *) { main->action_ungroup_triggered(); }, 0,
     1},
    {"undo of ungroup",
     [](MainWidget *main, GraphicsScene *scene) {
         selectAndGroup(main, scene);
         main->action_ungroup_triggered();
     },
     [](MainWidget *main, GraphicsScene *) { main->action_undo_triggered(); }, 1, 1},
    {"delete", selectAll, [](MainWidget *main, GraphicsScene *) { main->action_del_triggered(); }, 0, 1},
};

} // namespace

// A label of 500 items in the real main window: whatever one action does to
// every item, the panel is built, and its values read, once for it.
class ControllerSelectionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ControllerFixture> m_fixture;
    GraphicsScene *m_scene = nullptr;

    MainWidget *main() const { return m_fixture->main(); }
    QList<QGraphicsItem *> labelItems() const { return m_scene->getPaperItem()->childItems(); }
    // Converts with the paper's dpi property, the same figure against which the panel's millimetre
    // values are checked.
    double mm(double pixels) const
    {
        return UnitConversion::itemPixelToMM(pixels, m_scene->getPaperItem()->property("dpi").toDouble());
    }

private slots:
    void init()
    {
        // Each test gets a new fixture and a 120 by 100 label (the w and h of PaperProperty)
        // filled with the 500 items; processEvents then lets work queued by the filling run before
        // any spy exists.
        m_fixture = std::make_unique<ControllerFixture>();
        PaperProperty paper;
        paper.w = 120;
        paper.h = 100;
        m_scene = m_fixture->newLabel(paper);
        QVERIFY(m_scene && m_scene->getPaperItem());
        fillLabel(m_scene->getPaperItem());
        QCOMPARE(labelItems().size(), kItems);
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        m_scene = nullptr;
        m_fixture.reset();
    }

    void selectAllShowsTheWholeSelectionOnce()
    {
        const Reactions reactions(m_scene);
        main()->action_allselect_triggered();
        QCOMPARE(m_scene->selectedItems().size(), kItems);
        QCOMPARE(reactions.builds.count(), 1);
        QCOMPARE(reactions.shown.count(), 1);

        // The one panel is the selection's: its row shows the outline of
        // all 500 items, since no two share their place and size.
        ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget();
        // The panelBuilt signal carries the built panel as its first argument, and the manager
        // must still hold that same panel.
        QCOMPARE(panel, reactions.builds.first().first().value<ItemProWidget *>());
        QRectF outline;
        // A null QRectF is ignored by the union, so the first |= simply takes the first item's
        // rectangle.
        for (QGraphicsItem *item : labelItems()) {
            const QGraphicsObject *object = item->toGraphicsObject();
            outline |= QRectF(item->pos(), QSizeF(object->property("w").toDouble(), object->property("h").toDouble()));
        }
        const auto shown = panel->keptRecord(QStringLiteral("rect")).value<LocationSizeStruct>();
        QCOMPARE(shown.x, mm(outline.x()));
        QCOMPARE(shown.y, mm(outline.y()));
        QCOMPARE(shown.width, mm(outline.width()));
        QCOMPARE(shown.height, mm(outline.height()));

        // Lets pending painting run before the window is grabbed; TESSRA_ARTIFACT_DIR must be a
        // string literal, since it is joined to the file name inside QStringLiteral.
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        const QString shot = QStringLiteral(TESSRA_ARTIFACT_DIR "/select-all-500.png");
        QVERIFY(main()->grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    }

    void moveOfAllAndItsUndoReadThePanelOnceEach()
    {
        main()->action_allselect_triggered();
        ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget();
        const QList<QGraphicsItem *> items = labelItems();
        const QList<QPointF> start = positionsOf(items);
        // One millimetre in pixels at the paper's dpi: the distance one Right key press is
        // expected to move every item.
        const double step = UnitConversion::itemMMToPixel(1.0, m_scene->getPaperItem()->property("dpi").toDouble());
        QSignalSpy refreshed(panel, &ItemProWidget::valueRefreshed);
        const Reactions reactions(m_scene);

        QTest::keyClick(m_scene->views().first(), Qt::Key_Right);
        // The refresh that the moves scheduled came with the key, not later.
        QTest::qWait(20);
        // Counts only emissions whose single argument is "rect".
        QCOMPARE(refreshed.count(QList<QVariant>{QStringLiteral("rect")}), 1);
        QCOMPARE(reactions.builds.count(), 0);
        // All 500 moves form a single undo command, which the undo below reverts in one step.
        QCOMPARE(m_scene->undoStack()->count(), 1);
        const QList<QPointF> moved = positionsOf(items);
        for (int i = 0; i < items.size(); ++i)
            QVERIFY2(std::fabs(moved.at(i).x() - start.at(i).x() - step) < 1e-6 && moved.at(i).y() == start.at(i).y(),
                     qPrintable(QStringLiteral("item %1").arg(i)));
        // The panel's x is the outline's left edge, that is, the smallest moved x converted to
        // millimetres.
        QCOMPARE(panel->keptRecord(QStringLiteral("rect")).value<LocationSizeStruct>().x,
                 mm(std::min_element(moved.begin(), moved.end(), [](const QPointF &a, const QPointF &b) {
                        return a.x() < b.x();
                    })->x()));

        refreshed.clear();
        main()->action_undo_triggered();
        QTest::qWait(20);
        QCOMPARE(refreshed.count(QList<QVariant>{QStringLiteral("rect")}), 1);
        QCOMPARE(reactions.builds.count(), 0);
        QCOMPARE(positionsOf(items), start);
    }

    void oneActionIsOneReaction_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kActions)); ++i)
            QTest::newRow(kActions[i].name) << i;
    }

    void oneActionIsOneReaction()
    {
        QFETCH(int, row);
        const SceneAction &action = kActions[row];
        if (action.prepare)
            action.prepare(main(), m_scene);
        QCoreApplication::processEvents();
        // The spies are created after prepare and its queued events, so only the action under test
        // is counted.
        const Reactions reactions(m_scene);
        action.act(main(), m_scene);
        QCoreApplication::processEvents();

        QCOMPARE(m_scene->selectedItems().size(), action.selected);
        // A panel only for a selection, and then exactly one.
        QCOMPARE(reactions.builds.count(), action.selected > 0 ? 1 : 0);
        // At least one reaction is required even when nothing is left selected; the upper bound
        // comes from the row.
        QVERIFY2(reactions.shown.count() >= 1 && reactions.shown.count() <= action.reactionsAtMost,
                 qPrintable(QStringLiteral("%1 reactions").arg(reactions.shown.count())));
        if (action.selected > 0)
            QCOMPARE(ItemManager::getInstance()->getItemProWidget(),
                     reactions.builds.last().first().value<ItemProWidget *>());
    }
};

TESSRA_TEST(ControllerSelectionTest)

#include "ControllerSelectionTest.moc"
