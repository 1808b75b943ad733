/*
 * Checks the scene's right-click menu: each test selects items with the EditingSupport helpers,
 * has the scene prepare its context menu at a point on the paper, and compares the menu's entries,
 * flattened to text by entries, with an expected list. init writes the option config and builds a
 * fresh SceneViewFixture for every test function and data row, and cleanup drops it, so no items,
 * selection or undo steps carry over. Data-driven tests vary the table cells selected, the number
 * of items and the language. The last two tests click or trigger entries and check the item
 * geometry and the undo stack's count.
 */
#include "CCustomMenu.h"
#include "EditingSupport.h"
#include "IOManager.h"
#include "TableItem.h"
#include "TestRegistry.h"

#include <QAction>
#include <QTest>
#include <memory>

using namespace EditingSupport;

namespace {

// The menu's entries in order, separators as "-", disabled ones marked "!".
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    // Only the menu's own actions are listed: sub-menus appear as the one entry that opens them,
    // so their contents are checked through the scene's alignMenu and layerMenu.
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else
            texts << (action->isEnabled() ? QString() : QStringLiteral("!")) + action->text();
    }
    return texts;
}

} // namespace

// The right-click menu's entries for what is selected, its widths by
// language, and a click on a sub-menu's own entry.
class ContextMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The first argument is the language, as widthsByLanguage varies it; writing it before
        // every test resets whatever an earlier widthsByLanguage row left, and the English texts
        // expected below are read with it set to 1.
        IOManager::instance()->writeOptionConfig(1, 0, 0, 0, 0, 0);
        // An upright paper at 96 dpi, 80 by 60, shared by every test in the class.
        m_fixture = std::make_unique<SceneViewFixture>(EditingSupport::paper(96, 0, 80, 60));
    }
    void cleanup() { m_fixture.reset(); }

    void nothingSelected();
    void oneLockedItem();
    void oneGroup();
    void tableCells_data();
    void tableCells();
    void severalItems_data();
    void severalItems();
    void widthsByLanguage_data();
    void widthsByLanguage();
    void clickOnAlignItselfAlignsToTheTop();
    void entriesRunTheirEdits();

private:
    GraphicsScene *scene() const { return m_fixture->scene(); }
    PaperItem *paper() const { return m_fixture->paper(); }
    // The point is taken relative to the paper's bounding-rect corner and mapped into the scene;
    // nothingSelected reads the default (5, 5) back from contextMenuPos.
    CCustomMenu *menuAt(const QPointF &onPaper = QPointF(5, 5))
    {
        return scene()->prepareContextMenu(paper()->boundingRect().topLeft() + onPaper);
    }

    // Rebuilt in init and reset in cleanup, so every test starts on an empty paper with an empty
    // undo stack.
    std::unique_ptr<SceneViewFixture> m_fixture;
};

// With nothing selected the menu offers only paper-wide entries, and Paste stays disabled until
// the scene is told a paste is available.
void ContextMenuTest::nothingSelected()
{
    QCOMPARE(entries(menuAt()),
             (QStringList{"Select All", "-", "!Paste", "-", "Fit", "-", "Label Setup", "-"}));
    scene()->setPasteAvailable(true);
    // The menu is prepared again so the change shows; only the enabled state changes, and Paste
    // keeps its place at index 2.
    QCOMPARE(entries(menuAt()).at(2), QStringLiteral("Paste"));
    // The prepared menu is the one the scene keeps as its current context menu, together with the
    // point it was asked for.
    QCOMPARE(scene()->contextMenu()->objectName(), QStringLiteral("m_contentMenu"));
    QCOMPARE(scene()->contextMenuPos(), QPointF(5, 5));
}

