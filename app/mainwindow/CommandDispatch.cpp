/*
 * Routes the main window's commands to its slots and to the current label's scene. Tool bar
 * buttons are looked up by object name, and File menu and left column entries by integer code, in
 * static tables of capture-free lambdas; the first matching row runs and an unknown key does
 * nothing. Scene commands pass through runSceneOperation, which records the command's name and
 * outcome and wraps the call in a SelectionBatch. Alignments pick a perpendicular operation on a
 * turned paper. The item tools put the scene in create mode, and the chosen barcode and QR types
 * wait in static fields until the next item is created.
 */
#include "CommandDispatch.h"

#include "ABoutWidget.h"
#include "DlgMoreType.h"
#include "GraphicsScene.h"
#include "HelpRequestProc.h"
#include "ImageHelper.h"
#include "Log.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "PaperItem.h"
#include "SelectionBatch.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>
#include <QUndoStack>

using namespace mainwindow;

// Static, so every dispatcher shares these, and armBarCode and armQRCode overwrite them. The start
// values equal kCode128 and kQRCode below, so a tool armed without a choice reads the same types
// the left column's fixed entries use.
int CommandDispatch::s_nextBarcodeType = 20;
int CommandDispatch::s_nextQRCodeType = 58;

// Parented to the window, which deletes it. m_window is dereferenced throughout without a null
// check, so the window must outlive every call.
CommandDispatch::CommandDispatch(MainWidget *window) : QObject(window), m_window(window) {}

