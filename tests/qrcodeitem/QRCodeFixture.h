#pragma once

#include "LabelFixture.h"
#include "PaperItem.h"
#include "QRCodeItem.h"
#include "QRCodeItemProperty.h"
#include "UnitConversion.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

// A two-dimensional code on the fixture's paper, set up from a record as the
// tool, paste and the document reader do; a module size is then chosen as in
// the panel, which brings the item to whole modules.
inline QRCodeItem *addQRCode(LabelFixture &label, int type, const QStringList &texts,
                             const QString &density = QString(), int level = 2, int version = 0)
{
    QRCodeItemProperty property;
    property.qrcodetype = type;
    property.textlist = texts;
    property.level = level;
    property.symbolversion = version;
    property.l = LabelFixture::px(2);
    property.t = LabelFixture::px(2);
    property.w = LabelFixture::px(12);
    property.h = LabelFixture::px(12);
    auto *item = new QRCodeItem(label.paper());
    item->initProperty(property);
    item->setDensity(density);
    return item;
}

// The item as it paints for print into a white picture at dotsPerMM, its
// target `margin` dots in from every edge.
inline QImage paintForPrint(QRCodeItem *item, double dotsPerMM, int margin = 16)
{
    const double dpi = item->paperDpi();
    const double w = UnitConversion::itemPixelToMM(item->w(), dpi) * dotsPerMM;
    const double h = UnitConversion::itemPixelToMM(item->h(), dpi) * dotsPerMM;
    QImage image(int(w + 0.999) + 2 * margin, int(h + 0.999) + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    item->paintItemForPrint(&painter, QRectF(margin, margin, w, h), dotsPerMM);
    painter.end();
    return image;
}

// The item as the design view paints it, selection and warnings included,
// at one picture pixel per scene pixel.
inline QImage paintOnScreen(QRCodeItem *item)
{
    const QRectF bounds = item->boundingRect().adjusted(-4, -4, 4, 4);
    QImage image(bounds.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

inline int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}
