/*
 * Tests the TablePrint record page, whose model holds a check column and one more leading column
 * ahead of one column per field. Records can be chosen by typed range text, by row clicks, by the
 * header check box, and through search, which hides rows. The helpers read a row's check state (2
 * checked, 0 unchecked) from the Qt::UserRole list in column 0, the checked/total label and the
 * range edit, which they find by object name. filledPage sets a page up in a fixed order: header,
 * data, controls, row options, then it waits for insertFinished. It has to wait because the data
 * fill runs in batches on the GUI thread. The later tests cover those batches: timers still fire
 * during a fill, pages queue behind each other, and clearCtrl or destroying a page stops a fill.
 */
#include "CellTextDelegate.h"
#include "MySpinBox.h"
#include "PageTestSupport.h"
#include "TableHeaderView.h"
#include "TablePrint.h"
#include "TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <memory>

// Lets QList<int> travel inside QVariant, for QFETCH and for the spies' signal arguments.
Q_DECLARE_METATYPE(QList<int>)

namespace {
int checkState(const TablePrint &page, int row)
{
    // value(0) gives a default variant for an empty list, so a row the fill has not reached yet
    // reads as 0.
    return page.model()->data(page.model()->index(row, 0), Qt::UserRole).toList().value(0).toInt();
}

QString recordLabel(const TablePrint &page)
{
    // The label shows checked/total, for example "10/20" for ten of twenty.
    return page.findChild<QLabel *>(QStringLiteral("recordPage"))->text();
}

QLineEdit *rangeEdit(const TablePrint &page)
{
    return page.findChild<QLineEdit *>(QStringLiteral("editSelectRange"));
}

QList<int> checkedRows(const TablePrint &page)
{
    QList<int> rows;
    for (int row = 0; row < page.model()->rowCount(); ++row) {
        // Hidden rows count here too, unlike in the label and the range text.
        if (checkState(page, row) == 2)
            rows.append(row);
    }
    return rows;
}

// A page of the given records, filled and with its controls on, as the export
// dialog sets it up.
std::unique_ptr<TablePrint> filledPage(int rows, int fields, const QMap<QString, QStringList> &columns = {})
{
    auto page = std::make_unique<TablePrint>();
    page->resize(600, 500);
    page->addTableHeader(rows, fields, makeFieldNames(fields));
    // The spy is connected before the data is set, so the finish of the batched fill cannot be
    // missed.
    QSignalSpy finished(page.get(), &TablePrint::insertFinished);
    page->setTabelData(columns.isEmpty() ? makeColumns(rows, fields) : columns);
    page->setControlsEnabled(true, false);
    page->setRowCheckOptions(8, 16);
    // Returning nullptr when no finish arrives lets the caller's QVERIFY(page) fail cleanly
    // instead of testing a half-filled page.
    if (!finished.wait(20000))
        return nullptr;
    return page;
}

void enterRange(TablePrint &page, const QString &text)
{
    rangeEdit(page)->setText(text);
    // Only Return commits the range; setting the text alone changes nothing.
    QTest::keyClick(rangeEdit(page), Qt::Key_Return);
}

void search(TablePrint &page, const QString &key)
{
    page.findChild<QLineEdit *>(QStringLiteral("editSearchKey"))->setText(key);
    page.findChild<QPushButton *>(QStringLiteral("btnSearch"))->click();
}
} // namespace

// The record page: range texts, header toggles and search agree on what is
// chosen, and the batched fill keeps the event loop turning.
class TablePrintTest : public QObject
{
    Q_OBJECT

private slots:
    // Runtime registration is needed so QSignalSpy can store QList<int> arguments.
    void initTestCase() { qRegisterMetaType<QList<int>>(); }