namespace {

using Command = void (*)(MainWidget &);

// A tool bar row: a button's object name and the command it runs.
struct NamedCommand
{
    const char *objectName;
    Command run;
};

// A menu row: an integer code and the command it runs. A code needs to be unique only within its
// own table.
struct CodedCommand
{
    int code;
    Command run;
};

// Captureless lambdas convert to the plain function pointer Command, so each table is a constant
// array. Opening a file here passes 1, while the image tool passes 3.
const NamedCommand toolBarCommands[] = {
    {"newFileBtn", [](MainWidget &w) { w.action_new_triggered(); }},
    {"openFileBtn", [](MainWidget &w) { w.openLocalFileSlot(1); }},
    {"saveBtn", [](MainWidget &w) { w.action_save_triggered(); }},
    {"printBtn", [](MainWidget &w) { w.multiPrint(); }},
    {"cutBtn", [](MainWidget &w) { w.action_cut_triggered(); }},
    {"copyBtn", [](MainWidget &w) { w.action_copy_triggered(); }},
    {"pasteBtn", [](MainWidget &w) { w.action_paste_triggered(false); }},
    {"delBtn", [](MainWidget &w) { w.action_del_triggered(); }},
    {"undoBtn", [](MainWidget &w) { w.action_undo_triggered(); }},
    {"redoBtn", [](MainWidget &w) { w.action_redo_triggered(); }},
    {"labelSizeBtn", [](MainWidget &w) { w.action_papersettings_triggered(); }},
    {"labelRotateBtn", [](MainWidget &w) { w.action_paperrotate_triggered(); }},
    {"zoomInBtn", [](MainWidget &w) { w.action_zoomin_triggered(); }},
    {"zoomOutBtn", [](MainWidget &w) { w.action_zoomout_triggered(); }},
    {"fitWindowBtn", [](MainWidget &w) { w.action_zoomfit_triggered(); }},
    {"frontBtn", [](MainWidget &w) { w.previousRecord(); }},
    {"firstBtn", [](MainWidget &w) { w.firstRecord(); }},
    {"updateBtn", [](MainWidget &w) { w.databaseUpdate(); }},
    {"nextBtn", [](MainWidget &w) { w.nextRecord(); }},
    {"lastBtn", [](MainWidget &w) { w.lastRecord(); }},
    {"dataBaseBtn", [](MainWidget &w) { w.databaseSlot(); }},
};

// Codes without a row, such as 1, 6, 10 to 13, 17 and 22 to 50, fall through runFirst and run
// nothing.
const CodedCommand fileMenuCommands[] = {
    {2, [](MainWidget &w) { w.action_new_triggered(); }},
    {3, [](MainWidget &w) { w.openLocalFileSlot(1); }},
    {4, [](MainWidget &w) { w.action_save_triggered(); }},
    {5, [](MainWidget &w) { w.action_saveas_triggered(); }},
    {7, [](MainWidget &w) { w.action_saveasjpg_triggered(); }},
    {8, [](MainWidget &w) { w.action_saveaspng_triggered(); }},
    {9, [](MainWidget &w) { w.action_saveaspdf_triggered(); }},
    {14, [](MainWidget &w) { w.multiPrint(); }},
    {15, [](MainWidget &w) { w.action_papersettings_triggered(); }},
    {16, [](MainWidget &w) { w.action_option_triggered(); }},
    {18,
     [](MainWidget &w) {
         emit w.subWebSignal(1);
         emit w.tabIndexChangedSignal(0);
     }},
    {19, [](MainWidget &w) { emit w.checkVersionUpdateSignal(); }},
    {20, [](MainWidget &w) { w.action_aboutTessra_triggered(); }},
    {21, [](MainWidget &w) { emit w.exitSignal(); }},
    {51, [](MainWidget &w) { w.action_saveascloud_triggered(); }},
    {52, [](MainWidget &w) { w.action_exportFile_triggered(); }},
};

// Barcode symbologies and code types of the column's fixed entries.
constexpr int kCode39 = 8;
constexpr int kEan13 = 13;
// kCode128 and kQRCode match the static defaults, so the fixed entries 8196 and 8197 give the same
// types as an unchosen tool.
constexpr int kCode128 = 20;
constexpr int kPdf417 = 55;
constexpr int kHanXin = 116;
constexpr int kDataMatrix = 71;
constexpr int kQRCode = 58;

// The codes form two ranges, 26 to 48 for alignment, order, rotation and barcode choices, and 8194
// to 8203 for the item tools. 8198 opens a file with 3, exactly as armImage does.
const CodedCommand leftMenuCommands[] = {
    {26, [](MainWidget &w) { w.action_alileft_triggered(); }},
    {27, [](MainWidget &w) { w.action_aliright_triggered(); }},
    {28, [](MainWidget &w) { w.action_alitop_triggered(); }},
    {29, [](MainWidget &w) { w.action_alibottom_triggered(); }},
    {30, [](MainWidget &w) { w.action_vercenter_triggered(); }},
    {31, [](MainWidget &w) { w.action_horcenter_triggered(); }},
    {32, [](MainWidget &w) { w.action_versame_triggered(); }},
    {33, [](MainWidget &w) { w.action_horsame_triggered(); }},
    {34, [](MainWidget &w) { w.action_rotation90_triggered(); }},
    {35, [](MainWidget &w) { w.action_rotation180_triggered(); }},
    {36, [](MainWidget &w) { w.action_rotation270_triggered(); }},
    {37, [](MainWidget &w) { w.action_movelast_triggered(); }},
    {38, [](MainWidget &w) { w.action_movenext_triggered(); }},
    {39, [](MainWidget &w) { w.action_movetop_triggered(); }},
    {40, [](MainWidget &w) { w.action_movebottom_triggered(); }},
    {41, [](MainWidget &w) { w.barCodeAction_triggered(kCode39); }},
    {42, [](MainWidget &w) { w.barCodeAction_triggered(kEan13); }},
    {43,
     [](MainWidget &w) {
         // WA_DeleteOnClose frees the picker once it closes. open() returns at once, so the lambda
         // ends before a choice is made, and the picker's currentCode signal later feeds the
         // chosen code to barCodeAction_triggered.
         auto *picker = new DlgMoreType(&w);
         picker->setAttribute(Qt::WA_DeleteOnClose);
         QObject::connect(picker, &DlgMoreType::currentCode, &w, &MainWidget::barCodeAction_triggered);
         picker->open();
     }},
    {44, [](MainWidget &w) { w.QRCodeAction_triggered(kPdf417); }},
    {45, [](MainWidget &w) { w.QRCodeAction_triggered(kHanXin); }},
    {46, [](MainWidget &w) { w.QRCodeAction_triggered(kDataMatrix); }},
    {47, [](MainWidget &w) { w.ellipseAction_triggered(); }},
    {48, [](MainWidget &w) { w.triangleAction_triggered(); }},
    {8194, [](MainWidget &w) { w.richTextAction_triggered(); }},
    {8195, [](MainWidget &w) { w.textAction_triggered(); }},
    {8196, [](MainWidget &w) { w.barCodeAction_triggered(kCode128); }},
    {8197, [](MainWidget &w) { w.QRCodeAction_triggered(kQRCode); }},
    {8198, [](MainWidget &w) { w.openLocalFileSlot(3); }},
    {8199, [](MainWidget &w) { w.lineAction_triggered(); }},
    {8200, [](MainWidget &w) { w.rectAction_triggered(); }},
    {8201, [](MainWidget &w) { w.fontIconAction_triggered(); }},
    {8202, [](MainWidget &w) { w.tableAction_triggered(); }},
    {8203, [](MainWidget &w) { w.action_blackground_triggered(); }},
};

// A linear scan in which the first matching row wins, so a duplicate key further down would never
// run. It returns false when no row matches, and all three callers ignore that result.
template <typename Table, typename Key, typename Match>
bool runFirst(const Table &table, const Key &key, MainWidget &window, Match matches)
{
    for (const auto &row : table)
        if (matches(row, key)) {
            row.run(window);
            return true;
        }
    return false;
}

} // namespace

