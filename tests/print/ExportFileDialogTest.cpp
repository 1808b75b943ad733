/*
 * Tests the export dialog from the outside: each test opens a dialog over the fixture's label
 * through openDialog, drives it by its child widgets' object names, and reads back accessors,
 * widget states and the files written to a temporary folder. The folder chooser and message box
 * are replaced by lambdas that count calls, record each message with its kind and return m_answer,
 * so no real window waits for a user. init rebuilds the records, an empty output folder and the
 * preview before every test, and cleanup drops the preview. Tests that export let the dialog free
 * itself and wait for that, while the others delete it.
 */
#include "ExportFileDialog.h"
#include "ExportFilePaths.h"
#include "ExportFileRender.h"
#include "ExportLabelFixture.h"
#include "IOManager.h"
#include "TablePrint.h"
#include "TestRegistry.h"
#include "VCustomButton.h"
#include "WatermarkItem.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QCryptographicHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace ExportLabelFixture;

namespace {

// One call to the dialog's message shower: its text and kind, with -1 before one is stored.
struct Message
{
    QString text;
    int kind = -1;
};

// Serialises the preview's paper and its child items into the XML the dialog takes in
// addPreviewItem.
QString documentOf(const Preview &preview)
{
    return IOManager::instance()->toXmlString(preview.paper(), preview.paper()->childItems());
}

// SHA-256 of a file's bytes, or an empty array when it cannot be opened, so a replaced target
// shows as a changed digest.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Counts items under the preview's paper whose itemtype property is the watermark type; items that
// are not graphics objects add 0.
int watermarkItemsOf(ExportFileScene *scene)
{
    int count = 0;
    for (QGraphicsItem *item : scene->getPaperItem()->getAllChildItems())
        count += item->toGraphicsObject() &&
                 item->toGraphicsObject()->property("itemtype").toInt() == WatermarkItem::kItemType;
    return count;
}

} // namespace

class ExportFileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithNoWatermarkFullSizeAndPdf();
    void formHoldsItsWidgetsByName();
    void selectionSetsThePageControls_data();
    void selectionSetsThePageControls();
    void qualityAndFormatFollowTheirControls();
    void defaultWatermarkLaysOneTextAndNoRemovesIt();
    void customWatermarkLeftUnconfirmedChangesNothing();
    void languageChangeSelectsPngAgain();
    void escapeHidesAndAClosedDialogIsFreed();
    void loadedRecordsAreSelectedAndExported();
    void cancelledFolderChangesNothing();
    void emptySelectionAsksForAScope();
    void refusedNamesWriteNothingOutsideTheFolder_data();
    void refusedNamesWriteNothingOutsideTheFolder();
    void existingTargetsAreAskedOnce_data();
    void existingTargetsAreAskedOnce();
    void failedFilesAreShownAndTheDialogIsFreed();
    void returnStartsTheExport();
    void formIsLaidOutWithoutOverlaps();

private:
    // A dialog as the main window opens it, over the fixture's label.
    ExportFileDialog *openDialog(const QString &name = QStringLiteral("label"));
    // Sets the selection as rows with their copies, index for index, without touching the table's
    // own widgets.
    void selectRecords(ExportFileDialog *dialog, const QList<int> &rows, const QList<int> &copies);
    // Clicks Export and, when the export was handed over, waits for the dialog to go.
    bool exportAndWaitForTheEnd(ExportFileDialog *dialog);

    // Temporary root; exports go to its out subfolder, so a file written beside that folder can be
    // noticed.
    QTemporaryDir m_dir;
    QString m_folder;
    // Folder the stub chooser returns; an empty one is how a test cancels the choice.
    QString m_chosenFolder;
    // Chooser calls so far, showing whether Export got as far as asking for a folder.
    int m_chooserCalls = 0;
    // What the stub message box returns; the tests use 1 to accept replacing existing files and 2
    // to refuse.
    int m_answer = 1;
    QList<Message> m_messages;
    // Label the dialog previews, rebuilt in init and released in cleanup.
    Preview m_preview;
};

void ExportFileDialogTest::initTestCase()
{
    // Only the path is set here; the folder itself is made afresh in init.
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("out"));
}

