/*
 * Exercises cell selection, merging, splitting, clearing and resizing of a table item through
 * LabelFixture's simulated mouse events and direct calls, and checks the undo step each edit
 * pushes. Each test builds its own label and table, so undo counts start from zero. stateOf turns
 * a table's cell data and size into one string, which lets a test record a state, undo and redo,
 * and compare the strings.
 */
#include "GraphicsScene.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUndoStack>

namespace {

// A table's whole cell state as text, to compare states across undo and redo.
QString stateOf(const TableItem *table)
{
    // The size is appended so two tables with the same cells but different widths or heights give
    // different strings.
    return table->formDataJson() + QString::number(table->w()) + QLatin1Char('x') +
           QString::number(table->h());
}

} // namespace

class TableEditTest : public QObject
{
    Q_OBJECT

private slots:
    void clickSelectsOneCellAndCtrlClickAddsAnother();
    void dragSelectsTheRangeFromTheAnchor();
    void mergeSplitAndClearAreEachOneUndoStep();
    void mergeWidensToWholeBlocks();
    void clearKeepsTheParallelListsAligned();
    void handleDragScalesRowsAndColumnsWithUndo();
    void columnBorderDragStopsAtOneMillimetre();
    void rowBorderDragChangesTheHeightWithUndo();
    void deselectingTheTableClearsCellSelection();
};

void TableEditTest::clickSelectsOneCellAndCtrlClickAddsAnother()
{
    LabelFixture label;
    // 80 by 40 split into 2 by 2 gives cells of 40 by 20.
    TableItem *table = addTable(label, 2, 2, QRectF(10, 10, 80, 40));
    const QPointF first = cellCentre(table, 0, 0);
    // A hover precedes the press so the table sees the pointer over the cell before the click.
    label.hover(first);
    label.press(first);
    label.release(first);
    QVERIFY(cellOf(table, 0, 0).selected);
    QVERIFY(!cellOf(table, 1, 1).selected);
    QCOMPARE(table->selectedCellCount(), 1);
    QVERIFY(table->tableHasMark());
    // Passing true adds the cell to the selection, as a Ctrl-click would.
    QVERIFY(table->selectCellAt(cellCentre(table, 1, 1), true));
    QVERIFY(cellOf(table, 0, 0).selected);
    QVERIFY(cellOf(table, 1, 1).selected);
    QCOMPARE(table->selectedCellCount(), 2);
    // Two selected cells are enough for merging to be allowed.
    QVERIFY(table->canMergeCells());
}

void TableEditTest::dragSelectsTheRangeFromTheAnchor()
{
    LabelFixture label;
    TableItem *table = addTable(label, 3, 3, QRectF(10, 10, 90, 60));
    // Dragging from the centre of cell (0,0) to the centre of (1,1) selects the 2 by 2 block from
    // the anchor.
    label.drag(cellCentre(table, 0, 0), cellCentre(table, 1, 1));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(cellOf(table, r, c).selected, r < 2 && c < 2);
    // A selection drag changes nothing worth an undo step.
    QCOMPARE(label.scene()->undoStack()->count(), 0);
}

void TableEditTest::mergeSplitAndClearAreEachOneUndoStep()
{
    LabelFixture label;
    TableItem *table = addTable(label, 2, 2, QRectF(10, 10, 80, 40));
    QUndoStack *stack = label.scene()->undoStack();
    // Cell (1,1) gets text so the clear and its undo have something to remove and restore.
    TableCellGrid cells = table->getCells();
    cells[1][1].textProperty.textlist = QStringList{QStringLiteral("kept")};
    table->setCellRows(cells);
    const QString initial = stateOf(table);

    // Row 0, columns 0 to 1.
    table->selectCells(0, 0, 0, 1);
    table->mergeCells();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(cellOf(table, 0, 0).crossColumns, 2);
    QCOMPARE(cellOf(table, 0, 0).crossRows, 1);
    // The merged width is two 40-wide columns, 80.
    QCOMPARE(cellOf(table, 0, 0).itemCombineScaleWidth, 80.0);
    QVERIFY(cellOf(table, 0, 1).isSwallowed());
    const QString merged = stateOf(table);

    table->splitCells();
    QCOMPARE(stack->count(), 2);
    QCOMPARE(cellOf(table, 0, 0).crossColumns, 1);
    QCOMPARE(cellOf(table, 0, 0).itemCombineScaleWidth, 0.0);
    // Splitting returns exactly the state from before the merge.
    QCOMPARE(stateOf(table), initial);

    table->selectCells(1, 1, 1, 1);
    table->clearCellContents();
    QCOMPARE(stack->count(), 3);
    // Clearing leaves a single empty string, not an empty list.
    QCOMPARE(cellOf(table, 1, 1).textProperty.textlist, QStringList{QString()});
    const QString cleared = stateOf(table);

    // Each undo removes one step in reverse order: the clear, then the split, then the merge.
    stack->undo();
    QCOMPARE(cellOf(table, 1, 1).textProperty.textlist, QStringList{QStringLiteral("kept")});
    stack->undo();
    QCOMPARE(stateOf(table), merged);
    stack->undo();
    QCOMPARE(stateOf(table), initial);
    stack->redo();
    QCOMPARE(stateOf(table), merged);
    // The first redo repeats the split and the second the clear.
    stack->redo();
    stack->redo();
    QCOMPARE(stateOf(table), cleared);
}

