#include "StackingOrder.h"

#include "PaperItem.h"

#include <QGraphicsScene>
#include <algorithm>

namespace {

QList<QGraphicsItem *> sortedByZ(PaperItem *paper)
{
    QList<QGraphicsItem *> items = paper->getAllChildItems();
    std::stable_sort(items.begin(), items.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
        return a->zValue() < b->zValue();
    });
    return items;
}

void numberInOrder(const QList<QGraphicsItem *> &items)
{
    for (int i = 0; i < items.size(); ++i)
        items.at(i)->setZValue(i + 1);
}

} // namespace

namespace StackingOrder {

void renumber(PaperItem *paper)
{
    numberInOrder(sortedByZ(paper));
}

void putBack(PaperItem *paper, QGraphicsItem *item, int z)
{
    QList<QGraphicsItem *> items = sortedByZ(paper);
    item->setParentItem(paper);
    item->show();
    items.insert(std::clamp(z - 1, 0, int(items.size())), item);
    numberInOrder(items);
}

void takeOut(QGraphicsItem *item)
{
    item->setParentItem(nullptr);
    item->hide();
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
}

} // namespace StackingOrder
