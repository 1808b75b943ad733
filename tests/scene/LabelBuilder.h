/*
 * Puts ellipses, lines, tables and groups onto a paper by filling in each item's property struct
 * and applying it directly. Stacking values come from nextZ, one more than the paper's current
 * item count at the moment of the call. group hands existing items to GroupAssembly and then
 * renumbers the whole paper's stacking, so the values of items made earlier can change once a
 * group is built.
 */
#pragma once

#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "GroupAssembly.h"
#include "GroupItem.h"
#include "LineItem.h"
#include "LineItemProperty.h"
#include "PaperItem.h"
#include "StackingOrder.h"
#include "TableItem.h"
#include "TableItemProperty.h"

#include <QRectF>

// Items put straight onto a label, as a document reader would; geometry in
// scene pixels relative to the parent.
namespace LabelBuilder {

inline int nextZ(const PaperItem *paper)
{
    // For example, a paper holding 3 items gives 4; the count is taken when this is called.
    return paper->getAllChildItems().size() + 1;
}

inline EllipseItem *ellipse(PaperItem *paper, const QRectF &rect, QGraphicsItem *parent = nullptr)
{
    EllipseItemProperty property;
    property.l = rect.x();
    property.t = rect.y();
    property.w = rect.width();
    property.h = rect.height();
    property.zvalue = nextZ(paper);
    // The item goes under the given parent when there is one, yet its stacking value still comes
    // from the paper's count.
    auto *item = new EllipseItem(parent ? parent : paper);
    item->initProperty(property);
    return item;
}

// A line from a start on the paper, at an angle, of a length.
inline LineItem *line(PaperItem *paper, const QPointF &start, double angle, double length)
{
    LineItemProperty property;
    property.l = start.x();
    property.t = start.y();
    property.lineStartX = start.x();
    property.lineStartY = start.y();
    property.lineAngle = angle;
    property.lineLength = length;
    property.zvalue = nextZ(paper);
    auto *item = new LineItem(paper);
    item->initProperty(property);
    // Called after the start, angle and length are set, so the item's size is fitted to that line.
    item->fitSizeToLine();
    return item;
}

inline TableItem *table(PaperItem *paper, const QRectF &rect, int rows = 2, int columns = 2)
{
    auto *item = new TableItem(paper);
    TableItemProperty property;
    property.x = rect.x();
    property.y = rect.y();
    property.w = rect.width();
    property.h = rect.height();
    property.row = rows;
    property.column = columns;
    property.zvalue = nextZ(paper);
    item->initProperty(property);
    // The grid is built after initProperty, once the row and column counts are in place.
    item->createGrid();
    return item;
}

inline GroupItem *group(PaperItem *paper, const QList<QGraphicsItem *> &members)
{
    // The group starts without a parent and is handed to GroupAssembly with the paper and its
    // members. Afterwards it is deselected so that a following select() alone decides the
    // selection, and the paper's stacking is renumbered.
    auto *item = new GroupItem(nullptr);
    GroupAssembly::assemble(paper, item, members);
    item->setSelected(false);
    StackingOrder::renumber(paper);
    return item;
}

} // namespace LabelBuilder
