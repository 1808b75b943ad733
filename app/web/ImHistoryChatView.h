/*
 * Declares the history chat view. Its four chat signals are fired by the shared command table, and
 * the fifth carries a search key from the page's searchRecord call.
 */
#pragma once

#include "BaseCefView.h"

// The customer-service chat history page's view, with its search.
class ImHistoryChatView : public BaseCefView
{
    Q_OBJECT
public:
    ImHistoryChatView(const QString &url, QWidget *parent = nullptr);

    void clearRecord();
    void setChatData(const QString &data);
    void setChatDataTop(const QString &data);

signals:
    void operationChatSignal(const QVariant &variant);
    void getChatDataSignal(const QVariant &variant);
    void openImgSignal(const QVariant &variant);
    void openUrlSignal(const QVariant &variant);
    // Carries only the key text, not the full argument map the other signals get.
    void searchKeySignal(const QString &searchKey);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
