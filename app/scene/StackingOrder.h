#pragma once

#include <QList>
#include <QPair>

class PaperItem;
class QGraphicsItem;

// The label's z-order kept as consecutive values 1 … n over every item below
// the paper. An item comes and goes together with its members, which keep
// their places around it.
namespace StackingOrder {

// Every item below the paper, lowest first.
QList<QGraphicsItem *> sortedByZ(const PaperItem *paper);
void renumber(const PaperItem *paper);
// Makes the item a child of the paper again, at position z − 1 of the order
// (a position past the end appends), its members around it as before.
void putBack(PaperItem *paper, QGraphicsItem *item, int z);
// Puts the items back lowest recorded position first, so that each one ends
// at its own position whatever order the list has.
void putBackAll(PaperItem *paper, const QList<QGraphicsItem *> &items, const QList<int> &zValues);
// Detaches the item from its parent and from the scene.
void takeOut(QGraphicsItem *item);
// Moves the item to that position of the order, the others keeping theirs.
void moveTo(const PaperItem *paper, QGraphicsItem *item, int position);

// Renumbers the label so that the items, with everything below them, come
// above all others, in the order of their present values.
void placeOnTop(const PaperItem *paper, const QList<QGraphicsItem *> &items);
// Renumbers the label with the group's members in the group's own place,
// lowest member first; the group itself drops out of the order.
void replaceByMembers(const PaperItem *paper, const QGraphicsItem *group);

// The stacking value of every item below the paper, to be given back as a whole.
using Values = QList<QPair<QGraphicsItem *, double>>;
Values record(const PaperItem *paper);
void restore(const Values &values);

} // namespace StackingOrder
