/*
 * Builds the record-picking page and keeps its selection report in step with the table.
 * addTableHeader creates a model whose column 0 holds the check cell, column 1 the copies spin box
 * and columns 2 onwards the fields. The check cell is stored under Qt::UserRole as the list
 * {state, enabled}, and each field cell as {value} or {value, matched key}. setTabelData queues
 * the page on RecordFillQueue, which calls fillBatch turn by turn until it returns true and then
 * calls endFillPass. Spin boxes are created only for the rows in the scrolled-to window. Every
 * change goes through selection() and is reported with rangeValueChange. clearCtrl stops the fill
 * and deletes the spin boxes on a timer.
 */
#include "TablePrint.h"

#include "CellTextDelegate.h"
#include "CheckBoxDelegate.h"
#include "Log.h"
#include "MessageWidget.h"
#include "MySpinBox.h"
#include "RecordFillQueue.h"
#include "SearchFieldComboBox.h"
#include "TableHeaderView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int rowHeight = 25;
// The number of unhidden rows, counted from the scroll position, that get their check cell
// refreshed and a spin box made.
constexpr int windowRows = 50;
// Spin boxes deleted per teardown tick.
constexpr int teardownRows = 50;
constexpr int teardownIntervalMs = 500;
// A batch ends once it has run this long, so no turn stalls the event loop.
constexpr qint64 batchBudgetMs = 8;
// The fill reads the clock only once every this many cells, which keeps the cost of the time
// checks small.
constexpr int clockCheckCells = 64;
constexpr int errorMessageKind = 1;

const char spinBoxStyle[] =
    "QSpinBox{background:transparent;width:50px;height:24px;border-style:none;font-size: 12px;color: #676F77;}"
    "QSpinBox::up-button{padding-top:2px;width: 20px;height:11px;image:url(:/pcicon/proWidget/upArrowBlack.png);}"
    "QSpinBox::down-button{padding-bottom:2px;width:20px;height:10px;"
    "image:url(:/pcicon/proWidget/downArrowBlack.png);}";

bool isReturnKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// One comma-separated part of a range text: a record or a span of records.
struct RangePart
{
    int first = 0;
    int last = 0;
    bool matches(int record) const { return first <= record && record <= last; }
};

// Parts of a range text; false when the text is not a valid range.
bool parseRange(const QString &text, QList<RangePart> &parts)
{
    // A leading hyphen is refused. A piece with more than one hyphen, or with a span whose end is
    // below its start, makes the whole text invalid. For example, "1,3,5-12" gives {1,1}, {3,3}
    // and {5,12}, "5-3" and "1-2-3" fail, and an empty piece turns into {0,0}, which matches no
    // record.
    if (text.startsWith(QLatin1Char('-')))
        return false;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList pieces = part.split(QLatin1Char('-'));
        if (pieces.size() == 1) {
            const int record = pieces.at(0).toInt();
            parts.append({record, record});
        } else if (pieces.size() == 2 && pieces.at(1).toInt() >= pieces.at(0).toInt()) {
            parts.append({pieces.at(0).toInt(), pieces.at(1).toInt()});
        } else {
            return false;
        }
    }
    return true;
}

QString runText(int start, int end)
{
    // For example, runText(3, 3) gives "3" and runText(5, 12) gives "5-12".
    return start == end ? QString::number(start) : QStringLiteral("%1-%2").arg(start).arg(end);
}
} // namespace

TablePrint::TablePrint(QWidget *parent) : QWidget(parent)
{
    setupUi();
    if (parent)
        resize(parent->size());
    // Both boxes act on focus-out through eventFilter as well as on Return.
    m_editSearchKey->installEventFilter(this);
    m_editSelectRange->installEventFilter(this);
    connect(m_editSearchKey, &QLineEdit::returnPressed, this, &TablePrint::searchColumnField);
    connect(m_btnSearch, &QPushButton::clicked, this, &TablePrint::searchColumnField);
    connect(m_editSelectRange, &QLineEdit::returnPressed, this, &TablePrint::itemRangeToSelectItem);
}

TablePrint::~TablePrint()
{
    LOG_TRACE("%s", "");
    // A fill batch that still runs sees the abort flag, ends the pass and does not report it.
    m_abort = true;
    RecordFillQueue::instance()->remove(this);
    if (m_teardownTimer)
        m_teardownTimer->stop();
    // The timer has no parent, so it is deleted here.
    delete m_teardownTimer;
    LOG_TRACE("%s", "exit");
}

