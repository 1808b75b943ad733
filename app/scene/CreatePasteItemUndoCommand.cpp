#include "CreatePasteItemUndoCommand.h"

#include "GraphicsScene.h"
#include "StackingOrder.h"

#include <QGraphicsItem>

CreatePasteItemUndoCommand::CreatePasteItemUndoCommand(const QList<QGraphicsItem *> &items,
                                                       const QList<int> &zValues)
    : m_items(items), m_zValues(zValues)
{
}

CreatePasteItemUndoCommand::~CreatePasteItemUndoCommand()
{
    if (m_itemsTakenOut)
        qDeleteAll(m_items);
}

void CreatePasteItemUndoCommand::undo()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !scene->getPaperItem())
        return;
    for (QGraphicsItem *item : m_items) {
        item->setSelected(false);
        StackingOrder::takeOut(item);
    }
    StackingOrder::renumber(scene->getPaperItem());
    m_itemsTakenOut = true;
    setExecuted();
}

void CreatePasteItemUndoCommand::redo()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!executed() || !scene || !scene->getPaperItem())
        return;
    for (int i = 0; i < m_items.size(); ++i)
        StackingOrder::putBack(scene->getPaperItem(), m_items.at(i), m_zValues.value(i));
    m_itemsTakenOut = false;
}
