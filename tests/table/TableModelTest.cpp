/*
 * Exercises the table item's cell grid on a label: creating a table with a tool click, growing and
 * shrinking rows and columns, merging cells, hit testing, resizing and editing the selected cells.
 * Each test builds a fresh LabelFixture, adds a table through the scene or with addTable, changes
 * it only through TableItem's public calls and reads cells back with cellOf. verifyInvariants is
 * the shared check after any change to the grid's shape. It requires the nested cell lists to
 * match row() by column(), each cell to record its own grid position, and each merge span to end
 * inside the grid.
 */
#include "GraphicsScene.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUndoStack>
#include <algorithm>

namespace {

// Only direct children of the paper are searched. toGraphicsObject gives null for plain graphics
// items, and qobject_cast of null or of a non-table object gives null, so those children are
// skipped.
QList<TableItem *> tablesOn(const PaperItem *paper)
{
    QList<TableItem *> tables;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *table = qobject_cast<TableItem *>(item->toGraphicsObject()))
            tables.append(table);
    return tables;
}

// Every cell sits at its grid position and every span stays inside the grid.
void verifyInvariants(const TableItem *table)
{
    QCOMPARE(table->cells().size(), table->row());
    for (int r = 0; r < table->row(); ++r) {
        QCOMPARE(table->cells().at(r).size(), table->column());
        for (int c = 0; c < table->column(); ++c) {
            const TableCellProperty &cell = cellOf(table, r, c);
            QCOMPARE(cell.rowIndex, r);
            QCOMPARE(cell.columnIndex, c);
            // Spans are counted so that the anchor's index plus its span may reach the grid size
            // but not pass it. For example, a block anchored at column 1 with crossColumns 3 in a
            // four-column grid gives 1 + 3 = 4, exactly at the limit.
            QVERIFY(cell.crossRows >= 0 && cell.crossColumns >= 0);
            QVERIFY(r + cell.crossRows <= table->row());
            QVERIFY(c + cell.crossColumns <= table->column());
        }
    }
}

} // namespace

class TableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void toolClickGivesAThreeByTwoTableAndOneUndoStep();
    void newTableHasNoCellsToHit();
    void addedColumnsCopyTheirLeftNeighbour();
    void addedRowsGrowTheHeight();
    void removingColumnsShortensABlockReachingTheEnd();
    void shrinkingKeepsEverySpanInsideTheGrid();
    void swallowedCellsAreNeverHit();
    void cellRectangleIsInsetByTheLineWidth();
    void resizeScalesEveryCell();
    void countsOfZeroOrLessChangeNothing();
    void cellEditReachesOnlySelectedCells();
    void repeatCountOfZeroBecomesOne();
    void lineBreakEndsSingleLineAlignment();
};

