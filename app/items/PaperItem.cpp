/*
 * Keeps the label's paper as a graphics item. It holds the paper record's values, each with a
 * setter that signals only real changes, and paints a paper rectangle centred in a screen-sized
 * frame as a shape with a colour or a picture. Every item on the label is a descendant of it;
 * getAllChildItems gathers them, and remapDensities walks them when the printer dpi changes.
 * Output goes three ways: renderPicture draws the scene into a picture of fixed size for PNG or
 * base64 data, getDownloadImage draws it at the printer's dots per millimetre for a BMP, and
 * renderToPainter redraws each item itself, in millimetres, on a caller's painter. The first two
 * wrap rendering in scoped guards that deselect items and hide out-of-paper frames and the scene
 * background, then bring the frames and the background back once the painter is done.
 */
#include "PaperItem.h"

#include "BarcodeTypeManager.h"
#include "BaseItem.h"
#include "DotConversion.h"
#include "DotGridScope.h"
#include "LineItem.h"
#include "MonoRaster.h"
#include "NumberGuard.h"
#include "UnitConversion.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

namespace {

// Assigns only when the value differs and reports whether it did, so each setter below emits its
// signal only on a real change; setting the same value twice emits once.
template <class T> bool assignIfChanged(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// Hints of every render of the label. Qt 5.15 folds its high-quality
// antialiasing into plain antialiasing.
const QPainter::RenderHints kRenderHints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;

// The long side of the label picture.
const double kPictureLongSide = 1000;
const double kWholePixelNudge = 1e-6;

// While alive, the items draw as they print: deselected (for good) and without
// their outside-paper frame (which comes back afterwards).
class OutputAppearance
{
public:
    // Selection is cleared on every item in the list; only BaseItems showing the out-of-paper
    // warning are remembered, so the destructor turns the warning back on for just those.
    explicit OutputAppearance(const QList<QGraphicsItem *> &items)
    {
        for (QGraphicsItem *item : items) {
            if (item->isSelected())
                item->setSelected(false);
            QGraphicsObject *object = item->toGraphicsObject();
            auto *labelItem = object ? qobject_cast<BaseItem *>(object) : nullptr;
            if (labelItem && labelItem->outOfPaperWarning()) {
                labelItem->setOutOfPaperWarning(false);
                m_warningsOff.append(labelItem);
            }
        }
    }
    // Runs after the painter declared later in the same scope has ended, so the restored frames
    // never reach the picture.
    ~OutputAppearance()
    {
        for (BaseItem *item : m_warningsOff) {
            item->setSelected(false);
            item->setOutOfPaperWarning(true);
        }
    }
    OutputAppearance(const OutputAppearance &) = delete;
    OutputAppearance &operator=(const OutputAppearance &) = delete;

private:
    QList<BaseItem *> m_warningsOff;
};

// While alive, the scene draws no background of its own: whatever lies outside
// the paper's shape keeps the picture's own background.
class SceneBackgroundOff
{
public:
    // The brush is saved before being cleared; a scene already at NoBrush is left untouched at
    // both ends.
    explicit SceneBackgroundOff(QGraphicsScene *scene) : m_scene(scene), m_brush(scene->backgroundBrush())
    {
        if (m_brush.style() != Qt::NoBrush)
            m_scene->setBackgroundBrush(Qt::NoBrush);
    }
    ~SceneBackgroundOff()
    {
        if (m_brush.style() != Qt::NoBrush)
            m_scene->setBackgroundBrush(m_brush);
    }
    SceneBackgroundOff(const SceneBackgroundOff &) = delete;
    SceneBackgroundOff &operator=(const SceneBackgroundOff &) = delete;

private:
    QGraphicsScene *m_scene;
    QBrush m_brush;
};

// Gives 0 for items that are not QObjects; otherwise the dynamic itemtype property, which is also
// 0 when unset.
int itemtypeOf(const QGraphicsItem *item)
{
    const QGraphicsObject *object = item->toGraphicsObject();
    return object ? object->property("itemtype").toInt() : 0;
}

// Left and top edge of an item's unturned rectangle from its position, for the
// turns the item base uses (it turns about the top-left corner and then moves
// so that the centre stays).
QPointF unturnedTopLeft(const QPointF &position, const QSizeF &size, int degrees, bool mirror)
{
    const double x = position.x();
    const double y = position.y();
    const double w = size.width();
    const double h = size.height();
    // Example: at 90 degrees, unmirrored, position (30, 20) and size 10 x 4 give (30 - 5 - 2, 20 +
    // 5 - 2) = (23, 23); at 180 the same item gives (20, 16).
    switch (degrees) {
    case 0:
        return QPointF(mirror ? x - w : x, y);
    case 90:
        return QPointF(x - w / 2 - h / 2 + (mirror ? h : 0), y + w / 2 - h / 2);
    case 180:
        return QPointF(mirror ? x : x - w, y - h);
    case 270:
        return QPointF(x - w / 2 + h / 2 - (mirror ? h : 0), y - w / 2 - h / 2);
    // Angles other than the four right angles come back unchanged.
    default:
        return position;
    }
}

} // namespace

PaperItem::PaperItem(QGraphicsItem *parent) : QObject(nullptr), QGraphicsItem(parent)
{
    // Registering PaperProperty lets it travel in QVariants and queued signals; the connection
    // makes every printer dpi change remap the densities of the items on the paper.
    qRegisterMetaType<PaperProperty>("PaperProperty");
    connect(this, SIGNAL(printerDpiChanged(int, int)), this, SLOT(updateBarcodeItemDensitySlot(int, int)));
}

QRectF PaperItem::boundingRect() const
{
    // The item's own rectangle is the paper at zoom 1; getPaperRect gives the same centre at the
    // current zoom factor.
    return paperRectAtScale(1.0);
}

QRectF PaperItem::getPaperRect() const
{
    return paperRectAtScale(m_zoomfactor);
}

QRectF PaperItem::paperRectAtScale(double scale) const
{
    // Millimetres are converted at the dpi property, and the rectangle is centred in a frame the
    // size of the screen rectangle. For example, a 1920-pixel-wide screen and a 400-pixel paper
    // put the left edge at 760. The paper's top-left corner is therefore not the item origin,
    // which is why paperPosition subtracts it.
    const double dpi = property("dpi").toDouble();
    const double width = UnitConversion::itemMMToPixel(m_w, dpi) * scale;
    const double height = UnitConversion::itemMMToPixel(m_h, dpi) * scale;
    const QRect screen = UnitConversion::getScreenRect();
    const double screenWidth = screen.right() - screen.left() + 1;
    const double screenHeight = screen.bottom() - screen.top() + 1;
    return QRectF((screenWidth - width) * 0.5, (screenHeight - height) * 0.5, width, height);
}

void PaperItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(Qt::NoPen);
    QColor fill(Qt::white);
    // A background picture wins over the colour: with a picture, the shape is filled white and the
    // picture is drawn over the whole bounding rectangle, not only the shape. An empty colour
    // string leaves the paper white.
    if (m_backgroundImage.isNull() && !m_bgColor.isEmpty())
        fill = QColor(m_bgColor);
    // The print picture starts out white: white paper there would only be
    // filled a second time.
    if (m_paintingOnWhite && m_backgroundImage.isNull() && fill == QColor(Qt::white))
        return;
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    const QRectF rect = boundingRect();
    paintShape(painter, rect);
    if (!m_backgroundImage.isNull())
        painter->drawImage(rect, m_backgroundImage);
}

