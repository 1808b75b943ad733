/*
 * Holds a figure's line style and its width in millimetres, and turns them into pens for screen
 * and print. A width change grows the figure's existing sides up to its new minimum size.
 */
#include "BaseGraph.h"

#include "UnitConversion.h"

BaseGraph::BaseGraph(QGraphicsItem *parent) : BaseItem(parent)
{
    connect(this, &BaseGraph::linewidthChanged, this, &BaseGraph::linewidthChangedSlot);
}

QPen BaseGraph::strokePen(double width) const
{
    // Qt::PenStyle counts NoPen as 0, so linetype 0 maps to SolidLine and 4 maps to
    // DashDotDotLine.
    QPen pen(Qt::PenStyle(m_linetype + 1));
    pen.setWidthF(width);
    return pen;
}

QPen BaseGraph::screenPen() const
{
    // The screen pen converts millimetres with the paper dpi; the print pen takes the pixels per
    // millimetre from its caller.
    return strokePen(UnitConversion::itemMMToPixel(m_linewidth, paperDpi()));
}

QPen BaseGraph::printPen(double pixelsPerMM) const
{
    return strokePen(m_linewidth * pixelsPerMM);
}

void BaseGraph::setLinetype(int linetype)
{
    if (linetype < 0 || linetype > kMaxLinetype)
        linetype = 0;
    if (m_linetype == linetype)
        return;
    m_linetype = linetype;
    emit linetypeChanged(linetype);
}

void BaseGraph::setLinewidth(double linewidth)
{
    if (m_linewidth == linewidth)
        return;
    m_linewidth = linewidth;
    emit linewidthChanged(linewidth);
}

void BaseGraph::linewidthChangedSlot(double)
{
    // A line keeps its own geometry; a figure not sized yet (a tool's new item)
    // keeps its zero side until the drag sizes it.
    if (itemtype() == 1)
        return;
    // Only sides that are already above zero grow, and no side shrinks here. With BaseItem's
    // minimum, a 0.5 mm stroke needs 2 × 0.5 + 1 = 2 mm per side.
    const QSizeF minimum = getMinimumSize();
    if (w() > 0 && minimum.width() > w())
        setW(minimum.width());
    if (h() > 0 && minimum.height() > h())
        setH(minimum.height());
}
