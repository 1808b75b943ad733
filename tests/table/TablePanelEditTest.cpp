/*
 * Checks that property-panel edits reach only a table's selected cells and become one step on the
 * scene's undo stack, whose undo restores each cell's own earlier value. kEdits feeds a
 * data-driven test: each entry gives two differing cell values, the panel signal to emit, a way to
 * read the value back and the value expected afterwards. tableWithDifferentCells sets up the scene
 * and makes the panel show the table, and panelShows reads what a panel editor holds. The
 * remaining tests cover a value the table already shows, two tables edited together, a command
 * pushed inside runPanelEdit, a data source switch and an in-place text commit.
 */
#include "GraphicsScene.h"
#include "ComboBoxStruct.h"
#include "ContentStruct.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "SpinBoxStruct.h"
#include "TextDataStruct.h"
#include "ItemsPropertyValueUndoCommand.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUndoStack>
#include <functional>
#include <iterator>

namespace {

// One kind of edit the panel makes: how two cells are given different values,
// how the panel sends the new one, and how a cell's value is read back.
struct PanelEditCase
{
    // This is the row name given to QTest::newRow.
    const char *name;
    const char *property; // the table's own property that mirrors the cell
    const char *panelKey; // the panel row that shows it, or null
    // This writes two different values into the first two cells, so that undo can show whether
    // each cell got its own value back.
    std::function<void(TextItemProperty &first, TextItemProperty &second)> makeDifferent;
    // This emits the panel signal for the edit, just as the panel's editor would.
    std::function<void(ItemProWidget *panel)> send;
    // This returns a cell's value as a QVariant, to be compared with the table's property, the
    // panel and the sent value.
    std::function<QVariant(const TextItemProperty &cell)> read;
    // This is the value every selected cell should hold after the send.
    QVariant sent;
};

// The bold and alignment entries have no panel key, so their panel check is skipped. The alignment
// entry is sent as "textalignment", while the table property it mirrors is "alignment".
const PanelEditCase kEdits[] = {
    {"font size", "fontsize", "fontsize",
     [](TextItemProperty &a, TextItemProperty &b) {
         a.fontsize = 9;
         b.fontsize = 14;
     },
     [](ItemProWidget *panel) { emit panel->stringValueChanged("fontsize", QStringLiteral("12")); },
     [](const TextItemProperty &t) { return QVariant(t.fontsize); }, QVariant(12.0)},
    {"font family", "fontfamily", "fontfamily",
     [](TextItemProperty &a, TextItemProperty &b) {
         a.fontfamily = QStringLiteral("Family A");
         b.fontfamily = QStringLiteral("Family B");
     },
     [](ItemProWidget *panel) { emit panel->stringValueChanged("fontfamily", QStringLiteral("Family C")); },
     [](const TextItemProperty &t) { return QVariant(t.fontfamily); }, QVariant(QStringLiteral("Family C"))},
    {"bold", "fontbold", nullptr,
     [](TextItemProperty &a, TextItemProperty &b) {
         a.fontbold = false;
         b.fontbold = true;
     },
     [](ItemProWidget *panel) { emit panel->boolValueChanged("fontbold", true); },
     [](const TextItemProperty &t) { return QVariant(t.fontbold); }, QVariant(true)},
    {"letter spacing", "fontletterspacing", "fontletterspacing",
     [](TextItemProperty &a, TextItemProperty &b) {
         a.fontletterspacing = 0;
         b.fontletterspacing = 1.5;
     },
     [](ItemProWidget *panel) { emit panel->doubleValueChanged("fontletterspacing", 2.5); },
     [](const TextItemProperty &t) { return QVariant(t.fontletterspacing); }, QVariant(2.5)},
    {"line spacing", "linespacing", "linespacing",
     [](TextItemProperty &a, TextItemProperty &b) {
         a.linespacing = 0;
         b.linespacing = 4;
     },
     [](ItemProWidget *panel) { emit panel->doubleValueChanged("linespacing", 2.0); },
     [](const TextItemProperty &t) { return QVariant(t.linespacing); }, QVariant(2.0)},
    {"alignment", "alignment", nullptr,
     [](TextItemProperty &a, TextItemProperty &b) {
         a.alignment = 1;
         b.alignment = 0;
     },
     [](ItemProWidget *panel) { emit panel->intValueChanged("textalignment", 2); },
     [](const TextItemProperty &t) { return QVariant(t.alignment); }, QVariant(2)},
    {"text", "textlist", "textlist",
     [](TextItemProperty &a, TextItemProperty &b) {
         a.textlist = QStringList{QStringLiteral("left")};
         b.textlist = QStringList{QStringLiteral("right")};
     },
     [](ItemProWidget *panel) {
         emit panel->stringListValueChanged("textlist", QStringList{QStringLiteral("both")});
     },
     [](const TextItemProperty &t) { return QVariant(t.textlist); },
     QVariant(QStringList{QStringLiteral("both")})},
};

// A selected 1 × 3 table whose first two cells are selected and differ in
// the value the edit changes; the third cell is never touched.
TableItem *tableWithDifferentCells(LabelFixture &label, const PanelEditCase &edit)
{
    TableItem *table = addTable(label, 1, 3, QRectF(10, 10, 90, 30));
    table->setSelected(true);
    // getCells returns a grid that is edited and then written back whole with setCellRows. The
    // change only takes effect at that write.
    TableCellGrid cells = table->getCells();
    edit.makeDifferent(cells[0][0].textProperty, cells[0][1].textProperty);
    // A distinct family on the third cell makes the later whole-cell comparison catch any write
    // that strays onto it.
    cells[0][2].textProperty.fontfamily = QStringLiteral("Untouched");
    table->setCellRows(cells);
    table->selectCells(0, 0, 0, 1);
    // The panel shows the table with its selected cells.
    ItemManager::getInstance()->showItemsProperty(label.scene()->selectedItems());
    return table;
}

// What the panel's editor of the key shows, as the table's property reads.
QVariant panelShows(const ItemProWidget *panel, const QString &key)
{
    // Each key's record has its own structure: a combo box for the font keys, content holding text
    // data for the text list, and a spin box for the rest.
    const QVariant record = panel->keptRecord(key);
    if (key == QLatin1String("fontsize"))
        return record.value<ComboBoxStruct>().editText.toDouble();
    if (key == QLatin1String("fontfamily"))
        return record.value<ComboBoxStruct>().editText;
    if (key == QLatin1String("textlist"))
        return record.value<ContentStruct>().value.value<TextDataStruct>().textList;
    return record.value<SpinBoxStruct>().value;
}

} // namespace

