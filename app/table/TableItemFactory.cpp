/*
 * Builds a new table on the paper in one click. The press fixes its place, its grid of 3 rows by 2
 * columns and its size, taken from the default size and the text height of the rows. The release
 * finishes the item and records its creation for undo.
 */
#include "TableItemFactory.h"

#include "NewItemPlacement.h"

#include "GraphicsScene.h"
#include "PaperItem.h"
#include "TableItem.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

TableItemFactory::TableItemFactory(PaperItem *paper) : m_paper(paper) {}

void TableItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF paperOrigin = m_paper->boundingRect().topLeft();
    // The position is kept relative to the paper's top-left corner, so x and y are paper
    // coordinates rather than scene coordinates.
    m_property.x = event->scenePos().x() - paperOrigin.x();
    m_property.y = event->scenePos().y() - paperOrigin.y();
    m_property.row = 3;
    m_property.column = 2;
    m_property.w = m_property.h = 0;
    m_property.tablelinewidth = 0.5;
    // The z value is the paper's current child count plus one.
    m_property.zvalue = m_paper->getAllChildItems().size() + 1;

    m_item = new TableItem(m_paper);
    const QSizeF size = m_item->getDefaultSize();
    m_property.w = size.width();
    // Each row is tall enough for a line of the cells' own text.
    m_property.h = std::max(size.height(),
                            m_property.row * m_item->newCellTextRowHeight(m_property.tablelinewidth));
    // initProperty must take the final size before createGrid divides the whole item into equal
    // cells; createGrid expects the grid to be still empty.
    m_item->initProperty(m_property);
    m_item->createGrid();
}

// A table is not sized by dragging.
void TableItemFactory::mouseMove(QGraphicsSceneMouseEvent *) {}

void TableItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // A release with no item made by a press, or with no current scene, does nothing.
    if (!m_item || !scene)
        return;
    m_item->updateContent();
    NewItemPlacement::turnWithPaper(m_item, m_paper->rotate());
    NewItemPlacement::recordCreation(m_item);
    // The factory forgets the item, so a later release without a new press does nothing.
    m_item = nullptr;
}
