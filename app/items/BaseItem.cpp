/*
 * Base of the designer's graphics items. Each item hangs under a paper item whose dpi, zoom,
 * rotation and preview flag it reads as properties, and it keeps its own size in m_w and m_h. On
 * the GUI thread it listens to the current scene's property-panel signals, so a selected item
 * applies each panel value by key, converting millimetres to pixels where needed. Hovering chooses
 * a handle and an interaction kind. A drag then either moves every selected unlocked item or
 * resizes this one through planResize and applyResize, and the release pushes one
 * MoveItemsUndoCommand. Painting draws the subclass content, then the selection frame and
 * warnings, then the alignment guides, and getItemImage renders the item alone into a one-bit
 * picture.
 */
#include "BaseItem.h"

#include "AppWindows.h"
#include "BarcodeTypeManager.h"
#include "DatabaseManager.h"
#include "DotConversion.h"
#include "DotGridScope.h"
#include "GraphicsScene.h"
#include "ItemCursor.h"
#include "ItemManager.h"
#include "ItemRenderIsolation.h"
#include "LineItem.h"
#include "MainWidget.h"
#include "MoveItemsUndoCommand.h"
#include "NumberGuard.h"
#include "PointRotation.h"
#include "ResizePlan.h"
#include "RichTextDialog.h"
#include "SiblingAlignment.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QThread>
#include <QUndoStack>
#include <cmath>
#include <cstring>

namespace {

// Hover handling tests the handles in this order; the first hit decides.
struct HandleInteraction
{
    // Index into getResizeHandleRects, whose vector is ordered by handle number.
    int handle;
    int kind;
    // 1 or 2, telling apart the two handles of one kind. Each pair of kind and side is unique,
    // which currentHandle relies on.
    int side;
    int cursor;
};

// The middle handles on the left and right are tested first, so where the squares of a small item
// overlap, a side handle wins over a corner.
const HandleInteraction kHandleInteractions[] = {
    {BaseItem::LeftMiddle, BaseItem::ResizeHorizontal, 1, ItemCursor::Hor},
    {BaseItem::RightMiddle, BaseItem::ResizeHorizontal, 2, ItemCursor::Hor},
    {BaseItem::TopLeft, BaseItem::ResizeFDiagonal, 1, ItemCursor::FDiag},
    {BaseItem::BottomRight, BaseItem::ResizeFDiagonal, 2, ItemCursor::FDiag},
    {BaseItem::BottomLeft, BaseItem::ResizeBDiagonal, 1, ItemCursor::BDiag},
    {BaseItem::TopRight, BaseItem::ResizeBDiagonal, 2, ItemCursor::BDiag},
    {BaseItem::TopMiddle, BaseItem::ResizeVertical, 1, ItemCursor::Ver},
    {BaseItem::BottomMiddle, BaseItem::ResizeVertical, 2, ItemCursor::Ver},
};

// Any handle number not listed, RightMiddle included, gives the right middle point.
QPointF handlePoint(const QRectF &r, int handle)
{
    switch (handle) {
    case BaseItem::TopLeft:
        return r.topLeft();
    case BaseItem::BottomRight:
        return r.bottomRight();
    case BaseItem::BottomLeft:
        return r.bottomLeft();
    case BaseItem::TopRight:
        return r.topRight();
    case BaseItem::TopMiddle:
        return QPointF(r.center().x(), r.top());
    case BaseItem::BottomMiddle:
        return QPointF(r.center().x(), r.bottom());
    case BaseItem::LeftMiddle:
        return QPointF(r.left(), r.center().y());
    default:
        return QPointF(r.right(), r.center().y());
    }
}

// The per-segment keys of the panel and the list each writes one entry of.
const std::pair<const char *, const char *> kSegmentListKeys[] = {
    {"addorsub", "addorsublist"}, {"repeat", "repeatlist"},
    {"interval", "intervallist"}, {"dateformat", "dateformatlist"},
    {"year", "yearlist"},         {"month", "monthlist"},
    {"day", "daylist"},           {"timeformat", "timeformatlist"},
    {"hour", "hourlist"},         {"minute", "minutelist"},
    {"second", "secondlist"},
};

// Qt 5.15 folds its high-quality antialiasing into plain antialiasing.
const QPainter::RenderHints kItemImageHints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;

// A null key matches no name.
bool keyIs(const char *key, const char *name)
{
    return key && std::strcmp(key, name) == 0;
}

// Type 1 is a line. It is read through the property system, so any QGraphicsObject can be tested.
bool isLine(const QGraphicsObject *item)
{
    return item->property("itemtype").toInt() == 1;
}

// Lines also store their start point as properties, so moving a line must shift those by the same
// delta or the stored start would stay behind.
void shiftLineStart(QGraphicsObject *line, const QPointF &delta)
{
    line->setProperty("lineStartX", line->property("lineStartX").toDouble() + delta.x());
    line->setProperty("lineStartY", line->property("lineStartY").toDouble() + delta.y());
}

void refreshPanel(const char *key)
{
    ItemManager::getInstance()->refreshPanelValue(QLatin1String(key));
}

} // namespace

