/*
 * A combo box whose popup a connected slot can block by returning 1. When the popup opens, its
 * frame is moved 5 pixels down. When editable, its line edit is drawn without a border or
 * background, with a blue selection.
 */
#include "VComboBox.h"

#include <QFrame>
#include <QLineEdit>

namespace {

const char *const kLineEditStyle = "QLineEdit {   border: none;   background: transparent;}"
                                   "QLineEdit::selection {   background-color: #0043FF;   color: white;}";

} // namespace

VComboBox::VComboBox(QWidget *parent) : QComboBox(parent) {}

void VComboBox::showPopup()
{
    // A signal with a return value yields the last connected slot's result, and 0 when nothing is
    // connected, so the popup opens by default.
    if (emit beforePopupSignal() == 1)
        return;
    QComboBox::showPopup();
    // The popup's frame exists only after QComboBox::showPopup, so it is moved afterwards.
    if (auto *frame = findChild<QFrame *>())
        frame->move(frame->x(), frame->y() + 5);
}

void VComboBox::setComboBoxEditable(bool editable)
{
    // lineEdit() exists only while the box is editable, so the style is applied only then.
    setEditable(editable);
    if (editable && lineEdit())
        setLineEditStyle();
}

void VComboBox::setLineEditStyle()
{
    if (lineEdit())
        lineEdit()->setStyleSheet(QLatin1String(kLineEditStyle));
}