void ExportFileDialogTest::init()
{
    registerRecords();
    // The out folder is emptied and recreated, so checks that it is empty, or holds exactly
    // certain files, see only this test's output.
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
    m_chosenFolder = m_folder;
    m_chooserCalls = 0;
    m_answer = 1;
    m_messages.clear();
    m_preview = makePreview();
}

void ExportFileDialogTest::cleanup()
{
    // Releases the preview built in init, so no test reuses another's label.
    m_preview = Preview();
}

ExportFileDialog *ExportFileDialogTest::openDialog(const QString &name)
{
    // Made without parent; tests either delete it or wait for it to free itself after an export.
    auto *dialog = new ExportFileDialog;
    // The stub ignores its arguments and returns m_chosenFolder, so clearing that folder reads as
    // a cancelled choice.
    dialog->setFolderChooser([this](QWidget *, const QString &, const QString &) {
        ++m_chooserCalls;
        return m_chosenFolder;
    });
    // Every message is recorded before the preset answer is returned, so tests can count questions
    // and failures.
    dialog->setMessageShower([this](const QString &text, int kind) {
        m_messages.append({text, kind});
        return m_answer;
    });
    // The visible label is the literal prefix plus the name, for example "File Name:label".
    dialog->setSaveFilePath(name, QStringLiteral("File Name:") + name);
    // The preview document comes from the fixture's preview at the fixture's dpi, bound to its
    // data key.
    dialog->addPreviewItem(documentOf(m_preview), kDpi, kDpi, kDataKey);
    dialog->show();
    return dialog;
}

void ExportFileDialogTest::selectRecords(ExportFileDialog *dialog, const QList<int> &rows,
                                         const QList<int> &copies)
{
    // Emits the table's range signal directly, as if those rows had been checked with those
    // copies.
    auto *table = dialog->findChild<TablePrint *>(QStringLiteral("tablePrintWidget"));
    emit table->rangeValueChange(rows, copies);
}

bool ExportFileDialogTest::exportAndWaitForTheEnd(ExportFileDialog *dialog)
{
    // Guarded pointer, since the dialog may delete itself once the export has been handed over.
    QPointer<ExportFileDialog> watched(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn")), Qt::LeftButton);
    // A dialog still visible straight after the click means the export did not go ahead, so there
    // is nothing to wait for and false is returned.
    if (dialog->isVisible())
        return false;
    return QTest::qWaitFor([&watched] { return watched.isNull(); }, 60000);
}

void ExportFileDialogTest::opensWithNoWatermarkFullSizeAndPdf()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Export"));
    // Export type 2 is the PDF entry, the third of three formats with PNG at index 0.
    QCOMPARE(dialog->exportType(), 2);
    QCOMPARE(dialog->watermarkType(), 0);
    QCOMPARE(dialog->quality(), 1);
    auto *format = dialog->findChild<QComboBox *>(QStringLiteral("exportTypeCombox"));
    QCOMPARE(format->currentText(), QStringLiteral("PDF"));
    QCOMPARE(format->count(), 3);
    QCOMPARE(format->itemText(0), QStringLiteral("PNG"));
    // In each group the chosen button reports state 3 and the others 0: no watermark and quality 1
    // when the dialog opens.
    const QList<std::pair<const char *, int>> states = {
        {"noWatermarkButton", 3}, {"customWatermarkButton", 0}, {"defaultWatermarkButton", 0},
        {"percentButton1", 3},    {"percentButton3", 0},        {"percentButton6", 0}};
    for (const auto &state : states)
        QCOMPARE(dialog->findChild<VCustomButton *>(QLatin1String(state.first))->getState(), state.second);
    QCOMPARE(dialog->findChild<VCustomButton *>(QStringLiteral("noWatermarkButton"))->text(),
             QStringLiteral("No"));
    QCOMPARE(dialog->findChild<VCustomButton *>(QStringLiteral("percentButton6"))->text(),
             QStringLiteral("600%"));
    QCOMPARE(watermarkItemsOf(dialog->previewScene()), 0);
    // The dialog has no parent, so the test frees it itself.
    delete dialog;
}

