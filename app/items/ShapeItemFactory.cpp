/*
 * Lets a subclass's createItem make the item on the press, selected and at the top z-value. The
 * drag sets the width and height from the press point, in scene units. The release enforces the
 * defaults and records the creation. m_pressed confines resizing to the time between press and
 * release.
 */
#include "ShapeItemFactory.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "NewItemPlacement.h"
#include "PaperItem.h"

#include <QGraphicsSceneMouseEvent>

ShapeItemFactory::ShapeItemFactory(PaperItem *paper, bool finishesWithoutScene)
    : m_paper(paper), m_finishesWithoutScene(finishesWithoutScene)
{
}

void ShapeItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    m_item = createItem(m_paper, NewItemPlacement::paperPosition(m_paper, event->scenePos()),
                        NewItemPlacement::topZValue(m_paper));
    // Kept in scene coordinates; mouseMove measures the drag from here.
    m_pressPos = event->scenePos();
    m_item->setSelected(true);
    m_pressed = true;
}

void ShapeItemFactory::mouseMove(QGraphicsSceneMouseEvent *event)
{
    if (!m_item || !m_pressed)
        return;
    // Through the setters, so a drag up or to the left gives the minimum.
    m_item->setW(event->scenePos().x() - m_pressPos.x());
    m_item->setH(event->scenePos().y() - m_pressPos.y());
}

void ShapeItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    // If this fails, the item stays unsized and unrecorded, but the drag still ends below.
    if (m_item && (m_finishesWithoutScene || GraphicsScene::currentScene())) {
        // A click without a drag gives the default size.
        const QSizeF minimum = m_item->getMinimumSize();
        const QSizeF defaults = m_item->getDefaultSize();
        // A click leaves each side at 0, below the minimum, so both become the default size; a
        // side at or above the minimum is kept.
        if (minimum.width() > m_item->w())
            m_item->setW(defaults.width());
        if (minimum.height() > m_item->h())
            m_item->setH(defaults.height());
        NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
        NewItemPlacement::recordCreation(m_item);
        m_item = nullptr;
    }
    // Cleared on every release, so later moves do not resize.
    m_pressed = false;
}
