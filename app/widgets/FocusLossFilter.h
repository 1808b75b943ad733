#pragma once

class QEvent;
class QObject;
class QWidget;

// The rule by which the program's edits end an edit when the user clicks away.
namespace FocusLossFilter {

// True for a change of the active window (unless it is the edit's own and the
// edit is the active window) and for a mouse press on any object but the edit.
bool losesFocus(const QWidget *edit, const QObject *watched, const QEvent *event);

} // namespace FocusLossFilter
