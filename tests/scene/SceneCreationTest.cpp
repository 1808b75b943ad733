/*
 * Drives a label scene through its real view, shown offscreen, with a fresh SceneViewFixture built
 * in init and destroyed in cleanup for each test function. A tool is armed by giving the scene an
 * item kind and CreateMode; then clicks or drags on the viewport create items. The tests check
 * that each creation is one undo step, and that afterwards the scene is back in SelectMode with
 * rubber-band dragging. They also check the selection, the stacking and the property panel. Other
 * cases send events or call scene methods directly: double clicks, committing a text edit, shared
 * field updates, icon drops, and the data file keys of scenes made back to back.
 */
#include "BaseItem.h"
#include "CurrentIconData.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "MainWidget.h"
#include "NewFileBuild.h"
#include "PaperItem.h"
#include "SceneViewFixture.h"
#include "TestRegistry.h"
#include "TextItem.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <memory>

// The canvas through the real view, offscreen: tools create items by clicks
// and drags on the viewport, and every edit is one step.
class SceneCreationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolCreatesItsItem_data();
    void toolCreatesItsItem();
    void kindsWithoutToolCreateNothing_data();
    void kindsWithoutToolCreateNothing();
    void panelWaitsForTheRubberBandRelease();
    void doubleClickOnBareLabelOpensLabelSetUp();
    void doubleClickWithTwoSelectedDoesNothing();
    void toolBarClickCommitsTheTextEditAsOneStep();
    void sharedFieldEditReachesBarcodeSerial();
    void iconDroppedWhileTextToolArmed();
    void scenesMadeTogetherGetTheirOwnDataKey();

private:
    void armTool(int kind);
    BaseItem *newestItem() const;

    std::unique_ptr<SceneViewFixture> m_fixture;
};

// Runs before every test function. The icon data is written to the global before the fixture
// builds its tab, and each test then gets a new main widget, view and scene.
void SceneCreationTest::init()
{
    // The icon tool places the icon last picked.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    currentIconData = png.toBase64();
    m_fixture = std::make_unique<SceneViewFixture>();
}

void SceneCreationTest::cleanup()
{
    // Destroying the fixture clears the current scene and the main window registration, so no
    // test's items or panel reach the next one.
    m_fixture.reset();
}

// Only sets state. The tests follow it with a click or drag on the paper, which creates one item
// of that kind.
void SceneCreationTest::armTool(int kind)
{
    m_fixture->scene()->setCreateItemType(kind);
    m_fixture->scene()->setOperateMode(GraphicsScene::CreateMode);
}

// The paper's last child is taken as the item just made. The result is null on an empty label, and
// also when that child is not a BaseItem, because qobject_cast then fails.
BaseItem *SceneCreationTest::newestItem() const
{
    const QList<QGraphicsItem *> items = m_fixture->paper()->getAllChildItems();
    return items.isEmpty() ? nullptr : qobject_cast<BaseItem *>(items.last()->toGraphicsObject());
}

// One row per tool kind, named by its number and by whether a drag or a click creates it; kinds 11
// and 1000 are covered by the other data set.
void SceneCreationTest::toolCreatesItsItem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("byDrag");
    for (int kind : {1, 2, 3, 4})
        QTest::addRow("kind %d by drag", kind) << kind << true;
    for (int kind : {5, 6, 7, 8, 9, 10, 12})
        QTest::addRow("kind %d by click", kind) << kind << false;
}

