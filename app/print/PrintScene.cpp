/*
 * Holds one label as a paper item with its children, built from a document's XML, and turns that
 * label for printing and zooms the view that previews it. loadDocument replaces the paper through
 * setPaper and fills it through the IO manager. rotateItems turns each child about the paper's
 * centre: lines through their stored start and angle properties, and groups holding lines by
 * taking them apart and wrapping them again. The zoom slots keep m_zoomFactor in step with the
 * first view's transform, which also carries the paper's rotation.
 */
#include "PrintScene.h"

#include "BaseItem.h"
#include "DocumentCheck.h"
#include "GroupAssembly.h"
#include "IOManager.h"
#include "Log.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PointRotation.h"
#include "ShareFieldProperty.h"

#include <QDomDocument>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>

namespace {

// The two steps are reciprocal (1.25 × 0.8 = 1), so zooming in and then out returns to the same
// factor.
constexpr double kZoomStepIn = 1.25;
constexpr double kZoomStepOut = 0.8;
constexpr double kLargestZoom = 5.0;
constexpr double kSmallestZoom = 0.1;
constexpr int kFitMargin = 45;
constexpr int kLineType = 1;
constexpr int kGroupType = 11;

int itemTypeOf(const QGraphicsItem *item)
{
    const auto *object = dynamic_cast<const QGraphicsObject *>(item);
    return object ? object->property("itemtype").toInt() : 0;
}

int wrapDegrees(int degrees)
{
    // Only one turn is removed, so inputs must stay below 720; for example, 270 + 90 gives 0.
    return degrees >= 360 ? degrees - 360 : degrees;
}

} // namespace

PrintScene::PrintScene(QObject *parent) : QGraphicsScene(parent) {}

PrintScene::~PrintScene()
{
    clearPaper();
}

PrintScene *PrintScene::getInstance()
{
    // Created on first call and never deleted, so the preview scene lives for the whole process.
    static PrintScene *preview = new PrintScene;
    return preview;
}

void PrintScene::clearPaper()
{
    if (!m_paper)
        return;
    qDeleteAll(m_paper->childItems());
    removeItem(m_paper);
    delete m_paper;
    m_paper = nullptr;
}

void PrintScene::setPaper(const PaperProperty &property)
{
    clearPaper();
    m_paper = new PaperItem;
    addItem(m_paper);
    m_paper->setPaperProperty(property);
}

bool PrintScene::loadDocument(const QString &xml, double dpi, double fontDpi, int authority, int *documentRotate)
{
    QDomDocument document;
    // An unreadable document leaves the root and paper elements null, so the property keeps its
    // defaults and the item loop below never runs.
    const bool readable = DocumentCheck::parse(xml, document);
    if (!readable)
        LOG_ERROR("the label to print does not read: a bare paper stands in");
    const QDomElement root = document.firstChildElement(QStringLiteral("Tessra"));
    const QDomElement paperElement = root.firstChildElement(QStringLiteral("paper"));
    const QString version = root.attribute(QStringLiteral("version"));
    const QString source = root.attribute(QStringLiteral("source"));

    PaperProperty property;
    if (!paperElement.isNull())
        IOManager::instance()->parsePaperAttributes(paperElement, property);
    // The document's rotation is handed back before it is zeroed, so the paper itself is built
    // unrotated.
    if (documentRotate)
        *documentRotate = property.rotate;
    property.rotate = 0;
    property.version = version;
    property.dpi = dpi;
    property.fontdpi = fontDpi;
    setPaper(property);

    ShareFieldProperty fields;
    bool fieldsSection = false;
    int fieldsResult = 0;
    for (QDomNode node = paperElement.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() == QLatin1String("labelobjects")) {
            IOManager::instance()->parseDrawObjects(node, m_paper, version, source, dpi, false, authority);
        } else if (node.nodeName() == QLatin1String("sharedfields")) {
            fieldsSection = true;
            fieldsResult = IOManager::instance()->parseShareFieldProperty(node, version, source, fields);
        }
    }
    m_paper->setProperty("isPreview", 1);
    // Shared fields are stored when the document has no such section or its parse returned 0. Any
    // other result leaves the property unset.
    if (!fieldsSection || fieldsResult == 0)
        m_paper->setProperty(kShareFieldListProperty, QVariant::fromValue(fields));
    return readable;
}

// ---- print rotation -------------------------------------------------------------

bool PrintScene::groupHasLine(QGraphicsItem *group)
{
    if (!group)
        return false;
    const QList<QGraphicsItem *> children = group->childItems();
    return std::any_of(children.begin(), children.end(),
                       [](const QGraphicsItem *child) { return itemTypeOf(child) == kLineType; });
}

void PrintScene::rotateLineAround(QGraphicsItem *line, const QPointF &centre, int angle)
{
    auto *object = dynamic_cast<QGraphicsObject *>(line);
    if (!object || !m_paper)
        return;
    // A line's geometry lives in properties in paper coordinates, so the centre is mapped from the
    // scene into the paper before the start point turns.
    const QPointF start(object->property("lineStartX").toDouble(), object->property("lineStartY").toDouble());
    const QPointF turned = rotatePointAround(start, m_paper->mapFromScene(centre), angle);
    // The stored angle runs the other way: 30 turned by 90 becomes 30 + 360 − 90 = 300.
    double lineAngle = object->property("lineAngle").toDouble() + 360 - angle;
    if (lineAngle >= 360)
        lineAngle -= 360;
    object->setProperty("lineStartX", turned.x());
    object->setProperty("lineStartY", turned.y());
    object->setProperty("lineAngle", lineAngle);
}

