/*
 * Shows a rich-text value as one button. setValue keeps the record and puts its title on the
 * button, a click opens the rich-text dialog on the kept text, and the dialog's answer replaces
 * that text and is sent as the whole record.
 */
#include "RichTextContent.h"

#include "RichTextDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

RichTextContent::RichTextContent(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RichTextContent"));
    auto *row = new QHBoxLayout(this);
    // The stretch ahead of the fixed-width button keeps the button at the row's right edge.
    row->addStretch();
    m_button = new QPushButton(caption, this);
    m_button->setObjectName(QStringLiteral("richTextButton"));
    m_button->setFixedWidth(220);
    m_button->setMinimumHeight(27);
    row->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &RichTextContent::valueChangedSlot);
}

void RichTextContent::setValue(const QVariant &value)
{
    m_record = value.value<RichTextButtonStruct>();
    m_button->setText(m_record.title);
}

void RichTextContent::valueChangedSlot()
{
    // The page answers Confirm after the dialog has closed: the dialog must
    // outlive its run for the edited text to arrive.
    RichTextDialog::edit(m_record.text, this, [this](const QString &html) { richTextChangedSlot(html); });
}

void RichTextContent::richTextChangedSlot(const QString &text)
{
    m_record.text = text;
    emit valueChanged(QVariant::fromValue(m_record));
}
