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
    void armLine();
    void armRect();
    void armEllipse();
    void armTriangle();
    void armText();
    void armImage();
    void armBarCode(int type);
    void armQRCode(int type);
    void armRichText();
    void armFontIcon();
    void armTable();
    void alitop();
    void alibottom();
    void alileft();
    void aliright();
    void horcenter();
    void vercenter();
    void horsame();
    void versame();
    void movetop();
    void movelast();
    void movenext();
    void movebottom();
    void rotation90();
    void rotation180();
    void rotation270();
    void group();
    void ungroup();
    void lock();
    void bold();
    void italic();
    void underline();
    void strickout();
    void blackground();
    void copy();
    void cut();
    void paste(bool isRightMenu);
    void del();
    void allselect();
    void undo();
    void redo();
    void help();
    void versionUpdate();
    void aboutTessra();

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
