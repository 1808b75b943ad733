/*
 * Builds the design scene's right-click menu afresh on each prepare call. build creates every
 * action and the Align and Layer sub-menus, sets their texts and icons and wires them to the
 * scene's slots. fill then adds the entries that suit the selection: nothing, one item or several
 * items selected. A click on the Align or Layer entry itself is handled by clickFirstGrade.
 * Alignment run through the main window or the fallback is swapped to match the screen when the
 * paper is turned.
 */
#include "SceneContextMenu.h"

#include "AppWindows.h"
#include "CCustomMenu.h"
#include "GraphicsScene.h"
#include "ImageHelper.h"
#include "ItemMotion.h"
#include "MenuWidths.h"
#include "PaperItem.h"
#include "SelectionBatch.h"
#include "TableItem.h"

#include <QAction>
#include <algorithm>
#include <array>

namespace {

// The menu's entries: the action member, its text and icon index, its slot.
struct MenuAction
{
    // A member pointer: build stores the new action in this member of the menu object.
    QAction *SceneContextMenu::*action;
    int index;
    void (GraphicsScene::*slot)(bool);
};

// The sub-menus' entries: position order, text and icon index, slot.
struct SubMenuAction
{
    int index;
    void (GraphicsScene::*slot)(bool);
};

const SubMenuAction kAlignActions[] = {
    {0, &GraphicsScene::topAlignmentActionSlot},  {1, &GraphicsScene::bottomAlignmentActionSlot},
    {2, &GraphicsScene::leftAlignmentActionSlot}, {3, &GraphicsScene::rightAlignmentActionSlot},
    {4, &GraphicsScene::horCenterActionSlot},     {5, &GraphicsScene::verCenterActionSlot},
    {6, &GraphicsScene::horSameActionSlot},       {7, &GraphicsScene::verSameActionSlot},
};

// The list order, not the index, sets where each entry sits in the Layer sub-menu.
const SubMenuAction kLayerActions[] = {
    {10, &GraphicsScene::moveTopActionSlot},
    {8, &GraphicsScene::moveLastActionSlot},
    {9, &GraphicsScene::moveNextActionSlot},
    {11, &GraphicsScene::moveBottomActionSlot},
};

// The widths of the menu and its Align and Layer sub-menus by language row.
const std::array<MenuWidths::Row, 4> kMenuWidths = {{
    {180, 141, 141, 0},
    {250, 190, 220, 0},
    {250, 200, 240, 0},
    {250, 220, 260, 0},
}};

// The first six align entries are always on. The last two, indices 6 and 7, need at least three
// selected items, so they are greyed out when only two items are selected.
constexpr int kAlignedEntries = 6; // the entries before the two equal spacings

// The main window's alignment actions run the other operation of the pair on
// a turned paper, so that they act as the screen shows the label.
struct ScreenAlignment
{
    const char *action;
    void (GraphicsScene::*upright)();
    void (GraphicsScene::*turned)();
};

const ScreenAlignment kScreenAlignments[] = {
    {"action_alitop_triggered", &GraphicsScene::topAlignment, &GraphicsScene::leftAlignment},
    {"action_alibottom_triggered", &GraphicsScene::bottomAlignment, &GraphicsScene::rightAlignment},
    {"action_alileft_triggered", &GraphicsScene::leftAlignment, &GraphicsScene::bottomAlignment},
    {"action_aliright_triggered", &GraphicsScene::rightAlignment, &GraphicsScene::topAlignment},
    {"action_horcenter_triggered", &GraphicsScene::horCenterAlignment, &GraphicsScene::verCenterAlignment},
    {"action_vercenter_triggered", &GraphicsScene::verCenterAlignment, &GraphicsScene::horCenterAlignment},
    {"action_horsame_triggered", &GraphicsScene::horEqualSpacing, &GraphicsScene::verEqualSpacing},
    {"action_versame_triggered", &GraphicsScene::verEqualSpacing, &GraphicsScene::horEqualSpacing},
};

} // namespace

