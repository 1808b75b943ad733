#include "QCefPage.h"

#include "QCefView.h"

void QCefPage::invokeMethod(QCefView *view, const QString &method, const QVariantList &arguments)
{
    view->onInvokeMethodNotify(0, 0, method, arguments);
}

void QCefPage::query(QCefView *view, const QCefQuery &query)
{
    view->onQCefQueryRequest(query);
}

void QCefPage::loadEnded(QCefView *view, int httpStatus)
{
    view->onLoadEnd(httpStatus);
}

void QCefPage::loadFailed(QCefView *view, int errorCode, const QString &errorText, const QString &failedUrl)
{
    view->onLoadError(errorCode, errorText, failedUrl);
}

void QCefPage::urlRequest(QCefView *view, const QString &url)
{
    view->onQCefUrlRequest(url);
}
