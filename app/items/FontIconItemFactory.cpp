/*
 * Places an icon from the shared icon data. A press creates a zero-sized item on top of the others
 * at the paper position NewItemPlacement gives for the scene point. The release sizes it, turns it
 * with the paper and records its creation. A drop runs both steps at once, and m_item holds the
 * item between them.
 */
#include "FontIconItemFactory.h"

#include "CurrentIconData.h"
#include "FontIconItem.h"
#include "NewItemPlacement.h"
#include "PaperItem.h"

#include <QGraphicsSceneMouseEvent>

FontIconItemFactory::FontIconItemFactory(PaperItem *paper) : m_paper(paper) {}

void FontIconItemFactory::createAt(const QPointF &scenePos)
{
    const QPointF position = NewItemPlacement::paperPosition(m_paper, scenePos);
    m_property.l = position.x();
    m_property.t = position.y();
    m_property.w = 0;
    m_property.h = 0;
    m_property.zvalue = NewItemPlacement::topZValue(m_paper);
    m_property.fonticon = currentIconData;
    m_property.fill = false;
    m_item = new FontIconItem(m_paper);
    m_item->initProperty(m_property);
}

void FontIconItemFactory::finish()
{
    // A release with no pending item, such as a second one, does nothing.
    if (!m_item)
        return;
    // Both sides take the default width, so every new icon starts square.
    const double side = m_item->getDefaultSize().width();
    m_item->setW(side);
    m_item->setH(side);
    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
    NewItemPlacement::recordCreation(m_item);
    m_item = nullptr;
}

void FontIconItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    createAt(event->scenePos());
}

void FontIconItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    finish();
}

void FontIconItemFactory::mouseMove(QGraphicsSceneMouseEvent *) {}

void FontIconItemFactory::createDropItem(const QPoint &scenePos)
{
    createAt(scenePos);
    finish();
}
