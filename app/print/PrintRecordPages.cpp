/*
 * Builds and keeps the record side of the print dialog. `addPage` either puts a no-database page
 * in place of a missing data file, or builds a `TablePrint` page for the data source and fills the
 * copies-field combo box; later calls only refresh the table data. In "Custom Print" the records
 * and copies to print come from one of two places, chosen by the combo index. At index 0 they come
 * from the table's own copies column; at a higher index each cell of that data column gives its
 * record's copies, capped at `kCopiesCap`. The result goes out through `selectionChanged` and
 * `printAllowed`. A busy indicator appears only if loading lasts past a delay, and `loadFinished`
 * removes it for good; `m_animationRemoved` keeps a pending timer from showing it again.
 */
#include "PrintRecordPages.h"

#include "DatabaseManager.h"
#include "IOManager.h"
#include "LoadingAnimation.h"
#include "Log.h"
#include "MySpinBox.h"
#include "NoDbWidget.h"
#include "PrintManagementForm.h"
#include "TablePrint.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// The delayed timer in addPage shows the busy indicator only when the table is still loading after
// this many milliseconds.
constexpr int kAnimationDelayMs = 1500;
// Pixels by which the busy indicator is raised above its computed centre.
constexpr int kAnimationLift = 63;
// The same cap the form uses for the total copies of one selection; `addCapped` and
// `columnSelection` keep the total at or below it.
constexpr int kCopiesCap = PrintManagementForm::kCopiesCap;

} // namespace

// The busy indicator exists from construction until `removeAnimation` or `deleteAnimation` deletes
// it; after that every animation call returns at its null check, so it can be shown at most
// through one load.
PrintRecordPages::PrintRecordPages(PrintManagementForm *form, QDialog *dialog)
    : QObject(dialog), ui(form), m_dialog(dialog), m_loadingAnimation(new LoadingAnimation(dialog))
{
}

void PrintRecordPages::placeAnimation()
{
    if (!m_loadingAnimation)
        return;
    const QRect dialog = m_dialog->frameGeometry();
    const QRect tab = ui->tablePrintWidget->frameGeometry();
    const QRect animation = m_loadingAnimation->frameGeometry();
    // Centres the indicator over the tab widget's width from the dialog's left edge, and half the
    // combined heights above the dialog's bottom. For example, bottom 700, tab height 400 and
    // indicator height 100 give y = 700 − 250 − 63 = 387.
    m_loadingAnimation->move(dialog.left() + (tab.width() - animation.width()) / 2,
                             dialog.bottom() - (animation.height() + tab.height()) / 2 - kAnimationLift);
}

void PrintRecordPages::removeAnimation()
{
    if (!m_loadingAnimation)
        return;
    m_loadingAnimation->hide();
    // Detached from the dialog before deletion, so the dialog no longer lists it among its
    // children.
    m_loadingAnimation->setParent(nullptr);
    m_loadingAnimation->stop();
    delete m_loadingAnimation;
    m_loadingAnimation = nullptr;
    // Read by the delayed timer in addPage, which then shows nothing even if it fires after the
    // load ended.
    m_animationRemoved = true;
}

void PrintRecordPages::showAnimation(bool show)
{
    if (!show) {
        // Hiding deletes the indicator rather than just hiding it, so a later
        // `showAnimation(true)` finds it null and does nothing.
        removeAnimation();
        return;
    }
    if (!m_loadingAnimation)
        return;
    placeAnimation();
    m_loadingAnimation->start();
    m_loadingAnimation->show();
}

void PrintRecordPages::deleteAnimation()
{
    // Deletes without hiding or stopping first, and sets the same flag so a pending timer cannot
    // show it.
    delete m_loadingAnimation;
    m_loadingAnimation = nullptr;
    m_animationRemoved = true;
}

QWidget *PrintRecordPages::pageNamed(const QString &part) const
{
    QTabWidget *tabs = ui->tablePrintWidget;
    // A substring match on the object name: "tablePrint_" finds "tablePrint_1", and the first
    // matching tab wins.
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget *page = tabs->widget(i); page && page->objectName().contains(part))
            return page;
    return nullptr;
}

TablePrint *PrintRecordPages::recordPage() const
{
    QTabWidget *tabs = ui->tablePrintWidget;
    QWidget *current = tabs->currentWidget();
    // When the current tab is not a record page, falls back to the tab at index 1; `qobject_cast`
    // yields null when that tab is missing or is not a `TablePrint`.
    if (current && current->objectName().contains(QLatin1String("tablePrint_")))
        return qobject_cast<TablePrint *>(current);
    return qobject_cast<TablePrint *>(tabs->widget(1));
}

void PrintRecordPages::addNoDatabasePage()
{
    // Adding twice is a no-op, so a repeated missing-file path leaves exactly one no-database
    // page.
    if (pageNamed(QStringLiteral("NoDbWidget")))
        return;
    auto *page = new NoDbWidget(ui->tablePrintWidget);
    page->setObjectName(QStringLiteral("NoDbWidget"));
    ui->tablePrintWidget->addTab(page, QCoreApplication::translate("PrintManagement", "No database"));
    // The no-database page is made the current tab.
    ui->tablePrintWidget->setCurrentIndex(0);
}

