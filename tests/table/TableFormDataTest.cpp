/*
 * Checks how table cells are written to and read from the form-data JSON text. It covers the exact
 * text the writer gives for plain and merged grids, that reading the written text gives back the
 * same cells, and how the reader fills in or maps missing and odd values. It also checks that
 * damaged text still yields a table within its row and column limits, and that the writer's output
 * matches Qt's own compact JSON byte for byte. Tables are filled either by editing a copy of the
 * cell grid and setting it back, or by passing a read grid to initProperty, and are then checked
 * with verifyInvariants.
 */
#include "TableFormData.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include "UnitConversion.h"

#include <QJsonDocument>
#include <QPainter>
#include <QTest>

namespace {

// The same resolution the fixture's tables use, so pixel sizes read back through TableFormData
// match those the tables wrote.
constexpr double kDpi = LabelFixture::kDpi;

// The text one default cell writes, spelt out by hand with its sizes in mm.
QString cellText(int crossColumns, int crossRows, const QString &combinedHeight, const QString &combinedWidth,
                 const QString &height, const QString &width)
{
    // Keys appear in name order, as in Qt's compact output. The sizes come in as text so that
    // exact forms such as 25.4 or 0 can be given. Only the spans and the four sizes vary; every
    // other value is what the tests here expect of a freshly made cell.
    return QStringLiteral(
               "{\"alignment\":1,\"blackGround\":false,\"crossColumns\":%1,\"crossRows\":%2,"
               "\"currentindex\":0,\"ellipse\":false,\"fontBold\":false,\"fontFamily\":\"微软雅黑\","
               "\"fontItalic\":false,\"fontLetterSpacing\":0,\"fontSize\":9,\"fontStrikeout\":false,"
               "\"fontUnderline\":false,\"itemCombineScaleHeight\":%3,\"itemCombineScaleWidth\":%4,"
               "\"itemScaleHeight\":%5,\"itemScaleWidth\":%6,\"lineSpacing\":0,\"startPosition\":0,"
               "\"stretch\":100,\"textLength\":0,\"textList\":[{\"addorsub\":0,\"currentdata\":\"\","
               "\"datasource\":0,\"dateformat\":3,\"day\":0,\"hour\":0,\"interval\":1,\"keyinput\":0,"
               "\"memory\":false,\"minute\":0,\"month\":0,\"promptindex\":0,\"promptname\":\"\","
               "\"repeat\":1,\"second\":0,\"sharefieldname\":\"\",\"text\":\"\",\"timeformat\":0,"
               "\"year\":0}]}")
        .arg(crossColumns)
        .arg(crossRows)
        .arg(combinedHeight, combinedWidth, height, width);
}

// Checks the grid's shape and that the spans cover each position exactly once. Each cell must
// carry its own row and column index and be either visible or swallowed. A visible cell adds one
// claim to each position its span covers, while a swallowed cell, written with spans of 0, adds
// none. For a 2 × 2 merge, the anchor claims all four positions and the three swallowed cells
// claim nothing, so each count ends at 1.
void verifyInvariants(const TableItem *table)
{
    // Rows first: the outer list holds one entry per row, each holding one cell per column.
    QCOMPARE(table->cells().size(), table->row());
    QVector<int> claims(table->row() * table->column(), 0);
    for (int r = 0; r < table->row(); ++r) {
        QCOMPARE(table->cells().at(r).size(), table->column());
        for (int c = 0; c < table->column(); ++c) {
            const TableCellProperty &cell = cellOf(table, r, c);
            QCOMPARE(cell.rowIndex, r);
            QCOMPARE(cell.columnIndex, c);
            QVERIFY(cell.isVisible() || cell.isSwallowed());
            QVERIFY(cell.itemScaleWidth >= 0 && cell.itemScaleHeight >= 0);
            for (int rr = 0; rr < cell.crossRows; ++rr)
                for (int cc = 0; cc < cell.crossColumns; ++cc) {
                    // A span running past the last row or column fails here before it can index
                    // outside claims.
                    QVERIFY(r + rr < table->row() && c + cc < table->column());
                    ++claims[(r + rr) * table->column() + c + cc];
                }
        }
    }
    // Every cell belongs to exactly one visible cell.
    for (int claim : claims)
        QCOMPARE(claim, 1);
}

} // namespace

