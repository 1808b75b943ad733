#pragma once

class PaperItem;
class QGraphicsItem;

// The label's z-order kept as consecutive values 1 … n over every item below
// the paper.
namespace StackingOrder {

void renumber(PaperItem *paper);
// Makes the item a child of the paper again, at position z − 1 of the order.
void putBack(PaperItem *paper, QGraphicsItem *item, int z);
// Detaches the item from its parent and from the scene.
void takeOut(QGraphicsItem *item);

} // namespace StackingOrder
