/*
 * Shows the personal-information web page in a frameless dialog using two stacked widgets from
 * LoadingPageForm. m_loadStack keeps a loading page in front of the content until the view reports
 * it has loaded. m_contentStack swaps between the web view and the offline page. The constructor
 * picks loadPage or showOfflinePage from the current network state, and afterwards each network
 * state change and each Refresh click on the offline page go through networkStateChangeSlot to
 * make the same choice again. The web view is created on the first load and reused for later ones.
 */
#include "ModifyInfoDialog.h"

#include "IPrefStoreService.h"
#include "LoadingPageForm.h"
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

ModifyInfoDialog::ModifyInfoDialog(QWidget *parent) : ShadowDialog(parent)
{
    // setupUi must run first: it fills m_loading, m_offline and the stacks that the connections
    // and the page choice below use, and it creates the title widget that is looked up next.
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

    const LoadingPageForm form = LoadingPageForm::build(this);
    m_loadStack = form.loadStack;
    m_loading = form.loading;
    m_contentStack = form.contentStack;
    m_contentLayout = form.contentLayout;
    m_offline = form.offline;
    form.title->setFixedSize(896, 48);
    m_contentStack->setMinimumSize(896, 493);

    setWindowTitle(tr("Dialog"));
    QMetaObject::connectSlotsByName(this);
}

QString ModifyInfoDialog::getModifyInfoUrl()
{
    const QString url = PageAddress::configured(&IPrefStoreService::getPageurlModifypersonal);
    // An empty configured address is logged and returned as it is, without the common query
    // appended.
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
    // Later loads reuse the existing view: it is pointed at the address and reloaded, so its
    // signal connections are made only once.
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
    // Switching the content stack back to the view also hides an offline page shown earlier.
    m_contentStack->setCurrentIndex(LoadingPageForm::ContentWidgetPage);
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
    m_loadStack->setCurrentIndex(LoadingPageForm::LoadingPage);
}

void ModifyInfoDialog::showContentPage()
{
    m_loadStack->setCurrentIndex(LoadingPageForm::BackgroundPage);
}

void ModifyInfoDialog::showOfflinePage()
{
    // Only the content stack changes; the loading stack keeps whichever page it had.
    m_contentStack->setCurrentIndex(LoadingPageForm::OfflinePage);
}

void ModifyInfoDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Dialog"));
    ShadowDialog::changeEvent(event);
}
