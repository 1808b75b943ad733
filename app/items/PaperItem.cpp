#include "PaperItem.h"

#include "UnitConversion.h"

#include <QPainter>

namespace {

template <class T> bool assignIfChanged(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

PaperItem::PaperItem(QGraphicsItem *parent) : QObject(nullptr), QGraphicsItem(parent)
{
    qRegisterMetaType<PaperProperty>("PaperProperty");
}

QRectF PaperItem::boundingRect() const
{
    return paperRectAtScale(1.0);
}

QRectF PaperItem::getPaperRect() const
{
    return paperRectAtScale(m_zoomfactor);
}

QRectF PaperItem::paperRectAtScale(double scale) const
{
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
    if (m_backgroundImage.isNull() && !m_bgColor.isEmpty())
        fill = QColor(m_bgColor);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    const QRectF rect = boundingRect();
    paintShape(painter, rect);
    if (!m_backgroundImage.isNull())
        painter->drawImage(rect, m_backgroundImage);
}

void PaperItem::paintShape(QPainter *painter, const QRectF &rect) const
{
    switch (m_shapeindex) {
    case 0:
        painter->drawRect(rect);
        break;
    case 1: {
        // Roundness is a percentage of half the side, so the corner radius stays
        // near 0.99 mm whatever the label size.
        const int roundX = m_w > 0 ? int(99 / (m_w * 0.5)) : 0;
        const int roundY = m_h > 0 ? int(99 / (m_h * 0.5)) : 0;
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

void PaperItem::setPaperProperty(const PaperProperty &property)
{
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
    const int old = m_printerDpi;
    if (assignIfChanged(m_printerDpi, dpi))
        emit printerDpiChanged(old, dpi);
}