SceneContextMenu::SceneContextMenu(GraphicsScene &scene) : m_scene(scene)
{
}

SceneContextMenu::~SceneContextMenu() = default;

// The returned menu stays owned by this object and is replaced on the next prepare.
CCustomMenu *SceneContextMenu::prepare(const QPointF &scenePos)
{
    const PaperItem *paper = m_scene.getPaperItem();
    const QPointF paperOrigin = paper ? paper->boundingRect().topLeft() : QPointF();
    // For example, a click at (120, 80) on a paper whose corner is at (20, 30) stores (100, 50).
    m_menuPos = scenePos - paperOrigin;
    build();
    fill();
    return m_menu.get();
}

void SceneContextMenu::build()
{
    // clang-format off
    static const MenuAction actions[] = {
        {&SceneContextMenu::m_mergeAction, 11, &GraphicsScene::tableMergeActionSlot},
        {&SceneContextMenu::m_splitAction, 12, &GraphicsScene::tableSplitActionSlot},
        {&SceneContextMenu::m_clearContentsAction, 13, &GraphicsScene::tableClearContentsActionSlot},
        {&SceneContextMenu::m_lockAction, 0, &GraphicsScene::lockActionSlot},
        {&SceneContextMenu::m_groupAction, 2, &GraphicsScene::groupActionSlot},
        {&SceneContextMenu::m_unGroupAction, 3, &GraphicsScene::unGroupActionSlot},
        {&SceneContextMenu::m_copyAction, 4, &GraphicsScene::copyActionSlot},
        {&SceneContextMenu::m_cutAction, 5, &GraphicsScene::cutActionSlot},
        {&SceneContextMenu::m_pasteAction, 7, &GraphicsScene::pasteActionSlot},
        {&SceneContextMenu::m_deleteAction, 6, &GraphicsScene::deleteActionSlot},
        {&SceneContextMenu::m_selectAllAction, 9, &GraphicsScene::allSelectActionSlot},
        {&SceneContextMenu::m_fitAction, 10, &GraphicsScene::zoomFitActionSlot},
        {&SceneContextMenu::m_labelSetupAction, 8, &GraphicsScene::labelSettingActionSlot},
    };
    // clang-format on
    // The previous menu goes with its actions and sub-menus.
    m_menu = std::make_unique<CCustomMenu>();
    m_menu->setObjectName(QStringLiteral("m_contentMenu"));
    m_menu->setFixedWidth(180);
    for (const MenuAction &entry : actions) {
        // Each action is parented to the menu, so replacing m_menu on the next build deletes it
        // along with the sub-menus.
        auto *action = new QAction(m_menu.get());
        ImageHelper::instance()->initEditAction(action, entry.index);
        QObject::connect(action, &QAction::triggered, &m_scene, entry.slot);
        this->*entry.action = action;
    }
    // kind 0 makes the Align sub-menu and 1 makes the Layer one. The list is cleared first because
    // build runs on each prepare and the list would otherwise still hold actions of the deleted
    // menu.
    const auto buildSubMenu = [this](int kind, const auto &entries, QList<QAction *> &list) {
        auto *menu = new CCustomMenu(QString(), m_menu.get());
        ImageHelper::instance()->initMenu(menu, kind);
        list.clear();
        for (const SubMenuAction &entry : entries) {
            QAction *action = menu->addAction(QString());
            ImageHelper::instance()->initAlignLayerAction(action, entry.index, false);
            QObject::connect(action, &QAction::triggered, &m_scene, entry.slot);
            list.append(action);
        }
        return menu;
    };
    m_alignMenu = buildSubMenu(0, kAlignActions, m_alignActions);
    m_layerMenu = buildSubMenu(1, kLayerActions, m_layerActions);
    // These are reset here because only addAlignAndLayerMenus sets them. A menu filled with
    // nothing selected has neither entry, so clickFirstGrade must not match pointers left from an
    // earlier menu.
    m_alignMenuEntry = nullptr;
    m_layerMenuEntry = nullptr;
    setWidths();
    // With a direct connection, the scene's handler runs within the emit of the menu's click
    // signal.
    QObject::connect(m_menu.get(), &CCustomMenu::clickMenuItem, &m_scene, &GraphicsScene::clickFirstGradeTriggered,
                     Qt::DirectConnection);
}