class TableFormDataTest : public QObject
{
    Q_OBJECT

private slots:
    void oneCellTableWritesCompactJson();
    void mergedThreeByThreeWritesOneAnchorAndEightSwallowed();
    void writeThenReadGivesTheSameCells();
    void readerMapsAlignmentsStretchAndCounts();
    void damagedJsonLoadsClampedWithoutCrash_data();
    void damagedJsonLoadsClampedWithoutCrash();
    void writtenTextIsQtsOwnCompactJson_data();
    void writtenTextIsQtsOwnCompactJson();
};

// A single 96 × 48 pixel cell is expected as 25.4 × 12.7 mm, one inch by half an inch, with
// combined sizes of 0 since nothing is merged.
void TableFormDataTest::oneCellTableWritesCompactJson()
{
    LabelFixture label;
    TableItem *table = addTable(label, 1, 1, QRectF(0, 0, 96, 48));
    const QString expected = QStringLiteral("[{\"datas\":[") +
                             cellText(1, 1, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12.7"),
                                      QStringLiteral("25.4")) +
                             QStringLiteral("]}]");
    QCOMPARE(table->formDataJson(), expected);
}

void TableFormDataTest::mergedThreeByThreeWritesOneAnchorAndEightSwallowed()
{
    LabelFixture label;
    TableItem *table = addTable(label, 3, 3, QRectF(0, 0, 288, 144));
    // Only the two far corners are selected; the merge takes the whole range.
    table->selectCells(0, 0, 0, 0);
    TableCellGrid cells = table->getCells();
    cells[2][2].selected = true;
    table->setCellRows(cells);
    table->mergeCells();

    QString expected = QStringLiteral("[");
    for (int r = 0; r < 3; ++r) {
        expected += r ? QStringLiteral(",{\"datas\":[") : QStringLiteral("{\"datas\":[");
        for (int c = 0; c < 3; ++c) {
            if (c)
                expected += QLatin1Char(',');
            // The anchor spans 3 × 3 and its combined size is three cells, 3 × 25.4 = 76.2 by 3 ×
            // 12.7 = 38.1 mm. The eight others have spans and combined sizes of 0 but keep their
            // own 25.4 × 12.7.
            const bool anchor = r == 0 && c == 0;
            expected += cellText(anchor ? 3 : 0, anchor ? 3 : 0,
                                 anchor ? QStringLiteral("38.1") : QStringLiteral("0"),
                                 anchor ? QStringLiteral("76.2") : QStringLiteral("0"),
                                 QStringLiteral("12.7"), QStringLiteral("25.4"));
        }
        expected += QStringLiteral("]}");
    }
    expected += QLatin1Char(']');
    QCOMPARE(table->formDataJson(), expected);
}

