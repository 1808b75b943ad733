#pragma once

#include <QPointF>
#include <QSizeF>

// What one mouse step on a resize handle asks of an item.
struct ResizeRequest
{
    int itemtype = 0;
    int handle = 0; // BaseItem::Handle
    QPointF local;  // pointer movement in the item's own axes
    double w = 0;
    double h = 0;
    bool shift = false;  // the modifiers are exactly Shift
    bool mirror = false; // "hormirror"
    int alignment = 0;
    int qrcodetype = 0;
};

// The answer: the new size, how far the top-left corner moves along the item's
// axes so that the opposite side stays put, and the checks made before.
struct ResizePlan
{
    QSizeF size;
    QPointF offset;
    bool guarded = false; // refused unless the guarded sides stay above the minimum
    QSizeF guardSize;     // the sides the guard compares
    bool guardWidth = false;
    bool guardHeight = false;
    bool askWidth = false; // acceptWidthChange before the width changes
    bool askWidthFirst = false;
    double widthChange = 0;
    bool askHeight = false; // acceptHeightChange; then the height follows the re-read size
    double heightChange = 0;
};

// False when the handle does nothing for this item.
bool planResize(const ResizeRequest &request, ResizePlan &plan);
