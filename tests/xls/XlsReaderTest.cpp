/*
 * Checks the xls reader of libVLibXls.so against the workbooks that MakeWorkbooks.py writes. It
 * covers the sheet list and sheet sizes, cell text in each date mode, cell types, integer and
 * double reads, and positions without a cell. It also covers long texts and what sheets answer
 * after a release, a close or a second open. One case opens the same file directly with FreeXL and
 * compares every text and plain number cell. The helper sheet reopens the workbook on the given
 * reader before taking a sheet, so each case starts from a fresh open.
 */
#include "TestRegistry.h"
#include "XlsLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <freexl.h>

namespace {

// Sheet indices in the order the workbook lists them; the hidden and very hidden sheets are listed
// by name but yield no sheet object.
enum Sheet
{
    DataSheet = 0,
    SecretSheet = 1, // hidden
    DatesSheet = 2,
    RecordsSheet = 3,
    SingleColumnSheet = 4,
    EmptySheet = 5,
    DeepSheet = 6, // very hidden
};

// Values GetCellType answers for each kind of record that holds a cell, as the type cases pair
// them; -1 means no cell.
constexpr int textCell = 253, labelCell = 516, numberCell = 515, rkCell = 638, blankCell = 513,
              boolErrCell = 517, formulaCell = 6;

// Reads the whole log the program writes to hxdebug.log in the folder named by TESSRA_PROGRAM_DIR.
// A missing log reads as empty, which fails the contains and count checks.
QString programLog()
{
    QFile log(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/hxdebug.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

class XlsReaderTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Path of workbook.xls as answered by makeWorkbooks; the other workbooks are looked up beside
    // it in m_folder.
    QString m_workbook;

    // Answers null when the open fails, so a failed open shows up as the QVERIFY on the sheet.
    IWorkSheet *sheet(const XlsLibrary &xls, int index)
    {
        return xls.open(m_workbook) == 0 ? xls->GetWorkSheet(index) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_workbook = XlsLibrary::makeWorkbooks(m_folder.path());
        QVERIFY(!m_workbook.isEmpty());
        // A temporary XlsLibrary checks that both exports were found before any case relies on
        // them.
        QVERIFY(XlsLibrary().isLoaded());
    }

    void sheetListNamesHiddenSheetsButParsesOnlyVisibleOnes()
    {
        XlsLibrary xls;
        QCOMPARE(xls.open(m_workbook), 0);
        QCOMPARE(xls->GetSheetCount(), 7);
        const QStringList names{"Data", "Secret", "Dates", "Records", "单列", "Empty", "Deep"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(QString::fromUtf8(xls->GetSheetName(i)), names[i]);
        // Index 7, one past the seven sheets, answers an empty name and no sheet.
        QCOMPARE(xls->GetSheetName(7), "");
        for (int i : {DataSheet, DatesSheet, RecordsSheet, SingleColumnSheet, EmptySheet})
            QVERIFY(xls->GetWorkSheet(i) != nullptr);
        QVERIFY(xls->GetWorkSheet(SecretSheet) == nullptr);
        QVERIFY(xls->GetWorkSheet(DeepSheet) == nullptr);
        QVERIFY(xls->GetWorkSheet(7) == nullptr);

        const QString log = programLog();
        QVERIFY(log.contains("Open. file = " + m_workbook));
        // Two failed sheet parses, matching the Secret and Deep sheets that answered null above.
        QCOMPARE(log.count("xls_parseWorkSheet fail. rt = "), 2);
    }

    void sizesAreTheDimensionsOfEachSheet_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("several columns") << int(DataSheet) << 6 << 4;
        QTest::newRow("one column of dates") << int(DatesSheet) << 15 << 1;
        QTest::newRow("hand-made records") << int(RecordsSheet) << 3 << 3;
        QTest::newRow("single column") << int(SingleColumnSheet) << 3 << 1;
        // An empty sheet answers 0 rows and 0 columns, not -1.
        QTest::newRow("empty") << int(EmptySheet) << 0 << 0;
    }

    void sizesAreTheDimensionsOfEachSheet()
    {
        QFETCH(int, index);
        XlsLibrary xls;
        IWorkSheet *s = sheet(xls, index);
        QVERIFY(s);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QCOMPARE(s->Rows(), rows);
        QCOMPARE(s->Cols(), cols);
    }

    void cellTextFollowsTheDateMode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        auto add = [](const char *name, int index, int row, int col, int mode, const char *text) {
            QTest::newRow(name) << index << row << col << mode << QString::fromUtf8(text);
        };
        add("shared text", DataSheet, 0, 0, 0, "Name");
        add("shared text in date mode", DataSheet, 0, 0, 1, "Name");
        add("chinese text", DataSheet, 0, 3, 0, "中文列");
        add("text with a leading zero", DataSheet, 1, 0, 1, "0123");
        add("integer", DataSheet, 1, 1, 0, "42");
        // Mode 1 reads a number as a day count with 1900/1/1 as day 1. So 42 is 31 days of January
        // plus 11, which gives 1900/2/11. Likewise 3.25 is 1900/1/3, and the 0.25 of a day gives
        // 6:00:00.
        add("integer as a date", DataSheet, 1, 1, 1, "1900/2/11");
        add("fraction", DataSheet, 1, 2, 0, "3.25");
        add("fraction as date and time", DataSheet, 1, 2, 1, "1900/1/3 6:00:00");
        add("large number", DataSheet, 1, 3, 0, "1e+20");
        // Numbers past the last date keep their number text, as 2958466 does below, and 1e20
        // prints in exponent form.
        add("number past the last date", DataSheet, 1, 3, 1, "1e+20");
        add("boolean", DataSheet, 2, 0, 1, "TRUE");
        add("zero keeps its text", DataSheet, 2, 1, 1, "0");
        add("blank", DataSheet, 2, 2, 1, "");
        add("negative", DataSheet, 2, 3, 0, "-5.7");
        // A negative number in date mode reads only as the time 0:00:00, not as a date or as -5.7.
        add("negative as a time", DataSheet, 2, 3, 1, "0:00:00");
        add("formula with an empty result", DataSheet, 3, 0, 0, "");
        add("time fraction", DataSheet, 3, 1, 0, "0.75");
        add("time fraction in date mode", DataSheet, 3, 1, 1, "18:00:00");
        // Text that looks like a number is never turned into a date; only numeric records follow
        // the mode.
        add("numeric text stays text", DataSheet, 3, 2, 1, "45000");
        add("merged range's first cell", DataSheet, 4, 0, 0, "merged");
        add("number in a row of numbers", DataSheet, 4, 2, 1, "1900/1/7");
        add("last cell", DataSheet, 5, 3, 0, "last");
        add("date and time", DatesSheet, 0, 0, 1, "2023/3/15 12:00:00");
        add("date and time, mode 0", DatesSheet, 0, 0, 0, "45000.5");
        // Only mode 1 formats dates: modes 0, 2 and 7 all give the plain number text.
        add("date and time, mode 2", DatesSheet, 0, 0, 2, "45000.5");
        add("date and time, another mode", DatesSheet, 0, 0, 7, "45000.5");
        add("date", DatesSheet, 1, 0, 1, "2023/3/15");
        add("time alone", DatesSheet, 2, 0, 1, "18:00:00");
        add("last day of 2022", DatesSheet, 3, 0, 1, "2022/12/31");
        add("day before", DatesSheet, 4, 0, 1, "2022/12/30");
        add("first day", DatesSheet, 5, 0, 1, "1900/1/1");
        add("last day of february 1900", DatesSheet, 6, 0, 1, "1900/2/28");
        // The day count includes a 1900/2/29 between 2/28 and 3/1.
        add("the counted leap day", DatesSheet, 7, 0, 1, "1900/2/29");
        add("first of march 1900", DatesSheet, 8, 0, 1, "1900/3/1");
        add("zero is never a date", DatesSheet, 9, 0, 1, "0");
        // Seconds are rounded, and a time that rounds up to a whole day carries into the next date
        // as 0:00:00.
        add("seconds rounding into the next day", DatesSheet, 10, 0, 1, "2023/3/16 0:00:00");
        add("year 2000", DatesSheet, 11, 0, 1, "2000/1/1 6:00:00");
        add("last date", DatesSheet, 12, 0, 1, "9999/12/31");
        // A number past 9999/12/31 keeps its plain number text.
        add("past the last date", DatesSheet, 13, 0, 1, "2958466");
        add("negative date", DatesSheet, 14, 0, 1, "0:00:00");
        add("label with a leading zero", RecordsSheet, 0, 0, 1, "0123");
        add("label starting with digits", RecordsSheet, 0, 1, 0, "12abc");
        add("numeric label stays text", RecordsSheet, 0, 2, 1, "45000");
        add("formula text result", RecordsSheet, 1, 0, 1, "abcd");
        add("formula number result", RecordsSheet, 1, 1, 0, "2.5");
        add("formula number as a date", RecordsSheet, 1, 1, 1, "1900/1/2 12:00:00");
        // An error cell reads as its error text, not as a number.
        add("error value", RecordsSheet, 1, 2, 0, "#DIV/0!");
        add("formula boolean result", RecordsSheet, 2, 0, 0, "TRUE");
        add("false", RecordsSheet, 2, 1, 0, "FALSE");
        add("number record", RecordsSheet, 2, 2, 0, "0.1");
        add("single column", SingleColumnSheet, 2, 0, 0, "c");
    }

    void cellTextFollowsTheDateMode()
    {
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, mode);
        XlsLibrary xls;
        IWorkSheet *s = sheet(xls, index);
        QVERIFY(s);
        s->SetDateMode(mode);
        QFETCH(QString, text);
        QCOMPARE(QString::fromUtf8(s->GetCellString(row, col)), text);
    }

