/*
 * Runs the task centre dialog: a frameless window with a title bar over a two-page stack. Page 0
 * holds a TaskView, created on the first online load and reused afterwards. Page 1 holds the
 * offline widget. Network state changes, the offline widget's refresh and failed page loads all
 * decide which page shows. Task requests raised by the page are dispatched by their "type" through
 * the taskActions table.
 */
#include "TaskDialog.h"

#include "IPrefStoreService.h"
#include "Log.h"
#include "ModelDialogExecProc.h"
#include "NetworkServer.h"
#include "OfflineWidget.h"
#include "OpenUrlService.h"
#include "PageAddress.h"
#include "TaskView.h"
#include "TitleWidget.h"

#include <QEvent>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

void openUserCenter(const QVariantMap &)
{
    // Type 1 ignores the task's fields and only opens the user centre dialog.
    ModelDialogExecProc::getInstance().execUserCenterDialog();
}

// The page's address goes to the browser only as http or https (OpenUrlService
// refuses every other scheme).
void openTaskAddress(const QVariantMap &task)
{
    const QString address = task.value(QStringLiteral("url")).toString();
    // A task without a "url" value, or with an empty one, opens nothing.
    if (!address.isEmpty())
        OpenUrlService::openUrl(QUrl(address));
}

// One row of the dispatch table: a task type and the function that carries it out.
struct TaskAction
{
    int type;
    void (*run)(const QVariantMap &task);
};

// Types not listed here are ignored by doTaskSlot. Supporting a new type means adding a row.
const TaskAction taskActions[] = {
    {1, openUserCenter},
    {2, openTaskAddress},
};

} // namespace

TaskDialog::TaskDialog(QWidget *parent) : ShadowDialog(parent)
{
    // setupUi creates m_title and m_offline, so it must come before the connects that use them.
    // The first load follows last, once every signal is wired.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(closeSlot()));
    connect(m_offline, SIGNAL(refreshSignal()), this, SLOT(refreshSlot()));
    connect(NetworkServer::getInstance(), SIGNAL(networkStateChange(bool)), this,
            SLOT(networkStateChangeSlot(bool)));
    loadWhenOnline();
}

void TaskDialog::setupUi()
{
    setObjectName(QStringLiteral("TaskDialog"));
    resize(810, 636);
    setMinimumSize(810, 636);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("backGroundWidget"));
    outer->addWidget(background);

    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    backgroundLayout->setSpacing(0);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(background);
    inner->setObjectName(QStringLiteral("backGroundWidget2"));
    backgroundLayout->addWidget(inner);

    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    innerLayout->setSpacing(0);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new TitleWidget(inner);
    m_title->setObjectName(QStringLiteral("titleWidget"));
    m_title->setMinimumSize(810, 48);
    m_title->setMaximumSize(840, 48);
    innerLayout->addWidget(m_title);

    m_contentStack = new QStackedWidget(inner);
    m_contentStack->setObjectName(QStringLiteral("contentStackedWidget"));
    m_contentStack->setMinimumHeight(596);
    innerLayout->addWidget(m_contentStack);
    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("contentWidget"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    m_contentLayout->setSpacing(0);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentStack->addWidget(m_content);
    m_offline = new OfflineWidget();
    m_offline->setObjectName(QStringLiteral("offlineWidget"));
    m_contentStack->addWidget(m_offline);

    retranslateUi();
}

void TaskDialog::retranslateUi()
{
    setWindowTitle(tr("TaskDialog"));
    m_title->setTitleText(tr("Task"));
}

QString TaskDialog::getTaskUrl()
{
    // When no page address is configured, the empty result is logged and returned without the
    // common query.
    const QString url = PageAddress::configured(&IPrefStoreService::getPageurlTask);
    if (url.isEmpty()) {
        LOG_ERROR("url.isEmpty()");
        return url;
    }
    return PageAddress::withCommonQuery(url);
}

int TaskDialog::currentPage() const
{
    // The stack index matches the Page enum because setupUi adds m_content first and m_offline
    // second.
    return m_contentStack->currentIndex();
}

void TaskDialog::loadWhenOnline()
{
    // The live network state is read here, not passed in, so the refresh and network-up paths
    // share the same check.
    if (NetworkServer::getInstance()->networkState())
        showTaskView();
    else
        showOfflinePage();
}

void TaskDialog::showTaskView()
{
    const QString url = getTaskUrl();
    // The view is built only once; later loads navigate the existing view to the address instead.
    // An empty address, when none is configured, is passed on as well.
    if (m_view) {
        m_view->navigateToUrl(url);
    } else {
        m_view = new TaskView(url, m_content);
        m_contentLayout->addWidget(m_view);
        connect(m_view, SIGNAL(doTaskSignal(QVariant)), this, SLOT(doTaskSlot(QVariant)));
        connect(m_view, &BaseCefView::loadResultSignal, this, &TaskDialog::loadResultSlot);
    }
    m_contentStack->setCurrentIndex(ContentPage);
}

void TaskDialog::showOfflinePage()
{
    m_contentStack->setCurrentIndex(OfflinePage);
}

void TaskDialog::refreshSlot()
{
    loadWhenOnline();
}

void TaskDialog::closeSlot()
{
    close();
}

void TaskDialog::networkStateChangeSlot(bool state)
{
    // Going online re-runs loadWhenOnline, which asks NetworkServer again rather than trusting the
    // argument.
    if (state)
        loadWhenOnline();
    else
        showOfflinePage();
}

void TaskDialog::loadResultSlot(bool ok)
{
    // Only a failed load switches pages; a successful one needs nothing, because showTaskView
    // already selected the content page.
    if (!ok)
        showOfflinePage();
}

void TaskDialog::doTaskSlot(QVariant variant)
{
    const QVariantMap task = variant.toMap();
    // A variant that is not a non-empty map is ignored.
    if (task.isEmpty())
        return;
    // A missing or non-numeric "type" reads as 0, which matches no row, so nothing happens. For
    // example, type 2 with a "url" entry runs openTaskAddress; the first matching row ends the
    // search.
    const int type = task.value(QStringLiteral("type")).toInt();
    for (const TaskAction &action : taskActions)
        if (action.type == type) {
            action.run(task);
            return;
        }
}

void TaskDialog::changeEvent(QEvent *event)
{
    // A language change re-applies the window and title texts before the base class handles the
    // event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}
