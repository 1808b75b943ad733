#pragma once

// The record a group is rebuilt from: geometry in scene pixels, rotation in
// whole degrees.
struct GroupItemProperty
{
    int itemtype = 11;
    double l = 0;
    double t = 0;
    double w = 0;
    double h = 0;
    bool lock = false;
    int rotateposition = 0; // read by the document reader only
    int zvalue = 0;
    int rotate = 0;
};