void ContextMenuTest::oneLockedItem()
{
    select(scene(), {rect(paper(), QRectF(0, 0, 20, 20), true)});
    CCustomMenu *menu = menuAt();
    const QStringList texts = entries(menu);
    QCOMPARE(texts,
             (QStringList{"Unlock", "-", "Copy", "Cut", "Delete", "Align", "Layer", "-", "Label Setup"}));
    // A null QIcon has cache key 0, so a non-zero key means the Unlock entry carries an icon.
    QCOMPARE(menu->actions().first()->icon().cacheKey() != 0, true);
    // The two Equal entries are disabled for a single item; severalItems shows that they need
    // three.
    QCOMPARE(entries(scene()->alignMenu()),
             (QStringList{"Top Align", "Bottom Align", "Left Align", "Right Align", "Vertical Align",
                          "Horizontal Align", "!Horizontal Equal", "!Vertical Equal"}));
    QCOMPARE(entries(scene()->layerMenu()),
             (QStringList{"Move To Top", "Move To Front", "Move To Next", "Move To Bottom"}));
    // Copy sits at index 2, after Unlock and a separator; of all the entries, only its shortcut is
    // checked.
    QCOMPARE(menu->actions().at(2)->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
}

void ContextMenuTest::oneGroup()
{
    select(scene(), {LabelBuilder::group(paper(), {rect(paper(), QRectF(0, 0, 20, 20)),
                                                   rect(paper(), QRectF(30, 0, 20, 20))})});
    // A single group gets Ungroup and a separator between the lock entry and Copy, where a single
    // rect goes straight from its separator to Copy; only the first five entries are compared.
    QCOMPARE(entries(menuAt()).mid(0, 5), (QStringList{"Lock", "-", "Ungroup", "-", "Copy"}));
}

void ContextMenuTest::tableCells_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QStringList>("head");
    // QRect takes left, top, width and height, so (0, 0, 2, 1) means top 0, left 0, bottom 0 and
    // right 1: the two cells of the first row, which earn Merge.
    QTest::newRow("two cells") << false << QRect(0, 0, 2, 1) << QStringList{"Merge", "ClearContents", "Lock"};
    // The cells column is ignored when merge is set, because the test does the merge itself; the
    // one merged cell earns Split.
    QTest::newRow("one merged cell") << true << QRect(0, 0, 1, 1)
                                     << QStringList{"Split", "ClearContents", "Lock"};
    // QRect(1, 1, 1, 1) is the single cell at row 1, column 1, so neither Merge nor Split appears.
    QTest::newRow("one plain cell") << false << QRect(1, 1, 1, 1)
                                    << QStringList{"ClearContents", "Lock", "-"};
}

void ContextMenuTest::tableCells()
{
    QFETCH(bool, merge);
    QFETCH(QRect, cells);
    QFETCH(QStringList, head);
    TableItem *table = LabelBuilder::table(paper(), QRectF(0, 0, 120, 60), 2, 2);
    select(scene(), {table});
    if (merge) {
        // selectCells takes top, left, bottom and right. Merging the first row's two cells and
        // then selecting only (0, 0) leaves the one merged cell selected.
        table->selectCells(0, 0, 0, 1);
        table->mergeCells();
        table->selectCells(0, 0, 0, 0);
    } else {
        // QRect's bottom() and right() are inclusive (top() + height() - 1), so a width of 1 gives
        // the same column on both sides.
        table->selectCells(cells.top(), cells.left(), cells.bottom(), cells.right());
    }
    QCOMPARE(entries(menuAt()).mid(0, head.size()), head);
}

void ContextMenuTest::severalItems_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withGroup");
    QTest::newRow("two") << 2 << false;
    QTest::newRow("three with a group") << 3 << true;
}

void ContextMenuTest::severalItems()
{
    QFETCH(int, count);
    QFETCH(bool, withGroup);
    QList<QGraphicsItem *> items;
    // The rects start at x 0, 30 and 60 and are each 20 wide, so none of them overlap.
    for (int i = 0; i < count; ++i)
        items << rect(paper(), QRectF(30 * i, 0, 20, 20));
    // The last rect is swapped in the list for a group holding it and one more rect, so the group,
    // not its member, is the thing selected.
    if (withGroup)
        items.last() = LabelBuilder::group(paper(), {items.last(), rect(paper(), QRectF(0, 40, 10, 10))});
    select(scene(), items);
    const QStringList texts = entries(menuAt());
    // Ungroup is enabled only when a group is among the selection; Layer is disabled whenever
    // several items are selected.
    QCOMPARE(texts, (QStringList{"Lock", "-", "Group", withGroup ? "Ungroup" : "!Ungroup", "-", "Copy", "Cut",
                                 "Delete", "Align", "!Layer", "-", "Label Setup"}));
    const QStringList align = entries(scene()->alignMenu());
    // The count is of top-level selected items: the two rects plus the group make 3, which enables
    // both Equal entries, while 2 items leave them disabled.
    QCOMPARE(align.at(6), QString(count >= 3 ? "Horizontal Equal" : "!Horizontal Equal"));
    QCOMPARE(align.at(7), QString(count >= 3 ? "Vertical Equal" : "!Vertical Equal"));
    // Inside the layer sub-menu the entries are disabled as well, not just the entry that opens
    // it.
    QCOMPARE(entries(scene()->layerMenu()).first(), QStringLiteral("!Move To Top"));
}

