/*
 * Emits focusIn and focusOut from its own focus events. It emits an extra focusOut whenever
 * FocusLossFilter::losesFocus judges an event seen by its application-wide filter.
 */
#include "VLineEdit.h"

#include "FocusLossFilter.h"

#include <QApplication>

VLineEdit::VLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // The filter on qApp sees the events of every object in the program.
    qApp->installEventFilter(this);
}

bool VLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (FocusLossFilter::losesFocus(this, watched, event))
        emit focusOut();
    return QLineEdit::eventFilter(watched, event);
}

void VLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void VLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}