void SceneContextMenu::setWidths()
{
    MenuWidths::apply(kMenuWidths, {m_menu.get(), m_alignMenu, m_layerMenu, nullptr});
}

void SceneContextMenu::fill()
{
    const QList<QGraphicsItem *> selected = m_scene.selectedItems();
    if (selected.isEmpty())
        fillNothingSelected();
    else if (selected.size() == 1)
        fillOneSelected(selected.first());
    else
        fillSeveralSelected(selected);
}

void SceneContextMenu::fillNothingSelected()
{
    m_menu->addAction(m_selectAllAction);
    m_menu->addSeparator();
    m_menu->addAction(m_pasteAction);
    // Paste is always listed, but it is greyed out when the scene reports nothing to paste.
    m_pasteAction->setEnabled(m_scene.isPasteAvailable());
    m_menu->addSeparator();
    m_menu->addAction(m_fitAction);
    m_menu->addSeparator();
    m_menu->addAction(m_labelSetupAction);
    m_menu->addSeparator();
}

void SceneContextMenu::fillOneSelected(QGraphicsItem *item)
{
    if (const TableItem *table = selectedTable())
        addTableEntries(table);
    // The index is 1 for a locked item and 0 otherwise, so the one lock action changes its text
    // and icon with the item's lock state.
    ImageHelper::instance()->initEditAction(m_lockAction, ItemMotion::isLocked(item) ? 1 : 0);
    m_menu->addAction(m_lockAction);
    m_menu->addSeparator();
    if (ItemMotion::itemType(item) == 11) {
        m_menu->addAction(m_unGroupAction);
        m_menu->addSeparator();
    }
    m_menu->addActions({m_copyAction, m_cutAction, m_deleteAction});
    // With one item, the Layer sub-menu is on and the two equal-spacing entries are off.
    addAlignAndLayerMenus(true, false);
}

void SceneContextMenu::fillSeveralSelected(const QList<QGraphicsItem *> &selected)
{
    // Any locked item among the selection sets the lock entry's index to 1, as a single locked
    // item does.
    const bool anyLocked = std::any_of(selected.begin(), selected.end(), &ItemMotion::isLocked);
    const bool anyGroup = std::any_of(selected.begin(), selected.end(), [](const QGraphicsItem *item) {
        return ItemMotion::itemType(item) == 11;
    });
    ImageHelper::instance()->initEditAction(m_lockAction, anyLocked ? 1 : 0);
    m_menu->addAction(m_lockAction);
    m_menu->addSeparator();
    m_menu->addAction(m_groupAction);
    m_menu->addAction(m_unGroupAction);
    m_unGroupAction->setEnabled(anyGroup);
    m_menu->addSeparator();
    m_menu->addActions({m_copyAction, m_cutAction, m_deleteAction});
    // With several items, the Layer sub-menu is off, and equal spacing needs three or more items.
    addAlignAndLayerMenus(false, selected.size() >= 3);
}

void SceneContextMenu::addAlignAndLayerMenus(bool layerEnabled, bool equalEnabled)
{
    // The entry action that addMenu returns is kept, so clickFirstGrade can recognise a click on
    // the entry itself.
    m_alignMenuEntry = m_menu->addMenu(m_alignMenu);
    m_alignMenu->setEnabled(true);
    for (int i = 0; i < m_alignActions.size(); ++i)
        m_alignActions.at(i)->setEnabled(i < kAlignedEntries || equalEnabled);
    m_layerMenuEntry = m_menu->addMenu(m_layerMenu);
    m_layerMenu->setEnabled(layerEnabled);
    // The sub-menu, its entry in the parent and every action inside are all set, so none of them
    // responds while the sub-menu is off.
    m_layerMenuEntry->setEnabled(layerEnabled);
    for (QAction *action : qAsConst(m_layerActions))
        action->setEnabled(layerEnabled);
    m_menu->addSeparator();
    m_menu->addAction(m_labelSetupAction);
}