// The movable flag is set, but mouseMoveEvent never calls the base handler, so dragging goes only
// through this class's own code.
BaseItem::BaseItem(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
    setAcceptHoverEvents(true);
    connectToCurrentScene();
}

void BaseItem::connectToCurrentScene()
{
    // Items a job builds on its own thread stay detached from the design
    // scene and the main window.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    if (QWidget *mainWindow = AppWindows::mainWindow())
        connect(mainWindow, SIGNAL(cancelItemSelected()), this, SLOT(cancelItemSelectedSlot()));
    // The connections go to the scene that is current at construction, not to whichever scene the
    // item is later added to.
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    connect(scene, SIGNAL(selectItemSignal()), this, SLOT(selectItemSlot()));
    connect(scene, SIGNAL(boolValueChanged(const char *, bool)), this,
            SLOT(boolValueChangedSlot(const char *, bool)));
    connect(scene, SIGNAL(intValueChanged(const char *, int)), this,
            SLOT(intValueChangedSlot(const char *, int)));
    connect(scene, SIGNAL(doubleValueChanged(const char *, double)), this,
            SLOT(doubleValueChangedSlot(const char *, double)));
    connect(scene, SIGNAL(stringValueChanged(const char *, const QString &)), this,
            SLOT(stringValueChangedSlot(const char *, const QString &)));
    connect(scene, SIGNAL(boolListValueChanged(const char *, QList<bool>)), this,
            SLOT(boolListValueChangedSlot(const char *, QList<bool>)));
    connect(scene, SIGNAL(intListValueChanged(const char *, QList<int>)), this,
            SLOT(intListValueChangedSlot(const char *, QList<int>)));
    connect(scene, SIGNAL(stringListValueChanged(const char *, QStringList)), this,
            SLOT(stringListValueChangedSlot(const char *, QStringList)));
    // Re-emits this item's checkAuthoritySignal as the scene's own signal. mousePressEvent
    // triggers it outside preview.
    connect(this, SIGNAL(checkAuthoritySignal()), scene, SIGNAL(checkAuthoritySignal()));
}

// ---- properties -------------------------------------------------------------

void BaseItem::setItemtype(int itemtype)
{
    if (m_itemtype == itemtype)
        return;
    m_itemtype = itemtype;
    emit itemtypeChanged(itemtype);
}

// Clamps the width to getMinimumSize, so a smaller request stores the minimum. The second
// comparison skips the geometry change when the clamped value is already stored, for example
// asking for 1 px when 5 px is both the minimum and the stored width.
void BaseItem::setW(double w)
{
    if (w == m_w)
        return;
    const double minimum = getMinimumSize().width();
    const double stored = w > minimum ? w : minimum;
    if (stored == m_w)
        return;
    // Must come before the change because boundingRect is built from m_w and m_h.
    prepareGeometryChange();
    m_w = stored;
    emit wChanged(stored);
}

void BaseItem::setH(double h)
{
    if (h == m_h)
        return;
    const double minimum = getMinimumSize().height();
    const double stored = h > minimum ? h : minimum;
    if (stored == m_h)
        return;
    prepareGeometryChange();
    m_h = stored;
    emit hChanged(stored);
}

void BaseItem::setLock(bool lock)
{
    if (m_lock == lock)
        return;
    m_lock = lock;
    emit lockChanged(lock);
}

// ---- document-wide values -----------------------------------------------------

QObject *BaseItem::getPaperItem() const
{
    // Walks up to the topmost ancestor. An item with no parent has no paper, and the top item
    // counts only if it is a QObject.
    QGraphicsItem *top = parentItem();
    if (!top)
        return nullptr;
    while (top->parentItem())
        top = top->parentItem();
    return dynamic_cast<QObject *>(top);
}

double BaseItem::paperDpi() const
{
    const QObject *paper = getPaperItem();
    // Without a paper the dpi reads as 0.
    return paper ? paper->property("dpi").toDouble() : 0;
}

double BaseItem::paperZoom() const
{
    const QObject *paper = getPaperItem();
    // A missing, zero or negative zoom reads as 1, so the divisions by paperZoom for handle and
    // frame sizes never divide by zero.
    const double zoom = paper ? paper->property("zoomfactor").toDouble() : 1;
    return zoom > 0 ? zoom : 1;
}

