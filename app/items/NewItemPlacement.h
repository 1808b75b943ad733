#pragma once

#include <QPointF>

class BaseItem;
class PaperItem;

// The steps every drawing tool shares when it puts a new item on the label.
namespace NewItemPlacement {

// The pointer in the paper's frame: relative to the paper's top-left corner.
QPointF paperPosition(const PaperItem *paper, const QPointF &scenePos);
// Stacking value of a new item: above everything already on the label.
int topZValue(const PaperItem *paper);
// Moves the item, in the paper's frame, the least way that lays it inside the
// paper; an item larger than the paper keeps to its top-left corner.
void keepInside(BaseItem *item, const PaperItem *paper);
// On a turned paper a new item turns back by the paper's angle, so that it
// reads upright in the view, about its own centre as it lay unturned.
void turnWithPaper(BaseItem *item, int paperRotate);
// Selects the item and records its creation as one step of the current
// scene's undo stack; false when no scene is current.
bool recordCreation(BaseItem *item);

} // namespace NewItemPlacement
