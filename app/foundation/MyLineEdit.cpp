/*
 * Line edit whose focus-in defers a select-all to the event loop, so it runs after the focusing
 * click.
 */
#include "MyLineEdit.h"

#include <QTimer>

MyLineEdit::MyLineEdit(QWidget *parent) : QLineEdit(parent) {}

void MyLineEdit::focusInEvent(QFocusEvent *event)
{
    QTimer::singleShot(0, this, [this] { selectAll(); });
    QLineEdit::focusInEvent(event);
}

void MyLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
}