void ExportFileDialogTest::formHoldsItsWidgetsByName()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    const QList<std::pair<const char *, const char *>> texts = {
        {"formatLabel", "Format"}, {"setLabel", "Mark"},   {"qualityLabel", "Quality"},
        {"rangeLabel", "Range"},   {"pageLabel", ""},      {"fileName", "File Name:label"}};
    for (const auto &text : texts)
        QCOMPARE(dialog->findChild<QLabel *>(QLatin1String(text.first))->text(), QLatin1String(text.second));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("fileName"))->property("filename").toString(),
             QStringLiteral("label"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn"))->text(), QStringLiteral("Export"));
    QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("previousBtn"))->text(), QStringLiteral("Previous"));
    QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("nextBtn"))->text(), QStringLiteral("Next"));
    for (const char *name : {"backGroundWidget", "titleWidget", "leftWidget", "leftTopWidget", "tableFramWidget",
                             "titleNameWidget", "widget", "graphicsView", "toolWidget", "pageSpinBox"})
        QVERIFY2(dialog->findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(dialog->size(), QSize(900, 674));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    delete dialog;
}

void ExportFileDialogTest::selectionSetsThePageControls_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("copies");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    // Each label is one page, so the total is the sum of the copies: 2 + 3 = 5, with Previous off
    // at page 1 and Next on.
    QTest::newRow("copies 2 and 3") << QList<int>{1, 2} << QList<int>{2, 3} << QStringLiteral("Total 5 Page") << 1
                                    << 5 << false << true;
    QTest::newRow("one label") << QList<int>{4} << QList<int>{1} << QStringLiteral("Total 1 Page") << 1 << 1
                               << false << false;
    // With nothing selected the page box range is 0 to 0 and both arrows are off.
    QTest::newRow("nothing") << QList<int>{} << QList<int>{} << QStringLiteral("Total 0 Page") << 0 << 0 << false
                             << false;
}

void ExportFileDialogTest::selectionSetsThePageControls()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, copies);
    QFETCH(QString, pageText);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QPointer<ExportFileDialog> dialog = openDialog();
    selectRecords(dialog, rows, copies);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("pageLabel"))->text(), pageText);
    auto *page = dialog->findChild<QSpinBox *>(QStringLiteral("pageSpinBox"));
    QCOMPARE(page->minimum(), minimum);
    QCOMPARE(page->maximum(), maximum);
    // The page box starts at its minimum: 1, or 0 for an empty selection.
    QCOMPARE(page->value(), minimum);
    QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("previousBtn"))->isEnabled(), previous);
    QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("nextBtn"))->isEnabled(), next);
    if (maximum >= 2) {
        // Next steps the preview, and the page box follows it.
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("nextBtn")), Qt::LeftButton);
        QCOMPARE(page->value(), 2);
        // The renderer's current index counts from 1, like the page box.
        QCOMPARE(dialog->renderer()->currentIndex(), 2);
        QVERIFY(dialog->findChild<QToolButton *>(QStringLiteral("previousBtn"))->isEnabled());
        // Setting the box directly moves the renderer too, and on the last page Next turns off.
        page->setValue(maximum);
        QCOMPARE(dialog->renderer()->currentIndex(), maximum);
        QVERIFY(!dialog->findChild<QToolButton *>(QStringLiteral("nextBtn"))->isEnabled());
    }
    delete dialog;
}

void ExportFileDialogTest::qualityAndFormatFollowTheirControls()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    auto *six = dialog->findChild<VCustomButton *>(QStringLiteral("percentButton6"));
    // Clicking the 600% button gives quality 6, marks it 3 and clears the 1 button to 0.
    QTest::mouseClick(six, Qt::LeftButton);
    QCOMPARE(dialog->quality(), 6);
    QCOMPARE(six->getState(), 3);
    QCOMPARE(dialog->findChild<VCustomButton *>(QStringLiteral("percentButton1"))->getState(), 0);
    // Index 1 of the format list gives export type 1; the type follows the list index, as PDF at
    // index 2 is type 2.
    dialog->findChild<QComboBox *>(QStringLiteral("exportTypeCombox"))->setCurrentIndex(1);
    QCOMPARE(dialog->exportType(), 1);
    delete dialog;
}

