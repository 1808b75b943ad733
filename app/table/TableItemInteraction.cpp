/*
 * Runs the table's mouse gestures in the designer. Hovering picks an interaction kind from where
 * the pointer is: the frame ring moves the table, an inner column or row line is dragged, anywhere
 * else selects cells. The press saves the grid and rectangle for undo and selects cells. Each move
 * goes to the base move, the handle resize or the line drag, and extends the range selection. The
 * release pushes one undo step for a finished resize or line drag. The gestures share the table's
 * interaction kind, pressed, dragged and last-position state with this class's anchor and
 * snapshots, so hover must set the kind before a press.
 */
#include "TableItemInteraction.h"

#include "AppWindows.h"
#include "GraphicsScene.h"
#include "ItemCursor.h"
#include "MainWidget.h"
#include "PointRotation.h"
#include "TableBorderDrag.h"
#include "TableItem.h"
#include "TableOutSideDragUndoCommand.h"

#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

namespace {

// What a gesture does besides the base item's move and handle resizes.
constexpr int kSelectOnly = 0;
// These alias the border kinds so they can be compared with the table's interaction kind next to
// the base item's own kinds.
constexpr int kRowBorder = TableBorderDrag::kRowBorder;
constexpr int kColumnBorder = TableBorderDrag::kColumnBorder;

} // namespace

bool TableItemInteraction::selectCellAt(const QPointF &scenePos, bool additive)
{
    // Cell rectangles are in item coordinates, so the scene point is mapped once before the
    // search.
    const QPointF p = m_table.mapFromScene(scenePos);
    int count = 0;
    bool hit = false;
    for (TableCellRow &cellsOfRow : m_table.m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            // Swallowed cells belong to their block and are never hit.
            if (cell.isVisible() && m_table.cellRect(cell).contains(p)) {
                // The hit cell toggles even in a plain click. Clicking a cell that is already
                // selected therefore leaves no cell selected.
                cell.selected = !cell.selected;
                hit = true;
                // The anchor is set only during a press, so a range drag can start only from a
                // cell the press hit.
                if (m_table.m_pressed)
                    m_anchor = QPoint(cell.columnIndex, cell.rowIndex);
            } else if (!additive) {
                cell.selected = false;
            }
            if (cell.selected)
                ++count;
        }
    // The count and the mark are taken over the whole grid, so they include cells kept from
    // earlier additive clicks.
    m_table.m_selectedCellCount = count;
    m_table.m_tableHasMark = count > 0;
    return hit;
}

bool TableItemInteraction::selectCellRange(const QPointF &scenePos)
{
    TableCellGrid &cells = m_table.m_cells;
    // An anchor row outside the grid, or a column beyond its row, means no press hit a cell, and
    // there is no range to grow.
    if (m_anchor.y() < 0 || m_anchor.y() >= cells.size() || m_anchor.x() >= cells[m_anchor.y()].size())
        return false;
    // The anchor cell is copied, so the loops below can change the grid freely.
    const TableCellProperty anchor = cells[m_anchor.y()][m_anchor.x()];
    const QPointF p = m_table.mapFromScene(scenePos);
    const TableCellProperty *target = nullptr;
    for (const TableCellRow &cellsOfRow : cells)
        for (const TableCellProperty &cell : cellsOfRow)
            if (cell.isVisible() && m_table.cellRect(cell).contains(p)) {
                target = &cell;
                break;
            }
    // A point on a grid line or outside every visible cell keeps the current selection and still
    // reports success.
    if (!target)
        return true;
    // The range is the bounding box of both cells with their full spans; a span below 1 counts as
    // one cell. Example: an anchor at row 0, column 0 spanning 2 rows and a target at row 1,
    // column 3 give rows 0 to 1 and columns 0 to 3.
    const int top = std::min(anchor.rowIndex, target->rowIndex);
    const int left = std::min(anchor.columnIndex, target->columnIndex);
    const int bottom = std::max(anchor.rowIndex + std::max(anchor.crossRows, 1) - 1,
                                target->rowIndex + std::max(target->crossRows, 1) - 1);
    const int right = std::max(anchor.columnIndex + std::max(anchor.crossColumns, 1) - 1,
                               target->columnIndex + std::max(target->crossColumns, 1) - 1);
    // Cells are only ever added. Moving the pointer back does not deselect cells outside the
    // smaller range, and a block is picked up when its top-left cell lies in the range.
    for (TableCellRow &cellsOfRow : cells)
        for (TableCellProperty &cell : cellsOfRow)
            if (cell.isVisible() && cell.rowIndex >= top && cell.rowIndex <= bottom &&
                cell.columnIndex >= left && cell.columnIndex <= right)
                cell.selected = true;
    return true;
}

