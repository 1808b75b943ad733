#pragma once

#include "ShadowDialog.h"

#include <QString>

class QStackedWidget;
class QVBoxLayout;
class TitleWidget;

// The "Shortcuts" dialog: shows the shortcut page of the local web application.
// Closing it only hides it, so it can be run again.
class KeySetWidget : public ShadowDialog
{
    Q_OBJECT

public:
    explicit KeySetWidget(QWidget *parent = nullptr);

    // "<program folder>/templatelabel/index.html#/quick-key?language=<n>".
    static QString pageAddress(int language);

public slots:
    void moveSlot(QPoint position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    TitleWidget *m_title = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_pageLayout = nullptr; // the web view goes here
};
