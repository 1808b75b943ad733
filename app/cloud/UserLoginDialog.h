#pragma once

#include "ShadowDialog.h"

#include <QVariant>
#include <memory>

class LoadingWidget;
class LoginView;
class OfflineWidget;
class QStackedWidget;
class QVBoxLayout;
class TitleWidget;

// The frame of a sign-in page: title bar, offline page and loading page, and
// the signals that announce a finished sign-in. It makes no page view itself.
class UserLoginDialog : public ShadowDialog
{
    Q_OBJECT

public:
    static const char *const TitleBackgroundImage;

    explicit UserLoginDialog(QWidget *parent = nullptr);
    ~UserLoginDialog() override;

    void showLoadingPage();
    void hideLoadingPage();
    void showOfflinePage();

signals:
    void checkVersion();
    void loginSucceedSignal();
    void loadFinishSignal();

public slots:
    void titleTextChangedSlot(QString title);
    void refreshSlot();
    // The sign-in page is done: the version check and the sign-in news go out
    // before the dialog closes.
    void closeSlot();
    void networkStateChangeSlot(bool state);
    void onClose();
    void onCloseBtnClicked();
    // A map whose "status" is non-zero gives the title bar a plain white look.
    void loginViewTitleChangeSlot(QVariant variant);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void showOfflineWhileDown();

    QStackedWidget *m_loadStack = nullptr;
    QStackedWidget *m_contentStack = nullptr;
    TitleWidget *m_title = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    OfflineWidget *m_offline = nullptr;
    LoadingWidget *m_loading = nullptr;
    // The sign-in page view would go into m_contentLayout; nothing makes one.
    std::unique_ptr<LoginView> m_loginView;
};