    void headerBuildShowsEveryRecordChosen()
    {
        TablePrint page;
        QCOMPARE(recordLabel(page), QString("1/100"));
        // Two fields give four columns, because the check column and one other column sit ahead of
        // the fields.
        page.addTableHeader(12, 2, {"a", "b"});
        QCOMPARE(page.model()->rowCount(), 12);
        QCOMPARE(page.model()->columnCount(), 4);
        // A freshly built header checks every row, so the label reads 12/12 and the range reads
        // "1-12", counted from 1.
        QCOMPARE(recordLabel(page), QString("12/12"));
        QCOMPARE(rangeEdit(page)->text(), QString("1-12"));
        QCOMPARE(page.headerView()->checkState(), 2);
        // The header box and the range edit stay disabled until setControlsEnabled turns them on.
        QVERIFY(!page.headerView()->isCheckBoxEnabled());
        QVERIFY(!rangeEdit(page)->isEnabled());
        QCOMPARE(page.tableView()->columnWidth(0), 30);
        QCOMPARE(page.tableView()->columnWidth(1), 47);
    }

    void refusedHeaderBuildsNothing()
    {
        TablePrint page;
        // Zero rows and fields build no model, and the calls that follow must cope with that null
        // model.
        page.addTableHeader(0, 0, {});
        QVERIFY(!page.model());
        QList<int> rows, copies;
        page.getSelectedRecords(rows, copies);
        QVERIFY(rows.isEmpty());
        page.setHeaderCheckState(0); // no model: nothing to do, nothing breaks
    }