class TablePanelEditTest : public QObject
{
    Q_OBJECT

private slots:
    void panelEditOfSelectedCellsIsOneUndoStep_data();
    void panelEditOfSelectedCellsIsOneUndoStep();
    void valueTheTableAlreadyShowsRecordsNothing();
    void editOfTwoSelectedTablesIsOneStep();
    void valueCommandOfTheSameEditJoinsItsStep();
    void dataSourceSwitchKeepsEachSelectedCellsOwnFont();
    void inPlaceTextCommitOnATableIsOneCellStep();
};

void TablePanelEditTest::panelEditOfSelectedCellsIsOneUndoStep_data()
{
    // Each data row carries only an index into kEdits, since the std::function members cannot go
    // into a test column.
    QTest::addColumn<int>("edit");
    for (int i = 0; i < int(std::size(kEdits)); ++i)
        QTest::newRow(kEdits[i].name) << i;
}

void TablePanelEditTest::panelEditOfSelectedCellsIsOneUndoStep()
{
    QFETCH(int, edit);
    const PanelEditCase &c = kEdits[edit];
    LabelFixture label;
    TableItem *table = tableWithDifferentCells(label, c);
    QUndoStack *stack = label.scene()->undoStack();
    const QVariant first = c.read(cellOf(table, 0, 0).textProperty);
    const QVariant second = c.read(cellOf(table, 0, 1).textProperty);
    // The check guards the setup: if the two cells started equal, the per-cell undo checks below
    // would prove nothing.
    QVERIFY(first != second);
    const TableCellProperty untouched = cellOf(table, 0, 2);
    // Before the edit, the table's property mirrors the first selected cell.
    QCOMPARE(table->property(c.property), first);

    c.send(label.panel());
    QCOMPARE(c.read(cellOf(table, 0, 0).textProperty), c.sent);
    QCOMPARE(c.read(cellOf(table, 0, 1).textProperty), c.sent);
    QCOMPARE(stack->count(), 1);

    stack->undo();
    QCOMPARE(c.read(cellOf(table, 0, 0).textProperty), first);
    QCOMPARE(c.read(cellOf(table, 0, 1).textProperty), second);
    // Undo must keep the cell selection, so that the table and the panel can again show the first
    // selected cell.
    QVERIFY(cellOf(table, 0, 0).selected && cellOf(table, 0, 1).selected);
    QCOMPARE(cellOf(table, 0, 2), untouched);
    // The table and the panel show the first selected cell again.
    QCOMPARE(table->property(c.property), first);
    if (c.panelKey)
        QCOMPARE(panelShows(label.panel(), QLatin1String(c.panelKey)), first);

    stack->redo();
    QCOMPARE(c.read(cellOf(table, 0, 0).textProperty), c.sent);
    QCOMPARE(c.read(cellOf(table, 0, 1).textProperty), c.sent);
    QCOMPARE(table->property(c.property), c.sent);
    if (c.panelKey)
        QCOMPARE(panelShows(label.panel(), QLatin1String(c.panelKey)), c.sent);
    QCOMPARE(cellOf(table, 0, 2), untouched);

    // Undoing again still restores each cell's own value, not a shared one.
    stack->undo();
    QCOMPARE(c.read(cellOf(table, 0, 1).textProperty), second);
    // Undo and redo move the stack index but never add commands, so the count stays at one.
    QCOMPARE(stack->count(), 1);
}