int BaseItem::paperRotate() const
{
    const QObject *paper = getPaperItem();
    return paper ? paper->property("rotate").toInt() : 0;
}

bool BaseItem::isPreview() const
{
    const QObject *paper = getPaperItem();
    // Preview is an int property that must equal 1.
    return paper && paper->property("isPreview").toInt() == 1;
}

// ---- virtual operations with a default -----------------------------------------

void BaseItem::updateContent() {}

void BaseItem::adjustSizeToText() {}

QSizeF BaseItem::getMinimumSize() const
{
    // A square of twice the stroke plus 1 mm, converted with the paper dpi; a 0.2 mm stroke gives
    // 1.4 mm per side. An item without a linewidth property reads it as 0 and gets 1 mm.
    const double side = UnitConversion::itemMMToPixel(2 * property("linewidth").toDouble() + 1, paperDpi());
    return QSizeF(side, side);
}

QSizeF BaseItem::getDefaultSize() const
{
    // A third of the parent's rectangle per side, but never below the minimum. With no parent the
    // rectangle is empty, so the minimum wins.
    const QSizeF minimum = getMinimumSize();
    const QRectF parentRect = parentItem() ? parentItem()->boundingRect() : QRectF();
    return QSizeF(std::max(minimum.width(), parentRect.width() / 3),
                  std::max(minimum.height(), parentRect.height() / 3));
}

QSizeF BaseItem::getTextSize(const QString &) const
{
    return QSizeF(0, 0);
}

bool BaseItem::getItemFlag() const
{
    return false;
}

double BaseItem::getTextHeight(double) const
{
    return 0;
}

bool BaseItem::acceptWidthChange(double, double)
{
    return true;
}

bool BaseItem::acceptHeightChange(double, double)
{
    return true;
}

// ---- geometry -----------------------------------------------------------------

QRectF BaseItem::boundingRect() const
{
    // The rectangle is anchored at the parent's top-left rather than at the origin, and an
    // unparented item has an empty one.
    if (!parentItem())
        return QRectF();
    return QRectF(parentItem()->boundingRect().topLeft(), QSizeF(m_w, m_h));
}

QPainterPath BaseItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

double BaseItem::strokeWidthPixels() const
{
    return UnitConversion::itemMMToPixel(property("linewidth").toDouble(), paperDpi());
}

QRectF BaseItem::getContentRect() const
{
    // Insets by half the stroke on each side, so a stroke drawn on this rectangle stays inside
    // boundingRect. A 4 px stroke on a 100 px side gives 96 px starting at 2.
    const double p = strokeWidthPixels();
    const QRectF r = boundingRect();
    return QRectF(r.x() + p / 2, r.y() + p / 2, r.width() - p, r.height() - p);
}

QVector<QRectF> BaseItem::getResizeHandleRects() const
{
    // Handle squares keep 8 screen pixels at any zoom; at zoom 2 each side is 4 scene units.
    const double side = 8 / paperZoom();
    const QRectF r = boundingRect();
    QVector<QRectF> rects;
    // Builds a square for every handle number, live or not, so the vector can be indexed by handle
    // number as hoverResizeHandle does.
    for (int handle = TopLeft; handle <= RightMiddle; ++handle) {
        const QPointF centre = handlePoint(r, handle);
        rects.append(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    }
    return rects;
}

QVector<int> BaseItem::liveHandles() const
{
    static const QVector<int> lineHandles{LeftMiddle, RightMiddle};
    static const QVector<int> triangleHandles{BottomRight, BottomLeft, TopMiddle, BottomMiddle};
    static const QVector<int> cornerHandles{TopLeft, BottomRight, BottomLeft, TopRight};
    static const QVector<int> allHandles{TopLeft,   BottomRight,  BottomLeft, TopRight,
                                         TopMiddle, BottomMiddle, LeftMiddle, RightMiddle};
    // Lines show only their two end handles and type 4 shows four. Type 8 shows only corners
    // unless its qrcodetype is 55.
    switch (m_itemtype) {
    case 1:
        return lineHandles;
    case 4:
        return triangleHandles;
    case 8:
        return property("qrcodetype").toInt() == 55 ? allHandles : cornerHandles;
    default:
        return allHandles;
    }
}

QPolygonF BaseItem::getResizeHandlePoints() const
{
    const QRectF r = boundingRect();
    QPolygonF points;
    for (int handle : liveHandles())
        points.append(handlePoint(r, handle));
    return points;
}

QRectF BaseItem::getPointRect(const QPointF &point)
{
    return QRectF(point.x() - 2, point.y() - 2, 4, 4);
}

// r's top-left is a displacement added to the current position, not an absolute place. Its size
// goes through setW and setH and is therefore clamped to the minimum.
void BaseItem::moveAndResize(const QRectF &r)
{
    moveBy(r.x(), r.y());
    setW(r.width());
    setH(r.height());
    // Many items move in one step: the panel reads the selection once after it.
    ItemManager::getInstance()->refreshPanelGeometry();
    refreshPanel("fontsize");
}

void BaseItem::setItemRotation(double degrees)
{
    const QRectF r = m_itemtype == 1 && parentItem()
                         ? QRectF(parentItem()->boundingRect().topLeft(), QSizeF(m_w, m_h))
                         : boundingRect();
    // Rotating about the top-left would shift the centre. So the centre in parent coordinates is
    // taken before and after, and the item is moved back by the difference, which makes the net
    // turn one about the centre.
    const QPointF before = mapRectToParent(r).center();
    setTransformOriginPoint(r.topLeft());
    setRotation(degrees);
    const QPointF after = mapRectToParent(r).center();
    moveBy(before.x() - after.x(), before.y() - after.y());
}

QList<QGraphicsItem *> BaseItem::siblingItems() const
{
    QList<QGraphicsItem *> siblings;
    const QObject *paper = getPaperItem();
    // Siblings are the paper's direct children other than this item; deeper descendants are not
    // compared.
    const auto *paperItem = dynamic_cast<const QGraphicsItem *>(paper);
    if (!paperItem)
        return siblings;
    for (QGraphicsItem *child : paperItem->childItems())
        if (child != this)
            siblings.append(child);
    return siblings;
}

// ---- values from the property panel ---------------------------------------------

void BaseItem::repaintCurrentScene() const
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->update();
}

