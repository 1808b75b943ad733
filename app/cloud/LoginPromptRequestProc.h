#pragma once

#include <QObject>

// Asks the cloud whether to invite a user without a session to sign in. The
// request itself comes with the cloud account work; until then a check is
// only logged.
class LoginPromptRequestProc : public QObject
{
    Q_OBJECT

public:
    static LoginPromptRequestProc *getInstance();

    void checkLoginPrompt();
    int checkCount() const { return m_checks; }

private:
    LoginPromptRequestProc() = default;
    int m_checks = 0;
};
