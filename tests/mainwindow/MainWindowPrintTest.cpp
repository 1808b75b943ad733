// The main window's print entries over the real engine, a private cupsd and
// a USB printer on a fake sysfs tree: every control of the print dialog
// reaches its receiver, failures are told, and File > Export... writes the
// batch through the export renderer.
#include "BarcodeScanner.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "ControllerFixture.h"
#include "ExportFileDialog.h"
#include "FileMenuButton.h"
#include "FootWidget.h"
#include "PdfPages.h"
#include "PrintDialogRig.h"
#include "PrintFailureNotice.h"
#include "PrinterPropertyDialog.h"
#include "TablePrint.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {

// Number of records written to every data file; the tests compare it with the last page number,
// the page count of the export, "name50" and the range "1-50", so changing it changes all of
// those.
constexpr int kRecords = 50;
// With kBadRecord at 3 the codes run 400000000001, 400000000002, ABC12, 400000000004, so a job
// over all records fails at record 3 and a range from 4 on encodes.
constexpr int kBadRecord = 3;

// Fifty records: a 12-digit number (an EAN-13 without its check digit) and a
// name; record 3's number holds letters.
QByteArray recordsText()
{
    // Header row first; each record below is one line of the form code,name.
    QByteArray text = "code,name\n";
    for (int i = 1; i <= kRecords; ++i) {
        // The base is a long long literal because twelve digits exceed the int range; for i = 7
        // the code is 400000000007.
        const QByteArray code = i == kBadRecord ? QByteArray("ABC12") : QByteArray::number(400000000000LL + i);
        // The name is "name" plus the record number, such as "name7"; the preview and the scanned
        // PDF pages are compared against these names.
        text += code + ",name" + QByteArray::number(i) + "\n";
    }
    return text;
}

// The texts of the label's remembered serial.
QStringList serialText(GraphicsScene *scene)
{
    // getAllChildItems walks every descendant of the label, so nested items are found too; the
    // first match wins.
    for (QGraphicsItem *item : scene->getPaperItem()->getAllChildItems()) {
        QGraphicsObject *object = item->toGraphicsObject();
        // value(0) gives 0 for an empty or missing list, so only an item whose first data source
        // is 2 matches.
        if (object && object->property("datasourcelist").value<QList<int>>().value(0) == 2)
            return object->property("textlist").toStringList();
    }
    // An empty list when nothing matches; comparing two such results before and after a job would
    // still pass.
    return {};
}

// Reads the print preview scene of PrintScene, not the editing tab, so the result follows the
// record that the dialog is showing.
QString previewName()
{
    for (QGraphicsItem *item : PrintScene::getInstance()->getPaperItem()->getAllChildItems()) {
        QGraphicsObject *object = item->toGraphicsObject();
        // Matches an item with item type 5 whose first current data entry is "2"; its text pieces
        // are joined, giving "name2" after one Next.
        if (object && object->property("itemtype").toInt() == 5 &&
            object->property("currentdatalist").toStringList().value(0) == QLatin1String("2"))
            return object->property("textlist").toStringList().join(QString());
    }
    // A null string when no item matches, so every comparison with a record name fails.
    return QString();
}

// Runs open, then closes the dialog of that class it brought up; the classes seen.
template <class Dialog> QStringList closeNextModal(const std::function<void()> &open)
{
    // Collects the class name of each dialog that gets closed; more than one can be recorded if
    // several appear.
    QStringList seen;
    QTimer poll;
    // Polling keeps working while open() blocks in a modal exec, because the dialog's own event
    // loop still runs this timer and closing the dialog lets open() return.
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<Dialog *>(widget);
            if (dialog && dialog->isVisible()) {
                seen << QString::fromLatin1(dialog->metaObject()->className());
                dialog->close();
            }
        }
    });
    poll.start();
    // The timer starts before open() runs, so a dialog shown from inside open() is caught.
    open();
    // A missing dialog only warns; the caller compares the returned list, so an empty list still
    // fails the test.
    if (!QTest::qWaitFor([&seen] { return !seen.isEmpty(); }, 5000))
        qWarning("No such dialog came up.");
    return seen;
}

} // namespace

