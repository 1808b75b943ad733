/*
 * Builds a row of caption, stretch, slider and number label. setValue loads a SliderStruct into
 * them and keeps it; each move of the slider writes the new number into the kept record and emits
 * the whole record as a QVariant.
 */
#include "SharpnessSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

SharpnessSlider::SharpnessSlider(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SharpnessSlider"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 0, 9, 14);
    m_caption = new QLabel(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setMinimumSize(112, 24);
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { border: 0px solid #bbb;}"
        "QSlider::sub-page:horizontal { background: #00599C; border-radius: 0px;margin-top:10px; "
        "margin-bottom:10px; }"
        "QSlider::add-page:horizontal { background: #C3C8D2; border: 0px solid #777;  border-radius: 2px;  "
        "margin-top:10px;  margin-bottom:10px;}"
        "QSlider::handle:horizontal { border-image: url(:/exportFile/pcicon/exportFile/sliderhandle.png); "
        "width:20px; height:24px; margin-top:2px; margin-bottom:2px;}"));
    m_value = new QLabel(this);
    row->addWidget(m_caption);
    row->addStretch();
    row->addWidget(m_slider);
    row->addWidget(m_value);
    connect(m_slider, &QSlider::valueChanged, this, &SharpnessSlider::valueChangedSlot);
}

void SharpnessSlider::setValue(const QVariant &value)
{
    // The range is set before the value so the new value is not clamped to the previous range.
    m_record = value.value<SliderStruct>();
    m_caption->setText(m_record.title);
    m_slider->setMaximum(m_record.maximum);
    m_slider->setMinimum(m_record.minimum);
    m_value->setText(QString::number(m_record.value));
    // QSlider emits valueChanged when its number changes, so loading a record can also emit this
    // widget's valueChanged.
    m_slider->setValue(m_record.value);
}

void SharpnessSlider::valueChangedSlot(int number)
{
    // Only the value field changes; the title and range stay as last loaded.
    m_record.value = number;
    emit valueChanged(QVariant::fromValue(m_record));
}
