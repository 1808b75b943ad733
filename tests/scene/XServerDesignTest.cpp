/*
 * Drives the label designer in a real window on the X server through the xdotool command, moving
 * the pointer, clicking, dragging and typing as a user would, then waits for the scene, the table
 * and the property panel to catch up. Each test gets a fresh SceneViewFixture from init, zoomed to
 * three times and centred on the paper, and cleanup destroys it, so no item or undo step is
 * carried from one test to the next. Screen positions come from scene points mapped through the
 * fixture's viewport to global coordinates. Checks on the panel read its four position and size
 * fields as millimetres and compare them with the items' own pos and w/h properties, converted at
 * the fixture's resolution. Screenshots of the key moments are written to the artifact directory.
 */
#include "BarcodeItem.h"
#include "ContentWidget.h"
#include "EditingSupport.h"
#include "GraphicsView.h"
#include "GroupItem.h"
#include "ItemProWidget.h"
#include "LineItem.h"
#include "LocationSize.h"
#include "LocationSizeStruct.h"
#include "MainWidget.h"
#include "SpinBoxStruct.h"
#include "TableItem.h"
#include "TableItemProperty.h"
#include "TestRegistry.h"
#include "UnitConversion.h"
#include "VwBaseLineEdit.h"

#include <QDir>
#include <QGraphicsTextItem>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <QTest>
#include <QUndoStack>
#include <memory>

using namespace EditingSupport;