// Returns true when the click was on a sub-menu's own entry and was handled here: Align runs
// screen-adjusted top alignment, Layer moves to the top, and the menu closes. Any other action, or
// a disabled sub-menu, gives false.
bool SceneContextMenu::clickFirstGrade(QAction *action)
{
    if (!action || !m_menu)
        return false;
    if (action == m_alignMenuEntry && m_alignMenu && m_alignMenu->isEnabled()) {
        runScreenAlignment("action_alitop_triggered");
        m_menu->hide();
        return true;
    }
    if (action == m_layerMenuEntry && m_layerMenu && m_layerMenu->isEnabled()) {
        m_scene.moveTopActionSlot(false);
        m_menu->hide();
        return true;
    }
    return false;
}

void SceneContextMenu::addTableEntries(const TableItem *table)
{
    // Merge and split are never offered together.
    if (table->canMergeCells())
        m_menu->addAction(m_mergeAction);
    else if (table->canSplitCells())
        m_menu->addAction(m_splitAction);
    m_menu->addAction(m_clearContentsAction);
}

TableItem *SceneContextMenu::selectedTable() const
{
    const QList<QGraphicsItem *> selected = m_scene.selectedItems();
    // Only exactly one selected item qualifies. The itemtype property is checked before the cast,
    // and a failed cast still gives null.
    if (selected.size() != 1)
        return nullptr;
    QGraphicsObject *object = selected.first()->toGraphicsObject();
    if (!object || object->property("itemtype").toInt() != 12)
        return nullptr;
    return qobject_cast<TableItem *>(object);
}

// ---- entries through the main window ----------------------------------------------

void SceneContextMenu::runMainWindowAction(const char *action, const std::function<void()> &direct)
{
    // The main window's slot of that name that takes no arguments wins. For example,
    // "action_alitop_triggered" is looked up as "action_alitop_triggered()" and invoked at once.
    // The fallback runs only when there is no window or no such slot, and it runs inside a
    // SelectionBatch that lives for the whole call.
    QWidget *window = AppWindows::mainWindow();
    const QByteArray name(action);
    const QByteArray signature = QMetaObject::normalizedSignature(name + "()");
    if (window && window->metaObject()->indexOfMethod(signature) >= 0) {
        QMetaObject::invokeMethod(window, name.constData(), Qt::DirectConnection);
        return;
    }
    const SelectionBatch batch;
    direct();
}

void SceneContextMenu::runPasteAtMenuPos()
{
    QWidget *window = AppWindows::mainWindow();
    // The paste slot is looked up the same way, with a bool that is passed true so the paste lands
    // at the menu point. Without that slot, the scene pastes there itself.
    const QByteArray signature = QMetaObject::normalizedSignature("action_paste_triggered(bool)");
    if (window && window->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(window, "action_paste_triggered", Qt::DirectConnection, Q_ARG(bool, true));
    else
        m_scene.pasteItems(true);
}

void SceneContextMenu::runScreenAlignment(const char *action)
{
    const auto found =
        std::find_if(std::begin(kScreenAlignments), std::end(kScreenAlignments),
                     [action](const ScreenAlignment &entry) { return qstrcmp(entry.action, action) == 0; });
    // An unknown action name runs nothing.
    if (found == std::end(kScreenAlignments))
        return;
    // The fallback reads the paper's turn when it runs and picks the turned or the upright
    // operation. For example, Bottom on a turned paper aligns right.
    runMainWindowAction(action, [this, found] {
        const PaperItem *paper = m_scene.getPaperItem();
        const bool turned = paper && paper->property("rotate").toInt() != 0;
        (m_scene.*(turned ? found->turned : found->upright))();
    });
}