void TablePrint::setupUi()
{
    setObjectName(QStringLiteral("TablePrint"));
    resize(519, 435);
    m_horizontalLayout_3 = new QHBoxLayout(this);
    m_horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_horizontalLayout_3->setSpacing(0);
    m_horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_bgWidget = new QWidget(this);
    m_bgWidget->setObjectName(QStringLiteral("bgWidget"));
    m_horizontalLayout_3->addWidget(m_bgWidget);

    auto *verticalLayout = new QVBoxLayout(m_bgWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(8, 8, 8, 8);

    auto *searchRow = new QHBoxLayout();
    searchRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    searchRow->setSpacing(10);
    m_searchkeyBgWidget = new QWidget(m_bgWidget);
    m_searchkeyBgWidget->setObjectName(QStringLiteral("searchkeyBgWidget"));
    auto *searchKeyLayout = new QHBoxLayout(m_searchkeyBgWidget);
    searchKeyLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    searchKeyLayout->setSpacing(0);
    searchKeyLayout->setContentsMargins(0, 1, 0, 1);
    m_searchFieldName = new SearchFieldComboBox(m_searchkeyBgWidget);
    m_searchFieldName->setObjectName(QStringLiteral("searchFieldName"));
    m_searchFieldName->setFixedWidth(102);
    searchKeyLayout->addWidget(m_searchFieldName);
    m_editSearchKey = new QLineEdit(m_searchkeyBgWidget);
    m_editSearchKey->setObjectName(QStringLiteral("editSearchKey"));
    searchKeyLayout->addWidget(m_editSearchKey);
    searchRow->addWidget(m_searchkeyBgWidget);
    m_btnSearch = new QPushButton(m_bgWidget);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    searchRow->addWidget(m_btnSearch);
    verticalLayout->addLayout(searchRow);

    m_tableView = new QTableView(m_bgWidget);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    verticalLayout->addWidget(m_tableView);

    auto *rangeRow = new QHBoxLayout();
    rangeRow->setObjectName(QStringLiteral("horizontalLayout"));
    rangeRow->setSpacing(6);
    m_selectRecordText = new QLabel(m_bgWidget);
    m_selectRecordText->setObjectName(QStringLiteral("selectRecordText"));
    rangeRow->addWidget(m_selectRecordText);
    m_recordPage = new QLabel(m_bgWidget);
    m_recordPage->setObjectName(QStringLiteral("recordPage"));
    // A placeholder until addTableHeader writes the real counts.
    m_recordPage->setText(QStringLiteral("1/100"));
    rangeRow->addWidget(m_recordPage);
    m_editSelectRange = new QLineEdit(m_bgWidget);
    m_editSelectRange->setObjectName(QStringLiteral("editSelectRange"));
    // Typing is limited to digits, commas and hyphens; the structure of the text is checked by
    // parseRange.
    m_editSelectRange->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9,-]+$")), m_editSelectRange));
    rangeRow->addWidget(m_editSelectRange);
    verticalLayout->addLayout(rangeRow);
    retranslateUi();
}

void TablePrint::retranslateUi()
{
    setWindowTitle(tr("TablePrint"));
    m_btnSearch->setText(tr("Search"));
    m_selectRecordText->setText(tr("The selected record:"));
    // Column 1's header exists only after addTableHeader has built the model.
    if (m_model && m_model->columnCount() > 1)
        m_model->setHeaderData(1, Qt::Horizontal, tr("Copies"));
}

void TablePrint::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

int TablePrint::textWidth(const QString &text, int flags)
{
    const QFontMetrics metrics(QApplication::font());
    // An empty rectangle makes itemTextRect return the text's natural size in the application
    // font; callers add 15 pixels of padding.
    return QApplication::style()->itemTextRect(metrics, QRect(), flags, true, text).width();
}

