/*
 * Runs every damaged file through HostileDataFiles::probe and judges only the JSON report that
 * comes back. The read itself happens in a separate, bounded process. There are two data-driven
 * tables. In the first, each read must fail with a given fragment in its error and leave no
 * records. In the second, each read must succeed with given record and column counts, field names,
 * first column, last record and cut flag. A probe that did not answer fails its case with the
 * probe's own failure text. A last case reruns one read under a far smaller address-space cap to
 * show that the cap really applies.
 */
#include "HostileDataFiles.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Turns a report's JSON array into a QStringList so QCOMPARE can show both sides. A value that is
// not an array gives an empty list, and an item that is not a string gives an empty string.
QStringList texts(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list.append(item.toString());
    return list;
}

// Builds the names $$Field$$first to $$Field$$last inclusive. For example, (2, 10) gives nine
// names, $$Field$$2 to $$Field$$10, which the wide-row case expects after its header "1". A first
// past last gives an empty list.
QStringList fieldPattern(int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names.append(QStringLiteral("$$Field$$%1").arg(i));
    return names;
}

} // namespace

// Damaged workbooks and text files, each read fully in a process of its own:
// each fails with a reason, or reads with exactly the records a sound reading
// gives, and none crashes, hangs or grows past the fixture's bounds.
class HostileDataTest : public QObject
{
    Q_OBJECT

private slots:
    // Every case builds its path from this folder, so the run stops here if the fixture has none.
    void initTestCase() { QVERIFY(!HostileDataFiles::folder().isEmpty()); }

