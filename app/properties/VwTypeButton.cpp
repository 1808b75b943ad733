/*
 * A labelled pair of exclusive radio buttons that edits one TypeButtonStruct. setValue loads the
 * record, shows its title as the caption and checks the button whose group id equals its value. A
 * click writes the clicked id back into the record and emits the whole record. The button texts
 * are set again on each language change.
 */
#include "VwTypeButton.h"

#include "PanelEditorStyle.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

VwTypeButton::VwTypeButton(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwTypeButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    m_label = PanelEditorStyle::captionLabel(caption, this);
    m_up = new QRadioButton(this);
    m_up->setObjectName(QStringLiteral("radioButton_1"));
    m_down = new QRadioButton(this);
    m_down->setObjectName(QStringLiteral("radioButton_2"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The group ids 0 and 1 are exactly the numbers stored in the record's value field, so no
    // mapping is needed either way.
    m_group->addButton(m_up, 0);
    m_group->addButton(m_down, 1);
    layout->addWidget(m_label);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    layout->addStretch();
    retranslateUi();
    connect(m_group, SIGNAL(buttonClicked(int)), this, SLOT(valueChangedSlot(int)));
}

void VwTypeButton::retranslateUi()
{
    m_up->setText(tr("Incremental"));
    m_down->setText(tr("Reduction"));
}

void VwTypeButton::setValue(const QVariant &value)
{
    m_record = value.value<TypeButtonStruct>();
    m_label->setText(m_record.title);
    // A value with no button, such as 2, leaves the previous check in place; setChecked raises no
    // buttonClicked, so loading a value never emits valueChanged.
    if (QAbstractButton *button = m_group->button(m_record.value))
        button->setChecked(true);
}

void VwTypeButton::valueChangedSlot(int id)
{
    // Only value changes here; the title and any other fields stay as the last setValue left them.
    m_record.value = id;
    emit valueChanged(QVariant::fromValue(m_record));
}

void VwTypeButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    // The event is passed on in every case, so the base class still handles it.
    QWidget::changeEvent(event);
}
