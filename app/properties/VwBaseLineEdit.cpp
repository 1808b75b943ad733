/*
 * Disables the context menu at construction, and sends every key that is not a digit replacing a
 * lone "0" on to MyLineEdit.
 */
#include "VwBaseLineEdit.h"

#include <QKeyEvent>

VwBaseLineEdit::VwBaseLineEdit(QWidget *parent) : MyLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void VwBaseLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool digit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    if (digit && text() == QLatin1String("0")) {
        // Qt's digit key codes are consecutive, so Key_7 minus Key_0 gives 7 and the field becomes
        // "7".
        setText(QString(QChar('0' + (event->key() - Qt::Key_0))));
        event->accept();
        return;
    }
    MyLineEdit::keyPressEvent(event);
}
