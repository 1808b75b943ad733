/*
 * Runs one round trip for each scenario in a static table of undo commands. Each Scenario pairs a
 * setUp that fills the label with a prepare that may build more items and returns a Change. A flag
 * marks the commands whose push alters the label by itself. A Change makes an edit by hand and
 * returns the command that records it, or nullptr when the edit pushed its own step. roundTrips
 * snapshots the label before the Change, after it and after the push, then undoes and redoes three
 * times, comparing each state with LabelSnapshot.
 */
#include "CreatePasteItemUndoCommand.h"
#include "CutDeleteItemUndoCommand.h"
#include "FontBIUSStruct.h"
#include "GraphicsScene.h"
#include "GroupUndoCommand.h"
#include "ItemLevelUndoCommand.h"
#include "ItemsPropertyValueUndoCommand.h"
#include "ItemsRotateUndoCommand.h"
#include "KeyPromptStruct.h"
#include "LabelBuilder.h"
#include "LabelSnapshot.h"
#include "LinePropertyValueUndoCommand.h"
#include "MainWidget.h"
#include "MoveItemsUndoCommand.h"
#include "PaperPropertyUndoCommand.h"
#include "PaperRotateUndoCommand.h"
#include "SceneViewFixture.h"
#include "TableOutSideDragUndoCommand.h"
#include "TestRegistry.h"
#include "TextDataStruct.h"
#include "TextItem.h"
#include "TextItemProperty.h"
#include "UnGroupUndoCommand.h"

#include <QTest>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace {


PaperItem *paperOf(SceneViewFixture &f)
{
    return f.paper();
}

TextItem *addText(SceneViewFixture &f, const QPointF &at, const QStringList &texts)
{
    // The item is given an 80 by 30 box at the point and the next free z, so it stacks above
    // whatever is already on the paper.
    auto *item = new TextItem(f.paper());
    TextItemProperty property;
    property.l = at.x();
    property.t = at.y();
    property.w = 80;
    property.h = 30;
    property.textlist = texts;
    property.zvalue = LabelBuilder::nextZ(f.paper());
    item->initProperty(property, false);
    // At the size its text asks for, as after any edit of the text.
    item->setProperty("textlist", QStringList{});
    item->setProperty("textlist", texts);
    return item;
}

QRectF geometry(const BaseItem *item)
{
    // Position plus the item's own width and height, which is the form the ungroup and table-drag
    // commands store.
    return QRectF(item->pos(), QSizeF(item->w(), item->h()));
}

// A group of an ellipse, a line and a group of an ellipse and a line.
GroupItem *nestedGroupWithLines(PaperItem *paper)
{
    auto *inner = LabelBuilder::group(paper, {LabelBuilder::ellipse(paper, QRectF(60, 60, 20, 20)),
                                              LabelBuilder::line(paper, QPointF(60, 90), 0, 30)});
    return LabelBuilder::group(paper, {LabelBuilder::ellipse(paper, QRectF(10, 10, 30, 20)),
                                       LabelBuilder::line(paper, QPointF(10, 40), 30, 40), inner});
}

using Change = std::function<QUndoCommand *()>;

// Each scenario builds its items, then hands back the edit itself.
Change createPaste(SceneViewFixture &f)
{
    // The ellipse is built inside the Change, after the before snapshot, so its appearance is the
    // edit. The command gets the z the ellipse was built with.
    return [&f] {
        auto *item = LabelBuilder::ellipse(f.paper(), QRectF(20, 20, 30, 30));
        return new CreatePasteItemUndoCommand({item}, {int(item->zValue())});
    };
}

Change cutDelete(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        // Only direct children of the paper whose itemtype is 11 are taken, so items inside groups
        // stay with their group.
        PaperItem *paper = paperOf(f);
        QList<QGraphicsItem *> cut;
        for (QGraphicsItem *item : paper->childItems())
            if (item->toGraphicsObject()->property("itemtype").toInt() == 11)
                cut << item;
        QList<int> zValues;
        for (QGraphicsItem *item : cut) {
            // Each z is read just before its own item is taken out, and the paper is renumbered
            // once after the loop, as the cut in the stacking test does.
            zValues << int(item->zValue());
            StackingOrder::takeOut(item);
        }
        StackingOrder::renumber(paper);
        return new CutDeleteItemUndoCommand(cut, zValues);
    };
}

