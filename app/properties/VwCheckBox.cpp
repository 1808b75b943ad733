/*
 * Pairs a caption label with a QCheckBox and keeps a CheckBoxStruct. setValue loads the title and
 * checked state. Each state change writes the flag back into that record and emits the whole
 * record.
 */
#include "VwCheckBox.h"

#include "PanelEditorStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

VwCheckBox::VwCheckBox(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwCheckBox"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    m_label = PanelEditorStyle::captionLabel(caption, this);
    m_box = new QCheckBox(this);
    m_box->setObjectName(QStringLiteral("checkBox"));
    layout->addWidget(m_label);
    layout->addWidget(m_box);
    layout->addStretch();
    // setValue does not block this connection, so loading a record whose state differs from the
    // box's emits it back.
    connect(m_box, &QCheckBox::stateChanged, this, &VwCheckBox::valueChangedSlot);
}

void VwCheckBox::setValue(const QVariant &value)
{
    m_record = value.value<CheckBoxStruct>();
    m_label->setText(m_record.title);
    m_box->setChecked(m_record.checked);
}

void VwCheckBox::valueChangedSlot(int state)
{
    // A partially checked state counts as checked.
    m_record.checked = state != Qt::Unchecked;
    emit valueChanged(QVariant::fromValue(m_record));
}
