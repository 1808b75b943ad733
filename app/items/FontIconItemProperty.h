#pragma once

#include <QByteArray>

struct FontIconItemProperty
{
    int itemtype = 10;
    double l = 0;
    double t = 0;
    double w = 0;
    double h = 0;
    bool lock = false;
    int rotateposition = 0; // read by the document reader only
    int zvalue = 0;
    int rotate = 0;
    bool fill = false;
    QByteArray fonticon; // the icon's PNG, Base64
};