void BaseItem::boolValueChangedSlot(const char *key, bool value)
{
    // Every connected item receives each panel signal, and only the selected ones apply it, so one
    // panel change edits the whole selection.
    if (!isSelected())
        return;
    // memory is a per-segment value, so it goes into the current entry of memorylist rather than
    // into a property named memory.
    if (keyIs(key, "memory"))
        setCurrentListEntry<bool>("memorylist", value);
    else
        setProperty(key, value);
    repaintCurrentScene();
}

void BaseItem::intValueChangedSlot(const char *key, int value)
{
    if (!isSelected())
        return;
    applyIntValue(key, value);
    repaintCurrentScene();
}

void BaseItem::applyIntValue(const char *key, int value)
{
    // The panel sends a list position, which is translated into a symbology id. A negative id
    // leaves the property unchanged.
    if (keyIs(key, "barcodetype") || keyIs(key, "qrcodetype")) {
        // The panel sends the position in its symbology list.
        const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
        const int id = keyIs(key, "barcodetype") ? types.getBarcodeTypeByIndex(value)
                                                 : types.getQRCodeTypeByIndex(value);
        if (id >= 0)
            setProperty(key, id);
        return;
    }
    if (keyIs(key, "fontfamily")) {
        // Arrives as an index into ItemManager's font list and is stored as the family name.
        setProperty("fontfamily", ItemManager::getInstance()->getFontFamily(value));
        return;
    }
    // Text and barcode alignment share the single alignment property.
    if (keyIs(key, "textalignment") || keyIs(key, "barcodealignment")) {
        setProperty("alignment", value);
        return;
    }
    // Segment keys write into the list property paired with them in kSegmentListKeys instead of
    // into a property of their own name.
    for (const auto &segmentKey : kSegmentListKeys) {
        if (keyIs(key, segmentKey.first)) {
            setCurrentListEntry<int>(segmentKey.second, value);
            return;
        }
    }
    setProperty(key, value);
}

void BaseItem::doubleValueChangedSlot(const char *key, double value)
{
    if (!isSelected())
        return;
    // Panel values are millimetres. px is computed for every key, but only positions and lengths
    // use it.
    const double px = UnitConversion::itemMMToPixel(value, paperDpi());
    if (keyIs(key, "l") || keyIs(key, "t")) {
        const bool horizontal = keyIs(key, "l");
        if (horizontal)
            setX(px);
        else
            setY(px);
        // A line also mirrors its position, in pixels, into lineStartX or lineStartY and into the
        // l or t property.
        if (m_itemtype == 1) {
            setProperty(horizontal ? "lineStartX" : "lineStartY", px);
            setProperty(key, px);
        }
    } else if (keyIs(key, "w") || keyIs(key, "h")) {
        setLengthFromPanel(QLatin1String(key), px);
    } else if (keyIs(key, "lineStartX") || keyIs(key, "lineStartY") || keyIs(key, "lineLength")) {
        setProperty(key, px);
    } else if (keyIs(key, "lineAngle")) {
        // The stored angle is 360 minus the panel value, and anything under 1 degree either way
        // becomes 0. For example, 30 becomes 330 and 0.4 becomes 0.
        setProperty(key, std::fabs(value) < 1 ? 0.0 : 360 - value);
    } else {
        setProperty(key, value);
    }
    repaintCurrentScene();
}

