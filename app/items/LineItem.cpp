/*
 * Models a straight line as a start point, an angle and a length, from which the end point and
 * every drawn shape are derived. setStart, setLineAngle and setLineLength each call
 * prepareGeometryChange and then updateEnd, so m_end trails the three stored values. itemLine
 * rebuilds the same line in item coordinates by mapping the start point out of the paper frame,
 * independent of pos(). Hover decides whether a press moves the item or drags one end. Release
 * then either pushes one undo step built from the press-time record, or realigns the position with
 * the moved start point.
 */
#include "LineItem.h"

#include "AppWindows.h"
#include "DotConversion.h"
#include "GraphicsScene.h"
#include "ItemCursor.h"
#include "ItemManager.h"
#include "LinePropertyValueUndoCommand.h"
#include "MainWidget.h"
#include "NumberGuard.h"
#include "UnitConversion.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QUndoStack>
#include <QtMath>
#include <cmath>

namespace {

// Screen pixels per inch when an item has no paper to ask.
const double kFallbackDpi = 102;

// The unit step along an angle, exact on the axes so that snapped lines are
// exactly horizontal or vertical.
QPointF direction(double degrees)
{
    // Folds any angle into [0, 360): for -90 the inner fmod gives -90, adding 360 gives 270, and
    // the result is (0, 1), pointing down the screen.
    const double turned = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    if (turned == 0)
        return QPointF(1, 0);
    if (turned == 90)
        return QPointF(0, -1);
    if (turned == 180)
        return QPointF(-1, 0);
    if (turned == 270)
        return QPointF(0, 1);
    // Other angles use the raw value, which the trig functions treat periodically; sine is negated
    // because screen y grows downward, so 45 degrees gives about (0.707, -0.707), up and to the
    // right.
    const double radians = qDegreesToRadians(degrees);
    return QPointF(std::cos(radians), -std::sin(radians));
}

void refreshPanel(const char *key)
{
    ItemManager::getInstance()->refreshPanelValue(QLatin1String(key));
}

void refreshLinePanel()
{
    // The three panel entries that a change of start, angle or length alters.
    for (const char *key : {"rect", "lineAngle", "lineLength"})
        refreshPanel(key);
}

bool viewIsCentering()
{
    // False when there is no main window or it is not a MainWidget.
    const auto *mainWidget = qobject_cast<const MainWidget *>(AppWindows::mainWindow());
    return mainWidget && mainWidget->viewCentering;
}

// Where the download picture's segment runs for an angle: the stroke is kept
// inside the picture by an inset t on slanted lines; the axes run through the
// middle without one.
QLine downloadSegment(double angle, int width, int height, double inset)
{
    // Example: width 100, height 40 and inset 7 give near 7, farX 93 and farY 33, so a 30-degree
    // line runs from (7, 33) up to (93, 7), bottom-left to top-right as the screen angle reads.
    const int near = NumberGuard::truncated(inset);
    const int farX = NumberGuard::truncated(width - inset);
    const int farY = NumberGuard::truncated(height - inset);
    if (angle == 0 || angle == 360)
        return QLine(0, height / 2, width, height / 2);
    if (angle > 0 && angle < 90)
        return QLine(near, farY, farX, near);
    if (angle == 90)
        return QLine(width / 2, height, width / 2, 0);
    if (angle > 90 && angle < 180)
        return QLine(farX, farY, near, near);
    if (angle == 180)
        return QLine(width, height / 2, 0, height / 2);
    if (angle > 180 && angle < 270)
        return QLine(farX, near, near, farY);
    if (angle == 270)
        return QLine(width / 2, 0, width / 2, height);
    if (angle > 270 && angle < 360)
        return QLine(near, near, farX, farY);
    // Angles below 0 or above 360 match no case and give a zero-length line at the origin.
    return QLine(0, 0, 0, 0);
}

} // namespace

LineItem::LineItem(QGraphicsItem *parent) : BaseGraph(parent) {}

// ---- record -------------------------------------------------------------------

