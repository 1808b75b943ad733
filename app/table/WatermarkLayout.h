#pragma once

#include "WatermarkProperty.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class ExportFileScene;
class PaperItem;

// Puts a label's watermark items on its paper and takes them off again.
namespace WatermarkLayout {

// The size of the watermark text as the grid measures it.
QRectF watermarkTextRect(const WatermarkProperty &property);
// Where the watermarks go, in pixels from the paper's top-left: one centred,
// or a grid whose pitch is the text width plus 10 mm both ways.
QList<QPointF> watermarkPositions(const QSizeF &paperPixels, const QSizeF &text, bool tiled, double dpi);

// Replaces the watermark items of the scene's paper by those of the record,
// which the paper keeps as its "watermark"; nothing without a scene, a paper
// or a record.
void addWatermarkItems(ExportFileScene *scene, const WatermarkProperty *property);
// Deletes every watermark item under the scene's paper; nothing without one.
void removeWatermarkItems(ExportFileScene *scene);

// The same on a paper itself.
void addWatermarkItems(PaperItem *paper, const WatermarkProperty &property);
void removeWatermarkItems(PaperItem *paper);

} // namespace WatermarkLayout
