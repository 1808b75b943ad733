#pragma once

#include "WatermarkProperty.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class PaperItem;

// Puts a label's watermark items on its paper and takes them off again.
namespace WatermarkLayout {

// The size of the watermark text as the grid measures it.
QRectF watermarkTextRect(const WatermarkProperty &property);
// Where the watermarks go, in pixels from the paper's top-left: one centred,
// or a grid whose pitch is the text width plus 10 mm both ways.
QList<QPointF> watermarkPositions(const QSizeF &paperPixels, const QSizeF &text, bool tiled, double dpi);
// Replaces the paper's watermark items by those of the record.
void addWatermarkItems(PaperItem *paper, const WatermarkProperty &property);
void removeWatermarkItems(PaperItem *paper);

} // namespace WatermarkLayout