Change moveGroupAndLine(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        QList<QGraphicsItem *> items;
        for (QGraphicsItem *item : f.paper()->childItems())
            items << item;
        // before and the list passed at the end are both built by getItemsGeometry over the same
        // items list, so they stay parallel.
        const QList<QRectF> before = GraphicsScene::getItemsGeometry(items);
        for (QGraphicsItem *item : items) {
            // As a drag moves them: lines below keep their starts in step.
            if (auto *line = qobject_cast<LineItem *>(item->toGraphicsObject())) {
                // A top-level line is moved and its stored start is shifted by the same (7, −3),
                // so its record agrees with where it is drawn.
                line->moveBy(7, -3);
                line->setLineStartX(line->lineStartX() + 7);
                line->setLineStartY(line->lineStartY() - 3);
            } else {
                // Lines nested inside a group get their starts shifted before the group itself is
                // moved by (7, −3) at its current size.
                LineItem::shiftLineStartsBelow(item, QPointF(7, -3));
                auto *labelItem = static_cast<BaseItem *>(item->toGraphicsObject());
                labelItem->moveAndResize(QRectF(7, -3, labelItem->w(), labelItem->h()));
            }
        }
        return new MoveItemsUndoCommand(items, before, GraphicsScene::getItemsGeometry(items));
    };
}

Change itemLevel(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        // Index 1 is the item second from the bottom. It goes to position 3, and the command
        // records the same two indices given to sortedByZ and moveTo.
        QGraphicsItem *item = StackingOrder::sortedByZ(f.paper()).at(1);
        StackingOrder::moveTo(f.paper(), item, 3);
        return new ItemLevelUndoCommand(item, 1, 3);
    };
}

Change groupItems(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        QList<QGraphicsItem *> items;
        for (QGraphicsItem *item : f.paper()->childItems())
            items << item;
        // The group has no parent and nothing is moved here, so the grouping happens only when the
        // push runs the command. That is why this row sets changesOnPush.
        return new GroupUndoCommand(new GroupItem(nullptr), items);
    };
}

Change ungroup(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        // The last GroupItem among the paper's direct children is taken. With plainGroup as setUp
        // there is one.
        GroupItem *group = nullptr;
        for (QGraphicsItem *item : f.paper()->childItems())
            if (auto *found = qobject_cast<GroupItem *>(item->toGraphicsObject()))
                group = found;
        const QList<QGraphicsItem *> children = group->childItems();
        // Rotations are read before the group is broken up and rects after, so the rects describe
        // the children as free items. Each list is passed as both the before and the after value.
        QVariantList rotations;
        for (QGraphicsItem *child : children)
            rotations << child->rotation();
        GroupAssembly::disassemble(f.paper(), group, children);
        QVariantList rects;
        for (QGraphicsItem *child : children)
            rects << geometry(static_cast<BaseItem *>(child->toGraphicsObject()));
        return new UnGroupUndoCommand(group, children, rotations, rotations, rects, rects, 0);
    };
}

// The panel's edit of one key on the given items.
Change valueEdit(const QList<QGraphicsItem *> &items, const QString &key,
                 const std::function<QVariant(BaseItem *)> &read, const std::function<void(BaseItem *)> &change)
{
    // The Change runs after valueEdit returns, so the items, key and both functions are copied
    // into it. Reading, changing and reading again per item keeps before and after parallel to
    // items.
    return [=]() -> QUndoCommand * {
        QVariantList before;
        QVariantList after;
        for (QGraphicsItem *item : items) {
            auto *labelItem = static_cast<BaseItem *>(item->toGraphicsObject());
            before << read(labelItem);
            change(labelItem);
            after << read(labelItem);
        }
        return new ItemsPropertyValueUndoCommand(items, key, before, after);
    };
}

// The value the panel shows for "l" or "t" before and after an edit.
QVariant shownValue(BaseItem *item, const char *key)
{
    // Converting to double makes a value stored as any number type compare equal to the same
    // number.
    return item->property(key).toDouble();
}

