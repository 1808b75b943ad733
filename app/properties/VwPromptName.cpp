/*
 * Edits one entry of a KeyPromptStruct inside a PromptNameStruct, using two parallel lists:
 * keyInputList holds 0 for default and 1 for keyboard input, and promptNameList holds the names.
 * Both lists are indexed by currentIndex. setValue copies them into member state. A radio click or
 * a text change updates the entry at m_index, writes the lists back into m_prompt and then into
 * m_record, and emits. Both edits do nothing when m_index falls outside the list they change.
 */
#include "VwPromptName.h"

#include "VwBaseLineEdit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

VwPromptName::VwPromptName(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwPromptName"));
    resize(250, 112);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(11);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_default = new QRadioButton(this);
    m_default->setObjectName(QStringLiteral("radioButton_1"));
    m_keyboard = new QRadioButton(this);
    m_keyboard->setObjectName(QStringLiteral("radioButton_2"));
    m_field = new VwBaseLineEdit(this);
    m_field->setObjectName(QStringLiteral("lineEdit"));
    // Prompt names are limited to 10 characters.
    m_field->setMaxLength(10);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_default, 0, 1);
    grid->addWidget(m_keyboard, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addWidget(m_field, 2, 1);
    outer->addLayout(grid);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_default, 0);
    m_group->addButton(m_keyboard, 1);
    // The texts are set before the connections are made, so setting them emits nothing.
    retranslateUi();
    // buttonClicked comes only from user clicks, not from setChecked in setValue.
    connect(m_group, SIGNAL(buttonClicked(int)), this, SLOT(buttonGroupClickedSlot(int)));
    // This links m_field, named "lineEdit", to on_lineEdit_textChanged by name.
    QMetaObject::connectSlotsByName(this);
}

void VwPromptName::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_label->setText(tr("Prompt Name"));
    m_default->setText(tr("Default"));
    m_keyboard->setText(tr("Keyboard Input"));
}

void VwPromptName::setValue(const QVariant &value)
{
    m_record = value.value<PromptNameStruct>();
    m_label->setText(m_record.title);
    m_prompt = m_record.value.value<KeyPromptStruct>();
    m_flags = m_prompt.keyInputList;
    m_names = m_prompt.promptNameList;
    m_index = m_prompt.currentIndex;
    // An index outside the list gives flag 0 and the default button. A flag other than 0 or 1
    // matches no button and leaves the previous check in place.
    const int flag = m_flags.value(m_index);
    if (QAbstractButton *button = m_group->button(flag))
        button->setChecked(true);
    m_field->setEnabled(flag != 0);
    // setText fires textChanged, so loading can send the record back through
    // on_lineEdit_textChanged.
    m_field->setText(m_names.value(m_index));
}

void VwPromptName::buttonGroupClickedSlot(int id)
{
    m_field->setEnabled(id != 0);
    // Choosing keyboard input moves focus into the field so the name can be typed at once.
    if (id == 1)
        m_field->setFocus();
    // A received list shorter than its index has nothing to store into.
    if (m_index < 0 || m_index >= m_flags.size())
        return;
    m_flags[m_index] = id;
    m_prompt.keyInputList = m_flags;
    send();
}

void VwPromptName::on_lineEdit_textChanged(const QString &text)
{
    if (m_index < 0 || m_index >= m_names.size())
        return;
    m_names[m_index] = text;
    m_prompt.promptNameList = m_names;
    send();
}

void VwPromptName::send()
{
    // The edited prompt is wrapped back into the record's value before the whole record is
    // emitted.
    m_record.value = QVariant::fromValue(m_prompt);
    emit valueChanged(QVariant::fromValue(m_record));
}

void VwPromptName::changeEvent(QEvent *event)
{
    // A language change resets the caption to the translated "Prompt Name", replacing any title
    // set by setValue.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
