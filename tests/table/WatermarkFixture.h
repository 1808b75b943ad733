#pragma once

#include "ExportFileScene.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PreviewScene.h"
#include "WatermarkItem.h"
#include "WatermarkProperty.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <cmath>

// A 40 × 30 mm label at 96 dpi on a preview scene, shown in a view.
class WatermarkLabel
{
public:
    static constexpr double kDpi = 96.0;

    WatermarkLabel()
    {
        m_view.resize(400, 300);
        m_view.show();
        PaperProperty paper;
        paper.dpi = kDpi;
        paper.fontdpi = kDpi;
        m_scene = createPreviewScene(&m_view, paper);
    }

    QGraphicsView &view() { return m_view; }
    ExportFileScene *scene() const { return m_scene; }
    PaperItem *paper() const { return m_scene->getPaperItem(); }

    QList<WatermarkItem *> watermarks() const
    {
        QList<WatermarkItem *> items;
        for (QGraphicsItem *item : paper()->getAllChildItems())
            if (auto *watermark = qobject_cast<WatermarkItem *>(item->toGraphicsObject()))
                items.append(watermark);
        return items;
    }

private:
    QGraphicsView m_view;
    ExportFileScene *m_scene = nullptr;
};

inline WatermarkProperty watermarkRecord(const QString &text, int tiled = 0)
{
    WatermarkProperty property;
    property.text = text;
    property.tiled = tiled;
    return property;
}

// The item's screen painting alone, on a transparent picture of the item's size.
inline QImage paintOnScreen(WatermarkItem *item)
{
    QImage image(int(std::ceil(item->w())), int(std::ceil(item->h())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paintItem(&painter, QRectF(0, 0, item->w(), item->h()));
    return image;
}

// The item's output painting onto a target of the given size.
inline QImage paintForOutput(WatermarkItem *item, const QSizeF &target)
{
    QImage image(int(std::ceil(target.width())), int(std::ceil(target.height())),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paintItemForPrint(&painter, QRectF(QPointF(0, 0), target), 1);
    return image;
}

// The rectangle of every pixel drawn at all; null for a clear picture.
inline QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The most opaque pixel (the first of them).
inline QPoint strongestPixel(const QImage &image)
{
    QPoint strongest(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(image.pixel(strongest)))
                strongest = QPoint(x, y);
    return strongest;
}
