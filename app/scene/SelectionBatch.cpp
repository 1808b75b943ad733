#include "SelectionBatch.h"

#include "GraphicsScene.h"
#include "ItemProWidget.h"

#include <QList>
#include <QPointer>
#include <utility>

namespace {

int openBatches = 0;
QList<QPointer<GraphicsScene>> changedScenes;
QList<QPointer<ItemProWidget>> heldPanels;

template <class T> void noteOnce(QList<QPointer<T>> &list, T *object)
{
    if (object && !list.contains(object))
        list.append(object);
}

} // namespace

SelectionBatch::SelectionBatch()
{
    ++openBatches;
}

SelectionBatch::~SelectionBatch()
{
    if (--openBatches > 0)
        return;
    // Values first: a panel that the new selection replaces is only thrown
    // away, one that stays (the button still down) must show the action's end.
    // Both lists may grow while they are handed on, and a reaction may open
    // a batch of its own.
    while (!heldPanels.isEmpty() || !changedScenes.isEmpty()) {
        for (const QPointer<ItemProWidget> &panel : std::exchange(heldPanels, {}))
            if (panel)
                panel->runHeldRefreshes();
        for (const QPointer<GraphicsScene> &scene : std::exchange(changedScenes, {}))
            if (scene)
                emit scene->selectionChanged();
    }
}

bool SelectionBatch::isOpen()
{
    return openBatches > 0;
}

void SelectionBatch::deferSelectionChange(GraphicsScene *scene)
{
    noteOnce(changedScenes, scene);
}

void SelectionBatch::deferPanelRefresh(ItemProWidget *panel)
{
    noteOnce(heldPanels, panel);
}
