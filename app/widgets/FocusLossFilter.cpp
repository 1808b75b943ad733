/*
 * Decides from a single event whether an edit loses focus: by a window activation change, or by a
 * mouse press that lands on another object.
 */
#include "FocusLossFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace FocusLossFilter {

bool losesFocus(const QWidget *edit, const QObject *watched, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        return !(QApplication::activeWindow() == edit && watched == edit);
    case QEvent::MouseButtonPress:
        return watched != edit;
    default:
        return false;
    }
}

} // namespace FocusLossFilter
