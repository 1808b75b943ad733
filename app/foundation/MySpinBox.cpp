/*
 * Integer spin box that defers select-all on focus-in, so the selection outlasts the focusing
 * click.
 */
#include "MySpinBox.h"

#include <QTimer>

MySpinBox::MySpinBox(QWidget *parent) : QSpinBox(parent) {}

void MySpinBox::focusInEvent(QFocusEvent *event)
{
    QTimer::singleShot(0, this, [this] { selectAll(); });
    QSpinBox::focusInEvent(event);
}

void MySpinBox::focusOutEvent(QFocusEvent *event)
{
    QSpinBox::focusOutEvent(event);
}
