#pragma once

#include "ShadowDialog.h"

#include <QString>

class QLabel;
class QPushButton;
class QShortcut;
class TitleWidget;

// The program's one message box, reused for every message. The kind chooses
// the title and which buttons show; showMessage answers 1, 2 or 3 for the
// button pressed and 0 when the box is closed.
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
    void moveSlot(QPoint position);

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit MessageWidget(QWidget *parent);
    void setupUi();
    void retranslateUi();
    void pressShortcut(int button);

    TitleWidget *m_title = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_buttons[buttonCount] = {};
    QShortcut *m_shortcuts[buttonCount] = {};
    int m_kind = 0;
};
