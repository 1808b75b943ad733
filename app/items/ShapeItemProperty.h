#pragma once

#include "ItemCommonProperty.h"

// Stroke and fill of the ellipse and the triangle, which carry the same fields.
struct ShapeItemProperty : ItemCommonProperty
{
    explicit ShapeItemProperty(int kind) : ItemCommonProperty(kind) {}

    int linetype = 0;
    double linewidth = 0.5; // millimetres
    int rotate = 0;
    int pattern = 0; // a drawn shape starts unfilled
};