void PrintRecordPages::removeNoDatabasePage()
{
    QWidget *page = pageNamed(QStringLiteral("NoDbWidget"));
    if (!page)
        return;
    ui->tablePrintWidget->removeTab(ui->tablePrintWidget->indexOf(page));
    page->setParent(nullptr);
    delete page;
}

void PrintRecordPages::showDatabaseCtrl(bool show)
{
    QTabWidget *tabs = ui->tablePrintWidget;
    QWidget *page = tabs->currentWidget();
    // The no-database page when it is current, else the tab at index 1, is shown or hidden.
    if (!page || !page->objectName().contains(QLatin1String("NoDbWidget")))
        page = tabs->widget(1);
    if (page)
        page->setVisible(show);
    // Showing the no-database controls forbids printing; hiding them allows it.
    emit printAllowed(!show);
    LOG_TRACE("show = %d", int(show));
}

void PrintRecordPages::addPage(const QString &id, int printStartIndex)
{
    DatabaseManager *data = DatabaseManager::instance();
    if (!data->dataFileExists(id)) {
        addNoDatabasePage();
        showDatabaseCtrl(true);
        // With no data file the records spin box is pinned to 0..0.
        ui->printNumberSpinBox->setRange(0, 0);
        LOG_ERROR("No database");
        return;
    }
    removeNoDatabasePage();
    showDatabaseCtrl(false);
    ui->printNumberSpinBox->setMinimum(1);
    // Stored before the empty-columns check, so `columnSelection` and `rangeChanged` look up this
    // data source even if the build stops below.
    m_dataKey = id;
    const QString sheet = data->getSheetName(id);
    const QMap<QString, QStringList> columns = data->getMapColumnData(id);
    if (columns.isEmpty()) {
        LOG_ERROR("mapData.isEmpty()");
        return;
    }
    if (m_loadingAnimation) {
        m_animationRemoved = false;
        auto *timer = new QTimer(m_dialog);
        timer->setSingleShot(true);
        // The timer deletes itself when it fires; it shows the indicator only if `loadFinished`
        // has not removed it in the meantime.
        connect(timer, &QTimer::timeout, this, [this, timer] {
            timer->stop();
            timer->deleteLater();
            placeAnimation();
            if (!m_animationRemoved && m_loadingAnimation) {
                m_loadingAnimation->start();
                m_loadingAnimation->show();
            }
        });
        timer->start(kAnimationDelayMs);
    }
    QStringList fields = data->getFieldNameList(id);
    for (QString &field : fields)
        field.replace(QStringLiteral("$$Field$$"), QCoreApplication::translate("PrintManagement", "Field"));
    const int records = data->getRecordCount(id);
    const int columnCount = data->getColumnCount(id);

    // An existing record page only gets new data; its header, the combo box entries and the signal
    // connections from the first build stay, so they are not added twice.
    if (TablePrint *existing = qobject_cast<TablePrint *>(pageNamed(QStringLiteral("tablePrint_")))) {
        existing->setTabelData(columns);
        return;
    }
    QTabWidget *tabs = ui->tablePrintWidget;
    auto *page = new TablePrint(tabs);
    // The tab count at creation becomes the name suffix, and the style sheet below uses that name
    // as its id selector.
    page->setObjectName(QStringLiteral("tablePrint_%1").arg(tabs->count()));
    page->installEventFilter(m_dialog);
    page->setStyleSheet(QStringLiteral("#%1{background-color:#F5F7F9;}").arg(page->objectName()));
    page->addTableHeader(records, columnCount, fields);
    tabs->addTab(page, sheet);
    tabs->setCurrentIndex(0);
    page->setTabelData(columns);
    if (!fields.isEmpty()) {
        QComboBox *copiesField = ui->selectCopiesFieldComboBox;
        copiesField->addItems(fields);
        auto *completer = new QCompleter(fields, copiesField);
        completer->setFilterMode(Qt::MatchContains);
        copiesField->setCompleter(completer);
    }
    connect(page, &TablePrint::rangeValueChange, this, &PrintRecordPages::rangeChanged);
    connect(page, &TablePrint::clearFinished, this, &PrintRecordPages::clearFinished);
    connect(page, &TablePrint::insertFinished, this, &PrintRecordPages::loadFinished);

    // Caps the records spin box at the records left after the start index; for example, 50 records
    // starting at index 10 allow at most 40.
    ui->printNumberSpinBox->setMaximum(records - printStartIndex);
    // The page starts in the same state `showNumberMode` sets.
    page->setControlsEnabled(false, false);
    page->setRowCheckOptions(9, 1);
}

void PrintRecordPages::loadFinished()
{
    removeAnimation();
    // In "Custom Print" with the table's own copies column chosen, the selection is recomputed
    // once the table holds its rows.
    if (ui->rangeChosen() && ui->selectCopiesFieldComboBox->currentIndex() == 0)
        copiesFieldChanged(0);
}