void PaperItem::paintShape(QPainter *painter, const QRectF &rect) const
{
    // Index 0 is a rectangle, 1 a rounded rectangle and 2 an ellipse; any other index paints no
    // shape.
    switch (m_shapeindex) {
    case 0:
        painter->drawRect(rect);
        break;
    case 1: {
        // Roundness is a percentage of half the side, so the corner radius stays
        // near 0.99 mm whatever the label size.
        const int roundX = m_w > 0 ? NumberGuard::truncated(99 / (m_w * 0.5)) : 0;
        const int roundY = m_h > 0 ? NumberGuard::truncated(99 / (m_h * 0.5)) : 0;
        painter->drawRoundedRect(rect, roundX, roundY, Qt::RelativeSize);
        break;
    }
    case 2:
        painter->drawEllipse(rect);
        break;
    default:
        break;
    }
}

QList<const char *> PaperItem::persistedNames() const
{
    // Built once; setPaperProperty also sets version, source, dpi and fontdpi, which this list
    // leaves out.
    static const QList<const char *> names = {
        "w",          "h",          "colcount",   "colspacing", "horoffset", "veroffset", "moreselect",
        "shapeindex", "rotate",     "zoomfactor", "databasefile", "excelurl", "excelid",   "excelhash",
        "excelpath",  "bgurl",      "background", "bgcolor",    "printerdpi"};
    return names;
}

