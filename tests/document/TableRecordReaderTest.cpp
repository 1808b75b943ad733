/*
 * Checks TableRecordReader::createTableProperty, which reads a table drawobj into a
 * TableItemProperty. Head fields and the declared row and column counts come from attributes, and
 * a grid of cells is parsed from the formDataJson attribute. That JSON is an array of rows, each
 * an object whose datas array holds cell objects with font, layout and a textList of segments. The
 * tests cover per-cell mapping and defaults, full stretch forced for android and ios, and how
 * broken or missing JSON gives rows without cells or no rows.
 */
#include "TableRecordReader.h"
#include "DrawobjElement.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// A table element whose form data is the given JSON, quoted for an attribute.
DrawobjElement tableElement(const QString &json)
{
    // & is replaced first so the ampersands of the later entities are not escaped again. Quotes
    // and < must become entities because the value sits inside a double-quoted attribute.
    QString quoted = json;
    quoted.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;");
    return drawobj(QStringLiteral("itemtype='12' l='2' t='3' w='40' h='20' lock='false' zvalue='2' "
                                  "rotate='0' tablelinewidth='0.3' row='2' column='3' "
                                  "formDataJson=\"%1\"")
                       .arg(quoted));
}

} // namespace

class TableRecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void tableReadsItsHeadAndDeclaredGrid()
    {
        const TableItemProperty table =
            TableRecordReader::createTableProperty(tableElement("[]").element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(table.itemtype, 12);
        // The l and t attributes land in the table's x and y.
        QCOMPARE(table.x, 2.0);
        QCOMPARE(table.y, 3.0);
        QCOMPARE(table.w, 40.0);
        QCOMPARE(table.h, 20.0);
        QCOMPARE(table.zvalue, 2);
        QCOMPARE(table.tablelinewidth, 0.3);
        QCOMPARE(table.row, 2);
        QCOMPARE(table.column, 3);
        // The declared size is not checked against the cells.
        QVERIFY(table.cells.isEmpty());
    }

    void cellsComeFromTheFormData()
    {
        // The first row has two cells and the second one empty object, so the grid is ragged and
        // each cell's row and column index come from its position.
        const QString json = QStringLiteral(
            "[{\"datas\":[{\"fontFamily\":\"Serif\",\"fontSize\":12,\"fontBold\":true,\"alignment\":4,"
            "\"stretch\":80,\"fontLetterSpacing\":1.5,\"itemScaleWidth\":10,\"itemScaleHeight\":5,"
            "\"itemCombineScaleWidth\":20,\"itemCombineScaleHeight\":5,\"crossColumns\":2,\"crossRows\":1,"
            "\"currentindex\":1,\"textList\":[{\"text\":\"A\",\"repeat\":0,\"interval\":3},"
            "{\"text\":\"B\",\"datasource\":2,\"memory\":true},{\"text\":\"C\",\"promptname\":\"Name\"}]},"
            "{\"alignment\":2}]},{\"datas\":[{}]}]");
        const TableItemProperty table =
            TableRecordReader::createTableProperty(tableElement(json).element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(table.cells.size(), 2);
        QCOMPARE(table.cells.at(0).size(), 2);
        QCOMPARE(table.cells.at(1).size(), 1);

        const TableCellProperty &first = table.cells.at(0).at(0);
        QCOMPARE(first.rowIndex, 0);
        QCOMPARE(first.columnIndex, 0);
        QCOMPARE(first.textProperty.fontfamily, QStringLiteral("Serif"));
        QCOMPARE(first.textProperty.fontsize, 12.0);
        QVERIFY(first.textProperty.fontbold);
        // A stored alignment of 4 reads as 1, while the second cell's 2 stays 2.
        QCOMPARE(first.textProperty.alignment, 1);
        QCOMPARE(first.textProperty.stretch, 80);
        QCOMPARE(first.textProperty.fontletterspacing, 1.5);
        QCOMPARE(first.itemScaleWidth, 10.0);
        QCOMPARE(first.itemCombineScaleWidth, 20.0);
        QCOMPARE(first.crossColumns, 2);
        QCOMPARE(first.currentindex, 1);
        QCOMPARE(first.textProperty.textlist, QStringList({"A", "B", "C"}));
        QCOMPARE(first.seriestextlist, QStringList({"A", "B", "C"}));
        // In textList, repeat 0 or missing reads 1, and a missing interval reads 1 while 3 is
        // kept. A missing datasource reads 0, memory false and prompt name empty. seriestextlist
        // mirrors the texts.
        QCOMPARE(first.textProperty.repeatlist, QList<int>({1, 1, 1}));
        QCOMPARE(first.textProperty.intervallist, QList<int>({3, 1, 1}));
        QCOMPARE(first.textProperty.datasourcelist, QList<int>({0, 2, 0}));
        QCOMPARE(first.textProperty.memorylist, QList<bool>({false, true, false}));
        QCOMPARE(first.textProperty.promptnamelist, QStringList({"", "", "Name"}));

        const TableCellProperty &second = table.cells.at(0).at(1);
        QCOMPARE(second.columnIndex, 1);
        QCOMPARE(second.textProperty.alignment, 2);
        // Without a family the cell's family is empty, not the text default.
        QCOMPARE(second.textProperty.fontfamily, QString());
        QCOMPARE(second.textProperty.stretch, 0);
        // A cell with no textList still gets one text entry.
        QCOMPARE(second.textProperty.textlist.size(), 1);

        QCOMPARE(table.cells.at(1).at(0).rowIndex, 1);
    }

    void mobileDocumentsStretchEveryCellFully_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("stretch");
        // android and ios documents set stretch to 100 whatever is stored; pc keeps the stored 60.
        QTest::newRow("pc takes the stored value") << "pc" << 60;
        QTest::newRow("android") << "android" << 100;
        QTest::newRow("ios") << "ios" << 100;
    }
    void mobileDocumentsStretchEveryCellFully()
    {
        QFETCH(QString, source);
        QFETCH(int, stretch);
        const TableItemProperty table = TableRecordReader::createTableProperty(
            tableElement("[{\"datas\":[{\"stretch\":60}]}]").element, "3.2.5", source, kOnePixelPerMM);
        QCOMPARE(table.cells.at(0).at(0).textProperty.stretch, stretch);
    }

    void brokenFormDataGivesRowsWithoutCells_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("rows");
        // Text that is empty, not JSON or not an array gives no rows. An array gives one row per
        // element, whatever each element is, and none of those rows hold cells. The declared row
        // and column counts still come from the attributes.
        QTest::newRow("empty text") << "" << 0;
        QTest::newRow("not JSON") << "{[oops" << 0;
        QTest::newRow("empty array") << "[]" << 0;
        QTest::newRow("an object in place of the array") << "{\"datas\":[{}]}" << 0;
        QTest::newRow("rows that hold no cells") << "[{\"datas\":[]},{}]" << 2;
        QTest::newRow("rows of the wrong type") << "[1,\"x\",null,{\"datas\":5}]" << 4;
    }
    void brokenFormDataGivesRowsWithoutCells()
    {
        QFETCH(QString, json);
        QFETCH(int, rows);
        const TableItemProperty table =
            TableRecordReader::createTableProperty(tableElement(json).element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(table.cells.size(), rows);
        for (const TableCellRow &row : table.cells)
            QVERIFY(row.isEmpty());
        QCOMPARE(table.row, 2);
        QCOMPARE(table.column, 3);
    }

    void missingFormDataIsAnEmptyGrid()
    {
        // With no formDataJson attribute at all, the grid has no rows.
        const TableItemProperty table = TableRecordReader::createTableProperty(
            drawobj("itemtype='12' w='10' h='10' row='1' column='1'").element, "3.2.5", "pc", kOnePixelPerMM);
        QVERIFY(table.cells.isEmpty());
        // A missing line width is the record's own.
        QCOMPARE(table.tablelinewidth, 0.5);
    }

    void cellEntriesThatAreNotObjectsGiveDefaultCells()
    {
        // Both the number 7 and an object whose fontSize is text give cells with default values:
        // font size 0, no spanned columns, one empty text and a series text of '001'.
        const TableItemProperty table = TableRecordReader::createTableProperty(
            tableElement("[{\"datas\":[7,{\"fontSize\":\"big\"}]}]").element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(table.cells.at(0).size(), 2);
        for (const TableCellProperty &cell : table.cells.at(0)) {
            QCOMPARE(cell.textProperty.fontsize, 0.0);
            QCOMPARE(cell.crossColumns, 0);
            QCOMPARE(cell.textProperty.textlist, QStringList({QString()}));
            QCOMPARE(cell.seriestextlist, QStringList({"001"}));
        }
    }
};

TESSRA_TEST(TableRecordReaderTest)
#include "TableRecordReaderTest.moc"