void ExportFileDialogTest::defaultWatermarkLaysOneTextAndNoRemovesIt()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    // The default watermark gives type 2, one watermark item in the preview and a stored record
    // with its fixed text and flag set.
    QTest::mouseClick(dialog->findChild<VCustomButton *>(QStringLiteral("defaultWatermarkButton")),
                      Qt::LeftButton);
    QCOMPARE(dialog->watermarkType(), 2);
    QCOMPARE(watermarkItemsOf(dialog->previewScene()), 1);
    const auto record = dialog->previewScene()->getPaperItem()->watermark().value<WatermarkProperty>();
    QCOMPARE(record.text, QStringLiteral("Tessra"));
    QVERIFY(record.flag);
    // Choosing No brings type 0 back, removes the item and clears the stored text.
    QTest::mouseClick(dialog->findChild<VCustomButton *>(QStringLiteral("noWatermarkButton")), Qt::LeftButton);
    QCOMPARE(dialog->watermarkType(), 0);
    QCOMPARE(watermarkItemsOf(dialog->previewScene()), 0);
    QVERIFY(dialog->previewScene()->getPaperItem()->watermark().value<WatermarkProperty>().text.isEmpty());
    delete dialog;
}

void ExportFileDialogTest::customWatermarkLeftUnconfirmedChangesNothing()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    PaperItem *paper = dialog->previewScene()->getPaperItem();
    // A marker colour stored beforehand shows whether the closed custom dialog wrote anything
    // back.
    WatermarkProperty stored;
    stored.color = QStringLiteral("#123456");
    paper->setWatermark(QVariant::fromValue(stored));
    // The watermark dialog runs modally; it is closed without OK.
    QTimer::singleShot(200, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            if (modal->inherits("CustomWatermarkDialog"))
                modal->close();
    });
    QTest::mouseClick(dialog->findChild<VCustomButton *>(QStringLiteral("customWatermarkButton")),
                      Qt::LeftButton);
    // The button still takes type 1 and state 3, yet no watermark item is laid and the marker
    // colour stays.
    QCOMPARE(dialog->watermarkType(), 1);
    QCOMPARE(dialog->findChild<VCustomButton *>(QStringLiteral("customWatermarkButton"))->getState(), 3);
    QCOMPARE(watermarkItemsOf(dialog->previewScene()), 0);
    QCOMPARE(paper->watermark().value<WatermarkProperty>().color, QStringLiteral("#123456"));
    delete dialog;
}

void ExportFileDialogTest::languageChangeSelectsPngAgain()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    // A language change retranslates the form; the format list comes back with PNG selected and
    // type 0, while the file name label keeps its text.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(dialog, &change);
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("exportTypeCombox"))->currentText(),
             QStringLiteral("PNG"));
    QCOMPARE(dialog->exportType(), 0);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("fileName"))->text(), QStringLiteral("File Name:label"));
    delete dialog;
}

void ExportFileDialogTest::escapeHidesAndAClosedDialogIsFreed()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    // Guarded pointers to the dialog and its renderer's worker thread, so the test can see both go
    // away.
    QPointer<QThread> worker = dialog->renderer()->workerThread();
    // Escape hides the dialog without deleting it at once and without asking for a folder.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_chooserCalls, 0);
    // The record table clears, then the dialog goes with its renderer's thread.
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));
    QVERIFY(worker.isNull());
}

void ExportFileDialogTest::loadedRecordsAreSelectedAndExported()
{
    ExportFileDialog *dialog = openDialog();
    // The spy is made before addTablePrintPage, so the insertFinished of this load cannot be
    // missed.
    QSignalSpy loaded(dialog->findChild<TablePrint *>(QStringLiteral("tablePrintWidget")),
                      &TablePrint::insertFinished);
    dialog->addTablePrintPage();
    QVERIFY(loaded.wait(10000));
    // Every row comes checked, one copy each.
    QCOMPARE(dialog->renderer()->renderCount(), 10);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Total 10 Page"));
    // Exporting writes one PDF named after the label with ten pages and shows no message.
    QVERIFY(exportAndWaitForTheEnd(dialog));
    QCOMPARE(pdfPageSizes(QDir(m_folder).filePath(QStringLiteral("label.pdf"))).size(), 10);
    QVERIFY(m_messages.isEmpty());
}

