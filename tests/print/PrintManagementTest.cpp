/*
 * Drives the print-management dialog end to end in two Qt test classes. The first covers print
 * modes, the record page over a loaded CSV, the copies column, label information and prompts. The
 * second covers the printer list, status tips, printing to the USB device and to a file, and the
 * options dialog. Each test builds label XML with TestLabelDocument, opens the dialog through a
 * fresh PrintDialogRig held in m_rig, and inspects widgets by object name and signals by
 * QSignalSpy. PrinterWorld must report ready before any test runs, and init writes known option
 * values so no test inherits another's settings.
 */
#include "PrintDialogRig.h"

#include "FloatTipsView.h"
#include "MySpinBox.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "PrintManagementOption.h"
#include "TableHeaderView.h"
#include "TablePrint.h"
#include "TestRegistry.h"
#include "TextItem.h"
#include "VariablePrint.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Key under which the record-page tests register their data source; cleanup removes data under the
// same key, so each test's CSV is gone before the next one loads its own.
const char kDataKey[] = "dialog-data";

// Builds a 40 by 30 label whose only content is a filled rectangle, so nothing on it varies per
// record; fixedContentHidesThePages expects such a label to hide the record page and give one
// page.
QString fixedLabel()
{
    TestLabelDocument label(40, 30);
    label.addFilledRect(QRectF(4, 4, 20, 10));
    return label.xml();
}

// Builds a 40 by 30 label with a small rectangle and a text holding "1". Tests that load a CSV
// open this label and expect a record page, while fixedLabel, which has no text, gets none.
QString dataLabel()
{
    TestLabelDocument label(40, 30);
    label.addFilledRect(QRectF(2, 2, 6, 6));
    label.addText(QRectF(10, 4, 28, 8), QStringLiteral("1"));
    return label.xml();
}

// Two texts whose prompts share the field name "who", and a third prompt.
QString promptLabel(TestLabelDocument &label, bool withData)
{
    // Each call converts the millimetre rectangle into dots by multiplying by
    // TestLabelDocument::kDpi and dividing by 25.4 millimetres per inch. It then fills a one-entry
    // record whose prompt name and shared field name come from the arguments. The item is created
    // as a child of label.paper(), so it is not deleted here and label.xml() includes it.
    const auto prompt = [&](const QRectF &mm, const QString &name, const QString &shared) {
        TextItemProperty record;
        record.l = mm.x() * TestLabelDocument::kDpi / 25.4;
        record.t = mm.y() * TestLabelDocument::kDpi / 25.4;
        record.w = mm.width() * TestLabelDocument::kDpi / 25.4;
        record.h = mm.height() * TestLabelDocument::kDpi / 25.4;
        record.fontsize = 10;
        // Every prompt starts with the text "old"; promptValuesReachEverySharingItem checks that
        // only the items sharing "who" lose it.
        record.textlist = QStringList{QStringLiteral("old")};
        record.datasourcelist = {0};
        record.keyinputlist = {1};
        record.promptnamelist = QStringList{name};
        record.promptindexlist = {0};
        record.sharefieldnamelist = QStringList{shared};
        auto *item = new TextItem(label.paper());
        item->initProperty(record, false);
    };
    // The first two share "who", so a value typed for one must reach both; the third has an empty
    // shared name and must keep "old".
    prompt(QRectF(2, 2, 30, 6), QStringLiteral("Name"), QStringLiteral("who"));
    prompt(QRectF(2, 10, 30, 6), QStringLiteral("Again"), QStringLiteral("who"));
    prompt(QRectF(2, 18, 30, 6), QStringLiteral("Other"), QString());
    // With withData an extra plain text "1" is added, as in dataLabel;
    // modeSwitchesSetTheRecordPage relies on it to get both the variables tab and tablePrint_1.
    if (withData)
        label.addText(QRectF(2, 24, 30, 5), QStringLiteral("1"));
    return label.xml();
}

// Unwraps a spied signal argument into QList<int>. A variant of another type converts to an empty
// list, which the QCOMPARE against the expected list then reports.
QList<int> ints(const QVariant &value)
{
    return value.value<QList<int>>();
}

// Selects rows through the page's range editor with rows counted from 1, e.g. "1-4" or "1,3",
// while the spied lists carry zero-based indexes. QVERIFY returns from this helper only, so a
// missing editor records a failure here and the calling test goes on.
void tickRows(TablePrint *page, const QString &range)
{
    auto *edit = page->findChild<QLineEdit *>(QStringLiteral("editSelectRange"));
    QVERIFY(edit);
    // As a user types it: into the focused field.
    edit->setFocus();
    edit->setText(range);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Polls the page's fill every 5 ms for at most 2000 turns, about ten seconds, and reports whether
// it ended; callers wrap it in QVERIFY so a fill that never ends fails instead of hanging.
bool waitForFill(TablePrint *page)
{
    for (int i = 0; i < 2000 && page->isFilling(); ++i)
        QTest::qWait(5);
    return !page->isFilling();
}

QList<QObject *> promptItems()
{
    QList<QObject *> items;
    // Only QGraphicsObjects carry Qt properties, so other items are skipped. Items whose itemtype
    // is 5 are kept; promptValuesReachEverySharingItem expects exactly its three prompt texts
    // here.
    for (QGraphicsItem *item : PrintScene::getInstance()->getPaperItem()->getAllChildItems())
        if (QGraphicsObject *object = item->toGraphicsObject(); object && object->property("itemtype").toInt() == 5)
            items << object;
    return items;
}

} // namespace

