/*
 * Builds the prompt table of the print dialog. initVariableTable must come first: it makes the
 * model with a fixed number of rows and two columns, the name and its editor. addVariableInfo
 * collects records and their ownership. createVariableRows sorts them by promptIndex and places
 * one editor widget per row, so records and model rows share one order. Every edit goes through
 * reportChange, which also updates and reports the rows that share its field name. Drops on the
 * viewport are caught by eventFilter; they swap two visual rows and rewrite the prompt indexes.
 */
#include "VariablePrint.h"

#include "DateCombobox.h"
#include "VLineEdit.h"

#include <QDataStream>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The editor kind is stored in this role on each column-1 index. setEditorQuietly checks it
// together with the widget's type.
constexpr int editorRole = Qt::UserRole;
constexpr int dateEditor = 1;
constexpr int lineEditor = 0;
// Records whose dataSourceType equals this get a date editor; all others get a line edit.
constexpr int dateSegment = 3;
// The format Qt item views use for dragged model items.
const char modelRowsFormat[] = "application/x-qabstractitemmodeldatalist";

// The row of the first entry of dragged model rows, -1 when there is none.
int firstDraggedRow(const QMimeData *data)
{
    // Returns -1 for foreign drags. Only the first encoded entry, which holds row, column and role
    // map, is read.
    if (!data || !data->hasFormat(QLatin1String(modelRowsFormat)))
        return -1;
    QByteArray bytes = data->data(QLatin1String(modelRowsFormat));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    if (stream.atEnd())
        return -1;
    int row = -1;
    int column = -1;
    QMap<int, QVariant> roles;
    stream >> row >> column >> roles;
    // A truncated stream fails the status check and gives -1.
    return stream.status() == QDataStream::Ok ? row : -1;
}
} // namespace

// The table sits in a background widget with 8-pixel margins. Horizontal scrolling is off, since
// column 1 is sized to the view.
VariablePrint::VariablePrint(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VariablePrint"));
    resize(400, 300);
    setWindowTitle(tr("VariablePrint"));
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("bgWidget"));
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setSpacing(8);
    column->setContentsMargins(8, 8, 8, 8);
    m_tableView = new QTableView(background);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_tableView);
}

VariablePrint::~VariablePrint()
{
    // Records are also children of the page. A deleted QObject leaves its parent's child list, so
    // the later child cleanup does not delete them again.
    qDeleteAll(m_records);
    m_records.clear();
}

void VariablePrint::initVariableTable(int rowCount, const QStringList &headerLabels)
{
    // Without rows or labels, no model is made, and createVariableRows only sorts.
    if (rowCount < 1 || headerLabels.isEmpty())
        return;
    // The filter on the viewport routes drops to handleDrop before the view handles them.
    m_tableView->viewport()->installEventFilter(this);
    m_tableView->verticalHeader()->hide();
    // Movable sections let handleDrop swap rows visually.
    m_tableView->verticalHeader()->setSectionsMovable(true);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setDragEnabled(true);
    m_tableView->setAcceptDrops(true);
    m_tableView->setDragDropMode(QAbstractItemView::DragDrop);
    // The row count is fixed here. Records beyond it get no row.
    m_model = new QStandardItemModel(rowCount, 2, this);
    m_tableView->setModel(m_model);
    m_model->setHorizontalHeaderLabels(headerLabels);
    m_tableView->setColumnWidth(0, 100);
    // Column 0 is 100 pixels wide; column 1 takes the rest of the view's current width.
    m_tableView->setColumnWidth(1, m_tableView->width() - 102);
}

void VariablePrint::addVariableInfo(VariableInfo *record)
{
    if (!record)
        return;
    record->setParent(this);
    m_records.append(record);
}

void VariablePrint::createVariableRows()
{
    // Prompts of equal index keep the order they were handed in.
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const VariableInfo *a, const VariableInfo *b) { return a->promptIndex < b->promptIndex; });
    // Sorting runs even without a model, so records() follows promptIndex. For indexes 2, 1, 2 the
    // order is the second record, the first, then the third.
    if (!m_model)
        return;
    int row = 0;
    for (VariableInfo *record : qAsConst(m_records)) {
        if (row >= m_model->rowCount())
            break;
        if (record->dataSourceType == dateSegment)
            addDateRow(row, record);
        else
            addLineEditRow(row, record);
        ++row;
    }
}

void VariablePrint::setNameCell(int row, const VariableInfo *record)
{
    // A record without a name shows the translated "variate".
    auto *cell = new QStandardItem(record->promptName.isEmpty() ? tr("variate") : record->promptName);
    cell->setTextAlignment(Qt::AlignCenter);
    m_model->setItem(row, 0, cell);
}

void VariablePrint::addDateRow(int row, VariableInfo *record)
{
    setNameCell(row, record);
    auto *box = new DateCombobox(m_tableView);
    box->setObjectName(QStringLiteral("dateCombobox%1").arg(row));
    box->setStyleSheet(QStringLiteral("DateCombobox{background: transparent; font-size: 12px; color: #676F77;}"));
    m_tableView->setIndexWidget(m_model->index(row, 1), box);
    box->setShownText(record->value);
    box->setProperty("dateFormat", record->dateFormat);
    m_model->setData(m_model->index(row, 1), dateEditor, editorRole);
    connect(box, &QComboBox::currentTextChanged, this, &VariablePrint::dateComboboxTextChanged);
    // The row is looked up at click time from the editor pointer.
    connect(box, &DateCombobox::clickSignal, this, [this, box] { selectRow(rowOfEditor(box)); });
}

