#pragma once

#include "QCefEvent.h"
#include "QCefPage.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <memory>

class QCefBridge;
class QCefOriginPolicy;
class QCefWebPage;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

// A view's page over Qt WebEngine: an engine view filling the view, with the
// bridge object on a web channel. Calls, queries and events pass only while
// the page shown is one the policy allows; events sent before the page's
// bridge is up wait, in order, and go once it reports ready.
class QCefEnginePage : public QObject, public QCefPage
{
    Q_OBJECT
public:
    QCefEnginePage(QCefView *view, QWebEngineProfile *profile, std::shared_ptr<const QCefOriginPolicy> policy);
    ~QCefEnginePage() override;

    void navigate(const QString &url) override;
    void reload() override;
    void receiveEvent(const QString &name, const QCefEvent &event) override;
    void receiveQueryResponse(const QCefQuery &query) override;

    QWebEngineView *webView() const { return m_web; }
    bool bridgeReady() const { return m_ready; }
    // The view's address as the engine takes it: a local path, its "#/…" route
    // and query kept, becomes a file URL.
    static QUrl toUrl(const QString &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadStarting();
    void loadDone(bool ok);
    bool mayTalk() const;
    void post(const QString &name, const QCefEvent &event);
    void flushPending();
    void refuseDrops(QObject *widget);

    QCefView *m_view;
    std::shared_ptr<const QCefOriginPolicy> m_policy;
    QWebEngineView *m_web = nullptr;
    QCefWebPage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
    QCefBridge *m_bridge = nullptr;
    bool m_ready = false;
    bool m_loadFailed = false;
    // Whether the document had its bridge when the current load began.
    bool m_readyBeforeLoad = false;
    // The main frame was refused an address whose load has not ended yet.
    bool m_refusedMainFrame = false;
    QList<QPair<QString, QCefEvent>> m_pending;
};
