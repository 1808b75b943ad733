#pragma once

#include <QString>
#include <QVariantList>

class QCefEvent;
class QCefQuery;
class QCefView;

// The page side of a view: what a page receives from the program, and the calls
// through which it reaches the program. An engine-backed page and the pages of
// tests both implement it.
class QCefPage
{
public:
    virtual ~QCefPage() = default;

    virtual void navigate(const QString &url) = 0;
    virtual void reload() = 0;
    virtual void receiveEvent(const QString &name, const QCefEvent &event) = 0;
    virtual void receiveQueryResponse(const QCefQuery &query) = 0;

protected:
    // Page-to-program calls, delivered on the GUI thread.
    static void invokeMethod(QCefView *view, const QString &method, const QVariantList &arguments);
    static void query(QCefView *view, const QCefQuery &query);
    static void loadEnded(QCefView *view, int httpStatus);
    static void loadFailed(QCefView *view, int errorCode, const QString &errorText, const QString &failedUrl);
    // An address the page was refused.
    static void urlRequest(QCefView *view, const QString &url);
};
