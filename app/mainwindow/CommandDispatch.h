#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class GraphicsScene;
class MainWidget;

// The commands of the tool bar, the File menu, the left column and the
// shortcuts: each found in its table and run on the current label's scene,
// the item tools armed for the next click, and the name of the last scene
// operation a command reached.
class CommandDispatch : public QObject
{
    Q_OBJECT

public:
    using SceneOperation = QPair<QString, std::function<bool(GraphicsScene *)>>;

    explicit CommandDispatch(MainWidget *window);

    static int nextBarcodeType() { return s_nextBarcodeType; }
    static int nextQRCodeType() { return s_nextQRCodeType; }
    QString lastSceneOperation() const { return m_lastSceneOperation; }
    bool lastSceneOperationRan() const { return m_lastSceneOperationRan; }

    void onToolButttonTriggered(const QString &objectName);
    void onFileMenuActionTriggereds(int code);
    void onLeftMenuTriggered(int code);
    void armItemCreation(int itemType, int cursorIndex);
    void lineAction_triggered();
    void rectAction_triggered();
    void ellipseAction_triggered();
    void triangleAction_triggered();
    void textAction_triggered();
    void imageAction_triggered();
    void barCodeAction_triggered(int type);
    void QRCodeAction_triggered(int type);
    void richTextAction_triggered();
    void fontIconAction_triggered();
    void tableAction_triggered();
    void action_alitop_triggered();
    void action_alibottom_triggered();
    void action_alileft_triggered();
    void action_aliright_triggered();
    void action_horcenter_triggered();
    void action_vercenter_triggered();
    void action_horsame_triggered();
    void action_versame_triggered();
    void action_movetop_triggered();
    void action_movelast_triggered();
    void action_movenext_triggered();
    void action_movebottom_triggered();
    void action_rotation90_triggered();
    void action_rotation180_triggered();
    void action_rotation270_triggered();
    void action_group_triggered();
    void action_ungroup_triggered();
    void action_lock_triggered();
    void action_bold_triggered();
    void action_italic_triggered();
    void action_underline_triggered();
    void action_strickout_triggered();
    void action_blackground_triggered();
    void action_copy_triggered();
    void action_cut_triggered();
    void action_paste_triggered(bool isRightMenu);
    void action_del_triggered();
    void action_allselect_triggered();
    void action_undo_triggered();
    void action_redo_triggered();
    void action_help_triggered();
    void action_versionUpdate_triggered();
    void action_aboutTessra_triggered();

private:
    // Runs an operation of the current scene under its name; false without a scene.
    bool runSceneOperation(const QString &name, const std::function<bool(GraphicsScene *)> &operation);
    void runAlignment(const SceneOperation &upright, const SceneOperation &turned);

    static int s_nextBarcodeType;
    static int s_nextQRCodeType;
    MainWidget *m_window;
    QString m_lastSceneOperation;
    bool m_lastSceneOperationRan = false;
};