void CommandDispatch::onToolButttonTriggered(const QString &objectName)
{
    // This is an exact, case-sensitive match of the whole object name against the row's Latin-1
    // string.
    runFirst(toolBarCommands, objectName, *m_window,
             [](const NamedCommand &row, const QString &name) { return name == QLatin1String(row.objectName); });
}

void CommandDispatch::onFileMenuActionTriggereds(int code)
{
    runFirst(fileMenuCommands, code, *m_window, [](const CodedCommand &row, int value) { return row.code == value; });
}

void CommandDispatch::onLeftMenuTriggered(int code)
{
    runFirst(leftMenuCommands, code, *m_window, [](const CodedCommand &row, int value) { return row.code == value; });
}

bool CommandDispatch::runSceneOperation(const QString &name, const std::function<bool(GraphicsScene *)> &operation)
{
    // The name is recorded and the flag cleared before the scene check. Without a scene,
    // lastSceneOperation still names the command and lastSceneOperationRan stays false.
    m_lastSceneOperation = name;
    m_lastSceneOperationRan = false;
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return false;
    {
        // However many items the operation selects, moves or takes out, the
        // panel and the action states follow it once.
        const SelectionBatch batch;
        m_lastSceneOperationRan = operation(scene);
    }
    // The operation returned false, meaning the scene had nothing for it to act on. The method
    // still returns true, because a scene existed.
    if (!m_lastSceneOperationRan)
        LOG_TRACE("the scene has no %s", qUtf8Printable(name));
    return true;
}

void CommandDispatch::armItemCreation(int itemType, int cursorIndex)
{
    // Without a current scene nothing changes, neither the mode nor the cursor.
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    // The mode is set before the item type, and the scene then creates that type on the next
    // click.
    scene->setOperateMode(GraphicsScene::CreateMode);
    scene->setCreateItemType(itemType);
    // The hot spot at the picture's centre.
    if (QGraphicsView *view = scene->views().value(0))
        view->viewport()->setCursor(QCursor(QPixmap(ImageHelper::instance()->cursorPath(cursorIndex)), -1, -1));
}

void CommandDispatch::armLine()
{
    // Each tool passes an item type and a cursor index, here 1 and 4. The text tool uses cursor
    // index 0.
    armItemCreation(1, 4);
}

void CommandDispatch::armRect()
{
    armItemCreation(2, 5);
}

void CommandDispatch::armEllipse()
{
    armItemCreation(3, 6);
}

void CommandDispatch::armTriangle()
{
    armItemCreation(4, 7);
}

void CommandDispatch::armText()
{
    armItemCreation(5, 0);
}

void CommandDispatch::armImage()
{
    // This does not arm the scene. It opens a local file with the same argument, 3, as the left
    // column's entry 8198.
    m_window->openLocalFileSlot(3);
}

