#pragma once

#include "ShadowDialog.h"

#include <QString>

class KeySetView;
class OfflineWidget;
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
    ~KeySetWidget() override;

    // "<program folder>/templatelabel/index.html#/quick-key?language=<n>".
    static QString pageAddress(int language);

    // Makes the page view on the first call, else navigates it; shows it.
    void loadPage();
    void showOfflinePage();
    KeySetView *view() const { return m_view; }
    QStackedWidget *pages() const { return m_stack; }

public slots:
    void moveSlot(QPoint position);
    void refreshSlot();
    void networkStateChangeSlot(bool state);
    void loadFinishedSlot(bool ok);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    TitleWidget *m_title = nullptr;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_pageLayout = nullptr; // the web view goes here
    OfflineWidget *m_offline = nullptr;
    KeySetView *m_view = nullptr;
};
