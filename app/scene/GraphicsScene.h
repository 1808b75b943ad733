#pragma once

#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class CCustomMenu;
class ItemFactory;
class PaperItem;
class QAction;
class QKeyEvent;
class QUndoCommand;
class QUndoStack;
class SceneContextMenu;
struct PaperProperty;

// The design scene of one label document: it holds the paper, relays the
// property panel's value signals to the items, forwards the canvas's mouse to
// the drawing tool of the kind being created and owns the document's undo stack.
class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum OperateMode
    {
        SelectMode = 0,
        CreateMode = 1
    };

    // The kind of the icon items, which a drop from the icon picker creates.
    static constexpr int FontIconItemType = 10;

    explicit GraphicsScene(QObject *parent = nullptr);
    ~GraphicsScene() override;

    // The scene of the document in front; null while none is open.
    static GraphicsScene *currentScene();
    static void setCurrentScene(GraphicsScene *scene);

    PaperItem *getPaperItem() const { return m_paperItem; }
    // Builds the paper from a record, replacing none: called once per scene.
    void createPaperItem(const PaperProperty &property);
    void createItemFactories();
    ItemFactory *itemFactory(int itemType) const;

    QUndoStack *undoStack() const { return m_undoStack; }
    QString getDataFileKey() const { return m_dataFileKey; }

    void setCreateItemType(int itemType) { m_createItemType = itemType; }
    int createItemType() const { return m_createItemType; }
    void setOperateMode(int mode);
    int operateMode() const { return m_operateMode; }

    // The rotation of every item below the paper, in whole degrees; the paper
    // set-up turns them all back to 0 around its change and then restores them.
    QMap<QGraphicsItem *, int> saveItemRotations() const;
    void clearItemRotations();
    void restoreItemRotations(const QMap<QGraphicsItem *, int> &rotations);

    bool isPasteAvailable() const { return m_pasteAvailable; }
    void setPasteAvailable(bool available) { m_pasteAvailable = available; }

    QList<QGraphicsItem *> getSelectedUnlockedItems() const;
    // (x, y, "w", "h") of the selected unlocked items, position in the parent.
    QList<QRectF> getSelectedItemsGeometry() const;
    static QList<QRectF> getItemsGeometry(const QList<QGraphicsItem *> &items);
    static QRectF getItemsBoundingRect(const QList<QGraphicsItem *> &items);

    // An icon dragged from the icon picker dropped at the scene position.
    void dropFontIconItem(const QPoint &scenePos);
    // A background picture file as the paper holds it: read only from a
    // regular file, a large file's picture shrunk to a long side of 1000.
    static QImage loadBackgroundPicture(const QString &path);

    // Makes this scene relay the panel's value signals; a previous panel is let go.
    void relayPropertyPanel(QObject *panel);
    // Runs one edit of the panel (the value signals it emits) as one undo
    // step: the cells of the selected tables are recorded by their grids, and
    // the commands handed to pushPanelCommand meanwhile join the same step.
    // Each relayed signal is such an edit unless it comes inside a larger one.
    void runPanelEdit(const std::function<void()> &edit);
    // Outside a panel edit the command is pushed at once.
    void pushPanelCommand(QUndoCommand *command);

    // The right-click menu: built anew, then filled for the selection. The
    // right click runs it at the cursor.
    CCustomMenu *prepareContextMenu(const QPointF &scenePos);
    CCustomMenu *contextMenu() const;
    // Where the last right click happened, relative to the paper's top-left corner.
    QPointF contextMenuPos() const;
    // The menu and its two sub-menus take the widths of the interface language.
    void setContextMenuWidth();
    CCustomMenu *alignMenu() const;
    CCustomMenu *layerMenu() const;

    // Keyboard steps on the selected unlocked items: moves of 1 mm, nudges of
    // 0.05 mm, size changes of 0.05 mm, each along the arrow as the screen
    // shows it (a turned paper swaps the axes).
    void moveItemsUp();
    void moveItemsDown();
    void moveItemsLeft();
    void moveItemsRight();
    void nudgeItemsUp();
    void nudgeItemsDown();
    void nudgeItemsLeft();
    void nudgeItemsRight();
    void resizeItemsUp();
    void resizeItemsDown();
    void resizeItemsLeft();
    void resizeItemsRight();
    // Selects the item after the selection in the stacking order, wrapping.
    void selectNextItem();

    // The clipboard: items travel as a label document under "application/itemData".
    void copyItems();
    void cutItems();
    void deleteItems();
    // Pastes the items at the paste offset, or with their top-left corner at the
    // last right click; else a picture.
    void pasteItems(bool atMenuPos);
    // A picture file named by the clipboard, or its picture, as one picture item.
    void pasteImageItem();
    QPointF pasteOffset() const { return m_pasteOffset; }
    void setPasteOffset(const QPointF &offset) { m_pasteOffset = offset; }

    // Alignment of the selected unlocked items, to the label with one
    // selected, else to the selection's bounding rectangle; equal spacing of
    // three or more.
    void topAlignment();
    void bottomAlignment();
    void leftAlignment();
    void rightAlignment();
    void horCenterAlignment();
    void verCenterAlignment();
    void horEqualSpacing();
    void verEqualSpacing();
    // "Horizontal Equal" and "Vertical Equal" of the menus and the left
    // column: the same size of gaps along x or y.
    void horSameSize();
    void verSameSize();

    // The stacking moves of the one selected item among its siblings.
    void moveNextLevel();
    void moveLastLevel();
    void moveBottomLevel();
    void moveTopLevel();
    void lockItems();
    void groupItems();
    void unGroupItems();

    // Style toggles of the selected texts and their black-and-white reverse.
    void fontBoldToggle();
    void fontItalicToggle();
    void fontUnderlineToggle();
    void fontStrikeoutToggle();
    void blackgroundToggle();
    void rotateSelectedItems(int angle);

    // Scales the first view by new / old and enables the zoom actions within
    // their limits; an old zoom of 0 changes nothing.
    void setZoomFactor(double oldZoom, double newZoom);
    static constexpr int kZoomInActionId = 20482;
    static constexpr int kZoomOutActionId = 20483;