void TablePrint::addTableHeader(int recordCount, int fieldCount, const QStringList &fieldNames)
{
    if (recordCount <= 0 && fieldCount <= 0) {
        LOG_TRACE("%s", "");
        return;
    }
    // Only one of the counts can be negative here, and it is clamped to zero.
    recordCount = qMax(recordCount, 0);
    fieldCount = qMax(fieldCount, 0);
    m_fieldCount = fieldCount;
    m_searchFieldName->setFieldList(fieldNames);
    connect(m_searchFieldName, &SearchFieldComboBox::selectItemChange, this, &TablePrint::setSearchFields);
    // By default every field takes part in the search.
    m_searchFields.clear();
    for (int field = 0; field < fieldCount; ++field)
        m_searchFields.append(field);

    m_header = new TableHeaderView(Qt::Horizontal, m_tableView);
    m_tableView->setHorizontalHeader(m_header);
    m_header->setStretchLastSection(true);
    // The check column is narrower than the style's smallest section.
    m_header->setMinimumSectionSize(20);
    // Starts as checked, to match the fill, which checks each row it reaches unless the row
    // already has a state.
    m_header->setCheckState(2);

    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Two fixed columns, the check cell and the copies, come before the fields.
    m_model = new QStandardItemModel(recordCount, fieldCount + 2, this);
    m_tableView->setModel(m_model);
    // One slot per row, all null until ensureSpinBox fills them; teardownTick walks the same
    // vector.
    m_spinBoxes = QVector<MySpinBox *>(recordCount, nullptr);

    QStringList labels{QString(), tr("Copies")};
    for (int field = 0; field < fieldCount; ++field)
        labels.append(fieldNames.value(field));
    m_model->setHorizontalHeaderLabels(labels);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->setColumnWidth(0, 30);
    m_tableView->setColumnWidth(1, 47);
    for (int column = 2; column < labels.size(); ++column)
        m_tableView->setColumnWidth(column, textWidth(labels.at(column)) + 15);

    m_checkDelegate = new CheckBoxDelegate(this);
    m_tableView->setItemDelegateForColumn(0, m_checkDelegate);
    connect(m_checkDelegate, &CheckBoxDelegate::clicked, this, &TablePrint::itemCheckBoxStateChanged);
    m_textDelegate = new CellTextDelegate(this);
    for (int column = 2; column < labels.size(); ++column)
        m_tableView->setItemDelegateForColumn(column, m_textDelegate);

    m_tableView->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    connect(m_header, &TableHeaderView::headCheckBoxToggled, this, &TablePrint::headCheckBoxToggled);
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TablePrint::tableViewVerticalScrollBar);

    setSelectionText(recordCount, recordCount, QStringLiteral("1-%1").arg(recordCount));
    // Forced because m_controlsEnabled already starts false: without force the call would return
    // at once and leave the widgets and the header box enabled.
    setControlsEnabled(false, true);
}

void TablePrint::setSelectionText(int checked, int total, const QString &rangeText)
{
    m_recordPage->setText(QStringLiteral("%1/%2").arg(checked).arg(total));
    m_editSelectRange->setText(rangeText);
}

void TablePrint::setControlsEnabled(bool enable, bool force)
{
    if (enable == m_controlsEnabled && !force)
        return;
    m_controlsEnabled = enable;
    m_editSearchKey->setEnabled(enable);
    m_searchFieldName->setEnabled(enable);
    m_btnSearch->setEnabled(enable);
    m_editSelectRange->setEnabled(enable);
    if (m_header)
        m_header->setCheckBoxEnabled(enable);
}

void TablePrint::setRowCheckOptions(int mode, int flags)
{
    m_rowMode = mode;
    m_copiesEnabled = (flags & 16) != 0;
    // Re-runs the window refresh so the visible rows take on the new wanted check cell and copies
    // state.
    tableViewVerticalScrollBar(m_tableView->verticalScrollBar()->value());
}

void TablePrint::setHeaderCheckState(int state)
{
    if (state != 0 && state != 2)
        return;
    if (m_header)
        m_header->setCheckState(state);
    // The header box is set first, and then the state is applied to every row and reported.
    headCheckBoxToggled(state == 2);
}

// ---- Check cells and copies ------------------------------------------------

TablePrint::CheckCell TablePrint::checkCell(int row) const
{
    const QVariantList value = m_model->data(m_model->index(row, 0), Qt::UserRole).toList();
    // A row the fill has not reached yet has no data, so present stays false and state and enabled
    // read 0.
    if (value.size() != 2)
        return {};
    return {value.at(0).toInt(), value.at(1).toInt(), true};
}

