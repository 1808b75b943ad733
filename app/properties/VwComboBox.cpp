/*
 * Drives a VComboBox from a ComboBoxStruct and reports user changes as the same struct. setValue
 * skips records equal to the last index or text, then rebuilds the entries and reconnects the one
 * signal that matches the box's mode. Selection changes go through valueChangedSlot; typed text
 * goes through textChangedSlot. Enter, caught by the event filter on the line edit or by
 * keyPressEvent, sends a copy marked committed. m_lastIndex and m_lastText are shared between
 * loading and editing so that a record already shown is not reloaded.
 */
#include "VwComboBox.h"

#include "MyLineEdit.h"
#include "PanelEditorStyle.h"
#include "VComboBox.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>

VwComboBox::VwComboBox(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwComboBox"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    m_label = PanelEditorStyle::captionLabel(caption, this);
    m_box = new VComboBox(this);
    m_box->setObjectName(QStringLiteral("comboBox"));
    m_box->setContextMenuPolicy(Qt::NoContextMenu);
    m_box->setView(new QListView(m_box));
    m_box->setStyleSheet(PanelEditorStyle::comboBoxRules() +
                         QStringLiteral("QComboBox:hover{border-style:solid; border:1px solid #67AAFF;"
                                        "background-color:#fcfcfc}"
                                        "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position: top "
                                        "right; width: 20px; border-left-width: 0px;border-left-color: #cccccc; "
                                        "border-left-style: solid; }"
                                        "QComboBox::down-arrow{image: url(:/pcicon/proWidget/arrow_down_normal.png);}"));
    layout->addWidget(m_label);
    // The stretch sits between the label and the box, pushing the box to the right edge.
    layout->addStretch();
    layout->addWidget(m_box);
}

// Delegates with an empty caption, which setValue later replaces with the record's title.
VwComboBox::VwComboBox(QWidget *parent) : VwComboBox(QString(), parent) {}

void VwComboBox::setValue(const QVariant &value)
{
    m_record = value.value<ComboBoxStruct>();
    // Only the Enter record carries the commit; whatever comes back is a plain state.
    m_record.committed = 0;
    // m_lastIndex starts at -2, so even a first record with index -1 loads. An editable record
    // reloads unless its non-empty text equals the last typed text. An early return also leaves
    // the title and entries as they were.
    if (m_record.editable ? (!m_record.editText.isEmpty() && m_record.editText == m_lastText)
                          : m_record.currentIndex == m_lastIndex)
        return;
    m_label->setText(m_record.title);
    m_label->setVisible(!m_record.title.isEmpty());
    m_box->setComboBoxEditable(m_record.editable);
    // Qt's own line edit is swapped for a MyLineEdit once; the cast check stops a new one being
    // made at every load.
    if (m_record.editable && m_box->lineEdit() && !qobject_cast<MyLineEdit *>(m_box->lineEdit())) {
        m_box->setLineEdit(new MyLineEdit(m_box));
        m_box->setLineEditStyle();
    }
    if (m_box->lineEdit()) {
        m_box->lineEdit()->installEventFilter(this);
        m_box->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // A size of -1 leaves the layout's choice.
    if (m_record.width > 0)
        m_box->setFixedWidth(m_record.width);
    if (m_record.height > 0)
        m_box->setFixedHeight(m_record.height);
    if (m_box->lineEdit())
        m_box->lineEdit()->setMaxLength(m_record.maxLength);
    // fillEntries disconnects both signals first, so clearing and refilling never reaches the
    // slots.
    fillEntries();
    if (m_record.editable) {
        m_box->setValidator(new QRegExpValidator(QRegExp(m_record.pattern), this));
        // The signal is connected before the current text is set, so a load that changes the shown
        // text sends the record back.
        connect(m_box, &QComboBox::currentTextChanged, this, &VwComboBox::textChangedSlot);
        m_box->setCurrentText(m_record.editText);
    } else {
        connect(m_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VwComboBox::valueChangedSlot);
        m_box->setCurrentIndex(m_record.currentIndex);
        // The loaded index is remembered so the same record arriving again is skipped at the top.
        m_lastIndex = m_record.currentIndex;
    }
}

// Each entry's data is its own text. Icons match texts by position, and a missing icon gives a
// plain entry.
void VwComboBox::fillEntries()
{
    disconnect(m_box, &QComboBox::currentTextChanged, this, &VwComboBox::textChangedSlot);
    disconnect(m_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VwComboBox::valueChangedSlot);
    m_box->clear();
    for (int i = 0; i < m_record.texts.size(); ++i) {
        const QString icon = m_record.icons.value(i);
        const QString &text = m_record.texts.at(i);
        if (icon.isEmpty())
            m_box->addItem(text, text);
        else
            m_box->addItem(QIcon(icon), text, text);
    }
    fitPopupWidth();
}

// The popup is as wide as the box or the widest entry text, whichever is larger: a 120-pixel box
// with a 150-pixel entry gets a 150-pixel list.
void VwComboBox::fitPopupWidth()
{
    const QFontMetrics metrics(m_box->font());
    int widest = m_box->width();
    for (const QString &text : qAsConst(m_record.texts))
        widest = qMax(widest, metrics.boundingRect(text).width());
    m_box->view()->setFixedWidth(widest);
}

void VwComboBox::valueChangedSlot(int index)
{
    m_record.currentIndex = index;
    m_lastIndex = index;
    send(m_record);
}

// itemText comes from the current entry's data, read before the selection is synced below.
void VwComboBox::textChangedSlot(const QString &text)
{
    m_record.itemText = m_box->currentData().toString();
    m_record.editText = text;
    const int match = m_record.texts.indexOf(text);
    // Typed text equal to an entry selects that entry, e.g. texts "10","12" with "12" typed
    // selects index 1. The blocker keeps that selection from re-entering the slots, and
    // setEditText puts back the typed text that the selection would replace.
    if (match >= 0 && m_box->currentIndex() != match) {
        const QSignalBlocker blocker(m_box);
        m_box->setCurrentIndex(match);
        m_box->setEditText(text);
    }
    m_lastText = text;
    send(m_record);
}

// Only Return or Enter in an editable box counts. The sent copy carries committed=1 while m_record
// keeps 0, so later sends stay plain.
bool VwComboBox::handleEnter(QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !m_box->lineEdit())
        return false;
    m_record.editText = m_box->lineEdit()->text();
    ComboBoxStruct committed = m_record;
    committed.committed = 1;
    send(committed);
    return true;
}

void VwComboBox::keyPressEvent(QKeyEvent *event)
{
    // An Enter already handled by the filter and then passed up to this widget is recognised by
    // its address and not sent twice. Clearing the pointer afterwards stops a later event at the
    // same address from being mistaken for it.
    if (event != m_filteredEnter)
        handleEnter(event);
    m_filteredEnter = nullptr;
    QWidget::keyPressEvent(event);
}

bool VwComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // The line edit takes the key first; Enter is seen here on its way.
    if (m_box && watched == m_box->lineEdit() && event->type() == QEvent::KeyPress &&
        handleEnter(static_cast<QKeyEvent *>(event)))
        m_filteredEnter = event;
    // The filter never swallows the key, so the line edit still receives Enter.
    return QWidget::eventFilter(watched, event);
}

void VwComboBox::send(const ComboBoxStruct &record)
{
    emit valueChanged(QVariant::fromValue(record));
}
