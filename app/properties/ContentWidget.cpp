/*
 * Edits the text segments held in a ContentStruct. setValue unpacks the incoming TextDataStruct
 * into m_copy and pads a working copy into m_shown. m_shown drives the kind box, the column box,
 * the text field and one VwItemWidget row per segment. User edits change m_shown, and send then
 * copies it back into m_copy with a change code and emits the whole ContentStruct through
 * valueChanged. Around updates made by the code itself, the signal connections are cut so that
 * refilling a control is not taken as an edit. Kind 1 takes its text from a data column, and kinds
 * 0 and 2 keep the text field editable.
 */
#include "ContentWidget.h"

#include "DataController.h"
#include "DatabaseManager.h"
#include "Helper.h"
#include "ItemManager.h"
#include "PanelEditorStyle.h"
#include "SegmentLists.h"
#include "VwItemWidget.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Grey text marks the placeholder that is shown while m_firstCreate is set; eventFilter switches
// to black once the field gets focus.
const char *const kGreyText = "color: rgb(225, 225, 225);";
const char *const kBlackText = "color: rgb(0, 0, 0);";

// The text is taken by value, so removing the newlines changes only this copy; list rows show
// every segment on a single line.
QString withoutLineBreaks(QString text)
{
    return text.remove(QLatin1Char('\n'));
}

} // namespace