Change leftOnRotatedItem(SceneViewFixture &f)
{
    auto *item = LabelBuilder::ellipse(f.paper(), QRectF(40, 30, 40, 20));
    item->setItemRotation(90);
    auto *table = LabelBuilder::table(f.paper(), QRectF(20, 80, 80, 40));
    // "l" is the unturned left edge: on a quarter turn it moves the item up.
    return valueEdit(
        {item, table}, QStringLiteral("l"), [](BaseItem *i) { return shownValue(i, "shownl"); },
        [](BaseItem *i) {
            const bool turned = int(i->rotation()) == 90;
            i->moveAndResize(QRectF(turned ? QPointF(0, -12) : QPointF(12, 0), QSizeF(i->w(), i->h())));
            // Both items report 12 as the shown value even though the actual move differs with the
            // turn.
            i->setProperty("shownl", 12.0);
        });
}

Change topOnTable(SceneViewFixture &f)
{
    auto *table = LabelBuilder::table(f.paper(), QRectF(20, 30, 80, 40));
    return valueEdit(
        {table}, QStringLiteral("t"), [](BaseItem *i) { return shownValue(i, "shownt"); },
        [](BaseItem *i) {
            // The table moves 9 down and its shown "t" becomes 9.
            i->moveAndResize(QRectF(0, 9, i->w(), i->h()));
            i->setProperty("shownt", 9.0);
        });
}

// The panel's "rect": an origin in the item's own axes and the size.
QRectF shownRect(const BaseItem *item)
{
    // The origin comes from a property while the size is read live, so a resize shows at once and
    // the origin changes only when set.
    return QRectF(item->property("shownorigin").toPointF(), QSizeF(item->w(), item->h()));
}

Change rectOnTableAndTurnedItem(SceneViewFixture &f)
{
    auto *table = LabelBuilder::table(f.paper(), QRectF(20, 30, 80, 40), 2, 3);
    auto *item = LabelBuilder::ellipse(f.paper(), QRectF(40, 90, 40, 20));
    item->setItemRotation(90);
    return valueEdit({table, item}, QStringLiteral("rect"), shownRect, [](BaseItem *i) {
        const QSizeF from(i->w(), i->h());
        // The size grows by 30 and 12. A table first resizes its cells by the same amounts so the
        // grid fills the new box.
        const QSizeF to(from.width() + 30, from.height() + 12);
        if (auto *grid = qobject_cast<TableItem *>(i))
            grid->resizeCells(to.width() - from.width(), to.height() - from.height());
        // (5, 4) in the item's axes: on a quarter turn (4, −5) on the paper.
        const bool turned = int(i->rotation()) == 90;
        i->moveAndResize(QRectF(turned ? QPointF(4, -5) : QPointF(5, 4), to));
        // shownRect still holds the old origin here, so the shown origin advances by (5, 4). For
        // example, (0, 0) becomes (5, 4).
        i->setProperty("shownorigin", shownRect(i).topLeft() + QPointF(5, 4));
    });
}

FontBIUSStruct styleOf(const BaseItem *item)
{
    // The four flags go into one struct so the command stores each item's style as a single value.
    FontBIUSStruct style;
    style.bold = item->property("fontbold").toBool();
    style.italic = item->property("fontitalic").toBool();
    style.underline = item->property("fontunderline").toBool();
    style.strikeout = item->property("fontstrikeout").toBool();
    return style;
}

Change fontStyles(SceneViewFixture &f)
{
    TextItem *first = addText(f, QPointF(10, 10), {QStringLiteral("a")});
    TextItem *second = addText(f, QPointF(10, 60), {QStringLiteral("b")});
    // The two items start from different styles. After the change the first has bold and
    // strikeout, and the second has bold, underline and strikeout, since underline is left alone.
    first->setProperty("fontitalic", true);
    second->setProperty("fontunderline", true);
    return valueEdit(
        {first, second}, QStringLiteral("fontbius"), [](BaseItem *i) { return QVariant::fromValue(styleOf(i)); },
        [](BaseItem *i) {
            i->setProperty("fontbold", true);
            i->setProperty("fontitalic", false);
            i->setProperty("fontstrikeout", true);
        });
}

