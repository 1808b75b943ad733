#pragma once

#include "Singleton.h"

#include <QObject>

// Would ask the cloud, for a user without a session, whether to invite them to
// sign in. Every cloud request needs a session, so the question is never sent:
// a check is logged and loginSignal stays silent.
class LoginPromptRequestProc : public QObject, public Singleton<LoginPromptRequestProc>
{
    Q_OBJECT

public:
    void checkLoginPrompt();

signals:
    void loginSignal();

private:
    friend class Singleton<LoginPromptRequestProc>;
    LoginPromptRequestProc() = default;
};