void PaperItem::setPaperProperty(const PaperProperty &property)
{
    // Called first because w, h and dpi can all change the bounding rectangle. The values go in by
    // name through Qt's property system, while the background picture is assigned directly.
    prepareGeometryChange();
    setProperty("w", property.w);
    setProperty("h", property.h);
    setProperty("colcount", property.colcount);
    setProperty("colspacing", property.colspacing);
    setProperty("horoffset", property.horoffset);
    setProperty("veroffset", property.veroffset);
    setProperty("moreselect", property.moreselect);
    setProperty("shapeindex", property.shapeindex);
    setProperty("rotate", property.rotate);
    setProperty("zoomfactor", property.zoomfactor);
    setProperty("version", property.version);
    setProperty("source", property.source);
    setProperty("dpi", property.dpi);
    setProperty("fontdpi", property.fontdpi);
    setProperty("databasefile", property.databasefile);
    setProperty("excelurl", property.excelurl);
    setProperty("excelid", property.excelid);
    setProperty("excelhash", property.excelhash);
    setProperty("excelpath", property.excelpath);
    setProperty("bgurl", property.bgurl);
    setProperty("background", property.background);
    setProperty("bgcolor", property.bgcolor);
    setProperty("printerdpi", property.printerdpi);
    m_backgroundImage = property.backgroundImage;
    update();
}

QList<QGraphicsItem *> PaperItem::getAllChildItems() const
{
    QList<QGraphicsItem *> result;
    appendDescendants(this, result);
    return result;
}

void PaperItem::appendDescendants(const QGraphicsItem *node, QList<QGraphicsItem *> &result)
{
    // Order: a node's direct children first, then the descendants of each child in turn. Nested
    // items count, so a new item's z value also rises with members of groups.
    const QList<QGraphicsItem *> children = node->childItems();
    result.append(children);
    for (const QGraphicsItem *child : children)
        appendDescendants(child, result);
}

void PaperItem::setBackgroundImage(const QImage &image)
{
    m_backgroundImage = image;
    update();
}

void PaperItem::setW(double w)
{
    if (m_w == w)
        return;
    // Comes before the assignment so the scene can drop the old rectangle; an unchanged width does
    // nothing.
    prepareGeometryChange();
    m_w = w;
    emit wChanged(w);
}

void PaperItem::setH(double h)
{
    if (m_h == h)
        return;
    prepareGeometryChange();
    m_h = h;
    emit hChanged(h);
}

void PaperItem::setColcount(int count)
{
    if (assignIfChanged(m_colcount, count))
        emit colcountChanged(count);
}

void PaperItem::setColspacing(int spacing)
{
    if (assignIfChanged(m_colspacing, spacing))
        emit colspacingChanged(spacing);
}

void PaperItem::setHoroffset(double offset)
{
    if (assignIfChanged(m_horoffset, offset))
        emit horoffsetChanged(offset);
}

void PaperItem::setVeroffset(double offset)
{
    if (assignIfChanged(m_veroffset, offset))
        emit veroffsetChanged(offset);
}

void PaperItem::setMoreselect(bool moreselect)
{
    if (assignIfChanged(m_moreselect, moreselect))
        emit moreselectChanged(moreselect);
}

