#include "KeyboardSteps.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "ItemMotion.h"
#include "PaperItem.h"
#include "UnitConversion.h"

#include <QGraphicsTextItem>
#include <array>
#include <cmath>

namespace {

bool paperTurned(const GraphicsScene &scene)
{
    const PaperItem *paper = scene.getPaperItem();
    return paper && paper->property("rotate").toInt() != 0;
}

double stepPixels(const GraphicsScene &scene, double millimetres)
{
    const PaperItem *paper = scene.getPaperItem();
    return UnitConversion::itemMMToPixel(millimetres, paper ? paper->property("dpi").toDouble() : 0.0);
}

// Sine and cosine of a turn in degrees, exact at the quarter turns, so that a
// step across a turned item leaves the other side exactly as it was.
std::pair<double, double> sineCosine(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    auto clean = [](double value) { return std::abs(value) < 1e-12 ? 0.0 : value; };
    return {clean(std::sin(a)), clean(std::cos(a))};
}

// How the width and the height of an item turned by a change with a
// Shift+arrow step s: dw = (wc·cos + ws·sin)·s, dh = (hc·cos + hs·sin)·s.
struct ResizeRow
{
    QPointF direction;
    bool turned;
    std::array<double, 4> factors; // wc, ws, hc, hs
};

const ResizeRow kResizeRows[] = {
    {{0, -1}, false, {0, -1, -1, 0}}, {{0, 1}, false, {0, 1, 1, 0}},   {{-1, 0}, false, {-1, 0, 0, 1}},
    {{1, 0}, false, {1, 0, 0, -1}},   {{0, -1}, true, {-1, 0, 0, -1}}, {{0, 1}, true, {1, 0, 0, 1}},
    {{-1, 0}, true, {0, -1, 1, 0}},   {{1, 0}, true, {0, 1, -1, 0}},
};

const ResizeRow *resizeRow(const QPointF &direction, bool turned)
{
    for (const ResizeRow &row : kResizeRows)
        if (row.direction == direction && row.turned == turned)
            return &row;
    return nullptr;
}

} // namespace

bool KeyboardSteps::isSteppable(const QGraphicsItem *item)
{
    return item && item->type() != QGraphicsTextItem::Type && !ItemMotion::isLocked(item);
}

QPointF KeyboardSteps::sceneOffset(const QPointF &direction, bool turned)
{
    // The turned view shows scene x downwards and scene y leftwards.
    return turned ? QPointF(direction.y(), -direction.x()) : direction;
}

void KeyboardSteps::move(GraphicsScene &scene, const QPointF &direction, double millimetres)
{
    const QPointF offset = sceneOffset(direction, paperTurned(scene)) * stepPixels(scene, millimetres);
    for (QGraphicsItem *item : scene.selectedItems())
        if (isSteppable(item))
            ItemMotion::moveBy(item, offset);
    scene.update();
}

void KeyboardSteps::resize(GraphicsScene &scene, const QPointF &direction, double millimetres)
{
    const ResizeRow *row = resizeRow(direction, paperTurned(scene));
    if (!row)
        return;
    const double s = stepPixels(scene, millimetres);
    for (QGraphicsItem *item : scene.selectedItems()) {
        auto *labelItem = qobject_cast<BaseItem *>(item->toGraphicsObject());
        if (!labelItem || !isSteppable(item))
            continue;
        const auto [sine, cosine] = sineCosine(labelItem->rotation());
        const auto &f = row->factors;
        const double w = labelItem->w() + (f[0] * cosine + f[1] * sine) * s;
        const double h = labelItem->h() + (f[2] * cosine + f[3] * sine) * s;
        labelItem->moveAndResize(QRectF(0, 0, w, h));
    }
    scene.update();
}

void KeyboardSteps::selectNext(GraphicsScene &scene)
{
    const PaperItem *paper = scene.getPaperItem();
    if (!paper)
        return;
    const QList<QGraphicsItem *> items = paper->getAllChildItems();
    if (items.isEmpty())
        return;
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    // The stacking values run 1 … n in list order, so an item's value is the
    // index of the item after it.
    int next = 0;
    for (QGraphicsItem *item : selected) {
        next = std::max(next, int(item->zValue()));
        item->setSelected(false);
    }
    if (next < 0 || next >= items.size())
        next = 0;
    items.at(next)->setSelected(true);
}