TextDataStruct textDataOf(const BaseItem *item)
{
    TextDataStruct data;
    // Every list property of a text goes into the value, so before and after cover the whole text
    // record and not only the words.
    data.currentIndex = item->property("currentindex").toInt();
    data.textList = item->property("textlist").toStringList();
    data.dataSourceList = item->property("datasourcelist").value<QList<int>>();
    data.keyInputList = item->property("keyinputlist").value<QList<int>>();
    data.promptNameList = item->property("promptnamelist").toStringList();
    data.promptIndexList = item->property("promptindexlist").value<QList<int>>();
    data.currentDataList = item->property("currentdatalist").toStringList();
    data.addOrSubList = item->property("addorsublist").value<QList<int>>();
    data.repeatList = item->property("repeatlist").value<QList<int>>();
    data.intervalList = item->property("intervallist").value<QList<int>>();
    data.memoryList = item->property("memorylist").value<QList<bool>>();
    data.dateFormatList = item->property("dateformatlist").value<QList<int>>();
    data.yearList = item->property("yearlist").value<QList<int>>();
    data.monthList = item->property("monthlist").value<QList<int>>();
    data.dayList = item->property("daylist").value<QList<int>>();
    data.timeFormatList = item->property("timeformatlist").value<QList<int>>();
    data.hourList = item->property("hourlist").value<QList<int>>();
    data.minuteList = item->property("minutelist").value<QList<int>>();
    data.secondList = item->property("secondlist").value<QList<int>>();
    data.shareFieldNameList = item->property("sharefieldnamelist").toStringList();
    return data;
}

Change textList(SceneViewFixture &f)
{
    TextItem *text = addText(f, QPointF(10, 10), {QStringLiteral("one")});
    return valueEdit(
        {text}, QStringLiteral("textlist"), [](BaseItem *i) { return QVariant::fromValue(textDataOf(i)); },
        [](BaseItem *i) { i->setProperty("textlist", QStringList{QStringLiteral("two")}); });
}

Change promptName(SceneViewFixture &f)
{
    TextItem *text = addText(f, QPointF(10, 10), {QStringLiteral("one")});
    return valueEdit(
        {text}, QStringLiteral("promptname"),
        [](BaseItem *i) {
            KeyPromptStruct prompt;
            // The key input list and the prompt name list are read together, since the
            // "promptname" value covers both.
            prompt.keyInputList = i->property("keyinputlist").value<QList<int>>();
            prompt.promptNameList = i->property("promptnamelist").toStringList();
            return QVariant::fromValue(prompt);
        },
        [](BaseItem *i) {
            i->setProperty("keyinputlist", QVariant::fromValue(QList<int>{1}));
            i->setProperty("promptnamelist", QStringList{QStringLiteral("Batch?")});
        });
}

Change lineRecord(SceneViewFixture &f)
{
    LineItem *line = LabelBuilder::line(f.paper(), QPointF(20, 20), 0, 50);
    return [line]() -> QUndoCommand * {
        // The record is read before the three calls. fitSizeToLine comes after the new angle and
        // length, so the box fits the changed line.
        const LineItemProperty before = line->lineProperty();
        line->setLineAngle(45);
        line->setLineLength(80);
        line->fitSizeToLine();
        return new LinePropertyValueUndoCommand(line, before, line->lineProperty());
    };
}

Change rotateLineAndGroups(SceneViewFixture &f)
{
    GroupItem *group = nestedGroupWithLines(f.paper());
    LineItem *line = LabelBuilder::line(f.paper(), QPointF(100, 20), 0, 30);
    // The group and line are built in prepare, so they appear in the before snapshot. The quarter
    // turn happens only on push, which is why the row sets changesOnPush.
    return [=]() -> QUndoCommand * { return new ItemsRotateUndoCommand({group, line}, 90); };
}

Change rotateSingleNestedGroup(SceneViewFixture &f)
{
    GroupItem *group = nestedGroupWithLines(f.paper());
    // The group is already turned by 90 when the before snapshot is taken, and the command then
    // applies 270.
    group->setItemRotation(90);
    return [=]() -> QUndoCommand * { return new ItemsRotateUndoCommand({group}, 270); };
}

