#pragma once

#include <QList>
#include <QPair>
#include <QSet>

class BaseItem;
class QGraphicsItem;
class QGraphicsScene;

// While alive, the scene shows one item exactly as it prints: every other item
// is hidden (the item's ancestors stay visible but paint nothing of their own),
// and no selection frame, handles or outside-paper frame is drawn. Everything it
// changed is put back as it was when it goes.
class ItemRenderIsolation
{
public:
    explicit ItemRenderIsolation(BaseItem *item);
    ~ItemRenderIsolation();

    ItemRenderIsolation(const ItemRenderIsolation &) = delete;
    ItemRenderIsolation &operator=(const ItemRenderIsolation &) = delete;

private:
    void hideOthers(const QSet<QGraphicsItem *> &lineage, const QList<QGraphicsItem *> &ancestors);
    void quietSubtree(QGraphicsItem *item);
    void quietDecorations(QGraphicsItem *item);

    QGraphicsScene *m_scene;
    QList<QGraphicsItem *> m_hidden;
    QList<QGraphicsItem *> m_deselected;
    QList<BaseItem *> m_warningsOff;
    QList<QGraphicsItem *> m_contentsSuppressed;
    bool m_signalsWereBlocked = false;
};
