#pragma once

#include <QLineEdit>

// A line edit that reports gaining focus and, generously, losing it: also on
// any mouse press elsewhere in the program and on any change of the active
// window. Receivers must tolerate repeated focusOut signals.
class VLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit VLineEdit(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void focusIn();
    void focusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