void PaperItem::setShapeindex(int index)
{
    if (assignIfChanged(m_shapeindex, index)) {
        // Repaints because the shape drawn in paint depends on the index.
        update();
        emit shapeindexChanged(index);
    }
}

void PaperItem::setRotate(int degrees)
{
    if (assignIfChanged(m_rotate, degrees))
        emit rotateChanged(degrees);
}

void PaperItem::setZoomfactor(double zoom)
{
    if (assignIfChanged(m_zoomfactor, zoom))
        emit zoomfactorChanged(zoom);
}

void PaperItem::setDatabaseFile(const QString &path)
{
    if (assignIfChanged(m_databaseFile, path))
        emit databaseFileChanged(path);
}

void PaperItem::setDatabaseCloudUrl(const QString &url)
{
    if (assignIfChanged(m_databaseCloudUrl, url))
        emit databaseCloudUrlChanged(url);
}

void PaperItem::setDatabaseCloudId(const QString &id)
{
    if (assignIfChanged(m_databaseCloudId, id))
        emit databaseCloudIdChanged(id);
}

void PaperItem::setDatabaseCloudHash(const QString &hash)
{
    if (assignIfChanged(m_databaseCloudHash, hash))
        emit databaseCloudHashChanged(hash);
}

void PaperItem::setDatabaseCloudPath(const QString &path)
{
    if (assignIfChanged(m_databaseCloudPath, path))
        emit databaseCloudPathChanged(path);
}

void PaperItem::setBgUrl(const QString &url)
{
    if (assignIfChanged(m_bgUrl, url))
        emit bgUrlChanged(url);
}

void PaperItem::setbackground(const QString &path)
{
    if (assignIfChanged(m_background, path))
        emit backGroundChanged(path);
}

void PaperItem::setBgColor(const QString &color)
{
    // Repaints because the fill colour is read in paint.
    if (assignIfChanged(m_bgColor, color)) {
        update();
        emit bgColorChanged(color);
    }
}

void PaperItem::setWatermark(const QVariant &watermark)
{
    if (assignIfChanged(m_watermark, watermark)) {
        update();
        emit watermarkChanged(watermark);
    }
}

void PaperItem::setPrinterDpi(int dpi)
{
    // The old value is read before assignIfChanged overwrites it, so the signal carries both and
    // the constructor's connection can remap densities from the old dpi to the new one.
    const int old = m_printerDpi;
    if (assignIfChanged(m_printerDpi, dpi))
        emit printerDpiChanged(old, dpi);
}

void PaperItem::updateBarcodeItemDensitySlot(int oldDpi, int newDpi)
{
    remapDensities(this, oldDpi, newDpi);
}

void PaperItem::remapDensities(const QGraphicsItem *node, int oldDpi, int newDpi)
{
    const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
    for (QGraphicsItem *child : node->childItems()) {
        QGraphicsObject *object = child->toGraphicsObject();
        // Children that are not QObjects are skipped along with everything beneath them.
        if (!object)
            continue;
        const int kind = object->property("itemtype").toInt();
        // For items of kind 7 or 8 with a non-empty density, the density becomes an index at the
        // old dpi and then the density for that index at the new dpi; items of other kinds keep
        // theirs.
        if (kind == 7 || kind == 8) {
            const QString density = object->property("density").toString();
            if (!density.isEmpty())
                object->setProperty("density",
                                    types.getDensity(types.getDensityIndex(density, oldDpi), newDpi));
        } else if (kind == 11) {
            // Groups are the only containers whose items follow the paper.
            remapDensities(child, oldDpi, newDpi);
        }
    }
}

// ---- rendering --------------------------------------------------------------------

