#include "TextItemFactory.h"

#include "CreatePasteItemUndoCommand.h"
#include "GraphicsScene.h"
#include "PaperItem.h"
#include "TextItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QUndoStack>

TextItemFactory::TextItemFactory(PaperItem *paper) : m_paper(paper) {}

void TextItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    m_property.l = event->scenePos().x() - paperOrigin.x();
    m_property.t = event->scenePos().y() - paperOrigin.y();
    // On top of everything already on the label.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;
    m_property.textlist = QStringList{TextItem::placeholderText()};
    m_property.firstcreate = true;

    m_item = new TextItem(m_paper);
    const QSizeF size = m_item->getDefaultSize();
    m_property.w = size.width();
    m_property.h = size.height();
    m_item->initDataSourceText();
    m_item->initProperty(m_property, true);

    const int paperRotate = m_paper->rotate();
    if (paperRotate != 0) {
        m_item->setItemRotation(360 - paperRotate);
        const double w = m_item->w();
        const double h = m_item->h();
        m_item->moveBy((h - w) / 2, -(h + w) / 2);
    }
}

// A text takes the size of its text: dragging does not size it.
void TextItemFactory::mouseMove(QGraphicsSceneMouseEvent *) {}

void TextItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!m_item || !scene)
        return;
    m_item->setSelected(true);
    scene->undoStack()->push(new CreatePasteItemUndoCommand({m_item}, {int(m_item->zValue())}));
    m_item = nullptr;
}
