#pragma once

#include "ItemCommonProperty.h"

struct RectItemProperty : ItemCommonProperty
{
    RectItemProperty() : ItemCommonProperty(2) {}

    int linetype = 0;
    double linewidth = 0.5; // millimetres
    int rotate = 0;
    int pattern = 0; // a drawn shape starts unfilled
    double radius = 0;
};