QImage PaperItem::renderPicture(QImage::Format format, const QColor &background)
{
    QGraphicsScene *labelScene = scene();
    const QRectF paper = boundingRect();
    // A paper with no scene or an empty rectangle yields a null image, which getDownloadImageData
    // turns into empty bytes.
    if (!labelScene || paper.width() <= 0 || paper.height() <= 0)
        return QImage();
    // The long side becomes 1000 pixels and the other keeps the ratio: a 400 x 200 paper gives
    // 1000 x 500, and a 200 x 400 one gives 500 x 1000. A square falls to the second branch.
    const double width =
        paper.width() > paper.height() ? kPictureLongSide : paper.width() * kPictureLongSide / paper.height();
    const double height =
        paper.width() > paper.height() ? paper.height() * kPictureLongSide / paper.width() : kPictureLongSide;
    // Whole pixels, truncated; the nudge keeps a square's 999.999... at 1000.
    QImage picture(NumberGuard::truncated(width + kWholePixelNudge),
                   NumberGuard::truncated(height + kWholePixelNudge), format);
    picture.fill(background);
    {
        const OutputAppearance appearance(getAllChildItems());
        const SceneBackgroundOff backgroundOff(labelScene);
        QPainter painter(&picture);
        painter.setRenderHints(kRenderHints);
        // Only the paper's scene rectangle is drawn, fitted into the picture with its ratio kept;
        // anything past the paper is cut off.
        labelScene->render(&painter, QRectF(0, 0, width, height), sceneBoundingRect(), Qt::KeepAspectRatio);
    }
    if (m_rotate == 0)
        return picture;
    // Turned by the paper's rotate angle without smoothing; at 90 or 270 degrees the width and
    // height swap.
    return picture.transformed(QTransform().rotate(m_rotate), Qt::FastTransformation);
}

QImage PaperItem::getPaperImage()
{
    // Opaque white: the picture also becomes JPG files, which hold no alpha.
    return renderPicture(QImage::Format_RGB32, Qt::white);
}

