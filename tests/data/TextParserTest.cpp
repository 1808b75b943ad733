/*
 * Checks how TxtParser reads delimited text and how detectDataFileType sorts files by their first
 * bytes. Each parsing case writes its bytes with DataFiles::write and reads them back through
 * DataFiles::readFully. It then compares the field names, the one-based columns gathered by
 * DataFiles::column, the record count and the limit flag. The detection cases build byte arrays by
 * hand, or cut them from a sample workbook, and compare the returned int with the Detected values.
 */
#include "DataFileType.h"
#include "DataFiles.h"
#include "TestRegistry.h"
#include "TxtParser.h"

#include <QTest>
#include <QTextCodec>

using Columns = QList<QStringList>;
// Registering the list-of-lists type lets QTest::addColumn<Columns> hold a row's expected columns.
Q_DECLARE_METATYPE(Columns)

namespace {

// Gathers each column by its one-based key from 1 to getColumnCount(); a parser with no columns
// gives an empty list.
Columns columnsOf(const Parser &parser)
{
    Columns columns;
    for (int key = 1; key <= parser.getColumnCount(); ++key)
        columns.append(DataFiles::column(parser, key));
    return columns;
}

QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

} // namespace

// Delimited text: splitting, short lines, field names, encodings and the limit.
class TextParserTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the bytes, the separator, whether the first line holds field names, the
    // expected names, and the columns with one value per record.
    void splitsLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("spliter");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<Columns>("columns");

        QTest::newRow("empty middle cell") << QByteArray("a,,b\n") << "," << 0
                                           << QStringList{"$$Field$$1", "$$Field$$2", "$$Field$$3"}
                                           << Columns{{"a"}, {""}, {"b"}};
        // Lines shorter than the first are padded with empty strings, so "d" yields d, "", ""
        // across the three columns.
        QTest::newRow("short lines") << QByteArray("a,b,c\nd\ne,f\n") << "," << 0
                                     << QStringList{"$$Field$$1", "$$Field$$2", "$$Field$$3"}
                                     << Columns{{"a", "d", "e"}, {"b", "", "f"}, {"c", "", ""}};
        // With flag 1 the first line becomes the names, and its empty middle cell gets the
        // generated name $$Field$$2.
        QTest::newRow("names with flag 1") << QByteArray("name,,price\n1,2,3\n") << "," << 1
                                           << QStringList{"name", "$$Field$$2", "price"}
                                           << Columns{{"1"}, {"2"}, {"3"}};
        QTest::newRow("names with flag 0") << QByteArray("name,,price\n1,2,3\n") << "," << 0
                                           << QStringList{"$$Field$$1", "$$Field$$2", "$$Field$$3"}
                                           << Columns{{"name", "1"}, {"", "2"}, {"price", "3"}};
        // A line that starts with the separator keeps its first, empty cell.
        QTest::newRow("leading tab") << QByteArray("\tx\ty\n1\t2\t3\n") << "\t" << 0
                                     << QStringList{"$$Field$$1", "$$Field$$2", "$$Field$$3"}
                                     << Columns{{"", "1"}, {"x", "2"}, {"y", "3"}};
        // Leading and trailing spaces and the CR of CRLF endings are dropped, so "  a,b \r" yields
        // the names a and b.
        QTest::newRow("comma lines trimmed, CRLF") << QByteArray("  a,b \r\n 1,2\r\n") << "," << 1
                                                   << QStringList{"a", "b"} << Columns{{"1"}, {"2"}};
        // The byte order mark is dropped, so the first name reads exactly "id".
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBFid,v\n7,8\n") << "," << 1
                                               << QStringList{"id", "v"} << Columns{{"7"}, {"8"}};
    }

    void splitsLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, spliter);
        QFETCH(int, flag);
        QFETCH(QStringList, fields);
        QFETCH(Columns, columns);
        const QString path = DataFiles::write("lines.txt", content);
        TxtParser parser;
        QCOMPARE(DataFiles::readFully(parser, Parser::TextFile, path, flag, spliter), 0);
        QCOMPARE(parser.getFieldNameList(), fields);
        QCOMPARE(columnsOf(parser), columns);
        QCOMPARE(parser.getRecordCount(), columns.first().size());
        QVERIFY(!parser.isCutAtLimit());
    }

    // Only the middle line is GBK, while the header and third line are UTF-8. All three come back
    // as written, so the encoding is chosen line by line.
    void readsOnlyTheBrokenLineAsGbk()
    {
        const QString path = DataFiles::write(
            "mixed.txt", QString("名字,价格\n").toUtf8() + gbk("苹果,5\n") + QString("香蕉,6\n").toUtf8());
        TxtParser parser;
        QCOMPARE(DataFiles::readFully(parser, Parser::TextFile, path), 0);
        QCOMPARE(parser.getFieldNameList(), (QStringList{"名字", "价格"}));
        QCOMPARE(DataFiles::column(parser, 1), (QStringList{"苹果", "香蕉"}));
        QCOMPARE(DataFiles::column(parser, 2), (QStringList{"5", "6"}));
    }

    void firstRowSwitchMovesTheLineAndTheCount()
    {
        const QString path = DataFiles::write("switch.txt", "h1,h2\na,b\nc,d\n");
        TxtParser parser;
        QCOMPARE(DataFiles::readFully(parser, Parser::TextFile, path, 1), 0);
        QCOMPARE(parser.getRecordCount(), 2);
        // Switching the flag after the read moves the first line between the names and the data
        // without rereading the file. The record count follows: 2 with names, 3 without.
        parser.setFirstRowIsField(0);
        QCOMPARE(DataFiles::column(parser, 1), (QStringList{"h1", "a", "c"}));
        QCOMPARE(parser.getFieldNameList(), (QStringList{"$$Field$$1", "$$Field$$2"}));
        QCOMPARE(parser.getRecordCount(), 3);
        parser.setFirstRowIsField(1);
        parser.setFirstRowIsField(1); // the same flag again loses no record
        QCOMPARE(DataFiles::column(parser, 1), (QStringList{"a", "c"}));
        QCOMPARE(parser.getFieldNameList(), (QStringList{"h1", "h2"}));
        QCOMPARE(parser.getRecordCount(), 2);
    }

    void emptyFileKeepsThePreviousData()
    {
        TxtParser parser;
        // A read of an empty file returns -1 and keeps the earlier columns; it leaves no working
        // copy behind either.
        QCOMPARE(DataFiles::readFully(parser, Parser::TextFile, DataFiles::write("good.txt", "a\n1\n")), 0);
        QCOMPARE(DataFiles::readFully(parser, Parser::TextFile, DataFiles::write("empty.txt", "")), -1);
        QCOMPARE(DataFiles::column(parser, 1), QStringList{"1"});
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }

    void previewStopsAtFiftyLines()
    {
        TxtParser parser;
        parser.setFileType(Parser::TextFile);
        // The preview fills only the temporary lists and leaves the main field names empty. Its
        // header line counts toward previewReadLimit, so each column holds one value fewer.
        QCOMPARE(parser.loadTempDBFile(DataFiles::path("table.txt"), 0), 0);
        QCOMPARE(parser.getTempMapColumnData().value("2").size(), Parser::previewReadLimit - 1);
        QCOMPARE(parser.getTempFieldNameList().first(), QString("name1"));
        QVERIFY(parser.getFieldNameList().isEmpty());
    }
};
TESSRA_TEST(TextParserTest)