void TablePrint::setCheckCell(int row, int state, int enabled)
{
    m_model->setData(m_model->index(row, 0), QVariantList{state, enabled}, Qt::UserRole);
}

void TablePrint::setCheckState(int row, int state)
{
    const CheckCell cell = checkCell(row);
    // The enabled flag is kept; a row without a check cell yet takes the page's enabled state.
    setCheckCell(row, state, cell.present ? cell.enabled : int(m_controlsEnabled));
}

TablePrint::CheckCell TablePrint::wantedCheckCell() const
{
    // For example, mode 8 gives checked and enabled, mode 1 gives unchecked and locked, and mode 2
    // gives unchecked and enabled.
    return {(m_rowMode & 8) ? 2 : 0, (m_rowMode & 1) ? 0 : 1, true};
}

int TablePrint::copiesOf(int row) const
{
    const MySpinBox *spinBox = m_spinBoxes.value(row);
    // A row without a spin box counts as one copy.
    return spinBox ? spinBox->text().toInt() : 1;
}

MySpinBox *TablePrint::spinBoxAt(int row) const
{
    return m_spinBoxes.value(row);
}

int TablePrint::spinBoxCount() const
{
    return int(std::count_if(m_spinBoxes.cbegin(), m_spinBoxes.cend(), [](MySpinBox *box) { return box; }));
}

MySpinBox *TablePrint::ensureSpinBox(int row)
{
    if (MySpinBox *existing = m_spinBoxes.value(row))
        return existing;
    auto *spinBox = new MySpinBox(m_tableView);
    spinBox->setObjectName(QStringLiteral("spinBox%1").arg(m_spinBoxCounter++));
    // The range starts at 1, so a spin box never reports 0; copiesSpinBoxValueChanged relies on
    // this.
    spinBox->setRange(1, 999);
    spinBox->setValue(1);
    spinBox->setAlignment(Qt::AlignCenter);
    spinBox->setStyleSheet(QString::fromLatin1(spinBoxStyle));
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &TablePrint::copiesSpinBoxValueChanged);
    m_tableView->setIndexWidget(m_model->index(row, 1), spinBox);
    m_spinBoxes[row] = spinBox;
    return spinBox;
}

TablePrint::Selection TablePrint::selection() const
{
    Selection result;
    if (!m_model)
        return result;
    const int rows = m_model->rowCount();
    QStringList pieces;
    int runStart = -1;
    // Hidden rows are neither counted as visible nor selected, and they end any run. The range
    // text is 1-based. For example, with five rows where rows 0 to 2 and 4 are checked, row 3
    // closes the run as "1-3" and the end of the loop adds "5", giving "1-3,5".
    for (int row = 0; row < rows; ++row) {
        const bool hidden = m_tableView->isRowHidden(row);
        const CheckCell cell = hidden ? CheckCell{} : checkCell(row);
        if (!hidden)
            ++result.visible;
        if (!hidden && cell.present && cell.state == 2) {
            result.rows.append(row);
            result.copies.append(copiesOf(row));
            if (runStart < 0)
                runStart = row;
        } else if (runStart >= 0) {
            pieces.append(runText(runStart + 1, row));
            runStart = -1;
        }
    }
    if (runStart >= 0)
        pieces.append(runText(runStart + 1, rows));
    result.rangeText = pieces.join(QLatin1Char(','));
    return result;
}

void TablePrint::getSelectedRecords(QList<int> &rows, QList<int> &copies) const
{
    const Selection current = selection();
    rows.append(current.rows);
    copies.append(current.copies);
}

void TablePrint::itemCheckBoxStateChanged(bool checked, int row, int)
{
    if (!m_model)
        return;
    const Selection current = selection();
    // The row and state go out as they were passed in; the counts and the range text come from a
    // fresh selection.
    emit itemSelectChange(row, checked ? 1 : 0);
    setSelectionText(current.rows.size(), m_model->rowCount(), current.rangeText);
    emit rangeValueChange(current.rows, current.copies);
    if (m_header) {
        const int count = current.rows.size();
        // The header shows 0 when nothing is checked, 2 when every visible row is checked and 1
        // otherwise.
        m_header->setCheckState(count == 0 ? 0 : (count == current.visible ? 2 : 1));
    }
}