void TableModelTest::toolClickGivesAThreeByTwoTableAndOneUndoStep()
{
    LabelFixture label;
    // The creation type must be set before the mode, and both before the press, so that the click
    // creates an item instead of selecting one.
    label.scene()->setCreateItemType(12);
    label.scene()->setOperateMode(GraphicsScene::CreateMode);
    const QPointF click = label.onPaper(QPointF(10, 12));
    label.press(click);
    label.release(click);

    const QList<TableItem *> tables = tablesOn(label.paper());
    QCOMPARE(tables.size(), 1);
    TableItem *table = tables.first();
    QVERIFY(table->isSelected());
    QCOMPARE(table->row(), 3);
    QCOMPARE(table->column(), 2);
    QCOMPARE(table->tablelinewidth(), 0.5);
    // The table's top-left corner lands exactly on the click, with no offset from the press point.
    QCOMPARE(table->mapToScene(table->boundingRect().topLeft()), click);
    const QRectF paperRect = label.paper()->boundingRect();
    QCOMPARE(table->w(), paperRect.width() / 3);
    // A third of the label, or more where its rows would not hold a line of text.
    QCOMPARE(table->h(), std::max(paperRect.height() / 3, 3 * table->newCellTextRowHeight(0.5)));
    verifyInvariants(table);
    for (const TableCellRow &cells : table->cells())
        for (const TableCellProperty &cell : cells) {
            // The size is split evenly: two columns take half the width each, and three rows take
            // a third of the height each.
            QCOMPARE(cell.itemScaleWidth, table->w() / 2);
            QCOMPARE(cell.itemScaleHeight, table->h() / 3);
            QCOMPARE(cell.textProperty.alignment, 1);
        }
    // The names are compared as byte arrays so that QCOMPARE checks their text in order, not the
    // char pointers.
    const QList<const char *> names = table->getSavedPropertyNames();
    QCOMPARE(QList<QByteArray>(names.begin(), names.end()),
             (QList<QByteArray>{"itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate", "tablelinewidth",
                                "row", "column", "formDataJson"}));

    QCOMPARE(label.scene()->undoStack()->count(), 1);
    label.scene()->undoStack()->undo();
    QVERIFY(tablesOn(label.paper()).isEmpty());
    // Undo takes the table out of the scene without deleting it. Redo then puts back the very same
    // object, which is why the pointer comparison below holds.
    QVERIFY(!table->scene());
    label.scene()->undoStack()->redo();
    QCOMPARE(tablesOn(label.paper()), QList<TableItem *>{table});
}

void TableModelTest::newTableHasNoCellsToHit()
{
    LabelFixture label;
    // A table built directly reports one row and one column, yet it holds no hit-testable cell,
    // nothing to merge or split, and an empty JSON array.
    auto *table = new TableItem(label.paper());
    QCOMPARE(table->row(), 1);
    QCOMPARE(table->column(), 1);
    QVERIFY(table->cellAt(label.onPaper(QPointF(1, 1))) == nullptr);
    QVERIFY(!table->canMergeCells());
    QVERIFY(!table->canSplitCells());
    QVERIFY(!table->hasDataSource(0));
    QCOMPARE(table->formDataJson(), QStringLiteral("[]"));
}

void TableModelTest::addedColumnsCopyTheirLeftNeighbour()
{
    LabelFixture label;
    // The table has three rows and two columns in 60 by 45, so each cell is 30 by 15.
    TableItem *table = addTable(label, 3, 2, QRectF(0, 0, 60, 45));
    // Two new columns each copy the 30-unit width of their left neighbour, which doubles the width
    // to 120 and places column 3 at x = 3 * 30 = 90.
    table->setColumn(4);
    verifyInvariants(table);
    QCOMPARE(table->w(), 120.0);
    QCOMPARE(table->h(), 45.0);
    const TableCellProperty &added = cellOf(table, 2, 3);
    QCOMPARE(added.x, 90.0);
    QCOMPARE(added.itemScaleWidth, 30.0);
    QCOMPARE(added.itemScaleHeight, 15.0);
    QCOMPARE(added.textProperty.alignment, 1);
    // The new cell also copies its neighbour's text settings, here alignment 1 and the default
    // 9-point font.
    QCOMPARE(added.textProperty.fontsize, 9.0);
}

void TableModelTest::addedRowsGrowTheHeight()
{
    LabelFixture label;
    TableItem *table = addTable(label, 3, 2, QRectF(0, 0, 60, 45));
    // Two new 15-unit rows make the height 45 + 30 = 75, and row 4 starts at y = 4 * 15 = 60.
    table->setRow(5);
    verifyInvariants(table);
    QCOMPARE(table->h(), 75.0);
    QCOMPARE(cellOf(table, 4, 1).y, 60.0);
    QCOMPARE(cellOf(table, 4, 1).itemScaleWidth, 30.0);
}

