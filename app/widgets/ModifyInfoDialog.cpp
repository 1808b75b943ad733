#include "ModifyInfoDialog.h"

#include "IPrefStoreService.h"
#include "LoadingWidget.h"
#include "Log.h"
#include "ModifyinfoView.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "PageAddress.h"
#include "TitleWidget.h"

#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum LoadPage
{
    BackgroundPage = 0,
    LoadingPage = 1
};
enum ContentPage
{
    ContentWidgetPage = 0,
    OfflinePage = 1
};

} // namespace

ModifyInfoDialog::ModifyInfoDialog(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget"));
    title->setTitleText(tr("personal center"));
    connect(title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(closeSlot()));
    connect(m_loading, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(closeSlot()));

    NetworkServer *network = NetworkServer::getInstance();
    if (network->networkState())
        loadPage();
    else
        showOfflinePage();

    connect(m_offline, SIGNAL(refreshSignal()), this, SLOT(refreshSlot()));
    connect(network, SIGNAL(networkStateChange(bool)), this, SLOT(networkStateChangeSlot(bool)));
}

void ModifyInfoDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ModifyInfoDialog"));
    resize(898, 543);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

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
    auto *title = new TitleWidget(background);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setFixedSize(896, 48);
    backgroundLayout->addWidget(title);

    m_contentStack = new QStackedWidget(background);
    m_contentStack->setObjectName(QStringLiteral("contentStackedWidget"));
    m_contentStack->setMinimumSize(896, 493);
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
    QMetaObject::connectSlotsByName(this);
}

QString ModifyInfoDialog::getModifyInfoUrl()
{
    const QString url = PageAddress::configured(&IPrefStoreService::getPageurlModifypersonal);
    if (url.isEmpty()) {
        LOG_ERROR("url.isEmpty()");
        return url;
    }
    return PageAddress::withCommonQuery(url);
}

void ModifyInfoDialog::loadPage()
{
    showLoadingPage();
    const QString url = getModifyInfoUrl();
    if (m_view) {
        m_view->navigateToUrl(url);
        m_view->pageReload();
    } else {
        m_view = new ModifyinfoView(url, this);
        m_contentLayout->addWidget(m_view);
        connect(m_view, SIGNAL(loadFinishSignal()), this, SLOT(pageLoadedSlot()));
        connect(m_view, SIGNAL(closeSignal()), this, SLOT(closeSlot()));
    }
    if (!m_view->page()) {
        // Without a page engine nothing will ever finish loading.
        LOG_ERROR("no page view");
        showContentPage();
    }
    m_contentStack->setCurrentIndex(ContentWidgetPage);
}

void ModifyInfoDialog::pageLoadedSlot()
{
    showContentPage();
    emit loadFinishSignal();
}

void ModifyInfoDialog::refreshSlot()
{
    networkStateChangeSlot(NetworkServer::getInstance()->networkState());
}

void ModifyInfoDialog::networkStateChangeSlot(bool available)
{
    if (available)
        loadPage();
    else
        showOfflinePage();
}

void ModifyInfoDialog::closeSlot()
{
    close();
}

void ModifyInfoDialog::showLoadingPage()
{
    m_loadStack->setCurrentIndex(LoadingPage);
}

void ModifyInfoDialog::showContentPage()
{
    m_loadStack->setCurrentIndex(BackgroundPage);
}

void ModifyInfoDialog::showOfflinePage()
{
    m_contentStack->setCurrentIndex(OfflinePage);
}

void ModifyInfoDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Dialog"));
    ShadowDialog::changeEvent(event);
}
