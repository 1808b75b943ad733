#include "QCefEnginePage.h"

#include "QCefBridge.h"
#include "QCefOriginPolicy.h"
#include "QCefQuery.h"
#include "QCefView.h"
#include "QCefWebPage.h"

#include <QChildEvent>
#include <QDir>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineView>

namespace {

const int kLoadFailed = -2;

bool isDragEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

QCefEnginePage::QCefEnginePage(QCefView *view, QWebEngineProfile *profile,
                               std::shared_ptr<const QCefOriginPolicy> policy)
    : QObject(view), m_view(view), m_policy(std::move(policy))
{
    m_web = new QWebEngineView(view);
    // Reported once the engine's own call is over: a handler may open a
    // modal box.
    auto reportRefusal = [this](const QUrl &url, bool isMainFrame) {
        if (isMainFrame)
            m_refusedMainFrame = true;
        QMetaObject::invokeMethod(
            this, [this, address = url.toString()] { urlRequest(m_view, address); }, Qt::QueuedConnection);
    };
    m_page = new QCefWebPage(profile, m_policy, reportRefusal, m_web);
    m_web->setPage(m_page);
    m_web->setContextMenuPolicy(Qt::NoContextMenu);
    refuseDrops(m_web);
    m_web->installEventFilter(this);

    m_bridge = new QCefBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("tessraBridge"), m_bridge);
    m_page->setWebChannel(m_channel);

    // The page's calls arrive inside the channel's message handler; they run
    // once it has returned, so a call that opens a modal box holds up no page.
    connect(
        m_bridge, &QCefBridge::invoked, this,
        [this](const QString &method, const QVariantList &arguments) {
            if (mayTalk())
                invokeMethod(m_view, method, arguments);
        },
        Qt::QueuedConnection);
    connect(
        m_bridge, &QCefBridge::queried, this,
        [this](const QString &request, qint64 id) {
            if (mayTalk())
                query(m_view, QCefQuery(request, id));
        },
        Qt::QueuedConnection);
    connect(m_bridge, &QCefBridge::pageReady, this, [this] {
        if (m_loadFailed)
            return;
        m_ready = true;
        flushPending();
    });
    connect(m_page, &QWebEnginePage::loadStarted, this, &QCefEnginePage::loadStarting);
    connect(m_page, &QWebEnginePage::loadFinished, this, &QCefEnginePage::loadDone);

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_web);
}

QCefEnginePage::~QCefEnginePage()
{
    // The engine page goes before its profile and channel.
    delete m_web;
}

QUrl QCefEnginePage::toUrl(const QString &address)
{
    if (!QDir::isAbsolutePath(address) || address.startsWith(QLatin1String(":")))
        return QUrl(address);
    const int hash = address.indexOf(QLatin1Char('#'));
    QString path = hash >= 0 ? address.left(hash) : address;
    const int question = path.indexOf(QLatin1Char('?'));
    QString query;
    if (question >= 0) {
        query = path.mid(question + 1);
        path.truncate(question);
    }
    QUrl url = QUrl::fromLocalFile(QDir::fromNativeSeparators(path));
    if (!query.isEmpty())
        url.setQuery(query);
    if (hash >= 0)
        url.setFragment(address.mid(hash + 1));
    return url;
}

void QCefEnginePage::loadStarting()
{
    // A refusal may come before the engine says the load started: then the
    // load is that refused one and the document stays.
    if (m_refusedMainFrame)
        return;
    m_readyBeforeLoad = m_ready;
    m_ready = false;
    m_loadFailed = false;
}

void QCefEnginePage::loadDone(bool ok)
{
    const bool readyBefore = std::exchange(m_readyBeforeLoad, false);
    if (std::exchange(m_refusedMainFrame, false) && !ok) {
        // The refused address never replaced the document shown, whose
        // bridge is still connected: it goes on talking.
        m_ready = m_ready || readyBefore;
        if (m_ready)
            flushPending();
        return;
    }
    if (ok) {
        loadEnded(m_view, 200);
        return;
    }
    // The engine's error page stands under the failed address: it gets no bridge.
    m_loadFailed = true;
    m_ready = false;
    loadFailed(m_view, kLoadFailed, QStringLiteral("the page did not load"),
               m_page->requestedUrl().toString(QUrl::RemoveQuery));
}

void QCefEnginePage::navigate(const QString &url)
{
    m_ready = false;
    m_readyBeforeLoad = false;
    m_page->load(toUrl(url));
}

void QCefEnginePage::reload()
{
    m_ready = false;
    m_readyBeforeLoad = false;
    m_page->triggerAction(QWebEnginePage::Reload);
}

bool QCefEnginePage::mayTalk() const
{
    return !m_loadFailed && m_policy->allowsPage(m_page->url());
}

void QCefEnginePage::receiveEvent(const QString &name, const QCefEvent &event)
{
    if (!m_ready) {
        m_pending.append({name, event});
        return;
    }
    post(name, event);
}

void QCefEnginePage::post(const QString &name, const QCefEvent &event)
{
    if (mayTalk())
        emit m_bridge->eventPosted(name, event.eventName(), event.properties());
}

void QCefEnginePage::flushPending()
{
    const auto pending = std::exchange(m_pending, {});
    for (const auto &entry : pending)
        post(entry.first, entry.second);
}

void QCefEnginePage::receiveQueryResponse(const QCefQuery &query)
{
    if (mayTalk())
        emit m_bridge->queryAnswered(double(query.id()), query.success(), query.response(), query.error());
}

void QCefEnginePage::refuseDrops(QObject *object)
{
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->setAcceptDrops(false);
        widget->installEventFilter(this);
    }
}

bool QCefEnginePage::eventFilter(QObject *watched, QEvent *event)
{
    // The engine's render widget comes and goes with pages and takes drops
    // itself: each one is refused before the engine sees it.
    if (watched == m_web && event->type() == QEvent::ChildAdded)
        refuseDrops(static_cast<QChildEvent *>(event)->child());
    if (isDragEvent(event)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
