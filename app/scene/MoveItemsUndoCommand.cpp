#include "MoveItemsUndoCommand.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "LineItem.h"

namespace {

// A line keeps its start point in the paper's coordinates, so it shifts along
// with its position; lines are never resized by a move.
void moveLine(QGraphicsObject *line, double dx, double dy)
{
    line->moveBy(dx, dy);
    line->setProperty("lineStartX", line->property("lineStartX").toDouble() + dx);
    line->setProperty("lineStartY", line->property("lineStartY").toDouble() + dy);
    line->update();
    UndoCommandBase::refreshPanel(QStringLiteral("rect"));
}

} // namespace

MoveItemsUndoCommand::MoveItemsUndoCommand(const QList<QGraphicsItem *> &items, const QList<QRectF> &before,
                                           const QList<QRectF> &after)
    : m_items(items), m_before(before), m_after(after)
{
    refreshActionState();
}

void MoveItemsUndoCommand::undo()
{
    if (!scene())
        return;
    apply(m_after, m_before);
    setExecuted();
}

void MoveItemsUndoCommand::redo()
{
    if (!executed() || !scene())
        return;
    apply(m_before, m_after);
}

void MoveItemsUndoCommand::apply(const QList<QRectF> &from, const QList<QRectF> &to)
{
    const int count = std::min({m_items.size(), from.size(), to.size()});
    for (int i = 0; i < count; ++i) {
        QGraphicsObject *object = m_items.at(i)->toGraphicsObject();
        const double dx = to.at(i).x() - from.at(i).x();
        const double dy = to.at(i).y() - from.at(i).y();
        if (object && object->property("itemtype").toInt() == 1) {
            moveLine(object, dx, dy);
            continue;
        }
        auto *item = qobject_cast<BaseItem *>(object);
        if (!item)
            continue;
        // Lines below a group move with it; only their starts need to follow.
        LineItem::shiftLineStartsBelow(item, QPointF(dx, dy));
        item->moveAndResize(QRectF(dx, dy, to.at(i).width(), to.at(i).height()));
    }
    refreshActionState();
    updateScene();
}