void TableModelTest::removingColumnsShortensABlockReachingTheEnd()
{
    LabelFixture label;
    // Each of the four columns is 80 / 4 = 20 wide. The merge covers columns 1 to 3 of row 0.
    TableItem *table = addTable(label, 3, 4, QRectF(0, 0, 80, 30));
    table->selectCells(0, 1, 0, 3);
    table->mergeCells();
    QCOMPARE(cellOf(table, 0, 1).crossColumns, 3);
    table->setColumn(2);
    verifyInvariants(table);
    QCOMPARE(table->w(), 40.0);
    // Cutting the grid to two columns keeps the block but trims its span to what remains: 1 + 1 =
    // 2. Its combined width is cleared to 0.
    QCOMPARE(cellOf(table, 0, 1).crossColumns, 1);
    QCOMPARE(cellOf(table, 0, 1).itemCombineScaleWidth, 0.0);
}

void TableModelTest::shrinkingKeepsEverySpanInsideTheGrid()
{
    LabelFixture label;
    TableItem *table = addTable(label, 4, 4, QRectF(0, 0, 80, 80));
    // A block over columns 1-2 and rows 1-2 that does not reach the last row
    // or column: removing two of each must still leave it inside the grid.
    table->selectCells(1, 1, 2, 2);
    table->mergeCells();
    table->setColumn(2);
    table->setRow(2);
    verifyInvariants(table);
    const TableCellProperty &anchor = cellOf(table, 1, 1);
    QCOMPARE(anchor.crossRows, 1);
    QCOMPARE(anchor.crossColumns, 1);
    // In the 80 by 80 table each cell is 20 units, so the point (30, 30) lies in the cell at row
    // 1, column 1, and hits the trimmed anchor itself.
    QVERIFY(table->cellAt(label.onPaper(QPointF(30, 30))) == &anchor);
}

void TableModelTest::swallowedCellsAreNeverHit()
{
    LabelFixture label;
    // The table has two columns of 40 and two rows of 20, so the swallowed cell (1, 1) has its
    // origin at (40, 20).
    TableItem *table = addTable(label, 2, 2, QRectF(0, 0, 80, 40), 0.5);
    table->selectCells(0, 0, 1, 1);
    table->mergeCells();
    // Near the swallowed bottom-right cell's own corner, inside the block.
    const TableCellProperty &swallowed = cellOf(table, 1, 1);
    QVERIFY(swallowed.isSwallowed());
    const QPointF nearCorner = label.onPaper(QPointF(swallowed.x + 0.2, swallowed.y + 0.2));
    QCOMPARE(table->cellAt(nearCorner), &cellOf(table, 0, 0));
    // A swallowed cell must never be returned, even at its own origin, which lies inside the
    // merged block.
    for (const TableCellRow &cells : table->cells())
        for (const TableCellProperty &cell : cells)
            if (cell.isSwallowed())
                QVERIFY(table->cellAt(label.onPaper(QPointF(cell.x, cell.y))) != &cell);
}

void TableModelTest::cellRectangleIsInsetByTheLineWidth()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 50, 20), 0.5);
    // px converts the line width from millimetres into the item's pixel units, the same units as
    // the cell rectangle.
    const double lw = LabelFixture::px(0.5);
    const QRectF rect = table->cellRect(cellOf(table, 0, 0));
    const QPointF o = table->boundingRect().topLeft();
    // The rectangle is inset by one full line width on every side, so the width is 50 - 2 * lw.
    QCOMPARE(rect, QRectF(o.x() + lw, o.y() + lw, 50 - 2 * lw, 20 - 2 * lw));
    // A point 1 unit inside the left edge lies outside the inset rectangle and hits nothing, while
    // the centre (25, 10) hits the cell.
    QVERIFY(table->cellAt(label.onPaper(QPointF(1, 10))) == nullptr);
    QVERIFY(table->cellAt(label.onPaper(QPointF(25, 10))) != nullptr);
}

