/*
 * Keeps the window's action enable states. Each update builds a map from action id to value,
 * either from one of the window's preset maps or from a single entry. It merges that map into
 * m_actionStates and passes it to the button enabler. Document and clipboard updates also turn
 * paste on for the current scene.
 */
#include "ActionStates.h"

#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "GraphicsScene.h"
#include "MainWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsObject>
#include <QMimeData>

ActionStates::ActionStates(MainWidget *window) : QObject(window), m_window(window) {}

void ActionStates::setActionStateChanged(const QMap<int, QVariant> &map)
{
    // This merges rather than replaces: ids missing from the map keep their last stored state.
    for (auto state = map.cbegin(); state != map.cend(); ++state)
        m_actionStates.insert(state.key(), state.value());
    m_window->m_actionButtonEnable->setStateChanged(map, false);
}

void ActionStates::setNoDocumentActionState()
{
    setActionStateChanged(m_window->m_actionMaps->getActionMap(0));
}

void ActionStates::updateDocumentActionState(bool modified)
{
    QMap<int, QVariant> map = m_window->m_actionMaps->getActionMap(1);
    // The document preset is overridden for id 4 by the modified flag.
    map.insert(4, modified);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // Paste is offered only with a current scene and clipboard data in the item format.
    if (GraphicsScene *scene = GraphicsScene::currentScene();
        scene && data && data->hasFormat(QStringLiteral("application/itemData"))) {
        map.insert(4103, true);
        scene->setPasteAvailable(true);
    }
    setActionStateChanged(map);
}

void ActionStates::updateSelectionActionState(const QList<QGraphicsItem *> &selected)
{
    // Preset 2 is used for no selection, 3 for one item and 4 for several; for example, two
    // selected items pick preset 4.
    const int state = selected.isEmpty() ? 2 : selected.size() == 1 ? 3 : 4;
    QMap<int, QVariant> map = m_window->m_actionMaps->getActionMap(state);
    // Id 8203 is turned on when any selected object has itemtype 5, the type a text record carries
    // by default.
    if (state != 2)
        for (const QGraphicsItem *item : selected)
            if (const QGraphicsObject *object = item->toGraphicsObject();
                object && object->property("itemtype").toInt() == 5)
                map.insert(8203, true);
    setActionStateChanged(map);
}

void ActionStates::canUndoChanged(bool canUndo)
{
    setActionStateChanged({{4098, canUndo}});
}

void ActionStates::canRedoChanged(bool canRedo)
{
    setActionStateChanged({{4099, canRedo}});
}

void ActionStates::clipboardDataChanged()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // Without a scene, neither the stored states nor the enabler change.
    if (!scene)
        return;
    setActionStateChanged({{4103, true}});
    scene->setPasteAvailable(true);
}
