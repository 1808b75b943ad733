#include "LoginPromptRequestProc.h"

#include "IOManager.h"
#include "Log.h"

void LoginPromptRequestProc::checkLoginPrompt()
{
    // The question would go out without a session, which no cloud request may.
    const bool session = IOManager::instance()->getUserInfo().hasSession();
    LOG_TRACE("login prompt not asked, session = %d", session ? 1 : 0);
}