// Every test opens the print dialog on one of two label tabs made in initTestCase; cleanup closes
// it and waits until it is gone.
class MainWindowPrintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Owns the main window for the whole run; reset in cleanupTestCase.
    std::unique_ptr<ControllerFixture> m_window;
    GraphicsScene *m_textTab = nullptr;
    GraphicsScene *m_barcodeTab = nullptr;
    // The QPointer turns null once the dialog is deleted, which cleanup and openDialog rely on.
    QPointer<PrintManagement> m_dialog;

    // Writes the label XML, opens it, then writes the records as name plus ".csv" and binds them
    // to the scene's data key; returns nullptr if a write fails or loading does not finish within
    // 20 s.
    GraphicsScene *openLabel(const QString &name, const QString &xml)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
            return nullptr;
        file.close();
        m_window->main()->openFile(path, name, false);
        // Taken right after openFile, so openFile must leave the new label as the current scene.
        GraphicsScene *scene = GraphicsScene::currentScene();
        const QString data = m_folder.filePath(name + ".csv");
        QFile records(data);
        if (!records.open(QIODevice::WriteOnly) || records.write(recordsText()) < 0)
            return nullptr;
        records.close();
        // The spy exists before the call, so a finish signal sent during the call is still
        // counted.
        QSignalSpy loaded(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal);
        m_window->main()->onConfirmDatabaseUseSlot(scene->getDataFileKey(), data);
        if (!loaded.wait(20000))
            return nullptr;
        return scene;
    }

    void showTab(GraphicsScene *scene)
    {
        const QList<GraphicsScene *> scenes = m_window->main()->labelScenes();
        // Label tabs start at index 1: the scene at position 0 of labelScenes is shown at tab 1.
        m_window->main()->centerWidget()->tabWidget()->setCurrentIndex(int(scenes.indexOf(scene)) + 1);
        // A failing QCOMPARE only returns from this helper; the calling test carries on.
        QCOMPARE(GraphicsScene::currentScene(), scene);
    }

    PrintManagement *openDialog(GraphicsScene *tab)
    {
        showTab(tab);
        m_window->main()->multiPrint();
        // findChild returns the first match, so the previous dialog must be deleted by cleanup for
        // the new one to be found.
        m_dialog = m_window->main()->findChild<PrintManagement *>();
        // A dialog that is not exposed only warns; callers check the returned pointer.
        if (m_dialog && !QTest::qWaitForWindowExposed(m_dialog))
            qWarning("The print dialog was not exposed.");
        return m_dialog;
    }

    template <class W> W *child(const char *name) const { return m_dialog->findChild<W *>(QLatin1String(name)); }

    void choosePrinter(const QString &name)
    {
        auto *box = child<QComboBox>("driverCombox");
        // findText gives -1 for a printer absent from the list; the message then names it.
        const int index = box->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        box->setCurrentIndex(index);
    }
    void chooseUsb()
    {
        choosePrinter(PrinterWorld::kUsbName);
        // Jobs to the USB printer are sent only after PrinterWorld reports status 0 for it.
        QVERIFY(PrinterWorld::waitForStatus(0));
    }
    void setCount(int count) { child<QSpinBox>("printNumberSpinBox")->setValue(count); }

