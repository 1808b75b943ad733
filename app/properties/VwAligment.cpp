/*
 * Shows a caption and a row of checkable picture buttons, and turns their states into an
 * AlignmentStruct value and back. The first setValue builds one button per icon. setButtons then
 * checks the buttons from the record's value without emitting anything. User toggles reach
 * valueChangedSlot, which rebuilds the value according to the record's kind and emits the whole
 * record. For kind 0 the button id is the chosen index; for kinds 1 and 2 the ids are fixed flag
 * positions.
 */
#include "VwAligment.h"

#include "FontBIUSStruct.h"
#include "MirrorBlackStruct.h"
#include "PanelEditorStyle.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

VwAligment::VwAligment(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwAligment"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    m_label = PanelEditorStyle::captionLabel(caption, this);
    m_buttons = new QHBoxLayout;
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(4);
    m_group = new QButtonGroup(this);
    layout->addWidget(m_label);
    layout->addLayout(m_buttons);
    layout->addStretch();
    // Toggles arrive with the button's group id, which equals its icon index.
    connect(m_group, SIGNAL(buttonToggled(int, bool)), this, SLOT(valueChangedSlot(int, bool)));
}

void VwAligment::setValue(const QVariant &value)
{
    m_record = value.value<AlignmentStruct>();
    m_label->setText(m_record.title);
    // The buttons are built only once, from the first record, so later records reuse that button
    // count and those images.
    if (m_group->buttons().isEmpty())
        createButtons();
    setButtons(value);
}

void VwAligment::createButtons()
{
    for (int i = 0; i < m_record.icons.size(); ++i) {
        const QString normal = QStringLiteral(":/pcicon/proWidget/") + m_record.icons.at(i);
        // The checked and hover image is the normal path with "_normal" removed, e.g.
        // "left_normal.png" becomes "left.png".
        const QString active = QString(normal).remove(QStringLiteral("_normal"));
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("alignButton%1").arg(i));
        button->setCheckable(true);
        button->setFixedSize(32, 28);
        button->setToolTip(m_record.toolTips.value(i));
        button->setStyleSheet(QStringLiteral("QPushButton{border-style:none;border:1px solid red;border-image:url(%1);}")
                                  .arg(normal) +
                              QStringLiteral("QPushButton::checked{border-image:url(%1);}").arg(active) +
                              QStringLiteral("QPushButton:hover{border-image:url(%1);}").arg(active));
        m_buttons->addWidget(button);
        // The id is the loop index, so kind 0 values and the flag positions in kinds 1 and 2
        // address buttons by their place in the icon list.
        m_group->addButton(button, i);
    }
}

void VwAligment::setButtons(const QVariant &value)
{
    // The record is read again because setButtons is also a public slot and may be called without
    // setValue.
    m_record = value.value<AlignmentStruct>();
    // Blocking the group keeps these programmatic toggles out of valueChangedSlot, so loading a
    // record does not send it back.
    const QSignalBlocker blocker(m_group);
    // Ids with no button, such as a flag position beyond the icons, are skipped.
    auto setChecked = [this](int id, bool checked) {
        if (QAbstractButton *button = m_group->button(id))
            button->setChecked(checked);
    };
    switch (m_record.kind) {
    case 0: {
        // An exclusive group cannot be emptied by unchecking its button.
        m_group->setExclusive(false);
        for (QAbstractButton *button : m_group->buttons())
            button->setChecked(false);
        // A value that is not a number leaves every button unchecked.
        bool isNumber = false;
        const int id = m_record.value.toInt(&isNumber);
        if (isNumber)
            setChecked(id, true);
        m_group->setExclusive(true);
        break;
    }
    case 1: {
        // Kinds 1 and 2 stay non-exclusive so each flag button toggles on its own.
        m_group->setExclusive(false);
        const auto style = m_record.value.value<FontBIUSStruct>();
        setChecked(0, style.bold);
        setChecked(1, style.italic);
        setChecked(2, style.underline);
        setChecked(3, style.strikeout);
        break;
    }
    case 2: {
        m_group->setExclusive(false);
        const auto flags = m_record.value.value<MirrorBlackStruct>();
        setChecked(0, flags.mirror);
        setChecked(1, flags.black);
        break;
    }
    default:
        break;
    }
}

void VwAligment::valueChangedSlot(int id, bool)
{
    // An id with no button reads as unchecked.
    auto checked = [this](int i) { return m_group->button(i) && m_group->button(i)->isChecked(); };
    // Flag values are rebuilt only when the button count matches the struct's field count;
    // otherwise the previous value is sent again.
    const int count = m_group->buttons().size();
    if (m_record.kind == 0)
        m_record.value = id;
    else if (m_record.kind == 1 && count == 4)
        m_record.value = QVariant::fromValue(FontBIUSStruct{checked(0), checked(1), checked(2), checked(3)});
    else if (m_record.kind == 2 && count == 2)
        m_record.value = QVariant::fromValue(MirrorBlackStruct{checked(0), checked(1)});
    emit valueChanged(QVariant::fromValue(m_record));
}
