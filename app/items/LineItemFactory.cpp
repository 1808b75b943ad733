/*
 * Creates a line interactively: a press builds a zero-length line at the press point on the paper,
 * moves stretch it toward the pointer, and release lengthens short results and records the
 * creation. m_line is set only between press and release, so moves and releases outside a drag
 * change no line.
 */
#include "LineItemFactory.h"

#include "LineItem.h"
#include "NewItemPlacement.h"
#include "PaperItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QLineF>

LineItemFactory::LineItemFactory(PaperItem *paper) : m_paper(paper) {}

void LineItemFactory::mousePress(QGraphicsSceneMouseEvent *event)
{
    m_pressPos = event->scenePos();
    // m_property is reused for every new line, so each field is reset here.
    const QPointF start = NewItemPlacement::paperPosition(m_paper, m_pressPos);
    m_property.l = start.x();
    m_property.t = start.y();
    m_property.lineStartX = start.x();
    m_property.lineStartY = start.y();
    m_property.w = 0;
    m_property.h = 0;
    // Along the paper's turn, so a click draws a line that reads horizontal.
    m_property.lineAngle = m_paper->rotate();
    m_property.rotate = 0;
    m_property.lineLength = 0;
    m_property.lineEndX = 0;
    m_property.lineEndY = 0;
    m_property.zvalue = NewItemPlacement::topZValue(m_paper);

    m_line = new LineItem(m_paper);
    m_line->initProperty(m_property);
    m_line->setSelected(true);
    m_creating = true;
}

void LineItemFactory::mouseMove(QGraphicsSceneMouseEvent *event)
{
    if (!m_line || !m_creating)
        return;
    // The length and angle run in scene pixels from the press point to the pointer.
    const QLineF drag(m_pressPos, event->scenePos());
    m_line->setLineLength(drag.length());
    // A pointer back on the press point has no direction: the line keeps its own.
    if (drag.length() > 0)
        m_line->setLineAngle(drag.angle());
    m_line->fitSizeToLine();
}

void LineItemFactory::mouseRelease(QGraphicsSceneMouseEvent *)
{
    if (m_line) {
        // A click keeps the paper's angle, and a short drag keeps its own direction.
        if (m_line->lineLength() < LineItem::kShortestDrawnLength) {
            m_line->setLineLength(LineItem::kClickLength);
            m_line->fitSizeToLine();
        }
        NewItemPlacement::recordCreation(m_line);
        m_line = nullptr;
    }
    m_creating = false;
}
