#pragma once

#include "TableCellProperty.h"

// Every parameter of a table, as the table tool, the document reader and paste
// hand it over.
struct TableItemProperty
{
    int itemtype = 12;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    bool lock = false;
    int rotateposition = 0; // carried for the document; a table does not apply it
    int zvalue = 0;
    int rotate = 0;
    double tablelinewidth = 0.5;
    int row = 0;
    int column = 0;
    TableCellGrid cells;
};
