#include "UserLoginDialog.h"

#include "LoadingWidget.h"
#include "LoginView.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "TitleWidget.h"
#include "UserLoginDataProc.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

const char *const UserLoginDialog::TitleBackgroundImage = ":/userLoginDialog/pcicon/userLoginDialog/titleBg.png";

UserLoginDialog::UserLoginDialog(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(onCloseBtnClicked()));
    connect(m_loading, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(onCloseBtnClicked()));
    connect(m_offline, SIGNAL(refreshSignal()), this, SLOT(refreshSlot()));
    connect(NetworkServer::getInstance(), SIGNAL(networkStateChange(bool)), this,
            SLOT(networkStateChangeSlot(bool)));
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::loginViewTitleChangeSignal, this,
            &UserLoginDialog::loginViewTitleChangeSlot);
    showOfflineWhileDown();
}

UserLoginDialog::~UserLoginDialog() = default;

void UserLoginDialog::setupUi()
{
    setObjectName(QStringLiteral("UserLoginDialog"));
    resize(723, 515);
    setMinimumSize(723, 515);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    m_loadStack = new QStackedWidget(this);
    m_loadStack->setObjectName(QStringLiteral("loadStackedWidget"));
    outer->addWidget(m_loadStack);

    auto *background = new QWidget();
    background->setObjectName(QStringLiteral("backGroundWidget"));
    m_loadStack->addWidget(background);
    m_loading = new LoadingWidget();
    m_loading->setObjectName(QStringLiteral("loadingWidget"));
    m_loadStack->addWidget(m_loading);

    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setObjectName(QStringLiteral("verticalLayout"));
    backgroundLayout->setSpacing(0);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new TitleWidget(background);
    m_title->setObjectName(QStringLiteral("titleWidget"));
    m_title->setFixedSize(721, 48);
    m_title->setTitleText(QString());
    m_title->setBackgroundImage(QLatin1String(TitleBackgroundImage));
    backgroundLayout->addWidget(m_title);

    m_contentStack = new QStackedWidget(background);
    m_contentStack->setObjectName(QStringLiteral("contentStackedWidget"));
    backgroundLayout->addWidget(m_contentStack);
    auto *content = new QWidget();
    content->setObjectName(QStringLiteral("contentWidget"));
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    m_contentLayout->setSpacing(0);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentStack->addWidget(content);
    m_offline = new OfflineWidget();
    m_offline->setObjectName(QStringLiteral("offlineWidget"));
    m_contentStack->addWidget(m_offline);

    setWindowTitle(tr("Dialog"));
}

void UserLoginDialog::showLoadingPage()
{
    m_loadStack->setCurrentIndex(LoadingPage);
}

void UserLoginDialog::hideLoadingPage()
{
    m_loadStack->setCurrentIndex(BackgroundPage);
}

void UserLoginDialog::showOfflinePage()
{
    m_contentStack->setCurrentIndex(OfflinePage);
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
    emit loginSucceedSignal();
    close();
}

void UserLoginDialog::networkStateChangeSlot(bool state)
{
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
    QWidget::keyPressEvent(event);
}

void UserLoginDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Dialog"));
    ShadowDialog::changeEvent(event);
}
