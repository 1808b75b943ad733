/*
 * Exercises VariablePrint, the prompt table with one editor per row, and the DateCombobox calendar
 * used by date rows. Each page calls initVariableTable, then addVariableInfo for each record, then
 * createVariableRows. Tests drive the editors, synthetic drag-and-drop events and the calendar
 * pop-up. They watch variableValueChanged and variableIndexChanged with QSignalSpy and read rows
 * back through the model and the vertical header.
 */
#include "CalendarMenu.h"
#include "CalendarWidget.h"
#include "DateCombobox.h"
#include "ItemManager.h"
#include "TestRegistry.h"
#include "VLineEdit.h"
#include "VariablePrint.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
const char dateFormat[] = "yyyy-MM-dd";

// fieldIndex, dataSourceType and shareFieldName default to 0, 0 and empty. The tests use type 3
// for date rows, and 0 or 2 for line-edit rows.
VariablePrint::VariableInfo *record(QObject *item, const QString &name, const QString &value, int promptIndex,
                                    int fieldIndex = 0, int type = 0, const QString &share = QString())
{
    auto *info = new VariablePrint::VariableInfo;
    info->item = item;
    info->promptName = name;
    info->value = value;
    info->promptIndex = promptIndex;
    info->fieldIndex = fieldIndex;
    info->dataSourceType = type;
    info->shareFieldName = share;
    info->dateFormat = QString::fromLatin1(dateFormat);
    return info;
}

std::unique_ptr<VariablePrint> page(const QList<VariablePrint::VariableInfo *> &records)
{
    auto result = std::make_unique<VariablePrint>();
    result->resize(400, 300);
    // The table is sized for the record count before any record is added; createVariableRows then
    // builds the rows and their editors.
    result->initVariableTable(records.size(), {"Prompt", "Value"});
    for (VariablePrint::VariableInfo *info : records)
        result->addVariableInfo(info);
    result->createVariableRows();
    return result;
}

QString nameAtDisplay(const VariablePrint &prompts, int visual)
{
    // Drags move the vertical header's sections rather than model rows, so the name shown at a
    // visual position is found through the header's logical index.
    const int row = prompts.tableView()->verticalHeader()->logicalIndex(visual);
    return prompts.model()->data(prompts.model()->index(row, 0)).toString();
}

// Drops the model row "dragged" onto the row "target", as a drag inside the table does.
void dropRowOnto(VariablePrint &prompts, int dragged, int target)
{
    QTableView *view = prompts.tableView();
    // The model builds the drag data from the dragged row's first-column index. Both events aim at
    // the centre of the target row's first cell.
    std::unique_ptr<QMimeData> data(prompts.model()->mimeData({prompts.model()->index(dragged, 0)}));
    const QPoint at = view->visualRect(prompts.model()->index(target, 0)).center();
    // The enter makes the viewport the drag's target, which the drop is delivered to.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
}

// The cell of the calendar's view that shows a day of the shown month.
QPoint dayCell(QCalendarWidget *calendar, const QDate &day)
{
    // The calendar's day grid is Qt's internal table view, found by object name; its cells hold
    // day numbers as text.
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QAbstractItemModel *model = view->model();
    QList<QModelIndex> hits;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toString() == QString::number(day.day()))
                hits.append(index);
        }
    }
    // A day missing from the grid gives a null point. Otherwise 14 is the split: day 3 takes its
    // first hit and day 28 its last.
    if (hits.isEmpty())
        return {};
    // Early days repeat at the end (next month), late days at the start (previous month).
    const QModelIndex cell = day.day() <= 14 ? hits.first() : hits.last();
    return view->visualRect(cell).center();
}

QWidget *calendarViewport(QCalendarWidget *calendar)
{
    return calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"))->viewport();
}
} // namespace

