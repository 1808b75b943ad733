/*
 * Forwards the page's calls to the view's handlers, dropping any call or query whose text is over
 * the size bound and logging a short excerpt of the method.
 */
#include "QCefPage.h"

#include "QCefPageArguments.h"
#include "QCefView.h"

#include <QDebug>

void QCefPage::invokeMethod(QCefView *view, const QString &method, const QVariantList &arguments)
{
    // Refused whole, before any reader parses the argument.
    if (!QCefPageArguments::fits(method) || !QCefPageArguments::fit(arguments)) {
        qDebug().noquote() << "refused a page call larger than 16 MiB:" << QCefPageArguments::excerpt(method);
        return;
    }
    // Browser and frame identifiers are passed as zero.
    view->onInvokeMethodNotify(0, 0, method, arguments);
}

void QCefPage::query(QCefView *view, const QCefQuery &query)
{
    // Only the request text is measured.
    if (!QCefPageArguments::fits(query.request())) {
        qDebug().noquote() << "refused a page query larger than 16 MiB";
        return;
    }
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