void CommandDispatch::armBarCode(int type)
{
    // Without a scene this returns before storing the type, so s_nextBarcodeType keeps its last
    // value.
    if (!GraphicsScene::currentScene())
        return;
    armItemCreation(7, 1);
    // The type is stored after arming and is read later through nextBarcodeType when the item is
    // created.
    s_nextBarcodeType = type;
}

void CommandDispatch::armQRCode(int type)
{
    if (!GraphicsScene::currentScene())
        return;
    // As for barcodes, the QR type is stored only when a scene exists.
    armItemCreation(8, 2);
    s_nextQRCodeType = type;
}

void CommandDispatch::armRichText()
{
    armItemCreation(9, 8);
}

void CommandDispatch::armFontIcon()
{
    armItemCreation(GraphicsScene::FontIconItemType, 9);
}

void CommandDispatch::armTable()
{
    armItemCreation(12, 10);
}

void CommandDispatch::runAlignment(const SceneOperation &upright, const SceneOperation &turned)
{
    PaperItem *paper = m_window->currentPaper();
    // On a turned paper the command acts on the edge the user sees.
    const SceneOperation &chosen = paper && paper->rotate() != 0 ? turned : upright;
    runSceneOperation(chosen.first, chosen.second);
}

namespace {

CommandDispatch::SceneOperation named(const char *name, bool (*call)(GraphicsScene *))
{
    // The function pointer becomes the std::function half of the pair, and the name is used for
    // the record and the log.
    return {QString::fromLatin1(name), call};
}

} // namespace

// #name turns the operation into its logged name and name##Call forms the function called. For
// example, TESSRA_OPERATION(topAlignment) gives ("topAlignment", a call of topAlignmentCall(scene,
// 0)).
#define TESSRA_OPERATION(name) named(#name, [](GraphicsScene *scene) { return name##Call(scene, 0); })

void CommandDispatch::alitop()
{
    // The turned edges follow a cycle: top to left, left to bottom, bottom to right, right to top.
    // The centring and same-size commands swap horizontal with vertical.
    runAlignment(TESSRA_OPERATION(topAlignment), TESSRA_OPERATION(leftAlignment));
}

void CommandDispatch::alibottom()
{
    runAlignment(TESSRA_OPERATION(bottomAlignment), TESSRA_OPERATION(rightAlignment));
}

void CommandDispatch::alileft()
{
    runAlignment(TESSRA_OPERATION(leftAlignment), TESSRA_OPERATION(bottomAlignment));
}

void CommandDispatch::aliright()
{
    runAlignment(TESSRA_OPERATION(rightAlignment), TESSRA_OPERATION(topAlignment));
}

void CommandDispatch::horcenter()
{
    runAlignment(TESSRA_OPERATION(horCenterAlignment), TESSRA_OPERATION(verCenterAlignment));
}

void CommandDispatch::vercenter()
{
    runAlignment(TESSRA_OPERATION(verCenterAlignment), TESSRA_OPERATION(horCenterAlignment));
}

void CommandDispatch::horsame()
{
    runAlignment(TESSRA_OPERATION(horSameSize), TESSRA_OPERATION(verSameSize));
}

void CommandDispatch::versame()
{
    runAlignment(TESSRA_OPERATION(verSameSize), TESSRA_OPERATION(horSameSize));
}

#undef TESSRA_OPERATION

void CommandDispatch::movetop()
{
    runSceneOperation(QStringLiteral("moveTopLevel"), [](GraphicsScene *scene) { return moveTopLevelCall(scene, 0); });
}

void CommandDispatch::movelast()
{
    runSceneOperation(QStringLiteral("moveLastLevel"), [](GraphicsScene *scene) { return moveLastLevelCall(scene, 0); });
}

void CommandDispatch::movenext()
{
    runSceneOperation(QStringLiteral("moveNextLevel"), [](GraphicsScene *scene) { return moveNextLevelCall(scene, 0); });
}

void CommandDispatch::movebottom()
{
    runSceneOperation(QStringLiteral("moveBottomLevel"), [](GraphicsScene *scene) { return moveBottomLevelCall(scene, 0); });
}

void CommandDispatch::rotation90()
{
    // The angle is part of the recorded name, so the three rotations can be told apart in
    // lastSceneOperation and the log.
    runSceneOperation(QStringLiteral("rotateSelectedItems(90)"),
                      [](GraphicsScene *scene) { return rotateSelectedItemsCall(scene, 0, 90); });
}

