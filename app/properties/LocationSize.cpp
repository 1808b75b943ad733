/*
 * A four-field editor for X, Y, width and height, with captions under the fields. setValue fills
 * the fields from a LocationSizeStruct and installs validators built from its patterns. Each
 * field's textChanged slot writes the parsed number into the kept record, marks which field
 * changed and emits the whole record, except while the field is empty.
 */
#include "LocationSize.h"

#include "CommonHelpers.h"
#include "VwBaseLineEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QVBoxLayout>

LocationSize::LocationSize(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LocationSize"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 0, 9, 15);
    static const char *const names[] = {"lineEditX", "lineEditY", "lineEditW", "lineEditH"};
    for (int i = 0; i < 4; ++i) {
        auto *column = new QVBoxLayout;
        m_fields[i] = new VwBaseLineEdit(this);
        m_fields[i]->setObjectName(QLatin1String(names[i]));
        m_fields[i]->setMinimumHeight(27);
        m_labels[i] = new QLabel(this);
        m_labels[i]->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_fields[i]);
        column->addWidget(m_labels[i]);
        // Adds an extra gap between the position pair and the size pair.
        if (i == 2)
            row->addSpacing(10);
        row->addLayout(column);
    }
    retranslateUi();
    connect(m_fields[0], &QLineEdit::textChanged, this, &LocationSize::valueChangedSlotX);
    connect(m_fields[1], &QLineEdit::textChanged, this, &LocationSize::valueChangedSlotY);
    connect(m_fields[2], &QLineEdit::textChanged, this, &LocationSize::valueChangedSlotW);
    connect(m_fields[3], &QLineEdit::textChanged, this, &LocationSize::valueChangedSlotH);
}

VwBaseLineEdit *LocationSize::field(int index) const
{
    // An index outside 0 to 3 returns null instead of reading past the array.
    return index >= 0 && index < 4 ? m_fields[index] : nullptr;
}

void LocationSize::retranslateUi()
{
    m_labels[0]->setText(tr("X"));
    m_labels[1]->setText(tr("Y"));
    m_labels[2]->setText(tr("Width"));
    m_labels[3]->setText(tr("Height"));
}

void LocationSize::setValue(const QVariant &value)
{
    m_record = value.value<LocationSizeStruct>();
    // The texts below run the field slots, which change the kept record; the
    // numbers to show are taken first.
    const LocationSizeStruct shown = m_record;
    // Each call creates two new validators parented to this widget; X and Y share one pattern,
    // width and height the other.
    auto *position = new QRegExpValidator(QRegExp(shown.positionPattern), this);
    auto *size = new QRegExpValidator(QRegExp(shown.sizePattern), this);
    const double numbers[] = {shown.x, shown.y, shown.width, shown.height};
    for (int i = 0; i < 4; ++i) {
        const QString text = numberToDecimals(numbers[i], 2);
        // Only a text that differs is set, so a field already showing the number is left as it is.
        if (m_fields[i]->text() != text)
            m_fields[i]->setText(text);
    }
    m_fields[0]->setValidator(position);
    m_fields[1]->setValidator(position);
    m_fields[2]->setValidator(size);
    m_fields[3]->setValidator(size);
    // A locked size leaves only X and Y editable.
    m_fields[2]->setEnabled(!shown.sizeLocked);
    m_fields[3]->setEnabled(!shown.sizeLocked);
    setStyleSheet(QStringLiteral("background-color:#fcfcfc"));
}

void LocationSize::fieldChanged(int field, double *number, const QString &text)
{
    *number = text.toDouble();
    m_record.changedField = field;
    // An emptied field is input still being typed: it changes nothing yet.
    if (text.isEmpty())
        return;
    emit valueChanged(QVariant::fromValue(m_record));
}

void LocationSize::valueChangedSlotX(const QString &text)
{
    // The index passed matches the changedField codes: 0 x, 1 y, 2 width, 3 height.
    fieldChanged(0, &m_record.x, text);
}

void LocationSize::valueChangedSlotY(const QString &text)
{
    fieldChanged(1, &m_record.y, text);
}

void LocationSize::valueChangedSlotW(const QString &text)
{
    fieldChanged(2, &m_record.width, text);
}

void LocationSize::valueChangedSlotH(const QString &text)
{
    fieldChanged(3, &m_record.height, text);
}

void LocationSize::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
