#pragma once

#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>

#include "QCefEvent.h"
#include "QCefQuery.h"

class QCefPage;

// A widget that shows one embedded page and carries the program's exchange with
// it: navigation, named events to the page, the page's method calls and queries,
// and load notifications. The page itself is a QCefPage made by the installed
// page factory (none by default: the view then shows an empty area).
class QCefView : public QWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<std::unique_ptr<QCefPage>(QCefView *view)>;

    QCefView(const QString &url, QWidget *parent = nullptr);
    ~QCefView() override;

    static void setPageFactory(PageFactory factory);

    void navigateToUrl(const QString &url);
    void browserReload();
    const QString &url() const { return m_url; }
    bool broadcastEvent(const QString &name, const QCefEvent &event);
    bool responseQCefQuery(const QCefQuery &query);
    QCefPage *page() const { return m_page.get(); }

protected:
    friend class QCefPage;
    virtual void onLoadEnd(int httpStatusCode);
    virtual void onLoadError(int errorCode, const QString &errorText, const QString &failedUrl);
    virtual void onQCefUrlRequest(const QString &url);
    virtual void onQCefQueryRequest(const QCefQuery &query);
    virtual void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                                      const QVariantList &arguments);

private:
    QString m_url;
    std::unique_ptr<QCefPage> m_page;
};
