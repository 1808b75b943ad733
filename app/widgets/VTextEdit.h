#pragma once

#include <QTextEdit>

// The text-edit counterpart of VLineEdit, with slots that take key events
// forwarded from elsewhere.
class VTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit VTextEdit(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void focusIn();
    void focusOut();

public slots:
    void onKeyPressEventSlot(QKeyEvent *event);
    void onKeyReleaseEventSlot(QKeyEvent *event);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
