#pragma once

#include "BaseCefView.h"

// The task page's view: a task to do leaves as doTaskSignal; a share address
// goes to the clipboard; the page asks for the session with "getTokenCode".
class TaskView : public BaseCefView
{
    Q_OBJECT
public:
    TaskView(const QString &url, QWidget *parent = nullptr);

signals:
    void doTaskSignal(const QVariant &variant);

protected:
    void onInvokeMethodNotify(int browserId, int frameId, const QString &method,
                              const QVariantList &arguments) override;
};
