/*
 * A frame dialog for a sign-in page. setupUi takes the two page stacks, the title bar and the
 * offline and loading widgets from LoadingPageForm, and the constructor wires them. The title bar
 * and the loading widget close the dialog. The offline widget's refresh and the network monitor
 * switch the content stack to the offline page while the network is down, and the sign-in data
 * object restyles the title bar. closeSlot announces the finished sign-in before closing.
 */
#include "UserLoginDialog.h"

#include "LoadingPageForm.h"
#include "LoadingWidget.h"
#include "LoginView.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "TitleWidget.h"
#include "UserLoginDataProc.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStackedWidget>

const char *const UserLoginDialog::TitleBackgroundImage = ":/userLoginDialog/pcicon/userLoginDialog/titleBg.png";

UserLoginDialog::UserLoginDialog(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    // Without the system frame, the window is closed through the title bar or the loading widget,
    // both wired below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // These string-based connections are checked only at run time: a wrong signal or slot name
    // gives a warning, not a build error.
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(onCloseBtnClicked()));
    connect(m_loading, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(onCloseBtnClicked()));
    connect(m_offline, SIGNAL(refreshSignal()), this, SLOT(refreshSlot()));
    connect(NetworkServer::getInstance(), SIGNAL(networkStateChange(bool)), this,
            SLOT(networkStateChangeSlot(bool)));
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::loginViewTitleChangeSignal, this,
            &UserLoginDialog::loginViewTitleChangeSlot);
    // The network is checked once here; later drops arrive through networkStateChange.
    showOfflineWhileDown();
}

UserLoginDialog::~UserLoginDialog() = default;

void UserLoginDialog::setupUi()
{
    setObjectName(QStringLiteral("UserLoginDialog"));
    resize(723, 515);
    setMinimumSize(723, 515);

    const LoadingPageForm form = LoadingPageForm::build(this);
    m_loadStack = form.loadStack;
    m_loading = form.loading;
    m_title = form.title;
    m_contentStack = form.contentStack;
    m_contentLayout = form.contentLayout;
    m_offline = form.offline;
    m_title->setFixedSize(721, 48);
    m_title->setTitleText(QString());
    m_title->setBackgroundImage(QLatin1String(TitleBackgroundImage));

    setWindowTitle(tr("Dialog"));
}

void UserLoginDialog::showLoadingPage()
{
    // The loading stack is separate from the content stack, so showing or hiding the loading page
    // leaves the current content page unchanged.
    m_loadStack->setCurrentIndex(LoadingPageForm::LoadingPage);
}

void UserLoginDialog::hideLoadingPage()
{
    m_loadStack->setCurrentIndex(LoadingPageForm::BackgroundPage);
}

void UserLoginDialog::showOfflinePage()
{
    m_contentStack->setCurrentIndex(LoadingPageForm::OfflinePage);
}

void UserLoginDialog::showOfflineWhileDown()
{
    if (!NetworkServer::getInstance()->networkState())
        showOfflinePage();
}

void UserLoginDialog::titleTextChangedSlot(QString) {}

void UserLoginDialog::refreshSlot()
{
    showOfflineWhileDown();
}

void UserLoginDialog::closeSlot()
{
    emit checkVersion();
    // checkVersion goes out before loginSucceedSignal, and both go out before close, so receivers
    // still find the dialog open.
    emit loginSucceedSignal();
    close();
}

void UserLoginDialog::networkStateChangeSlot(bool state)
{
    // A restored network changes no page.
    if (!state)
        showOfflinePage();
}

void UserLoginDialog::onClose()
{
    close();
}

void UserLoginDialog::onCloseBtnClicked()
{
    close();
}

void UserLoginDialog::loginViewTitleChangeSlot(QVariant variant)
{
    // A variant that is not a map, or a map without "status", counts as 0 and restores the
    // background image; {"status": 1} gives the white background.
    if (variant.toMap().value(QStringLiteral("status"), 0).toInt() != 0)
        m_title->setBackgroundStyle(QStringLiteral("background: #FFFFFF; "));
    else
        m_title->setBackgroundImage(QLatin1String(TitleBackgroundImage));
}

// Escape closes; the dialog base's own key handling (Escape rejects, Return
// presses a default button) is skipped on purpose.
void UserLoginDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    // QWidget's handler marks the event ignored, so the key still goes on to the parent widget.
    QWidget::keyPressEvent(event);
}

void UserLoginDialog::changeEvent(QEvent *event)
{
    // Re-translates the window title when the language changes at run time.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Dialog"));
    ShadowDialog::changeEvent(event);
}
