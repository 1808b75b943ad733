#pragma once

#include "QCefEvent.h"
#include "QCefPage.h"
#include "QCefQuery.h"
#include "QCefView.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

// A page for tests: records what the program sends and lets a test call the
// program as a page would. Install with FakeCefPage::install(); each new view
// gets a fresh page, the latest one is FakeCefPage::last().
class FakeCefPage : public QCefPage
{
public:
    explicit FakeCefPage(QCefView *view) : m_view(view) {}

    static void install()
    {
        QCefView::setPageFactory([](QCefView *view) {
            auto page = std::make_unique<FakeCefPage>(view);
            lastPage() = page.get();
            return std::unique_ptr<QCefPage>(std::move(page));
        });
    }
    static void uninstall()
    {
        QCefView::setPageFactory(nullptr);
        lastPage() = nullptr;
    }
    static FakeCefPage *last() { return lastPage(); }
    static FakeCefPage *of(QCefView *view) { return static_cast<FakeCefPage *>(view->page()); }

    void navigate(const QString &url) override { urls.append(url); }
    void reload() override { ++reloads; }
    void receiveEvent(const QString &name, const QCefEvent &event) override { events.append({name, event}); }
    void receiveQueryResponse(const QCefQuery &query) override { responses.append(query); }

    void callMethod(const QString &method, const QVariantList &arguments) { invokeMethod(m_view, method, arguments); }
    void sendQuery(const QCefQuery &q) { query(m_view, q); }
    void finishLoading(int status = 200) { loadEnded(m_view, status); }
    void failLoading(int code, const QString &text, const QString &url) { loadFailed(m_view, code, text, url); }

    QStringList urls;
    int reloads = 0;
    QList<QPair<QString, QCefEvent>> events;
    QList<QCefQuery> responses;

private:
    static FakeCefPage *&lastPage()
    {
        static FakeCefPage *page = nullptr;
        return page;
    }
    QCefView *m_view;
};