// Modes, the record page and the copies field over a real data file.
class PrintDialogPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Stops the whole class at once when the printer environment could not be set up, giving its
    // error as the message.
    void initTestCase()
    {
        PrinterWorld &world = PrinterWorld::instance();
        QVERIFY2(world.ready(), qPrintable(world.error()));
    }
    // Every test starts on the driver printer HX-A1 with both option values 0; tests needing
    // another setting call writeOptions again before opening the dialog.
    void init()
    {
        PrinterWorld::choose(QStringLiteral("HX-A1"), PrinterManager::DriverMethod);
        PrinterWorld::writeOptions(0, 0);
    }
    // The rig goes before the data is removed, so the dialog and its pages are torn down while the
    // data they read still exists.
    void cleanup()
    {
        m_rig.reset();
        DatabaseManager::instance()->removeData(kDataKey);
    }

    // Follows the record page of a three-row CSV through the mode buttons. The page starts in row
    // mode 9 with its row boxes off. Range print reports mode 2, sets row mode 8 and enables the
    // boxes and the copies field. Choosing the copies column turns the boxes off again. A count
    // set in Custom Print changes printNumber silently, and returning to Number emits it once.
    void modeSwitchesSetTheRecordPage()
    {
        PrinterWorld::writeOptions(0, 1);
        QVERIFY(loadDataSource(kDataKey, m_folder.filePath("names.csv"), "name,copies\na,1\nb,2\nc,3\n"));
        TestLabelDocument label(40, 30);
        PrintManagement *d = open(promptLabel(label, true));
        auto *tabs = m_rig->child<QTabWidget>("tablePrintWidget");
        // Prompt texts give the variables tab first, and the data gives the record tab second,
        // named tablePrint_1.
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->widget(0)->objectName(), QString("variables"));
        auto *page = qobject_cast<TablePrint *>(tabs->widget(1));
        QVERIFY(page);
        QCOMPARE(page->objectName(), QString("tablePrint_1"));
        // Row mode and box states are read only after the fill ends, since the page is filled in
        // the background.
        QVERIFY(waitForFill(page));
        QCOMPARE(page->rowMode(), 9);
        QVERIFY(!page->spinBoxAt(0)->isEnabled());

        QSignalSpy modes(d, &PrintManagement::on_printModeChange);
        QSignalSpy lists(d, &PrintManagement::on_tablePrint_valueChange_signal);
        QSignalSpy counts(d, &PrintManagement::on_printNumberSpinBox_valueChanged_signal);
        m_rig->child<QRadioButton>("rangePrintRadioButton")->click();
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.last().at(0).toInt(), 2);
        // Switching to Range print also brings the record tab forward.
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(page->rowMode(), 8);
        QVERIFY(page->spinBoxAt(0)->isEnabled());
        QVERIFY(m_rig->child<QComboBox>("selectCopiesFieldComboBox")->isEnabled());
        QVERIFY(lists.count() >= 1);

        // Copies from the second column: the rows' own boxes are off.
        m_rig->child<QComboBox>("selectCopiesFieldComboBox")->setCurrentIndex(2);
        QCOMPARE(page->rowMode(), 8);
        QVERIFY(!page->spinBoxAt(0)->isEnabled());

        // A count typed in Custom Print goes nowhere and leaves the page label.
        const QString shownLabel = m_rig->pageLabel();
        m_rig->child<QSpinBox>("printNumberSpinBox")->setValue(2);
        QCOMPARE(counts.count(), 0);
        QCOMPARE(m_rig->pageLabel(), shownLabel);
        // The dialog still keeps the typed value; it is only neither sent nor shown while in
        // Custom Print.
        QCOMPARE(d->printNumber(), 2);

        // Back to Number: page disabled again, header reset only while
        // printtablechecked is 0.
        PrinterWorld::writeOptions(0, 0);
        page->setHeaderCheckState(2);
        m_rig->child<QRadioButton>("numberRadioButton")->click();
        QCOMPARE(modes.last().at(0).toInt(), 0);
        // Returning to Number emits the count kept from Custom Print, 2, exactly once.
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.last().at(0).toInt(), 2);
        QCOMPARE(page->headerView()->checkState(), 0);
        QVERIFY(page->isVisible());
        QVERIFY(!page->spinBoxAt(0)->isEnabled());

        // With the second option value at 1, a round trip through Range and back leaves header
        // state 2 in place.
        PrinterWorld::writeOptions(0, 1);
        page->setHeaderCheckState(2);
        m_rig->child<QRadioButton>("rangePrintRadioButton")->click();
        m_rig->child<QRadioButton>("numberRadioButton")->click();
        QCOMPARE(page->headerView()->checkState(), 2);
    }

    // Loads counts 5, 05, abc and a blank cell and ticks all four rows. Only row 0 with "5" is
    // kept, so "05" is refused along with the text and the blank, and the total is its 5 copies.
    // The later emits call rangeValueChange directly with index and count lists the editor cannot
    // produce.
    void copiesColumnTakesWellFormedCounts()
    {
        QVERIFY(loadDataSource(kDataKey, m_folder.filePath("copies.csv"),
                               "name,copies\na,5\nb,05\nc,abc\nd,\n"));
        PrintManagement *d = open(dataLabel());
        TablePrint *page = d->tablePrintPage();
        QVERIFY(page);
        QVERIFY(waitForFill(page));
        QSignalSpy lists(d, &PrintManagement::on_tablePrint_valueChange_signal);
        m_rig->child<QRadioButton>("rangePrintRadioButton")->click();
        m_rig->child<QComboBox>("selectCopiesFieldComboBox")->setCurrentIndex(2);
        tickRows(page, QStringLiteral("1-4"));
        QVERIFY(!lists.isEmpty());
        QCOMPARE(ints(lists.last().at(0)), QList<int>({0}));
        QCOMPARE(ints(lists.last().at(1)), QList<int>({5}));
        QCOMPARE(m_rig->pageLabel(), QString("Total 5 Page"));
        QVERIFY(m_rig->printButton()->isEnabled());

        // A record index equal to the column's length is left out.
        lists.clear();
        // Four data rows give valid indexes 0 to 3; 4 is dropped while 0 still yields a single
        // emit.
        emit page->rangeValueChange({0, 4}, {1, 1});
        QCOMPARE(lists.count(), 1);
        QCOMPARE(ints(lists.last().at(0)), QList<int>({0}));
        // More chosen records than the column has entries: nothing changes.
        lists.clear();
        // The label staying at Total 5 Page shows the earlier selection is still in force after
        // the refused emit.
        emit page->rangeValueChange({0, 1, 2, 3, 4}, {1, 1, 1, 1, 1});
        QCOMPARE(lists.count(), 0);
        QCOMPARE(m_rig->pageLabel(), QString("Total 5 Page"));

        // Only records without a usable count: Print is off.
        emit page->rangeValueChange({1, 2, 3}, {1, 1, 1});
        QCOMPARE(ints(lists.last().at(0)), QList<int>());
        QVERIFY(!m_rig->printButton()->isEnabled());
        QCOMPARE(m_rig->pageLabel(), QString("Total 0 Page"));
    }

    // The record crossing the cap gets only what is left of it.
    void copiesCapAtTheLimit()
    {
        // After a first Custom Print: a walk of the copies field keeps the rows.
        PrinterWorld::writeOptions(0, 1);
        // Two rows of 600000 and one of 7 against the cap. The first keeps 600000, the second is
        // cut to 399999 so the sum is 999999, and the third is dropped because nothing is left.
        QVERIFY(loadDataSource(kDataKey, m_folder.filePath("big.csv"), "name,copies\na,600000\nb,600000\nc,7\n"));
        PrintManagement *d = open(dataLabel());
        TablePrint *page = d->tablePrintPage();
        QVERIFY(waitForFill(page));
        QSignalSpy lists(d, &PrintManagement::on_tablePrint_valueChange_signal);
        m_rig->child<QRadioButton>("rangePrintRadioButton")->click();
        m_rig->child<QComboBox>("selectCopiesFieldComboBox")->setCurrentIndex(2);
        tickRows(page, QStringLiteral("1-3"));
        QCOMPARE(ints(lists.last().at(0)), QList<int>({0, 1}));
        QCOMPARE(ints(lists.last().at(1)), QList<int>({600000, 399999}));
        QCOMPARE(m_rig->pageLabel(), QString("Total 999999 Page"));
        // The whole count is shown, however long, in the label's own font.
        const QLabel *pages = m_rig->child<QLabel>("pageLabel");
        // The label's minimum width must cover the whole text in its own font metrics, so a
        // six-digit total is not clipped.
        QVERIFY(pages->minimumWidth() >= pages->fontMetrics().horizontalAdvance(pages->text()));
        // The same through the copies field's own walk.
        m_rig->child<QComboBox>("selectCopiesFieldComboBox")->setCurrentIndex(0);
        m_rig->child<QComboBox>("selectCopiesFieldComboBox")->setCurrentIndex(2);
        QCOMPARE(ints(lists.last().at(1)), QList<int>({600000, 399999}));
        QCOMPARE(m_rig->pageLabel(), QString("Total 999999 Page"));
    }

    // The CSV has no count column, so each ticked row starts at one copy. Rows "1,3" are indexes 0
    // and 2, and raising index 2's box to 4 gives counts {1, 4} and a total of 1 + 4 = 5. Print is
    // off until a row is ticked, and unchecking the header clears the selection and turns it off
    // again.
    void defaultCopiesSumTheRowBoxes()
    {
        QVERIFY(loadDataSource(kDataKey, m_folder.filePath("rows.csv"), "name\na\nb\nc\n"));
        PrintManagement *d = open(dataLabel());
        TablePrint *page = d->tablePrintPage();
        QVERIFY(waitForFill(page));
        QSignalSpy lists(d, &PrintManagement::on_tablePrint_valueChange_signal);
        m_rig->child<QRadioButton>("rangePrintRadioButton")->click();
        QVERIFY(!m_rig->printButton()->isEnabled());
        tickRows(page, QStringLiteral("1,3"));
        QVERIFY(m_rig->printButton()->isEnabled());
        page->spinBoxAt(2)->setValue(4);
        QCOMPARE(ints(lists.last().at(0)), QList<int>({0, 2}));
        QCOMPARE(ints(lists.last().at(1)), QList<int>({1, 4}));
        QCOMPARE(m_rig->pageLabel(), QString("Total 5 Page"));
        page->setHeaderCheckState(0);
        QCOMPARE(ints(lists.last().at(0)), QList<int>());
        QVERIFY(!m_rig->printButton()->isEnabled());
    }

    // No CSV is loaded in this test, so the dialog shows a single No database tab, caps the count
    // box at 0 and disables Print; a second addNoDatabasePageSlot call must not add another tab.
    void missingDataFileShowsTheNoDatabasePage()
    {
        PrintManagement *d = open(dataLabel());
        auto *tabs = m_rig->child<QTabWidget>("tablePrintWidget");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->widget(0)->objectName(), QString("NoDbWidget"));
        QCOMPARE(tabs->tabText(0), QString("No database"));
        QCOMPARE(m_rig->child<QSpinBox>("printNumberSpinBox")->maximum(), 0);
        QVERIFY(!m_rig->printButton()->isEnabled());
        d->addNoDatabasePageSlot();
        QCOMPARE(tabs->count(), 1);
    }

    // With fixed content no data is needed: the table area, the Range button and the copies field
    // are hidden, and the labels report 40mm*30mm, one column and one page.
    void fixedContentHidesThePages()
    {
        open(fixedLabel());
        QVERIFY(!m_rig->child<QWidget>("tabelBgWidget")->isVisible());
        QVERIFY(!m_rig->child<QWidget>("rangePrintRadioButton")->isVisible());
        QVERIFY(!m_rig->child<QWidget>("selectCopiesFieldComboBox")->isVisible());
        QCOMPARE(m_rig->child<QLabel>("fileSize")->text(), QString("Label Size: 40mm*30mm"));
        QCOMPARE(m_rig->child<QLabel>("columnCount")->text(), QString("Column Count: 1"));
        QCOMPARE(m_rig->pageLabel(), QString("Total 1 Page"));
        QVERIFY(m_rig->printButton()->isEnabled());
    }

    // Rows give the unit option, the width in millimetres and the expected size text. 40.6 mm is
    // rounded to 41, and in inches 40 / 25.4 = 1.5748 shows as 1.57 and 30 / 25.4 = 1.1811 as
    // 1.18.
    void labelInformationAndNavigation_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("size");
        QTest::newRow("millimetres") << 0 << 40.0 << "Label Size: 40mm*30mm";
        QTest::newRow("rounded") << 0 << 40.6 << "Label Size: 41mm*30mm";
        QTest::newRow("inches") << 1 << 40.0 << "Label Size: 1.57in*1.18in";
    }
    // Built on the stack without the rig, with WA_DeleteOnClose off so a close cannot delete it.
    // Twelve copies make twelve pages: forward navigation is on, backward is off and the page box
    // tops out at 12. With a single page all four buttons are off.
    void labelInformationAndNavigation()
    {
        QFETCH(int, unit);
        QFETCH(double, width);
        QFETCH(QString, size);
        PrinterWorld::writeOptions(0, 0, 1, unit);
        PrintManagement dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.setLabelSizeSlot(width, 30);
        QCOMPARE(dialog.findChild<QLabel *>("fileSize")->text(), size);
        auto *count = dialog.findChild<QSpinBox *>("printNumberSpinBox");
        count->setValue(12);
        QCOMPARE(dialog.findChild<QLabel *>("pageLabel")->text(), QString("Total 12 Page"));
        QVERIFY(dialog.findChild<QToolButton *>("nextBtn")->isEnabled());
        QVERIFY(dialog.findChild<QToolButton *>("lastBtn")->isEnabled());
        QVERIFY(!dialog.findChild<QToolButton *>("firstBtn")->isEnabled());
        QCOMPARE(dialog.findChild<QSpinBox *>("pageSpinBox")->maximum(), 12);
        count->setValue(1);
        for (const char *name : {"firstBtn", "frontBtn", "nextBtn", "lastBtn"})
            QVERIFY(!dialog.findChild<QToolButton *>(name)->isEnabled());
    }

    // Each direction replaces the view's turn; the paper keeps the angle.
    void directionTurnsThePreview()
    {
        open(fixedLabel());
        auto *turn90 = m_rig->child<QToolButton>("printDirectionBtn90");
        // Two clicks of the 90 button must leave the paper at 90, not 180, so each direction sets
        // an absolute angle.
        turn90->click();
        turn90->click();
        PaperItem *paper = PrintScene::getInstance()->getPaperItem();
        QCOMPARE(paper->property("rotate").toInt(), 90);
        QGraphicsView *view = PrintScene::getInstance()->views().first();
        // The view checked is the one inside the dialog, not some other view of the shared scene.
        QCOMPARE(view->window(), m_rig->dialog.data());
        QTransform expected;
        expected.rotate(90);
        const QTransform shown = view->transform();
        // Dividing by the first row's length removes any scale, so only the rotation is compared;
        // 1 is added to both sides because the expected cosine at 90 degrees is 0, which
        // qFuzzyCompare cannot compare against.
        QVERIFY(qFuzzyCompare(shown.m11() / std::hypot(shown.m11(), shown.m12()) + 1, expected.m11() + 1));
        QVERIFY(qFuzzyCompare(shown.m12() / std::hypot(shown.m11(), shown.m12()), expected.m12()));
        QVERIFY(turn90->isChecked());
        // Choosing 180 unchecks the 90 button, so the direction buttons act as an exclusive set.
        m_rig->child<QToolButton>("printDirectionBtn180")->click();
        QCOMPARE(paper->property("rotate").toInt(), 180);
        QVERIFY(!turn90->isChecked());
    }

    // The variables page lists three records numbered 1 to 3 by promptIndex, although each item
    // was built with index 0. Typing Ann in the first editor must set textlist and seriesdatalist
    // on both items sharing "who" and leave the third at "old". on_variableIndexChanged emits once
    // normally and no more after the paper's authority is set to 10000.
    void promptValuesReachEverySharingItem()
    {
        TestLabelDocument label(40, 30);
        PrintManagement *d = open(promptLabel(label, false));
        auto *page = m_rig->child<VariablePrint>("variables");
        QVERIFY(page);
        QCOMPARE(page->records().size(), 3);
        QList<int> numbers;
        for (VariablePrint::VariableInfo *info : page->records())
            numbers << info->promptIndex;
        QCOMPARE(numbers, QList<int>({1, 2, 3}));
        auto *edit = qobject_cast<QLineEdit *>(page->editorAt(0));
        QVERIFY(edit);
        edit->setText(QStringLiteral("Ann"));
        const QList<QObject *> items = promptItems();
        QCOMPARE(items.size(), 3);
        int sharing = 0;
        for (QObject *item : items) {
            const QString shared = item->property("sharefieldnamelist").toStringList().value(0);
            const QString expected = shared == "who" ? QStringLiteral("Ann") : QStringLiteral("old");
            QCOMPARE(item->property("textlist").toStringList(), QStringList({expected}));
            if (shared == "who") {
                QCOMPARE(item->property("seriesdatalist").toStringList(), QStringList({"Ann"}));
                ++sharing;
            }
        }
        QCOMPARE(sharing, 2);
        QSignalSpy reordered(d, &PrintManagement::variableIndexChanged);
        d->on_variableIndexChanged();
        QCOMPARE(reordered.count(), 1);
        PrintScene::getInstance()->getPaperItem()->setProperty("authority", 10000);
        d->on_variableIndexChanged();
        QCOMPARE(reordered.count(), 1);
    }

    // 20000 rows keep the page filling when onClose runs. The QPointer turns null once the dialog
    // is deleted, which must happen within about a second, and the last wait lets any late fill
    // work run after the deletion.
    void closingDuringALargeFillIsSafe()
    {
        QByteArray text = "name,copies\n";
        for (int i = 0; i < 20000; ++i)
            text += "n" + QByteArray::number(i) + ",1\n";
        QVERIFY(loadDataSource(kDataKey, m_folder.filePath("large.csv"), text));
        PrintManagement *d = open(dataLabel());
        QVERIFY(d->tablePrintPage());
        QPointer<PrintManagement> watched(d);
        d->onClose();
        for (int i = 0; i < 100 && watched; ++i)
            QTest::qWait(10);
        QVERIFY(!watched);
        QTest::qWait(100);
    }

    // A stored 700 opens at 728, so a smaller height does not shrink the form, while 800 is taken
    // as stored.
    void storedHeights_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("opened");
        QTest::newRow("700 keeps the form's height") << 700 << 728;
        QTest::newRow("800 is restored") << 800 << 800;
    }
    // Whatever height was restored, closing writes the current height back, here 760.
    void storedHeights()
    {
        QFETCH(int, stored);
        QFETCH(int, opened);
        IOManager::instance()->writePrintViewHeight(stored);
        PrintManagement dialog;
        QCOMPARE(dialog.height(), opened);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.resize(dialog.width(), 760);
        dialog.onClose();
        QCOMPARE(IOManager::instance()->readPrintViewHeight(), 760);
    }

