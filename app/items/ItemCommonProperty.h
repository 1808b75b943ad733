#pragma once

// The fields every figure record starts with: kind, geometry in scene pixels,
// lock, the document's rotation anchor and the stacking value.
struct ItemCommonProperty
{
    explicit ItemCommonProperty(int kind) : itemtype(kind) {}

    int itemtype;
    double l = 0;
    double t = 0;
    double w = 0;
    double h = 0;
    bool lock = false;
    int rotateposition = 0; // read by the document reader only
    int zvalue = 0;
};
