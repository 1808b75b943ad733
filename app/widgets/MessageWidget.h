#pragma once

#include "ShadowDialog.h"

class QLabel;
class QPushButton;
class QShortcut;

// The program's one message box: a modal frameless dialog reused for every
// message. The kind (0 to 11) chooses the title and which of three buttons show;
// showMessage blocks and answers 1, 2 or 3 for the button pressed, 0 when the box
// is closed by its close button or Escape.
class MessageWidget : public ShadowDialog
{
    Q_OBJECT
public:
    static MessageWidget *instance();

    int showMessage(const QString &text, int kind);
    void setMessage(const QString &text, int kind);
    int kind() const { return m_kind; }

    static constexpr int buttonCount = 3;

public slots:
    void pushButton1Slot();
    void pushButton2Slot();
    void pushButton3Slot();

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit MessageWidget(QWidget *parent);
    void setupUi();
    void retranslateUi();
    void applyTitle();
    void clickIfShown(int index);

    QLabel *m_label = nullptr;
    QPushButton *m_buttons[buttonCount] = {};
    QShortcut *m_shortcuts[buttonCount] = {};
    int m_kind = 0;
};