Change paperSettings(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        // before is the fixture's default paper and after changes four of its fields. The main
        // widget applies after before the command is made.
        PaperProperty before = SceneViewFixture::defaultPaper();
        PaperProperty after = before;
        after.w = 60;
        after.h = 40;
        after.colcount = 2;
        after.shapeindex = 0;
        f.mainWidget()->setPaperProperty(after);
        return new PaperPropertyUndoCommand(f.paper(), before, after);
    };
}

Change paperRotation(SceneViewFixture &f)
{
    return [&f]() -> QUndoCommand * {
        // The paper is turned through the main widget first, and the command records the change
        // from 0 to 90.
        f.mainWidget()->setPaperRotate(f.paper(), 90);
        return new PaperRotateUndoCommand(f.paper(), 0, 90);
    };
}

Change tableMerge(SceneViewFixture &f)
{
    TableItem *table = LabelBuilder::table(f.paper(), QRectF(20, 30, 80, 40));
    return [table]() -> QUndoCommand * {
        table->selectCells(0, 0, 0, 1);
        // The Change returns nullptr, so roundTrips pushes nothing. The stack count still grows by
        // one because of the merge's own step.
        table->mergeCells(); // pushes its own step
        return nullptr;
    };
}

Change tableBorderDrag(SceneViewFixture &f)
{
    TableItem *table = LabelBuilder::table(f.paper(), QRectF(20, 30, 80, 40));
    return [table]() -> QUndoCommand * {
        const QRectF before = geometry(table);
        const TableCellGrid cellsBefore = table->getCells();
        // The cells shrink first, then the table moves 20 right as it gets 20 narrower, so its
        // right edge stays put. For example, a table spanning 20 … 100 ends up spanning 40 … 100.
        table->resizeCells(-20, 0);
        table->moveAndResize(QRectF(20, 0, before.width() - 20, before.height()));
        return new TableOutSideDragUndoCommand(table, before, geometry(table), cellsBefore, table->getCells());
    };
}

struct Scenario
{
    // The row's tag in the test output.
    const char *name;
    // Runs on a fresh fixture before the step count and the snapshots are taken.
    std::function<void(SceneViewFixture &)> setUp;
    // Runs before the before snapshot, so anything it builds belongs to the starting label.
    std::function<Change(SceneViewFixture &)> prepare;
    // Set when the push itself changes the label, so the snapshot taken right after the edit
    // cannot match the one after the push.
    bool changesOnPush;
};

// For scenarios whose items are all built in prepare.
void nothing(SceneViewFixture &) {}

void threeEllipses(SceneViewFixture &f)
{
    // Ellipses 20 apart along one row, to be reordered by itemLevel.
    for (int i = 0; i < 4; ++i)
        LabelBuilder::ellipse(f.paper(), QRectF(10 + 20 * i, 10, 15, 15));
}

void groupsAndLine(SceneViewFixture &f)
{
    // Loose ellipses around a nested group and a line, shared by the cut and move scenarios.
    LabelBuilder::ellipse(f.paper(), QRectF(120, 10, 15, 15));
    nestedGroupWithLines(f.paper());
    LabelBuilder::line(f.paper(), QPointF(100, 100), 0, 30);
    LabelBuilder::ellipse(f.paper(), QRectF(120, 60, 15, 15));
}

void plainGroup(SceneViewFixture &f)
{
    LabelBuilder::group(f.paper(), {LabelBuilder::ellipse(f.paper(), QRectF(10, 10, 20, 20)),
                                    LabelBuilder::ellipse(f.paper(), QRectF(50, 30, 20, 20))});
    LabelBuilder::ellipse(f.paper(), QRectF(100, 30, 20, 20));
}

void ellipsesAndLine(SceneViewFixture &f)
{
    LabelBuilder::ellipse(f.paper(), QRectF(10, 10, 20, 20));
    LabelBuilder::ellipse(f.paper(), QRectF(60, 40, 20, 20));
    LabelBuilder::line(f.paper(), QPointF(20, 80), 0, 40);
}

