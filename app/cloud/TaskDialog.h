#pragma once

#include "ShadowDialog.h"

#include <QVariant>

class OfflineWidget;
class QStackedWidget;
class QVBoxLayout;
class TaskView;
class TitleWidget;

// The task centre: the task page in a web view, or the offline page while the
// network is down or the page failed to load. The page's tasks are carried out
// here: the personal centre, or a web address in the user's browser.
class TaskDialog : public ShadowDialog
{
    Q_OBJECT

public:
    enum Page
    {
        ContentPage = 0,
        OfflinePage = 1
    };

    explicit TaskDialog(QWidget *parent = nullptr);

    // The configured task page with the common page parameters; empty (and
    // logged) when no task page is configured.
    static QString getTaskUrl();
    TaskView *taskView() const { return m_view; }
    int currentPage() const;

public slots:
    void refreshSlot();
    void closeSlot();
    void networkStateChangeSlot(bool state);
    void doTaskSlot(QVariant variant);

private slots:
    void loadResultSlot(bool ok);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    // Loads the page while the network is up, else shows the offline page.
    void loadWhenOnline();
    void showTaskView();
    void showOfflinePage();

    TitleWidget *m_title = nullptr;
    QStackedWidget *m_contentStack = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    OfflineWidget *m_offline = nullptr;
    TaskView *m_view = nullptr; // a child of m_content, made on the first load
};
