/*
 * Checks the table part of the scene's right-click menu. It covers which entries the menu offers
 * for each kind of selection, and that they carry their icons and are enabled. It also checks that
 * Merge, Split and ClearContents each act as one undo step on the selected table, and that the
 * click position is kept relative to the paper. select() sets the item and cell selection before
 * each menu is built with prepareContextMenu, and entriesOf reads the table's entries from the
 * built menu.
 */
#include "CCustomMenu.h"
#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QAction>
#include <QTest>
#include <QUndoStack>

namespace {

// How the label is selected before the right click.
enum Selection
{
    TwoCells,
    OneMergedCell,
    OnePlainCell,
    NoCell,
    OnlyAnEllipse,
    TableAndEllipse,
};

// The table is selected in every case but OnlyAnEllipse, and the ellipse only in that case and in
// TableAndEllipse. OneMergedCell merges the top-left 2 × 2 block and then selects just its anchor.
// NoCell passes -1 for every bound, and TwoCells and TableAndEllipse select the first two cells of
// row 0.
void select(LabelFixture &label, TableItem *table, EllipseItem *ellipse, int selection)
{
    // Clearing first keeps selections from an earlier call out of the result.
    label.scene()->clearSelection();
    table->setSelected(selection != OnlyAnEllipse);
    ellipse->setSelected(selection == OnlyAnEllipse || selection == TableAndEllipse);
    switch (selection) {
    case OneMergedCell:
        table->selectCells(0, 0, 1, 1);
        table->mergeCells();
        table->selectCells(0, 0, 0, 0);
        break;
    case OnePlainCell:
        table->selectCells(2, 2, 2, 2);
        break;
    case NoCell:
        table->selectCells(-1, -1, -1, -1);
        break;
    default:
        table->selectCells(0, 0, 0, 1);
        break;
    }
}

// The table's entries: those the menu puts before its lock entry.
QStringList entriesOf(const CCustomMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // The table's entries come before Lock or Unlock; anything after belongs to the general
        // menu, so reading stops there.
        if (action->text() == QLatin1String("Lock") || action->text() == QLatin1String("Unlock"))
            break;
        texts.append(action->text());
    }
    return texts;
}

} // namespace

class TableMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void tableEntriesFollowTheCellSelection_data();
    void tableEntriesFollowTheCellSelection();
    void mergeEntryMergesAsOneUndoStep();
    void splitAndClearEntriesActOnTheSelectedTable();
    void rightClickPositionIsKeptRelativeToThePaper();
};

void TableMenuTest::tableEntriesFollowTheCellSelection_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QStringList>("entries");
    const QString merge = QStringLiteral("Merge");
    const QString split = QStringLiteral("Split");
    const QString clear = QStringLiteral("ClearContents");
    QTest::newRow("two selected cells") << int(TwoCells) << QStringList{merge, clear};
    QTest::newRow("one selected merged cell") << int(OneMergedCell) << QStringList{split, clear};
    QTest::newRow("one plain cell") << int(OnePlainCell) << QStringList{clear};
    QTest::newRow("no cell") << int(NoCell) << QStringList{clear};
    // When the table is not the only selected item, no table entries appear before the lock entry.
    QTest::newRow("no table selected") << int(OnlyAnEllipse) << QStringList{};
    QTest::newRow("table among several items") << int(TableAndEllipse) << QStringList{};
}