void ContextMenuTest::widthsByLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("layer");
    QTest::newRow("0") << 0 << 180 << 141 << 141;
    QTest::newRow("2") << 2 << 250 << 190 << 220;
    QTest::newRow("3") << 3 << 250 << 200 << 240;
    QTest::newRow("4") << 4 << 250 << 220 << 260;
    // A language with no widths of its own: the menu gets 180, as for language 0, and -1 marks
    // sub-menus that keep a new menu's width.
    QTest::newRow("99") << 99 << 180 << -1 << -1;
}

void ContextMenuTest::widthsByLanguage()
{
    QFETCH(int, language);
    QFETCH(int, menu);
    QFETCH(int, align);
    QFETCH(int, layer);
    IOManager::instance()->writeOptionConfig(language, 0, 0, 0, 0, 0);
    select(scene(), {rect(paper(), QRectF(0, 0, 20, 20))});
    CCustomMenu *built = menuAt();
    // The minimum and the maximum are both set, so the width is fixed for each language.
    QCOMPARE(built->minimumWidth(), menu);
    QCOMPARE(built->maximumWidth(), menu);
    // A language of no row leaves the sub-menus as a new menu has them.
    const int own = CCustomMenu().maximumWidth();
    QCOMPARE(scene()->alignMenu()->maximumWidth(), align < 0 ? own : align);
    QCOMPARE(scene()->layerMenu()->maximumWidth(), layer < 0 ? own : layer);
}

void ContextMenuTest::clickOnAlignItselfAlignsToTheTop()
{
    RectItem *a = rect(paper(), QRectF(0, 10, 20, 20));
    RectItem *b = rect(paper(), QRectF(30, 30, 20, 20));
    select(scene(), {a, b});
    CCustomMenu *menu = menuAt();
    QAction *alignEntry = nullptr;
    QAction *layerEntry = nullptr;
    for (QAction *action : menu->actions()) {
        // The two entries are found by the sub-menu they open rather than by their text.
        if (action->menu() == scene()->alignMenu())
            alignEntry = action;
        if (action->menu() == scene()->layerMenu())
            layerEntry = action;
    }
    QVERIFY(alignEntry && layerEntry);
    // A null action is reported as not handled.
    QVERIFY(!scene()->clickFirstGradeTriggered(nullptr));
    // Layer is greyed out for two items: the click goes on as usual.
    QVERIFY(!emit menu->clickMenuItem(layerEntry));
    // A click on the Align entry itself, not on an item of its sub-menu, is handled and aligns to
    // the top: b's y goes from 30 to a's 10, pushed as one undo step.
    QVERIFY(emit menu->clickMenuItem(alignEntry));
    QCOMPARE(b->y(), 10.0);
    QCOMPARE(scene()->undoStack()->count(), 1);
}

void ContextMenuTest::entriesRunTheirEdits()
{
    RectItem *a = rect(paper(), QRectF(0, 10, 20, 20));
    RectItem *b = rect(paper(), QRectF(30, 30, 20, 20));
    select(scene(), {a, b});
    CCustomMenu *menu = menuAt();
    // Triggers every top-level entry with exactly that text; entries inside sub-menus are not
    // searched.
    auto trigger = [menu](const QString &text) {
        for (QAction *action : menu->actions())
            if (action->text() == text)
                action->trigger();
    };
    trigger(QStringLiteral("Lock"));
    QVERIFY(a->lock() && b->lock());
    trigger(QStringLiteral("Group"));
    QCOMPARE(a->parentItem(), b->parentItem());
    // Both rects now share a parent that is not the paper: the group that was created.
    QVERIFY(a->parentItem() != paper());
    // Lock and Group each push exactly one undo step.
    QCOMPARE(scene()->undoStack()->count(), 2);
}

TESSRA_TEST(ContextMenuTest)
#include "ContextMenuTest.moc"
