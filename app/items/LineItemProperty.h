/*
 * The stored record of a line: common fields plus stroke style and the start, angle, length and
 * end values.
 */
#pragma once

#include "ItemCommonProperty.h"

struct LineItemProperty : ItemCommonProperty
{
    LineItemProperty() : ItemCommonProperty(1) {}

    int linetype = 0;
    double linewidth = 0.5; // millimetres
    int rotate = 0;
    double lineStartX = 0;
    double lineStartY = 0;
    double lineAngle = 0;
    double lineLength = 0;
    double lineEndX = 0;
    double lineEndY = 0;
};
