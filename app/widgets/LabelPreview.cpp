/*
 * Keeps the label settings in a map of known keys and rebuilds the whole drawing on every change
 * of property, shape, unit or size. redraw() scales the labels so that the larger of the grid's
 * total width or height fills 70% of the view. It then resizes the blue sheet and deletes all of
 * its children. Last it adds one Privewitem per label plus a width bracket and a height bracket.
 * Wheel events are accepted without being passed on, so the view does not scroll with the wheel.
 */
#include "LabelPreview.h"

#include "PreviewBracket.h"
#include "Privewitem.h"
#include "Privewpaper.h"
#include "PrivewpaperRight.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QWheelEvent>

LabelPreview::LabelPreview(QWidget *parent)
    : QGraphicsView(parent), m_unit(QLatin1String(PreviewBracket::millimetres))
{
    setScene(new QGraphicsScene(this));
    setDragMode(QGraphicsView::NoDrag);

    m_sheet = new QGraphicsRectItem(0, 0, 400, 400);
    m_sheet->setPen(Qt::NoPen);
    m_sheet->setBrush(QBrush(QColor(QStringLiteral("#00599C")), Qt::SolidPattern));
    scene()->addItem(m_sheet);
    centerOn(m_sheet);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // These entries fix which keys onLabelPropertyChanged will accept; a key missing here can
    // never be set.
    m_properties = {
        {QStringLiteral("width"), 40},          {QStringLiteral("height"), 30},
        {QStringLiteral("column"), 1},          {QStringLiteral("row"), 1},
        {QStringLiteral("columnspace"), 2},     {QStringLiteral("rowspace"), 2},
        {QStringLiteral("marginleft"), 0},      {QStringLiteral("margintop"), 0},
        {QStringLiteral("bgcolor"), QString()}, {QStringLiteral("bgimg"), QImage()},
    };
}

void LabelPreview::onLabelPropertyChanged(QMap<QString, QVariant> &changes)
{
    // Only keys already in the map are copied, so unknown keys are dropped without notice.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        if (m_properties.contains(change.key()))
            m_properties[change.key()] = change.value();
    }
    redraw();
}

void LabelPreview::setRectshape(int shape)
{
    m_shape = shape;
    redraw();
}

void LabelPreview::setUnit(const QString &unit)
{
    m_unit = unit;
    redraw();
}

void LabelPreview::resizeEvent(QResizeEvent *)
{
    redraw();
}

void LabelPreview::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void LabelPreview::redraw()
{
    const double labelMmWidth = m_properties.value(QStringLiteral("width")).toDouble();
    const double labelMmHeight = m_properties.value(QStringLiteral("height")).toDouble();
    const int columns = m_properties.value(QStringLiteral("column")).toInt();
    const int rows = m_properties.value(QStringLiteral("row")).toInt();
    const double columnGapMm = m_properties.value(QStringLiteral("columnspace")).toDouble();
    const double rowGapMm = m_properties.value(QStringLiteral("rowspace")).toDouble();
    const QString color = m_properties.value(QStringLiteral("bgcolor")).toString();
    const QImage picture = m_properties.value(QStringLiteral("bgimg")).value<QImage>();

    // A size of 0 (while the user retypes it) has no scale: keep the last drawing.
    if (columns <= 0 || rows <= 0 || !(labelMmWidth > 0) || !(labelMmHeight > 0))
        return;

    double labelWidth, labelHeight, scale;
    // The scale comes from whichever grid dimension is larger. Example: 2 columns of 40 mm (80)
    // against 3 rows of 30 mm (90) chooses height. In a 300 px high view each label becomes 70 px
    // high, the scale is about 2.33 px per mm, and each label is about 93.3 px wide.
    if (columns * labelMmWidth > rows * labelMmHeight) {
        labelWidth = width() * 0.7 / columns;
        scale = labelWidth / labelMmWidth;
        labelHeight = scale * labelMmHeight;
    } else {
        labelHeight = height() * 0.7 / rows;
        scale = labelHeight / labelMmHeight;
        labelWidth = scale * labelMmWidth;
    }
    const double columnGap = scale * columnGapMm;
    const double rowGap = scale * rowGapMm;

    // The extra 10 px makes a border round the grid. The left and top offsets below come out at
    // about 5 px. Example: a sheet width of 196.6 gives int(186.6) = 186, and (196.6 - 186) * 0.5
    // = 5.3, truncated to 5.
    const double sheetWidth = (columns - 1) * columnGap + columns * labelWidth + 10;
    const double sheetHeight = (rows - 1) * rowGap + rows * labelHeight + 10;
    m_sheet->setRect(m_sheet->x(), m_sheet->y(), sheetWidth, sheetHeight);
    // The scene rect extends 40 px beyond each side of the sheet, which leaves room for the height
    // bracket drawn 20 px left of the labels.
    setSceneRect(m_sheet->x() - 40, m_sheet->y(), sheetWidth + 80, sheetHeight);

    const QRectF sheetRect = m_sheet->rect();
    const int left = int((sheetRect.width() - int(sheetWidth - 10)) * 0.5);
    const int top = int((sheetRect.height() - int(sheetHeight - 10)) * 0.5);

    // All children of the sheet, labels and brackets alike, are removed so that each redraw starts
    // from an empty sheet.
    for (QGraphicsItem *child : m_sheet->childItems()) {
        scene()->removeItem(child);
        delete child;
    }

    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            auto *label = new Privewitem(m_sheet);
            label->setRect(column * labelWidth + left + column * columnGap,
                           row * labelHeight + top + row * rowGap, labelWidth, labelHeight);
            label->setShape(m_shape);
            label->setColorName(color);
            label->setPicture(picture);
        }
    }

    auto *widthBracket = new Privewpaper(m_sheet);
    // The width bracket sits 20 px above the first label and spans its width. Its gap rect lies
    // just under the first row and spans the first column gap.
    widthBracket->setRect(left, top - 20, labelWidth, 10);
    widthBracket->setUnit(m_unit);
    widthBracket->setWidthValue(labelMmWidth);
    widthBracket->setColumnCount(columns);
    widthBracket->setColumnGap(columnGapMm);
    widthBracket->setGapRect(QRectF(left + labelWidth, top + 5 + labelHeight, columnGap, 10));

    auto *heightBracket = new PrivewpaperRight(m_sheet);
    // The height bracket sits 20 px left of the first column and spans the height of one label.
    heightBracket->setRect(left - 20, top, 10, labelHeight);
    heightBracket->setUnit(m_unit);
    heightBracket->setHeightValue(labelMmHeight);

    centerOn(m_sheet);
}
