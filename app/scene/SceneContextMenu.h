#pragma once

#include <QList>
#include <QPointF>
#include <functional>
#include <memory>

class CCustomMenu;
class GraphicsScene;
class QAction;
class QGraphicsItem;
class TableItem;

// The design scene's right-click menu: built anew at every right click and
// filled for nothing, one or several selected items. Its entries call the
// scene's slots, which run the main window's action of the same name, so that
// menu, tool bar and shortcuts share one path; without a main window the scene
// does the edit itself.
class SceneContextMenu
{
public:
    explicit SceneContextMenu(GraphicsScene &scene);
    ~SceneContextMenu();

    // Builds the menu anew and fills it for the selection; scenePos is where
    // the right click happened.
    CCustomMenu *prepare(const QPointF &scenePos);
    CCustomMenu *menu() const { return m_menu.get(); }
    // Where the last right click happened, relative to the paper's top-left corner.
    QPointF menuPos() const { return m_menuPos; }
    // The menu and its two sub-menus take the widths of the interface language.
    void setWidths();
    CCustomMenu *alignMenu() const { return m_alignMenu; }
    CCustomMenu *layerMenu() const { return m_layerMenu; }
    // A click on a sub-menu's own entry runs its first action.
    bool clickFirstGrade(QAction *action);
    // The table when it is the only selected item; null otherwise.
    TableItem *selectedTable() const;

    // Runs the main window's action by name; without it, the edit itself.
    static void runMainWindowAction(const char *action, const std::function<void()> &direct);
    // The main window's paste, landing at the right click.
    void runPasteAtMenuPos();
    // An alignment as the screen shows the label.
    void runScreenAlignment(const char *action);

private:
    void build();
    void fill();
    void addTableEntries(const TableItem *table);
    void fillNothingSelected();
    void fillOneSelected(QGraphicsItem *item);
    void fillSeveralSelected(const QList<QGraphicsItem *> &selected);
    void addAlignAndLayerMenus(bool layerEnabled, bool equalEnabled);

    GraphicsScene &m_scene;
    std::unique_ptr<CCustomMenu> m_menu;
    QAction *m_mergeAction = nullptr;
    QAction *m_splitAction = nullptr;
    QAction *m_clearContentsAction = nullptr;
    QAction *m_lockAction = nullptr;
    QAction *m_groupAction = nullptr;
    QAction *m_unGroupAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_fitAction = nullptr;
    QAction *m_labelSetupAction = nullptr;
    CCustomMenu *m_alignMenu = nullptr;
    CCustomMenu *m_layerMenu = nullptr;
    QAction *m_alignMenuEntry = nullptr;
    QAction *m_layerMenuEntry = nullptr;
    QList<QAction *> m_alignActions;
    QList<QAction *> m_layerActions;
    QPointF m_menuPos;
};
