/*
 * A shape record built with the value 4, adding no fields.
 */
#pragma once

#include "ShapeItemProperty.h"

struct TriangleItemProperty : ShapeItemProperty
{
    TriangleItemProperty() : ShapeItemProperty(4) {}
};
