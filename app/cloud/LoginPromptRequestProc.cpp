#include "LoginPromptRequestProc.h"

#include "IOManager.h"
#include "Log.h"

LoginPromptRequestProc *LoginPromptRequestProc::getInstance()
{
    static LoginPromptRequestProc instance;
    return &instance;
}

void LoginPromptRequestProc::checkLoginPrompt()
{
    ++m_checks;
    const bool session = IOManager::instance()->getUserInfo().hasSession();
    LOG_TRACE("login prompt check, session = %d", session ? 1 : 0);
}