void PrintRecordPages::applyPrintTableChecked()
{
    // When the print-table-checked option is 0, the header check state is cleared and printing is
    // forbidden until a range change allows it again.
    if (IOManager::instance()->readOptionConfig().printtablechecked != 0)
        return;
    if (TablePrint *page = recordPage())
        page->setHeaderCheckState(0);
    emit printAllowed(false);
}

void PrintRecordPages::showNumberMode()
{
    TablePrint *page = recordPage();
    if (!page)
        return;
    page->setControlsEnabled(false, false);
    page->setRowCheckOptions(9, 1);
    if (IOManager::instance()->readOptionConfig().printtablechecked == 0)
        page->setHeaderCheckState(0);
}

void PrintRecordPages::showRangeMode()
{
    TablePrint *page = recordPage();
    if (!page)
        return;
    page->setControlsEnabled(true, false);
    page->setRowCheckOptions(8, 16);
    applyPrintTableChecked();
    // Switches to the record tab only when there is more than one tab.
    if (ui->tablePrintWidget->count() > 1)
        ui->tablePrintWidget->setCurrentIndex(1);
    copiesFieldChanged(ui->selectCopiesFieldComboBox->currentIndex());
}

void PrintRecordPages::clearRecordPage(QWidget *dialog)
{
    if (auto *page = qobject_cast<TablePrint *>(pageNamed(QStringLiteral("tablePrint_"))))
        page->clearCtrl(dialog);
}

bool PrintRecordPages::columnCopies(const QString &entry, int *copies)
{
    // A leading zero refuses the entry, so "0" and "05" give no copies; "-2" parses but fails the
    // check below. "3" gives 3 copies.
    if (entry.isEmpty() || entry.startsWith(QLatin1Char('0')))
        return false;
    bool ok = false;
    const int n = entry.toInt(&ok);
    if (!ok || n < 1)
        return false;
    *copies = n;
    return true;
}

void PrintRecordPages::addCapped(Selection &selection, int row, int copies)
{
    // The record that reaches the cap gets what is left of it, so the job
    // never prints more than the total shown.
    const int room = kCopiesCap - selection.total;
    // `room` stays above zero because `columnSelection` stops once the total reaches the cap.
    selection.rows << row;
    selection.copies << std::min(copies, room);
    selection.total += std::min(copies, room);
}

PrintRecordPages::Selection PrintRecordPages::columnSelection(int index, const QList<int> &rows) const
{
    // The copies column is keyed by the combo index as a string; an unknown key yields an empty
    // column, so every row is skipped.
    const QStringList column = DatabaseManager::instance()->getMapColumnData(m_dataKey).value(QString::number(index));
    Selection selection;
    for (int row : rows) {
        if (selection.total >= kCopiesCap)
            break;
        int copies = 0;
        // Rows outside the column or with an invalid entry are left out. For example, rows 0, 1
        // and 2 with entries "2", "x" and "3" give rows [0, 2], copies [2, 3] and total 5.
        if (row < 0 || row >= column.size() || !columnCopies(column.at(row), &copies))
            continue;
        addCapped(selection, row, copies);
    }
    return selection;
}

void PrintRecordPages::copiesFieldChanged(int index)
{
    if (!ui->rangeChosen())
        return;
    TablePrint *page = recordPage();
    // Index 0 or no choice means the copies come from the table's own per-row copies, summed into
    // the total.
    if (index <= 0) {
        if (!page)
            return;
        page->setControlsEnabled(true, false);
        page->setRowCheckOptions(8, 16);
        applyPrintTableChecked();
        if (ui->tablePrintWidget->count() >= 2)
            ui->tablePrintWidget->setCurrentIndex(1);
        Selection selection;
        page->getSelectedRecords(selection.rows, selection.copies);
        for (int copies : selection.copies)
            selection.total += copies;
        emit selectionChanged(selection.rows, selection.copies, selection.total);
        return;
    }
    if (!page)
        return;
    page->setControlsEnabled(true, false);
    page->setRowCheckOptions(8, 1);
    applyPrintTableChecked();
    QList<int> rows;
    QList<int> unused;
    page->getSelectedRecords(rows, unused);
    // Sorted so the records are printed in table order whatever order they were checked in.
    std::sort(rows.begin(), rows.end());
    const Selection selection = columnSelection(index, rows);
    emit selectionChanged(selection.rows, selection.copies, selection.total);
}

void PrintRecordPages::rangeChanged(const QList<int> &rowList, const QList<int> &copiesList)
{
    if (!ui->rangeChosen())
        return;
    const int index = ui->selectCopiesFieldComboBox->currentIndex();
    Selection selection;
    if (index <= 0) {
        selection.rows = rowList;
        selection.copies = copiesList;
        for (int copies : copiesList)
            selection.total += copies;
    } else {
        const QStringList column =
            DatabaseManager::instance()->getMapColumnData(m_dataKey).value(QString::number(index));
        // A column shorter than the row list is ignored, and no signal is sent, so the previous
        // selection stands.
        if (column.size() < rowList.size())
            return;
        selection = columnSelection(index, rowList);
    }
    // Printing is allowed only when at least one copy was chosen.
    emit printAllowed(selection.total > 0);
    emit selectionChanged(selection.rows, selection.copies, selection.total);
}
