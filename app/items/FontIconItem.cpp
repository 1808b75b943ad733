/*
 * An icon item whose Base64 PNG is decoded into m_picture whenever it changes, so both paint paths
 * draw the cached image. paintPicture places it with ImageItem::targetRect according to m_fill,
 * and draws nothing for a null picture or an empty target. Both setters ignore equal values;
 * otherwise they repaint and emit their change signal.
 */
#include "FontIconItem.h"

#include "ImageItem.h"

#include <QPainter>
#include <QTransform>

FontIconItem::FontIconItem(QGraphicsItem *parent) : BaseItem(parent) {}

void FontIconItem::initProperty(const FontIconItemProperty &property)
{
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setX(property.l);
    setY(property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    setFill(property.fill);
    setFonticon(property.fonticon);
    m_savedPropertyNames.append(
        {"itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate", "fill", "fonticon"});
}

void FontIconItem::setFonticon(const QByteArray &fonticon)
{
    if (m_fonticon == fonticon)
        return;
    m_fonticon = fonticon;
    // Decoded once here, so that painting never decodes.
    m_picture = ImageItem::base64ToImage(fonticon);
    update();
    emit fonticonChanged(fonticon);
}

void FontIconItem::setFill(bool fill)
{
    if (m_fill == fill)
        return;
    m_fill = fill;
    update();
    emit fillChanged(fill);
}

void FontIconItem::paintPicture(QPainter *painter, const QRectF &rect, const QImage &picture) const
{
    if (picture.isNull())
        return;
    const QRectF target = ImageItem::targetRect(rect, picture.size(), m_fill);
    if (!target.isEmpty())
        painter->drawImage(target, picture);
}

void FontIconItem::paintItem(QPainter *painter, QRectF rect)
{
    paintPicture(painter, rect, m_picture);
}

void FontIconItem::paintItemForPrint(QPainter *painter, QRectF rect, double)
{
    // At exactly 180 degrees the printed icon takes a further half turn.
    if (rotation() == 180 && !m_picture.isNull()) {
        // The check is exact: a rotation of -180 or 540 prints the picture unturned, and the
        // turned copy is made anew on each print call.
        paintPicture(painter, rect,
                     m_picture.transformed(QTransform().rotate(180), Qt::SmoothTransformation));
        return;
    }
    paintPicture(painter, rect, m_picture);
}