// Returns false when nothing is applied: a table asked for its current length, or a width the item
// refuses.
bool BaseItem::setLengthFromPanel(const QString &key, double pixels)
{
    const bool width = key == QLatin1String("w");
    const double current = width ? m_w : m_h;
    // Type 12 is a table, which spreads the change through a slot looked up by name. The target is
    // clamped to the minimum before the difference is taken.
    if (m_itemtype == 12) {
        // A table spreads the change over its columns or rows.
        if (pixels == current)
            return false;
        const double minimum = width ? getMinimumSize().width() : getMinimumSize().height();
        if (pixels <= minimum)
            pixels = minimum;
        // Only the changed axis gets a delta; widening from 100 to 130 px sends dw 30 and dh 0. On
        // the same thread the call runs directly, so the cells are resized before setW.
        const double dw = width ? pixels - current : 0;
        const double dh = width ? 0 : pixels - current;
        QMetaObject::invokeMethod(this, "resizeCells", Q_ARG(double, dw), Q_ARG(double, dh));
    } else if (width && !acceptWidthChange(current, pixels - current)) {
        return false;
    }
    if (width)
        setW(pixels);
    else
        setH(pixels);
    return true;
}

void BaseItem::stringValueChangedSlot(const char *key, const QString &value)
{
    if (!isSelected())
        return;
    setProperty(key, value);
    // A font-size change also makes the panel re-read the item's rect.
    if (keyIs(key, "fontsize"))
        refreshPanel("rect");
    repaintCurrentScene();
}

void BaseItem::boolListValueChangedSlot(const char *key, QList<bool> value)
{
    if (!isSelected())
        return;
    setProperty(key, QVariant::fromValue(value));
    repaintCurrentScene();
}

void BaseItem::intListValueChangedSlot(const char *key, QList<int> value)
{
    if (!isSelected())
        return;
    setProperty(key, QVariant::fromValue(value));
    repaintCurrentScene();
}

void BaseItem::stringListValueChangedSlot(const char *key, QStringList value)
{
    if (!isSelected())
        return;
    setProperty(key, value);
    repaintCurrentScene();
}

void BaseItem::selectItemSlot()
{
    setSelected(true);
}

void BaseItem::cancelItemSelectedSlot()
{
    setSelected(false);
}

// Points each data-bound text segment at the first column of the scene's data file and clears the
// text of every other segment.
void BaseItem::initDataSourceText()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    const QMap<QString, QStringList> columns =
        DatabaseManager::instance()->getMapColumnData(scene->getDataFileKey());
    // An empty column map gives an empty key. That leaves currentdatalist alone but still clears
    // the non-data texts.
    m_dataColumnKey = columns.isEmpty() ? QString() : columns.firstKey();

    QStringList texts = property("textlist").toStringList();
    const QList<int> kinds = property("datasourcelist").value<QList<int>>();
    QStringList columnKeys = property("currentdatalist").toStringList();
    // Texts and kinds must pair up one to one; otherwise nothing besides m_dataColumnKey changes.
    if (texts.isEmpty() || texts.size() != kinds.size())
        return;
    for (int i = 0; i < texts.size(); ++i) {
        // Kind 1 is data-bound and every other kind loses its text. Kinds [0, 1] clear text 0 and
        // point entry 1 at the first column.
        if (kinds.at(i) != 1) {
            texts[i].clear();
        } else if (!m_dataColumnKey.isEmpty() && i < columnKeys.size()) {
            columnKeys[i] = m_dataColumnKey;
            setProperty("currentdatalist", columnKeys);
        }
    }
    setProperty("textlist", texts);
    refreshPanel("textlist");
}

// ---- painting -----------------------------------------------------------------

QPen BaseItem::framePen(const QColor &color, Qt::PenStyle style) const
{
    // Frame pens stay one screen pixel wide at any zoom because the width is divided by the zoom.
    return QPen(QBrush(color), 1 / paperZoom(), style, Qt::SquareCap, Qt::BevelJoin);
}

void BaseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Each stage runs between its own save and restore, so painter changes made in a subclass's
    // paintItem cannot leak into the frames or guides.
    painter->save();
    paintItem(painter, getContentRect());
    painter->restore();
    painter->save();
    if (isSelected())
        paintSelection(painter);
    paintOutOfParentWarning(painter);
    paintEmptyContentWarning(painter);
    painter->restore();
    painter->save();
    drawAlignmentGuides(painter);
    painter->restore();
}

