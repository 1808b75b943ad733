#pragma once

#include <QMetaType>

// One PDF printing request: a page image per label, labels in colsNum
// columns. Pages minNum to maxNum (from 1, inclusive) print printNum times
// each, the copies of a page one after another.
struct PdfPrintParam
{
    int paperWidth = 0;  // whole millimetres, one label
    int paperHeight = 0; // whole millimetres
    int colsNum = 0;
    int colsMargin = 0; // gap between columns, whole millimetres
    int imageType = 0;  // 1 stretches the page over the label, else it is fitted and centred
    int minNum = 0;
    int maxNum = 0;
    int printNum = 0;
};

Q_DECLARE_METATYPE(PdfPrintParam)