const QList<Scenario> &scenarios()
{
    // Being static, the table is built once, so the indices handed out by roundTrips_data refer to
    // the same entries in roundTrips.
    static const QList<Scenario> list = {
        {"create or paste", nothing, createPaste, false},
        {"cut groups", groupsAndLine, cutDelete, false},
        {"move group with nested line", groupsAndLine, moveGroupAndLine, false},
        {"stacking level", threeEllipses, itemLevel, false},
        {"group", ellipsesAndLine, groupItems, true},
        {"ungroup", plainGroup, ungroup, false},
        {"l on turned item and table", nothing, leftOnRotatedItem, false},
        {"t on table", nothing, topOnTable, false},
        {"rect on table and turned item", nothing, rectOnTableAndTurnedItem, false},
        {"fontbius", nothing, fontStyles, false},
        {"textlist", nothing, textList, false},
        {"promptname", nothing, promptName, false},
        {"line record", nothing, lineRecord, false},
        {"rotate line and nested groups", nothing, rotateLineAndGroups, true},
        {"rotate one nested group", nothing, rotateSingleNestedGroup, true},
        {"paper settings", nothing, paperSettings, false},
        {"paper rotation", nothing, paperRotation, false},
        {"table merge", nothing, tableMerge, false},
        {"table border drag", nothing, tableBorderDrag, false},
    };
    return list;
}

// The property names given to every snapshot in roundTrips, so all snapshots of one row compare
// the same keys.
const QStringList kKeys = {"fontbold",      "fontitalic",     "fontunderline", "fontstrikeout",
                           "textlist",      "keyinputlist",   "promptnamelist", "lock"};

} // namespace

// Every command over one table: the label after the edit is the label after
// the push, undo gives back the label before, redo the one after, three times
// over without drift.
class UndoCommandTableTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips_data();
    void roundTrips();
};

void UndoCommandTableTest::roundTrips_data()
{
    QTest::addColumn<int>("index");
    // Only the index goes into the row, and roundTrips fetches the scenario itself from the shared
    // table.
    for (int i = 0; i < scenarios().size(); ++i)
        QTest::newRow(scenarios().at(i).name) << i;
}

void UndoCommandTableTest::roundTrips()
{
    QFETCH(int, index);
    const Scenario &scenario = scenarios().at(index);
    // Each row gets its own fixture, so no row sees another's items or history.
    SceneViewFixture fixture;
    scenario.setUp(fixture);
    QUndoStack *stack = fixture.scene()->undoStack();
    // Counted after setUp, so only the step the edit adds is checked.
    const int steps = stack->count();

    // prepare runs before the before snapshot, so only what the returned Change does counts as the
    // edit.
    const Change edit = scenario.prepare(fixture);
    const LabelSnapshot before = LabelSnapshot::of(fixture.paper(), kKeys);
    QUndoCommand *command = edit();
    const LabelSnapshot edited = LabelSnapshot::of(fixture.paper(), kKeys);
    // A null command means the edit has already pushed its own step.
    if (command)
        stack->push(command);
    const LabelSnapshot after = LabelSnapshot::of(fixture.paper(), kKeys);
    QCOMPARE(stack->count(), steps + 1);
    // Rows that change on push are excused, because their edited snapshot still shows the label
    // before the push.
    if (!scenario.changesOnPush)
        QVERIFY2(after == edited, after.difference(edited).constData());
    // This keeps a round trip from passing because nothing happened.
    QVERIFY2(after != before, "the edit changed nothing");

    // Three cycles show that undo and redo do not drift when repeated.
    for (int cycle = 0; cycle < 3; ++cycle) {
        stack->undo();
        const LabelSnapshot undone = LabelSnapshot::of(fixture.paper(), kKeys);
        QVERIFY2(undone == before, undone.difference(before).constData());
        stack->redo();
        const LabelSnapshot redone = LabelSnapshot::of(fixture.paper(), kKeys);
        QVERIFY2(redone == after, redone.difference(after).constData());
    }
}

TESSRA_TEST(UndoCommandTableTest)
#include "UndoCommandTableTest.moc"
