/*
 * Behaves like VLineEdit for focus reporting. Its slots also feed forwarded key events straight
 * into QTextEdit's own handlers.
 */
#include "VTextEdit.h"

#include "FocusLossFilter.h"

#include <QApplication>

VTextEdit::VTextEdit(QWidget *parent) : QTextEdit(parent)
{
    qApp->installEventFilter(this);
}

bool VTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (FocusLossFilter::losesFocus(this, watched, event))
        emit focusOut();
    return QTextEdit::eventFilter(watched, event);
}

void VTextEdit::onKeyPressEventSlot(QKeyEvent *event)
{
    // A non-virtual call to the base handler, so forwarded keys edit the text as typed keys do,
    // skipping any subclass override.
    QTextEdit::keyPressEvent(event);
}

void VTextEdit::onKeyReleaseEventSlot(QKeyEvent *event)
{
    QTextEdit::keyReleaseEvent(event);
}

void VTextEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QTextEdit::focusInEvent(event);
}

void VTextEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QTextEdit::focusOutEvent(event);
}
