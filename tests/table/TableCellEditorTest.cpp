/*
 * Tests the in-place cell editor of a table and the cells a new table starts with. One test
 * double-clicks a chosen cell of a three-row, two-column table and checks that the text editor
 * child covers exactly that cell's scene rectangle and starts with the cell's text. The other
 * creates a table with one click of the Table tool on labels of several heights, then checks the
 * table's size against the paper and that each cell's font fits inside its row.
 */
#include "BaseTextItem.h"
#include "GraphicsScene.h"
#include "TableFixture.h"
#include "TableItemFactory.h"
#include "TestRegistry.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QTest>

namespace {

// A table made by the Table tool with one click at a paper point.
TableItem *toolTable(LabelFixture &label, const QPointF &at)
{
    // A press and release at the same point with no movement, so the tool builds a table at its
    // default size.
    TableItemFactory tool(label.paper());
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(label.onPaper(at));
    press.setButton(Qt::LeftButton);
    tool.mousePress(&press);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setScenePos(label.onPaper(at));
    tool.mouseRelease(&release);
    // Returns the first TableItem among the paper's children, or null when the tool made none.
    for (QGraphicsItem *item : label.paper()->childItems())
        if (auto *table = dynamic_cast<TableItem *>(item))
            return table;
    return nullptr;
}

} // namespace

// Typing into a cell and the cells a new table starts with.
class TableCellEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void theEditorCoversItsCellAlone_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Rows cover the first cell, the last cell of the middle row and the last cell of the
        // table.
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("middle right") << 1 << 1;
        QTest::newRow("last") << 2 << 1;
    }

    void theEditorCoversItsCellAlone()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        LabelFixture label;
        // Three rows and two columns over 30 by 15 mm, starting 2 mm right and 3 mm down.
        TableItem *table = addTable(label, 3, 2, QRectF(LabelFixture::px(2), LabelFixture::px(3),
                                                         LabelFixture::px(30), LabelFixture::px(15)));
        // The table is selected first so the double click opens an editor instead of only
        // selecting.
        table->setSelected(true);
        label.doubleClick(cellCentre(table, row, column));
        BaseTextItem *editor = nullptr;
        // Keeps the last BaseTextItem child found; null means the double click opened no editor.
        for (QGraphicsItem *child : table->childItems())
            if (auto *text = dynamic_cast<BaseTextItem *>(child))
                editor = text;
        QVERIFY(editor);
        const QRectF cell = table->mapRectToScene(table->cellRect(cellOf(table, row, column)));
        const QRectF covered = editor->sceneBoundingRect();
        // Position and size must match the cell within 1e-6, not merely overlap it.
        QVERIFY2(qAbs(covered.left() - cell.left()) < 1e-6 && qAbs(covered.top() - cell.top()) < 1e-6 &&
                     qAbs(covered.width() - cell.width()) < 1e-6 && qAbs(covered.height() - cell.height()) < 1e-6,
                 qPrintable(QStringLiteral("editor %1,%2 %3x%4, cell %5,%6 %7x%8")
                                .arg(covered.x()).arg(covered.y()).arg(covered.width()).arg(covered.height())
                                .arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height())));
        // The editor's start text is the cell's text list joined with no separator.
        QCOMPARE(editor->toPlainText(), cellOf(table, row, column).textProperty.textlist.join(QString()));
    }

    void aNewTablesRowsHoldTheirOwnText_data()
    {
        QTest::addColumn<double>("paperHeight");
        QTest::addColumn<bool>("aThirdOfThePaper");
        QTest::newRow("25 mm label") << 25.0 << false;
        QTest::newRow("30 mm label") << 30.0 << false;
        // Rows of a third of a tall label hold the text already.
        QTest::newRow("100 mm label") << 100.0 << true;
    }

    void aNewTablesRowsHoldTheirOwnText()
    {
        QFETCH(double, paperHeight);
        QFETCH(bool, aThirdOfThePaper);
        LabelFixture label;
        // The paper height is set before the tool runs, since the tool sizes the table from the
        // paper.
        label.paper()->setH(paperHeight);
        TableItem *table = toolTable(label, QPointF(LabelFixture::px(1), LabelFixture::px(1)));
        QVERIFY(table);
        // A tool-made table starts with three rows.
        QCOMPARE(table->cells().size(), 3);
        // Its width is always a third of the paper's; its height is a third only on the tall
        // label.
        QCOMPARE(table->w(), label.paper()->boundingRect().width() / 3);
        if (aThirdOfThePaper)
            QCOMPARE(table->h(), label.paper()->boundingRect().height() / 3);
        for (const TableCellRow &cells : table->cells())
            for (const TableCellProperty &cell : cells) {
                QCOMPARE(cell.textProperty.fontsize, 9.0);
                // The font's line height must not exceed the row's height, with a margin of 1e-9
                // for rounding.
                const double textHeight = QFontMetricsF(table->cellFont(cell)).height();
                const double room = table->cellRect(cell).height();
                QVERIFY2(textHeight <= room + 1e-9,
                         qPrintable(QStringLiteral("text %1 px in a %2 px cell").arg(textHeight).arg(room)));
            }
    }
};

TESSRA_TEST(TableCellEditorTest)
#include "TableCellEditorTest.moc"
