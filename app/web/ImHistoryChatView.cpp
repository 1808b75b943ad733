/*
 * Routes the history chat page's calls to signals through a table of the four shared chat commands
 * plus searchRecord. The three outgoing events are forwarded to the shared helpers.
 */
#include "ImHistoryChatView.h"

#include "ImChatMethods.h"

namespace {

using Chat = ImChatMethods<ImHistoryChatView>;

// The call's arguments are read as a map, and its "searchKey" value is emitted; a missing key
// gives an empty string.
void searchRecord(ImHistoryChatView &view, const QVariantList &arguments)
{
    emit view.searchKeySignal(BaseCefView::invokeMethodParamToMap(arguments).value("searchKey").toString());
}

const Chat::Method methods[] = {Chat::operationChat, Chat::getChatData, Chat::openImg, Chat::openUrl,
                                {"searchRecord", searchRecord}};

} // namespace

ImHistoryChatView::ImHistoryChatView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void ImHistoryChatView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    // The method name is looked up in this file's table, so only the five names listed there are
    // handled.
    dispatch(*this, methods, method, arguments);
}

void ImHistoryChatView::clearRecord()
{
    Chat::clearRecord(*this);
}

void ImHistoryChatView::setChatData(const QString &data)
{
    Chat::setChatData(*this, data);
}

void ImHistoryChatView::setChatDataTop(const QString &data)
{
    Chat::setChatDataTop(*this, data);
}