    void cellTypeIsTheRecordThatHoldsTheCell_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("type");
        QTest::newRow("shared string") << int(DataSheet) << 0 << 0 << textCell;
        QTest::newRow("integer in a multiple-RK record") << int(DataSheet) << 1 << 1 << rkCell;
        QTest::newRow("hundredths in a multiple-RK record") << int(DataSheet) << 1 << 2 << rkCell;
        QTest::newRow("number record") << int(DataSheet) << 1 << 3 << numberCell;
        QTest::newRow("boolean") << int(DataSheet) << 2 << 0 << boolErrCell;
        QTest::newRow("single RK") << int(DataSheet) << 2 << 1 << rkCell;
        QTest::newRow("blank") << int(DataSheet) << 2 << 2 << blankCell;
        QTest::newRow("formula") << int(DataSheet) << 3 << 0 << formulaCell;
        QTest::newRow("date-formatted number") << int(DatesSheet) << 0 << 0 << rkCell;
        QTest::newRow("label") << int(RecordsSheet) << 0 << 0 << labelCell;
        QTest::newRow("formula with text") << int(RecordsSheet) << 1 << 0 << formulaCell;
        QTest::newRow("error") << int(RecordsSheet) << 1 << 2 << boolErrCell;
    }

    void cellTypeIsTheRecordThatHoldsTheCell()
    {
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(int, col);
        XlsLibrary xls;
        IWorkSheet *s = sheet(xls, index);
        QVERIFY(s);
        QFETCH(int, type);
        QCOMPARE(s->GetCellType(row, col), type);
    }

    void numbersReadAsIntegerAndDouble_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("integer");
        QTest::addColumn<double>("number");
        QTest::newRow("integer") << int(DataSheet) << 1 << 1 << 42 << 42.0;
        QTest::newRow("fraction cut towards zero") << int(DataSheet) << 1 << 2 << 3 << 3.25;
        // Values beyond the range of int saturate at INT_MAX rather than wrap.
        QTest::newRow("beyond int saturates") << int(DataSheet) << 1 << 3 << INT_MAX << 1e20;
        QTest::newRow("negative cut towards zero") << int(DataSheet) << 2 << 3 << -5 << -5.7;
        QTest::newRow("true") << int(DataSheet) << 2 << 0 << 1 << 1.0;
        // Text answers the number its leading digits form, or 0 without digits: 12abc gives 12.
        QTest::newRow("text without digits") << int(DataSheet) << 0 << 0 << 0 << 0.0;
        QTest::newRow("text starting with digits") << int(RecordsSheet) << 0 << 1 << 12 << 12.0;
        // GetCellInt cuts 0.1 to 0, and the double is rounded to 15 significant digits, so it
        // compares equal to 0.1.
        QTest::newRow("rounded to 15 digits") << int(RecordsSheet) << 2 << 2 << 0 << 0.1;
        QTest::newRow("out of range") << int(DataSheet) << 9 << 0 << 0 << 0.0;
        // A cell covered by a merge answers zeros, like a position off the sheet.
        QTest::newRow("hidden by a merge") << int(DataSheet) << 5 << 1 << 0 << 0.0;
    }

    void numbersReadAsIntegerAndDouble()
    {
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(int, col);
        XlsLibrary xls;
        IWorkSheet *s = sheet(xls, index);
        QVERIFY(s);
        QFETCH(int, integer);
        QFETCH(double, number);
        QCOMPARE(s->GetCellInt(row, col), integer);
        QCOMPARE(s->GetCellDouble(row, col), number);
    }

    void positionsWithoutACellAnswerTheErrorValues_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // Data is 6 rows by 4 columns, so column 4 and row 6 are the first positions past it. Rows
        // 4 and 5, columns 0 and 1, form a merge anchored at (4,0).
        QTest::newRow("column one past the last") << 0 << 4;
        QTest::newRow("column beyond the last") << 0 << 5;
        QTest::newRow("row past the last") << 6 << 0;
        QTest::newRow("negative row") << -1 << 0;
        QTest::newRow("negative column") << 0 << -1;
        QTest::newRow("never written") << 3 << 3;
        QTest::newRow("merged, same row") << 4 << 1;
        QTest::newRow("merged, next row") << 5 << 0;
        QTest::newRow("merged, diagonal") << 5 << 1;
    }

    void positionsWithoutACellAnswerTheErrorValues()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        XlsLibrary xls;
        IWorkSheet *s = sheet(xls, DataSheet);
        QVERIFY(s);
        // Empty text is checked in both date modes, since mode 1 formats numeric cells
        // differently.
        for (int mode : {0, 1}) {
            s->SetDateMode(mode);
            QCOMPARE(s->GetCellString(row, col), "");
        }
        QCOMPARE(s->GetCellType(row, col), -1);
        QCOMPARE(s->GetCellFormula(row, col), "");
    }

    void textsRunningThroughContinueRecordsReadWhole()
    {
        XlsLibrary xls;
        // long.xls is another file the script writes beside the main workbook.
        QCOMPARE(xls.open(m_folder.filePath("long.xls")), 0);
        IWorkSheet *s = xls->GetWorkSheet(0);
        QVERIFY(s);
        QCOMPARE(s->Rows(), 700);
        QString longText;
        // Row 350 holds 666 pieces, each two Chinese characters and a four-digit number, long
        // enough to run through continue records. Its neighbours and the first and last rows check
        // that no text shifted.
        for (int i = 0; i < 666; ++i)
            longText += QString::fromUtf8("汉字%1").arg(i, 4, 10, QChar('0'));
        QCOMPARE(QString::fromUtf8(s->GetCellString(350, 0)), longText);
        for (int row : {0, 349, 351, 699})
            QCOMPARE(QString::fromUtf8(s->GetCellString(row, 0)),
                     QString("text number %1 of the long table").arg(row, 4, 10, QChar('0')));
    }

    // FreeXL cuts such a text short, or loses every sheet when more texts follow:
    // the workbook fails to open rather than read wrong.
    void textsRunningOverThreeRecordsFailToOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the only text") << "overlong.xls";
        QTest::newRow("texts after it") << "overlong-then-more.xls";
    }

    void textsRunningOverThreeRecordsFailToOpen()
    {
        QFETCH(QString, name);
        XlsLibrary xls;
        QCOMPARE(xls.open(m_folder.filePath(name)), 1);
        QCOMPARE(xls->GetSheetCount(), -1);
    }

    // Texts and plain numbers are FreeXL's, none lost or changed on the way (it
    // turns date-formatted numbers into text and reads errors as 1, which the
    // records answer instead).
    void textsAndPlainNumbersAreFreeXlsValues()
    {
        XlsLibrary xls;
        QCOMPARE(xls.open(m_workbook), 0);
        const void *handle = nullptr;
        // FreeXL opens the same file on its own handle, so its values can be compared cell by cell
        // with the reader's.
        QCOMPARE(freexl_open(m_workbook.toUtf8().constData(), &handle), FREEXL_OK);
        int compared = 0;
        for (int index = 0; index < xls->GetSheetCount(); ++index) {
            IWorkSheet *s = xls->GetWorkSheet(index);
            if (!s)
                continue;
            QCOMPARE(freexl_select_active_worksheet(handle, index), FREEXL_OK);
            for (int r = 0; r < s->Rows(); ++r) {
                for (int c = 0; c < s->Cols(); ++c) {
                    FreeXL_CellValue value;
                    QCOMPARE(freexl_get_cell_value(handle, r, c, &value), FREEXL_OK);
                    const QByteArray where =
                        QByteArray::number(index) + ":" + QByteArray::number(r) + ":" + QByteArray::number(c);
                    if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) {
                        // Compared as raw bytes, so the text must match FreeXL's UTF-8 exactly.
                        QVERIFY2(s->GetCellString(r, c) == QByteArray(value.value.text_value), where);
                        ++compared;
                    } else if (value.type == FREEXL_CELL_DOUBLE) {
                        QVERIFY2(s->GetCellDouble(r, c) == value.value.double_value, where);
                        ++compared;
                    } else if (value.type == FREEXL_CELL_INT && s->GetCellType(r, c) != boolErrCell) {
                        QVERIFY2(s->GetCellInt(r, c) == value.value.int_value, where);
                        ++compared;
                    }
                }
            }
        }
        freexl_close(handle);
        // More than 20 compared cells are required, so a walk that matched nothing cannot pass.
        QVERIFY(compared > 20);
    }

    void formulaTextIsTheLibraryText()
    {
        XlsLibrary xls;
        IWorkSheet *records = sheet(xls, RecordsSheet);
        QVERIFY(records);
        // GetCellFormula answers the cell's result text, not a formula: a text result, a number
        // result, and even a plain number and a shared string.
        QCOMPARE(records->GetCellFormula(1, 0), "abcd");
        QCOMPARE(records->GetCellFormula(1, 1), "2.5");
        IWorkSheet *data = xls->GetWorkSheet(DataSheet);
        QCOMPARE(data->GetCellFormula(1, 1), "42");
        QCOMPARE(QString::fromUtf8(data->GetCellFormula(0, 3)), QString::fromUtf8("中文列"));
    }

    void closedSheetAnswersNothingAndStaysListed()
    {
        XlsLibrary xls;
        IWorkSheet *data = sheet(xls, DataSheet);
        QVERIFY(data);
        // A released sheet stays the object GetWorkSheet hands back for that index, but it answers
        // 0 sizes, empty text, type -1 and 0 numbers.
        xls->ReleaseWorkSheet(data);
        QCOMPARE(data->Rows(), 0);
        QCOMPARE(data->Cols(), 0);
        QCOMPARE(data->GetCellString(0, 0), "");
        QCOMPARE(data->GetCellType(0, 0), -1);
        QCOMPARE(data->GetCellInt(1, 1), 0);
        QCOMPARE(xls->GetWorkSheet(DataSheet), data);

        IWorkSheet *dates = xls->GetWorkSheet(DatesSheet);
        xls->CloseWorkSheet(DatesSheet);
        QCOMPARE(dates->Rows(), 0);
        // Closing a hidden sheet that was never parsed and releasing null both answer nothing, and
        // the other sheets still read.
        xls->CloseWorkSheet(SecretSheet); // nothing to close
        xls->ReleaseWorkSheet(nullptr);
        QCOMPARE(xls->GetWorkSheet(RecordsSheet)->Rows(), 3);
    }

    void sheetsOutliveTheirClosedWorkbook()
    {
        XlsLibrary xls;
        IWorkSheet *data = sheet(xls, DataSheet);
        QVERIFY(data);
        // Closing the workbook leaves a sheet already taken readable with its data; only the
        // reader's list is gone, and a second close answers nothing.
        xls->CloseXlsFile();
        QCOMPARE(xls->GetSheetCount(), -1);
        QCOMPARE(xls->GetSheetName(0), "");
        QCOMPARE(data->Rows(), 6);
        QCOMPARE(data->GetCellString(0, 0), "Name");
        xls->CloseXlsFile();
    }

    void readerWithoutWorkbookAnswersEmpty()
    {
        XlsLibrary xls;
        QCOMPARE(xls->GetSheetCount(), -1);
        QCOMPARE(xls->GetSheetName(0), "");
        QVERIFY(xls->GetWorkSheet(0) == nullptr);
        xls->CloseXlsFile();
        xls->CloseWorkSheet(0);
    }

    void secondWorkbookOnOneReaderClosesTheFirstOnesSheets()
    {
        // Opening again on the same reader empties the sheets taken from the first open; the new
        // GetWorkSheet answers the reread data.
        XlsLibrary xls;
        IWorkSheet *first = sheet(xls, DataSheet);
        QVERIFY(first);
        QCOMPARE(xls.open(m_workbook), 0);
        QCOMPARE(first->Rows(), 0);
        IWorkSheet *second = xls->GetWorkSheet(DataSheet);
        QVERIFY(second);
        QCOMPARE(second->GetCellString(5, 3), "last");
    }

    void exportsAcceptNull()
    {
        XlsLibrary xls;
        // Both exports answer 0 for null, and a second GetXlsInterface gives a separate interface
        // that is released on its own.
        QCOMPARE(xls.get()(nullptr), 0);
        QCOMPARE(xls.release()(nullptr), 0);
        ILibXlsInterface *other = nullptr;
        QCOMPARE(xls.get()(&other), 0);
        QVERIFY(other && other != xls.xls());
        QCOMPARE(xls.release()(other), 0);
    }
};

TESSRA_TEST(XlsReaderTest)
#include "XlsReaderTest.moc"
