#pragma once

#include "BarcodeItem.h"
#include "BarcodeItemProperty.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "UnitConversion.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

// A barcode on the fixture's paper, set up from a record as the tool and the
// document reader do.
inline BarcodeItem *addBarcode(LabelFixture &label, int id, const QStringList &texts,
                               const QString &density = QString(), double heightMM = 12)
{
    BarcodeItemProperty property;
    property.barcodetype = id;
    property.textlist = texts;
    property.density = density;
    property.l = LabelFixture::px(2);
    property.t = LabelFixture::px(2);
    property.w = LabelFixture::px(20);
    property.h = LabelFixture::px(heightMM);
    auto *item = new BarcodeItem(label.paper());
    item->initProperty(property);
    return item;
}

// The item as it paints for output into a white picture at `dotsPerMM`, with
// `margin` white dots around the target; the target is `width` dots wide, or
// the item's own width when 0.
inline QImage paintForOutput(BarcodeItem *item, double dotsPerMM, int margin, double width = 0)
{
    const double dpi = item->paperDpi();
    const double w = width > 0 ? width : UnitConversion::itemPixelToMM(item->w(), dpi) * dotsPerMM;
    const double h = UnitConversion::itemPixelToMM(item->h(), dpi) * dotsPerMM;
    QImage image(int(w + 0.999) + 2 * margin, int(h + 0.999) + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->paintItemForPrint(&painter, QRectF(margin, margin, w, h), dotsPerMM);
    painter.end();
    return image;
}
