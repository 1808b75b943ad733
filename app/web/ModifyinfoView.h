#pragma once

#include "BaseCefView.h"

// The personal-centre page of the account: the account data it hands over,
// its sign-in and sign-out, the session it asks for ("getTokenCode"), and the
// close request of its dialog. Queries and address requests are shown in a
// message box.
class ModifyinfoView : public BaseCefView
{
    Q_OBJECT
public:
    ModifyinfoView(const QString &url, QWidget *parent = nullptr);

signals:
    void closeSignal();

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
    void onQCefQueryRequest(const QCefQuery &query) override;
    void onQCefUrlRequest(const QString &url) override;
};