namespace {

// xdotool acts on the X server; this process sees its events once it spins.
bool xdotool(const QStringList &arguments)
{
    // execute blocks until xdotool exits and returns its exit code, or a negative value when the
    // program could not start or crashed, so anything but zero counts as failure.
    const bool done = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    // qWait spins the event loop instead of sleeping, so the X events xdotool produced reach this
    // process's widgets before the caller checks anything; a plain sleep would leave them queued.
    QTest::qWait(250);
    return done;
}

QStringList at(const QPoint &global)
{
    // Only the pointer move; callers append a click or button command so both run in one xdotool
    // call.
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// The default is one press of button 1; callers pass other xdotool click arguments for a double
// click or the right button.
bool clickAt(const QPoint &global, const QStringList &click = {QStringLiteral("click"), QStringLiteral("1")})
{
    return xdotool(at(global) + click);
}

bool dragOn(const QPoint &from, const QPoint &to)
{
    // Button 1 goes down at the start and the pointer then moves in four equal steps, so the view
    // receives intermediate move events as a drag instead of one jump: from (100,100) to (140,120)
    // it passes (110,105), (120,110), (130,115) and (140,120). The && chain skips the remaining
    // calls after the first failure and the result stays false.
    bool done = xdotool(at(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 4; ++step)
        done = done && xdotool(at(from + (to - from) * step / 4));
    return done && xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// A scene point where a click lands on the item: an unfilled shape is hit on
// its outline only.
QPointF hitPoint(const QGraphicsItem *item)
{
    // Scans the item's local bounding rectangle one unit at a time, row by row from its vertical
    // centre upward, and stops at the first point the item contains where it is also the topmost
    // item under that scene point.
    const QRectF area = item->boundingRect();
    for (double y = area.center().y(); y >= area.top(); y -= 1)
        for (double x = area.left(); x <= area.right(); x += 1)
            if (item->contains(QPointF(x, y)) && item->scene()->items(item->mapToScene(QPointF(x, y))).value(0) == item)
                return item->mapToScene(QPointF(x + 1, y));
    // Reached only when no scanned point qualifies, for instance when another item lies on top of
    // the whole upper half.
    return item->sceneBoundingRect().center();
}

QGraphicsTextItem *cellEditorOf(const TableItem *table)
{
    // The first visible QGraphicsTextItem child is taken as the cell editor; a null result means
    // no editor is open, which the table test waits for after clicking away.
    for (QGraphicsItem *child : table->childItems())
        if (child->type() == QGraphicsTextItem::Type && child->isVisible())
            return static_cast<QGraphicsTextItem *>(child);
    return nullptr;
}

// The four numbers of the "Position Size" row as the user reads them.
QRectF shownGeometry(ItemProWidget *panel)
{
    // With no panel or no LocationSize editor for the rect property this returns (-1,-1,-1,-1),
    // which no drawn item's geometry matches, so the waiting check keeps retrying until the panel
    // appears.
    auto *editor = panel ? qobject_cast<LocationSize *>(panel->editorsOf(QStringLiteral("rect")).value(0)) : nullptr;
    if (!editor)
        return QRectF(-1, -1, -1, -1);
    // Fields 0 to 3 are read as x, y, width and height; a field whose text does not parse as a
    // number yields 0.
    return QRectF(editor->field(0)->text().toDouble(), editor->field(1)->text().toDouble(),
                  editor->field(2)->text().toDouble(), editor->field(3)->text().toDouble());
}

double mm(double pixels)
{
    return UnitConversion::itemPixelToMM(pixels, SceneViewFixture::kDpi);
}

// An item's place and size in millimetres, as the panel should show them.
QRectF geometryOf(const QGraphicsObject *item)
{
    // w and h are read as properties in scene pixels, while pos is relative to the item's parent.
    return QRectF(mm(item->pos().x()), mm(item->pos().y()), mm(item->property("w").toDouble()),
                  mm(item->property("h").toDouble()));
}

// The outline of items that differ in every number.
QRectF outlineOf(const QList<const QGraphicsObject *> &items)
{
    // A default QRectF is null, and uniting a null rectangle with another yields the other, so the
    // first item's rectangle starts the outline.
    QRectF outline;
    for (const QGraphicsObject *item : items)
        outline |= geometryOf(item);
    return outline;
}

// The fields show two decimals.
bool sameNumbers(const QRectF &shown, const QRectF &expected)
{
    // Rounding to two decimals moves a value by at most 0.005, so a tolerance of 0.011 accepts any
    // correctly rounded field but rejects a difference of 0.02 mm.
    return std::abs(shown.x() - expected.x()) < 0.011 && std::abs(shown.y() - expected.y()) < 0.011 &&
           std::abs(shown.width() - expected.width()) < 0.011 &&
           std::abs(shown.height() - expected.height()) < 0.011;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("%1 / %2 / %3 / %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The panel follows scene changes through events, so the check retries for up to three seconds; on
// failure the panel is read once more to print its numbers beside the expected ones. The do-while
// wrapper lets the macro stand as a single statement before a semicolon.
#define VERIFY_PANEL_SHOWS(fixture, expected)                                                              \
    do {                                                                                                   \
        QTRY_VERIFY2_WITH_TIMEOUT(sameNumbers(shownGeometry((fixture).panel()), (expected)),               \
                                  qPrintable(describe(shownGeometry((fixture).panel())) + " for " +      \
                                             describe(expected)),                                          \
                                  3000);                                                                   \
    } while (false)

} // namespace

// The designer in a real window of the X server, driven by xdotool as a user
// drives it: in-place editing of table cells and the numbers of the panel.
class XServerDesignTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Without xdotool no input can be sent, so the test stops here with a hint instead of
        // failing later on a timeout.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing: tools/setup.sh installs it");
        m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, 0, 60, 40));
        QVERIFY(m_fixture->exposed);
        m_fixture->view()->activateWindow();
        // Keys typed through xdotool go to the focused window, so the view has to be active before
        // any test sends input.
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->view()));
        // The transform and the paper's zoom factor are reset together, then both are set to 3,
        // keeping the view's scale and the zoom the paper records in step.
        m_fixture->view()->resetTransform();
        paper()->setZoomfactor(1);
        m_fixture->view()->scale(3, 3);
        paper()->setZoomfactor(3);
        m_fixture->view()->centerOn(paper());
        // Gives the view time to repaint at the new scale before the first click.
        QTest::qWait(100);
    }
    void cleanup() { m_fixture.reset(); }

    void tableCellTakesTheTypedTextInOneStep();
    void panelShowsTheItemsGeometryAfterEveryChange();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }
    QPoint global(const QPointF &scenePos) const
    {
        // Scene point to viewport pixel through the fixture, then to screen coordinates, which are
        // what xdotool moves to.
        return m_fixture->viewport()->mapToGlobal(m_fixture->viewportPoint(scenePos));
    }
    // A spot of the view beside the paper, where a click selects nothing.
    QPoint besideThePaper() const
    {
        // The paper's on-screen box; the spot taken lies 40 pixels right of its right edge at its
        // vertical centre.
        const QRect onScreen = m_fixture->view()->mapFromScene(paper()->sceneBoundingRect()).boundingRect();
        return m_fixture->viewport()->mapToGlobal(QPoint(onScreen.right() + 40, onScreen.center().y()));
    }
    void saveShot(const QString &name) const
    {
        QWidget *view = m_fixture->view();
        const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
        // Grabs the view's screen rectangle from the root window, so the picture shows what the X
        // server displays.
        const QImage shot =
            view->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        // mkpath creates the directory and any missing parents, and succeeds when it already
        // exists.
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        QVERIFY(shot.save(QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name));
    }

    std::unique_ptr<SceneViewFixture> m_fixture;
};

