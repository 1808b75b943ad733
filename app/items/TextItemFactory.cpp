/*
 * Creates a text item at the point where the mouse goes down and records it on release. The press
 * fills the record with position, z-order, placeholder text and the item's default size, then
 * builds and turns the item. Dragging does nothing, because the text sets its own size.
 */
#include "TextItemFactory.h"

#include "NewItemPlacement.h"

#include "GraphicsScene.h"
#include "PaperItem.h"
#include "TextItem.h"

#include <QGraphicsSceneMouseEvent>

TextItemFactory::TextItemFactory(PaperItem *paper) : m_paper(paper) {}

void TextItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    // Position is taken relative to the paper rectangle's top-left; a press at (120, 80) with that
    // corner at (20, 30) gives l = 100, t = 50.
    m_property.l = event->scenePos().x() - paperOrigin.x();
    m_property.t = event->scenePos().y() - paperOrigin.y();
    // On top of everything already on the label.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;
    m_property.textlist = QStringList{TextItem::placeholderText()};
    m_property.firstcreate = true;

    m_item = new TextItem(m_paper);
    // The size is read before the record is applied, so initProperty gets it as w and h.
    const QSizeF size = m_item->getDefaultSize();
    m_property.w = size.width();
    m_property.h = size.height();
    m_item->initDataSourceText();
    m_item->initProperty(m_property, true);

    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
}

// A text takes the size of its text: dragging does not size it.
void TextItemFactory::mouseMove(QGraphicsSceneMouseEvent *) {}

void TextItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!m_item || !scene)
        return;
    // The item is recorded only with a current scene; forgetting it afterwards starts the next
    // press fresh.
    NewItemPlacement::recordCreation(m_item);
    m_item = nullptr;
}