void TablePrint::copiesSpinBoxValueChanged(int value)
{
    const Selection current = selection();
    // A real spin-box value is always at least 1, so a value of 0 comes only from a direct call
    // and forces a report even when nothing is checked.
    if (!current.rows.isEmpty() || value == 0)
        emit rangeValueChange(current.rows, current.copies);
}

void TablePrint::headCheckBoxToggled(bool checked)
{
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows; ++row)
        setCheckState(row, checked ? 2 : 0);
    // Both modes clear bit 0, so the rows become enabled. Later window refreshes and search
    // matches then keep the header's choice.
    m_rowMode = checked ? 8 : 2;
    if (checked)
        setSelectionText(rows, rows, QStringLiteral("1-%1").arg(rows));
    else
        setSelectionText(0, rows, QString());
    // Reports the rows and copies once, even when none are checked.
    copiesSpinBoxValueChanged(0);
    // Reports again and resets the page text and header state from the visible rows only,
    // replacing the text set just above when rows are hidden.
    itemCheckBoxStateChanged(checked, 0, 0);
}

void TablePrint::tableViewVerticalScrollBar(int minValue)
{
    if (!m_model)
        return;
    const QScrollBar *bar = m_tableView->verticalScrollBar();
    int start = minValue;
    // The scroll value is taken as the first row. At the bottom of the scroll range, the window
    // starts one row earlier.
    if (bar->value() == bar->maximum() && minValue > 0)
        --start;
    const CheckCell wanted = wantedCheckCell();
    const int rows = m_model->rowCount();
    int taken = 0;
    for (int row = qMax(start, 0); row < rows && taken < windowRows; ++row) {
        if (m_tableView->isRowHidden(row))
            continue;
        ++taken;
        const CheckCell cell = checkCell(row);
        if (!cell.present || cell.enabled != wanted.enabled || cell.state == wanted.state)
            setCheckCell(row, wanted.state, wanted.enabled);
        // Creates a spin box for each of these rows, even ones whose check cell was left alone.
        ensureSpinBox(row)->setEnabled(m_copiesEnabled);
    }
}

// ---- Search and range ------------------------------------------------------

void TablePrint::setSearchFields(const QList<int> &fields)
{
    m_searchFields = fields;
    // With no field chosen, the button is disabled and the search below shows every row.
    m_btnSearch->setEnabled(!fields.isEmpty());
    runSearch(m_editSearchKey->text());
}

void TablePrint::searchColumnField()
{
    runSearch(m_editSearchKey->text());
}

void TablePrint::runSearch(const QString &key)
{
    if (!m_model)
        return;
    const int rows = m_model->rowCount();
    // An empty key or an empty field list shows every row again and clears every mark.
    const bool searching = !key.isEmpty() && !m_searchFields.isEmpty();
    const CheckCell wanted = wantedCheckCell();
    for (int row = 0; row < rows; ++row) {
        bool found = false;
        for (int field = 0; field < m_fieldCount; ++field) {
            const QModelIndex index = m_model->index(row, field + 2);
            const QStringList value = index.data(Qt::UserRole).toStringList();
            if (value.isEmpty())
                continue;
            QStringList marked{value.at(0)};
            // The match is case-sensitive. For example, key "ab" in "xabc" stores {"xabc", "ab"};
            // a cell that does not match goes back to {"xabc"}.
            if (searching && m_searchFields.contains(field) && value.at(0).contains(key)) {
                marked.append(key);
                found = true;
            }
            // Writing only changed cells keeps the model from signalling a change for every cell
            // on each search.
            if (marked != value)
                m_model->setData(index, marked, Qt::UserRole);
        }
        const bool hide = searching && !found;
        if (m_tableView->isRowHidden(row) != hide)
            m_tableView->setRowHidden(row, hide);
        if (searching && found) {
            // Matched rows take the page's wanted check cell, so a search can change which rows
            // are checked.
            setCheckCell(row, wanted.state, wanted.enabled);
            // Spin boxes of rows out of sight are made by the window refresh.
            if (MySpinBox *spinBox = m_spinBoxes.value(row))
                spinBox->setEnabled(m_controlsEnabled);
        }
    }
    // Recomputes and reports the selection of the rows that are now visible, and then refreshes
    // the spin boxes for the new window.
    itemCheckBoxStateChanged(true, 0, 0);
    tableViewVerticalScrollBar(m_tableView->verticalScrollBar()->value());
}