// Stacks the kind box, the column box, the text field, the segment list and the button row; the
// column box and the list start hidden, and setValue and the slots show them when a segment needs
// them.
ContentWidget::ContentWidget(const QString &, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ContentWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(9, 0, 9, 9);

    m_kindBox = new QComboBox(this);
    m_kindBox->setObjectName(QStringLiteral("kindBox"));
    m_kindBox->setView(new QListView(m_kindBox));
    m_kindBox->setFixedHeight(27);

    m_columnBox = new QComboBox(this);
    m_columnBox->setObjectName(QStringLiteral("columnBox"));
    m_columnBox->setEditable(true);
    // Typed text only filters and completes and never adds entries, so box index i always matches
    // m_fieldNames[i] and column number i+1.
    m_columnBox->setInsertPolicy(QComboBox::NoInsert);
    m_columnBox->setView(new QListView(m_columnBox));
    m_columnBox->setFixedHeight(27);
    m_columnBox->hide();

    const QString boxRules = PanelEditorStyle::comboBoxRules() +
                             QStringLiteral("QComboBox:hover{border-style:solid; border:1px solid #67AAFF;}");
    m_kindBox->setStyleSheet(boxRules);
    m_columnBox->setStyleSheet(boxRules);

    m_textField = new QTextEdit(this);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setFixedHeight(136);
    m_textField->setAcceptDrops(false);
    // Segment texts come from documents and data sources: pasted markup stays text.
    m_textField->setAcceptRichText(false);
    // Lets eventFilter swap the first-create placeholder in and out on focus changes.
    m_textField->installEventFilter(this);
    m_textField->setStyleSheet(QStringLiteral("QTextEdit:hover{border-style: solid; border: 1px solid #67AAFF;}"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("segmentList"));
    m_list->setFixedHeight(136);
    m_list->hide();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_addButton = new QPushButton(tr("Add Field"), this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setMinimumWidth(70);
    m_addButton->setFixedHeight(26);
    buttonRow->addWidget(m_addButton);

    column->addWidget(m_kindBox);
    column->addWidget(m_columnBox);
    column->addWidget(m_textField);
    column->addWidget(m_list);
    column->addLayout(buttonRow);

    Helper::getInstance()->setInputWidgetStyle(this);
    connect(m_addButton, &QPushButton::clicked, this, &ContentWidget::addBtnSlot);
    connectControls();
}

// Returns null when the row is out of range or its item carries no VwItemWidget.
VwItemWidget *ContentWidget::rowWidget(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<VwItemWidget *>(m_list->itemWidget(item)) : nullptr;
}

void ContentWidget::connectControls()
{
    // UniqueConnection keeps repeated disconnect/connect pairs from stacking duplicate connections
    // that would run a slot twice.
    connect(m_kindBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ContentWidget::dataSourceChangedSlot, Qt::UniqueConnection);
    connect(m_columnBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ContentWidget::columnNameChangedSlot, Qt::UniqueConnection);
    connectText();
    connectList();
}

void ContentWidget::disconnectControls()
{
    disconnect(m_kindBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &ContentWidget::dataSourceChangedSlot);
    disconnect(m_columnBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &ContentWidget::columnNameChangedSlot);
    disconnectText();
    disconnectList();
}

void ContentWidget::connectText()
{
    connect(m_textField, &QTextEdit::textChanged, this, &ContentWidget::textChangedSlot, Qt::UniqueConnection);
}

void ContentWidget::disconnectText()
{
    disconnect(m_textField, &QTextEdit::textChanged, this, &ContentWidget::textChangedSlot);
}

void ContentWidget::connectList()
{
    connect(m_list, &QListWidget::currentRowChanged, this, &ContentWidget::currentRowChangedSlot, Qt::UniqueConnection);
}

void ContentWidget::disconnectList()
{
    disconnect(m_list, &QListWidget::currentRowChanged, this, &ContentWidget::currentRowChangedSlot);
}

QString ContentWidget::currentDataId() const
{
    return DatabaseManager::instance()->getCurrentId();
}

void ContentWidget::setValue(const QVariant &value)
{
    m_received = value.value<ContentStruct>();
    m_copy = m_received.value.value<TextDataStruct>();
    // A value whose lists match what is already shown leaves the widgets untouched, so the rows,
    // the selection and the cursor are not rebuilt.
    if (!m_shown.textList.isEmpty() && SegmentLists::sameShownLists(m_copy, m_shown))
        return;
    // A record whose text and kind lists differ in length is ignored entirely.
    if (m_copy.textList.size() != m_copy.dataSourceList.size())
        return;

    m_firstCreate = m_copy.firstCreate;
    m_storedIndex = m_copy.currentIndex;
    m_shown = m_copy;
    // Every list gets one entry per segment, so the rows and lists stay aligned.
    SegmentLists::padToSegments(m_shown);

    m_fieldNames.clear();
    const QStringList names = DatabaseManager::instance()->getFieldNameList(currentDataId());
    // Replaces the field-name token with the translated word, so "$$Field$$3" is shown as "Field3"
    // in English.
    for (QString name : names)
        m_fieldNames.append(name.replace(QStringLiteral("$$Field$$"), tr("Field")));

    // Refilling the boxes, the list and the text below must not run the slots and send partial
    // edits back.
    disconnectControls();
    if (m_firstCreate)
        m_textField->setStyleSheet(QLatin1String(kGreyText));

    // Row choice: the list's current row, else the stored index, clamped to the last segment; with
    // 3 segments and a stored index of 5 this gives row 2, and with no segments it gives -1, where
    // kindAt returns 0.
    int row = m_list->currentRow();
    if (row < 0)
        row = m_storedIndex;
    if (row >= segmentCount() || row < 0)
        row = segmentCount() - 1;

    fillKindBox(kindAt(row));
    enableTextFor(kindAt(row));
    if (kindAt(row) == 1) {
        replaceCompleter();
        m_columnBox->show();
        fillColumnBox(row);
    } else {
        m_columnBox->hide();
    }
    // The list only appears once there are at least two segments; a single segment is edited
    // through the text field alone.
    m_list->setVisible(segmentCount() >= 2);
    rebuildRows();
    m_list->setCurrentRow(row);
    m_textField->setPlainText(m_shown.textList.value(row));
    connectControls();
    // Runs after reconnecting so that only the selected row shows its delete and move buttons.
    showButtonsOfCurrentRow();
}

void ContentWidget::fillKindBox(int kind)
{
    m_kindBox->clear();
    for (int i = 0; i < m_shown.kindNames.size(); ++i) {
        const QString icon = m_shown.kindIcons.value(i);
        if (icon.isEmpty())
            m_kindBox->addItem(m_shown.kindNames.at(i));
        else
            m_kindBox->addItem(QIcon(icon), m_shown.kindNames.at(i));
    }
    m_kindBox->setCurrentIndex(kind);
}

// Refills the column box and selects the row's column, when it names one.
void ContentWidget::fillColumnBox(int row)
{
    m_columnBox->clear();
    m_columnBox->addItems(m_fieldNames);
    bool isNumber = false;
    // currentDataList keeps a 1-based column number as text: "3" selects index 2, and a non-number
    // or an out-of-range number leaves the freshly filled box on its first entry.
    const int n = m_shown.currentDataList.value(row).toInt(&isNumber);
    if (isNumber && n >= 1 && n <= m_fieldNames.size()) {
        m_columnBox->setCurrentIndex(n - 1);
        if (!m_firstCreate && m_columnBox->lineEdit())
            m_columnBox->lineEdit()->selectAll();
    }
}

// Replaces the old completer with one built from the current field names; MatchContains lets any
// part of a name find it.
void ContentWidget::replaceCompleter()
{
    delete m_completer;
    m_completer = new QCompleter(m_fieldNames, this);
    m_completer->setFilterMode(Qt::MatchContains);
    m_columnBox->setCompleter(m_completer);
}

void ContentWidget::enableTextFor(int kind)
{
    // Only kinds 0 and 2 take typed text; every other kind disables the field.
    m_textField->setEnabled(kind == 0 || kind == 2);
}

// Clearing the list deletes the old row widgets, and rows are appended in textList order, so row i
// always shows segment i.
void ContentWidget::rebuildRows()
{
    m_list->clear();
    for (const QString &text : qAsConst(m_shown.textList))
        appendRow(withoutLineBreaks(text));
}

VwItemWidget *ContentWidget::appendRow(const QString &text)
{
    auto *item = new QListWidgetItem(m_list);
    auto *row = new VwItemWidget(text, m_list);
    item->setSizeHint(QSize(0, 26));
    m_list->setItemWidget(item, row);
    // Each row's delete, up and down buttons report through onBtnClickedSlot, which acts on the
    // list's current row.
    connect(row, &VwItemWidget::onBtnClickedSignal, this, &ContentWidget::onBtnClickedSlot);
    return row;
}

void ContentWidget::showButtonsOfCurrentRow()
{
    for (int i = 0; i < m_list->count(); ++i)
        if (VwItemWidget *row = rowWidget(i))
            row->setBtnVisible(i == m_list->currentRow());
}

// m_copy keeps its previous change code unless send supplies a new one; the current row is stored
// as currentIndex so that setValue can restore the selection.
void ContentWidget::copyShownIntoRecord()
{
    const int code = m_copy.changeCode;
    m_copy = m_shown;
    m_copy.firstCreate = m_firstCreate;
    m_copy.currentIndex = m_list->currentRow();
    m_copy.changeCode = code;
}

void ContentWidget::emitRecord()
{
    m_received.value = QVariant::fromValue(m_copy);
    emit valueChanged(QVariant::fromValue(m_received));
}

void ContentWidget::send(int changeCode)
{
    copyShownIntoRecord();
    if (changeCode > 0)
        m_copy.changeCode = changeCode;
    emitRecord();
}

// Reconfigures the controls for the row's kind and emits the record. The column box is
// disconnected while it is refilled so that refilling cannot overwrite the row's text through
// columnNameChangedSlot.
void ContentWidget::currentRowChangedSlot(int row)
{
    if (row < 0 || row >= segmentCount())
        return;
    const int kind = kindAt(row);
    if (kind == 1) {
        disconnect(m_columnBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &ContentWidget::columnNameChangedSlot);
        m_columnBox->show();
        m_columnBox->clear();
        m_columnBox->addItems(m_fieldNames);
        bool isNumber = false;
        const int n = m_shown.currentDataList.value(row).toInt(&isNumber);
        if (isNumber && n >= 1 && n <= m_fieldNames.size()) {
            m_columnBox->setCurrentText(m_fieldNames.at(n - 1));
            if (m_columnBox->lineEdit())
                m_columnBox->lineEdit()->selectAll();
        }
        replaceCompleter();
        connect(m_columnBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ContentWidget::columnNameChangedSlot);
        m_textField->setEnabled(false);
    } else {
        m_columnBox->hide();
        enableTextFor(kind);
    }
    {
        // Blocking the kind box keeps the index change from running dataSourceChangedSlot and
        // sending a code 1 change.
        const QSignalBlocker blocker(m_kindBox);
        m_kindBox->setCurrentIndex(kind);
    }
    // Syncing m_copy before setPlainText matters: setPlainText runs textChangedSlot, which then
    // finds equal text lists and returns without sending code 3.
    copyShownIntoRecord();
    m_textField->setPlainText(m_shown.textList.value(row));
    m_firstCreate = false;
    emitRecord();
    showButtonsOfCurrentRow();
}

void ContentWidget::dataSourceChangedSlot(int kind)
{
    // Without a current row, the stored index is used, clamped to the segments; with no segments
    // the bound gives 0, which the check below rejects.
    const int row = m_list->currentRow() >= 0 ? m_list->currentRow() : qBound(0, m_storedIndex, segmentCount() - 1);
    if (row < 0 || row >= segmentCount() || kind < 0)
        return;
    m_shown.dataSourceList[row] = kind;
    if (kind == 1) {
        // Switching a row with no column to kind 1 gives it the first key of the column map, so
        // the row names a column at once.
        const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(currentDataId());
        if (m_shown.currentDataList.at(row).isEmpty() && !columns.isEmpty())
            m_shown.currentDataList[row] = columns.firstKey();
    }
    send(1);
}

// Box index 2 is stored as column "3", and the row's text becomes that column's current text. The
// code 2 change is sent first; the text field is then set while disconnected, so the new text is
// not sent again as a code 3 edit.
void ContentWidget::columnNameChangedSlot(int index)
{
    const int row = m_list->currentRow() >= 0 ? m_list->currentRow() : qBound(0, m_storedIndex, segmentCount() - 1);
    if (row < 0 || row >= segmentCount() || index < 0)
        return;
    if (m_columnBox->lineEdit())
        m_columnBox->lineEdit()->selectAll();
    const QString column = QString::number(index + 1);
    m_shown.currentDataList[row] = column;
    const QString text = DataController::currentText(currentDataId(), column);
    m_shown.textList[row] = text;
    send(2);
    disconnectText();
    m_textField->setPlainText(text);
    connectText();
    if (VwItemWidget *widget = rowWidget(row))
        widget->setText(withoutLineBreaks(text));
}

void ContentWidget::textChangedSlot()
{
    const int row = m_list->currentRow() >= 0 ? m_list->currentRow() : qBound(0, m_storedIndex, segmentCount() - 1);
    if (row < 0 || row >= segmentCount())
        return;
    const QString text = m_textField->toPlainText();
    m_shown.textList[row] = text;
    // A kind 1 row's label follows its column text, which columnNameChangedSlot sets; only the
    // other kinds mirror typed text.
    if (kindAt(row) != 1)
        if (VwItemWidget *widget = rowWidget(row))
            widget->setText(withoutLineBreaks(text));
    // Text equal to the last record, for example when a row switch or setValue set it, produces no
    // send.
    if (m_copy.textList == m_shown.textList)
        return;
    m_firstCreate = false;
    send(3);
}

// The new segment's label is the count of segments before it, so a third segment shows "2".
// setCurrentRow runs currentRowChangedSlot, which configures the controls and emits the record.
void ContentWidget::addBtnSlot()
{
    m_list->show();
    const int count = segmentCount();
    SegmentLists::appendSegment(m_shown, QString::number(count));
    appendRow(QString::number(count));
    m_list->setCurrentRow(count);
}

// Button ids from a row widget: 0 deletes, 1 moves up, 2 moves down; any other id is ignored.
void ContentWidget::onBtnClickedSlot(int id)
{
    switch (id) {
    case 0:
        delItem();
        break;
    case 1:
        moveUpItem();
        break;
    case 2:
        moveDownItem();
        break;
    default:
        break;
    }
}

// At least one segment always remains. The list is disconnected around takeItem so that the
// selection change caused by the removal does not run currentRowChangedSlot while m_shown still
// holds the removed segment.
void ContentWidget::delItem()
{
    const int row = m_list->currentRow();
    if (segmentCount() < 2 || row < 0 || row >= segmentCount())
        return;
    disconnectList();
    delete m_list->takeItem(row);
    connectList();
    SegmentLists::removeSegment(m_shown, row);
    // The row after the deleted one takes its place; deleting the last of 3 rows (row 2) selects
    // row 1.
    const int next = row < segmentCount() ? row : row - 1;
    {
        disconnectList();
        m_list->setCurrentRow(next);
        connectList();
    }
    // Called directly because the list was disconnected; it refreshes the controls for the new row
    // and emits the shorter record.
    currentRowChangedSlot(next);
}

void ContentWidget::moveUpItem()
{
    const int row = m_list->currentRow();
    if (row <= 0 || row >= segmentCount())
        return;
    moveItem(row, row - 1);
}

void ContentWidget::moveDownItem()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= segmentCount() - 1)
        return;
    moveItem(row, row + 1);
}