void XServerDesignTest::tableCellTakesTheTypedTextInOneStep()
{
    // A 2 by 2 table, 40 by 20 mm, placed 5 mm from the paper's corner, with each size converted
    // at 96 dpi.
    auto *table = new TableItem(paper());
    TableItemProperty property;
    property.x = UnitConversion::itemMMToPixel(5, 96);
    property.y = UnitConversion::itemMMToPixel(5, 96);
    property.w = UnitConversion::itemMMToPixel(40, 96);
    property.h = UnitConversion::itemMMToPixel(20, 96);
    property.row = 2;
    property.column = 2;
    property.tablelinewidth = 0.5;
    table->initProperty(property);
    table->createGrid();
    // Row 1, column 1: the bottom right cell.
    const TableCellProperty &target = table->cells().at(1).at(1);
    const QRectF cellInScene = table->mapRectToScene(table->cellRect(target));
    const QPoint cellMiddle = global(cellInScene.center());
    QUndoStack *stack = scene()->undoStack();
    // The undo count before editing, so the test can require exactly one new step afterwards.
    const int steps = stack->count();

    // The first click selects the table; only the double click that follows opens the cell editor.
    QVERIFY(clickAt(cellMiddle));
    QTRY_VERIFY(table->isSelected());
    // Two clicks 80 ms apart, close enough to be taken as a double click.
    QVERIFY(clickAt(cellMiddle, {"click", "--repeat", "2", "--delay", "80", "1"}));
    QTRY_VERIFY(cellEditorOf(table));
    QGraphicsTextItem *editor = cellEditorOf(table);
    // The editor lies over the cell; the table stays drawn around it.
    QVERIFY(table->isVisible());
    // The editor must start within one pixel of the cell's top left corner and be no wider than
    // the cell.
    const QRectF editorInScene = editor->sceneBoundingRect();
    QVERIFY2(std::abs(editorInScene.left() - cellInScene.left()) < 1 &&
                 std::abs(editorInScene.top() - cellInScene.top()) < 1,
             qPrintable(describe(editorInScene) + " over " + describe(cellInScene)));
    QVERIFY(editorInScene.width() <= cellInScene.width() + 1);

    // A 60 ms delay between keys lets each key event be handled before the next arrives.
    QVERIFY(xdotool({"type", "--delay", "60", "Hi"}));
    QTRY_COMPARE(editor->toPlainText(), QStringLiteral("Hi"));
    saveShot(QStringLiteral("table-cell-editing.png"));
    // Clicking on empty view ends editing and writes the text into the cell.
    QVERIFY(clickAt(besideThePaper()));
    QTRY_VERIFY(!cellEditorOf(table));
    QCOMPARE(table->cells().at(1).at(1).textProperty.textlist.value(0), QStringLiteral("Hi"));
    // No other cell took the text.
    QCOMPARE(table->cells().at(0).at(0).textProperty.textlist.value(0), QString());
    QCOMPARE(table->cells().at(1).at(0).textProperty.textlist.value(0), QString());
    // The whole edit is one undo step, not one per typed character.
    QCOMPARE(stack->count(), steps + 1);
    saveShot(QStringLiteral("table-cell-edited.png"));

    // Undo empties the cell again and redo restores the typed text.
    stack->undo();
    QCOMPARE(table->cells().at(1).at(1).textProperty.textlist.value(0), QString());
    stack->redo();
    QCOMPARE(table->cells().at(1).at(1).textProperty.textlist.value(0), QStringLiteral("Hi"));
}

