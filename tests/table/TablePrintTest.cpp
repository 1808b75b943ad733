/*
 * Checks how a table fills its cells for each printed label and how it draws for print.
 * setSegments writes one cell's segment texts, kinds and memory flags into a copy of the grid,
 * together with per-segment lists of matching length. Here kinds 0, 1 and 2 are fixed text, data
 * and serial, as the test of remembered segments shows. syncCellTextLists copies the designed text
 * into seriesdatalist before printing. setRecordData then rewrites cells for one record and label
 * number, and updateSerialData advances remembered serials once a job is done. The last test
 * paints the table into an image and compares it dot by dot with a raster drawn from the cell
 * geometry.
 */
#include "TableFixture.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

// This is the print resolution in the raster test, so 30 mm spans 240 dots.
constexpr int kDotsPerMM = 8;

// Sets the segments of one cell and marks nothing else.
void setSegments(TableItem *table, int row, int column, const QStringList &texts, const QList<int> &kinds,
                 const QList<bool> &memory)
{
    TableCellGrid cells = table->getCells();
    TextItemProperty &t = cells[row][column].textProperty;
    // Every per-segment list is built with n entries to match the text list.
    const int n = texts.size();
    t.textlist = texts;
    t.datasourcelist = kinds;
    t.memorylist = memory;
    t.currentdatalist = QStringList(QVector<QString>(n).toList());
    t.addorsublist = QVector<int>(n, 0).toList();
    t.intervallist = QVector<int>(n, 1).toList();
    t.repeatlist = QVector<int>(n, 1).toList();
    // The edited copy only takes effect once it is written back here.
    table->setCellRows(cells);
}

bool isDark(const QImage &image, int x, int y)
{
    // A pixel counts as dark below mid grey, so anti-aliased edge pixels are judged by their side
    // of 128.
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

class TablePrintTest : public QObject
{
    Q_OBJECT

private slots:
    void serialsCountAcrossTenLabels();
    void onlyTheLastDigitRunCounts();
    void singleLabelRunKeepsTheDesign();
    void currentLabelIsLoweredToTheRun();
    void dataSegmentsTakeTheRecord();
    void rememberedSerialStartsTheNextJobAfterTheLast();
    void rememberedNonSerialSegmentsKeepTheirText();
    void outputGridLinesLieOnTheCellGeometry();
};

void TablePrintTest::serialsCountAcrossTenLabels()
{
    LabelFixture label;
    TableItem *table = addTable(label, 2, 2, QRectF(0, 0, 80, 40));
    setSegments(table, 1, 0, {QStringLiteral("No."), QStringLiteral("001")}, {0, 2}, {false, false});
    table->syncCellTextLists();
    QCOMPARE(cellOf(table, 1, 0).seriesdatalist, (QStringList{QStringLiteral("No."), QStringLiteral("001")}));
    const int count = 10;
    for (int current = 1; current <= count; ++current) {
        int labelNumber = current;
        // The record index is the label number minus one. The label number is passed by reference
        // and stays unchanged while it does not exceed the count.
        table->setRecordData({}, current - 1, labelNumber, count);
        QCOMPARE(labelNumber, current);
        // Label k shows k padded to three digits: label 1 shows "001" and label 10 shows "010".
        QCOMPARE(
            cellOf(table, 1, 0).textProperty.textlist,
            (QStringList{QStringLiteral("No."), QStringLiteral("%1").arg(current, 3, 10, QLatin1Char('0'))}));
        // A cell without a serial is left as designed.
        QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QString()});
    }
}

void TablePrintTest::onlyTheLastDigitRunCounts()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 80, 40));
    setSegments(table, 0, 0, {QStringLiteral("A12-005"), QStringLiteral("none")}, {2, 2}, {false, false});
    table->syncCellTextLists();
    int current = 3;
    // On label 3 of 4, only the last run of digits advances by 3 - 1 = 2, so "005" becomes "007".
    // The "12" is kept, and "none", which has no digits, stays as it is.
    table->setRecordData({}, 0, current, 4);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist,
             (QStringList{QStringLiteral("A12-007"), QStringLiteral("none")}));
}

void TablePrintTest::singleLabelRunKeepsTheDesign()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 80, 40));
    setSegments(table, 0, 0, {QStringLiteral("001")}, {2}, {false});
    table->syncCellTextLists();
    int current = 1;
    // With a count of one, the serial stays as designed.
    table->setRecordData({}, 0, current, 1);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("001")});
}

void TablePrintTest::currentLabelIsLoweredToTheRun()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 80, 40));
    setSegments(table, 0, 0, {QStringLiteral("001")}, {2}, {false});
    table->syncCellTextLists();
    int current = 7;
    // A label number of 7 beyond the count of 5 is lowered to 5 through the reference, and the
    // serial shows "005".
    table->setRecordData({}, 0, current, 5);
    QCOMPARE(current, 5);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("005")});
}