// File-type detection from the first 512 bytes.
class DetectionTest : public QObject
{
    Q_OBJECT

private slots:
    void detects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");

        QFile workbook(DataFiles::path("values.xlsx"));
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        const QByteArray package = workbook.readAll();
        // Eight leading bytes plus 20 zero bytes put the two appended bytes at offsets 28 and 29,
        // and the padding takes the header past 512 bytes.
        QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        ole.append(QByteArray(20, '\0')).append("\xFE\xFF", 2).append(QByteArray(512, '\0'));
        QByteArray otherOrder = ole;
        // Swapping just the bytes at offsets 28 and 29 is enough for detection to answer text.
        otherOrder[28] = '\xFF';
        otherOrder[29] = '\xFE';

        // Cut to 511 bytes, the same workbook is reported as text, while the whole file is a
        // package.
        QTest::newRow("511-byte workbook") << package.left(511) << int(DetectedText);
        QTest::newRow("whole workbook") << package << int(DetectedZipPackage);
        // "PK" followed by text containing ".xml" counts as a package; "PK" without such text does
        // not.
        QTest::newRow("PK with .xml") << (QByteArray("PK") + "....word.xml" + QByteArray(498, ' '))
                                      << int(DetectedZipPackage);
        QTest::newRow("PK without parts") << (QByteArray("PK") + QByteArray(510, 'x')) << int(DetectedText);
        QTest::newRow("stored zip entry") << (QByteArray("PK\x03\x04\x0A\0\0\0", 8) + QByteArray(504, 'x'))
                                          << int(DetectedZipPackage);
        QTest::newRow("OLE2") << ole << int(DetectedCompoundFile);
        QTest::newRow("OLE2 other byte order") << otherOrder << int(DetectedText);
        QTest::newRow("text") << QByteArray(600, 'a') << int(DetectedText);
    }

    void detects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, type);
        QCOMPARE(detectDataFileType(DataFiles::write("probe.bin", bytes)), type);
    }

    void realFiles()
    {
        QCOMPARE(detectDataFileType(DataFiles::path("sheets.xls")), int(DetectedCompoundFile));
        QCOMPARE(detectDataFileType(DataFiles::path("sheets.xlsx")), int(DetectedZipPackage));
        QCOMPARE(detectDataFileType(DataFiles::path("table.txt")), int(DetectedText));
        // A file that cannot be opened is reported as text rather than as a failure.
        QCOMPARE(detectDataFileType(DataFiles::path("missing.txt")), int(DetectedText));
    }
};
TESSRA_TEST(DetectionTest)

#include "TextParserTest.moc"
