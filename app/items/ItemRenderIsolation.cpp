/*
 * Sets up a scene so that only one item and its descendants draw, and puts everything back on
 * destruction, so an instance is meant to live across one render. The constructor hides every item
 * outside the item's line of ancestors, deselects items and clears out-of-paper warnings on the
 * item, its descendants and its ancestors, and stops ancestors from drawing their contents. Each
 * change is listed, so the destructor undoes only what was done.
 */
#include "ItemRenderIsolation.h"

#include "BaseItem.h"

#include <QGraphicsScene>

ItemRenderIsolation::ItemRenderIsolation(BaseItem *item) : m_scene(item->scene())
{
    // The selection is put back as it was, so nobody needs to hear of it.
    if (m_scene)
        m_signalsWereBlocked = m_scene->blockSignals(true);

    QList<QGraphicsItem *> ancestors;
    // The ancestors run from the parent up to the top-level item.
    for (QGraphicsItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem())
        ancestors.append(ancestor);
    QSet<QGraphicsItem *> lineage(ancestors.begin(), ancestors.end());
    lineage.insert(item);
    hideOthers(lineage, ancestors);

    quietSubtree(item);
    for (QGraphicsItem *ancestor : ancestors) {
        quietDecorations(ancestor);
        // A group or the paper must not add its own drawing (the paper's
        // background) to the item's picture.
        if (!(ancestor->flags() & QGraphicsItem::ItemHasNoContents)) {
            ancestor->setFlag(QGraphicsItem::ItemHasNoContents, true);
            m_contentsSuppressed.append(ancestor);
        }
    }
}

ItemRenderIsolation::~ItemRenderIsolation()
{
    for (QGraphicsItem *ancestor : m_contentsSuppressed)
        ancestor->setFlag(QGraphicsItem::ItemHasNoContents, false);
    for (BaseItem *item : m_warningsOff)
        item->setOutOfPaperWarning(true);
    // Selection is put back while the scene's signals are still blocked; the blocking is then
    // returned to its earlier state.
    for (QGraphicsItem *item : m_deselected)
        item->setSelected(true);
    for (QGraphicsItem *item : m_hidden)
        item->show();
    if (m_scene) {
        m_scene->blockSignals(m_signalsWereBlocked);
        m_scene->update();
    }
}

void ItemRenderIsolation::hideOthers(const QSet<QGraphicsItem *> &lineage,
                                     const QList<QGraphicsItem *> &ancestors)
{
    QList<QGraphicsItem *> others;
    // Siblings of the item and of each ancestor are hidden; the item's own descendants are not
    // children of any ancestor, so they stay shown.
    for (QGraphicsItem *ancestor : ancestors)
        for (QGraphicsItem *child : ancestor->childItems())
            if (!lineage.contains(child))
                others.append(child);
    if (m_scene)
        for (QGraphicsItem *topLevel : m_scene->items())
            if (!topLevel->parentItem() && !lineage.contains(topLevel))
                others.append(topLevel);
    // Only items visible now are hidden and listed, so the destructor does not show items that
    // were already hidden.
    for (QGraphicsItem *other : others) {
        if (other->isVisible()) {
            other->hide();
            m_hidden.append(other);
        }
    }
}

void ItemRenderIsolation::quietSubtree(QGraphicsItem *item)
{
    quietDecorations(item);
    for (QGraphicsItem *child : item->childItems())
        quietSubtree(child);
}

void ItemRenderIsolation::quietDecorations(QGraphicsItem *item)
{
    if (item->isSelected()) {
        item->setSelected(false);
        m_deselected.append(item);
    }
    QGraphicsObject *object = item->toGraphicsObject();
    auto *labelItem = object ? qobject_cast<BaseItem *>(object) : nullptr;
    if (labelItem && labelItem->outOfPaperWarning()) {
        labelItem->setOutOfPaperWarning(false);
        m_warningsOff.append(labelItem);
    }
}
