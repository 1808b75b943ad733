/*
 * A phone-number entry. The constructor lays out a search icon and a VLineEdit above a thin line,
 * and the edit's focus-in and focus-out signals restyle that line with one colour on entry and
 * another on leaving. Text changes pass straight out through phoneLineEdittextChangedSignal.
 * text() and setEditFocus() reach the edit directly.
 */
#include "PhoneEditWidget.h"

#include "StyledWidgetPainter.h"
#include "VLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PhoneEditWidget::PhoneEditWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("PhoneEditWidget");
    setWindowTitle("PhoneEditWidget");
    resize(749, 40);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    // Only the left side has a margin of 16, so the underline below the row still spans the rest
    // of the width.
    layout->setContentsMargins(16, 0, 0, 0);
    auto *search = new QWidget(this);
    search->setObjectName("searchWidget");
    auto *row = new QHBoxLayout(search);
    row->setObjectName("horizontalLayout");
    row->setSpacing(14);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(search);
    icon->setObjectName("labelSearch");
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon->setMinimumSize(19, 20);
    row->addWidget(icon);
    m_edit = new VLineEdit(search);
    m_edit->setObjectName("phoneLineEdit");
    m_edit->setMinimumHeight(30);
    m_edit->setPlaceholderText(tr("Please enter their cell phone number"));
    row->addWidget(m_edit);
    layout->addWidget(search);
    m_line = new QWidget(this);
    m_line->setObjectName("lineWidget");
    // A fixed vertical policy with a minimum height of 1 keeps the underline a one-pixel strip.
    m_line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_line->setMinimumHeight(1);
    layout->addWidget(m_line);

    connect(m_edit, &VLineEdit::focusIn, this, &PhoneEditWidget::phoneEditFocusInSlot);
    connect(m_edit, &VLineEdit::focusOut, this, &PhoneEditWidget::phoneEditFocusOutSlot);
    // This connects a signal to a signal, so every text change in the edit is re-emitted with the
    // same text.
    connect(m_edit, &QLineEdit::textChanged, this, &PhoneEditWidget::phoneLineEdittextChangedSignal);
}

QString PhoneEditWidget::text() const
{
    return m_edit->text();
}

void PhoneEditWidget::setEditFocus()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

void PhoneEditWidget::phoneEditFocusInSlot()
{
    m_line->setStyleSheet("QWidget{ background: #0497FF;}");
}

void PhoneEditWidget::phoneEditFocusOutSlot()
{
    m_line->setStyleSheet("QWidget{ background: #00599C;}");
}

void PhoneEditWidget::paintEvent(QPaintEvent *)
{
    // The whole paint is delegated to StyledWidgetPainter; Qt's default paint of a plain QWidget
    // subclass draws no style-sheet background.
    StyledWidgetPainter::paint(this);
}