void BaseItem::paintSelection(QPainter *painter) const
{
    const QColor blue(QStringLiteral("#00a7ff"));
    painter->setBrush(Qt::NoBrush);
    // Lines and type 4 get handle squares only, with no dashed frame.
    if (m_itemtype != 1 && m_itemtype != 4) {
        painter->setPen(framePen(blue, Qt::DashLine));
        painter->drawRect(boundingRect());
    }
    painter->setPen(framePen(blue, Qt::SolidLine));
    const double half = 4 / paperZoom();
    for (const QPointF &point : getResizeHandlePoints())
        painter->drawRect(QRectF(point.x() - half, point.y() - half, 2 * half, 2 * half));
}

void BaseItem::paintOutOfParentWarning(QPainter *painter) const
{
    if (!m_outOfPaperWarning || !parentItem())
        return;
    const QRectF mine = mapRectToParent(boundingRect());
    const QRectF parentRect = parentItem()->boundingRect();
    // A one-pixel tolerance on each side keeps an item that lies flush with the paper edge from
    // being framed in red.
    const bool outside = mine.left() < parentRect.left() - 1 || mine.right() > parentRect.right() + 1 ||
                         mine.top() < parentRect.top() - 1 || mine.bottom() > parentRect.bottom() + 1;
    if (!outside)
        return;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(framePen(QColor(QStringLiteral("#ff2300")), Qt::SolidLine));
    painter->drawRect(boundingRect());
}

void BaseItem::paintEmptyContentWarning(QPainter *painter) const
{
    // Only types 5, 7 and 8 warn, and only when all their text segments joined together are empty.
    if (m_itemtype != 5 && m_itemtype != 7 && m_itemtype != 8)
        return;
    if (m_itemtype == 7) {
        // These symbologies always show a symbol, so an empty text is no fault.
        const int symbology = property("barcodetype").toInt();
        if (symbology == 13 || symbology == 34 || symbology == 37 || symbology == 60000)
            return;
    }
    if (!property("textlist").toStringList().join(QString()).isEmpty())
        return;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(framePen(Qt::red, Qt::SolidLine));
    painter->drawRect(boundingRect());
}

// ---- snapping and alignment guides ---------------------------------------------

void BaseItem::snapToSiblings(const QPointF &delta)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // Snapping follows only small steps, at most 1 px on either axis in item coordinates, and it
    // is off while more than one item is selected.
    if (!scene || std::fabs(delta.x()) > 1 || std::fabs(delta.y()) > 1)
        return;
    const QList<QGraphicsItem *> siblings = siblingItems();
    if (siblings.isEmpty() || scene->selectedItems().size() > 1)
        return;
    QList<QRectF> siblingRects;
    for (const QGraphicsItem *sibling : siblings)
        siblingRects.append(sibling->sceneBoundingRect());
    // Only this item takes the offset, after the whole group has moved; a zero offset leaves it
    // where it is.
    const QPointF offset = SiblingAlignment::snapOffset(sceneBoundingRect(), siblingRects);
    if (!offset.isNull())
        moveBy(offset.x(), offset.y());
}

void BaseItem::drawAlignmentGuides(QPainter *painter)
{
    // Guides appear only during a move drag, and only at rotations that truncate to a multiple of
    // 90, so 90.7 counts as 90.
    if (!m_dragged || m_interactionKind != Move)
        return;
    const int degrees = NumberGuard::truncated(rotation());
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
        return;
    const QList<QGraphicsItem *> siblings = siblingItems();
    if (siblings.isEmpty())
        return;
    QList<QRectF> siblingRects;
    for (const QGraphicsItem *sibling : siblings)
        siblingRects.append(sibling->sceneBoundingRect());
    const QVector<QLineF> segments = SiblingAlignment::guideSegments(sceneBoundingRect(), siblingRects);
    if (segments.isEmpty())
        return;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(framePen(QColor(255, 100, 255), Qt::DashLine));
    for (const QLineF &segment : segments)
        painter->drawLine(QLineF(mapFromScene(segment.p1()), mapFromScene(segment.p2())));
}

// ---- hover ----------------------------------------------------------------------

void BaseItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(ItemCursor::picture(m_lock ? ItemCursor::Lock : ItemCursor::Move));
    QGraphicsObject::hoverEnterEvent(event);
}

void BaseItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsObject::hoverLeaveEvent(event);
}

void BaseItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // The lock keeps whatever the last hover chose.
    if (m_lock)
        setCursor(ItemCursor::picture(ItemCursor::Lock));
    else if (!hoverResizeHandle(event->pos()))
        hoverInside(event->pos());
    QGraphicsObject::hoverMoveEvent(event);
}

void BaseItem::hoverInside(const QPointF &)
{
    setCursor(ItemCursor::picture(ItemCursor::Move));
    m_interactionKind = Move;
    m_handleSide = 0;
}

