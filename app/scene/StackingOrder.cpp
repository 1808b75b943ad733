/*
 * Keeps the z-values of every item below the paper as 1 to n: each edit takes the order from
 * sortedByZ, changes that list, and numberInOrder writes the positions back as values. An item and
 * its descendants move together as one block, and record and restore give back a whole set of
 * values for undo.
 */
#include "StackingOrder.h"

#include "PaperItem.h"

#include <QGraphicsScene>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <numeric>

namespace {

void sortByZ(QList<QGraphicsItem *> &items)
{
    std::stable_sort(items.begin(), items.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->zValue() < b->zValue();
    });
}

void appendDescendants(const QGraphicsItem *node, QList<QGraphicsItem *> &result)
{
    for (QGraphicsItem *child : node->childItems()) {
        result.append(child);
        appendDescendants(child, result);
    }
}

// Position i becomes value i + 1, so the lowest item gets 1 and the values stay consecutive.
void numberInOrder(const QList<QGraphicsItem *> &items)
{
    for (int i = 0; i < items.size(); ++i)
        items.at(i)->setZValue(i + 1);
}

} // namespace

namespace StackingOrder {

QList<QGraphicsItem *> sortedByZ(const PaperItem *paper)
{
    QList<QGraphicsItem *> items = paper->getAllChildItems();
    sortByZ(items);
    return items;
}

void renumber(const PaperItem *paper)
{
    numberInOrder(sortedByZ(paper));
}

void putBack(PaperItem *paper, QGraphicsItem *item, int z)
{
    putBackAll(paper, {item}, {z});
}

void putBackAll(PaperItem *paper, const QList<QGraphicsItem *> &items, const QList<int> &zValues)
{
    // Indexes are sorted by recorded value, so lower places fill first; a missing value reads as
    // 0.
    QVector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return zValues.value(a) < zValues.value(b); });
    // One stacking list for the whole set, numbered once at the end: each
    // item lands where it would had they come back one after the other.
    QList<QGraphicsItem *> stack = sortedByZ(paper);
    for (int index : order) {
        QGraphicsItem *item = items.at(index);
        // The item comes back with its members around it as they were
        // ordered, placed so that the item itself lands at its recorded place.
        QList<QGraphicsItem *> block{item};
        appendDescendants(item, block);
        sortByZ(block);
        const int membersBelow = int(block.indexOf(item));
        item->setParentItem(paper);
        item->show();
        // Example: recorded value 4 and one member below the item: start 4 − 1 − 1 = 2, the member
        // goes to index 2 and the item to index 3, which numbering turns into 4. A start past the
        // list's end is clamped so the block appends.
        const int start = std::clamp(zValues.value(index) - 1 - membersBelow, 0, int(stack.size()));
        for (int i = 0; i < block.size(); ++i)
            stack.insert(start + i, block.at(i));
    }
    numberInOrder(stack);
}

void takeOut(QGraphicsItem *item)
{
    item->setParentItem(nullptr);
    item->hide();
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
}

void moveTo(const PaperItem *paper, QGraphicsItem *item, int position)
{
    QList<QGraphicsItem *> items = sortedByZ(paper);
    // An item not in the order leaves everything as it was. Example: [a, b, c, d] with a moved to
    // 2 gives [b, c, a, d].
    if (!items.removeOne(item))
        return;
    items.insert(std::clamp(position, 0, int(items.size())), item);
    numberInOrder(items);
}

void placeOnTop(const PaperItem *paper, const QList<QGraphicsItem *> &items)
{
    QList<QGraphicsItem *> raised;
    for (QGraphicsItem *item : items) {
        raised.append(item);
        appendDescendants(item, raised);
    }
    sortByZ(raised);
    // The raised items keep their present order among themselves, and everything else keeps its
    // own order below them.
    const QSet<QGraphicsItem *> raisedSet(raised.begin(), raised.end());
    QList<QGraphicsItem *> order;
    for (QGraphicsItem *item : sortedByZ(paper))
        if (!raisedSet.contains(item))
            order.append(item);
    numberInOrder(order + raised);
}

void replaceByMembers(const PaperItem *paper, const QGraphicsItem *group)
{
    QList<QGraphicsItem *> members;
    appendDescendants(group, members);
    sortByZ(members);
    QList<QGraphicsItem *> order = sortedByZ(paper);
    for (QGraphicsItem *member : qAsConst(members))
        order.removeOne(member);
    const int place = int(order.indexOf(const_cast<QGraphicsItem *>(group)));
    // A group not in the order leaves all values untouched.
    if (place < 0)
        return;
    order.removeAt(place);
    // Example: [x, g, y] with members m1 and m2 gives [x, m1, m2, y], numbered 1 to 4.
    for (int i = 0; i < members.size(); ++i)
        order.insert(place + i, members.at(i));
    numberInOrder(order);
}

Values record(const PaperItem *paper)
{
    Values values;
    for (QGraphicsItem *item : paper->getAllChildItems())
        values.append({item, item->zValue()});
    return values;
}

void restore(const Values &values)
{
    for (const auto &entry : values)
        entry.first->setZValue(entry.second);
}

} // namespace StackingOrder