void VariablePrint::addLineEditRow(int row, VariableInfo *record)
{
    setNameCell(row, record);
    auto *edit = new VLineEdit(m_tableView);
    edit->setObjectName(QStringLiteral("lineEdit%1").arg(row));
    edit->setStyleSheet(
        QStringLiteral("#lineEdit%1{border-style:none; background: transparent; font-size: 12px; color: #676F77;}")
            .arg(row));
    m_tableView->setIndexWidget(m_model->index(row, 1), edit);
    edit->setText(record->value);
    m_model->setData(m_model->index(row, 1), lineEditor, editorRole);
    connect(edit, &VLineEdit::focusIn, this, [this, edit] {
        selectRow(rowOfEditor(edit));
        // Selecting all is deferred by a 10 ms timer rather than done in the focus handler. The
        // timer is tied to the edit, so it is dropped with it.
        QTimer::singleShot(10, edit, [edit] { edit->selectAll(); });
    });
    connect(edit, &QLineEdit::textChanged, this, &VariablePrint::lineEditTextChanged);
}

void VariablePrint::selectRow(int row)
{
    if (row >= 0)
        m_tableView->selectRow(row);
}

QWidget *VariablePrint::editorAt(int row) const
{
    // Null until initVariableTable has made the model.
    return m_model ? m_tableView->indexWidget(m_model->index(row, 1)) : nullptr;
}

int VariablePrint::rowOfEditor(const QObject *editor) const
{
    if (!m_model || !editor)
        return -1;
    // A linear scan over model rows. Visual swaps do not change these logical rows.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (editorAt(row) == editor)
            return row;
    }
    return -1;
}

void VariablePrint::lineEditTextChanged(const QString &text)
{
    // sender() names the editor whose text changed.
    reportChange(sender(), text);
}

void VariablePrint::dateComboboxTextChanged(const QString &text)
{
    reportChange(sender(), text);
}

void VariablePrint::reportChange(QObject *editor, const QString &text)
{
    const int row = rowOfEditor(editor);
    // value() gives null for -1 or a row without a record.
    VariableInfo *record = m_records.value(row);
    if (!record)
        return;
    emit variableValueChanged(record->item, text, record->dataSourceType, record->fieldIndex);
    if (record->shareFieldName.isEmpty())
        return;
    // If three records share a field name, typing in row 0 emits three signals and sets the
    // editors of the other two.
    for (int other = 0; other < m_records.size(); ++other) {
        VariableInfo *sharing = m_records.at(other);
        if (other == row || !sharing || sharing->shareFieldName != record->shareFieldName)
            continue;
        emit variableValueChanged(sharing->item, text, sharing->dataSourceType, sharing->fieldIndex);
        // Set quietly, so the sharer's own handler does not run and report the change again.
        setEditorQuietly(other, text);
    }
}

void VariablePrint::setEditorQuietly(int row, const QString &text)
{
    QWidget *editor = editorAt(row);
    // The stored kind and the widget's type must both match before the editor is touched.
    const int kind = m_model->data(m_model->index(row, 1), editorRole).toInt();
    if (auto *box = qobject_cast<DateCombobox *>(editor); box && kind == dateEditor) {
        disconnect(box, &QComboBox::currentTextChanged, this, &VariablePrint::dateComboboxTextChanged);
        box->setShownText(text);
        connect(box, &QComboBox::currentTextChanged, this, &VariablePrint::dateComboboxTextChanged);
    } else if (auto *edit = qobject_cast<VLineEdit *>(editor); edit && kind == lineEditor) {
        disconnect(edit, &QLineEdit::textChanged, this, &VariablePrint::lineEditTextChanged);
        edit->setText(text);
        connect(edit, &QLineEdit::textChanged, this, &VariablePrint::lineEditTextChanged);
    }
}

bool VariablePrint::eventFilter(QObject *watched, QEvent *event)
{
    // Only drops on the viewport are taken over; every other event goes the default way.
    if (event->type() == QEvent::Drop && watched == m_tableView->viewport())
        return handleDrop(static_cast<QDropEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool VariablePrint::handleDrop(QDropEvent *event)
{
    const int dragged = firstDraggedRow(event->mimeData());
    // Returning false lets the view handle drops that are not model rows.
    if (dragged < 0)
        return false;
    // Copy, so the view that started the drag never removes the dragged row.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The row under the drop point, or -1 over empty space.
    const int target = m_tableView->indexAt(event->pos()).row();
    if (target < 0 || target == dragged)
        return true;
    QHeaderView *rows = m_tableView->verticalHeader();
    // Visual positions are swapped; the model rows and their editors stay in place.
    const int from = rows->visualIndex(dragged);
    const int to = rows->visualIndex(target);
    rows->swapSections(from, to);
    if (from >= m_records.size() || to >= m_records.size())
        return true;
    // The prompt index is the 1-based visual place. Dragging visual row 0 onto visual row 2 gives
    // the moved record 3 and the displaced one 1.
    if (VariableInfo *moved = m_records.value(dragged))
        moved->promptIndex = to + 1;
    if (VariableInfo *displaced = m_records.value(target))
        displaced->promptIndex = from + 1;
    // Each record writes its promptIndex into its item's list at fieldIndex. A list that is too
    // short is stored back unchanged.
    for (VariableInfo *record : qAsConst(m_records)) {
        if (!record || !record->item)
            continue;
        QList<int> indexes = record->item->property("promptindexlist").value<QList<int>>();
        if (record->fieldIndex >= 0 && record->fieldIndex < indexes.size())
            indexes[record->fieldIndex] = record->promptIndex;
        record->item->setProperty("promptindexlist", QVariant::fromValue(indexes));
    }
    emit variableIndexChanged();
    return true;
}

void VariablePrint::keyPressEvent(QKeyEvent *event)
{
    // Return or Enter in a line edit moves focus to the page, ending the edit, and goes no
    // further.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && qobject_cast<VLineEdit *>(focusWidget())) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}