    // The reason column is only a fragment, because contains() checks for a substring. It may name
    // the damaged part, such as "sheet1.xml", instead of matching the whole message.
    void damagedFilesFailWithTheirReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("200 000 nested <t> in a shared string") << "nested-shared.xlsx"
                                                               << "nests deeper than 64";
        QTest::newRow("200 000 nested runs inline") << "nested-inline.xlsx"
                                                    << "nests deeper than 64";
        QTest::newRow("flipped bytes in the sheet's deflate stream") << "flipped-sheet.xlsx"
                                                                     << "sheet1.xml";
        QTest::newRow("flipped bytes in the strings' deflate stream") << "flipped-strings.xlsx"
                                                                      << "sharedStrings";
        QTest::newRow("flipped bytes in the styles' deflate stream") << "flipped-styles.xlsx"
                                                                     << "styles.xml";
        QTest::newRow("a row of 200 million empty cells")
            << "huge-row.xlsx"
            << "row 1 has more cells than a sheet's 16384 columns";
        QTest::newRow("long texts past a part's bytes") << "long-texts.xlsx"
                                                        << "larger than 128 MB";
        QTest::newRow("40 000 separators on line 1") << "wide-line.csv"
                                                     << "line 1 has 40001 columns";
        QTest::newRow("a wide line after the preview's") << "wide-late.csv"
                                                         << "line 60 has 20001 columns";
        QTest::newRow("widest lines, too many of them")
            << "too-many-cells.csv"
            << "at line 1025 the file holds more than 16777216 cells";
        QTest::newRow("NUL bytes in a text file") << "nul.txt"
                                                  << "line 2 holds NUL bytes";
        QTest::newRow("random bytes named .xlsx") << "random.xlsx"
                                                  << "this is not an Excel workbook (the file is damaged";
    }
    void damagedFilesFailWithTheirReason()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // Uses the default bounds. answered is false when the child crashed, ran past the time
        // bound or outgrew the address space, and failure then says which.
        const HostileDataFiles::Probe probe = HostileDataFiles::probe(HostileDataFiles::path(file));
        QVERIFY2(probe.answered, qPrintable(probe.failure));
        // result -1 is how the report marks a read that failed.
        QCOMPARE(probe.report.value("result").toInt(), -1);
        const QString error = probe.report.value("error").toString();
        // Prints the whole error when the fragment is missing, so a wrong reason shows what was
        // said instead.
        QVERIFY2(error.contains(reason), qPrintable(error));
        // A failed read leaves no records behind.
        QCOMPARE(probe.report.value("records").toInt(), 0);
    }

    // The report lists at most ten values for fields, column1 and lastRecord. The widest cases
    // check ten of them even where columns is 50 or 16384. records counts the rows after the
    // header, and cut is true when fewer records were kept than the file holds.
    void damagedFilesReadAsFarAsTheyAreSound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("column1");
        QTest::addColumn<QStringList>("lastRecord");
        QTest::addColumn<bool>("cut");
        QTest::newRow("columns past the sheet, one wrapping to negative")
            << "column-overflow.xlsx" << 2 << 2 << QStringList{"name", "price"} << QStringList{"7", "9"}
            << QStringList{"9", "10"} << false;
        // Only the first row survives as a header, "1", with one record below it.
        QTest::newRow("rows past the sheet") << "row-overflow.xlsx" << 1 << 1 << QStringList{"1"}
                                             << QStringList{"2"} << QStringList{"2"} << false;
        // The header row holds the rich text flattened to plain words, and no data rows follow it.
        QTest::newRow("rich text a few levels deep")
            << "rich-text.xlsx" << 0 << 2 << QStringList{"bold plain", "one"} << QStringList()
            << QStringList{"", ""} << false;
        // The last record's first ten cells: "2", then nine empty ones.
        QStringList wide{"2"};
        for (int c = 2; c <= 10; ++c)
            wide.append(QString());
        QTest::newRow("16 000 empty cells in one row")
            << "wide-row.xlsx" << 1 << 50 << (QStringList{"1"} + fieldPattern(2, 10)) << QStringList{"2"}
            << wide << false;
        // In-range serials come back as formatted dates. Serials that no date can show come back
        // as plain numbers, or as inf/nan text, in place of a failure. The last of the 8 records
        // is "nan".
        QTest::newRow("date serials no date shows")
            << "date-serials.xlsx" << 8 << 1 << QStringList{"when"}
            << QStringList{"1900/01/01 12:00:00", "1e+300", "-1e+300", "2958466",
                           "2023/03/15",          "inf",    "-inf",    "nan"}
            << QStringList{"nan"} << false;
        // "1", "2", then eight empty cells, ten values in all.
        QStringList widest{"1", "2"};
        for (int c = 3; c <= 10; ++c)
            widest.append(QString());
        // Ten copies of "h" stand for the first ten names of the 16384-column header.
        QTest::newRow("lines as wide as a line may be")
            << "widest-line.csv" << 3 << 16384
            << QStringList(QVector<QString>(10, QStringLiteral("h")).toList()) << QStringList{"1", "1", "1"}
            << widest << false;
        // 25 000 lines yield 19 999 records under the header, so cut is true and the last record
        // kept is n19999 with price 19999.
        QTest::newRow("25 000 lines")
            << "many-lines.csv" << 19999 << 2 << QStringList{"name", "price"}
            << QStringList{"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n10"}
            << QStringList{"n19999", "19999"} << true;
    }
    void damagedFilesReadAsFarAsTheyAreSound()
    {
        QFETCH(QString, file);
        QFETCH(int, records);
        QFETCH(int, columns);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, column1);
        QFETCH(QStringList, lastRecord);
        QFETCH(bool, cut);
        const HostileDataFiles::Probe probe = HostileDataFiles::probe(HostileDataFiles::path(file));
        QVERIFY2(probe.answered, qPrintable(probe.failure));
        const QJsonObject &report = probe.report;
        // Shows the report's error text when result is not 0, so a failing row says why.
        QVERIFY2(report.value("result").toInt() == 0, qPrintable(report.value("error").toString()));
        QCOMPARE(report.value("records").toInt(), records);
        QCOMPARE(report.value("columns").toInt(), columns);
        QCOMPARE(texts(report.value("fields")), fields);
        QCOMPARE(texts(report.value("column1")), column1);
        QCOMPARE(texts(report.value("lastRecord")), lastRecord);
        QCOMPARE(report.value("cut").toBool(), cut);
        // A sound read, even one that was cut, reports an empty error.
        QVERIFY(report.value("error").toString().isEmpty());
    }

    void theProbesBoundIsReal()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer cannot run in a capped address space");
#endif
        // The same read in 48 MiB of address space cannot even start: the cap
        // that the cases above kept to is in force.
        const QString file = HostileDataFiles::path("many-lines.csv");
        // First confirms that the default read ran with its cap applied. Then the smaller cap is
        // the only thing that differs.
        QVERIFY(HostileDataFiles::probe(file).report.value("limited").toBool());
        const HostileDataFiles::Probe cramped = HostileDataFiles::probe(file, 48);
        QVERIFY(!cramped.answered);
        // A child stopped by the 48 MiB cap must show as an abnormal end, not as any other
        // failure.
        QVERIFY2(cramped.failure.startsWith("ended abnormally"), qPrintable(cramped.failure));
    }
};
TESSRA_TEST(HostileDataTest)

#include "HostileDataTest.moc"
