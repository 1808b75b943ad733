/*
 * Creates a two-dimensional code item in two steps. The press builds the item's property at the
 * click point, measured from the paper's top-left corner, and creates the item at once. The
 * release sizes the item, turns it with the paper and records it. m_item holds the item only
 * between those two events.
 */
#include "QRCodeItemFactory.h"

#include "NewItemPlacement.h"

#include "BarcodeTypeManager.h"
#include "GraphicsScene.h"
#include "PaperItem.h"
#include "QRCodeItem.h"

#include <QGraphicsSceneMouseEvent>

int current2DCodeType = QRCodeItem::kQRCode;

QRCodeItemFactory::QRCodeItemFactory(PaperItem *paper) : m_paper(paper) {}

void QRCodeItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    m_property.l = event->scenePos().x() - paperOrigin.x();
    m_property.t = event->scenePos().y() - paperOrigin.y();
    m_property.w = 0;
    m_property.h = 0;
    // Stacks the new item above every item already on the paper: with three children its z value
    // is 4.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;
    m_property.qrcodetype = current2DCodeType;
    m_property.textlist = BarcodeTypeManager::getInstance().getDefaultTextList(current2DCodeType, 1);

    m_item = new QRCodeItem(m_paper);
    m_item->initDataSourceText();
    m_item->initProperty(m_property);
}

void QRCodeItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!m_item || !scene)
        return;
    m_item->applyDefaultSize();
    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
    NewItemPlacement::recordCreation(m_item);
    // Cleared so that a release without a new press finds no item and does nothing.
    m_item = nullptr;
}

void QRCodeItemFactory::mouseMove(QGraphicsSceneMouseEvent *)
{
    // The size does not follow the drag: the release gives the default size.
}