public slots:
    // Rebuilds the panel for the selection (held back while the button is
    // down) and switches the actions of nothing, one or several selected;
    // inside a selection batch it waits for the batch to close.
    void selectionChangedSlot();
    void selectPrinterChangedSlot(const QString &printer, int method, int dpi);
    void allSelectActionSlot(bool);
    void labelSettingActionSlot(bool);
    void onEditFocusOutTextChanged(QGraphicsItem *item, int index, const QString &text);
    // The table entries of the menu act on the one selected table.
    void tableMergeActionSlot(bool);
    void tableSplitActionSlot(bool);
    void tableClearContentsActionSlot(bool);
    // The view changed size: the label is fitted again.
    void resizeSlot();
    // The menu's entries run the main window's action of the same name, so
    // that menu, tool bar and shortcuts share one path.
    void lockActionSlot(bool);
    void groupActionSlot(bool);
    void unGroupActionSlot(bool);
    void copyActionSlot(bool);
    void cutActionSlot(bool);
    void pasteActionSlot(bool);
    void deleteActionSlot(bool);
    void zoomFitActionSlot(bool);
    void topAlignmentActionSlot(bool);
    void bottomAlignmentActionSlot(bool);
    void leftAlignmentActionSlot(bool);
    void rightAlignmentActionSlot(bool);
    void horCenterActionSlot(bool);
    void verCenterActionSlot(bool);
    void horSameActionSlot(bool);
    void verSameActionSlot(bool);
    void moveTopActionSlot(bool);
    void moveLastActionSlot(bool);
    void moveNextActionSlot(bool);
    void moveBottomActionSlot(bool);
    // A click on a sub-menu's own entry runs its first action.
    bool clickFirstGradeTriggered(QAction *action);

signals:
    void mouseMovePosSignal(QPointF pos);
    void selectItemSignal();
    void itemCreated();
    void boolValueChanged(const char *key, bool value);
    void intValueChanged(const char *key, int value);
    void doubleValueChanged(const char *key, double value);
    void stringValueChanged(const char *key, const QString &value);
    void boolListValueChanged(const char *key, QList<bool> value);
    void intListValueChanged(const char *key, QList<int> value);
    void stringListValueChanged(const char *key, QStringList value);
    void customValueChanged(const char *key, const QVariant &value);
    void checkAuthoritySignal();
    void onKeyPressEventSignal(QKeyEvent *event);
    void onKeyReleaseEventSignal(QKeyEvent *event);
    // The action states, and unless the button is down the panel, have taken
    // in the selection.
    void selectionShown();

protected:
    // Tab selects the next item instead of moving the focus.
    bool event(QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    // Every press in the program closes the in-place text editor, unless it
    // lands on the editor itself.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void relayBoolValue(const char *key, bool value);
    void relayIntValue(const char *key, int value);
    void relayDoubleValue(const char *key, double value);
    void relayStringValue(const char *key, const QString &value);
    void relayBoolListValue(const char *key, QList<bool> value);
    void relayIntListValue(const char *key, QList<int> value);
    void relayStringListValue(const char *key, QStringList value);

private:
    static QString newDataFileKey();
    void loadBackground(PaperProperty &property) const;
    void closeTextEditorOutside(const QPoint &globalPos);
    ItemFactory *activeFactory() const;
    // Every item deselects itself, as before a creation.
    void cancelItemSelection();
    void returnToSelectMode();
    // Pushes the commands as one step; the first ones are undone last.
    void pushAsOneStep(const QList<QUndoCommand *> &commands);
    void runFontToggle(const char *key);

    PaperItem *m_paperItem = nullptr;
    std::map<int, std::unique_ptr<ItemFactory>> m_itemFactories;
    int m_operateMode = SelectMode;
    int m_createItemType = 0;
    QUndoStack *m_undoStack = nullptr;
    QString m_dataFileKey;
    QPointer<QObject> m_relayedPanel;
    bool m_panelEditOpen = false;
    QList<QUndoCommand *> m_panelEditCommands;
    std::unique_ptr<SceneContextMenu> m_contextMenu;
    QPointF m_pasteOffset;
    bool m_pasteAvailable = false;
    bool m_mousePressed = false;
};