bool BaseItem::hoverResizeHandle(const QPointF &pos)
{
    // The squares are indexed by handle number, so liveness is checked first; a dead handle never
    // hits, even when its square contains pos.
    const QVector<QRectF> rects = getResizeHandleRects();
    const QVector<int> live = liveHandles();
    for (const HandleInteraction &interaction : kHandleInteractions) {
        if (!live.contains(interaction.handle) || !rects.at(interaction.handle).contains(pos))
            continue;
        // The cursor picture is turned by the item's rotation plus the paper's and is mirrored
        // with hormirror, so it follows the rotated edge.
        setCursor(turnedCursor(interaction.cursor));
        m_interactionKind = interaction.kind;
        m_handleSide = interaction.side;
        return true;
    }
    return false;
}

QCursor BaseItem::turnedCursor(int picture) const
{
    return ItemCursor::picture(picture, rotation() + paperRotate(), property("hormirror").toBool());
}

// Recovers the handle from the kind and side that hovering stored. Move with side 0 matches no
// entry and gives -1.
int BaseItem::currentHandle() const
{
    for (const HandleInteraction &interaction : kHandleInteractions)
        if (interaction.kind == m_interactionKind && interaction.side == m_handleSide)
            return interaction.handle;
    return -1;
}

// ---- mouse ----------------------------------------------------------------------

void BaseItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_lastScenePos = event->scenePos();
    // mouseMoveEvent does nothing until this flag is set.
    m_pressed = true;
    if (!isPreview())
        emit checkAuthoritySignal();
    QGraphicsObject::mousePressEvent(event);
}

void BaseItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The standard move is never used: the item moves and resizes itself.
    GraphicsScene *scene = GraphicsScene::currentScene();
    const auto *mainWidget = qobject_cast<const MainWidget *>(AppWindows::mainWindow());
    // Nothing moves while the item is locked or not pressed, or while the main widget is centring
    // its view.
    if (!scene || !m_pressed || m_lock || (mainWidget && mainWidget->viewCentering))
        return;
    // The first move of a drag captures the selected unlocked items and their geometry once. The
    // release compares against this snapshot for the undo command.
    if (!m_dragged) {
        m_dragItems = scene->getSelectedUnlockedItems();
        m_dragGeometry = GraphicsScene::getItemsGeometry(m_dragItems);
    }
    const double theta = rotation() * M_PI / 180.0;
    const bool mirror = property("hormirror").toBool();
    const QPointF delta = event->scenePos() - m_lastScenePos;
    // The scene delta is turned back through the rotation and the mirror, so a resize works along
    // the item's own axes; a move uses the scene delta itself.
    const QPointF local = rotatePointInverse(delta, theta, mirror, false);

    bool accepted = true;
    if (m_interactionKind == Move)
        moveDraggedItems(delta, local);
    else
        accepted = resizeBy(local, event->modifiers());

    m_dragged = true;
    // A refused resize keeps m_lastScenePos, so the next move measures from the same point and the
    // refused distance is not lost.
    if (accepted)
        m_lastScenePos = event->scenePos();
}

void BaseItem::moveDraggedItems(const QPointF &delta, const QPointF &localDelta)
{
    // Only what the move command will record moves: locked items stay put.
    for (QGraphicsItem *item : m_dragItems) {
        // Every dragged item moves by the same scene delta. A line shifts its stored start; for
        // any other item, LineItem shifts the starts of the lines beneath it.
        item->moveBy(delta.x(), delta.y());
        QGraphicsObject *object = item->toGraphicsObject();
        if (!object)
            continue;
        if (isLine(object))
            shiftLineStart(object, delta);
        else
            LineItem::shiftLineStartsBelow(item, delta);
    }
    snapToSiblings(localDelta);
    refreshPanel("rect");
}

bool BaseItem::resizeBy(const QPointF &localDelta, Qt::KeyboardModifiers modifiers)
{
    ResizeRequest request;
    request.itemtype = m_itemtype;
    request.handle = currentHandle();
    request.local = localDelta;
    request.w = m_w;
    request.h = m_h;
    // Shift counts only as the sole modifier, so Shift with Ctrl gives a plain resize.
    request.shift = modifiers == Qt::ShiftModifier;
    request.mirror = property("hormirror").toBool();
    request.alignment = property("alignment").toInt();
    request.qrcodetype = property("qrcodetype").toInt();
    ResizePlan plan;
    // A request that planResize rejects counts as accepted with no change, so the drag origin
    // still advances.
    if (!planResize(request, plan))
        return true;
    return applyResize(plan);
}