void TableFormDataTest::writeThenReadGivesTheSameCells()
{
    LabelFixture label;
    TableItem *table = addTable(label, 2, 3, QRectF(0, 0, 120, 60));
    TableCellGrid cells = table->getCells();
    // Every text field of one cell gets a value other than its default, with two entries per list,
    // so each list must survive the trip in order.
    TextItemProperty &t = cells[1][2].textProperty;
    t.fontfamily = QStringLiteral("DejaVu Sans");
    t.fontsize = 11.5;
    t.fontbold = true;
    t.fontletterspacing = 2.5;
    t.linespacing = 1.25;
    t.stretch = 80;
    t.textlist = QStringList{QStringLiteral("No. "), QStringLiteral("007")};
    t.datasourcelist = {0, 2};
    t.keyinputlist = {0, 1};
    t.promptnamelist = QStringList{QString(), QStringLiteral("count")};
    t.promptindexlist = {0, 3};
    t.currentdatalist = QStringList{QString(), QStringLiteral("B")};
    t.addorsublist = {0, 1};
    t.repeatlist = {1, 2};
    t.intervallist = {1, 5};
    t.memorylist = {false, true};
    t.dateformatlist = {3, 4};
    t.yearlist = {0, 1};
    t.monthlist = {0, 2};
    t.daylist = {0, 3};
    t.timeformatlist = {0, 1};
    t.hourlist = {0, 4};
    t.minutelist = {0, 5};
    t.secondlist = {0, 6};
    t.sharefieldnamelist = QStringList{QString(), QStringLiteral("shared")};
    cells[1][2].currentindex = 1;
    // A span of 2 set directly, without swallowing its neighbour, checks that spans are read back
    // just as they were written.
    cells[0][0].crossColumns = 2;
    table->setCellRows(cells);

    // Sizes pass through millimetres in the text, so the size comparisons below allow 0.01 pixel
    // of rounding.
    const TableCellGrid read = TableFormData::read(table->formDataJson(), QStringLiteral("pc"), kDpi);
    QCOMPARE(read.size(), 2);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(read[r].size(), 3);
        for (int c = 0; c < 3; ++c) {
            const TableCellProperty &a = cellOf(table, r, c);
            const TableCellProperty &b = read[r][c];
            QCOMPARE(b.rowIndex, r);
            QCOMPARE(b.columnIndex, c);
            QCOMPARE(b.crossRows, a.crossRows);
            QCOMPARE(b.crossColumns, a.crossColumns);
            QVERIFY(qAbs(b.itemScaleWidth - a.itemScaleWidth) < 0.01);
            QVERIFY(qAbs(b.itemScaleHeight - a.itemScaleHeight) < 0.01);
            QVERIFY(qAbs(b.itemCombineScaleWidth - a.itemCombineScaleWidth) < 0.01);
            QCOMPARE(b.currentindex, a.currentindex);
            // Every cell, edited or not, is expected to read back a seriestextlist equal to its
            // text list and a seriesdatalist holding the single entry 001.
            QCOMPARE(b.seriestextlist, a.textProperty.textlist);
            QCOMPARE(b.seriesdatalist, QStringList{QStringLiteral("001")});
            const TextItemProperty &x = a.textProperty;
            const TextItemProperty &y = b.textProperty;
            QCOMPARE(y.fontfamily, x.fontfamily);
            QCOMPARE(y.fontsize, x.fontsize);
            QCOMPARE(y.fontbold, x.fontbold);
            QCOMPARE(y.fontletterspacing, x.fontletterspacing);
            QCOMPARE(y.linespacing, x.linespacing);
            QCOMPARE(y.stretch, x.stretch);
            QCOMPARE(y.alignment, x.alignment);
            QCOMPARE(y.textlist, x.textlist);
            QCOMPARE(y.datasourcelist, x.datasourcelist);
            QCOMPARE(y.keyinputlist, x.keyinputlist);
            QCOMPARE(y.promptnamelist, x.promptnamelist);
            QCOMPARE(y.promptindexlist, x.promptindexlist);
            QCOMPARE(y.currentdatalist, x.currentdatalist);
            QCOMPARE(y.addorsublist, x.addorsublist);
            QCOMPARE(y.repeatlist, x.repeatlist);
            QCOMPARE(y.intervallist, x.intervallist);
            QCOMPARE(y.memorylist, x.memorylist);
            QCOMPARE(y.dateformatlist, x.dateformatlist);
            QCOMPARE(y.yearlist, x.yearlist);
            QCOMPARE(y.monthlist, x.monthlist);
            QCOMPARE(y.daylist, x.daylist);
            QCOMPARE(y.timeformatlist, x.timeformatlist);
            QCOMPARE(y.hourlist, x.hourlist);
            QCOMPARE(y.minutelist, x.minutelist);
            QCOMPARE(y.secondlist, x.secondlist);
            QCOMPARE(y.sharefieldnamelist, x.sharefieldnamelist);
        }
    }
}

