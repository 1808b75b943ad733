/*
 * Drives the database dialog through a test rig over the real parser registry and real data files,
 * clicking its buttons and combo boxes and checking the recorded read, delete and confirm
 * emissions with their arguments. A file chooser replaced before each test returns a chosen path,
 * or an empty one that acts as cancelling; reads then fill the preview, and only Confirm hands a
 * file on while Cancel drops an unconfirmed preview and restores the confirmed source. Failing
 * files must raise one message naming the file and the reason while keeping every earlier state.
 * Static choosers and openers, the language and download info are set process-wide, so tests put
 * them back when done.
 */
#include "DataBaseManagement.h"
#include "DataFiles.h"
#include "DatabaseDialogRig.h"
#include "DatabaseManager.h"
#include "HostileDataFiles.h"
#include "IOManager.h"
#include "NetworkServer.h"
#include "OptionManager.h"
#include "PageTestSupport.h"
#include "Parser.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <sys/stat.h>

// The database dialog over the real registry and real files.
class DataBaseManagementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DataFiles::folder().isEmpty()); }
    // Before each test the chooser returns an empty path, so a click on the chooser button acts as
    // a cancel until a test chooses a file.
    void init() { chooseFile(QString()); }

    void openingWithoutADataFile()
    {
        WiredDialog wired;
        wired.open(QString());
        QCOMPARE(wired.pathText(), QString());
        QVERIFY(!wired.child<QToolButton>("delDataToolButton")->isEnabled());
        QVERIFY(!wired.child<QToolButton>("searchFile")->isEnabled());
        QVERIFY(wired.child<QCheckBox>("firstFieldCheckBox")->isChecked());
        // With no data file there is no preview model, or an empty one.
        QVERIFY(!wired.preview() || wired.preview()->rowCount() == 0);
        QVERIFY(wired.child<QComboBox>("symbolComboBox")->isHidden());
        QVERIFY(wired.child<QComboBox>("tabHeaderCombox")->isEnabled());

        // Cancelling the chooser reads nothing and frees the kind box.
        wired.child<QComboBox>("styleCombox")->setEnabled(false);
        wired.click("chooseFileToolButton");
        QCOMPARE(wired.reads.count(), 0);
        QVERIFY(wired.child<QComboBox>("styleCombox")->isEnabled());
        wired.click("cancleToolBtn");
        QCOMPARE(wired.deleted.count(), 0);
        QCOMPARE(wired.sure.count(), 0);
        QVERIFY(!wired.dialog.isVisible());
    }

    // The sheet Confirm hands on is the sheet the preview shows.
    void aNewFileStartsAtItsFirstSheet()
    {
        WiredDialog wired;
        wired.open(QString());
        chooseFile(DataFiles::path("sheets.xlsx"));
        wired.click("chooseFileToolButton");
        auto *sheets = wired.child<QComboBox>("tabHeaderCombox");
        QCOMPARE(sheets->count(), 3);
        QCOMPARE(sheets->currentIndex(), 0);
        QCOMPARE(wired.previewHeader(0), QString("First-1-1"));
        QCOMPARE(wired.pathText(), QString("sheets.xlsx"));
        QVERIFY(wired.dialog.isTmpDb());

        sheets->setCurrentIndex(1);
        // Changing the sheet rereads the file at that position, so the preview header changes to
        // the second sheet's.
        QCOMPARE(wired.dialog.sheetPosition(), 1);
        QCOMPARE(wired.previewHeader(0), QString("Second-1-1"));
        QCOMPARE(wired.preview()->rowCount(), 4);
        QCOMPARE(sheets->currentIndex(), 1);

        // Choosing the sheet already chosen reads nothing.
        const int readsBefore = wired.reads.count();
        sheets->setCurrentIndex(1);
        QCOMPARE(wired.reads.count(), readsBefore);

        // Choosing the file again resets to sheet 0, as the read's sheet argument shows.
        wired.click("chooseFileToolButton");
        QCOMPARE(wired.reads.last().at(2).toInt(), 0);
        QCOMPARE(sheets->currentIndex(), 0);
        QCOMPARE(wired.previewHeader(0), QString("First-1-1"));
        wired.click("sureToolBtn");
        QCOMPARE(wired.sure.count(), 1);
        QCOMPARE(wired.sure.last().at(1).toString(), DataFiles::path("sheets.xlsx"));
        QCOMPARE(wired.sure.last().at(2).toInt(), 0);
        // Confirm hands on the path, sheet 0 and a first-line flag of 1, the preview's state after
        // the reset.
        QCOMPARE(wired.sure.last().at(3).toInt(), 1);
    }

    void confirmCancelAndDeleteMatrix()
    {
        const QString confirmed = DataFiles::path("table.txt");
        const QString other = DataFiles::path("sheets.xlsx");
        {
            WiredDialog wired; // Delete Data then Confirm removes the source
            QVERIFY(wired.confirmSource(confirmed));
            wired.open(confirmed);
            QCOMPARE(wired.pathText(), QString("table.txt"));
            QVERIFY(!wired.child<QComboBox>("symbolComboBox")->isHidden()); // text kind
            wired.click("delDataToolButton");
            // Delete only clears the shown path; the source is removed when Confirm follows.
            QCOMPARE(wired.deleted.count(), 0);
            QCOMPARE(wired.pathText(), QString());
            wired.click("sureToolBtn");
            QCOMPARE(wired.deleted.count(), 1);
            // The last value is false here, for the confirmed source, and true below, where an
            // unconfirmed preview is dropped.
            QCOMPARE(wired.deleted.last(), (QVariantList{sourceId, confirmed, false}));
            QCOMPARE(wired.sure.count(), 1);
            QCOMPARE(wired.sure.last().at(1).toString(), QString());
            QVERIFY(!wired.registry->getParser(sourceId));
        }
        {
            WiredDialog wired; // Delete Data then Cancel keeps it
            QVERIFY(wired.confirmSource(confirmed));
            wired.open(confirmed);
            wired.click("delDataToolButton");
            wired.click("cancleToolBtn");
            QCOMPARE(wired.deleted.count(), 0);
            QCOMPARE(wired.sure.count(), 0);
            QVERIFY(wired.registry->getParser(sourceId));
            QCOMPARE(wired.dialog.confirmedPath(), confirmed);
        }
        {
            WiredDialog wired; // a new file then Cancel: the preview goes, the source stays
            QVERIFY(wired.confirmSource(confirmed));
            wired.open(confirmed);
            chooseFile(other);
            // The kind is set to workbook before an .xlsx is chosen, since the confirmed file was
            // text.
            wired.child<QComboBox>("styleCombox")->setCurrentIndex(0);
            wired.click("chooseFileToolButton");
            QCOMPARE(wired.pathText(), QString("sheets.xlsx"));
            wired.click("cancleToolBtn");
            QCOMPARE(wired.deleted.count(), 1);
            QCOMPARE(wired.deleted.last(), (QVariantList{sourceId, other, true}));
            QCOMPARE(wired.sure.count(), 0);
            // Cancel keeps the confirmed file and its first-line flag in the registry.
            QCOMPARE(wired.registry->getLoadedFile(sourceId), confirmed);
            QCOMPARE(wired.registry->getFirstRowIsField(sourceId), 1);
            QVERIFY(!wired.dialog.isTmpDb());
        }
        {
            WiredDialog wired; // a new file then Confirm hands it on
            QVERIFY(wired.confirmSource(confirmed));
            wired.open(confirmed);
            chooseFile(other);
            wired.child<QComboBox>("styleCombox")->setCurrentIndex(0);
            wired.click("chooseFileToolButton");
            wired.click("sureToolBtn");
            QCOMPARE(wired.deleted.count(), 0);
            QCOMPARE(wired.sure.count(), 1);
            // Confirm hands on the id, path, sheet 0, first-line flag 1, comma separator and
            // format 0.
            QCOMPARE(wired.sure.last(), (QVariantList{sourceId, other, 0, 1, QString(","), 0}));
            QCOMPARE(wired.dialog.confirmedPath(), other);
        }
        {
            WiredDialog wired; // Confirm without a change hands on nothing
            QVERIFY(wired.confirmSource(confirmed));
            wired.open(confirmed);
            wired.click("sureToolBtn");
            // Confirm with nothing changed emits nothing and just closes the dialog.
            QCOMPARE(wired.sure.count(), 0);
            QCOMPARE(wired.deleted.count(), 0);
            QVERIFY(!wired.dialog.isVisible());
        }
    }

    void firstLineToggleThenCancelRestoresTheSource()
    {
        const QString confirmed = DataFiles::path("table.txt");
        WiredDialog wired;
        QVERIFY(wired.confirmSource(confirmed));
        wired.open(confirmed);
        QCOMPARE(wired.preview()->rowCount(), 50);
        QCOMPARE(wired.previewHeader(0), QString("name1"));
        // The toggle changes the registry at once: the header line becomes row 0 and the columns
        // get generated names.
        wired.child<QCheckBox>("firstFieldCheckBox")->click();
        QCOMPARE(wired.registry->getFirstRowIsField(sourceId), 0);
        QCOMPARE(wired.preview()->rowCount(), 51);
        QCOMPARE(wired.preview()->item(0, 0)->text(), QString("name1"));
        QCOMPARE(wired.previewHeader(0), QString("Field1"));
        wired.click("cancleToolBtn");
        // Cancel sets the confirmed flag back.
        QCOMPARE(wired.registry->getFirstRowIsField(sourceId), 1);
        QCOMPARE(wired.sure.count(), 0);
    }

    void anEmptySeparatorIsNeverHandedOn()
    {
        WiredDialog wired;
        wired.open(QString());
        // Type 1 is text: the separator box shows and the sheet box is disabled.
        wired.dialog.setFileType(1);
        auto *separators = wired.child<QComboBox>("symbolComboBox");
        auto *field = wired.child<QLineEdit>("symbolLineEdit");
        auto *confirm = wired.child<QToolButton>("sureToolBtn");
        QVERIFY(!separators->isHidden());
        QVERIFY(!wired.child<QComboBox>("tabHeaderCombox")->isEnabled());
        QVERIFY(field->isHidden());
        separators->setCurrentIndex(1);
        QCOMPARE(wired.dialog.separator(), QString("\t"));
        // Index 1 is tab and index 2 a custom separator typed into the line edit.
        separators->setCurrentIndex(2);
        QVERIFY(!field->isHidden());
        QCOMPARE(wired.dialog.separator(), QString(","));
        field->clear();
        // While the custom field is empty Confirm is disabled and the last separator stays in use.
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(wired.dialog.separator(), QString(","));
        QTest::keyClicks(field, ";");
        QVERIFY(confirm->isEnabled());
        QCOMPARE(wired.dialog.separator(), QString(";"));

        chooseFile(DataFiles::path("table.txt"));
        wired.click("chooseFileToolButton");
        // A read takes the typed separator.
        QCOMPARE(wired.reads.last().at(4).toString(), QString(";"));
        field->clear();
        QVERIFY(!confirm->isEnabled());
        // Going back to a listed separator hides the field and enables Confirm again.
        separators->setCurrentIndex(0); // back to comma: nothing to wait for
        QVERIFY(confirm->isEnabled());
        QVERIFY(field->isHidden());
    }

    void aFailedPreviewKeepsEveryState()
    {
        WiredDialog wired;
        wired.open(QString());
        chooseFile(DataFiles::path("sheets.xlsx"));
        wired.click("chooseFileToolButton");
        wired.child<QComboBox>("tabHeaderCombox")->setCurrentIndex(2);
        const QString folder = IOManager::instance()->databaseFilePath();
        const QString header = wired.previewHeader(0);
        // The temp flag is cleared so the check after the failure shows that it was not changed.
        wired.dialog.setTmpDb(false);

        MessageCloser closer;
        chooseFile(QDir(DataFiles::folder()).filePath("missing.xlsx"));
        wired.click("chooseFileToolButton");
        // A missing file shows one message and leaves the shown file, preview, temp flag, sheet
        // and database folder as they were.
        QCOMPARE(closer.shown(), 1);
        QCOMPARE(wired.pathText(), QString("sheets.xlsx"));
        QCOMPARE(wired.dialog.shownFile(), DataFiles::path("sheets.xlsx"));
        QCOMPARE(wired.previewHeader(0), header);
        QVERIFY(!wired.dialog.isTmpDb());
        QCOMPARE(wired.dialog.sheetPosition(), 2);
        QCOMPARE(IOManager::instance()->databaseFilePath(), folder);
    }

    void filesOfAnotherKindFailNamingThemAndACutIsSaid()
    {
        WiredDialog wired;
        QVERIFY(wired.confirmSource(DataFiles::path("sheets.xlsx")));
        wired.open(DataFiles::path("sheets.xlsx"));
        auto *cut = wired.child<QLabel>("cutLabel");
        QVERIFY(cut->isHidden());
        const QString header = wired.previewHeader(0);
        const auto confirmed = wired.registry->getMapColumnData(sourceId);
        QVERIFY(!confirmed.isEmpty());

        const std::pair<const char *, const char *> damaged[] = {{"random.xlsx", "not an Excel workbook"},
                                                                 {"nul.txt", "line 2 holds NUL bytes"}};
        // Each damaged file raises one message naming the file and the reason, and nothing shown
        // or confirmed changes.
        for (const auto &[file, reason] : damaged) {
            MessageCloser closer;
            chooseFile(HostileDataFiles::path(file));
            wired.click("chooseFileToolButton");
            QTRY_COMPARE(closer.shown(), 1);
            QVERIFY2(closer.lastText().contains(file), qPrintable(closer.lastText()));
            QVERIFY2(closer.lastText().contains(reason), qPrintable(closer.lastText()));
            // The file shown, its preview and the confirmed data all stay.
            QCOMPARE(wired.pathText(), QString("sheets.xlsx"));
            QCOMPARE(wired.previewHeader(0), header);
            QCOMPARE(wired.registry->getMapColumnData(sourceId), confirmed);
            QVERIFY(cut->isHidden());
        }

        // The text filter offers .csv beside .txt.
        QString filter;
        // This chooser records the filter it is offered and returns a long CSV file.
        DataBaseManagement::setFileChooser(
            [&filter](const QString &, const QString &, const QString &offered) {
                filter = offered;
                return HostileDataFiles::path("many-lines.csv");
            });
        // Index 1 switches the kind to text, whose filter is the one checked.
        wired.child<QComboBox>("styleCombox")->setCurrentIndex(1);
        MessageCloser closer;
        wired.click("chooseFileToolButton");
        QVERIFY2(filter.contains("*.csv") && filter.contains("*.txt"), qPrintable(filter));
        QCOMPARE(closer.shown(), 0);
        QCOMPARE(wired.pathText(), QString("many-lines.csv"));
        // 25 000 lines: the preview says a full read keeps 20 000 of them.
        QVERIFY(!cut->isHidden());
        QVERIFY2(cut->text().contains("20000"), qPrintable(cut->text()));

        // The same file confirmed is cut, and the dialog opened on it says so.
        QVERIFY(wired.confirmSource(HostileDataFiles::path("many-lines.csv")));
        QVERIFY(wired.registry->isCutAtLimit(sourceId));
        QCOMPARE(wired.registry->getRecordCount(sourceId), 19999);
        // A second dialog opened on the confirmed, cut file shows the cut label; after a file
        // within the limit is confirmed, the label is hidden.
        WiredDialog reopened;
        reopened.open(HostileDataFiles::path("many-lines.csv"));
        QVERIFY(!reopened.child<QLabel>("cutLabel")->isHidden());
        // A file within the limit is not.
        QVERIFY(reopened.confirmSource(DataFiles::path("sheets.xlsx")));
        reopened.open(DataFiles::path("sheets.xlsx"));
        QVERIFY(reopened.child<QLabel>("cutLabel")->isHidden());
    }

    // The message a file that cannot be read gives, as the dialog shows it:
    // a workbook that is damaged is called one, whichever reader met it, and
    // a reason in brackets is never empty.
    void loadFailuresSayWhatTheFileIs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QFile source(DataFiles::path("values.xlsx"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray workbook = source.readAll();
        const QString cutInHalf = DataFiles::write("cut-in-half.xlsx", workbook.left(workbook.size() / 2));
        const QString headOnly = DataFiles::write("head-only.xlsx", workbook.left(300));
        const QString damaged = QStringLiteral("this is not an Excel workbook (the file is damaged or cut short)");
        const QString damagedZh = QString::fromUtf8("这不是 Excel 工作簿（文件已损坏或不完整）");
        // The message layout: file name, then the reason, ending with a full stop.
        const auto failure = [](const QString &name, const QString &reason) {
            return QStringLiteral("Failed to load database %1: %2.").arg(name, reason);
        };
        const auto failureZh = [](const QString &name, const QString &reason) {
            return QString::fromUtf8("加载数据库 %1 失败：%2。").arg(name, reason);
        };
        QTest::newRow("xlsx cut in half") << cutInHalf << 1 << failure("cut-in-half.xlsx", damaged);
        QTest::newRow("xlsx cut in half, Chinese") << cutInHalf << 0 << failureZh("cut-in-half.xlsx", damagedZh);
        // Too short for its type to be told: read as text, still a workbook.
        QTest::newRow("head of an xlsx") << headOnly << 1 << failure("head-only.xlsx", damaged);
        QTest::newRow("head of an xlsx, Chinese") << headOnly << 0 << failureZh("head-only.xlsx", damagedZh);
        QTest::newRow("random bytes named xlsx")
            << HostileDataFiles::path("random.xlsx") << 1 << failure("random.xlsx", damaged);
        QTest::newRow("zip without a workbook")
            << DataFiles::path("notworkbook.xlsx") << 1
            << failure("notworkbook.xlsx", "this is not an Excel workbook (the part _rels/.rels is missing)");
        QTest::newRow("binary text file") << HostileDataFiles::path("nul.txt") << 1
                                          << failure("nul.txt", "line 2 holds NUL bytes: this is not a text file");
    }

    void loadFailuresSayWhatTheFileIs()
    {
        QFETCH(QString, path);
        QFETCH(int, language);
        QFETCH(QString, message);
        OptionManager::instance()->setLanguage(language);
        // Delivers the queued language change now so the message box takes the new language.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); // before the box shows its text
        WiredDialog wired;
        wired.open(QString());
        MessageCloser closer;
        chooseFile(path);
        wired.click("chooseFileToolButton");
        QTRY_COMPARE(closer.shown(), 1);
        // The language is set back before the comparison, so a failing row does not leave later
        // tests in another language.
        OptionManager::instance()->setLanguage(1);
        QCOMPARE(closer.lastText(), message);
    }

    void aDialogWithoutARegistryReadsNothing()
    {
        DataBaseManagement lonely;
        MessageCloser closer;
        chooseFile(DataFiles::path("table.txt"));
        // With no registry set, choosing a file shows one message and shows no file.
        lonely.chooseDatabaseFile();
        QCOMPARE(closer.shown(), 1);
        QVERIFY(!lonely.isTmpDb());
        QCOMPARE(lonely.shownFile(), QString());
    }

    void checkFileOpensOnlyDataFiles()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString desktop = scratch.filePath("run.desktop");
        QFile file(desktop);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=touch /tmp/pwned\n");
        file.close();
        const QString fifo = scratch.filePath("pipe.csv");
        // mkfifo is POSIX and returns 0 on success.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = scratch.filePath("link.csv");
        QVERIFY(QFile::link(desktop, link));
        const QString folderNamedCsv = scratch.filePath("folder.csv");
        QVERIFY(QDir().mkpath(folderNamedCsv));

        QList<QUrl> opened;
        // The opener only records each URL it is given.
        DataBaseManagement::setFileOpener([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        WiredDialog wired;
        // Each path is put in the label and the open button clicked; the button is enabled for all
        // of them.
        for (const QString &path : {DataFiles::path("table.txt"), DataFiles::path("sheets.xlsx"), desktop, fifo,
                                    link, folderNamedCsv}) {
            wired.dialog.setPathLabel(path);
            QVERIFY(wired.child<QToolButton>("searchFile")->isEnabled());
            wired.click("searchFile");
        }
        // Replaced again so later tests open nothing.
        DataBaseManagement::setFileOpener([](const QUrl &) { return false; });
        // Only the two data files reach the opener; the desktop entry, the FIFO, the link and the
        // folder named .csv do not.
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(DataFiles::path("table.txt")),
                                      QUrl::fromLocalFile(DataFiles::path("sheets.xlsx"))}));
    }

    void aCloudDownloadShowsItsNameAndLocksTheKind()
    {
        const QString path = DataFiles::path("sheets.xlsx");
        DownLoadFileInfo info;
        info.kind = 2;
        info.id = "77";
        info.name = "Prices";
        info.extension = "xlsx";
        // Download info registered for the path makes the label show name and extension instead of
        // the file name.
        NetworkServer::getInstance()->addDownloadFileInfo(path, info);
        WiredDialog wired;
        wired.dialog.setDataSourceId(sourceId);
        wired.dialog.setDatabaseData(path, {}, {}, {}, 1);
        QCOMPARE(wired.pathText(), QString("Prices.xlsx"));
        QCOMPARE(wired.dialog.shownFile(), path);
        QCOMPARE(wired.child<QComboBox>("styleCombox")->currentIndex(), 0);
        QVERIFY(!wired.child<QComboBox>("styleCombox")->isEnabled());
        // Default info overwrites the entry so later tests see the plain file name.
        NetworkServer::getInstance()->addDownloadFileInfo(path, DownLoadFileInfo());
    }

    void aDownloadedFileIsReadAsAWorkbook()
    {
        WiredDialog wired;
        wired.open(QString());
        // The kind starts as text so the check shows that a downloaded file switches it to
        // workbook.
        wired.dialog.setFileType(1);
        wired.dialog.loadDownloadedDatabase(DataFiles::path("sheets.xlsx"));
        QCOMPARE(wired.pathText(), QString("sheets.xlsx"));
        QCOMPARE(wired.child<QComboBox>("styleCombox")->currentIndex(), 0);
        QVERIFY(!wired.child<QComboBox>("styleCombox")->isEnabled());
        QVERIFY(wired.child<QComboBox>("symbolComboBox")->isHidden());
        // As a workbook, the separator box is hidden and all three sheets are listed.
        QCOMPARE(wired.child<QComboBox>("tabHeaderCombox")->count(), 3);
    }

    void aLanguageChangeRefillsTheFixedBoxes()
    {
        WiredDialog wired;
        wired.open(QString());
        wired.dialog.setFileType(1);
        wired.child<QComboBox>("symbolComboBox")->setCurrentIndex(1);
        wired.child<QComboBox>("fieldFormatComboBox")->setCurrentIndex(2);
        // Counts kind-change signals so the check shows the refill emits none.
        QSignalSpy kinds(&wired.dialog, &DataBaseManagement::onStyleComboxCurrentIndexChangedSignal);
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&wired.dialog, &change);
        // The refill sets the kind, separator and format boxes back to their first entries without
        // reading the file.
        QCOMPARE(wired.child<QComboBox>("styleCombox")->currentIndex(), 0);
        QCOMPARE(wired.child<QComboBox>("styleCombox")->count(), 2);
        QCOMPARE(wired.child<QComboBox>("symbolComboBox")->currentIndex(), 0);
        QCOMPARE(wired.child<QComboBox>("fieldFormatComboBox")->currentIndex(), 0);
        QCOMPARE(wired.dialog.separator(), QString(","));
        QVERIFY(wired.child<QComboBox>("symbolComboBox")->isHidden());
        QCOMPARE(wired.reads.count(), 0);
        QCOMPARE(kinds.count(), 0);
        QCOMPARE(wired.dialog.windowTitle(), QString("Database"));
    }

    void formatChangeRereadsTheShownFile()
    {
        WiredDialog wired;
        wired.open(QString());
        auto *format = wired.child<QComboBox>("fieldFormatComboBox");
        // With no file shown, a format change reads nothing.
        format->setCurrentIndex(1); // no file: nothing to read
        QCOMPARE(wired.reads.count(), 0);
        chooseFile(DataFiles::path("sheets.xlsx"));
        wired.click("chooseFileToolButton");
        QCOMPARE(wired.reads.last().at(5).toInt(), 1);
        format->setCurrentIndex(2);
        // With a file shown, a format change rereads it with the new format, from sheet 0.
        QCOMPARE(wired.reads.last().at(5).toInt(), 2);
        QCOMPARE(wired.reads.last().at(2).toInt(), 0);
    }
};
TESSRA_TEST(DataBaseManagementTest)

#include "DataBaseManagementTest.moc"
