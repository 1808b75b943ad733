#pragma once

#include "BaseCefView.h"

// A sign-in page's view: its title, the account data it signs in with, the
// addresses it opens in the browser and its title background.
class LoginView : public BaseCefView
{
    Q_OBJECT
public:
    LoginView(const QString &url, QWidget *parent = nullptr);

signals:
    void titleTextChangedSignal(const QString &title);
    void closeSignal();

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