void LineItem::setLineProperty(const LineItemProperty &property)
{
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setX(property.l);
    setY(property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    setLinetype(property.linetype);
    setLinewidth(property.linewidth);
    // Announced before m_angle and m_length change, because boundingRect and shape are computed
    // from them.
    prepareGeometryChange();
    m_angle = property.lineAngle;
    m_length = property.lineLength;
    // Called last so that updateEnd sees the new angle and length; the record's lineEndX and
    // lineEndY are never read, and setStart also overwrites the "l" and "t" properties with the
    // start point.
    setStart(QPointF(property.lineStartX, property.lineStartY));
    update();
}

void LineItem::initProperty(const LineItemProperty &property)
{
    setLineProperty(property);
    // The initial record serves as the press-time snapshot until the first mouse press replaces
    // it.
    m_pressRecord = property;
    // The names getSavedPropertyNames hands out for saving.
    m_savedPropertyNames = {"itemtype",   "l",          "t",          "w",         "h",
                            "lock",       "zvalue",     "linetype",   "linewidth", "rotate",
                            "linestartx", "linestarty", "linedegree", "lineLength"};
}

LineItemProperty LineItem::lineProperty() const
{
    LineItemProperty property;
    property.itemtype = itemtype();
    // l and t mirror the start point, not pos().
    property.l = m_start.x();
    property.t = m_start.y();
    property.w = w();
    property.h = h();
    property.lock = lock();
    // The z-value and rotation are truncated to int in the record.
    property.zvalue = int(zValue());
    property.linetype = linetype();
    property.linewidth = linewidth();
    property.rotate = int(rotation());
    property.lineStartX = m_start.x();
    property.lineStartY = m_start.y();
    property.lineAngle = m_angle;
    property.lineLength = m_length;
    property.lineEndX = m_end.x();
    property.lineEndY = m_end.y();
    return property;
}

// ---- values ---------------------------------------------------------------------

void LineItem::setStart(const QPointF &start)
{
    // Needed before m_start changes, since itemLine, boundingRect and shape all start from it.
    prepareGeometryChange();
    m_start = start;
    // The document and the panel read the start point as "l" and "t".
    setProperty("l", start.x());
    setProperty("t", start.y());
    updateEnd();
}

void LineItem::updateEnd()
{
    // Example: start (10, 20), length 50 and angle 90 give direction (0, -1) and an end at (10,
    // -30), straight up the screen.
    m_end = m_start + m_length * direction(m_angle);
}

void LineItem::shiftLineStartsBelow(const QGraphicsItem *item, const QPointF &delta)
{
    // Recurses into every child, including children that are not QGraphicsObjects; those are
    // searched but not shifted themselves.
    for (QGraphicsItem *child : item->childItems()) {
        QGraphicsObject *object = child->toGraphicsObject();
        // Lines are recognised by itemtype 1; writing lineStartX and lineStartY through the
        // property system reaches setLineStartX and setLineStartY, which also update each end
        // point.
        if (object && object->property("itemtype").toInt() == 1) {
            object->setProperty("lineStartX", object->property("lineStartX").toDouble() + delta.x());
            object->setProperty("lineStartY", object->property("lineStartY").toDouble() + delta.y());
        }
        shiftLineStartsBelow(child, delta);
    }
}

void LineItem::setLineStartX(double x)
{
    setStart(QPointF(x, m_start.y()));
}

void LineItem::setLineStartY(double y)
{
    setStart(QPointF(m_start.x(), y));
}

void LineItem::setLineAngle(double degrees)
{
    // An unchanged angle returns before prepareGeometryChange, so repeated writes cost no redraw.
    if (degrees == m_angle)
        return;
    prepareGeometryChange();
    m_angle = degrees;
    updateEnd();
}

void LineItem::setLineLength(double length)
{
    if (length == m_length)
        return;
    prepareGeometryChange();
    m_length = length;
    updateEnd();
}

void LineItem::setLineEndX(double x)
{
    // Only the stored end moves; drawing never reads m_end, and the next updateEnd overwrites it
    // from start, angle and length.
    m_end.setX(x);
}

void LineItem::setLineEndY(double y)
{
    m_end.setY(y);
}

bool LineItem::snapAngle(double &degrees)
{
    bool snapped = false;
    // The targets are 90 degrees apart and the window is 2 degrees either side, so at most one
    // target matches; 88.5 becomes 90 and -1.5 becomes 0.
    for (double target : {0.0, 90.0, 180.0, 270.0}) {
        if (std::fabs(target - degrees) < kSnapDegrees) {
            degrees = target;
            snapped = true;
        }
    }
    // Catches angles just under a full turn: 358.7 becomes 0 rather than 360.
    if (std::fabs(360 - degrees) < kSnapDegrees) {
        degrees = 0;
        snapped = true;
    }
    return snapped;
}

// ---- geometry --------------------------------------------------------------------

QPointF LineItem::frameOrigin() const
{
    // The parent's bounding-rect corner, or (0, 0) with no parent; startInItem adds it to the
    // start point and maps the sum from scene coordinates.
    return parentItem() ? parentItem()->boundingRect().topLeft() : QPointF();
}

QPointF LineItem::startInItem() const
{
    // Mapping from the scene applies the item's position and rotation, so the line is drawn from
    // the start point whatever pos() holds.
    return mapFromScene(frameOrigin() + m_start);
}

QLineF LineItem::itemLine() const
{
    const QPointF start = startInItem();
    return QLineF(start, start + m_length * direction(m_angle));
}

QPainterPath LineItem::shape() const
{
    const QLineF line = itemLine();
    QPainterPath path;
    path.moveTo(line.p1());
    path.lineTo(line.p2());
    QPainterPathStroker stroker;
    stroker.setWidth(strokeWidthPixels());
    // Flat caps match linePen, so hit testing stops exactly at both ends.
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath stroke = stroker.createStroke(path);
    // The bare centre line is added to the stroke outline.
    stroke.addPath(path);
    return stroke;
}

QRectF LineItem::boundingRect() const
{
    // The corners of the flat-capped stroke: what the stroked shape spans.
    const QLineF line = itemLine();
    const double width = strokeWidthPixels();
    // A zero-width stroke spans only the two ends, so a horizontal line then has zero height.
    if (width == 0)
        return QRectF(line.p1(), line.p2()).normalized();
    // Half the stroke width along the perpendicular. Example: a line from (0, 0) to (100, 0) with
    // width 4 gives normal (0, -2) and a rectangle from (0, -2) to (100, 2).
    const QPointF normal = direction(m_angle + 90) * (width / 2);
    QPolygonF corners;
    corners << line.p1() + normal << line.p1() - normal << line.p2() + normal << line.p2() - normal;
    return corners.boundingRect();
}

QSizeF LineItem::getMinimumSize() const
{
    const double dpi = paperDpi();
    // The line width is in millimetres: at 0.5 mm the minimum is 2 mm wide and 1.5 mm tall, and a
    // width of 0 or less gives 1 mm tall.
    const double width = UnitConversion::itemMMToPixel(2 * linewidth() + 1, dpi);
    const double height = UnitConversion::itemMMToPixel(linewidth() > 0 ? linewidth() + 1 : 1, dpi);
    return QSizeF(width, height);
}

QSizeF LineItem::getDefaultSize() const
{
    const QSizeF minimum = getMinimumSize();
    const auto *paper = dynamic_cast<const QGraphicsItem *>(getPaperItem());
    // A third of the paper's width, never below the minimum width; with no paper item the minimum
    // size is used.
    const double third = paper ? paper->boundingRect().width() / 3 : 0;
    return QSizeF(std::max(third, minimum.width()), minimum.height());
}

void LineItem::fitSizeToLine()
{
    // Example: a horizontal 100-pixel line with a 4-pixel stroke sets w to 100 and h to 4.
    const QRectF extent = boundingRect();
    setW(extent.width());
    setH(extent.height());
}

// ---- painting --------------------------------------------------------------------

QPen LineItem::linePen(double width) const
{
    QPen pen = strokePen(width);
    // Flat caps end the stroke exactly at the start and the end, the extent that shape and
    // boundingRect assume.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void LineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The pen and brush set for the line, the warning and the end marks are dropped before the
    // guides are drawn, so the guides start from the painter's incoming state.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(linePen(strokeWidthPixels()));
    painter->drawLine(itemLine());
    paintOutOfParentWarning(painter);
    if (isSelected())
        paintEndMarks(painter);
    painter->restore();
    painter->save();
    drawAlignmentGuides(painter);
    painter->restore();
}

void LineItem::paintOutOfParentWarning(QPainter *painter) const
{
    if (!outOfPaperWarning() || !parentItem())
        return;
    // The line's extent in the parent's coordinates, allowed 1 pixel of slack on each side before
    // it counts as outside.
    const QRectF mine = mapRectToParent(boundingRect());
    const QRectF parentRect = parentItem()->boundingRect();
    const bool outside = mine.left() < parentRect.left() - 1 || mine.right() > parentRect.right() + 1 ||
                         mine.top() < parentRect.top() - 1 || mine.bottom() > parentRect.bottom() + 1;
    if (!outside)
        return;
    painter->setBrush(Qt::NoBrush);
    // A width of 1/zoom keeps the red overlay one screen pixel wide at any zoom.
    painter->setPen(QPen(QBrush(QColor(QStringLiteral("#ff2300"))), 1 / paperZoom(), Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(itemLine());
}

void LineItem::paintEndMarks(QPainter *painter) const
{
    const QColor blue(QStringLiteral("#00a7ff"));
    const double zoom = paperZoom();
    painter->setPen(QPen(QBrush(blue), 1 / zoom, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QLineF line = itemLine();
    // Circles 8 screen pixels across at any zoom; the start is filled and the end hollow, so the
    // two ends can be told apart.
    const QPointF corner(4 / zoom, 4 / zoom);
    const QSizeF side(8 / zoom, 8 / zoom);
    painter->setBrush(blue);
    painter->drawEllipse(QRectF(line.p1() - corner, side));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QRectF(line.p2() - corner, side));
}

void LineItem::paintItem(QPainter *painter, QRectF rect)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(strokePen(strokeWidthPixels()));
    // Drawn horizontally through the rectangle's middle, whatever the line's angle.
    const double middle = rect.y() + rect.height() / 2;
    painter->drawLine(QPointF(rect.x(), middle), QPointF(rect.x() + rect.width(), middle));
}

void LineItem::paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(printPen(pixelsPerMM));
    const double middle = rect.y() + rect.height() / 2;
    painter->drawLine(QPointF(rect.x(), middle), QPointF(rect.x() + rect.width(), middle));
}

void LineItem::drawLine(QPainter *painter, const QPointF &start, double length, double scale)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The line width is in millimetres, so scale is pixels per millimetre: 0.5 mm at scale 8 gives
    // a 4-pixel pen.
    painter->setPen(linePen(linewidth() * scale));
    painter->drawLine(QLineF(start, start + length * direction(m_angle)));
}

QImage LineItem::getItemImage(int dotsPerMM)
{
    const QObject *paper = getPaperItem();
    // With no paper, or a paper whose dpi is 0 or below, the fallback value is used.
    double dpi = paper ? paper->property("dpi").toDouble() : kFallbackDpi;
    if (dpi <= 0)
        dpi = kFallbackDpi;
    if (paper && scene())
        scene()->update();
    const QRectF source = sceneBoundingRect();
    // The size in printer dots comes from the scene extent and is at least 1 by 1, even for a
    // zero-length line.
    const int width = std::max(1, DotConversion::pixelsToDots(source.width(), dpi, dotsPerMM));
    const int height = std::max(1, DotConversion::pixelsToDots(source.height(), dpi, dotsPerMM));

    QImage image(width, height, QImage::Format_Mono);
    // Index 0 is black and index 1 white, so fill(1) starts the picture white.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    const double strokeDots = linewidth() * dotsPerMM;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // linetype 0 maps to Qt::SolidLine, 1 to Qt::DashLine, 2 to Qt::DotLine and so on up the
    // Qt::PenStyle list; the width goes through NumberGuard::truncated.
    painter.setPen(QPen(QBrush(Qt::black), NumberGuard::truncated(strokeDots), Qt::PenStyle(linetype() + 1)));
    // Example: 0.5 mm at 8 dots per millimetre gives a 4-dot stroke and an inset of 2.68 dots.
    painter.drawLine(downloadSegment(m_angle, width, height, 0.67 * strokeDots));
    painter.end();
    return image;
}

// ---- mouse -----------------------------------------------------------------------

void LineItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // A locked line only shows the lock cursor and keeps its previous interaction kind.
    if (lock()) {
        setCursor(ItemCursor::picture(ItemCursor::Lock));
        QGraphicsObject::hoverMoveEvent(event);
        return;
    }
    // The start end is checked first, so when a short line puts both ends inside the square, the
    // start is the one dragged.
    const QRectF square = getPointRect(event->pos());
    const QLineF line = itemLine();
    int end = NoEnd;
    if (square.contains(line.p1()))
        end = StartEnd;
    else if (square.contains(line.p2()))
        end = FinishEnd;
    if (end == NoEnd) {
        setCursor(ItemCursor::picture(ItemCursor::Move));
        m_interactionKind = Move;
    } else {
        setCursor(ItemCursor::picture(ItemCursor::FreedomDiag, rotation() + paperRotate(),
                                      property("hormirror").toBool()));
        // An end drag is recorded under ResizeHorizontal, which mouseMoveEvent and
        // mouseReleaseEvent test for.
        m_interactionKind = ResizeHorizontal;
    }
    m_handleSide = end;
    QGraphicsObject::hoverMoveEvent(event);
}

void LineItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Taken before the base handler, so that the undo step and the release correction see the
    // values from before any movement.
    m_pressRecord = lineProperty();
    m_pressPosition = pos();
    BaseItem::mousePressEvent(event);
}

void LineItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Without a current scene nothing happens, not even a repaint.
    if (!GraphicsScene::currentScene())
        return;
    // A move drags every selected item, lines with their start points.
    if (m_interactionKind != ResizeHorizontal) {
        BaseItem::mouseMoveEvent(event);
        update();
        return;
    }
    if (m_pressed && !lock() && !viewIsCentering()) {
        // The pointer in the paper frame, the frame m_start is held in.
        const QPointF pointer = event->scenePos() - frameOrigin();
        if (m_handleSide == StartEnd)
            dragStart(pointer);
        else if (m_handleSide == FinishEnd)
            dragEnd(pointer);
        // Marks the drag so that release pushes an undo step.
        m_dragged = true;
        m_lastScenePos = event->scenePos();
    }
    update();
}

void LineItem::dragStart(const QPointF &pointer)
{
    // Copied first because setStart recomputes m_end from the old angle and length; setting the
    // length and angle afterwards brings m_end back onto this kept point.
    const QPointF end = m_end;
    const QLineF towardsEnd(pointer, end);
    const double length = towardsEnd.length();
    double angle = towardsEnd.angle();
    QPointF start = pointer;
    // A snapped start is placed back from the fixed end along the snapped angle, so the line lies
    // exactly on the axis. Example: end (100, 50) and pointer (0, 52) give about 1.15 degrees,
    // snapped to 0, and a start at (-0.02, 50) with length 100.02.
    if (snapAngle(angle))
        start = end + length * direction(angle + 180);
    setStart(start);
    setLineLength(length);
    setLineAngle(angle);
    fitSizeToLine();
    refreshLinePanel();
}