void TableFormDataTest::readerMapsAlignmentsStretchAndCounts()
{
    // Three cells: one with a text entry whose repeat and interval are 0, one with only an
    // alignment, and one with a key the reader does not know.
    const QString json = QStringLiteral("[{\"datas\":[{\"alignment\":3,\"stretch\":70,\"textList\":[{"
                                        "\"repeat\":0,\"interval\":0,\"text\":\"a\"}]},"
                                        "{\"alignment\":4},{\"alignment\":2,\"unknown\":true}]}]");
    const TableCellGrid pc = TableFormData::read(json, QStringLiteral("pc"), kDpi);
    // Under pc, alignments 3 and 4 both read as 1, while 2 is kept.
    QCOMPARE(pc[0][0].textProperty.alignment, 1);
    QCOMPARE(pc[0][1].textProperty.alignment, 1);
    QCOMPARE(pc[0][2].textProperty.alignment, 2);
    QCOMPARE(pc[0][0].textProperty.stretch, 70);
    // A missing stretch reads as 0 under pc but as 100 under web. Repeat and interval of 0 read as
    // 1, and a cell without textList still gets one empty text.
    QCOMPARE(pc[0][1].textProperty.stretch, 0);
    QCOMPARE(pc[0][0].textProperty.repeatlist, QList<int>{1});
    QCOMPARE(pc[0][0].textProperty.intervallist, QList<int>{1});
    QCOMPARE(pc[0][1].textProperty.textlist, QStringList{QString()});
    const TableCellGrid other = TableFormData::read(json, QStringLiteral("web"), kDpi);
    QCOMPARE(other[0][0].textProperty.stretch, 100);
    QCOMPARE(other[0][1].textProperty.stretch, 100);
}

void TableFormDataTest::damagedJsonLoadsClampedWithoutCrash_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // The rows cover text that does not parse, a wrong top-level type, missing or non-array datas,
    // and spans that are huge, negative, of the wrong type or overlapping. They also cover
    // out-of-range sizes, ragged rows, more rows than the counts, and counts far above the row
    // limit.
    QTest::newRow("not json") << QStringLiteral("[{\"datas\":[{") << 2 << 2;
    QTest::newRow("object at top") << QStringLiteral("{\"datas\":[]}") << 2 << 2;
    QTest::newRow("row without datas") << QStringLiteral("[{},{\"datas\":5}]") << 2 << 2;
    // These spans reach far past a 2 × 2 grid in one cell and below zero in the next.
    QTest::newRow("huge spans") << QStringLiteral(
                                       "[{\"datas\":[{\"crossRows\":2000000000,\"crossColumns\":99999},"
                                       "{\"crossRows\":-5,\"crossColumns\":1}]}]")
                                << 2 << 2;
    QTest::newRow("spans of the wrong type")
        << QStringLiteral("[{\"datas\":[{\"crossRows\":\"3\",\"crossColumns\":[1]},{}]}]") << 2 << 2;
    QTest::newRow("overlapping blocks")
        << QStringLiteral(
               "[{\"datas\":[{\"crossRows\":2,\"crossColumns\":2},{\"crossRows\":2,\"crossColumns\":2},{}]},"
               "{\"datas\":[{},{},{}]}]")
        << 2 << 3;
    QTest::newRow("absurd sizes")
        << QStringLiteral("[{\"datas\":[{\"itemScaleWidth\":1e308,\"itemScaleHeight\":-40,"
                          "\"itemCombineScaleWidth\":-1,\"crossRows\":1,\"crossColumns\":1}]}]")
        << 1 << 1;
    QTest::newRow("rows of unequal length")
        << QStringLiteral("[{\"datas\":[{},{},{},{},{}]},{\"datas\":[]},{\"datas\":[{}]}]") << 3 << 3;
    QTest::newRow("more rows than the counts")
        << QStringLiteral("[{\"datas\":[{}]},{\"datas\":[{}]},{\"datas\":[{}]}]") << 1 << 1;
    QTest::newRow("counts beyond any label") << QStringLiteral("[]") << 1000000 << 2;
}

