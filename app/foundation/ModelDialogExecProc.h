#pragma once

#include "Singleton.h"

#include "KeySetWidget.h"

#include <QObject>
#include <QPointer>

// Opens program-wide modal dialogs from anywhere, and carries two program-wide
// signals. A dialog, once made, is kept and reused.
class ModelDialogExecProc : public QObject, public Singleton<ModelDialogExecProc>
{
    Q_OBJECT

public:
    // The shortcut dialog, parented to the host window; answers its result.
    int execKeySetWidget();
    // The personal centre and the sign-in dialog are pages of the label manager.
    void execUserCenterDialog();
    void execLoginDialog();

    KeySetWidget *keySetWidget() const { return m_keySetWidget; }

signals:
    void checkVersion();
    void loginSucceedSignal();

private:
    friend class Singleton<ModelDialogExecProc>;
    ModelDialogExecProc() = default;

    QPointer<KeySetWidget> m_keySetWidget; // owned by its parent window
};
