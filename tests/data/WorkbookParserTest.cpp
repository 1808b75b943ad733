/*
 * Checks ExcelParser on .xlsx and .xls workbooks, and TxtParser on text, against files with known
 * contents: the sample table's values from DataFiles::tableValue, fixed cell texts, sheet names
 * and column limits. parserFor and fileTypeOf pick the parser and file type from the file name,
 * and data rows run the same checks once per format. As the expected sheet names show, readFully's
 * trailing arguments are the first-row flag, the separator and a zero-based sheet index. Previews
 * go through loadTempDBFile instead.
 */
#include "DataFiles.h"
#include "ExcelParser.h"
#include "TestRegistry.h"
#include "TxtParser.h"

#include <QTest>
#include <memory>

namespace {

std::unique_ptr<Parser> parserFor(int fileType)
{
    // Only the text type gets a TxtParser; both workbook types share ExcelParser.
    if (fileType == Parser::TextFile)
        return std::make_unique<TxtParser>();
    return std::make_unique<ExcelParser>();
}

int fileTypeOf(const QString &name)
{
    // Any name ending in neither .xlsx nor .xls is treated as text.
    if (name.endsWith(".xlsx"))
        return Parser::XlsxFile;
    return name.endsWith(".xls") ? Parser::XlsFile : Parser::TextFile;
}

// Fills the pattern's %1 with each number from first to last inclusive: numbered("h%1", 1, 3)
// gives h1, h2, h3, and a first above last gives an empty list.
QStringList numbered(const QString &pattern, int first, int last)
{
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts.append(pattern.arg(i));
    return texts;
}

} // namespace

// .xlsx and .xls reading, compared with what the generator wrote, and with text.
class WorkbookParserTest : public QObject
{
    Q_OBJECT

private slots:
    // Every case reads its files from this folder, so an empty path fails initTestCase and no case
    // runs.
    void initTestCase() { QVERIFY(!DataFiles::folder().isEmpty()); }