void TableEditTest::mergeWidensToWholeBlocks()
{
    LabelFixture label;
    // 90 by 60 split into 3 by 3 gives columns of 30 and rows of 20.
    TableItem *table = addTable(label, 3, 3, QRectF(0, 0, 90, 60));
    // A block over rows 1-2 of column 1; then merge row 1's columns 0-1, whose
    // range reaches into the block from above.
    table->selectCells(1, 1, 2, 1);
    // Cell (1,1) now spans rows 1 and 2 of column 1.
    table->mergeCells();
    // Column 0 over rows 0 to 1, plus cell (1,1), which is the top of the block below it.
    table->selectCells(0, 0, 1, 0);
    TableCellGrid cells = table->getCells();
    cells[1][1].selected = true;
    table->setCellRows(cells);
    table->mergeCells();
    const TableCellProperty &anchor = cellOf(table, 0, 0);
    // Taking in the block forces the merge down to row 2: three rows of 20 give 60 and two columns
    // of 30 give 60.
    QCOMPARE(anchor.crossRows, 3);
    QCOMPARE(anchor.crossColumns, 2);
    QCOMPARE(anchor.itemCombineScaleHeight, 60.0);
    QCOMPARE(anchor.itemCombineScaleWidth, 60.0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            if (r || c)
                QVERIFY(cellOf(table, r, c).isSwallowed());
    // The corner cell outside the merged range keeps its single row.
    QCOMPARE(cellOf(table, 2, 2).crossRows, 1);
}

void TableEditTest::clearKeepsTheParallelListsAligned()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 60, 30));
    TableCellGrid cells = table->getCells();
    TextItemProperty &t = cells[0][0].textProperty;
    // Each list runs parallel to textlist, one entry per text segment.
    t.textlist = QStringList{QStringLiteral("a"), QStringLiteral("001"), QStringLiteral("c")};
    t.datasourcelist = {0, 2, 0};
    t.repeatlist = {1, 2, 1};
    t.memorylist = {false, true, false};
    t.dateformatlist = {3, 3, 3};
    cells[0][0].seriestextlist = QStringList{QStringLiteral("a"), QStringLiteral("001"), QStringLiteral("c")};
    cells[0][0].currentindex = 2;
    table->setCellRows(cells);
    table->selectCells(0, 0, 0, 0);
    table->clearCellContents();
    const TableCellProperty &cell = cellOf(table, 0, 0);
    const TextItemProperty &c = cell.textProperty;
    QCOMPARE(c.textlist, QStringList{QString()});
    // After clearing, every parallel list, series text included, holds one entry matching the
    // single empty text.
    for (int size :
         {c.datasourcelist.size(), c.keyinputlist.size(), c.promptnamelist.size(), c.promptindexlist.size(),
          c.currentdatalist.size(), c.addorsublist.size(), c.repeatlist.size(), c.intervallist.size(),
          c.memorylist.size(), c.dateformatlist.size(), c.yearlist.size(), c.monthlist.size(),
          c.daylist.size(), c.timeformatlist.size(), c.hourlist.size(), c.minutelist.size(),
          c.secondlist.size(), c.sharefieldnamelist.size(), cell.seriestextlist.size()})
        QCOMPARE(size, 1);
    QCOMPARE(c.datasourcelist, QList<int>{0});
    QCOMPARE(cell.currentindex, 0);
    // The cleared cell prints nothing, whatever serial it held.
    table->syncCellTextLists();
    int current = 2;
    table->setRecordData({}, 0, current, 5);
    QCOMPARE(c.textlist, QStringList{QString()});
}