void TablePanelEditTest::valueTheTableAlreadyShowsRecordsNothing()
{
    LabelFixture label;
    TableItem *table = tableWithDifferentCells(label, kEdits[0]);
    // The table shows the first cell's 9 points: sending 9 changes no cell.
    emit label.panel()->stringValueChanged("fontsize", QStringLiteral("9"));
    // The second cell keeps 14 even though 9 differs from it, because the sent value matches what
    // the table shows, the first cell's 9.
    QCOMPARE(cellOf(table, 0, 1).textProperty.fontsize, 14.0);
    QCOMPARE(label.scene()->undoStack()->count(), 0);
}

void TablePanelEditTest::editOfTwoSelectedTablesIsOneStep()
{
    LabelFixture label;
    TableItem *left = tableWithDifferentCells(label, kEdits[0]);
    // The second table keeps the default 9-point font, which the undo below checks.
    TableItem *right = addTable(label, 1, 1, QRectF(10, 60, 40, 20));
    right->setSelected(true);
    right->selectCells(0, 0, 0, 0);
    // One emission reaches the selected cells of both selected tables.
    emit label.panel()->stringValueChanged("fontsize", QStringLiteral("20"));
    QCOMPARE(cellOf(left, 0, 1).textProperty.fontsize, 20.0);
    QCOMPARE(cellOf(right, 0, 0).textProperty.fontsize, 20.0);
    QUndoStack *stack = label.scene()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(cellOf(left, 0, 0).textProperty.fontsize, 9.0);
    QCOMPARE(cellOf(left, 0, 1).textProperty.fontsize, 14.0);
    QCOMPARE(cellOf(right, 0, 0).textProperty.fontsize, 9.0);
}

