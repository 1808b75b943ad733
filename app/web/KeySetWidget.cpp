/*
 * Runs the shortcut dialog. A stack holds the web view's page at index 0 and the offline page at
 * index 1. loadPage makes or renavigates the view and shows it, a failed load switches to the
 * offline page, and refresh, network changes and language changes all load the page again.
 */
#include "KeySetWidget.h"

#include "IOManager.h"
#include "KeySetView.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "ProcessInfo.h"
#include "TitleWidget.h"

#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These indexes follow the order of addWidget calls in setupUi: content first, offline second.
const int kPagePage = 0;
const int kOfflinePage = 1;

} // namespace

KeySetWidget::KeySetWidget(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    // The dialog is frameless and blocks the whole application while it is shown.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // The title bar's drag moves the dialog; its close button only hides it.
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(hide()));
    connect(m_offline, SIGNAL(refreshSignal()), this, SLOT(refreshSlot()));
    // Any change in network state reloads the page, whether the network came up or went down.
    connect(NetworkServer::getInstance(), SIGNAL(networkStateChange(bool)), this,
            SLOT(networkStateChangeSlot(bool)));
    loadPage();
}

KeySetWidget::~KeySetWidget()
{
    // The view is deleted here, before the base class deletes the remaining children.
    delete m_view;
    m_view = nullptr;
}

void KeySetWidget::loadPage()
{
    const QString address = pageAddress(IOManager::instance()->readOptionConfig().language);
    // The first call makes the view and wires its load result; later calls only navigate it to the
    // current language's address.
    if (!m_view) {
        m_view = new KeySetView(address, this);
        connect(m_view, &BaseCefView::loadResultSignal, this, &KeySetWidget::loadFinishedSlot);
        m_pageLayout->addWidget(m_view);
    } else {
        m_view->navigateToUrl(address);
    }
    m_view->setFocus(Qt::OtherFocusReason);
    // The page is shown at once; a failed load moves to the offline page through loadFinishedSlot.
    m_stack->setCurrentIndex(kPagePage);
}

void KeySetWidget::showOfflinePage()
{
    m_stack->setCurrentIndex(kOfflinePage);
}

void KeySetWidget::refreshSlot()
{
    loadPage();
}

void KeySetWidget::networkStateChangeSlot(bool)
{
    loadPage();
}

void KeySetWidget::loadFinishedSlot(bool ok)
{
    // A successful load changes nothing, because loadPage has already shown the page.
    if (!ok)
        showOfflinePage();
}

void KeySetWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("KeySetWidget");
    // The size is fixed at 1042 by 642; the 1-pixel outer margin leaves a frame around the
    // background.
    resize(1042, 642);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(1042, 642);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *background = new QWidget(this);
    background->setObjectName("backGroundWidget");
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setObjectName("verticalLayout_2");
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = new TitleWidget(background);
    m_title->setObjectName("titleWidget");
    m_title->setMinimumSize(1040, 48);
    column->addWidget(m_title);
    m_stack = new QStackedWidget(background);
    m_stack->setObjectName("keyStackedWidget");
    m_stack->setMinimumSize(1040, 592);
    auto *content = new QWidget(m_stack);
    content->setObjectName("contentWidget");
    m_pageLayout = new QVBoxLayout(content);
    m_pageLayout->setObjectName("keyVerticalLayout");
    m_pageLayout->setSpacing(0);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(content);
    m_offline = new OfflineWidget(m_stack);
    m_offline->setObjectName("offlineWidget");
    m_stack->addWidget(m_offline);
    column->addWidget(m_stack);
    retranslateUi();
}

void KeySetWidget::retranslateUi()
{
    setWindowTitle(tr("KeySetWidget"));
    m_title->setTitleText(tr("Shortcuts"));
}

QString KeySetWidget::pageAddress(int language)
{
    const QString page =
        QDir(QString::fromStdString(platform::ProcessInfo::programDir())).filePath("templatelabel/index.html");
    // Only the file path gets native separators; the route and the language query are appended
    // afterwards.
    return QDir::toNativeSeparators(page) + "#/quick-key?language=" + QString::number(language);
}

void KeySetWidget::moveSlot(QPoint position)
{
    move(position);
}

void KeySetWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the dialog just as the close button does; every other key goes to the base
    // class.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    ShadowDialog::keyPressEvent(event);
}

void KeySetWidget::changeEvent(QEvent *event)
{
    // On a language change the texts are redone and the page is navigated to the new language's
    // address and then reloaded.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (m_view) {
            m_view->navigateToUrl(pageAddress(IOManager::instance()->readOptionConfig().language));
            m_view->browserReload();
        }
    }
    ShadowDialog::changeEvent(event);
}