void XServerDesignTest::panelShowsTheItemsGeometryAfterEveryChange()
{
    MainWidget *main = m_fixture->mainWidget();
    // onPaper offsets millimetres, converted at 96 dpi, from the paper's bounding-rectangle corner
    // and maps the result to the screen.
    const QPointF origin = paper()->boundingRect().topLeft();
    const auto onPaper = [&](double xMM, double yMM) {
        return global(origin + QPointF(UnitConversion::itemMMToPixel(xMM, 96), UnitConversion::itemMMToPixel(yMM, 96)));
    };
    const auto selectedObjects = [&] {
        QList<const QGraphicsObject *> objects;
        for (QGraphicsItem *item : scene()->selectedItems())
            objects << item->toGraphicsObject();
        return objects;
    };

    // A rectangle drawn with its tool shows its size at once.
    main->onLeftMenuTriggered(8200);
    // A drag from (4,4) to (20,14) mm spans 16 by 10 mm.
    QVERIFY(dragOn(onPaper(4, 4), onPaper(20, 14)));
    QTRY_COMPARE(scene()->selectedItems().size(), 1);
    const QGraphicsObject *rectangle = scene()->selectedItems().first()->toGraphicsObject();
    // A width over 10 pixels shows a real shape was drawn, not a click with no extent.
    QVERIFY(rectangle->property("w").toDouble() > 10);
    VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(rectangle));

    // A line drawn across 12.7 mm shows its length.
    main->onLeftMenuTriggered(8199);
    QVERIFY(dragOn(onPaper(5, 30), onPaper(17.7, 30)));
    QTRY_COMPARE(scene()->selectedItems().size(), 1);
    auto *line = qobject_cast<LineItem *>(scene()->selectedItems().first()->toGraphicsObject());
    QVERIFY(line);
    // The length record appears only once the panel for the line is built, so it is waited for
    // before it is read.
    QTRY_VERIFY(m_fixture->panel()->keptRecord(QStringLiteral("lineLength")).isValid());
    const auto shownLength = [&] {
        return m_fixture->panel()->keptRecord(QStringLiteral("lineLength")).value<SpinBoxStruct>().value;
    };
    // The spin box value is compared with the line's own length in millimetres, to two decimals.
    QTRY_VERIFY2(std::abs(shownLength() - mm(line->lineLength())) < 0.011,
                 qPrintable(QString::number(shownLength())));
    // Guards against a line that collapsed to a point and would match a panel showing nearly zero.
    QVERIFY(mm(line->lineLength()) > 5);

    // A barcode whose content grows shows its new width.
    BarcodeItem *barcode = nullptr;
    {
        main->onLeftMenuTriggered(8196);
        // The barcode is drawn over (25,4) to (45,14) mm, clear of the rectangle.
        QVERIFY(dragOn(onPaper(25, 4), onPaper(45, 14)));
        QTRY_COMPARE(scene()->selectedItems().size(), 1);
        barcode = qobject_cast<BarcodeItem *>(scene()->selectedItems().first()->toGraphicsObject());
        QVERIFY(barcode);
        VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(barcode));
        // The width before the content change, so the growth can be waited for.
        const double before = barcode->property("w").toDouble();
        auto *content = qobject_cast<ContentWidget *>(m_fixture->panel()->editorsOf(QStringLiteral("textlist")).value(0));
        QVERIFY(content);
        // Twenty digits are written straight into the panel's content field, which should widen
        // the barcode.
        content->textField()->setPlainText(QStringLiteral("12345678901234567890"));
        QTRY_VERIFY(barcode->property("w").toDouble() > before);
        VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(barcode));
    }

    // Rectangle and barcode together, picked with Ctrl and the mouse.
    QVERIFY(clickAt(global(hitPoint(rectangle))));
    QTRY_COMPARE(scene()->selectedItems().size(), 1);
    // Ctrl stays pressed across the second click so the barcode is added to the selection instead
    // of replacing it.
    QVERIFY(xdotool({"keydown", "ctrl"}));
    QVERIFY(clickAt(global(hitPoint(barcode))));
    QVERIFY(xdotool({"keyup", "ctrl"}));
    QTRY_COMPARE(scene()->selectedItems().size(), 2);
    // With two items the panel should show the union of both rectangles in millimetres.
    const QRectF pair = outlineOf({rectangle, barcode});
    VERIFY_PANEL_SHOWS(*m_fixture, pair);
    // Guards against the union of two empty or misplaced rectangles matching a blank panel.
    QVERIFY(pair.x() > 0 && pair.y() > 0 && pair.width() > 0 && pair.height() > 0);

    main->action_group_triggered();
    QTRY_COMPARE(scene()->selectedItems().size(), 1);
    const QGraphicsObject *group = scene()->selectedItems().first()->toGraphicsObject();
    QVERIFY(qobject_cast<const GroupItem *>(group));
    // After grouping, the single selected group's own geometry should appear.
    VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(group));

    // Moved as a group, then taken apart through the right-click menu.
    QVERIFY(dragOn(global(hitPoint(rectangle)),
                   global(hitPoint(rectangle)) + QPoint(30, 24)));
    // The drag moved the group by 30 and 24 screen pixels; the panel must show its new position.
    VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(group));
    // The menu runs its own loop: its keys come from a timer inside that loop.
    bool keysSent = false;
    // The right click below opens a menu whose exec call does not return until the menu closes, so
    // the keys are sent from this timer while that loop runs.
    QTimer::singleShot(800, this, [&] {
        saveShot(QStringLiteral("group-context-menu.png"));
        // Lock, then Ungroup.
        keysSent = xdotool({"key", "Down", "Down", "Return"});
    });
    // Button 3 opens the context menu over the rectangle, which now belongs to the group.
    QVERIFY(clickAt(global(hitPoint(rectangle)), {"click", "3"}));
    QTRY_VERIFY(keysSent);
    // Ungrouped means the rectangle has no parent, or a parent that is not a GroupItem.
    QTRY_VERIFY(!rectangle->parentItem() || !qobject_cast<const GroupItem *>(rectangle->parentObject()));
    // The released members are not selected: no panel is left showing the group.
    QTRY_VERIFY(!main->propertyWidget());
    // Both items are picked again by hand, with Ctrl held for the second.
    QVERIFY(clickAt(global(hitPoint(rectangle))));
    QVERIFY(xdotool({"keydown", "ctrl"}));
    QVERIFY(clickAt(global(hitPoint(barcode))));
    QVERIFY(xdotool({"keyup", "ctrl"}));
    QTRY_COMPARE(scene()->selectedItems().size(), 2);
    // The expected outline is taken from the actual selection, since ungrouping leaves the members
    // at their moved places.
    VERIFY_PANEL_SHOWS(*m_fixture, outlineOf(selectedObjects()));
    // Clearing the selection first means the selection seen after the undo comes from the undo
    // itself.
    QVERIFY(clickAt(besideThePaper()));

    // Undo of the ungroup shows the group again, of the move its old place.
    scene()->undoStack()->undo();
    // Undoing the ungroup brings back the same group object and selects it.
    QTRY_COMPARE(scene()->selectedItems().size(), 1);
    QCOMPARE(scene()->selectedItems().first()->toGraphicsObject(), group);
    VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(group));
    // The moved position is kept so the next undo can be seen to change it.
    const QPointF movedTo = group->pos();
    scene()->undoStack()->undo();
    QTRY_VERIFY(group->pos() != movedTo);
    VERIFY_PANEL_SHOWS(*m_fixture, geometryOf(group));
    saveShot(QStringLiteral("panel-after-undo.png"));
}

TESSRA_TEST(XServerDesignTest)
#include "XServerDesignTest.moc"
