#include "EllipseItemFactory.h"

#include "CreatePasteItemUndoCommand.h"
#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "PaperItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QUndoStack>

EllipseItemFactory::EllipseItemFactory(PaperItem *paper) : m_paper(paper) {}

void EllipseItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    m_property.l = event->scenePos().x() - paperOrigin.x();
    m_property.t = event->scenePos().y() - paperOrigin.y();
    m_property.w = 0;
    m_property.h = 0;
    // On top of everything already on the label.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;

    m_item = new EllipseItem(m_paper);
    m_item->initProperty(m_property);
    m_pressPos = event->scenePos();
    m_item->setSelected(true);
    m_pressed = true;
}

void EllipseItemFactory::mouseMove(QGraphicsSceneMouseEvent *event)
{
    if (!m_item || !m_pressed)
        return;
    // Through the setters, so a drag up or to the left gives the minimum.
    m_item->setW(event->scenePos().x() - m_pressPos.x());
    m_item->setH(event->scenePos().y() - m_pressPos.y());
}

void EllipseItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (m_item && scene) {
        // A click without a drag gives the default size.
        const QSizeF minimum = m_item->getMinimumSize();
        const QSizeF defaults = m_item->getDefaultSize();
        if (minimum.width() > m_item->w())
            m_item->setW(defaults.width());
        if (minimum.height() > m_item->h())
            m_item->setH(defaults.height());
        const int paperRotate = m_paper->rotate();
        if (paperRotate != 0) {
            m_item->setItemRotation(360 - paperRotate);
            const double w = m_item->w();
            const double h = m_item->h();
            m_item->moveBy((h - w) / 2, -(w + h) / 2);
        }
        m_item->setSelected(true);
        scene->undoStack()->push(new CreatePasteItemUndoCommand({m_item}, {int(m_item->zValue())}));
        m_item = nullptr;
    }
    m_pressed = false;
}
