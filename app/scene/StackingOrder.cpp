#include "StackingOrder.h"

#include "PaperItem.h"

#include <QGraphicsScene>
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
    QList<QGraphicsItem *> items = sortedByZ(paper);
    // The item comes back with its members around it as they were ordered,
    // placed so that the item itself lands at its recorded position.
    QList<QGraphicsItem *> block{item};
    appendDescendants(item, block);
    sortByZ(block);
    const int membersBelow = int(block.indexOf(item));
    item->setParentItem(paper);
    item->show();
    const int start = std::clamp(z - 1 - membersBelow, 0, int(items.size()));
    for (int i = 0; i < block.size(); ++i)
        items.insert(start + i, block.at(i));
    numberInOrder(items);
}

void putBackAll(PaperItem *paper, const QList<QGraphicsItem *> &items, const QList<int> &zValues)
{
    QVector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return zValues.value(a) < zValues.value(b); });
    for (int index : order)
        putBack(paper, items.at(index), zValues.value(index));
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
    if (!items.removeOne(item))
        return;
    items.insert(std::clamp(position, 0, int(items.size())), item);
    numberInOrder(items);
}

} // namespace StackingOrder
