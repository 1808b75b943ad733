#include "ItemProWidget.h"

#include "GraphicsScene.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QRectF>

ItemProWidget::ItemProWidget(QWidget *parent) : QWidget(parent) {}

void ItemProWidget::updatePropertyValue(const QString &key, bool enabled)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    QGraphicsObject *item = selected.isEmpty() ? nullptr : selected.first()->toGraphicsObject();
    if (!item)
        return;
    QVariant value;
    if (key == QLatin1String("rect"))
        value = QRectF(item->pos(), QSizeF(item->property("w").toDouble(), item->property("h").toDouble()));
    else
        value = item->property(key.toLatin1().constData());
    m_shownValues.insert(key, value);
    m_enabled.insert(key, enabled);
    m_rereadKeys.append(key);
}

void ItemProWidget::showItemsProperty(const QList<QGraphicsItem *> &items)
{
    m_shownItems = items;
}
