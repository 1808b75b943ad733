/*
 * Turns a drag on an item's resize handle into a plan. A plan holds a new size, an offset for the
 * item's origin, which sides to guard, and whether to ask the item for a width or height change.
 * planResize picks a plan by item type, and the special plans build on the general table.
 */
#include "ResizePlan.h"

#include "BaseItem.h"

#include <cmath>

namespace {

// The rule every item follows unless its kind says otherwise:
// W = w + a·lx, H = h + b·ly, offset (c·lx, d·ly).
struct GeneralRule
{
    int a, b, c, d;
    bool guarded;
};

// Rows are indexed by handle value, so their order must follow the handles. guarded is true
// exactly where c or d moves the origin. E.g. TopLeft with w 40, h 30 and a drag of (5, 3) gives
// 35×27, offset (5, 3).
const GeneralRule kGeneralRules[] = {
    /* TopLeft */ {-1, -1, 1, 1, true},
    /* BottomRight */ {1, 1, 0, 0, false},
    /* BottomLeft */ {-1, 1, 1, 0, true},
    /* TopRight */ {1, -1, 0, 1, true},
    /* TopMiddle */ {0, -1, 0, 1, true},
    /* BottomMiddle */ {0, 1, 0, 0, false},
    /* LeftMiddle */ {-1, 0, 1, 0, true},
    /* RightMiddle */ {1, 0, 0, 0, false},
};

bool isCorner(int handle)
{
    return handle <= BaseItem::TopRight;
}

bool isLeft(int handle)
{
    return handle == BaseItem::TopLeft || handle == BaseItem::BottomLeft || handle == BaseItem::LeftMiddle;
}

bool isTop(int handle)
{
    return handle == BaseItem::TopLeft || handle == BaseItem::TopRight || handle == BaseItem::TopMiddle;
}

void setGuard(ResizePlan &plan, bool guarded, const QSizeF &sides, bool width, bool height)
{
    plan.guarded = guarded;
    plan.guardSize = sides;
    plan.guardWidth = width;
    plan.guardHeight = height;
}

void planGeneral(const ResizeRequest &r, ResizePlan &plan)
{
    GeneralRule rule = kGeneralRules[r.handle];
    const bool sideEdge = r.handle == BaseItem::LeftMiddle || r.handle == BaseItem::RightMiddle;
    // Mirroring flips only the side edges' width direction; corners and the top and bottom edges
    // keep the table sign.
    if (sideEdge && r.mirror)
        rule.a = -rule.a;
    plan.size = QSizeF(r.w + rule.a * r.local.x(), r.h + rule.b * r.local.y());
    plan.offset = QPointF(rule.c * r.local.x(), rule.d * r.local.y());
    setGuard(plan, rule.guarded, plan.size, rule.a != 0, rule.b != 0);
}

// A corner that keeps the item square: the side follows the width.
void planSquareCorner(const ResizeRequest &r, ResizePlan &plan)
{
    // E.g. TopRight with w 40, h 30 and an x drag of 10 gives side 50 and offset (0, -20), so the
    // bottom edge stays put.
    const double side = isLeft(r.handle) ? r.w - r.local.x() : r.w + r.local.x();
    plan.size = QSizeF(side, side);
    plan.offset = QPointF(isLeft(r.handle) ? r.local.x() : 0, isTop(r.handle) ? r.h - side : 0);
    setGuard(plan, kGeneralRules[r.handle].guarded, plan.size, true, true);
}

// A corner that keeps the proportion: the width as in the general rule, the
// height after it.
void planProportionalCorner(const ResizeRequest &r, ResizePlan &plan)
{
    planGeneral(r, plan);
    const double width = plan.size.width();
    // A zero width keeps the old height instead of dividing by zero. E.g. BottomRight with w 40, h
    // 30 and an x drag of 8 gives 48×36.
    const double height = r.w != 0 ? width * r.h / r.w : r.h;
    plan.size = QSizeF(width, height);
    plan.offset = QPointF(isLeft(r.handle) ? r.local.x() : 0, isTop(r.handle) ? r.h - height : 0);
    setGuard(plan, r.handle != BaseItem::BottomRight, plan.size, true, true);
}

void planTriangle(const ResizeRequest &r, ResizePlan &plan)
{
    planGeneral(r, plan);
    if (r.shift && isCorner(r.handle)) {
        // The height becomes the width times cos 30°, e.g. 40 wide gives about 34.64. The offset
        // stays as the general rule set it.
        plan.size.setHeight(plan.size.width() * std::cos(30.0 * M_PI / 180.0));
        setGuard(plan, plan.guarded, plan.size, true, true);
    }
}

// A text fitted to its one line of text: the corners change the height, the
// width follows the font.
bool planFittedText(const ResizeRequest &r, ResizePlan &plan)
{
    if (!isCorner(r.handle)) {
        planGeneral(r, plan);
        return true;
    }
    // An empty side leaves no proportion to keep, so the corner drag is refused.
    if (r.w == 0 || r.h == 0)
        return false;
    // Mirrored drags count the other way for the sizes, but the offset's x below still uses the
    // raw drag.
    const double lx = r.mirror ? -r.local.x() : r.local.x();
    const double ly = r.mirror ? -r.local.y() : r.local.y();
    const double side = isLeft(r.handle) ? r.w - lx : r.w + lx;
    const double scaled = side * r.h / r.w;
    // Bottom-right scales both sides from the height alone and moves nothing, so it needs no
    // guard.
    if (r.handle == BaseItem::BottomRight) {
        const double height = r.h + ly;
        plan.size = QSizeF(height * r.w / r.h, height);
        plan.offset = QPointF();
        setGuard(plan, false, plan.size, false, false);
        return true;
    }
    const double height = isTop(r.handle) ? r.h - ly : r.h + ly;
    plan.size = QSizeF(r.w, height);
    plan.offset = QPointF(isLeft(r.handle) ? r.local.x() : 0, isTop(r.handle) ? r.h - scaled : 0);
    setGuard(plan, true, QSizeF(side, scaled), true, true);
    return true;
}

void askWidth(ResizePlan &plan, double w, bool first)
{
    plan.askWidth = true;
    plan.askWidthFirst = first;
    // Positive when the plan widens the item, negative when it narrows it.
    plan.widthChange = plan.size.width() - w;
}

void planBarcode(const ResizeRequest &r, ResizePlan &plan)
{
    if (r.shift && isCorner(r.handle))
        planProportionalCorner(r, plan);
    else
        planGeneral(r, plan);
    const bool changesWidth =
        isCorner(r.handle) || r.handle == BaseItem::LeftMiddle || r.handle == BaseItem::RightMiddle;
    // Top and bottom edges leave the width alone and ask nothing; only corners set askWidthFirst.
    if (changesWidth)
        askWidth(plan, r.w, isCorner(r.handle));
}

void planTwoDimensionalCode(const ResizeRequest &r, ResizePlan &plan)
{
    const bool pdf417 = r.qrcodetype == 55;
    // Codes other than pdf417 go through the square plan on every handle, edges included, and
    // always report the width change.
    if (!pdf417) {
        planSquareCorner(r, plan);
        askWidth(plan, r.w, false);
        return;
    }
    if (isCorner(r.handle)) {
        planProportionalCorner(r, plan);
        askWidth(plan, r.w, false);
    } else if (r.handle == BaseItem::LeftMiddle || r.handle == BaseItem::RightMiddle) {
        planGeneral(r, plan);
        askWidth(plan, r.w, false);
    } else {
        planGeneral(r, plan);
        plan.askHeight = true;
        // Dragging a top edge up counts as growth, with the same sign as dragging the bottom edge
        // down.
        plan.heightChange = isTop(r.handle) ? -r.local.y() : r.local.y();
    }
}

} // namespace

bool planResize(const ResizeRequest &r, ResizePlan &plan)
{
    // A handle outside the table yields false before the table is indexed.
    if (r.handle < BaseItem::TopLeft || r.handle > BaseItem::RightMiddle)
        return false;
    switch (r.itemtype) {
    case 11: // a group only moves
        return false;
    case 2:
    case 3:
    case 9:
        if (r.shift && isCorner(r.handle))
            planSquareCorner(r, plan);
        else
            planGeneral(r, plan);
        return true;
    case 4:
        planTriangle(r, plan);
        return true;
    case 5:
        if (r.handle == BaseItem::LeftMiddle || r.handle == BaseItem::RightMiddle) {
            planGeneral(r, plan);
            return true;
        }
        // Side edges always resize. Other handles resize only when alignment is 4, and even then a
        // fitted-text corner can still refuse.
        return r.alignment == 4 && planFittedText(r, plan);
    case 6:
    case 10:
        if (isCorner(r.handle))
            planProportionalCorner(r, plan);
        else
            planGeneral(r, plan);
        return true;
    case 7:
        planBarcode(r, plan);
        return true;
    case 8:
        planTwoDimensionalCode(r, plan);
        return true;
    default:
        planGeneral(r, plan);
        return true;
    }
}