void TableItemInteraction::hoverInside(const QPointF &itemPos)
{
    // Only the frame ring moves a table; inside, the lines are dragged and the
    // cells selected.
    TableItem &t = m_table;
    // The frame ring is tested first, so on the outer lines a move wins over a line drag.
    if (t.outerBorderPath().contains(itemPos)) {
        t.setCursor(ItemCursor::picture(ItemCursor::Move));
        t.m_interactionKind = TableItem::Move;
        t.m_handleSide = 0;
    } else if (t.isOnColumnBorder(itemPos)) {
        t.setCursor(t.turnedCursor(ItemCursor::InsideHor));
        t.m_interactionKind = kColumnBorder;
    } else if (t.isOnRowBorder(itemPos)) {
        t.setCursor(t.turnedCursor(ItemCursor::InsideVer));
        t.m_interactionKind = kRowBorder;
    } else {
        t.setCursor(Qt::ArrowCursor);
        t.m_interactionKind = kSelectOnly;
    }
}

void TableItemInteraction::press(QGraphicsSceneMouseEvent *event)
{
    TableItem &t = m_table;
    // A preview table ignores presses entirely.
    if (t.isPreview())
        return;
    t.m_pressed = true;
    t.m_lastScenePos = event->scenePos();
    // A line drag is snapshotted before it begins, so the undo step can restore both the grid and
    // the size it changes.
    if (t.m_interactionKind == kColumnBorder || t.m_interactionKind == kRowBorder) {
        m_savedCells = t.getCells();
        m_savedRect = QRectF(t.x(), t.y(), t.w(), t.h());
        if (t.m_interactionKind == kColumnBorder)
            t.beginColumnBorderDrag(event->pos());
        else
            t.beginRowBorderDrag(event->pos());
    }
    if (event->button() == Qt::LeftButton) {
        // Only Ctrl with no other modifier makes the click additive.
        if (QGuiApplication::keyboardModifiers() == Qt::ControlModifier) {
            if (selectCellAt(event->scenePos(), true))
                event->ignore();
            else
                event->accept();
        } else {
            selectCellAt(event->scenePos(), false);
            // A plain click shows the first selected cell's values in the item's text properties
            // and the panel.
            t.showFirstSelectedCell();
        }
    }
    t.update();
    t.BaseItem::mousePressEvent(event);
}

void TableItemInteraction::move(QGraphicsSceneMouseEvent *event)
{
    TableItem &t = m_table;
    GraphicsScene *scene = GraphicsScene::currentScene();
    const auto *mainWidget = qobject_cast<const MainWidget *>(AppWindows::mainWindow());
    // Moves are ignored without a press, on a locked table, or while the main view is centering.
    if (!scene || !t.m_pressed || t.lock() || (mainWidget && mainWidget->viewCentering))
        return;
    if (t.m_interactionKind == TableItem::Move) {
        t.BaseItem::mouseMoveEvent(event);
        return;
    }
    // The four handle kinds are tested as one range of values.
    const bool handleResize =
        t.m_interactionKind >= TableItem::ResizeVertical && t.m_interactionKind <= TableItem::ResizeFDiagonal;
    // A handle drag is snapshotted on its first move, because the press snapshots only line drags.
    if (!t.m_dragged && handleResize) {
        m_savedRect = QRectF(t.x(), t.y(), t.w(), t.h());
        m_savedCells = t.getCells();
    }
    // The step since the last event is rotated back into the table's unrotated frame, so handles
    // and lines follow the pointer on a turned table.
    const QPointF delta = event->scenePos() - t.m_lastScenePos;
    const QPointF local = rotatePointInverse(delta, t.rotation() * M_PI / 180.0, false, false);
    if (handleResize)
        resizeByHandle(local);
    else
        t.dragBorder(t.m_interactionKind, local.x(), local.y());
    // While an anchor is set, any non-move drag also grows the selected range.
    if (m_anchor.x() >= 0)
        selectCellRange(event->scenePos());
    t.m_dragged = true;
    // Each move applies only the step since the previous event.
    t.m_lastScenePos = event->scenePos();
    t.update();
}

