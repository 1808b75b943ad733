#include "MoveItemsUndoCommand.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "ItemManager.h"

namespace {

// A line keeps its start point in the paper's coordinates, so it shifts along
// with its position.
void moveLine(QGraphicsObject *line, double dx, double dy)
{
    line->moveBy(dx, dy);
    line->setProperty("lineStartX", line->property("lineStartX").toDouble() + dx);
    line->setProperty("lineStartY", line->property("lineStartY").toDouble() + dy);
    line->update();
    ItemManager::getInstance()->refreshPanelValue(QStringLiteral("rect"));
}

bool isLine(const QGraphicsObject *item)
{
    return item->property("itemtype").toInt() == 1;
}

} // namespace

MoveItemsUndoCommand::MoveItemsUndoCommand(const QList<QGraphicsItem *> &items, const QList<QRectF> &before,
                                           const QList<QRectF> &after)
    : m_items(items), m_before(before), m_after(after)
{
}

void MoveItemsUndoCommand::undo()
{
    if (!GraphicsScene::currentScene())
        return;
    apply(m_after, m_before);
    setExecuted();
}

void MoveItemsUndoCommand::redo()
{
    if (!executed() || !GraphicsScene::currentScene())
        return;
    apply(m_before, m_after);
}

void MoveItemsUndoCommand::apply(const QList<QRectF> &from, const QList<QRectF> &to)
{
    const int count = std::min({m_items.size(), from.size(), to.size()});
    for (int i = 0; i < count; ++i) {
        QGraphicsObject *item = m_items.at(i)->toGraphicsObject();
        if (!item)
            continue;
        const double dx = to.at(i).x() - from.at(i).x();
        const double dy = to.at(i).y() - from.at(i).y();
        if (isLine(item)) {
            moveLine(item, dx, dy);
            continue;
        }
        if (item->property("itemtype").toInt() == 11) {
            for (QGraphicsItem *child : item->childItems()) {
                QGraphicsObject *childObject = child->toGraphicsObject();
                if (childObject && isLine(childObject)) {
                    // The child moves with the group already; only its start shifts.
                    childObject->setProperty("lineStartX",
                                             childObject->property("lineStartX").toDouble() + dx);
                    childObject->setProperty("lineStartY",
                                             childObject->property("lineStartY").toDouble() + dy);
                }
            }
        }
        if (auto *labelItem = qobject_cast<BaseItem *>(item))
            labelItem->moveAndResize(QRectF(dx, dy, to.at(i).width(), to.at(i).height()));
    }
    GraphicsScene::currentScene()->update();
}