// The prompt page and its date picker.
class VariablePrintTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows are ordered by promptIndex, and records with equal indexes keep the order they were
    // added in. The promptIndex 1 record goes first, and its empty prompt name shows as "variate".
    void rowsFollowThePromptIndexStably()
    {
        QObject item;
        auto prompts = page({record(&item, "third", "3", 2), record(&item, "", "first", 1),
                             record(&item, "equal-a", "a", 2), record(&item, "equal-b", "b", 2)});
        QCOMPARE(prompts->model()->data(prompts->model()->index(0, 0)).toString(), QString("variate"));
        QCOMPARE(prompts->model()->data(prompts->model()->index(1, 0)).toString(), QString("third"));
        QCOMPARE(prompts->model()->data(prompts->model()->index(2, 0)).toString(), QString("equal-a"));
        QCOMPARE(prompts->model()->data(prompts->model()->index(3, 0)).toString(), QString("equal-b"));
        // editorAt counts display rows, so editor 0 belongs to the "first" value; its object name
        // carries that row number.
        auto *edit = qobject_cast<VLineEdit *>(prompts->editorAt(0));
        QVERIFY(edit);
        QCOMPARE(edit->objectName(), QString("lineEdit0"));
        QCOMPARE(edit->text(), QString("first"));
        QCOMPARE(prompts->model()->data(prompts->model()->index(0, 1), Qt::UserRole).toInt(), 0);
        QCOMPARE(prompts->tableView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void buildingReportsNothingTypingReportsAtOnce()
    {
        QObject item;
        QSignalSpy *spy = nullptr;
        auto prompts = std::make_unique<VariablePrint>();
        spy = new QSignalSpy(prompts.get(), &VariablePrint::variableValueChanged);
        prompts->initVariableTable(1, {"Prompt", "Value"});
        prompts->addVariableInfo(record(&item, "p", "start", 1, 4, 2));
        // A null record is accepted, and the build still completes with the one real row.
        prompts->addVariableInfo(nullptr);
        prompts->createVariableRows();
        QCOMPARE(spy->count(), 0);
        auto *edit = qobject_cast<VLineEdit *>(prompts->editorAt(0));
        edit->setText("typed");
        QCOMPARE(spy->count(), 1);
        // The signal carries the record's item, the new text, its dataSourceType and its
        // fieldIndex in that order: type 2 and fieldIndex 4 here.
        QCOMPARE(spy->last().at(0).value<QObject *>(), &item);
        QCOMPARE(spy->last().at(1).toString(), QString("typed"));
        QCOMPARE(spy->last().at(2).toInt(), 2);
        QCOMPARE(spy->last().at(3).toInt(), 4);
        delete spy;
    }

    void sharedFieldsMoveTogetherEachReportedOnce()
    {
        QObject first, second, lone;
        // "a" and "c" share the field name "shared". "c" is type 3, so its row, third by
        // promptIndex, holds a DateCombobox.
        auto prompts = page({record(&first, "a", "", 1, 0, 0, "shared"), record(&lone, "b", "", 2),
                             record(&second, "c", "", 3, 1, 3, "shared")});
        QSignalSpy changed(prompts.get(), &VariablePrint::variableValueChanged);
        qobject_cast<VLineEdit *>(prompts->editorAt(0))->setText("2026-01-02");
        // The edited record is reported first, then its sharing partner. The partner's editor
        // shows the same text, while the lone row stays empty.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).value<QObject *>(), &first);
        QCOMPARE(changed.at(1).at(0).value<QObject *>(), &second);
        QCOMPARE(changed.at(1).at(3).toInt(), 1);
        auto *picker = qobject_cast<DateCombobox *>(prompts->editorAt(2));
        QVERIFY(picker);
        QCOMPARE(picker->shownText(), QString("2026-01-02"));
        QCOMPARE(qobject_cast<VLineEdit *>(prompts->editorAt(1))->text(), QString());

        changed.clear();
        // Editing from the date side reverses the order: the picker's record is reported before
        // "a".
        picker->setShownText("2027-05-06");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).value<QObject *>(), &second);
        QCOMPARE(changed.at(1).at(0).value<QObject *>(), &first);
        QCOMPARE(qobject_cast<VLineEdit *>(prompts->editorAt(0))->text(), QString("2027-05-06"));
    }

    void dragsExchangeRowsAndWriteTheOrder()
    {
        QObject item;
        // "promptindexlist" holds, for each fieldIndex, the one-based display position of that
        // record; A, B and C have fieldIndex 0, 1 and 2.
        item.setProperty("promptindexlist", QVariant::fromValue(QList<int>{1, 2, 3}));
        auto prompts = page({record(&item, "A", "", 1, 0), record(&item, "B", "", 2, 1), record(&item, "C", "", 3, 2)});
        prompts->show();
        QVERIFY(QTest::qWaitForWindowExposed(prompts.get()));
        QSignalSpy reordered(prompts.get(), &VariablePrint::variableIndexChanged);

        // A drop exchanges the two rows rather than inserting one. A and C swap places, giving
        // positions 3, 2, 1 for A, B, C, and one reorder is reported.
        dropRowOnto(*prompts, 0, 2); // A onto C
        QCOMPARE(nameAtDisplay(*prompts, 0), QString("C"));
        QCOMPARE(nameAtDisplay(*prompts, 1), QString("B"));
        QCOMPARE(nameAtDisplay(*prompts, 2), QString("A"));
        QCOMPARE(item.property("promptindexlist").value<QList<int>>(), (QList<int>{3, 2, 1}));
        QCOMPARE(reordered.count(), 1);

        // Model row 1 is B, shown second, and model row 2 is C, now shown first. Exchanging them
        // gives B, C, A and the list {3, 1, 2}.
        dropRowOnto(*prompts, 1, 2); // B onto C
        QCOMPARE(nameAtDisplay(*prompts, 0), QString("B"));
        QCOMPARE(nameAtDisplay(*prompts, 1), QString("C"));
        QCOMPARE(nameAtDisplay(*prompts, 2), QString("A"));
        QCOMPARE(item.property("promptindexlist").value<QList<int>>(), (QList<int>{3, 1, 2}));
        QCOMPARE(reordered.count(), 2);

        dropRowOnto(*prompts, 1, 1); // onto itself
        QCOMPARE(reordered.count(), 2);
        QCOMPARE(item.property("promptindexlist").value<QList<int>>(), (QList<int>{3, 1, 2}));
        QCOMPARE(prompts->model()->rowCount(), 3); // the drop moved no model data
    }

    void returnLeavesTheEdit()
    {
        QObject item;
        auto prompts = page({record(&item, "p", "", 1)});
        prompts->show();
        // Waiting for the window to become active lets setFocus take effect before the typing.
        QVERIFY(QTest::qWaitForWindowActive(prompts.get()));
        auto *edit = qobject_cast<VLineEdit *>(prompts->editorAt(0));
        edit->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        QSignalSpy changed(prompts.get(), &VariablePrint::variableValueChanged);
        QTest::keyClicks(edit, "ab");
        // Each typed character reports once, so "ab" gives two signals.
        QCOMPARE(changed.count(), 2);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return moves focus away from the edit and keeps its text.
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), QString("ab"));
    }

    void dateRowShowsItsValueAndFormat()
    {
        QObject item;
        auto prompts = page({record(&item, "day", "2020-02-03", 1, 0, 3)});
        auto *picker = qobject_cast<DateCombobox *>(prompts->editorAt(0));
        QVERIFY(picker);
        QCOMPARE(picker->objectName(), QString("dateCombobox0"));
        // The value is the picker's only item. Type 3 gives both the date picker and UserRole 1 on
        // the value cell, where a line-edit row has 0.
        QCOMPARE(picker->count(), 1);
        QCOMPARE(picker->currentText(), QString("2020-02-03"));
        QCOMPARE(picker->property("dateFormat").toString(), QString(dateFormat));
        QCOMPARE(prompts->model()->data(prompts->model()->index(0, 1), Qt::UserRole).toInt(), 1);
    }

    // Today is selected before the first pop-up: clicking it still picks it.
    void todayIsPickableAndClearEmpties()
    {
        QObject item;
        auto prompts = page({record(&item, "day", "", 1, 0, 3)});
        prompts->show();
        QVERIFY(QTest::qWaitForWindowExposed(prompts.get()));
        auto *picker = qobject_cast<DateCombobox *>(prompts->editorAt(0));
        QCalendarWidget *calendar = picker->calendarMenu()->calendarWidget()->calendar();
        // Today is already selected before the pop-up first opens, so the first pick is of a date
        // the calendar already holds, and it must still set the text and report once.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QSignalSpy changed(prompts.get(), &VariablePrint::variableValueChanged);
        QSignalSpy clicked(picker, &DateCombobox::clickSignal);

        bool menuShown = false;
        // Clicking the picker opens the calendar menu, and that click returns only after the menu
        // closes, as menuShown being true afterwards shows. The day click is therefore queued on a
        // timer that fires while the menu is open.
        QTimer::singleShot(100, picker, [&] {
            menuShown = picker->calendarMenu()->menu()->isVisible();
            QTest::mouseClick(calendarViewport(calendar), Qt::LeftButton, {}, dayCell(calendar, QDate::currentDate()));
        });
        // If the day click does not close the menu, this timer closes it so the click above can
        // return.
        QTimer::singleShot(3000, picker, [&] { picker->calendarMenu()->menu()->close(); });
        QTest::mouseClick(picker, Qt::LeftButton);
        QVERIFY(menuShown);
        QCOMPARE(clicked.count(), 1);
        const QString today = ItemManager::formatDate(QDate::currentDate(), dateFormat);
        QCOMPARE(picker->shownText(), today);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(1).toString(), today);
        QVERIFY(prompts->tableView()->selectionModel()->isRowSelected(0, {}));

        // Another day, reported once although it changes the selection too.
        const QDate other = QDate::currentDate().day() == 10 ? QDate::currentDate().addDays(1)
                                                              : QDate(QDate::currentDate().year(),
                                                                      QDate::currentDate().month(), 10);
        // other is day 10 of this month, or the 11th when today is the 10th. Either way it differs
        // from today, lies in the shown month, and takes dayCell's first hit.
        QTimer::singleShot(100, picker, [&] {
            QTest::mouseClick(calendarViewport(calendar), Qt::LeftButton, {}, dayCell(calendar, other));
        });
        QTimer::singleShot(3000, picker, [&] { picker->calendarMenu()->menu()->close(); });
        QTest::mouseClick(picker, Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(picker->shownText(), ItemManager::formatDate(other, dateFormat));

        bool closedByClear = false;
        QTimer::singleShot(100, picker, [&] {
            // Clear empties the shown text, closes the menu and reports the empty value.
            picker->calendarMenu()->calendarWidget()->clearButton()->click();
            closedByClear = !picker->calendarMenu()->menu()->isVisible();
        });
        QTimer::singleShot(3000, picker, [&] { picker->calendarMenu()->menu()->close(); });
        QTest::mouseClick(picker, Qt::LeftButton);
        QVERIFY(closedByClear);
        QCOMPARE(picker->shownText(), QString());
        QCOMPARE(changed.last().at(1).toString(), QString());
        QCOMPARE(calendar->selectedDate(), other); // the calendar keeps its day
    }
};
TESSRA_TEST(VariablePrintTest)

#include "VariablePrintTest.moc"