void TableEditTest::handleDragScalesRowsAndColumnsWithUndo()
{
    LabelFixture label;
    label.scene()->clearSelection();
    TableItem *table = addTable(label, 2, 2, QRectF(10, 10, 80, 40));
    table->setSelected(true);
    const QString before = stateOf(table);
    // The grip of the bottom right resize handle, in scene coordinates.
    const QPointF grip = LabelFixture::handleGrip(table, BaseItem::BottomRight);
    // Dragging by (40,20) grows 80 by 40 to 120 by 60; each cell scales to 60 by 30 and the second
    // column starts at 60.
    label.drag(grip, grip + QPointF(40, 20));
    QCOMPARE(table->w(), 120.0);
    QCOMPARE(table->h(), 60.0);
    QCOMPARE(cellOf(table, 1, 1).itemScaleWidth, 60.0);
    QCOMPARE(cellOf(table, 1, 1).itemScaleHeight, 30.0);
    QCOMPARE(cellOf(table, 1, 1).x, 60.0);
    QUndoStack *stack = label.scene()->undoStack();
    // The whole resize is one undo step.
    QCOMPARE(stack->count(), 1);
    const QString after = stateOf(table);
    stack->undo();
    QCOMPARE(stateOf(table), before);
    stack->redo();
    QCOMPARE(stateOf(table), after);

    // Down to the minimum: a drag that would leave 1 mm or less does nothing.
    const QPointF grip2 = LabelFixture::handleGrip(table, BaseItem::BottomRight);
    // Moving 119.5 left in one step would leave half a unit of width, so the drag is refused and
    // the width stays 120.
    label.drag(grip2, grip2 - QPointF(119.5, 0), 1);
    QCOMPARE(table->w(), 120.0);
}

void TableEditTest::columnBorderDragStopsAtOneMillimetre()
{
    LabelFixture label;
    // 90 wide over three columns gives columns of 30 each.
    TableItem *table = addTable(label, 2, 3, QRectF(10, 10, 90, 40), 0.5);
    table->setSelected(true);
    QUndoStack *stack = label.scene()->undoStack();
    const QString before = stateOf(table);
    // x = 30 lies on the border between columns 0 and 1, and y = 10 inside row 0.
    const QPointF line = table->mapToScene(table->boundingRect().topLeft() + QPointF(30, 10));
    label.hover(line);
    label.drag(line, line + QPointF(5, 0), 1);
    // Moving that border 5 right widens column 0 to 35 in both rows and shifts the later columns,
    // so the table grows to 95.
    QCOMPARE(cellOf(table, 0, 0).itemScaleWidth, 35.0);
    QCOMPARE(cellOf(table, 1, 0).itemScaleWidth, 35.0);
    QCOMPARE(cellOf(table, 0, 1).itemScaleWidth, 30.0);
    QCOMPARE(cellOf(table, 0, 1).x, 35.0);
    QCOMPARE(cellOf(table, 1, 2).x, 65.0);
    QCOMPARE(table->w(), 95.0);
    QCOMPARE(stack->count(), 1);

    // Far to the left: column 0 stops above 1 mm and nothing moves past it.
    const double minimum = LabelFixture::px(1);
    const QPointF line2 = table->mapToScene(table->boundingRect().topLeft() + QPointF(35, 10));
    label.hover(line2);
    // A 40-unit drag in 40 steps pushes column 0, now 35 wide, past its minimum; it stops at the
    // first step that would reach 1 mm.
    label.drag(line2, line2 - QPointF(40, 0), 40);
    const double width = cellOf(table, 0, 0).itemScaleWidth;
    QVERIFY(width > minimum);
    // With 1-unit steps the width ends no more than one unit above the minimum.
    QVERIFY(width <= minimum + 1.0 + 1e-9);
    QCOMPARE(cellOf(table, 0, 1).x, width);
    QCOMPARE(cellOf(table, 0, 2).x, width + 30.0);
    QCOMPARE(table->w(), width + 60.0);
    // The resize after the clamp still counts as one undo step.
    QCOMPARE(stack->count(), 2);

    // Two undos restore the state from before both drags.
    stack->undo();
    stack->undo();
    QCOMPARE(stateOf(table), before);
}

void TableEditTest::rowBorderDragChangesTheHeightWithUndo()
{
    LabelFixture label;
    TableItem *table = addTable(label, 2, 2, QRectF(10, 10, 80, 40), 0.5);
    table->setSelected(true);
    const QString before = stateOf(table);
    // y = 20 is the border between the two rows of 20, and x = 20 lies inside column 0.
    const QPointF line = table->mapToScene(table->boundingRect().topLeft() + QPointF(20, 20));
    label.hover(line);
    label.drag(line, line + QPointF(0, 6), 2);
    // Moving it 6 down makes row 0 26 high; row 1 starts at 26 and the table grows to 46.
    QCOMPARE(cellOf(table, 0, 1).itemScaleHeight, 26.0);
    QCOMPARE(cellOf(table, 1, 1).y, 26.0);
    QCOMPARE(table->h(), 46.0);
    label.scene()->undoStack()->undo();
    QCOMPARE(stateOf(table), before);
}

void TableEditTest::deselectingTheTableClearsCellSelection()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 2, QRectF(10, 10, 60, 30));
    table->setSelected(true);
    table->selectCells(0, 0, 0, 1);
    // Deselecting the table item also drops its cell selection.
    table->setSelected(false);
    QVERIFY(!cellOf(table, 0, 0).selected);
    QVERIFY(!cellOf(table, 0, 1).selected);
}

TESSRA_TEST(TableEditTest)
#include "TableEditTest.moc"