void TablePrint::itemRangeToSelectItem()
{
    const QString text = m_editSelectRange->text();
    // The guard stops a second run while the error message is open.
    if (text.isEmpty() || !m_model || m_inRangeEntry)
        return;
    QList<RangePart> parts;
    if (!parseRange(text, parts)) {
        // The box takes the focus, which would run this again from the focus-out.
        m_inRangeEntry = true;
        MessageWidget::instance()->showMessage(tr("Invalid record selection range.\nFor example enter:1,3,5-12"),
                                               errorMessageKind);
        m_inRangeEntry = false;
        return;
    }
    const int rows = m_model->rowCount();
    int lastMatch = -1;
    for (int row = 0; row < rows; ++row) {
        const bool match = std::any_of(parts.cbegin(), parts.cend(),
                                       [row](const RangePart &part) { return part.matches(row + 1); });
        // Records are 1-based, so "2-3" checks rows 1 and 2. Hidden rows are set too, but
        // selection() leaves them out.
        setCheckState(row, match ? 2 : 0);
        if (match)
            lastMatch = row;
    }
    if (lastMatch >= 0)
        itemCheckBoxStateChanged(true, lastMatch, 0);
    else
        itemCheckBoxStateChanged(false, 0, 0);
}

// ---- Events ----------------------------------------------------------------

bool TablePrint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_editSearchKey)
            runSearch(m_editSearchKey->text());
        else if (watched == m_editSelectRange)
            itemRangeToSelectItem();
    }
    // The event is never consumed, so the boxes still lose focus normally.
    return QWidget::eventFilter(watched, event);
}