private slots:
    void initTestCase()
    {
        PrinterWorld &world = PrinterWorld::instance();
        QVERIFY2(world.ready(), qPrintable(world.error()));
        // Options are written before the window exists so it starts with them; init writes them
        // again before every test.
        PrinterWorld::writeOptions(1);
        m_window = std::make_unique<ControllerFixture>();
        TestLabelDocument text(60, 40);
        text.addFilledRect(QRectF(2, 2, 6, 6));
        text.addText(QRectF(10, 2, 48, 6), QStringLiteral("2"));
        text.addText(QRectF(10, 9, 48, 6), QString(), QStringLiteral("A7"), 1, true);
        text.addCode128(QRectF(4, 17, 52, 20), QStringLiteral("2"));
        // Both labels get the same records, so record 3 holds ABC12 in each.
        m_textTab = openLabel(QStringLiteral("names.tsr"), text.xml());
        QVERIFY(m_textTab);
        TestLabelDocument codes(40, 30);
        codes.addBarcode(QRectF(2, 2, 36, 16), QStringLiteral("1"), 13);
        codes.addText(QRectF(2, 20, 36, 8), QStringLiteral("2"));
        m_barcodeTab = openLabel(QStringLiteral("codes.tsr"), codes.xml());
        QVERIFY(m_barcodeTab);
    }
    void cleanupTestCase()
    {
        m_window.reset();
    }
    void init()
    {
        // Resets options and the chosen printer, and clears captured USB bytes, so each test's
        // empty and waitForData checks see only its own output.
        PrinterWorld::writeOptions(1);
        PrinterWorld::choose(QStringLiteral("HX-A1"), PrinterManager::DriverMethod);
        PrinterWorld::instance().usb().clear();
    }
    void cleanup()
    {
        if (m_dialog) {
            // Re-enabled first, as a failed test may leave it disabled mid-job, then closed.
            m_dialog->setEnabled(true);
            m_dialog->onClose();
        }
        // Waiting for deletion keeps the next openDialog from finding this stale dialog.
        if (!QTest::qWaitFor([this] { return m_dialog.isNull(); }, 2000))
            qWarning("The print dialog did not go.");
        // Override cursors stack; each restore removes one, so the loop clears all of them.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // Stops any job a failed test left running.
        PrintRender::getInstance()->stopPrinting();
    }

    // Set opens what the chosen printer has: the preferences of a USB
    // printer, the queue's own print dialog for a driver printer.
    void setOpensThePrintersSettings_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("opened");
        QTest::newRow("USB printer") << QString(PrinterWorld::kUsbName) << "PrinterPropertyDialog";
        QTest::newRow("cupsd queue") << "HX-B2" << "QPrintDialog";
    }
    void setOpensThePrintersSettings()
    {
        QFETCH(QString, printer);
        QFETCH(QString, opened);
        QVERIFY(openDialog(m_textTab));
        choosePrinter(printer);
        auto *set = child<QToolButton>("printProToolButton");
        QVERIFY(set->isEnabled());
        // The dialog class is a template argument fixed at compile time, so the string picks
        // between two calls.
        const QStringList seen = opened == "QPrintDialog"
                                     ? closeNextModal<QPrintDialog>([set] { set->click(); })
                                     : closeNextModal<PrinterPropertyDialog>([set] { set->click(); });
        // Exactly one dialog, of the expected class, must have come up.
        QCOMPARE(seen, QStringList{opened});
    }

    void recordButtonsStepThePreview()
    {
        QVERIFY(openDialog(m_textTab));
        // A count of 50 gives one preview page per record to step through.
        setCount(kRecords);
        QCOMPARE(previewName(), QStringLiteral("name1"));
        child<QToolButton>("nextBtn")->click();
        // Pages count from 1: one Next from the first record gives index 2.
        QCOMPARE(PrintRender::getInstance()->currentIndex(), 2);
        QCOMPARE(child<QSpinBox>("pageSpinBox")->value(), 2);
        QCOMPARE(previewName(), QStringLiteral("name2"));
        child<QToolButton>("lastBtn")->click();
        QCOMPARE(child<QSpinBox>("pageSpinBox")->value(), kRecords);
        QCOMPARE(previewName(), QStringLiteral("name50"));
        // On the last record Next is disabled.
        QVERIFY(!child<QToolButton>("nextBtn")->isEnabled());
        child<QToolButton>("frontBtn")->click();
        QCOMPARE(previewName(), QStringLiteral("name49"));
        child<QToolButton>("firstBtn")->click();
        QCOMPARE(previewName(), QStringLiteral("name1"));
    }

    void printerChosenInTheDialogShowsInTheFootBar()
    {
        QVERIFY(openDialog(m_textTab));
        // The spy starts before the change so only this change is counted.
        QSignalSpy relayed(&UserLoginDataProc::getInstance(), &UserLoginDataProc::printViewPrinterChangeSignal);
        choosePrinter(QStringLiteral("HX-B2"));
        QComboBox *foot = m_window->main()->footWidget()->printerBox();
        QCOMPARE(foot->currentText(), QStringLiteral("HX-B2"));
        // Each change in the dialog is relayed once.
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.last().at(0).toString(), QStringLiteral("HX-B2"));
        choosePrinter(PrinterWorld::kUsbName);
        QCOMPARE(foot->currentText(), QString(PrinterWorld::kUsbName));
    }

    void enterInThePageBoxGoesToThatPage()
    {
        QVERIFY(openDialog(m_textTab));
        chooseUsb();
        setCount(5);
        auto *page = child<QSpinBox>("pageSpinBox");
        page->setFocus();
        page->selectAll();
        // Select-all then typing "2" replaces the value; Return in this box moves to page 2
        // instead of printing.
        QTest::keyClicks(page, QStringLiteral("2"));
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(previewName(), QStringLiteral("name2"));
        QVERIFY(m_dialog && m_dialog->isEnabled());
        QTest::qWait(300);
        // After 300 ms no job runs and no USB bytes arrived, so that Return started nothing.
        QVERIFY(!PrintRender::getInstance()->isPrinting());
        QCOMPARE(PrinterWorld::instance().usb().data(), QByteArray());
        // Elsewhere Enter still prints.
        child<QSpinBox>("printNumberSpinBox")->setFocus();
        // With focus on the count box, Return reaches the dialog and prints; the USB data must
        // show "PRINT 1,1".
        QTest::keyClick(m_dialog.data(), Qt::Key_Return);
        QVERIFY(PrinterWorld::instance().usb().waitForData("PRINT 1,1", 20000));
        QTRY_VERIFY_WITH_TIMEOUT(!PrintRender::getInstance()->isPrinting(), 20000);
    }

    // A job that cannot print tells why, keeps the dialog, sends nothing
    // after the fault and leaves the remembered serial where it was.
    void failedJobsAreTold_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // A closed USB port must report printerLostData; a deleted queue must report
        // printerNotFound naming HX-B2.
        QTest::newRow("USB printer closed") << "pty" << PrintFailureNotice::printerLostData();
        QTest::newRow("queue deleted") << "queue" << PrintFailureNotice::printerNotFound("HX-B2");
    }
    void failedJobsAreTold()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        PrinterWorld &world = PrinterWorld::instance();
        QVERIFY(openDialog(m_textTab));
        if (fault == "pty")
            chooseUsb();
        else
            choosePrinter(QStringLiteral("HX-B2"));
        setCount(3);
        // The serial is saved before the fault so the failed job can be shown not to move it.
        const QStringList serialBefore = serialText(m_textTab);
        QSignalSpy remembered(PrintRender::getInstance(), &PrintRender::memoryRecord);
        QSignalSpy told(PrintFailureNotice::instance(), &PrintFailureNotice::reported);
        if (fault == "pty")
            world.closeUsb();
        else
            QVERIFY2(world.cups().removeQueue("HX-B2"), qPrintable(world.cups().errorText()));
        // Clears earlier output of HX-B2, so the empty check below sees only this job.
        world.cups().removeOutput("HX-B2");
        {
            // The braces end the MessageScript right after the single message text is checked.
            MessageScript answers({1});
            child<QToolButton>("printToolButton")->click();
            QVERIFY(told.wait(20000));
            QCOMPARE(answers.texts(), QStringList{message});
        }
        // The job must end before the dialog can be checked as kept and re-enabled.
        QTRY_VERIFY(!PrintRender::getInstance()->isPrinting());
        QVERIFY(m_dialog);
        QTRY_VERIFY(m_dialog->isEnabled());
        // No record was remembered and the serial texts are unchanged.
        QCOMPARE(remembered.count(), 0);
        QCOMPARE(serialText(m_textTab), serialBefore);
        QCOMPARE(world.cups().output("HX-B2"), QByteArray());
        if (fault == "pty") {
            // The port library lets a vanished device's port go at its next rescan.
            world.unplugUsb();
            QTest::qWait(2200);
        }
        // Brings back the printer and queue that were removed, for the tests after this one.
        QVERIFY(world.restore());
    }

    void anUnencodableBarcodeRefusesTheJob()
    {
        QVERIFY(openDialog(m_barcodeTab));
        chooseUsb();
        setCount(5);
        QSignalSpy told(PrintFailureNotice::instance(), &PrintFailureNotice::reported);
        MessageScript answers({1});
        child<QToolButton>("printToolButton")->click();
        QVERIFY(told.wait(20000));
        // One message only, naming record 3, item 1 and its letters.
        QCOMPARE(answers.texts().size(), 1);
        const QString text = answers.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("Nothing was printed. Record 3, item 1 (Ean-13): \"ABC12\"")),
                 qPrintable(text));
        QTRY_VERIFY(m_dialog && m_dialog->isEnabled());
        QTest::qWait(200);
        // No bytes reached the port: the whole job is refused, not only record 3.
        QCOMPARE(PrinterWorld::instance().usb().data(), QByteArray());
        // Records from 4 on all encode: the same dialog prints them.
        child<QRadioButton>("rangePrintRadioButton")->click();
        // Range mode fills the records table asynchronously; the range is set only after filling
        // ends.
        TablePrint *records = m_dialog->tablePrintPage();
        QVERIFY(records);
        QTRY_VERIFY(!records->isFilling());
        auto *range = records->findChild<QLineEdit *>(QStringLiteral("editSelectRange"));
        // "4-5" leaves out record 3, so both records encode and the same dialog prints them.
        range->setText(QStringLiteral("4-5"));
        emit range->returnPressed(); // as its Return does, focused or not
        child<QToolButton>("printToolButton")->click();
        QVERIFY(PrinterWorld::instance().usb().waitForData("PRINT 1,1", 20000));
        QTRY_VERIFY_WITH_TIMEOUT(!PrintRender::getInstance()->isPrinting(), 20000);
    }

    // File > Export... opens the export dialog for the tab in front, records
    // and all, and writes one PDF page per record through the export renderer.
    void exportEntryWritesTheBatch()
    {
        // The text tab must be in front, as the export works on the current tab.
        showTab(m_textTab);
        QSignalSpy codeSpy(m_window->main()->fileMenuButton(), &FileMenuButton::onTitleLeftTriggeredSignal);
        QAction *entry = m_window->main()->fileMenuButton()->entry(QStringLiteral("exportFile"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QCOMPARE(codeSpy.count(), 1);
        // The entry emits its code once; the test pins that code at 52.
        QCOMPARE(codeSpy.last().at(0).toInt(), 52);
        QPointer<ExportFileDialog> dialog = m_window->main()->findChild<ExportFileDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        const QString out = m_folder.filePath(QStringLiteral("export"));
        QVERIFY(QDir().mkpath(out));
        // The folder chooser is replaced so no folder dialog opens; it always returns the test
        // folder.
        dialog->setFolderChooser([out](QWidget *, const QString &, const QString &) { return out; });
        auto *records = dialog->findChild<TablePrint *>(QStringLiteral("tablePrintWidget"));
        QVERIFY(records);
        // Records are filled asynchronously; the range waits for the table.
        QTRY_VERIFY_WITH_TIMEOUT(!records->isFilling(), 20000);
        auto *range = records->findChild<QLineEdit *>(QStringLiteral("editSelectRange"));
        range->setText(QStringLiteral("1-50"));
        // The range is applied as its Return does; a Return sent while the field
        // has no focus (the window not yet active) reaches the dialog instead and
        // starts the export before the button is clicked.
        emit range->returnPressed();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("exportBtn")), Qt::LeftButton);
        // The dialog deletes itself when the export ends; up to 60 s is allowed for 50 pages.
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 60000));
        const QStringList made = QDir(out).entryList(QDir::Files);
        // The whole batch is one file, not one file per record.
        QCOMPARE(made.size(), 1);
        const QString path = QDir(out).filePath(made.first());
        QVERIFY2(path.endsWith(QLatin1String(".pdf")), qPrintable(path));
        // One page per record: 50 pages.
        QCOMPARE(PdfPages::pageSizesMm(path).size(), kRecords);
        QVERIFY(BarcodeScanner::available());
        const QVector<QImage> pages = PdfPages::pageImages(path, 8);
        QCOMPARE(pages.size(), kRecords);
        // The first page scans as name1 and the last as name50, so the pages follow record order.
        QCOMPARE(BarcodeScanner::scan(pages.first()), QStringLiteral("name1"));
        QCOMPARE(BarcodeScanner::scan(pages.last()), QStringLiteral("name50"));
    }
};

// Registers the test class with the test runner.
TESSRA_TEST(MainWindowPrintTest)

#include "MainWindowPrintTest.moc"
