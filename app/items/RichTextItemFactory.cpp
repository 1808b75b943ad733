/*
 * Creates a rich text item on the press, at the press point relative to the paper, with zero size
 * and empty HTML. On the release it gives the item its default size, turns it with the paper and
 * records the creation. Dragging does nothing.
 */
#include "RichTextItemFactory.h"

#include "NewItemPlacement.h"

#include "GraphicsScene.h"
#include "PaperItem.h"
#include "RichTextItem.h"

#include <QGraphicsSceneMouseEvent>

RichTextItemFactory::RichTextItemFactory(PaperItem *paper) : m_paper(paper) {}

void RichTextItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    // The position is measured from the paper's bounding rectangle, not from the scene origin.
    m_property.l = event->scenePos().x() - paperOrigin.x();
    m_property.t = event->scenePos().y() - paperOrigin.y();
    m_property.w = 0;
    m_property.h = 0;
    // On top of everything already on the label.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;
    m_property.richtext.clear();

    m_item = new RichTextItem(m_paper);
    m_item->initProperty(m_property);
}

void RichTextItemFactory::mouseMove(QGraphicsSceneMouseEvent *) {}

void RichTextItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // Without a current scene the release neither sizes nor records the item.
    if (!m_item || !scene)
        return;
    const QSizeF size = m_item->getDefaultSize();
    m_item->setW(size.width());
    m_item->setH(size.height());
    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
    NewItemPlacement::recordCreation(m_item);
    // Cleared, so a release without a new press does nothing.
    m_item = nullptr;
}