void ExportFileDialogTest::cancelledFolderChangesNothing()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    selectRecords(dialog, {1}, {1});
    // An empty folder from the chooser means cancelled: one chooser call, the dialog stays,
    // nothing is written and no message is shown.
    m_chosenFolder.clear();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn")), Qt::LeftButton);
    QCOMPARE(m_chooserCalls, 1);
    QVERIFY(dialog->isVisible());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(QDir(m_folder).isEmpty());
    delete dialog;
}

void ExportFileDialogTest::emptySelectionAsksForAScope()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    // An empty selection brings one message of kind 0 with the scope text, and the dialog stays
    // open.
    selectRecords(dialog, {}, {});
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn")), Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("Please select the export scope."));
    QCOMPARE(m_messages.first().kind, 0);
    QVERIFY(dialog->isVisible());
    delete dialog;
}

void ExportFileDialogTest::refusedNamesWriteNothingOutsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // An empty written name means the name must be refused; otherwise only the last path component
    // is kept, so "../x" writes x.pdf and "a/b" writes b.pdf inside the out folder.
    QTest::newRow("parent folder") << QStringLiteral("../x") << QStringLiteral("x.pdf");
    QTest::newRow("separator") << QStringLiteral("a/b") << QStringLiteral("b.pdf");
    QTest::newRow("control character") << QStringLiteral("bad\nname") << QString();
    QTest::newRow("dots") << QStringLiteral("..") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void ExportFileDialogTest::refusedNamesWriteNothingOutsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    // Listing of the temporary root before the test, compared at the end, so any entry written
    // beside the out folder fails.
    const QStringList around = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QPointer<ExportFileDialog> dialog = openDialog(name);
    selectRecords(dialog, {1}, {1});
    // A refused name gives one message of kind 1, the dialog stays open and the folder stays
    // empty.
    if (written.isEmpty()) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn")), Qt::LeftButton);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().kind, 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(QDir(m_folder).isEmpty());
        delete dialog;
    } else {
        QVERIFY(exportAndWaitForTheEnd(dialog));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{written});
    }
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), around);
}

void ExportFileDialogTest::existingTargetsAreAskedOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer");
    // Type 0 is PNG and 2 is PDF; answer 1 accepts replacing and 2 refuses.
    QTest::newRow("png, no") << 0 << 2;
    QTest::newRow("png, yes") << 0 << 1;
    QTest::newRow("pdf, no") << 2 << 2;
    QTest::newRow("pdf, yes") << 2 << 1;
}

void ExportFileDialogTest::existingTargetsAreAskedOnce()
{
    QFETCH(int, type);
    QFETCH(int, answer);
    const QString base = QDir(m_folder).filePath(QStringLiteral("label"));
    // Three labels come from rows 4 and 7 with 2 and 1 copies; targetPaths gives the paths the
    // export would write for that type.
    const QStringList targets = ExportFilePaths::targetPaths(base, type, 3);
    // Some targets stand there already.
    for (int i = 0; i < (type == 2 ? 1 : 2); ++i) {
        QFile file(targets.at(i));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an older file");
    }
    const QByteArray before = digestOf(targets.first());
    QPointer<ExportFileDialog> dialog = openDialog();
    selectRecords(dialog, {4, 7}, {2, 1});
    dialog->findChild<QComboBox *>(QStringLiteral("exportTypeCombox"))->setCurrentIndex(type);
    m_answer = answer;
    // A refusal shows one message of kind 8, leaves the dialog open and the older first file
    // untouched; for PNG the third target was never made and stays missing.
    if (answer != 1) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn")), Qt::LeftButton);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().kind, 8);
        QVERIFY(dialog->isVisible());
        QCOMPARE(digestOf(targets.first()), before);
        QCOMPARE(QFileInfo::exists(targets.last()), type == 2);
        delete dialog;
        return;
    }
    QVERIFY(exportAndWaitForTheEnd(dialog));
    // On acceptance the one question is the only message, every target holds more than 100 bytes
    // and the older first file has been replaced.
    QCOMPARE(m_messages.size(), 1);
    for (const QString &target : targets)
        QVERIFY(QFileInfo(target).size() > 100);
    QVERIFY(digestOf(targets.first()) != before);
}