void SceneCreationTest::toolCreatesItsItem()
{
    QFETCH(int, kind);
    QFETCH(bool, byDrag);
    // Something on the label already, so the new item's stacking counts.
    armTool(2);
    m_fixture->click(m_fixture->onPaper(QPointF(100, 80)));
    QUndoStack *stack = m_fixture->scene()->undoStack();
    // Taken after the first item's own step, so only the step for the new item is counted below.
    const int stepsBefore = stack->count();

    armTool(kind);
    // Arming a tool turns off the view's rubber band, so the press reaches the scene as a creation
    // and does not start a selection.
    QCOMPARE(m_fixture->view()->dragMode(), QGraphicsView::NoDrag);
    const QPoint from = m_fixture->onPaper(QPointF(10, 10));
    if (byDrag)
        m_fixture->drag(from, m_fixture->onPaper(QPointF(60, 40)));
    else
        m_fixture->click(from);

    BaseItem *item = newestItem();
    QVERIFY(item);
    QCOMPARE(item->itemtype(), kind);
    QCOMPARE(item->parentItem(), m_fixture->paper());
    const int count = m_fixture->paper()->getAllChildItems().size();
    QCOMPARE(count, 2);
    // With two children the new item's z is 2: it is numbered on top of the item already there.
    QCOMPARE(int(item->zValue()), count);
    QVERIFY(item->isSelected());
    QCOMPARE(m_fixture->scene()->selectedItems().size(), 1);
    QCOMPARE(stack->count(), stepsBefore + 1);
    // The drag runs from (10, 10) to (60, 40), a 50 × 30 span, so a size above 40 × 20 shows the
    // drag set the size; kind 1 is exempt from this check.
    if (byDrag && kind != 1)
        QVERIFY(item->w() > 40 && item->h() > 20);
    // After one creation the tool disarms: the scene goes back to SelectMode and the view's rubber
    // band returns.
    QCOMPARE(m_fixture->scene()->operateMode(), int(GraphicsScene::SelectMode));
    QCOMPARE(m_fixture->view()->dragMode(), QGraphicsView::RubberBandDrag);

    // Undo removes only the new item and leaves the first one; redo puts it back as the second
    // child.
    stack->undo();
    QCOMPARE(m_fixture->paper()->getAllChildItems().size(), 1);
    stack->redo();
    QCOMPARE(m_fixture->paper()->getAllChildItems().size(), 2);
}

// Kinds that have no creation tool.
void SceneCreationTest::kindsWithoutToolCreateNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("group") << 11;
    QTest::newRow("watermark") << 1000;
}

// Even a full drag creates nothing for these kinds and pushes no undo step.
void SceneCreationTest::kindsWithoutToolCreateNothing()
{
    QFETCH(int, kind);
    armTool(kind);
    m_fixture->drag(m_fixture->onPaper(QPointF(10, 10)), m_fixture->onPaper(QPointF(60, 40)));
    QVERIFY(m_fixture->paper()->getAllChildItems().isEmpty());
    QCOMPARE(m_fixture->scene()->undoStack()->count(), 0);
    // The mode stays until it is changed.
    QCOMPARE(m_fixture->scene()->operateMode(), int(GraphicsScene::CreateMode));
}

// Two kind 2 items are placed at (10, 10) and (60, 10). The selection is then cleared and an empty
// panel is shown, so any keys the panel has later were built by the rubber band.
void SceneCreationTest::panelWaitsForTheRubberBandRelease()
{
    for (const QPointF &at : {QPointF(10, 10), QPointF(60, 10)}) {
        armTool(2);
        m_fixture->click(m_fixture->onPaper(at));
    }
    m_fixture->scene()->clearSelection();
    ItemManager::getInstance()->showItemsProperty({});
    // Five pixels above and left of the paper's corner, so the press hits no item and starts a
    // rubber band that ends past both items.
    const QPoint from = m_fixture->viewportPoint(m_fixture->paper()->boundingRect().topLeft()) - QPoint(5, 5);
    const QPoint to = m_fixture->onPaper(QPointF(140, 100));
    m_fixture->press(from);
    for (int i = 1; i <= 6; ++i) {
        m_fixture->moveHeld(from + (to - from) * i / 6);
        // Items join the selection while the button is held; the panel waits.
        QVERIFY(m_fixture->panel()->builtKeys().isEmpty());
    }
    // Both items are already selected while the button is still held, yet the panel is still empty
    // until the release.
    QCOMPARE(m_fixture->scene()->selectedItems().size(), 2);
    m_fixture->release(to);
    // Built for the two ellipses: their shared keys, and the size fields.
    QVERIFY(m_fixture->panel()->builtKeys().contains(QStringLiteral("rect")));
    // The main widget shows the same panel the registry holds, not an older one.
    QCOMPARE(m_fixture->mainWidget()->propertyWidget(), m_fixture->panel());
}

