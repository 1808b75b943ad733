#pragma once

#include "BaseCefView.h"

// The shop page's view: the account data the shop signs in with.
class PcMallView : public BaseCefView
{
    Q_OBJECT
public:
    PcMallView(const QString &url, QWidget *parent = nullptr);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