void PrintScene::rotateItemAround(QGraphicsItem *item, const QPointF &centre, int angle)
{
    auto *labelItem = dynamic_cast<BaseItem *>(item);
    if (!labelItem)
        return;
    const QPointF before = item->sceneBoundingRect().center();
    // Turning changes the bounding box, so the old centre is rotated about the paper's centre and
    // the item is then moved by the difference to land there.
    labelItem->setItemRotation(wrapDegrees(int(item->rotation() + angle)));
    const QPointF target = rotatePointAround(before, centre, angle);
    const QPointF now = item->sceneBoundingRect().center();
    item->setPos(item->pos() + (target - now));
}

QList<QGraphicsItem *> PrintScene::ungroupForRotation(QGraphicsItem *group, const QPointF &centre)
{
    const QList<QGraphicsItem *> members = group->childItems();
    // The rotation is read before the group is taken apart, so the turn the group applied can be
    // handed to each member.
    const int groupRotation = int(group->rotation());
    GroupAssembly::disassemble(m_paper, dynamic_cast<BaseItem *>(group), members);
    // The members take the group's own turn about the paper's centre.
    if (groupRotation != 0)
        for (QGraphicsItem *member : members) {
            if (itemTypeOf(member) == kLineType)
                rotateLineAround(member, centre, groupRotation);
            else
                rotateItemAround(member, centre, groupRotation);
        }
    return members;
}

void PrintScene::regroupAfterRotation(QGraphicsItem *group, const QList<QGraphicsItem *> &members)
{
    auto *labelGroup = dynamic_cast<BaseItem *>(group);
    if (!labelGroup)
        return;
    // The members already carry the group's old turn, so the group is reset to 0 before it wraps
    // them again.
    labelGroup->setRotation(0);
    GroupAssembly::wrap(m_paper, labelGroup, members);
}

void PrintScene::rotateItems(int angle, int kind)
{
    if (!m_paper)
        return;
    const int width = int(m_paper->w());
    const int height = int(m_paper->h());
    const QPointF centre = m_paper->sceneBoundingRect().center();
    for (QGraphicsItem *child : m_paper->childItems()) {
        const int type = itemTypeOf(child);
        if (type == kLineType) {
            rotateLineAround(child, centre, angle);
        } else if (type == kGroupType && groupHasLine(child)) {
            const QList<QGraphicsItem *> members = ungroupForRotation(child, centre);
            for (QGraphicsItem *member : members) {
                if (itemTypeOf(member) == kLineType)
                    rotateLineAround(member, centre, angle);
                else
                    rotateItemAround(member, centre, angle);
            }
            child->setParentItem(m_paper);
            regroupAfterRotation(child, members);
        } else {
            rotateItemAround(child, centre, angle);
        }
    }
    // Only an angle of exactly 90 swaps the paper's sides; any other angle leaves the size alone.
    if (angle != 90)
        return;
    const QRectF before = m_paper->sceneBoundingRect();
    m_paper->setW(height);
    m_paper->setH(width);
    const QRectF after = m_paper->sceneBoundingRect();
    // dx moves the children back by however far the left edge moved. For kind 0, the vertical
    // shift takes the opposite sign to the other connections.
    const double dx = before.left() - after.left();
    double dy = after.top() - before.top();
    if (kind == 0)
        dy = -dy;
    for (QGraphicsItem *child : m_paper->childItems()) {
        child->moveBy(dx, dy);
        if (itemTypeOf(child) != kLineType)
            continue;
        auto *line = dynamic_cast<QGraphicsObject *>(child);
        line->setProperty("lineStartX", line->property("lineStartX").toDouble() + dx);
        line->setProperty("lineStartY", line->property("lineStartY").toDouble() + (kind == 0 ? dy : -dy));
    }
}

// ---- preview zoom ------------------------------------------------------------------

void PrintScene::setZoomFactor(double factor)
{
    if (views().isEmpty())
        return;
    QGraphicsView *view = views().first();
    // The view's transform carries the paper's rotation as well as the scale, and only the first
    // view is changed.
    QTransform transform = QTransform::fromScale(factor, factor);
    transform.rotate(m_paper ? m_paper->rotate() : 0);
    view->setTransform(transform);
    view->centerOn(sceneRect().center());
    m_zoomFactor = factor;
}

void PrintScene::viewzoomIn()
{
    // The bound is checked before stepping, so the factor can pass it once: 4.5 goes to 5.625, and
    // then zooming in stops.
    if (m_zoomFactor < kLargestZoom)
        setZoomFactor(m_zoomFactor * kZoomStepIn);
}

void PrintScene::viewzoomOut()
{
    if (m_zoomFactor > kSmallestZoom)
        setZoomFactor(m_zoomFactor * kZoomStepOut);
}

void PrintScene::viewzoomFit()
{
    if (views().isEmpty() || !m_paper)
        return;
    QSizeF paper = m_paper->boundingRect().size();
    if (m_paper->rotate() == 90)
        paper.transpose();
    if (paper.width() <= 0 || paper.height() <= 0)
        return;
    const QWidget *viewport = views().first()->viewport();
    // Example: a 445 × 345 viewport and a 200 × 100 paper give min(2, 3) = 2.
    const double factor =
        std::min((viewport->width() - kFitMargin) / paper.width(), (viewport->height() - kFitMargin) / paper.height());
    // A viewport no larger than the margin (not laid out yet) would turn the label over.
    if (factor > 0)
        setZoomFactor(factor);
}

void PrintScene::selectPrinterChangedSlot(const QString &, int, int dpi)
{
    if (m_paper)
        m_paper->setPrinterDpi(dpi);
    update();
}