void TableModelTest::resizeScalesEveryCell()
{
    LabelFixture label;
    TableItem *table = addTable(label, 2, 2, QRectF(0, 0, 40, 20));
    // Afterwards each cell measures 40 by 20, and cell (1, 1) starts one such cell away from the
    // origin at (40, 20).
    table->resizeCells(40, 20);
    QCOMPARE(cellOf(table, 1, 1).itemScaleWidth, 40.0);
    QCOMPARE(cellOf(table, 1, 1).itemScaleHeight, 20.0);
    QCOMPARE(cellOf(table, 1, 1).x, 40.0);
    QCOMPARE(cellOf(table, 1, 1).y, 20.0);
}

void TableModelTest::countsOfZeroOrLessChangeNothing()
{
    LabelFixture label;
    TableItem *table = addTable(label, 3, 2, QRectF(0, 0, 60, 45));
    const QString before = table->formDataJson();
    // Counts of zero or less are ignored. Setting the row count it already has adds and removes
    // nothing, so the serialised grid is unchanged.
    table->setRow(0);
    table->setColumn(-2);
    table->setRow(3);
    QCOMPARE(table->row(), 3);
    QCOMPARE(table->column(), 2);
    QCOMPARE(table->formDataJson(), before);
    // An empty JSON array does not replace the existing grid.
    table->setFormDataJson(QStringLiteral("[]"));
    QCOMPARE(table->formDataJson(), before);
}

void TableModelTest::cellEditReachesOnlySelectedCells()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 3, QRectF(0, 0, 90, 30));
    // Only the first two of the three cells are selected, so every setter below must leave cell
    // (0, 2) alone.
    table->selectCells(0, 0, 0, 1);
    table->setFontsize(12);
    QCOMPARE(cellOf(table, 0, 0).textProperty.fontsize, 12.0);
    QCOMPARE(cellOf(table, 0, 1).textProperty.fontsize, 12.0);
    QCOMPARE(cellOf(table, 0, 2).textProperty.fontsize, 9.0);
    table->setTextlist({QStringLiteral("A")});
    QCOMPARE(cellOf(table, 0, 1).textProperty.textlist, QStringList{QStringLiteral("A")});
    // The unselected cell keeps its designed text list of one empty string, not an empty list.
    QCOMPARE(cellOf(table, 0, 2).textProperty.textlist, QStringList{QString()});
    // The table's own geometry stays: a table does not size itself to a text.
    QCOMPARE(table->w(), 90.0);
    QCOMPARE(table->h(), 30.0);
}

void TableModelTest::repeatCountOfZeroBecomesOne()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 2, QRectF(0, 0, 60, 30));
    table->selectCells(0, 0, 0, 1);
    // Each 0 in the list is raised to 1 and other counts are kept, so {0, 2} becomes {1, 2} in
    // every selected cell.
    table->setRepeatlist({0, 2});
    QCOMPARE(cellOf(table, 0, 0).textProperty.repeatlist, (QList<int>{1, 2}));
    QCOMPARE(cellOf(table, 0, 1).textProperty.repeatlist, (QList<int>{1, 2}));
    // The table's own repeatlist reads the adjusted value back from its selected cells.
    QCOMPARE(table->repeatlist(), (QList<int>{1, 2}));
}

void TableModelTest::lineBreakEndsSingleLineAlignment()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 2, QRectF(0, 0, 60, 30));
    table->selectCells(0, 0, 0, 0);
    // A cell set to alignment 3 drops to alignment 0 once its text holds a line break.
    table->setAlignment(3);
    table->setTextlist({QStringLiteral("a\nb")});
    QCOMPARE(cellOf(table, 0, 0).textProperty.alignment, 0);
    table->selectCells(0, 1, 0, 1);
    table->setTextlist({QStringLiteral("c\nd")});
    // A cell already at alignment 1 keeps it after a line break.
    QCOMPARE(cellOf(table, 0, 1).textProperty.alignment, 1);
}

TESSRA_TEST(TableModelTest)
#include "TableModelTest.moc"