void ExportFileDialogTest::failedFilesAreShownAndTheDialogIsFreed()
{
    // A folder standing where label.pdf would go makes writing that file fail.
    QVERIFY(QDir(m_folder).mkdir(QStringLiteral("label.pdf")));
    ExportFileDialog *dialog = openDialog();
    selectRecords(dialog, {1}, {1});
    m_answer = 1; // replace what stands there
    QVERIFY(exportAndWaitForTheEnd(dialog));
    // Two messages: the replace question, then a failure of kind 1 naming the path; the dialog
    // still frees itself and the folder stays.
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.last().kind, 1);
    QVERIFY(m_messages.last().text.contains(QDir(m_folder).filePath(QStringLiteral("label.pdf"))));
    QVERIFY(QFileInfo(QDir(m_folder).filePath(QStringLiteral("label.pdf"))).isDir());
}

void ExportFileDialogTest::returnStartsTheExport()
{
    ExportFileDialog *dialog = openDialog();
    selectRecords(dialog, {1}, {2});
    // PNG with two copies of one record, so two files numbered from 0 are expected.
    dialog->findChild<QComboBox *>(QStringLiteral("exportTypeCombox"))->setCurrentIndex(0);
    QPointer<ExportFileDialog> watched(dialog);
    // Return acts as the Export button: the chooser is asked once and the dialog frees itself
    // after writing.
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(m_chooserCalls, 1);
    QVERIFY(QTest::qWaitFor([&watched] { return watched.isNull(); }, 60000));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files),
             (QStringList{QStringLiteral("label0.png"), QStringLiteral("label1.png")}));
}

void ExportFileDialogTest::formIsLaidOutWithoutOverlaps()
{
    QPointer<ExportFileDialog> dialog = openDialog();
    QSignalSpy loaded(dialog->findChild<TablePrint *>(QStringLiteral("tablePrintWidget")),
                      &TablePrint::insertFinished);
    dialog->addTablePrintPage();
    QVERIFY(loaded.wait(10000));
    QTest::mouseClick(dialog->findChild<VCustomButton *>(QStringLiteral("defaultWatermarkButton")),
                      Qt::LeftButton);
    // A short wait lets the watermark and table paint before the grab.
    QTest::qWait(50);
    const QImage shot = dialog->grab().toImage();
    // Kept where the run asks for it, to be looked at.
    const QString folder = qEnvironmentVariable("TESSRA_SCREENSHOT_DIR", m_dir.path());
    QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("export-dialog.png"))));
    const QStringList names = {"formatLabel",     "exportTypeCombox", "setLabel",      "noWatermarkButton",
                               "customWatermarkButton", "defaultWatermarkButton", "qualityLabel",
                               "percentButton1",  "percentButton3",   "percentButton6", "rangeLabel",
                               "tablePrintWidget", "exportBtn",       "fileName",       "graphicsView",
                               "previousBtn",     "pageSpinBox",      "nextBtn"};
    QList<std::pair<QString, QRect>> placed;
    for (const QString &name : names) {
        auto *widget = dialog->findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        // Each widget's rectangle in dialog coordinates must lie inside the dialog and meet none
        // placed before it, so a failure names both widgets.
        const QRect rect(widget->mapTo(dialog.data(), QPoint(0, 0)), widget->size());
        QVERIFY2(dialog->rect().contains(rect), qPrintable(name));
        for (const auto &other : placed)
            QVERIFY2(!other.second.intersects(rect), qPrintable(name + QStringLiteral(" over ") + other.first));
        placed.append({name, rect});
    }
    delete dialog;
}

TESSRA_TEST(ExportFileDialogTest)

#include "ExportFileDialogTest.moc"
