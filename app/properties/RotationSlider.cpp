/*
 * Edits a rotation angle with a slider and a validated text field that both feed one kept record:
 * each slider move and each text change writes the new value into it and sends the whole record as
 * valueChanged. setValue reloads the caption, the range, the label, the slider, the field and the
 * validator from a record.
 */
#include "RotationSlider.h"

#include "VwBaseLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QSlider>

namespace {

const char kSliderStyle[] =
    "QSlider::groove:horizontal { border: 0px solid #bbb;}"
    "QSlider::sub-page:horizontal { background: #d8d8d8; border-radius: 0px;margin-top:8px; margin-bottom:8px; }"
    "QSlider::add-page:horizontal { background: #d8d8d8; border: 0px solid #777;  border-radius: 2px;  "
    "margin-top:8px;  margin-bottom:8px;}"
    "QSlider::handle:horizontal { background:#0497ff;border: 1px solid #0497ff; width: 14px;  height:10px;  "
    "border-radius: 7px;   margin-top:2px; margin-bottom:2px;}";

} // namespace

RotationSlider::RotationSlider(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_slider(new QSlider(Qt::Horizontal, this)),
      m_valueLabel(new QLabel(this)), m_edit(new VwBaseLineEdit(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 0, 9, 14);
    row->addWidget(m_caption);
    row->addWidget(m_slider);
    row->addWidget(m_valueLabel);
    row->addWidget(m_edit);
    m_slider->setStyleSheet(QLatin1String(kSliderStyle));
    m_edit->setStyleSheet(QStringLiteral("background-color:white"));
    // This is set before the connections below, so the first text is not sent as a value.
    m_edit->setText(QString::number(m_slider->value()));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { valueChangedSlot(value); });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) { textChangedSlot(text); });
}

void RotationSlider::setValue(const QVariant &value)
{
    // The slider reports its own clamped value into m_record; the label and
    // the field show the value as given.
    const RotateSliderStruct record = value.value<RotateSliderStruct>();
    m_record = record;
    m_caption->setText(record.caption);
    m_slider->setMaximum(record.maximum);
    m_slider->setMinimum(record.minimum);
    m_valueLabel->setText(QString::number(record.value));
    m_slider->setValue(record.value);
    // Changing the field's text emits textChanged, so loading a value can also send it out through
    // textChangedSlot.
    m_edit->setText(QString::number(record.value));
    m_edit->setValidator(new QRegExpValidator(QRegExp(record.pattern), this));
}

void RotationSlider::valueChangedSlot(int value)
{
    m_record.value = value;
    emit valueChanged(QVariant::fromValue(m_record));
}

void RotationSlider::textChangedSlot(const QString &text)
{
    // toInt gives 0 for empty or non-numeric text, so clearing the field sends 0; neither the
    // slider nor the value label follows the typed value.
    m_record.value = text.toInt();
    emit valueChanged(QVariant::fromValue(m_record));
}