void TablePanelEditTest::valueCommandOfTheSameEditJoinsItsStep()
{
    LabelFixture label;
    TableItem *table = tableWithDifferentCells(label, kEdits[0]);
    GraphicsScene *scene = label.scene();
    // An edit that also records the table's own value, as a whole-panel edit
    // does: that value's undo would give every selected cell the first one's.
    scene->runPanelEdit([&] {
        const QVariantList before{table->property("fontsize")};
        emit label.panel()->stringValueChanged("fontsize", QStringLiteral("12"));
        emit label.panel()->boolValueChanged("fontbold", true);
        // Because this value command is pushed inside runPanelEdit, it joins the step of the
        // signals above, and undo still restores each cell's own size.
        scene->pushPanelCommand(new ItemsPropertyValueUndoCommand({table}, QStringLiteral("fontsize"), before,
                                                                  {table->property("fontsize")}));
    });
    QCOMPARE(cellOf(table, 0, 1).textProperty.fontsize, 12.0);
    QVERIFY(cellOf(table, 0, 1).textProperty.fontbold);
    QUndoStack *stack = scene->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(cellOf(table, 0, 0).textProperty.fontsize, 9.0);
    // Undo gives back 9 and 14 per cell. Had the table-level value command been undone alone, both
    // cells would read 9.
    QCOMPARE(cellOf(table, 0, 1).textProperty.fontsize, 14.0);
    QVERIFY(!cellOf(table, 0, 1).textProperty.fontbold);
    stack->redo();
    QCOMPARE(cellOf(table, 0, 0).textProperty.fontsize, 12.0);
    QCOMPARE(cellOf(table, 0, 1).textProperty.fontsize, 12.0);
    QVERIFY(cellOf(table, 0, 0).textProperty.fontbold);

    // Outside an edit such a command is a step of its own.
    scene->pushPanelCommand(
        new ItemsPropertyValueUndoCommand({table}, QStringLiteral("fontsize"), {12.0}, {12.0}));
    QCOMPARE(stack->count(), 2);
}

void TablePanelEditTest::dataSourceSwitchKeepsEachSelectedCellsOwnFont()
{
    LabelFixture label;
    TableItem *table = addTable(label, 2, 2, QRectF(10, 10, 80, 40));
    table->setSelected(true);
    TableCellGrid cells = table->getCells();
    cells[0][0].textProperty.fontsize = 9;
    cells[1][1].textProperty.fontsize = 14;
    table->setCellRows(cells);
    // A drag from the lower right cell: the table shows that cell (14 points),
    // while the first selected cell in grid order is the upper left one.
    label.drag(cellCentre(table, 1, 1), cellCentre(table, 0, 0));
    QVERIFY(cellOf(table, 0, 0).selected && cellOf(table, 1, 1).selected);
    QCOMPARE(table->fontsize(), 14.0);
    const TableCellGrid before = table->getCells();

    // Switching the data source to 2 rewrites the text of every selected cell to "001".
    emit label.panel()->intListValueChanged("datasourcelist", QList<int>{2});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(cellOf(table, r, c).textProperty.datasourcelist, QList<int>{2});
            QCOMPARE(cellOf(table, r, c).textProperty.textlist, QStringList{QStringLiteral("001")});
        }
    // Showing the first selected cell afterwards writes nothing back.
    QCOMPARE(table->fontsize(), 9.0);
    QCOMPARE(cellOf(table, 0, 0).textProperty.fontsize, 9.0);
    QCOMPARE(cellOf(table, 1, 1).textProperty.fontsize, 14.0);

    QUndoStack *stack = label.scene()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    // One undo restores the whole grid exactly, including every selection flag and font.
    QCOMPARE(table->getCells(), before);
}

void TablePanelEditTest::inPlaceTextCommitOnATableIsOneCellStep()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 2, QRectF(10, 10, 80, 30));
    table->setSelected(true);
    TableCellGrid cells = table->getCells();
    cells[0][0].textProperty.textlist = QStringList{QStringLiteral("kept")};
    cells[0][1].textProperty.textlist = QStringList{QStringLiteral("old")};
    table->setCellRows(cells);
    table->selectCells(0, 1, 0, 1);

    // The committed text goes only into the selected cell (0, 1) and is recorded as one undo step.
    label.scene()->onEditFocusOutTextChanged(table, 0, QStringLiteral("typed"));
    QCOMPARE(cellOf(table, 0, 1).textProperty.textlist, QStringList{QStringLiteral("typed")});
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("kept")});
    QUndoStack *stack = label.scene()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(cellOf(table, 0, 1).textProperty.textlist, QStringList{QStringLiteral("old")});
    // After undo, the table's own text list again mirrors the selected cell.
    QCOMPARE(table->textlist(), QStringList{QStringLiteral("old")});
    stack->redo();
    QCOMPARE(cellOf(table, 0, 1).textProperty.textlist, QStringList{QStringLiteral("typed")});
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("kept")});
}

TESSRA_TEST(TablePanelEditTest)
#include "TablePanelEditTest.moc"