void TablePrintTest::dataSegmentsTakeTheRecord()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 80, 40));
    setSegments(table, 0, 0, {QStringLiteral("x")}, {1}, {false});
    TableCellGrid cells = table->getCells();
    // The data segment names the column "name", whose entries are taken by record index.
    cells[0][0].textProperty.currentdatalist = QStringList{QStringLiteral("name")};
    table->setCellRows(cells);
    const QMap<QString, QStringList> columns{
        {QStringLiteral("name"), {QStringLiteral("Ann"), QStringLiteral("Bo")}}};
    int current = 1;
    // Record index 1 selects the second entry, "Bo".
    table->setRecordData(columns, 1, current, 2);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("Bo")});
    // Past the end of the column: the previous value stays.
    table->setRecordData(columns, 2, current, 2);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("Bo")});
    table->setRecordData({}, 0, current, 2);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("Bo")});
}

void TablePrintTest::rememberedSerialStartsTheNextJobAfterTheLast()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 2, QRectF(0, 0, 80, 40));
    setSegments(table, 0, 0, {QStringLiteral("001")}, {2}, {true});
    setSegments(table, 0, 1, {QStringLiteral("001")}, {2}, {false});
    table->syncCellTextLists();
    for (int current = 1; current <= 10; ++current) {
        int labelNumber = current;
        // These calls print ten labels, each with its own label number.
        table->setRecordData({}, 0, labelNumber, 10);
    }
    // After ten labels, the remembered serial starts the next job at 001 + 10 = 011, in both the
    // shown text and the stored start text.
    table->updateSerialData(10);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist, QStringList{QStringLiteral("011")});
    QCOMPARE(cellOf(table, 0, 0).seriesdatalist, QStringList{QStringLiteral("011")});
    // Without the memory flag the start text stays as designed.
    QCOMPARE(cellOf(table, 0, 1).seriesdatalist, QStringList{QStringLiteral("001")});
}

void TablePrintTest::rememberedNonSerialSegmentsKeepTheirText()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 80, 40));
    // A data segment and a fixed text that carry the memory flag, beside a serial.
    setSegments(table, 0, 0, {QStringLiteral("Lot 7"), QStringLiteral("B2"), QStringLiteral("01")}, {1, 0, 2},
                {true, true, true});
    table->syncCellTextLists();
    // After four labels the serial "01" advances to "05", keeping its two-digit width, while the
    // data and fixed segments keep their text.
    table->updateSerialData(4);
    QCOMPARE(cellOf(table, 0, 0).textProperty.textlist,
             (QStringList{QStringLiteral("Lot 7"), QStringLiteral("B2"), QStringLiteral("05")}));
}

void TablePrintTest::outputGridLinesLieOnTheCellGeometry()
{
    LabelFixture label;
    // Three columns of 10 mm and two rows of 5 mm, the last two cells of the
    // bottom row merged, lines of 0.5 mm.
    const double dpi = LabelFixture::kDpi;
    // px turns millimetres into item pixels, so the table is 30 by 10 mm: columns of 10 mm and
    // rows of 5 mm.
    TableItem *table = addTable(label, 2, 3, QRectF(0, 0, LabelFixture::px(30), LabelFixture::px(10)), 0.5);
    table->selectCells(1, 1, 1, 2);
    table->mergeCells();

    // The margin leaves room for the half of each outer line that falls outside the table.
    const int margin = 8;
    QImage image(30 * kDotsPerMM + 2 * margin, 10 * kDotsPerMM + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        table->paintItemForPrint(&painter, QRectF(margin, margin, 30 * kDotsPerMM, 10 * kDotsPerMM),
                                 kDotsPerMM);
    }

    // The raster the geometry asks for: every visible cell's box edges at
    // their millimetre positions, a line 4 dots wide centred on each.
    const int lineDots = int(0.5 * kDotsPerMM);
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    auto dots = [&](double px) {
        // This maps item pixels back to millimetres and then to rounded dots, so a 10 mm column is
        // 80 dots.
        return int(std::lround(UnitConversion::itemPixelToMM(px, dpi) * kDotsPerMM));
    };
    for (const TableCellRow &cells : table->cells())
        for (const TableCellProperty &cell : cells) {
            // Swallowed cells are skipped, so the boundary inside the merged block gets no line.
            if (!cell.isVisible())
                continue;
            const QSizeF size = TableItem::cellSize(cell);
            const int left = margin + dots(cell.x);
            const int top = margin + dots(cell.y);
            const int right = left + dots(size.width());
            const int bottom = top + dots(size.height());
            for (int y = top - lineDots / 2; y < bottom + lineDots / 2; ++y)
                for (int d = -lineDots / 2; d < lineDots / 2; ++d) {
                    expected.setPixel(left + d, y, qRgb(0, 0, 0));
                    expected.setPixel(right + d, y, qRgb(0, 0, 0));
                }
            for (int x = left - lineDots / 2; x < right + lineDots / 2; ++x)
                for (int d = -lineDots / 2; d < lineDots / 2; ++d) {
                    expected.setPixel(x, top + d, qRgb(0, 0, 0));
                    expected.setPixel(x, bottom + d, qRgb(0, 0, 0));
                }
        }
    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image, x, y) != isDark(expected, x, y))
                ++mismatches;
    QCOMPARE(mismatches, 0);
    // The merged cell has no line between its two columns.
    QVERIFY(!isDark(image, margin + 20 * kDotsPerMM, margin + 7 * kDotsPerMM));
    QVERIFY(isDark(image, margin + 20 * kDotsPerMM, margin + 2 * kDotsPerMM));
}

TESSRA_TEST(TablePrintTest)
#include "TablePrintTest.moc"
