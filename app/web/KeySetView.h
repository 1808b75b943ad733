#pragma once

#include "BaseCefView.h"

// The shortcut dialog's page view. The page only shows the shortcut list:
// its calls are read and dropped; its queries and address requests are shown
// in a message box.
class KeySetView : public BaseCefView
{
    Q_OBJECT
public:
    KeySetView(const QString &url, QWidget *parent = nullptr);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
    void onQCefQueryRequest(const QCefQuery &query) override;
    void onQCefUrlRequest(const QString &url) override;
};
