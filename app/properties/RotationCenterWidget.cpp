/*
 * Pairs a caption label with the nine-point picker: setValue loads a record into both, and each
 * pick is written into the kept record and sent as valueChanged.
 */
#include "RotationCenterWidget.h"

#include "RotationCenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RotationCenterWidget::RotationCenterWidget(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_picker(new RotationCenter(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 5, 0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 3, 0, 0);
    column->addWidget(m_caption);
    column->addStretch();
    row->addLayout(column, 2);
    row->addWidget(m_picker, 8);
    setFixedSize(240, 130);
    connect(m_picker, &RotationCenter::valueChanged, this, [this](int index) { valueChangedSlot(index); });
}

void RotationCenterWidget::setValue(const QVariant &value)
{
    m_record = value.value<RotateCenterStruct>();
    m_caption->setText(m_record.caption);
    // The picker's setValue only repaints, so loading a value sends nothing back; an index outside
    // 0 to 8 stays in the record while the picker keeps its old choice.
    m_picker->setValue(m_record.index);
}

void RotationCenterWidget::valueChangedSlot(int index)
{
    m_record.index = index;
    emit valueChanged(QVariant::fromValue(m_record));
}
