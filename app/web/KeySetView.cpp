/*
 * Implements the shortcut page's view: calls from the page are read and dropped, and queries and
 * address requests are shown in message boxes.
 */
#include "KeySetView.h"

#include <QDebug>

KeySetView::KeySetView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void KeySetView::onInvokeMethodNotify(int, int, const QString &, const QVariantList &arguments)
{
    qDebug() << arguments.size();
    QVariantMap ignored;
    readMapInPlace(arguments, ignored);
}

void KeySetView::onQCefQueryRequest(const QCefQuery &query)
{
    answerQueryWithMessageBox(query);
}

void KeySetView::onQCefUrlRequest(const QString &url)
{
    showUrlRequestMessageBox(url);
}