void TablePrint::keyPressEvent(QKeyEvent *event)
{
    const QWidget *focus = QApplication::focusWidget();
    if (isReturnKey(event) && (focus == m_editSearchKey || focus == m_editSelectRange)) {
        // Return in either box is stopped here so it does not reach the parents; the box's
        // returnPressed has already done the work.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Fill ------------------------------------------------------------------

void TablePrint::setTabelData(const QMap<QString, QStringList> &columns)
{
    m_pending = columns;
    LOG_TRACE("%s", "The startup thread loads the data.");
    // A queued page is not queued a second time; the running pass just starts over.
    if (RecordFillQueue::instance()->isQueued(this)) {
        // New columns while a pass is queued or running: it starts over with them.
        restartPass();
        return;
    }
    restartPass();
    RecordFillQueue::instance()->enqueue(this);
}

void TablePrint::restartPass()
{
    m_phase = FillPhase::Rows;
    m_fillRow = 0;
    // QMap keys come in string order, so "10" is filled before "2"; only the order of filling
    // changes.
    m_fillKeys = m_pending.keys();
    m_fillKey = 0;
    m_fillValue = 0;
    m_fillWidth = 0;
}

bool TablePrint::isFilling() const
{
    return RecordFillQueue::instance()->isQueued(this);
}

bool TablePrint::fillBatch()
{
    if (m_abort || !m_model) {
        if (!m_model)
            LOG_TRACE("%s", "");
        // Setting the abort flag as well keeps endFillPass from reporting a pass that never
        // finished.
        m_phase = FillPhase::Done;
        m_abort = true;
        return true;
    }
    QElapsedTimer clock;
    clock.start();
    // A batch that finishes the rows goes straight on to the columns on the same clock.
    if (m_phase == FillPhase::Rows && !fillRowsBatch(clock))
        return false;
    if (m_phase == FillPhase::Columns && !fillColumnsBatch(clock))
        return false;
    m_phase = FillPhase::Done;
    return true;
}

bool TablePrint::fillRowsBatch(const QElapsedTimer &clock)
{
    const int rows = m_model->rowCount();
    QHeaderView *vertical = m_tableView->verticalHeader();
    for (int done = 1; m_fillRow < rows; ++done) {
        if (vertical->sectionSize(m_fillRow) != rowHeight)
            vertical->resizeSection(m_fillRow, rowHeight);
        // A state set before the fill reached the row (a header toggle) stays.
        const CheckCell cell = checkCell(m_fillRow);
        // Rows the fill reaches without a state become checked. Every row takes the page's current
        // enabled state.
        setCheckCell(m_fillRow, cell.present ? cell.state : 2, int(m_controlsEnabled));
        ++m_fillRow;
        // The row is stepped before the check, so the next batch resumes at the first row not yet
        // done. For example, with 200 rows the clock is read after 64, 128 and 192 rows.
        if (done % clockCheckCells == 0 && m_fillRow < rows && clock.elapsed() >= batchBudgetMs)
            return false;
    }
    m_phase = FillPhase::Columns;
    return true;
}

bool TablePrint::fillColumnsBatch(const QElapsedTimer &clock)
{
    const int rows = m_model->rowCount();
    int done = 0;
    while (m_fillKey < m_fillKeys.size()) {
        const QString &key = m_fillKeys.at(m_fillKey);
        const QStringList values = m_pending.value(key);
        // Key "1" maps to column 2. A key that does not parse gives column 1 and is skipped by the
        // bound below, as are keys past the last field.
        const int column = key.toInt() - 1 + 2;
        // The width is read once per column and carried across batches, so a column can be split
        // over several turns.
        if (m_fillValue == 0)
            m_fillWidth = m_tableView->columnWidth(column);
        // Values past the last row are ignored.
        const int last = column >= 2 && column < m_model->columnCount() ? qMin(values.size(), rows) : 0;
        int width = m_fillWidth;
        bool outOfTime = false;
        while (m_fillValue < last) {
            const QString &value = values.at(m_fillValue);
            width = qMax(width, textWidth(value) + 15);
            m_model->setData(m_model->index(m_fillValue, column), QStringList{value}, Qt::UserRole);
            ++m_fillValue;
            if (++done % clockCheckCells == 0 && clock.elapsed() >= batchBudgetMs) {
                outOfTime = true;
                break;
            }
        }
        // Columns only grow, to the widest text seen plus 15 pixels.
        if (width > m_fillWidth) {
            m_fillWidth = width;
            m_tableView->setColumnWidth(column, width);
        }
        if (outOfTime && m_fillValue < last)
            return false;
        ++m_fillKey;
        m_fillValue = 0;
        // When time runs out on a column's last value, the key still advances; the pass ends here
        // only if no key remains.
        if (outOfTime)
            return m_fillKey >= m_fillKeys.size();
    }
    return true;
}

void TablePrint::endFillPass()
{
    // An aborted pass keeps its pending data and reports nothing.
    if (m_abort)
        return;
    m_pending.clear();
    m_fillKeys.clear();
    emit insertFinished();
    LOG_TRACE("%s", "finished.");
}

// ---- Teardown --------------------------------------------------------------

void TablePrint::clearCtrl(QWidget *owner)
{
    LOG_TRACE("%s", "");
    m_abort = true;
    // A later call starts the teardown again from row 0.
    m_teardownCursor = 0;
    if (!owner)
        return;
    m_teardownOwner = owner;
    if (!m_teardownTimer) {
        // Created once and reused, with a 500 ms interval between ticks.
        m_teardownTimer = new QTimer;
        m_teardownTimer->setInterval(teardownIntervalMs);
        connect(m_teardownTimer, &QTimer::timeout, this, &TablePrint::teardownTick);
    }
    m_teardownTimer->start();
}

// Only rows holding a spin box count towards a batch: walking every row fifty
// at a time would keep a closing dialog waiting for minutes on a large source.
void TablePrint::teardownTick()
{
    const int rows = m_spinBoxes.size();
    for (int removed = 0; removed < teardownRows && m_teardownCursor < rows; ++m_teardownCursor) {
        if (MySpinBox *spinBox = m_spinBoxes.at(m_teardownCursor)) {
            m_spinBoxes[m_teardownCursor] = nullptr;
            delete spinBox;
            ++removed;
        }
    }
    // Skipping the empty slots that follow lets the last batch finish at once instead of waiting
    // one more tick. For example, 120 spin boxes take three ticks: 50, 50 and 20.
    while (m_teardownCursor < rows && !m_spinBoxes.at(m_teardownCursor))
        ++m_teardownCursor;
    if (m_teardownCursor < rows)
        return;
    m_teardownTimer->stop();
    // Emits the owner through a QPointer, which is null if the owner has been deleted since
    // clearCtrl.
    emit clearFinished(m_teardownOwner);
}
