/*
 * Opens modal dialogs on demand; the shortcut dialog is made on first use and reused while it
 * lives.
 */
#include "ModelDialogExecProc.h"

#include "AppWindows.h"
#include "KeySetWidget.h"
#include "WndManager.h"

int ModelDialogExecProc::execKeySetWidget()
{
    // The QPointer turns null once the dialog is destroyed, so it is made again here.
    if (!m_keySetWidget)
        m_keySetWidget = new KeySetWidget(AppWindows::hostWindow());
    if (!m_keySetWidget)
        return 0;
    WndManager::centerOnScreen(m_keySetWidget);
    return m_keySetWidget->exec();
}

void ModelDialogExecProc::execUserCenterDialog() {}

void ModelDialogExecProc::execLoginDialog() {}
