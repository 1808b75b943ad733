/*
 * An ellipse's record: the shared shape record, constructed with the value 3.
 */
#pragma once

#include "ShapeItemProperty.h"

struct EllipseItemProperty : ShapeItemProperty
{
    EllipseItemProperty() : ShapeItemProperty(3) {}
};
