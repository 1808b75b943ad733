#pragma once

#include "BaseCefView.h"

// The personal-information page of the account. Its page commands arrive with
// the web-pages subsystem; the personal centre dialog needs its view, its load
// notice and its close request.
class ModifyinfoView : public BaseCefView
{
    Q_OBJECT
public:
    ModifyinfoView(const QString &url, QWidget *parent = nullptr);

signals:
    void closeSignal();
};
