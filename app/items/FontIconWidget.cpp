/*
 * Shows the icon picker in a two-page stack, the web view on page 0 and the offline page on page
 * 1. loadPage returns to page 0 and creates or renavigates the view. A failed load or a lost
 * network switches to page 1, while a refresh, a returning network or a language change loads the
 * page again. An application-wide event filter hides the panel on later activation changes.
 */
#include "FontIconWidget.h"

#include "FontIconView.h"
#include "IOManager.h"
#include "Log.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "ProcessInfo.h"
#include "UserLoginDataProc.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The panel opens at this size and the offline page is fixed to it.
const QSize kPanelSize(497, 362);
// These indexes match the order in which setupUi adds the pages.
const int kPickerPage = 0;
const int kOfflinePage = 1;
// The activation change that shows the panel must not hide it again.
const int kArmDelayMs = 10;

} // namespace

FontIconWidget::FontIconWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(m_offline, &OfflineWidget::refreshSignal, this, &FontIconWidget::refreshSlot);
    connect(NetworkServer::getInstance(), &NetworkServer::networkStateChange, this,
            &FontIconWidget::networkStateChangeSlot);
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::closeFontIconWidgetSignal, this,
            &QWidget::close);
    loadPage();
    // Installed on the application, so activation changes of every object pass through
    // eventFilter, not only this widget's.
    qApp->installEventFilter(this);
}

void FontIconWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FontIconWidget"));
    resize(kPanelSize);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    auto *pickerPage = new QWidget(m_pages);
    pickerPage->setObjectName(QStringLiteral("page_fontIcon"));
    m_viewLayout = new QVBoxLayout(pickerPage);
    m_viewLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_viewLayout->setSpacing(0);
    m_viewLayout->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(pickerPage);

    m_offline = new OfflineWidget(m_pages);
    m_offline->setObjectName(QStringLiteral("page_offline"));
    m_offline->setFixedSize(kPanelSize);
    m_pages->addWidget(m_offline);
    outer->addWidget(m_pages);
    retranslateUi();
}

void FontIconWidget::retranslateUi()
{
    setWindowTitle(tr("FontIconWidget"));
}

QString FontIconWidget::pickerUrl()
{
    const QString page = QDir(QString::fromStdString(platform::ProcessInfo::programDir()))
                             .filePath(QStringLiteral("fonticon/pc_icon.html"));
    QUrl url = QUrl::fromLocalFile(page);
    // The language comes from the option settings; the page itself is a file in the program
    // folder.
    url.setQuery(QStringLiteral("type=%1").arg(IOManager::instance()->readOptionConfig().language));
    return url.toString();
}

void FontIconWidget::loadPage()
{
    m_pages->setCurrentIndex(kPickerPage);
    // The view is created once and stays in the picker page's layout; later loads navigate the
    // same view to a freshly built URL.
    if (m_view) {
        m_view->navigateToUrl(pickerUrl());
    } else {
        m_view = new FontIconView(pickerUrl(), this);
        connect(m_view, &BaseCefView::loadResultSignal, this, &FontIconWidget::loadFinishedSlot);
        m_viewLayout->addWidget(m_view);
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

void FontIconWidget::refreshWidget() {}

void FontIconWidget::loadFinishedSlot(bool ok)
{
    if (ok) {
        m_pages->setCurrentIndex(kPickerPage);
        return;
    }
    m_pages->setCurrentIndex(kOfflinePage);
    LOG_ERROR("loadFinishedSlot() ok is false");
}

void FontIconWidget::networkStateChangeSlot(bool state)
{
    if (state) {
        loadPage();
        return;
    }
    m_pages->setCurrentIndex(kOfflinePage);
    LOG_ERROR("networkStateChangeSlot() state is false");
}

void FontIconWidget::refreshSlot()
{
    loadPage();
}

bool FontIconWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        // The first activation change only starts the timer, and none hides the panel until it
        // fires; after that, each one that leaves another window active hides it.
        if (!m_hideArmed) {
            // Keeps changes that arrive within the delay from starting more timers.
            if (!m_arming) {
                m_arming = true;
                QTimer::singleShot(kArmDelayMs, this, [this] { m_hideArmed = true; });
            }
        } else if (QApplication::activeWindow() != this) {
            hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FontIconWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The URL's query carries the language, so the page is loaded again along with the new
        // title.
        loadPage();
    }
    QWidget::changeEvent(event);
}
