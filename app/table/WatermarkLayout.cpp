/*
 * Places watermark items on a label's paper and removes them again. watermarkTextRect measures the
 * text in a fixed font, and watermarkPositions turns that size and the paper's pixel size into one
 * centred position or a grid. addWatermarkItems stores the record on the paper, deletes the old
 * items and creates one WatermarkItem per position. Each item is set up from a shared
 * TextItemProperty and then fitted, coloured and turned.
 */
#include "WatermarkLayout.h"

#include "ExportFileScene.h"
#include "NumberGuard.h"
#include "PaperItem.h"
#include "TextItemProperty.h"
#include "UnitConversion.h"
#include "WatermarkItem.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QStyle>

namespace WatermarkLayout {

QRectF watermarkTextRect(const WatermarkProperty &property)
{
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    // A font size below 1 is measured as 1.
    font.setPointSize(std::max(1, property.fontSize));
    font.setWeight(QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QFontMetrics metrics(font);
    return QRectF(QApplication::style()->itemTextRect(metrics, QRect(), Qt::AlignLeft | Qt::AlignVCenter,
                                                      true, property.text));
}

QList<QPointF> watermarkPositions(const QSizeF &paperPixels, const QSizeF &text, bool tiled, double dpi)
{
    const double wp = paperPixels.width();
    const double hp = paperPixels.height();
    if (!tiled)
        return {QPointF((wp - text.width()) / 2, (hp - text.height()) / 2)};
    // s is 10 mm in pixels at the paper's dpi. Both grid directions use the same step, pitch.
    const double s = UnitConversion::mmToPixel(10, dpi);
    const double pitch = text.width() + s;
    // The rows divide by half the text width: the turned texts overlap less.
    const int rows =
        (hp > text.height() ? NumberGuard::truncated((hp - text.height()) / (text.width() / 2 + s) + 1) : 1) +
        1;
    const int columns = (wp > text.width() ? NumberGuard::truncated((wp - text.width()) / pitch + 1) : 1) + 1;
    QList<QPointF> positions;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            positions.append(QPointF(j * pitch, i * pitch));
    return positions;
}

void removeWatermarkItems(PaperItem *paper)
{
    if (!paper)
        return;
    for (QGraphicsItem *item : paper->getAllChildItems()) {
        QGraphicsObject *object = item->toGraphicsObject();
        // Watermark items are recognised only by their itemtype property, whatever their class.
        if (object && object->property("itemtype").toInt() == WatermarkItem::kItemType) {
            object->setParent(nullptr);
            delete item;
        }
    }
}

void removeWatermarkItems(ExportFileScene *scene)
{
    if (scene)
        removeWatermarkItems(scene->getPaperItem());
}

void addWatermarkItems(ExportFileScene *scene, const WatermarkProperty *property)
{
    if (scene && property)
        addWatermarkItems(scene->getPaperItem(), *property);
}

void addWatermarkItems(PaperItem *paper, const WatermarkProperty &property)
{
    if (!paper)
        return;
    paper->setWatermark(QVariant::fromValue(property));
    // Old items are removed before counting children for the z value, so they do not raise it.
    removeWatermarkItems(paper);
    const QRectF text = watermarkTextRect(property);
    TextItemProperty record;
    record.itemtype = WatermarkItem::kItemType;
    // One record serves every item; only the size and position change in the loop.
    record.zvalue = paper->getAllChildItems().size() + 1;
    record.textlist = QStringList{property.text};
    record.fontsize = property.fontSize;
    record.rotate = 0;
    record.alignment = 0;
    const double dpi = paper->property("dpi").toDouble();
    const QSizeF paperPixels(UnitConversion::mmToPixel(paper->w(), dpi),
                             UnitConversion::mmToPixel(paper->h(), dpi));
    for (const QPointF &position : watermarkPositions(paperPixels, text.size(), property.tiled != 0, dpi)) {
        auto *item = new WatermarkItem(paper);
        // Each item starts at its own default size. The fit-to-text alignment set below then sizes
        // the box to the text.
        const QSizeF size = item->getDefaultSize();
        record.w = size.width();
        record.h = size.height();
        record.l = position.x();
        record.t = position.y();
        item->initDataSourceText();
        item->initProperty(record, true);
        // Watermarks cannot be selected, moved or focused, and raise no out-of-paper warning.
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        item->setFlag(QGraphicsItem::ItemIsMovable, false);
        item->setFlag(QGraphicsItem::ItemIsFocusable, false);
        item->setOutOfPaperWarning(false);
        item->setZValue(0);
        if (paper->scene())
            paper->scene()->update();
        // Fits the box to the one-line text; the drawing keeps the record's alignment.
        item->setAlignment(TextItem::AlignFitToText);
        item->setTextColor(property.color);
        item->setAlpha(property.alpha);
        item->setAngle(property.angle);
    }
}

} // namespace WatermarkLayout