void TableMenuTest::tableEntriesFollowTheCellSelection()
{
    QFETCH(int, selection);
    QFETCH(QStringList, entries);
    LabelFixture label;
    TableItem *table = addTable(label, 3, 3, QRectF(10, 10, 90, 60));
    EllipseItem *ellipse = label.addEllipse(QRectF(110, 10, 20, 20));
    select(label, table, ellipse, selection);

    CCustomMenu *menu = label.scene()->prepareContextMenu(label.onPaper(QPointF(20, 20)));
    QCOMPARE(menu, label.scene()->contextMenu());
    QCOMPARE(menu->objectName(), QStringLiteral("m_contentMenu"));
    QCOMPARE(menu->width(), 180);
    QCOMPARE(entriesOf(menu), entries);
    const QHash<QString, QString> icons{
        {QStringLiteral("Merge"), QStringLiteral(":/pcicon/rigth-key/tablemerge.png")},
        {QStringLiteral("Split"), QStringLiteral(":/pcicon/rigth-key/tablesplit.png")},
        {QStringLiteral("ClearContents"), QStringLiteral(":/pcicon/rigth-key/tableclearcontents.png")},
    };
    // Each table entry shown must be enabled and must draw the same pixels as its icon file at the
    // file's own size.
    for (const QAction *action : menu->actions()) {
        if (!entries.contains(action->text()))
            continue;
        QVERIFY(action->isEnabled());
        const QImage expected = QPixmap(icons.value(action->text())).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(action->icon().pixmap(expected.size()).toImage().convertToFormat(expected.format()),
                 expected);
    }
}

void TableMenuTest::mergeEntryMergesAsOneUndoStep()
{
    LabelFixture label;
    TableItem *table = addTable(label, 3, 3, QRectF(10, 10, 90, 60));
    EllipseItem *ellipse = label.addEllipse(QRectF(110, 10, 20, 20));
    select(label, table, ellipse, TwoCells);
    const TableCellGrid before = table->getCells();

    // With two cells selected, the first entry is Merge.
    label.scene()->prepareContextMenu(label.onPaper(QPointF(20, 20)))->actions().first()->trigger();
    QCOMPARE(cellOf(table, 0, 0).crossColumns, 2);
    QVERIFY(cellOf(table, 0, 1).isSwallowed());
    QUndoStack *stack = label.scene()->undoStack();
    // The merge is one step on the undo stack, and undoing it gives back the grid exactly as it
    // was.
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(table->getCells(), before);
}

void TableMenuTest::splitAndClearEntriesActOnTheSelectedTable()
{
    LabelFixture label;
    TableItem *table = addTable(label, 3, 3, QRectF(10, 10, 90, 60));
    EllipseItem *ellipse = label.addEllipse(QRectF(110, 10, 20, 20));
    select(label, table, ellipse, OneMergedCell);
    TableCellGrid cells = table->getCells();
    cells[0][0].textProperty.textlist = QStringList{QStringLiteral("text")};
    table->setCellRows(cells);
    QUndoStack *stack = label.scene()->undoStack();
    const int steps = stack->count();

    // The menu is built at the scene origin, since only the selection decides the entries; for a
    // merged anchor the first entry is Split.
    CCustomMenu *menu = label.scene()->prepareContextMenu(QPointF());
    menu->actions().at(0)->trigger();
    // After splitting, the anchor spans one row and the formerly swallowed cell at (1, 1) spans
    // one column.
    QCOMPARE(cellOf(table, 0, 0).crossRows, 1);
    QCOMPARE(cellOf(table, 1, 1).crossColumns, 1);
    menu = label.scene()->prepareContextMenu(QPointF());
    // With no merged cell left, ClearContents is the only table entry; triggering it leaves the
    // anchor's text as one empty entry.
    QCOMPARE(entriesOf(menu), QStringList{QStringLiteral("ClearContents")});
    menu->actions().at(0)->trigger();
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QString()});
    // Split and clear each add one undo step.
    QCOMPARE(stack->count(), steps + 2);

    // With the table among other selected items the slots leave it alone.
    ellipse->setSelected(true);
    // Called straight from code with the ellipse also selected, neither slot adds a step.
    label.scene()->tableMergeActionSlot(false);
    label.scene()->tableClearContentsActionSlot(false);
    QCOMPARE(stack->count(), steps + 2);
}

void TableMenuTest::rightClickPositionIsKeptRelativeToThePaper()
{
    LabelFixture label;
    // The point handed over is the scene position of the paper's (12, 7); contextMenuPos gives it
    // back relative to the paper.
    label.scene()->prepareContextMenu(label.onPaper(QPointF(12, 7)));
    QCOMPARE(label.scene()->contextMenuPos(), QPointF(12, 7));
}

TESSRA_TEST(TableMenuTest)
#include "TableMenuTest.moc"