// Swaps the segments, then rebuilds the rows while the list is disconnected; selecting the target
// row afterwards runs currentRowChangedSlot once. Moving row 1 down, for example, swaps rows 1 and
// 2 and selects row 2.
void ContentWidget::moveItem(int from, int to)
{
    SegmentLists::swapSegments(m_shown, from, to);
    disconnectList();
    rebuildRows();
    connectList();
    m_list->setCurrentRow(to);
}

// Acts only while m_firstCreate is set: any non-empty text is remembered as the placeholder, focus
// in clears the field, and focus out on an empty field restores the grey placeholder. Text signals
// are cut so these swaps are not sent as edits, and the event is always passed on.
bool ContentWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textField && m_firstCreate) {
        disconnectText();
        const QString text = m_textField->toPlainText();
        if (!text.isEmpty())
            m_placeholder = text;
        if (event->type() == QEvent::FocusIn) {
            m_textField->clear();
            m_textField->setStyleSheet(QLatin1String(kBlackText));
        } else if (event->type() == QEvent::FocusOut && m_textField->toPlainText().isEmpty()) {
            m_textField->setPlainText(m_placeholder);
            m_textField->setStyleSheet(QLatin1String(kGreyText));
        }
        connectText();
    }
    return QWidget::eventFilter(watched, event);
}

void ContentWidget::changeEvent(QEvent *event)
{
    // A language change rebuilds ItemManager's translated lists and this widget's button caption.
    if (event->type() == QEvent::LanguageChange) {
        ItemManager::getInstance()->refreshLanguage();
        m_addButton->setText(tr("Add Field"));
    }
    QWidget::changeEvent(event);
}
