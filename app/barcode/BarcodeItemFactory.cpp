/*
 * Drives the barcode tool's mouse gestures. A press fills a property record at the click point,
 * relative to the paper, with the current symbology and its default text, then builds and
 * initialises the item. The release sizes the item, encodes its content, turns it with the paper
 * and records it. The item is held only between press and release.
 */
#include "BarcodeItemFactory.h"

#include "NewItemPlacement.h"

#include "BarcodeItem.h"
#include "BarcodeTypeManager.h"
#include "GraphicsScene.h"
#include "PaperItem.h"

#include <QGraphicsSceneMouseEvent>

// Each press reads this, so whatever was last stored here sets the symbology of every later
// barcode.
int currentBarcodeType = BarcodeTypeManager::kCode128;

BarcodeItemFactory::BarcodeItemFactory(PaperItem *paper) : m_paper(paper) {}

void BarcodeItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    // The position is measured from the paper's top-left corner, not the scene's. The zero size
    // leaves sizing to the release.
    m_property.l = event->scenePos().x() - paperOrigin.x();
    m_property.t = event->scenePos().y() - paperOrigin.y();
    m_property.w = 0;
    m_property.h = 0;
    // Stacks the new item above every existing child of the paper.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;
    m_property.barcodetype = currentBarcodeType;
    m_property.textlist = BarcodeTypeManager::getInstance().getDefaultTextList(currentBarcodeType, 1);
    m_property.firstcreate = true;

    m_item = new BarcodeItem(m_paper);
    m_item->initDataSourceText();
    m_item->initProperty(m_property);
}

void BarcodeItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // A release with no press before it, or with no current scene, does nothing.
    if (!m_item || !scene)
        return;
    // The default size and narrow bar are set before updateContent recomputes the content against
    // them.
    m_item->applyDefaultSize();
    m_item->updateContent();
    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
    NewItemPlacement::recordCreation(m_item);
    // Cleared so that a second release cannot record the same item again.
    m_item = nullptr;
}

void BarcodeItemFactory::mouseMove(QGraphicsSceneMouseEvent *)
{
    // The size does not follow the drag: the release gives the default size.
}