    void rangeTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("rows");
        // Rows here are counted from 0; the typed range text is counted from 1.
        QList<int> fiveToTwelve{0, 2};
        for (int row = 4; row < 12; ++row)
            fiveToTwelve.append(row);
        QList<int> fiveToTwenty;
        for (int row = 4; row < 20; ++row)
            fiveToTwenty.append(row);
        // "1,3,5-12" selects rows 0 and 2 plus rows 4 through 11, which is 2 + 8 = 10 of 20.
        QTest::newRow("list and span") << "1,3,5-12" << "1,3,5-12" << "10/20" << fiveToTwelve;
        QTest::newRow("out of order") << "3,1" << "1,3" << "2/20" << QList<int>{0, 2};
        // A span past the end is cut at 20, giving rows 4 to 19, 16 in all.
        QTest::newRow("past the end") << "5-100" << "5-20" << "16/20" << fiveToTwenty;
        QTest::newRow("overlap") << "1-3,2" << "1-3" << "3/20" << QList<int>{0, 1, 2};
        // The empty leading piece is dropped, and "-5" after a comma reads as 1-5, though "-3" on
        // its own is refused below.
        QTest::newRow("empty first piece") << ",-5" << "1-5" << "5/20" << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("last record") << "20" << "20" << "1/20" << QList<int>{19};
        // "0" selects nothing and empties the text.
        QTest::newRow("nothing") << "0" << "" << "0/20" << QList<int>{};
    }

    void rangeTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        QFETCH(QList<int>, rows);
        auto page = filledPage(20, 2);
        QVERIFY(page);
        QSignalSpy range(page.get(), &TablePrint::rangeValueChange);
        enterRange(*page, typed);
        QCOMPARE(rangeEdit(*page)->text(), shown);
        QCOMPARE(recordLabel(*page), label);
        QCOMPARE(checkedRows(*page), rows);
        // Each committed range emits rangeValueChange exactly once, with the checked rows as
        // argument 0.
        QCOMPARE(range.count(), 1);
        QCOMPARE(range.last().at(0).value<QList<int>>(), rows);
        // The header is tri-state: 0 when nothing is checked, 2 when all 20 are, and 1 otherwise.
        QCOMPARE(page->headerView()->checkState(), rows.isEmpty() ? 0 : (rows.size() == 20 ? 2 : 1));
    }

    void invalidRangesAskAgainAndChangeNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("descending") << "12-5";
        QTest::newRow("leading minus") << "-3";
        QTest::newRow("open span") << "5-";
        QTest::newRow("three pieces") << "1-2-3";
    }

    void invalidRangesAskAgainAndChangeNothing()
    {
        QFETCH(QString, typed);
        auto page = filledPage(20, 2);
        QVERIFY(page);
        // "2-4" sets a known selection first, so the test can show the bad text leaves it alone.
        enterRange(*page, "2-4");
        MessageCloser closer;
        QSignalSpy range(page.get(), &TablePrint::rangeValueChange);
        enterRange(*page, typed);
        // One message box is shown and closed by the closer.
        QCOMPARE(closer.shown(), 1);
        // The typed text stays in the edit so the user can correct it, while the selection, the
        // label and the signal all stay as they were.
        QCOMPARE(rangeEdit(*page)->text(), typed);
        QCOMPARE(checkedRows(*page), (QList<int>{1, 2, 3}));
        QCOMPARE(recordLabel(*page), QString("3/20"));
        QCOMPARE(range.count(), 0);
    }

    void emptyRangeIsIgnored()
    {
        auto page = filledPage(5, 1);
        QVERIFY(page);
        QSignalSpy range(page.get(), &TablePrint::rangeValueChange);
        // Committing empty text emits nothing, and all five rows stay checked as the fill left
        // them.
        enterRange(*page, QString());
        QCOMPARE(range.count(), 0);
        QCOMPARE(checkedRows(*page).size(), 5);
    }

    void rowClickRecountsRuns()
    {
        auto page = filledPage(10, 1);
        QVERIFY(page);
        // Everything is unchecked first, so the clicks build the selection from nothing.
        page->setHeaderCheckState(0);
        QCOMPARE(recordLabel(*page), QString("0/10"));
        QCOMPARE(page->headerView()->checkState(), 0);
        QTableView *view = page->tableView();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QSignalSpy range(page.get(), &TablePrint::rangeValueChange);
        for (int row : {0, 2, 3, 4, 7}) {
            // Scrolling first puts the row on screen, so visualRect gives a point that can be
            // clicked.
            view->scrollTo(page->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(page->model()->index(row, 0)).center());
        }
        // The clicked rows 0, 2, 3, 4 and 7 are written as runs counted from 1: 1, 3-5, 8.
        QCOMPARE(rangeEdit(*page)->text(), QString("1,3-5,8"));
        QCOMPARE(recordLabel(*page), QString("5/10"));
        QCOMPARE(range.last().at(0).value<QList<int>>(), (QList<int>{0, 2, 3, 4, 7}));
        QCOMPARE(page->headerView()->checkState(), 1);
    }

    // Rows a search hid are checked by a header toggle, yet neither counted,
    // shown in the range, nor printed: the user never saw them.
    void headerToggleWithHiddenRows()
    {
        QMap<QString, QStringList> columns;
        QStringList values;
        for (int row = 0; row < 10; ++row)
            values.append(row >= 3 && row <= 5 ? QStringLiteral("other%1").arg(row) : QStringLiteral("keep%1").arg(row));
        columns.insert("1", values);
        auto page = filledPage(10, 1, columns);
        QVERIFY(page);
        search(*page, "keep");
        for (int row = 0; row < 10; ++row)
            QCOMPARE(page->tableView()->isRowHidden(row), row >= 3 && row <= 5);

        QSignalSpy range(page.get(), &TablePrint::rangeValueChange);
        page->setHeaderCheckState(0);
        QCOMPARE(recordLabel(*page), QString("0/10"));
        QCOMPARE(page->headerView()->checkState(), 0);
        QCOMPARE(checkedRows(*page), QList<int>{});
        page->setHeaderCheckState(2);
        // All ten rows are checked, but the range and the label cover only the seven visible ones.
        QCOMPARE(rangeEdit(*page)->text(), QString("1-3,7-10"));
        QCOMPARE(recordLabel(*page), QString("7/10"));
        QCOMPARE(page->headerView()->checkState(), 2);
        QCOMPARE(checkedRows(*page).size(), 10); // the hidden rows too

        const QList<int> visibleChecked{0, 1, 2, 6, 7, 8, 9};
        QCOMPARE(range.last().at(0).value<QList<int>>(), visibleChecked);
        QList<int> rows, copies;
        page->getSelectedRecords(rows, copies);
        QCOMPARE(rows, visibleChecked);
        // Each chosen record defaults to one copy, and the copies list also goes out as argument 1
        // of the signal.
        QCOMPARE(copies, (QList<int>{1, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(range.last().at(1).value<QList<int>>(), copies);

        // A range over hidden rows checks them but reports only what shows.
        enterRange(*page, "3-5");
        // Rows 2 to 4 are checked, but only row 2 is visible, so the text reads "3" and the
        // selection is just row 2.
        QCOMPARE(checkedRows(*page), (QList<int>{2, 3, 4}));
        QCOMPARE(rangeEdit(*page)->text(), QString("3"));
        rows.clear();
        copies.clear();
        page->getSelectedRecords(rows, copies);
        QCOMPARE(rows, QList<int>{2});
        QCOMPARE(range.last().at(0).value<QList<int>>(), QList<int>{2});
    }

    void searchMarksTheKeyAndHidesTheRest()
    {
        QMap<QString, QStringList> columns;
        columns.insert("1", {"abcab", "xyz", "zab"});
        columns.insert("2", {"ab", "ab", "none"});
        auto page = filledPage(3, 2, columns);
        QVERIFY(page);
        search(*page, "ab");
        QStandardItemModel *model = page->model();
        // A matching cell gets the key appended after its text in the UserRole list, while a cell
        // that does not match keeps only its text.
        QCOMPARE(model->data(model->index(0, 2), Qt::UserRole).toStringList(), (QStringList{"abcab", "ab"}));
        QCOMPARE(model->data(model->index(1, 2), Qt::UserRole).toStringList(), QStringList{"xyz"});
        QCOMPARE(model->data(model->index(1, 3), Qt::UserRole).toStringList(), (QStringList{"ab", "ab"}));
        QCOMPARE(model->data(model->index(2, 3), Qt::UserRole).toStringList(), QStringList{"none"});
        // A row is kept visible when the key appears in any of its fields.
        QVERIFY(!page->tableView()->isRowHidden(1)); // found in the second field
        // markRects finds both places where "ab" occurs in "abcab".
        QCOMPARE(CellTextDelegate::markRects(QRect(0, 0, 200, 25), "abcab", "ab", CellTextDelegate::cellFont()).size(),
                 2);

        search(*page, "xyz");
        QVERIFY(page->tableView()->isRowHidden(0));
        QVERIFY(!page->tableView()->isRowHidden(1));
        // A new search removes the old key's marks from cells that no longer match.
        QCOMPARE(model->data(model->index(0, 2), Qt::UserRole).toStringList(), QStringList{"abcab"});
        // The label counts only the checked rows that are still visible, one of three here.
        QCOMPARE(recordLabel(*page), QString("1/3"));

        search(*page, QString());
        for (int row = 0; row < 3; ++row)
            QVERIFY(!page->tableView()->isRowHidden(row));
        // An empty search shows every row again and clears all marks.
        QCOMPARE(model->data(model->index(1, 2), Qt::UserRole).toStringList(), QStringList{"xyz"});
    }

    void spinBoxesComeFiftyAtATimeAndCountCopies()
    {
        auto page = filledPage(2000, 2);
        QVERIFY(page);
        // Only the first 50 spin boxes, for rows 0 to 49, are created up front, not one for each
        // of the 2000 rows.
        QCOMPARE(page->spinBoxCount(), 50);
        QCOMPARE(page->spinBoxAt(49) != nullptr, true);
        QVERIFY(!page->spinBoxAt(50));
        QVERIFY(page->spinBoxAt(0)->isEnabled());

        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QScrollBar *bar = page->tableView()->verticalScrollBar();
        bar->setValue(1000);
        // Scrolling to row 1000 adds a window of 50 more, for rows 1000 to 1049, making 100.
        QCOMPARE(page->spinBoxCount(), 100);
        QVERIFY(page->spinBoxAt(1000) && page->spinBoxAt(1049) && !page->spinBoxAt(1050));
        bar->setValue(bar->maximum());
        QVERIFY(page->spinBoxAt(bar->maximum() - 1)); // the last window starts one row earlier

        QSignalSpy range(page.get(), &TablePrint::rangeValueChange);
        page->spinBoxAt(1)->setValue(3);
        // Changing one spin box emits a single signal carrying the copies for all 2000 rows.
        QCOMPARE(range.count(), 1);
        const QList<int> copies = range.last().at(1).value<QList<int>>();
        QCOMPARE(copies.size(), 2000);
        QCOMPARE(copies.at(1), 3);
        // A row whose spin box was never created counts as one copy.
        QCOMPARE(copies.at(500), 1); // never shown: one copy

        // With nothing checked a copies change reports nothing.
        page->setHeaderCheckState(0);
        range.clear();
        // Setting a value on row 2 after everything is unchecked must emit nothing.
        page->spinBoxAt(2)->setValue(4);
        QCOMPARE(range.count(), 0);
    }

    void lockedRowsIgnoreClicks()
    {
        TablePrint page;
        page.resize(500, 400);
        page.addTableHeader(5, 1, {"f"});
        QSignalSpy finished(&page, &TablePrint::insertFinished);
        page.setTabelData(makeColumns(5, 1));
        // With controls disabled, rows are meant to stay locked.
        page.setControlsEnabled(false, false);
        page.setRowCheckOptions(9, 1);
        QVERIFY(finished.wait(5000));
        page.setRowCheckOptions(9, 1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy range(&page, &TablePrint::rangeValueChange);
        QTest::mouseClick(page.tableView()->viewport(), Qt::LeftButton, {},
                          page.tableView()->visualRect(page.model()->index(1, 0)).center());
        // The click emits nothing and leaves row 1 checked, and the spin boxes are disabled too.
        QCOMPARE(range.count(), 0);
        QCOMPARE(checkState(page, 1), 2);
        QVERIFY(!page.spinBoxAt(0)->isEnabled());
    }

    // The fill runs on the GUI thread in batches: timers fire during it, rows
    // arrive over several turns, and one page's pass waits for another's.
    void fillRunsInBatchesOneQueueForAllPages()
    {
        // 20000 rows with five fields need many batches, so the tests can look at a fill part way
        // through.
        const int rows = 20000;
        TablePrint first;
        TablePrint second;
        first.addTableHeader(rows, 5, makeFieldNames(5));
        second.addTableHeader(300, 2, makeFieldNames(2));
        QList<QString> order;
        connect(&first, &TablePrint::insertFinished, [&] { order.append("first"); });
        connect(&second, &TablePrint::insertFinished, [&] { order.append("second"); });

        first.setTabelData(makeColumns(rows, 5));
        second.setTabelData(makeColumns(300, 2));
        QCoreApplication::processEvents();
        QVERIFY(first.isFilling());
        // After one turn of the event loop, row 0 is already checked but the fill has not
        // finished.
        QVERIFY(checkState(first, 0) == 2); // the pass has begun

        bool timerFired = false;
        bool timerBeforeFinish = false;
        // A zero-delay timer queued during the fill firing before any finish shows that the fill
        // gives the event loop room between batches.
        QTimer::singleShot(0, [&] {
            timerFired = true;
            timerBeforeFinish = order.isEmpty();
        });
        QVERIFY(first.isFilling());
        QVERIFY(second.isFilling());
        // The second page waits behind the first in one shared queue, and its rows stay untouched
        // until its turn comes.
        QCOMPARE(checkState(second, 0), 0); // waiting its turn: untouched
        QVERIFY(QTest::qWaitFor([&] { return !order.isEmpty(); }, 30000));
        QVERIFY(timerFired);
        QVERIFY(timerBeforeFinish);
        QVERIFY(QTest::qWaitFor([&] { return order.size() == 2; }, 10000));
        // The pages finish strictly in the order their fills were queued.
        QCOMPARE(order, (QList<QString>{"first", "second"}));
        QCOMPARE(checkState(first, rows - 1), 2);
        // Field 5 sits in column 6, and its last cell holds the "r<row>c<field>" value that
        // makeColumns generated.
        QCOMPARE(first.model()->data(first.model()->index(rows - 1, 6), Qt::UserRole).toStringList(),
                 QStringList{QString("r%1c4").arg(rows - 1)});
        QCOMPARE(second.model()->data(second.model()->index(299, 3), Qt::UserRole).toStringList(),
                 QStringList{"r299c1"});
    }

    void rowsArriveOverSeveralTurns()
    {
        const int rows = 20000;
        TablePrint page;
        page.addTableHeader(rows, 5, makeFieldNames(5));
        QSignalSpy finished(&page, &TablePrint::insertFinished);
        page.setTabelData(makeColumns(rows, 5));
        int turns = 0;
        bool sawPartial = false;
        // The loop stops after 100000 turns, so a fill that never finishes cannot hang the test.
        while (finished.isEmpty() && turns < 100000) {
            QCoreApplication::processEvents();
            ++turns;
            const int lastFilledCell =
                page.model()->data(page.model()->index(rows - 1, 6), Qt::UserRole).toStringList().size();
            const bool someChecked = checkState(page, 0) == 2;
            // A turn where row 0 is checked but the last row is still empty shows the rows arrived
            // in more than one batch.
            if (someChecked && lastFilledCell == 0 && finished.isEmpty())
                sawPartial = true;
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(sawPartial);
        QVERIFY(turns > 2);
    }

    void closingMidFillStopsIt()
    {
        const int rows = 20000;
        TablePrint page;
        QWidget owner;
        page.addTableHeader(rows, 5, makeFieldNames(5));
        page.setTabelData(makeColumns(rows, 5));
        page.setRowCheckOptions(8, 16);
        QSignalSpy finished(&page, &TablePrint::insertFinished);
        QSignalSpy cleared(&page, &TablePrint::clearFinished);
        QCoreApplication::processEvents();
        // clearCtrl stops the running fill and removes the spin boxes, then reports back with the
        // owner it was given.
        page.clearCtrl(&owner);
        QVERIFY(cleared.wait(5000));
        QCOMPARE(cleared.first().at(0).value<QWidget *>(), &owner);
        QCOMPARE(page.spinBoxCount(), 0);
        QVERIFY(!page.isFilling());
        QCOMPARE(finished.count(), 0);
        // The fill stopped before the last row, and insertFinished was never sent.
        QVERIFY(page.model()->data(page.model()->index(rows - 1, 6), Qt::UserRole).isNull());
        // A later fill of the torn-down page stops at once.
        page.setTabelData(makeColumns(rows, 5));
        QTest::qWait(50);
        // The torn-down page also refuses any fill after this, so no finish ever arrives.
        QCOMPARE(finished.count(), 0);
    }

    void teardownWithoutOwnerOnlyStops()
    {
        TablePrint page;
        page.addTableHeader(3000, 1, {"f"});
        page.setTabelData(makeColumns(3000, 1));
        QSignalSpy cleared(&page, &TablePrint::clearFinished);
        QSignalSpy finished(&page, &TablePrint::insertFinished);
        // A null owner only stops the fill: no clearFinished and no insertFinished are sent, and
        // the 700 ms wait gives either one time to show up.
        page.clearCtrl(nullptr);
        QTest::qWait(700);
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(finished.count(), 0);
    }

    // A host that unchecks the rows before the fill reached them keeps them unchecked.
    void uncheckBeforeTheFillEndsHolds()
    {
        TablePrint page;
        page.addTableHeader(5000, 1, {"f"});
        QSignalSpy finished(&page, &TablePrint::insertFinished);
        page.setTabelData(makeColumns(5000, 1));
        // Unchecking straight after setTabelData comes before the batches reach the rows, and the
        // fill must not check them again.
        page.setHeaderCheckState(0);
        QVERIFY(finished.wait(10000));
        QCOMPARE(checkedRows(page), QList<int>{});
    }

    void destroyingAQueuedPageLetsTheNextRun()
    {
        auto doomed = std::make_unique<TablePrint>();
        TablePrint survivor;
        doomed->addTableHeader(20000, 2, makeFieldNames(2));
        survivor.addTableHeader(10, 1, {"f"});
        doomed->setTabelData(makeColumns(20000, 2));
        survivor.setTabelData(makeColumns(10, 1));
        QSignalSpy finished(&survivor, &TablePrint::insertFinished);
        QCoreApplication::processEvents();
        // Destroying the page that is filling must not hold up the queue, so the survivor still
        // finishes.
        doomed.reset();
        QVERIFY(finished.wait(5000));
    }

    void returnInTheEditsNeverReachesTheDialog()
    {
        QDialog dialog;
        auto *page = new TablePrint(&dialog);
        auto *okay = new QPushButton("OK", &dialog);
        // As the default button, OK would normally take a Return pressed anywhere in the dialog.
        okay->setDefault(true);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        connect(okay, &QPushButton::clicked, &dialog, &QDialog::accept);
        page->addTableHeader(3, 1, {"f"});
        page->setControlsEnabled(true, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit *edit = rangeEdit(*page);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        // The page keeps Return in its range edit for itself, so the dialog is never accepted.
        QCOMPARE(accepted.count(), 0);
    }
};
TESSRA_TEST(TablePrintTest)

#include "TablePrintTest.moc"