// A double click on paper with no item under it opens the label set-up dialog in ModifyLabel mode.
void SceneCreationTest::doubleClickOnBareLabelOpensLabelSetUp()
{
    m_fixture->doubleClick(m_fixture->onPaper(QPointF(30, 30)));
    auto *dialog = m_fixture->mainWidget()->findChild<NewFileBuild *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->mode(), int(NewFileBuild::ModifyLabel));
    // The dialog is filled from the current paper, whose default width is 40.
    QCOMPARE(dialog->getPaperProperty().w, 40.0);
    dialog->close();
}

// Two kind 3 items are selected together, then a double click is sent at the paper's centre.
void SceneCreationTest::doubleClickWithTwoSelectedDoesNothing()
{
    for (const QPointF &at : {QPointF(10, 10), QPointF(80, 10)}) {
        armTool(3);
        m_fixture->click(m_fixture->onPaper(at));
    }
    for (QGraphicsItem *item : m_fixture->paper()->getAllChildItems())
        item->setSelected(true);
    const int steps = m_fixture->scene()->undoStack()->count();
    // Sent to the scene itself: a real double click would first select one.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setScenePos(m_fixture->paper()->boundingRect().center());
    event.setButton(Qt::LeftButton);
    QApplication::sendEvent(m_fixture->scene(), &event);
    // With two items selected there is no dialog, the selection is unchanged and no step is added.
    QVERIFY(!m_fixture->mainWidget()->findChild<NewFileBuild *>());
    QCOMPARE(m_fixture->scene()->selectedItems().size(), 2);
    QCOMPARE(m_fixture->scene()->undoStack()->count(), steps);
}

// The click lands on a separate top-level button outside the view, away from the open text editor.
void SceneCreationTest::toolBarClickCommitsTheTextEditAsOneStep()
{
    QToolButton toolButton;
    toolButton.resize(40, 40);
    toolButton.show();
    // Waiting for the button to be exposed lets the later mouse click reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&toolButton));

    armTool(5);
    m_fixture->click(m_fixture->onPaper(QPointF(20, 20)));
    auto *text = qobject_cast<TextItem *>(newestItem());
    QVERIFY(text);
    const int steps = m_fixture->scene()->undoStack()->count();
    const QStringList before = text->property("textlist").toStringList();
    // A double click on the text's centre opens its in-place editor.
    m_fixture->doubleClick(m_fixture->viewportPoint(text->sceneBoundingRect().center()));
    QVERIFY(text->textEditor());
    text->textEditor()->setPlainText(QStringLiteral("typed"));
    // A press inside the editor keeps it open.
    QTest::mousePress(m_fixture->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_fixture->viewportPoint(text->textEditor()->sceneBoundingRect().center()));
    QTest::mouseRelease(m_fixture->viewport(), Qt::LeftButton, Qt::NoModifier,
                        m_fixture->viewportPoint(text->textEditor()->sceneBoundingRect().center()));
    QVERIFY(text->textEditor());

    QTest::mouseClick(&toolButton, Qt::LeftButton);
    // QTRY_VERIFY keeps processing events until the editor is gone or the timeout ends.
    QTRY_VERIFY(!text->textEditor());
    QCOMPARE(text->property("textlist").toStringList(), QStringList{QStringLiteral("typed")});
    QUndoStack *stack = m_fixture->scene()->undoStack();
    // The typed text is committed as exactly one step; undo restores the old segment list, and
    // redo brings back the typed text.
    QCOMPARE(stack->count(), steps + 1);
    stack->undo();
    QCOMPARE(text->property("textlist").toStringList(), before);
    stack->redo();
    QCOMPARE(text->property("textlist").toStringList(), QStringList{QStringLiteral("typed")});
}

