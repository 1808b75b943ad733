/*
 * Feeds the text and Excel parsers files they cannot read: truncated or empty workbooks, plain
 * text saved under an .xlsx name, a zip without a workbook, a folder and a missing path. Each row
 * first reads a good file of the same kind to fill the parser, then the bad one, and requires the
 * bad read to fail without calling the finish callback and without changing the column data, field
 * names or record count. A file-scope counter, raised by the callback, links the two reads and is
 * reset at the end of each row. The preview load is checked too, and no working copy may be left
 * behind.
 */
#include "DataFiles.h"
#include "ExcelParser.h"
#include "TestRegistry.h"
#include "TxtParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

// Counts the finish callbacks across both reads of a row; reset to zero at the end of each row.
int finishes = 0;
void countFinish(Parser *, const QString &)
{
    ++finishes;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that will not open yields an empty array, so the rows derived from it become empty or
    // truncated-to-nothing files.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Files that are not what their reader expects: each read fails, tells no one
// of a finish and leaves the data of the last good read in place.
class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DataFiles::folder().isEmpty()); }

    void failsAndKeepsTheData_data()
    {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("path");

        const QByteArray workbook = bytesOf(DataFiles::path("values.xlsx"));
        // A directory with a workbook's name, used by two rows to show that a folder fails in
        // either parser.
        QDir().mkpath(DataFiles::path("a-folder.xlsx"));
        QTest::newRow("truncated xlsx") << int(Parser::XlsxFile)
                                        << DataFiles::write("truncated.xlsx", workbook.left(workbook.size() / 2));
        QTest::newRow("zip without workbook") << int(Parser::XlsxFile) << DataFiles::path("notworkbook.xlsx");
        QTest::newRow("text named xlsx") << int(Parser::XlsxFile)
                                         << DataFiles::write("text.xlsx", QByteArray("a,b\n1,2\n").repeated(100));
        QTest::newRow("empty xlsx") << int(Parser::XlsxFile) << DataFiles::write("empty.xlsx", "");
        QTest::newRow("empty xls") << int(Parser::XlsFile) << DataFiles::write("nothing.xls", "");
        QTest::newRow("truncated xls") << int(Parser::XlsFile)
                                       << DataFiles::write("truncated.xls", bytesOf(DataFiles::path("sheets.xls")).left(700));
        QTest::newRow("empty text") << int(Parser::TextFile) << DataFiles::write("empty.txt", "");
        QTest::newRow("folder as xlsx") << int(Parser::XlsxFile) << DataFiles::path("a-folder.xlsx");
        QTest::newRow("folder as text") << int(Parser::TextFile) << DataFiles::path("a-folder.xlsx");
        QTest::newRow("missing file") << int(Parser::TextFile) << DataFiles::path("missing.txt");
    }

    void failsAndKeepsTheData()
    {
        QFETCH(int, fileType);
        QFETCH(QString, path);
        std::unique_ptr<Parser> parser;
        QString good;
        // Text rows use TxtParser with a text file as the good read; both workbook kinds use
        // ExcelParser with the matching sheets file.
        if (fileType == Parser::TextFile) {
            parser = std::make_unique<TxtParser>();
            good = DataFiles::path("table.txt");
        } else {
            parser = std::make_unique<ExcelParser>();
            good = DataFiles::path(fileType == Parser::XlsxFile ? "sheets.xlsx" : "sheets.xls");
        }
        parser->setCallback(&countFinish);
        // The good read returns 0 and calls the callback once; its data become the reference for
        // the checks after the bad read.
        QCOMPARE(DataFiles::readFully(*parser, fileType, good), 0);
        QCOMPARE(finishes, 1);
        const auto columns = parser->getMapColumnData();
        const QStringList fields = parser->getFieldNameList();
        const int records = parser->getRecordCount();

        // The bad read returns nonzero and the counter stays at 1.
        QVERIFY(DataFiles::readFully(*parser, fileType, path) != 0);
        QCOMPARE(finishes, 1);
        QCOMPARE(parser->getMapColumnData(), columns);
        QCOMPARE(parser->getFieldNameList(), fields);
        QCOMPARE(parser->getRecordCount(), records);
        // An empty but readable text file previews as no lines at all.
        const bool readableText = fileType == Parser::TextFile && QFileInfo(path).isFile();
        QCOMPARE(parser->loadTempDBFile(path, 0) != 0, !readableText);
        QVERIFY(parser->getTempMapColumnData().isEmpty());
        // Neither read may leave a working copy behind.
        QVERIFY(DataFiles::workingCopies().isEmpty());
        finishes = 0;
    }
};
TESSRA_TEST(BadInputTest)

#include "BadInputTest.moc"
