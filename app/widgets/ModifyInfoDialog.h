#pragma once

#include "ShadowDialog.h"

class LoadingWidget;
class ModifyinfoView;
class OfflineWidget;
class QStackedWidget;
class QVBoxLayout;

// The personal centre: the account's personal-information page in an embedded
// web view, with a loading page in front until the page has loaded and an
// offline page while the network is down.
class ModifyInfoDialog : public ShadowDialog
{
    Q_OBJECT
public:
    explicit ModifyInfoDialog(QWidget *parent = nullptr);

    // The page address with the common page parameters; the page asks for the
    // session over the bridge.
    static QString getModifyInfoUrl();
    ModifyinfoView *pageView() const { return m_view; }

    void showLoadingPage();
    void showContentPage();
    void showOfflinePage();

signals:
    void loadFinishSignal();

public slots:
    void refreshSlot();
    void networkStateChangeSlot(bool available);
    void closeSlot();

private slots:
    void pageLoadedSlot();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void loadPage();

    QStackedWidget *m_loadStack = nullptr;
    QStackedWidget *m_contentStack = nullptr;
    LoadingWidget *m_loading = nullptr;
    OfflineWidget *m_offline = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    ModifyinfoView *m_view = nullptr;
};