void TableItemInteraction::resizeByHandle(const QPointF &local)
{
    TableItem &t = m_table;
    const double lx = local.x();
    const double ly = local.y();
    // Side 1 is the handle whose edge moves the origin. Its size changes with the opposite sign
    // and the table shifts by the step. Example: a horizontal drag of 5 on that side gives w − 5
    // and an offset of (5, 0), so the right edge stays put.
    const bool first = t.m_handleSide == 1;
    double newW = t.w();
    double newH = t.h();
    QPointF offset;
    switch (t.m_interactionKind) {
    case TableItem::ResizeVertical:
        newH = first ? t.h() - ly : t.h() + ly;
        offset = first ? QPointF(0, ly) : QPointF();
        break;
    case TableItem::ResizeHorizontal:
        newW = first ? t.w() - lx : t.w() + lx;
        offset = first ? QPointF(lx, 0) : QPointF();
        break;
    case TableItem::ResizeBDiagonal:
        newW = first ? t.w() - lx : t.w() + lx;
        newH = first ? t.h() + ly : t.h() - ly;
        offset = first ? QPointF(lx, 0) : QPointF(0, ly);
        break;
    case TableItem::ResizeFDiagonal:
        newW = first ? t.w() - lx : t.w() + lx;
        newH = first ? t.h() - ly : t.h() + ly;
        offset = first ? QPointF(lx, ly) : QPointF();
        break;
    default:
        return;
    }
    const QSizeF minimum = t.getMinimumSize();
    // A step that would bring a changed dimension down to or below its minimum is dropped as a
    // whole, for both dimensions. A dimension that does not change is not tested.
    if ((newW != t.w() && newW <= minimum.width()) || (newH != t.h() && newH <= minimum.height()))
        return;
    // The cells are scaled while "w" and "h" still hold the old size, as resizeCells requires.
    t.resizeCells(newW - t.w(), newH - t.h());
    // The offset is turned back into scene directions, so the fixed edges stay in place on a
    // rotated table.
    const QPointF move = rotatePoint(offset, t.rotation() * M_PI / 180.0, false, false);
    t.moveAndResize(QRectF(move, QSizeF(newW, newH)));
}

void TableItemInteraction::release(QGraphicsSceneMouseEvent *event)
{
    TableItem &t = m_table;
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    // A move ends in the base item, and no table undo step is pushed from here.
    if (t.m_interactionKind == TableItem::Move) {
        m_anchor = QPoint(-1, -1);
        t.BaseItem::mouseReleaseEvent(event);
        return;
    }
    // A border drag changes "w" or "h" with the cells, so its undo step
    // restores the size as well as the grid.
    const bool recorded = (t.m_interactionKind >= TableItem::ResizeVertical &&
                           t.m_interactionKind <= TableItem::ResizeFDiagonal) ||
                          t.m_interactionKind == kColumnBorder || t.m_interactionKind == kRowBorder;
    // A press without a drag pushes nothing, and plain selection gestures are never recorded.
    if (t.m_dragged && recorded)
        scene->undoStack()->push(new TableOutSideDragUndoCommand(
            &t, m_savedRect, QRectF(t.x(), t.y(), t.w(), t.h()), m_savedCells, t.getCells()));
    t.m_pressed = false;
    t.m_dragged = false;
    m_anchor = QPoint(-1, -1);
    // The release goes to QGraphicsObject and skips the base item's own release handling.
    t.QGraphicsObject::mouseReleaseEvent(event);
}