void TableFormDataTest::damagedJsonLoadsClampedWithoutCrash()
{
    QFETCH(QString, json);
    QFETCH(int, rows);
    QFETCH(int, columns);
    LabelFixture label;
    // The table is built from the read grid rather than through addTable, so initProperty meets
    // the damaged cells directly.
    auto *table = new TableItem(label.paper());
    TableItemProperty property;
    property.w = 100;
    property.h = 60;
    property.row = rows;
    property.column = columns;
    // The read grid goes into the property as it is; clamping is left to initProperty and
    // createGrid, which run before any check.
    property.cells = TableFormData::read(json, QStringLiteral("pc"), kDpi);
    table->initProperty(property);
    // When nothing usable was read, the table is left without cells and builds a plain grid from
    // the given counts.
    if (table->cells().isEmpty())
        table->createGrid();
    QVERIFY(table->row() >= 1 && table->row() <= TableItem::kMaxRows);
    QVERIFY(table->column() >= 1 && table->column() <= TableItem::kMaxColumns);
    verifyInvariants(table);
    // No cell may be wider than 10000 mm in pixels, which catches the 1e308 width.
    for (const TableCellRow &cells : table->cells())
        for (const TableCellProperty &cell : cells)
            QVERIFY(cell.itemScaleWidth <= UnitConversion::itemMMToPixel(10000, kDpi));
    // The damaged table still paints, hits and writes.
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    table->paintItem(&painter, table->boundingRect());
    table->paintItemForPrint(&painter, QRectF(0, 0, 100, 60), 8);
    painter.end();
    // The result of cellAt is not checked; the call only must not fail on the damaged grid.
    table->cellAt(label.onPaper(QPointF(5, 5)));
    QVERIFY(!table->formDataJson().isEmpty());
}

void TableFormDataTest::writtenTextIsQtsOwnCompactJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("spacing");
    QTest::newRow("plain") << QStringLiteral("Lot 0042") << 9.0 << 0.0;
    // Quotes, backslash, slash, control characters and DEL test which characters get escaped and
    // how.
    QTest::newRow("escapes") << QStringLiteral("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f") << 10.5 << -0.25;
    QTest::newRow("wide characters") << QStringLiteral("价格 ÷ € 😀") << 0.1 << 1e-7;
    // Unpaired UTF-16 halves, together with a huge font size and a fraction needing many digits,
    // test how text and doubles are written.
    QTest::newRow("lone surrogates") << QString(QChar(0xd83d)) + "x" + QChar(0xde00) + QChar(0xd800) << 1e21
                                     << 123456789.125;
    // 9007199254740993 is 2^53 + 1 and cannot be held exactly in a double, and -0.0 tests the sign
    // of zero.
    QTest::newRow("empty, big and negative zero") << QString() << 9007199254740993.0 << -0.0;
}

// Qt's writer reading the text and writing it again gives the same bytes: the
// numbers, escapes and key order are its own.
void TableFormDataTest::writtenTextIsQtsOwnCompactJson()
{
    QFETCH(QString, text);
    QFETCH(double, fontSize);
    QFETCH(double, spacing);
    TableCellProperty cell;
    cell.crossColumns = 1;
    cell.crossRows = 1;
    cell.itemScaleWidth = 37.795;
    cell.textProperty.fontfamily = text;
    cell.textProperty.fontsize = fontSize;
    cell.textProperty.linespacing = spacing;
    cell.textProperty.textlist = QStringList{text, QStringLiteral("second")};
    cell.textProperty.promptnamelist = QStringList{text};
    // Rows of two, zero and one cells give the writer a ragged grid with an empty row.
    const TableCellGrid grid{TableCellRow{cell, cell}, TableCellRow{}, TableCellRow{cell}};
    const QByteArray written = TableFormData::write(grid, 96).toUtf8();
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(written, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Parsing the written bytes and writing them again in Qt's compact form must give them back
    // unchanged, so the writer's key order, number forms and escapes are exactly Qt's.
    QCOMPARE(written, parsed.toJson(QJsonDocument::Compact));
    // An empty grid writes an empty array.
    QCOMPARE(TableFormData::write({}, 96), QStringLiteral("[]"));
}

TESSRA_TEST(TableFormDataTest)
#include "TableFormDataTest.moc"