bool BaseItem::applyResize(const ResizePlan &plan)
{
    // The plan decides whether the width is asked for before or after the minimum-size guard. A
    // refusal returns false, so the mouse delta is kept.
    if (plan.askWidth && plan.askWidthFirst && !acceptWidthChange(m_w, plan.widthChange))
        return false;
    const QSizeF minimum = getMinimumSize();
    const bool tooSmall = (plan.guardWidth && plan.guardSize.width() <= minimum.width()) ||
                          (plan.guardHeight && plan.guardSize.height() <= minimum.height());
    // A guarded step that would reach the minimum is dropped but reported as accepted.
    if (plan.guarded && tooSmall)
        return true;
    if (plan.askWidth && !plan.askWidthFirst && !acceptWidthChange(m_w, plan.widthChange))
        return false;
    QSizeF size = plan.size;
    if (plan.askHeight) {
        if (!acceptHeightChange(m_h, plan.heightChange))
            return false;
        // The item may have adjusted its size while agreeing.
        size = QSizeF(m_w, m_h + plan.heightChange);
    }
    const double theta = rotation() * M_PI / 180.0;
    // The plan's offset is in item axes, so it is turned forward by the same angle and mirror that
    // brought the mouse delta into those axes.
    const QPointF move = rotatePoint(plan.offset, theta, property("hormirror").toBool(), false);
    moveAndResize(QRectF(move, size));
    m_resizedByMouse = true;
    refreshPanel("rect");
    return true;
}

void BaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    // Without a scene the release is ignored and the drag state is left as it was.
    if (!scene) {
        event->ignore();
        return;
    }
    // Only a drag that actually moved pushes an undo entry, holding the snapshot from the first
    // move and the geometry now; a plain click pushes nothing.
    if (m_dragged)
        scene->undoStack()->push(new MoveItemsUndoCommand(m_dragItems, m_dragGeometry,
                                                          GraphicsScene::getItemsGeometry(m_dragItems)));
    m_pressed = false;
    m_dragged = false;
    m_dragItems.clear();
    m_dragGeometry.clear();
    QGraphicsObject::mouseReleaseEvent(event);
}

void BaseItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Type 9 opens the rich-text editor on a double click, except in preview.
    if (m_itemtype == 9 && !isPreview())
        openRichTextEditor();
    QGraphicsObject::mouseDoubleClickEvent(event);
}

void BaseItem::openRichTextEditor()
{
    RichTextDialog::edit(property("richtext").toString(), this,
                         [this](const QString &html) {
                             // The edited HTML comes back through a slot looked up by name at run
                             // time.
                             QMetaObject::invokeMethod(this, "richTextChangedSlot", Q_ARG(QString, html));
                         });
}

// ---- the item's own picture for print ---------------------------------------------

QImage BaseItem::getItemImage(int dotsPerMM)
{
    const QObject *paper = getPaperItem();
    // Without a paper, 102 dpi is assumed; a zero or negative dpi gives a null image.
    const double dpi = paper ? paper->property("dpi").toDouble() : 102;
    QGraphicsScene *itemScene = scene();
    if (!itemScene || dpi <= 0)
        return QImage();

    QImage colour;
    {
        // Both scope objects end where this block closes, before the conversion to one bit.
        const ItemRenderIsolation isolation(this);
        const DotGridScope dotGrid(dotsPerMM);
        const QRectF source = sceneBoundingRect();
        // The size in printer dots comes from the item's scene size, the dpi and dotsPerMM. An
        // item that rounds to zero dots on either axis gives a null image.
        const int width = DotConversion::pixelsToDots(source.width(), dpi, dotsPerMM);
        const int height = DotConversion::pixelsToDots(source.height(), dpi, dotsPerMM);
        if (width <= 0 || height <= 0)
            return QImage();
        colour = QImage(width, height, QImage::Format_RGB888);
        colour.fill(Qt::white);
        QPainter painter(&colour);
        painter.setRenderHints(kItemImageHints);
        // Renders the scene part inside the item's scene rectangle into a white RGB image of
        // exactly that many dots.
        itemScene->render(&painter, QRectF(), source, Qt::KeepAspectRatio);
    }
    // The colour picture is drawn onto a white one-bit image, and that image is what the caller
    // receives.
    QImage mono(colour.size(), QImage::Format_Mono);
    mono.fill(Qt::white);
    QPainter painter(&mono);
    painter.setRenderHints(kItemImageHints);
    painter.drawImage(0, 0, colour);
    painter.end();
    return mono;
}

QByteArray BaseItem::getItemBmpData(int dotsPerMM)
{
    QByteArray bytes;
    const QImage image = getItemImage(dotsPerMM);
    // An image that could not be made gives an empty array; otherwise the array holds the image
    // encoded in memory as a BMP file.
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