    void longTableIsCutAtTheLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx") << "table.xlsx";
        QTest::newRow("xls") << "table.xls";
        QTest::newRow("text") << "table.txt";
    }

    void longTableIsCutAtTheLimit()
    {
        QFETCH(QString, name);
        const auto parser = parserFor(fileTypeOf(name));
        QCOMPARE(DataFiles::readFully(*parser, fileTypeOf(name), DataFiles::path(name)), 0);
        // The limit counts the header line, so a longer table yields fullReadLimit - 1 records and
        // sets the cut flag.
        const int records = Parser::fullReadLimit - 1;
        QCOMPARE(parser->getRecordCount(), records);
        QCOMPARE(parser->getColumnCount(), DataFiles::tableColumns);
        QVERIFY(parser->isCutAtLimit());
        QCOMPARE(parser->getFieldNameList(), numbered("name%1", 1, DataFiles::tableColumns));
        for (int c = 1; c <= DataFiles::tableColumns; ++c) {
            const QStringList column = DataFiles::column(*parser, c);
            QCOMPARE(column.size(), records);
            for (int r = 1; r <= records; ++r) {
                // The first differing cell fails the case with its record, column and text, so a
                // mismatch reports one cell rather than a whole column.
                if (column.at(r - 1) != DataFiles::tableValue(r, c))
                    QFAIL(qPrintable(QString("record %1 column %2: %3").arg(r).arg(c).arg(column.at(r - 1))));
            }
        }
        // No working copy stays behind once the file has been read.
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }

    void xlsxCellTexts()
    {
        ExcelParser parser;
        QCOMPARE(DataFiles::readFully(parser, Parser::XlsxFile, DataFiles::path("values.xlsx")), 0);
        QCOMPARE(parser.getFieldNameList().value(0), QString("datetime"));
        // Each entry is one column, top to bottom over the two records. Only the inline and shared
        // text columns have a non-empty second value.
        const QStringList expected[] = {
            {"1900/01/01 12:00:00", ""}, // date and time
            {"06:00:00", ""},            // time only
            {"2023/03/15", ""},          // whole day, built-in format
            {"2023/01/01", ""},          // custom date format
            {"inline text", "rich inline"},
            {"12.5", ""},
            {"0.1", ""},
            {"", ""},
            {"shared text", "shared text"},
        };
        QCOMPARE(parser.getColumnCount(), 9);
        for (int c = 1; c <= 9; ++c)
            QCOMPARE(DataFiles::column(parser, c), expected[c - 1]);
    }

    void onlyFiftyColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx") << "wide.xlsx";
        QTest::newRow("xls") << "wide.xls";
    }

    void onlyFiftyColumns()
    {
        QFETCH(QString, name);
        ExcelParser parser;
        QCOMPARE(DataFiles::readFully(parser, fileTypeOf(name), DataFiles::path(name)), 0);
        // Only ExcelParser::columnLimit columns are kept, keyed by their one-based number as text,
        // so "50" is present and "51" is not.
        QCOMPARE(parser.getMapColumnData().keys().size(), ExcelParser::columnLimit);
        QVERIFY(parser.getMapColumnData().contains("50"));
        QVERIFY(!parser.getMapColumnData().contains("51"));
        QCOMPARE(parser.getFieldNameList(), numbered("h%1", 1, 50));
        QCOMPARE(DataFiles::column(parser, 50), QStringList{"v50"});
    }

    void sheetsInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx") << "sheets.xlsx";
        QTest::newRow("xls") << "sheets.xls";
    }

    void sheetsInOrder()
    {
        QFETCH(QString, name);
        ExcelParser parser;
        // Flag 0 and sheet index 1 select the second sheet, "Second"; the sheet list keeps
        // workbook order.
        QCOMPARE(DataFiles::readFully(parser, fileTypeOf(name), DataFiles::path(name), 0, ",", 1), 0);
        QCOMPARE(parser.getSheetList(), (QStringList{"First", "Second", "Lower"}));
        QCOMPARE(parser.getSheetName(), QString("Second"));
        QCOMPARE(DataFiles::column(parser, 3), numbered("Second-%1-3", 1, 5));
    }

    // Data from row 3 on: the header is row 1 all the same, and no row is lost.
    void sheetStartingLowerReadsAlike()
    {
        ExcelParser xlsx;
        ExcelParser xls;
        QCOMPARE(DataFiles::readFully(xlsx, Parser::XlsxFile, DataFiles::path("sheets.xlsx"), 1, ",", 2), 0);
        QCOMPARE(DataFiles::readFully(xls, Parser::XlsFile, DataFiles::path("sheets.xls"), 1, ",", 2), 0);
        // The first row yields only generated names, and an empty first value precedes the six
        // data values, giving 7 records in both formats.
        const QStringList expected = QStringList{""} + numbered("Lower-%1-1", 1, 6);
        QCOMPARE(DataFiles::column(xlsx, 1), expected);
        // Both formats read the same sheet into identical column maps.
        QCOMPARE(xlsx.getMapColumnData(), xls.getMapColumnData());
        QCOMPARE(xlsx.getFieldNameList(), (QStringList{"$$Field$$1", "$$Field$$2", "$$Field$$3"}));
        QCOMPARE(xlsx.getFieldNameList(), xls.getFieldNameList());
        QCOMPARE(xlsx.getRecordCount(), 7);
        QCOMPARE(xls.getRecordCount(), 7);
    }

    void missingSheetFailsAndKeepsTheData_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx") << "sheets.xlsx";
        QTest::newRow("xls") << "sheets.xls";
    }

    void missingSheetFailsAndKeepsTheData()
    {
        QFETCH(QString, name);
        ExcelParser parser;
        QCOMPARE(DataFiles::readFully(parser, fileTypeOf(name), DataFiles::path(name), 1, ",", 0), 0);
        const auto before = parser.getMapColumnData();
        // Sheet index 7 does not exist: the read returns -1 and leaves the earlier columns
        // unchanged, and a preview of that sheet fails as well.
        QCOMPARE(DataFiles::readFully(parser, fileTypeOf(name), DataFiles::path(name), 1, ",", 7), -1);
        QCOMPARE(parser.getMapColumnData(), before);
        QCOMPARE(parser.loadTempDBFile(DataFiles::path(name), 7), -1);
    }

    void previewReadsFiftyRows_data() { longTableIsCutAtTheLimit_data(); }

    void previewReadsFiftyRows()
    {
        QFETCH(QString, name);
        const auto parser = parserFor(fileTypeOf(name));
        parser->setFileType(fileTypeOf(name));
        QCOMPARE(parser->loadTempDBFile(DataFiles::path(name), 0), 0);
        const QStringList column = parser->getTempMapColumnData().value("2");
        QCOMPARE(column.size(), Parser::previewReadLimit - 1);
        // The header counts toward previewReadLimit, so the last value is that of record
        // previewReadLimit - 1.
        QCOMPARE(column.last(), DataFiles::tableValue(Parser::previewReadLimit - 1, 2));
        // Turning the temporary first-row flag off puts the header text back as the first value.
        parser->setTempFirstRowIsField(0);
        QCOMPARE(parser->getTempMapColumnData().value("2").first(), QString("name2"));
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }

    void emptyXlsSheetCountsNoRecords()
    {
        ExcelParser parser;
        // An empty sheet still reads successfully, with no records and no columns.
        QCOMPARE(DataFiles::readFully(parser, Parser::XlsFile, DataFiles::path("empty.xls")), 0);
        QCOMPARE(parser.getRecordCount(), 0);
        QVERIFY(parser.getMapColumnData().isEmpty());
    }
};
TESSRA_TEST(WorkbookParserTest)

#include "WorkbookParserTest.moc"