void LineItem::dragEnd(const QPointF &pointer)
{
    // The start stays fixed; the angle and length run from the start to the pointer.
    const QLineF fromStart(m_start, pointer);
    const double length = fromStart.length();
    double angle = fromStart.angle();
    QPointF end = pointer;
    // Example: start (0, 0) and pointer (100, -3) give about 1.72 degrees, snapped to 0, and an
    // end at (100.04, 0).
    if (snapAngle(angle))
        end = m_start + length * direction(angle);
    setLineEndX(end.x());
    setLineEndY(end.y());
    setLineLength(length);
    setLineAngle(angle);
    fitSizeToLine();
    refreshLinePanel();
}

void LineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // A press without any movement pushes nothing.
    if (m_dragged && scene) {
        if (m_interactionKind == ResizeHorizontal) {
            // Only this line changed: one step holds its record before and after.
            scene->undoStack()->push(new LinePropertyValueUndoCommand(this, m_pressRecord, lineProperty()));
            // Cleared only after an end drag.
            m_dragged = false;
            refreshLinePanel();
        } else {
            // A snap to a sibling shifts the position alone, which a line does
            // not draw from; position and start point move as one again before
            // the move is recorded.
            const QPointF startMoved = m_start - QPointF(m_pressRecord.lineStartX, m_pressRecord.lineStartY);
            // Example: a start moved by (5, 0) since the press puts the item at the press position
            // plus (5, 0), whatever the snap did to pos().
            setPos(m_pressPosition + startMoved);
        }
    }
    // The base handler runs in every case.
    BaseItem::mouseReleaseEvent(event);
}