// A text (kind 5) and a barcode (kind 7) are created, then their segment lists are set by hand so
// that both name field N.
void SceneCreationTest::sharedFieldEditReachesBarcodeSerial()
{
    armTool(5);
    m_fixture->click(m_fixture->onPaper(QPointF(10, 10)));
    BaseItem *text = newestItem();
    armTool(7);
    m_fixture->click(m_fixture->onPaper(QPointF(10, 60)));
    BaseItem *barcode = newestItem();
    QVERIFY(text && barcode && text != barcode);

    // Segment 2 of the text and the barcode's serial segment share field N.
    barcode->setProperty("datasourcelist", QVariant::fromValue(QList<int>{2}));
    barcode->setProperty("textlist", QStringList{QStringLiteral("100")});
    barcode->setProperty("seriestextlist", QStringList{QStringLiteral("100")});
    barcode->setProperty("sharefieldnamelist", QStringList{QStringLiteral("N")});
    const QStringList barcodeBefore = barcode->property("textlist").toStringList();
    // The text's third segment, index 2, starts equal to the barcode's value, 100.
    text->setProperty("textlist", QStringList{QStringLiteral("a"), QStringLiteral("b"), barcodeBefore.value(0)});
    text->setProperty("sharefieldnamelist", QStringList{QString(), QString(), QStringLiteral("N")});
    const int steps = m_fixture->scene()->undoStack()->count();

    // The focus-out handler is called directly for segment 2. It must update the text and also the
    // barcode's text and serial lists, and record all of this as one undo step that undo reverses
    // for both items.
    m_fixture->scene()->onEditFocusOutTextChanged(text, 2, QStringLiteral("200"));
    QCOMPARE(text->property("textlist").toStringList().value(2), QStringLiteral("200"));
    QCOMPARE(barcode->property("textlist").toStringList(), QStringList{QStringLiteral("200")});
    QCOMPARE(barcode->property("seriestextlist").toStringList(), QStringList{QStringLiteral("200")});
    QUndoStack *stack = m_fixture->scene()->undoStack();
    QCOMPARE(stack->count(), steps + 1);
    stack->undo();
    QCOMPARE(text->property("textlist").toStringList().value(2), barcodeBefore.value(0));
    QCOMPARE(barcode->property("textlist").toStringList(), barcodeBefore);
}

// A selected kind 2 shape exists while the text tool is armed; dropping an icon must win over the
// armed tool.
void SceneCreationTest::iconDroppedWhileTextToolArmed()
{
    armTool(2);
    m_fixture->click(m_fixture->onPaper(QPointF(80, 60)));
    BaseItem *shape = newestItem();
    QVERIFY(shape->isSelected());
    armTool(5);
    const QPointF drop = m_fixture->paper()->boundingRect().topLeft() + QPointF(20, 20);
    // The drop point is a scene position, the paper's corner plus (20, 20), not a viewport point.
    m_fixture->scene()->dropFontIconItem(drop.toPoint());

    BaseItem *icon = newestItem();
    // The dropped item is kind 10. It becomes the only selected item, and the armed text tool is
    // fully cleared: mode, kind 0, rubber band and arrow cursor.
    QCOMPARE(icon->itemtype(), 10);
    QVERIFY(icon->isSelected());
    QVERIFY(!shape->isSelected());
    QCOMPARE(m_fixture->scene()->operateMode(), int(GraphicsScene::SelectMode));
    QCOMPARE(m_fixture->scene()->createItemType(), 0);
    QCOMPARE(m_fixture->view()->dragMode(), QGraphicsView::RubberBandDrag);
    QCOMPARE(m_fixture->viewport()->cursor().shape(), Qt::ArrowCursor);
    // The next click selects instead of creating a text.
    const int count = m_fixture->paper()->getAllChildItems().size();
    // A click on paper at (120, 100) now adds no item, which shows the text tool is no longer
    // armed.
    m_fixture->click(m_fixture->onPaper(QPointF(120, 100)));
    QCOMPARE(m_fixture->paper()->getAllChildItems().size(), count);
}

void SceneCreationTest::scenesMadeTogetherGetTheirOwnDataKey()
{
    QStringList keys;
    // All 20 scenes stay alive in the vector until the keys are compared, so none is freed while
    // later ones are made.
    std::vector<std::unique_ptr<GraphicsScene>> scenes;
    for (int i = 0; i < 20; ++i) {
        scenes.push_back(std::make_unique<GraphicsScene>());
        keys << scenes.back()->getDataFileKey();
    }
    // removeDuplicates leaves 20 keys only if every scene got a different key; each key must also
    // parse as a whole number.
    keys.removeDuplicates();
    QCOMPARE(keys.size(), 20);
    for (const QString &key : keys) {
        bool digits = false;
        key.toLongLong(&digits);
        QVERIFY(digits);
    }
}

TESSRA_TEST(SceneCreationTest)
#include "SceneCreationTest.moc"
