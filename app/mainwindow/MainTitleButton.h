#pragma once

#include <QWidget>

class ButtonWidget;
class QFrame;
class QToolButton;

// The window buttons at the host window's top-right corner: help (hidden),
// minimise, maximise or restore, and close. They only emit.
class MainTitleButton : public QWidget
{
    Q_OBJECT

public:
    explicit MainTitleButton(QWidget *parent = nullptr);

    QToolButton *maxButton() const { return m_maxBtn; }

signals:
    void minimizeSignal();
    void maximizeSignal();
    void closeSignal();
    void helpCenterSignal();

public slots:
    void maxBtnChangedSlot(bool isMax);
    void on_titleMinBtn_clicked();
    void on_titleMaxBtn_clicked();
    void on_titleCloseBtn_clicked();
    void on_helpCenterBtn_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    QToolButton *addWindowButton(const char *name, const char *picture);

    ButtonWidget *m_helpCenterBtn = nullptr;
    QFrame *m_frame = nullptr;
    QToolButton *m_minBtn = nullptr;
    QToolButton *m_maxBtn = nullptr;
    QToolButton *m_closeBtn = nullptr;
};
