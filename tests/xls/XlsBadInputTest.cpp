/*
 * Feeds the xls reader of libVLibXls.so workbooks that are empty, cut short, of another format,
 * structurally damaged or randomly overwritten, and checks that each is refused or read without a
 * crash. initTestCase has makeWorkbooks write the real workbook once and keeps its bytes. The
 * cases cut or corrupt those bytes and save them into the temporary folder through write. Each
 * case takes its own XlsLibrary, so every reader starts without a workbook; a refused open answers
 * 1 and a good one answers 0.
 */
#include "TestRegistry.h"
#include "XlsLibrary.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class XlsBadInputTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QByteArray m_workbook;

    // Answers an empty path when the file cannot be opened or is written short. An existing file
    // is truncated, so the random rounds can reuse one name.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Reads every cell a caller could ask for, in every mode and with every getter.
    static void readEverything(ILibXlsInterface *xls)
    {
        for (int index = 0; index < xls->GetSheetCount(); ++index) {
            xls->GetSheetName(index);
            IWorkSheet *sheet = xls->GetWorkSheet(index);
            if (!sheet)
                continue;
            // Caps the walk at 200 rows and 60 columns so damage that claims a huge sheet cannot
            // stall a round. The loops then probe from -1 to one past the last row and two past
            // the last column.
            const int rows = qMin(sheet->Rows(), 200);
            const int cols = qMin(sheet->Cols(), 60);
            for (int mode : {0, 1}) {
                sheet->SetDateMode(mode);
                for (int r = -1; r <= rows; ++r) {
                    for (int c = -1; c <= cols + 1; ++c) {
                        sheet->GetCellType(r, c);
                        sheet->GetCellInt(r, c);
                        sheet->GetCellDouble(r, c);
                        // Only the text getters are checked, for a non-null answer even off the
                        // sheet; the other getters are called just to reach any crash.
                        QVERIFY(sheet->GetCellString(r, c) != nullptr);
                        QVERIFY(sheet->GetCellFormula(r, c) != nullptr);
                    }
                }
            }
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QDir().mkpath(m_folder.filePath("good"));
        const QString path = XlsLibrary::makeWorkbooks(m_folder.filePath("good"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_workbook = file.readAll();
        // More than 4096 bytes keeps the cuts at 100 bytes, 512 bytes and half the file apart from
        // each other.
        QVERIFY(m_workbook.size() > 4096);
        QVERIFY(QDir().mkpath(m_folder.filePath("folder.xls")));
    }

    void unreadableFilesFailToOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << "empty.xls" << QByteArray();
        QTest::newRow("text renamed .xls") << "text.xls" << QByteArray("Name,Count\nbox,3\n");
        QTest::newRow("truncated at half") << "half.xls" << m_workbook.left(m_workbook.size() / 2);
        QTest::newRow("truncated after the header") << "header.xls" << m_workbook.left(512);
        QTest::newRow("truncated in the header") << "short.xls" << m_workbook.left(100);
        // Only the first 8 bytes come from the real file, so the start matches a workbook while
        // nothing after it does.
        QTest::newRow("signature then zeros") << "zeros.xls" << m_workbook.left(8) + QByteArray(4096, '\0');
        QTest::newRow("zip renamed .xls") << "book.xls" << QByteArray("PK\x03\x04\x14\0\0\0\0\0", 10);
    }

    void unreadableFilesFailToOpen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        QVERIFY(!path.isEmpty());
        XlsLibrary xls;
        QCOMPARE(xls.open(path), 1);
        // A refused open leaves the reader answering as if no workbook were loaded.
        QCOMPARE(xls->GetSheetCount(), -1);
        QCOMPARE(xls->GetSheetName(0), "");
        QVERIFY(xls->GetWorkSheet(0) == nullptr);
        xls->CloseXlsFile();
    }

    // Each of these makes FreeXL read past its buffers, crash or, for the sizes,
    // fill gigabytes; they are refused before FreeXL sees them.
    void structurallyDamagedWorkbooksFailToOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("second dimension record in a sheet") << "second-dimension";
        QTest::newRow("label text longer than its record") << "label-past-record";
        QTest::newRow("number format text longer than its record") << "format-past-record";
        QTest::newRow("record running over the end of its sheet") << "record-over-sheet-end";
        QTest::newRow("sheet not where the sheet list puts it") << "sheet-not-at-listed-offset";
        QTest::newRow("directory name longer than its field") << "directory-name-past-field";
        QTest::newRow("sheets claiming more cells than one full sheet") << "oversized-dimensions";
    }

    void structurallyDamagedWorkbooksFailToOpen()
    {
        QFETCH(QString, name);
        // makeWorkbooks wrote these files under good/damaged during initTestCase.
        const QString path = m_folder.filePath("good/damaged/" + name + ".xls");
        QVERIFY(QFile::exists(path));
        XlsLibrary xls;
        QCOMPARE(xls.open(path), 1);
        QCOMPARE(xls->GetSheetCount(), -1);
        QVERIFY(xls->GetWorkSheet(0) == nullptr);
    }

    void pathsThatAreNoFileFailToOpen()
    {
        XlsLibrary xls;
        QCOMPARE(xls.open(m_folder.filePath("missing.xls")), 1);
        QCOMPARE(xls.open(m_folder.filePath("folder.xls")), 1);
        QCOMPARE(xls->OpenXlsFile(nullptr), 1);
        QCOMPARE(xls->GetSheetCount(), -1);
        // The reader logs the failed opens to hxdebug.log in the folder named by
        // TESSRA_PROGRAM_DIR, and the test expects the reader's failure text there.
        QFile log(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/hxdebug.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QString::fromUtf8("打开文件失败")));
    }

    void failedOpenLeavesTheReaderUsable()
    {
        XlsLibrary xls;
        QCOMPARE(xls.open(write("again.xls", "not a workbook")), 1);
        // The same reader then opens the real workbook and lists all 7 sheets, so a refused open
        // leaves nothing behind.
        QCOMPARE(xls.open(write("good.xls", m_workbook)), 0);
        QCOMPARE(xls->GetSheetCount(), 7);
    }

    // Damage anywhere in a real workbook may make it unreadable or read oddly,
    // but never crashes the reader or its sheets.
    void damagedWorkbooksNeverCrash()
    {
        // A fixed seed repeats the same damage on every run, so a crash can be replayed.
        QRandomGenerator random(20240605);
        const QString path = m_folder.filePath("damaged.xls");
        for (int round = 0; round < 150; ++round) {
            QByteArray bytes = m_workbook;
            const int spots = 1 + random.bounded(4);
            for (int i = 0; i < spots; ++i) {
                const int at = random.bounded(bytes.size());
                // Each round overwrites 1 to 4 runs of 1 to 24 bytes. The length is clipped to the
                // bytes left, so a run starting at size - 3 overwrites only 3 bytes.
                const int length = qMin(1 + random.bounded(24), bytes.size() - at);
                for (int j = 0; j < length; ++j)
                    bytes[at + j] = static_cast<char>(random.bounded(256));
            }
            QVERIFY(!write("damaged.xls", bytes).isEmpty());
            XlsLibrary xls;
            const int opened = xls.open(path);
            QVERIFY(opened == 0 || opened == 1);
            if (opened == 1)
                QCOMPARE(xls->GetSheetCount(), -1);
            readEverything(xls.xls());
            xls->CloseXlsFile();
            // After CloseXlsFile the count answers -1, so this second walk enters no sheet and
            // only asks the closed reader.
            readEverything(xls.xls());
        }
    }
};

TESSRA_TEST(XlsBadInputTest)
#include "XlsBadInputTest.moc"