void CommandDispatch::rotation180()
{
    runSceneOperation(QStringLiteral("rotateSelectedItems(180)"),
                      [](GraphicsScene *scene) { return rotateSelectedItemsCall(scene, 0, 180); });
}

void CommandDispatch::rotation270()
{
    runSceneOperation(QStringLiteral("rotateSelectedItems(270)"),
                      [](GraphicsScene *scene) { return rotateSelectedItemsCall(scene, 0, 270); });
}

void CommandDispatch::group()
{
    runSceneOperation(QStringLiteral("groupItems"), [](GraphicsScene *scene) { return groupItemsCall(scene, 0); });
}

void CommandDispatch::ungroup()
{
    runSceneOperation(QStringLiteral("unGroupItems"), [](GraphicsScene *scene) { return unGroupItemsCall(scene, 0); });
}

void CommandDispatch::lock()
{
    runSceneOperation(QStringLiteral("lockItems"), [](GraphicsScene *scene) { return lockItemsCall(scene, 0); });
}

void CommandDispatch::bold()
{
    runSceneOperation(QStringLiteral("fontBoldToggle"), [](GraphicsScene *scene) { return fontBoldToggleCall(scene, 0); });
}

void CommandDispatch::italic()
{
    runSceneOperation(QStringLiteral("fontItalicToggle"), [](GraphicsScene *scene) { return fontItalicToggleCall(scene, 0); });
}

void CommandDispatch::underline()
{
    runSceneOperation(QStringLiteral("fontUnderlineToggle"), [](GraphicsScene *scene) { return fontUnderlineToggleCall(scene, 0); });
}

void CommandDispatch::strickout()
{
    runSceneOperation(QStringLiteral("fontStrikeoutToggle"), [](GraphicsScene *scene) { return fontStrikeoutToggleCall(scene, 0); });
}

void CommandDispatch::blackground()
{
    runSceneOperation(QStringLiteral("blackgroundToggle"), [](GraphicsScene *scene) { return blackgroundToggleCall(scene, 0); });
}

void CommandDispatch::copy()
{
    runSceneOperation(QStringLiteral("copyItems"), [](GraphicsScene *scene) { return copyItemsCall(scene, 0); });
}

void CommandDispatch::cut()
{
    runSceneOperation(QStringLiteral("cutItems"), [](GraphicsScene *scene) { return cutItemsCall(scene, 0); });
}

void CommandDispatch::paste(bool isRightMenu)
{
    // The flag is in the recorded name, giving "pasteItems(true)" or "pasteItems(false)". The
    // lambda captures it by value, so the call does not depend on the caller's frame.
    runSceneOperation(QStringLiteral("pasteItems(%1)").arg(isRightMenu ? "true" : "false"),
                      [isRightMenu](GraphicsScene *scene) { return pasteItemsCall(scene, 0, isRightMenu); });
}

void CommandDispatch::del()
{
    runSceneOperation(QStringLiteral("deleteItems"), [](GraphicsScene *scene) { return deleteItemsCall(scene, 0); });
}

void CommandDispatch::allselect()
{
    // This bypasses runSceneOperation, so the last recorded operation stays as it was.
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    // Each item selects itself; the scene shows the whole selection once.
    const SelectionBatch batch;
    emit scene->selectItemSignal();
}

void CommandDispatch::undo()
{
    // Undo and redo act directly on the scene's undo stack, with no SelectionBatch and no record
    // in lastSceneOperation.
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->undoStack()->undo();
}

void CommandDispatch::redo()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->undoStack()->redo();
}

void CommandDispatch::help()
{
    HelpRequestProc::getInstance().openHelpUrl();
}

void CommandDispatch::versionUpdate()
{
    // This is the same signal as File menu code 19.
    emit m_window->checkVersionUpdateSignal();
}

void CommandDispatch::aboutTessra()
{
    // Parented to the window and deleted once closed. setModal with open() blocks input to the
    // window while this method returns at once.
    auto *about = new ABoutWidget(m_window);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setModal(true);
    about->open();
}
