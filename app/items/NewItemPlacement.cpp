/*
 * Carries out the placement steps in the paper's item frame, whose origin is not the paper's
 * top-left corner.
 */
#include "NewItemPlacement.h"

#include "BaseItem.h"
#include "CreatePasteItemUndoCommand.h"
#include "GraphicsScene.h"
#include "PaperItem.h"

#include <QUndoStack>
#include <algorithm>

namespace NewItemPlacement {

QPointF paperPosition(const PaperItem *paper, const QPointF &scenePos)
{
    return scenePos - paper->boundingRect().topLeft();
}

int topZValue(const PaperItem *paper)
{
    // Counts nested items as well: four items on the label give 5.
    return paper->getAllChildItems().size() + 1;
}

void keepInside(BaseItem *item, const PaperItem *paper)
{
    const QSizeF room = paper->boundingRect().size();
    // Example: on a paper 300 wide, an item 50 wide at x 280 moves to 250.
    item->setX(std::clamp(item->x(), 0.0, std::max(0.0, room.width() - item->w())));
    item->setY(std::clamp(item->y(), 0.0, std::max(0.0, room.height() - item->h())));
}

void turnWithPaper(BaseItem *item, int paperRotate)
{
    if (paperRotate == 0)
        return;
    item->setItemRotation(360 - paperRotate);
    const double w = item->w();
    const double h = item->h();
    // Example: a 40 x 10 item on a paper turned 90 gets rotation 270 and moves by (-15, -25).
    item->moveBy((h - w) / 2, -(w + h) / 2);
}

bool recordCreation(BaseItem *item)
{
    item->setSelected(true);
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return false;
    scene->undoStack()->push(new CreatePasteItemUndoCommand({item}, {int(item->zValue())}));
    return true;
}

} // namespace NewItemPlacement