private:
    // Each call makes a new rig, so the previous dialog is released before the next opens, with
    // data bound under kDataKey.
    PrintManagement *open(const QString &xml)
    {
        m_rig = std::make_unique<PrintDialogRig>();
        return m_rig->open(kDataKey, xml);
    }

    // Temporary folder for the CSV files given to loadDataSource; QTemporaryDir removes it when
    // the test object is destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<PrintDialogRig> m_rig;
};

TESSRA_TEST(PrintDialogPagesTest)

// The printer list, the state tip and printing through the real USB stand-in.
class PrintDialogPrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrinterWorld &world = PrinterWorld::instance();
        QVERIFY2(world.ready(), qPrintable(world.error()));
    }
    // Each printer test starts with the USB device reporting status 0 and reading, so jobs sent to
    // it complete; keptOpenWhileTheJobRuns turns reading off to hold a job.
    void init()
    {
        PrinterWorld::writeOptions(0);
        PrinterWorld::instance().usb().setStatus(0);
        PrinterWorld::instance().usb().setReading(true);
    }
    // Reading is turned back on before the rig goes, so a test that stopped it does not leave the
    // device stalled while the dialog is destroyed. The captured bytes are then cleared for the
    // next test.
    void cleanup()
    {
        PrinterWorld::instance().usb().setReading(true);
        m_rig.reset();
        PrinterWorld::instance().usb().clear();
    }

    // The expected order is the two driver queues, then the USB printer, with item data 0 and 1,
    // the method later read from PrinterManager. A printerListChanged with the same printers keeps
    // the selection and emits nothing. Choosing USB emits its name with method 1, switches
    // PrinterManager's method and hides the print-to-file box.
    void listHoldsTheQueuesThenTheUsbPrinter()
    {
        PrinterWorld::choose(QStringLiteral("HX-B2"), PrinterManager::DriverMethod);
        open();
        QCOMPARE(m_rig->printerTexts(), QStringList({"HX-A1", "HX-B2", PrinterWorld::kUsbName}));
        QList<int> methods;
        for (int i = 0; i < 3; ++i)
            methods << m_rig->printers()->itemData(i).toInt();
        QCOMPARE(methods, QList<int>({0, 0, 1}));
        QCOMPARE(m_rig->printers()->currentText(), QString("HX-B2"));
        QSignalSpy changed(m_rig->dialog.data(), &PrintManagement::printerChanged);
        m_rig->dialog->printerListChanged();
        QCOMPARE(m_rig->printers()->currentText(), QString("HX-B2"));
        QCOMPARE(changed.count(), 0);

        // The box is shown first so that its hiding can be observed.
        m_rig->child<QCheckBox>("printToFileCheckBox")->show();
        m_rig->printers()->setCurrentIndex(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toString(), QString(PrinterWorld::kUsbName));
        QCOMPARE(changed.last().at(1).toInt(), 1);
        QCOMPARE(PrinterManager::getInstance()->getPrintMethod(), 1);
        QVERIFY(!m_rig->child<QCheckBox>("printToFileCheckBox")->isVisible());
    }

    // Status bytes with the expected tip. With both cover and paper bits the cover tip wins, and
    // 0x02 alone shows no tip.
    void printerStateTips_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("tip");
        QTest::newRow("cover") << 0x01 << "Tips: The cover of the printer is open, please check.";
        QTest::newRow("cover and paper") << 0x05 << "Tips: The cover of the printer is open, please check.";
        QTest::newRow("paper") << 0x04 << "Tips: The current equipment is short of paper, please check.";
        QTest::newRow("paused and printing")
            << 0x30 << "Printing has been paused, press button again to continue printing.";
        QTest::newRow("temperature") << 0x80 << "Tips: Printer temperature is abnormal, please check.";
        QTest::newRow("bit 1 only") << 0x02 << "";
    }
    // Status is set and confirmed before opening, so the dialog sees it from the start. Return
    // must not start a job in any of these states, with or without a tip.
    void printerStateTips()
    {
        QFETCH(int, status);
        QFETCH(QString, tip);
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        PrinterWorld::instance().usb().setStatus(static_cast<unsigned char>(status));
        QVERIFY(PrinterWorld::waitForStatus(status));
        PrintManagement *d = open();
        QSignalSpy printed(d, &PrintManagement::on_printToolButton_signal);
        PrinterWorld::instance().usb().clear();
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(printed.count(), 0);
        if (tip.isEmpty()) {
            QVERIFY(!d->statusTip() || !d->statusTip()->isVisible());
        } else {
            QVERIFY(d->statusTip());
            QVERIFY(d->statusTip()->isVisible());
            QCOMPARE(d->statusTip()->tipsText(), tip);
            const QRect frame = d->frameGeometry();
            const QRect tipFrame = d->statusTip()->frameGeometry();
            // The tip is centred in the frame's width beyond its first 400 pixels: left = frame
            // left + 400 + (frame width − tip width − 400) / 2. A 1000-wide frame with a 300-wide
            // tip puts it 400 + 150 = 550 in.
            QCOMPARE(tipFrame.left(), frame.left() + 400 + (frame.width() - tipFrame.width() - 400) / 2);
        }
        QTest::qWait(200);
        // After 200 ms no PRINT command reached the device, and the dialog stays open.
        QVERIFY(!PrinterWorld::instance().usb().data().contains("PRINT"));
        QVERIFY(d->isVisible());
    }

    // With status 0 and default options, Return emits the print signal once, the device gets PRINT
    // 1,1 within 20 s, and the dialog deletes itself, shown by m_rig->dialog becoming null.
    void readyPrinterPrintsAndCloses()
    {
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        QVERIFY(PrinterWorld::waitForStatus(0));
        PrintManagement *d = open();
        QSignalSpy printed(d, &PrintManagement::on_printToolButton_signal);
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(printed.count(), 1);
        QVERIFY(PrinterWorld::instance().usb().waitForData("PRINT 1,1", 20000));
        for (int i = 0; i < 100 && m_rig->dialog; ++i)
            QTest::qWait(10);
        QVERIFY(!m_rig->dialog);
    }

    // "Print not close": disabled with the wait cursor while the printer
    // holds the job, back with its choices when the job ends.
    void keptOpenWhileTheJobRuns()
    {
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        QVERIFY(PrinterWorld::waitForStatus(0));
        PrinterWorld::writeOptions(1);
        // A serial makes every label its own picture: more bytes than the node holds.
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(2, 2, 30, 20));
        label.addText(QRectF(2, 24, 30, 5), QString(), QStringLiteral("001"));
        PrintManagement *d = open(label.xml());
        // Forty copies of the serial label give a job larger than the device takes at once while
        // reading is off.
        m_rig->child<QSpinBox>("printNumberSpinBox")->setValue(40);
        QSignalSpy printed(d, &PrintManagement::on_printToolButton_signal);
        QSignalSpy over(PrintRender::getInstance(), &PrintRender::printOverSignal);
        // Reading off keeps the job pending at the device, so the dialog's busy state can be
        // checked while it runs.
        PrinterWorld::instance().usb().setReading(false);
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(printed.count(), 1);
        QVERIFY(!d->isEnabled());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QTest::qWait(300);
        QVERIFY(PrintRender::getInstance()->isPrinting());
        // A second Return during the job is ignored, so the count stays 1.
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(printed.count(), 1);
        PrinterWorld::instance().usb().setReading(true);
        // Once reading resumes, the render reports the end. The dialog must then still exist, be
        // enabled, carry no override cursor and keep 40 in its count box, and the device must have
        // received 40 PRINT commands.
        QTRY_VERIFY_WITH_TIMEOUT(over.count() >= 1, 30000);
        QTest::qWait(50);
        QVERIFY(m_rig->dialog);
        QVERIFY(d->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(m_rig->child<QSpinBox>("printNumberSpinBox")->value(), 40);
        QCOMPARE(PrinterWorld::instance().usb().data().count("PRINT 1,1"), 40);
    }

    // Option value 2 closes the dialog after printing and leaves no override cursor behind.
    void otherPrintOperateValuesClose()
    {
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        QVERIFY(PrinterWorld::waitForStatus(0));
        PrinterWorld::writeOptions(2);
        open();
        QTest::keyClick(m_rig->dialog.data(), Qt::Key_Return);
        for (int i = 0; i < 100 && m_rig->dialog; ++i)
            QTest::qWait(10);
        QVERIFY(!m_rig->dialog);
        QVERIFY(!QApplication::overrideCursor());
    }

    // Prints to the device first to record reference bytes, then with print-to-file checked. A
    // cancelled save dialog emits nothing and leaves the dialog enabled. An accepted one emits the
    // path with method 1, and the file must equal the reference with nothing sent to the device.
    // The stored save folder must be unchanged in IOManager and config.ini.
    void printToFileWritesTheJobBytes()
    {
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        QVERIFY(PrinterWorld::waitForStatus(0));
        PrinterWorld::writeOptions(1);
        const QString folder = m_folder.path() + QStringLiteral("/out");
        QDir().mkpath(folder);
        IOManager::instance()->writeSaveFilePath(folder + QStringLiteral("/"));

        // The job to the printer first, as the reference.
        PrintManagement *d = open();
        QSignalSpy over(PrintRender::getInstance(), &PrintRender::printOverSignal);
        QSignalSpy started(d, &PrintManagement::on_printToolButton_signal);
        QVERIFY(m_rig->printButton()->isEnabled());
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(started.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(over.count() >= 1, 20000);
        QVERIFY(PrinterWorld::instance().usb().waitForData("PRINT 1,1", 5000));
        QTest::qWait(200);
        const QByteArray reference = PrinterWorld::instance().usb().data();
        QVERIFY(reference.contains("PRINT 1,1"));
        PrinterWorld::instance().usb().clear();

        auto *toFile = m_rig->child<QCheckBox>("printToFileCheckBox");
        toFile->show();
        toFile->setChecked(true);
        // Cancelled: nothing printed.
        QSignalSpy printed(d, &PrintManagement::on_printToolButton_signal);
        // The timer is armed before the key press because the save dialog blocks inside the press
        // until it closes.
        answerSaveDialog(QString());
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(printed.count(), 0);
        QVERIFY(d->isEnabled());

        const QString target = folder + QStringLiteral("/job.prn");
        answerSaveDialog(target);
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(printed.count(), 1);
        QCOMPARE(printed.last().at(0).toString(), target);
        QCOMPARE(printed.last().at(1).toInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(over.count() >= 2, 20000);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        int differs = 0;
        // Finds the first offset where the two differ, within the shorter length; it feeds only
        // the failure message, with 60 bytes from there in hex.
        while (differs < qMin(written.size(), reference.size()) && written.at(differs) == reference.at(differs))
            ++differs;
        QVERIFY2(written == reference, qPrintable(QStringLiteral("%1 / %2 bytes, first difference at %3: %4 | %5")
                                                      .arg(written.size()).arg(reference.size()).arg(differs)
                                                      .arg(QString::fromLatin1(written.mid(differs, 60).toHex()))
                                                      .arg(QString::fromLatin1(reference.mid(differs, 60).toHex()))));
        QVERIFY(PrinterWorld::instance().usb().data().isEmpty());
        QCOMPARE(IOManager::instance()->saveFilePath(), folder + QStringLiteral("/"));
        QSettings config(appDataPath() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        QCOMPARE(config.value(QStringLiteral("FILEPATH/savefilepath")).toString(), folder + QStringLiteral("/"));
    }

    // Suggested names lose any folder parts: "../../x" keeps x, and a name that is only .. or
    // contains a control character yields no file name, leaving the bare folder.
    void suggestedNamesStayInTheSaveFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("plain") << "label1" << "label1.prn";
        QTest::newRow("climbing") << "../../x" << "x.prn";
        QTest::newRow("parent only") << ".." << "";
        QTest::newRow("control character") << QString("a\nb") << "";
    }
    void suggestedNamesStayInTheSaveFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, suggested);
        const QString folder = m_folder.path() + QStringLiteral("/save/");
        IOManager::instance()->writeSaveFilePath(folder);
        PrintManagement dialog;
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.setOutputFilePath(name, QStringLiteral("File Name:") + name);
        QCOMPARE(dialog.suggestedOutputFile(), folder + suggested);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileName"));
        // The name label must use plain text, so a given name is never read as rich text markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // The options dialog opens at 1 copy with a maximum of 9999. Confirm sends copies 3 and groups
    // 4 to the dialog and the render, and stores the two radio choices. The stored values not on
    // the form keep what was written before. Cancel sends nothing and leaves printoperate at the
    // stored 0 although no_close was chosen.
    void optionsConfirmKeepsTheOtherValues()
    {
        PrinterWorld::choose(QStringLiteral("HX-A1"), PrinterManager::DriverMethod);
        IOManager::instance()->writeOptionConfig(0, 0, 0, 0, 1, 1);
        PrintManagement *d = open();
        QSignalSpy copies(d, &PrintManagement::updateCopiesAndGroupsSignal);
        m_rig->child<QToolButton>("optionToolButton")->click();
        auto *options = d->findChild<PrintManagementOption *>();
        QVERIFY(options);
        QCOMPARE(options->findChild<QSpinBox *>("copiesSpinBox")->value(), 1);
        QCOMPARE(options->findChild<QSpinBox *>("copiesSpinBox")->maximum(), 9999);
        options->findChild<QSpinBox *>("copiesSpinBox")->setValue(3);
        options->findChild<QSpinBox *>("groupsSpinBox")->setValue(4);
        options->findChild<QRadioButton *>("rbtn_no_close")->setChecked(true);
        options->findChild<QRadioButton *>("rbtn_record")->setChecked(true);
        QPointer<PrintManagementOption> watched(options);
        options->findChild<QPushButton *>("confirmPushButton")->click();
        QCOMPARE(copies.count(), 1);
        QCOMPARE(copies.last().at(0).toInt(), 3);
        QCOMPARE(copies.last().at(1).toInt(), 4);
        QCOMPARE(d->copies(), 3);
        QCOMPARE(PrintRender::getInstance()->copies(), 3);
        QCOMPARE(PrintRender::getInstance()->groups(), 4);
        const OptionConfig stored = IOManager::instance()->readOptionConfig();
        QCOMPARE(stored.language, 0);
        QCOMPARE(stored.savepath, 0);
        QCOMPARE(stored.printoperate, 1);
        QCOMPARE(stored.printnumrecord, 1);
        QCOMPARE(stored.printtablechecked, 1);
        QCOMPARE(stored.unitMeasurement, 1);
        // The short wait lets a deferred deletion of the options dialog happen before its QPointer
        // is checked.
        QTest::qWait(20);
        QVERIFY(!watched);

        // Cancel writes nothing and reports nothing.
        IOManager::instance()->writeOptionConfig(1, 1, 0, 0, 0, 0);
        m_rig->child<QToolButton>("optionToolButton")->click();
        options = d->findChild<PrintManagementOption *>();
        QVERIFY(options);
        // The copies box reopens at 3, the value just confirmed.
        QCOMPARE(options->findChild<QSpinBox *>("copiesSpinBox")->value(), 3);
        options->findChild<QRadioButton *>("rbtn_no_close")->setChecked(true);
        options->findChild<QPushButton *>("cancelPushButton")->click();
        QCOMPARE(copies.count(), 1);
        QCOMPARE(IOManager::instance()->readOptionConfig().printoperate, 0);
    }

    // Unplugging the current printer refills the list and reports the entry
    // that became current, so jobs go where the list shows.
    void unpluggingPicksTheShownEntry()
    {
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        open();
        QCOMPARE(m_rig->printers()->currentText(), QString(PrinterWorld::kUsbName));
        QSignalSpy changed(m_rig->dialog.data(), &PrintManagement::printerChanged);
        // With the USB device gone, the refill leaves the two queues; HX-A1, the first, becomes
        // current and reaches PrinterManager with method 0.
        PrinterWorld::instance().unplugUsb();
        m_rig->dialog->printerListChanged();
        QCOMPARE(m_rig->printerTexts(), QStringList({"HX-A1", "HX-B2"}));
        QCOMPARE(m_rig->printers()->currentText(), QString("HX-A1"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toString(), QString("HX-A1"));
        QCOMPARE(PrinterManager::getInstance()->getCurrentPrinterName(), QString("HX-A1"));
        QCOMPARE(PrinterManager::getInstance()->getPrintMethod(), 0);
        // The dialog is released before the device is plugged back for later tests.
        m_rig.reset();
        PrinterWorld::instance().plugUsb();
    }

    // Last: takes every printer away.
    void noPrinterLeavesNothingToPrint()
    {
        // Both queues are removed with the CUPS lpadmin tool, which must return 0 each time;
        // restore at the end brings them back.
        for (const char *queue : {"HX-A1", "HX-B2"})
            QCOMPARE(QProcess::execute("lpadmin", {"-x", queue}), 0);
        PrinterWorld::instance().unplugUsb();
        // PrinterManager rescans before the dialog opens, so the dialog sees no printers.
        PrinterManager::getInstance()->getAvailablePrinterNamesSlot();
        PrinterWorld::choose(QString(), PrinterManager::DriverMethod);
        PrintManagement *d = open();
        QCOMPARE(m_rig->printerTexts(), QStringList({"Printer is not Connected"}));
        QVERIFY(!m_rig->printers()->currentData().isValid());
        QVERIFY(!m_rig->printButton()->isEnabled());
        QVERIFY(!m_rig->child<QToolButton>("printProToolButton")->isEnabled());
        QSignalSpy printed(d, &PrintManagement::on_printToolButton_signal);
        // Both Return and keypad Enter are tried, and neither may start a job.
        QTest::keyClick(d, Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(printed.count(), 0);
        QVERIFY(d->isVisible());
        QVERIFY(!PrintRender::getInstance()->isPrinting());
        m_rig.reset();
        QVERIFY(PrinterWorld::instance().restore());
    }

private:
    // Defaults to the fixed label; every printer test binds its data under the same key, which
    // this class's cleanup does not remove.
    PrintManagement *open(const QString &xml = fixedLabel())
    {
        m_rig = std::make_unique<PrintDialogRig>();
        return m_rig->open(QStringLiteral("printer-test"), xml);
    }
    // Answers the next save dialog with the path, or cancels it for "".
    static void answerSaveDialog(const QString &path)
    {
        // The modal save dialog runs its own event loop, and this timer is polled from inside it
        // every 20 ms. It has no parent and deletes itself with deleteLater once it has answered.
        auto *poll = new QTimer;
        poll->setInterval(20);
        // The counter is shared by the lambda's copies and needs five sightings, about 100 ms,
        // before answering.
        auto seen = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, path, seen] {
            QFileDialog *dialog = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<QFileDialog *>(widget); shown && shown->isVisible())
                    dialog = shown;
            // Answered once it has been up for a few turns, its folder read.
            if (!dialog || ++*seen < 5)
                return;
            poll->stop();
            poll->deleteLater();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // The path goes both to selectFile and to the name editor, so the chosen path is in
            // place whichever of them the dialog reads on accept.
            dialog->selectFile(path);
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        poll->start();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<PrintDialogRig> m_rig;
};

TESSRA_TEST(PrintDialogPrinterTest)

#include "PrintManagementTest.moc"
