/*
 * Keeps one process-wide page factory and asks it for a page as each view is built. Every view
 * call forwards to that page; without a page, navigation does nothing and sending returns false.
 */
#include "QCefView.h"

#include "QCefPage.h"

namespace {

QCefView::PageFactory &pageFactory()
{
    // A function-local static, so the factory exists before any view uses it.
    static QCefView::PageFactory factory;
    return factory;
}

} // namespace

QCefView::QCefView(const QString &url, QWidget *parent) : QWidget(parent), m_url(url)
{
    // Only views built after setPageFactory get a page from it; views built earlier keep the page
    // they have, or none.
    if (pageFactory())
        m_page = pageFactory()(this);
    if (m_page)
        m_page->navigate(url);
}

QCefView::~QCefView() = default;

void QCefView::setPageFactory(PageFactory factory)
{
    pageFactory() = std::move(factory);
}

void QCefView::navigateToUrl(const QString &url)
{
    m_url = url;
    if (m_page)
        m_page->navigate(url);
}

void QCefView::browserReload()
{
    if (m_page)
        m_page->reload();
}

bool QCefView::broadcastEvent(const QString &name, const QCefEvent &event)
{
    if (!m_page)
        return false;
    m_page->receiveEvent(name, event);
    return true;
}

bool QCefView::responseQCefQuery(const QCefQuery &query)
{
    if (!m_page)
        return false;
    m_page->receiveQueryResponse(query);
    return true;
}

// Empty defaults for subclasses to override.
void QCefView::onLoadEnd(int) {}
void QCefView::onLoadError(int, const QString &, const QString &) {}
void QCefView::onQCefUrlRequest(const QString &) {}
void QCefView::onQCefQueryRequest(const QCefQuery &) {}
void QCefView::onInvokeMethodNotify(int, int, const QString &, const QVariantList &) {}
