/*
 * Declares the live chat view. Its signals are fired by the shared command table, and its methods
 * send chat data or the load event to the page.
 */
#pragma once

#include "BaseCefView.h"

// The live customer-service chat page's view.
class ImMainChatView : public BaseCefView
{
    Q_OBJECT
public:
    ImMainChatView(const QString &url, QWidget *parent = nullptr);

    void clearRecord();
    void setChatData(const QString &data);
    void setChatDataTop(const QString &data);
    void onLoad();

signals:
    void operationChatSignal(const QVariant &variant);
    void getChatDataSignal(const QVariant &variant);
    void openImgSignal(const QVariant &variant);
    void openUrlSignal(const QVariant &variant);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