QByteArray PaperItem::getDownloadImageData()
{
    QByteArray bytes;
    // With a transparent fill and the scene background off, everything outside the painted paper
    // shape stays transparent in the PNG.
    const QImage picture = renderPicture(QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt reads a low quality value as stronger compression; the image stays lossless.
    picture.save(&buffer, "PNG", 20);
    return bytes;
}

QString PaperItem::getPaperImageBase64()
{
    // Base64 of the same PNG bytes; empty when no picture could be rendered.
    return QString::fromLatin1(getDownloadImageData().toBase64());
}

QImage PaperItem::getDownloadImage(int dotsPerMM)
{
    QGraphicsScene *labelScene = scene();
    const double dpi = property("dpi").toDouble();
    // Needs a scene and a positive dpi property; otherwise the result is a null image, which
    // getDownloadImageBmp turns into empty bytes.
    if (!labelScene || dpi <= 0)
        return QImage();
    QImage colour;
    {
        const OutputAppearance appearance(getAllChildItems());
        const SceneBackgroundOff backgroundOff(labelScene);
        const DotGridScope dotGrid(dotsPerMM);
        labelScene->update();
        update();
        const QRectF source = sceneBoundingRect();
        // The raster is sized in printer dots: the scene rectangle's pixels converted through the
        // paper dpi at dotsPerMM. A size of zero returns early, and the guards still restore on
        // the way out.
        const int width = DotConversion::pixelsToDots(source.width(), dpi, dotsPerMM);
        const int height = DotConversion::pixelsToDots(source.height(), dpi, dotsPerMM);
        if (width <= 0 || height <= 0)
            return QImage();
        colour = QImage(width, height, QImage::Format_RGB32);
        colour.fill(Qt::white);
        QPainter painter(&colour);
        painter.setRenderHints(kRenderHints);
        // Set only around render, so paint skips filling white paper onto the already white
        // raster.
        m_paintingOnWhite = true;
        labelScene->render(&painter, QRectF(), source, Qt::KeepAspectRatio);
        m_paintingOnWhite = false;
    }
    // Repaints once the guards are gone so the view shows frames and background again; the colour
    // raster then goes to MonoRaster::fromColour for the returned image.
    update();
    labelScene->update();
    return MonoRaster::fromColour(colour);
}

QByteArray PaperItem::getDownloadImageBmp(int dotsPerMM)
{
    QByteArray bytes;
    const QImage image = getDownloadImage(dotsPerMM);
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void PaperItem::renderToPainter(QPainter *painter, double left, double top, double scale)
{
    painter->save();
    // The transform is reset so drawing starts at the device origin; left, top and scale place the
    // label, and save/restore hands the caller's painter back unchanged.
    painter->resetTransform();
    renderChildren(painter, this, property("dpi").toDouble(), left, top, scale);
    painter->restore();
}

void PaperItem::renderChildren(QPainter *painter, const QGraphicsItem *node, double dpi, double left,
                               double top, double scale) const
{
    // Pixels become millimetres at the paper's dpi, times scale, so every coordinate below is in
    // scaled millimetres.
    const auto mm = [dpi, scale](double pixels) {
        return UnitConversion::itemPixelToMM(pixels, dpi) * scale;
    };
    // In a recursive call the painter still sits in the parent item's centred and turned frame;
    // keeping it here lets each sibling start from that same frame.
    const QTransform nodeTransform = painter->transform();
    // Inside a group, items are placed from the group's centre.
    const bool inGroup = itemtypeOf(node) == 11;
    const QGraphicsObject *group = inGroup ? node->toGraphicsObject() : nullptr;
    const QPointF groupPos = group ? QPointF(mm(group->x()), mm(group->y())) : QPointF();
    const QSizeF groupSize =
        group ? QSizeF(mm(group->property("w").toDouble()), mm(group->property("h").toDouble())) : QSizeF();

    for (QGraphicsItem *child : node->childItems()) {
        QGraphicsObject *object = child->toGraphicsObject();
        auto *item = object ? qobject_cast<BaseItem *>(object) : nullptr;
        if (!item)
            continue;
        double w = mm(item->w());
        double h = mm(item->h());
        if (auto *line = qobject_cast<LineItem *>(item)) {
            // A line is drawn from its start point, held in the paper's frame.
            QPointF start(mm(line->lineStartX()) + left, mm(line->lineStartY()) + top);
            // A line's start is in the paper's frame, so inside a group the group's own position
            // is subtracted as well.
            if (inGroup)
                start -= groupPos + QPointF(groupSize.width() / 2 + left, groupSize.height() / 2 + top);
            painter->setTransform(nodeTransform);
            // The painter moves to the centre of the line's box, and the line draws from that
            // box's top-left corner.
            painter->translate(start.x() + w / 2, start.y() + h / 2);
            painter->save();
            painter->setFont(QFont());
            line->drawLine(painter, QPointF(-w / 2, -h / 2), mm(line->lineLength()), scale);
            painter->restore();
        } else {
            const bool mirror = item->property("hormirror").toBool();
            const int degrees = NumberGuard::truncated(item->rotation());
            QPointF corner = unturnedTopLeft(QPointF(mm(item->x()) + left, mm(item->y()) + top), QSizeF(w, h),
                                             degrees, mirror);
            if (inGroup)
                corner -= QPointF(groupSize.width() / 2 + left, groupSize.height() / 2 + top);
            // Stroke inset: with linewidth 1 at scale 2 the corner moves 1 in each axis and the
            // box shrinks by 2, so half the stroke's width is taken off each edge of the box.
            const double stroke = scale * item->property("linewidth").toDouble();
            corner += QPointF(stroke / 2, stroke / 2);
            w -= stroke;
            h -= stroke;
            painter->setTransform(nodeTransform);
            painter->translate(corner.x() + w / 2, corner.y() + h / 2);
            // A mirrored item turns the other way and then flips about the Y axis around its
            // centre, where the painter already sits.
            if (mirror) {
                painter->rotate(360 - degrees);
                painter->setTransform(QTransform(painter->transform()).rotate(180, Qt::YAxis));
            } else {
                painter->rotate(degrees);
            }
            painter->save();
            // The font is reset before each item, so a font set by one item does not carry into
            // the next.
            painter->setFont(QFont());
            item->paintItemForPrint(painter, QRectF(-w / 2, -h / 2, w, h), scale);
            painter->restore();
        }
        // Each child's children draw in the frame just set up for that child, so group members
        // follow the group's position and turn.
        renderChildren(painter, child, dpi, left, top, scale);
    }
}
