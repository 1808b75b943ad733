/*
 * Decimal spin box whose focus-in queues a select-all on the event loop, so it runs after the base
 * handling and the focusing click.
 */
#include "MyDoubleSpinBox.h"

#include <QTimer>

MyDoubleSpinBox::MyDoubleSpinBox(QWidget *parent) : QDoubleSpinBox(parent) {}

void MyDoubleSpinBox::focusInEvent(QFocusEvent *event)
{
    QTimer::singleShot(0, this, [this] { selectAll(); });
    QDoubleSpinBox::focusInEvent(event);
}

void MyDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    QDoubleSpinBox::focusOutEvent(event);
}
