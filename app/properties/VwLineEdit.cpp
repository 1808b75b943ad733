/*
 * Shows a caption and a VwBaseLineEdit driven by a LineEditStruct. setValue loads the enabled
 * state, the validator pattern, the text and the title. Every text change, including the one
 * setValue causes, writes the text into the record and emits it.
 */
#include "VwLineEdit.h"

#include "PanelEditorStyle.h"
#include "VwBaseLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>

VwLineEdit::VwLineEdit(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VwLineEdit"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 0, 9, 0);
    m_label = PanelEditorStyle::captionLabel(caption, this);
    m_field = new VwBaseLineEdit(this);
    m_field->setObjectName(QStringLiteral("lineEdit"));
    m_field->setStyleSheet(QStringLiteral("background-color:white"));
    m_field->setMinimumHeight(27);
    // One validator is kept and only its pattern changes at each load.
    m_validator = new QRegExpValidator(this);
    layout->addWidget(m_label);
    // Stretch factor 1 gives the field all the width the label leaves.
    layout->addWidget(m_field, 1);
    // textChanged fires for programmatic setText too, so loading a record with new text emits it
    // back.
    connect(m_field, &QLineEdit::textChanged, this, &VwLineEdit::valueChangedSlot);
}

void VwLineEdit::setValue(const QVariant &value)
{
    m_record = value.value<LineEditStruct>();
    m_field->setEnabled(m_record.enabled);
    m_validator->setRegExp(QRegExp(m_record.pattern));
    m_field->setValidator(m_validator);
    m_field->setText(m_record.text);
    // A shown value reads from its start (a serial preview's first numbers);
    // a field being typed in keeps its cursor.
    if (!m_field->hasFocus())
        m_field->setCursorPosition(0);
    m_label->setText(m_record.title);
}

void VwLineEdit::valueChangedSlot(const QString &text)
{
    m_record.text = text;
    emit valueChanged(QVariant::fromValue(m_record));
}
