/*
 * Gives every command one SelectionBatch around its change, and shared helpers that act on the
 * current scene and main window.
 */
#include "UndoCommandBase.h"

#include "AppWindows.h"
#include "GraphicsScene.h"
#include "ItemManager.h"
#include "MainWidget.h"
#include "SelectionBatch.h"

#include <QMap>
#include <QVariant>

void UndoCommandBase::undo()
{
    // While the batch is open, selection and panel updates are only noted; they run once when it
    // closes.
    const SelectionBatch batch;
    undoChange();
}

void UndoCommandBase::redo()
{
    const SelectionBatch batch;
    redoChange();
}

void UndoCommandBase::refreshActionState()
{
    if (auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow()))
        mainWidget->setActionStateChanged({{4, true}});
}

void UndoCommandBase::refreshPanel(const QString &key)
{
    ItemManager::getInstance()->refreshPanelValue(key);
}

void UndoCommandBase::updateScene()
{
    if (GraphicsScene *current = scene())
        current->update(QRectF());
}

GraphicsScene *UndoCommandBase::scene()
{
    return GraphicsScene::currentScene();
}
