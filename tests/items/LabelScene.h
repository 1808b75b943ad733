#pragma once

#include "PaperItem.h"
#include "PaperProperty.h"
#include "UnitConversion.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

// A label as the print and export scenes hold one: a plain scene with a paper
// of the given size, no design scene current. Lengths of the helpers are
// millimetres on the paper.
class LabelScene
{
public:
    static constexpr double kDpi = 96.0;

    explicit LabelScene(double widthMM = 40, double heightMM = 30, int shape = 1, int rotate = 0)
        : m_scene(std::make_unique<QGraphicsScene>())
    {
        PaperProperty record;
        record.w = widthMM;
        record.h = heightMM;
        record.shapeindex = shape;
        record.rotate = rotate;
        record.dpi = kDpi;
        record.fontdpi = kDpi;
        m_paper = new PaperItem;
        m_scene->addItem(m_paper);
        m_paper->setPaperProperty(record);
    }

    QGraphicsScene *scene() const { return m_scene.get(); }
    PaperItem *paper() const { return m_paper; }

    static double px(double mm) { return UnitConversion::itemMMToPixel(mm, kDpi); }
    static double mm(double px) { return px * 25.4 / kDpi; }

    // Fills the record's geometry from a rectangle in millimetres and applies it
    // to a new item of the kind.
    template <class Item, class Record>
    Item *add(Record record, const QRectF &mmRect, QGraphicsItem *parent = nullptr) const
    {
        record.l = px(mmRect.x());
        record.t = px(mmRect.y());
        record.w = px(mmRect.width());
        record.h = px(mmRect.height());
        auto *item = new Item(parent ? parent : m_paper);
        item->initProperty(record);
        return item;
    }

    // A picture of one colour as the Base64 PNG the items keep.
    static QByteArray solidPngBase64(const QSize &size, const QColor &colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        return pngBase64(picture);
    }
    static QByteArray pngBase64(const QImage &picture)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes.toBase64();
    }

private:
    std::unique_ptr<QGraphicsScene> m_scene;
    PaperItem *m_paper = nullptr;
};

// Where a printer picture should be black, worked out from the geometry alone,
// in millimetres on the paper.
using InkedAt = std::function<bool(const QPointF &mm)>;

struct DotComparison
{
    int blackDots = 0;
    int expectedBlackDots = 0;
    int differences = 0;
};

// Compares every dot of a 1-bit picture of the paper with the geometry: a dot
// should be black when its centre is inked. The scene is drawn into the
// picture at one ratio for both axes, centred. A difference is allowed only on
// an outline, where a neighbouring dot of the reference differs.
inline DotComparison compareDots(const QImage &image, const QSizeF &paperPixels, double dpi,
                                 const InkedAt &inked)
{
    const double ratio = std::min(image.width() / paperPixels.width(), image.height() / paperPixels.height());
    const double offsetX = (image.width() - paperPixels.width() * ratio) / 2;
    const double offsetY = (image.height() - paperPixels.height() * ratio) / 2;
    auto reference = [&](int x, int y) {
        const QPointF pixels((x + 0.5 - offsetX) / ratio, (y + 0.5 - offsetY) / ratio);
        return inked(pixels * 25.4 / dpi);
    };
    DotComparison result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool black = qGray(image.pixel(x, y)) < 128;
            const bool expected = reference(x, y);
            result.blackDots += black ? 1 : 0;
            result.expectedBlackDots += expected ? 1 : 0;
            if (black == expected)
                continue;
            bool onOutline = false;
            for (int ny = y - 1; ny <= y + 1 && !onOutline; ++ny)
                for (int nx = x - 1; nx <= x + 1 && !onOutline; ++nx)
                    onOutline = reference(nx, ny) != expected;
            if (!onOutline)
                ++result.differences;
        }
    }
    return result;
}
