/*
 * Routes the live chat page's calls through a table of the four shared chat commands, with no
 * search. It sends the three shared chat events plus an onLoad event of its own.
 */
#include "ImMainChatView.h"

#include "ImChatMethods.h"

namespace {

using Chat = ImChatMethods<ImMainChatView>;

// Unlike the history view, there is no searchRecord entry here.
const Chat::Method methods[] = {Chat::operationChat, Chat::getChatData, Chat::openImg, Chat::openUrl};

} // namespace

ImMainChatView::ImMainChatView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void ImMainChatView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    dispatch(*this, methods, method, arguments);
}

void ImMainChatView::clearRecord()
{
    Chat::clearRecord(*this);
}

void ImMainChatView::setChatData(const QString &data)
{
    Chat::setChatData(*this, data);
}

void ImMainChatView::setChatDataTop(const QString &data)
{
    Chat::setChatDataTop(*this, data);
}

void ImMainChatView::onLoad()
{
    // Sends the page an "onLoad" event with no data.
    sendEvent("onLoad");
}
