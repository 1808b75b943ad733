#pragma once

#include <QMetaType>
#include <QString>

// The parameters of one picture-printing job: every picture fills one label,
// pictures minNum to maxNum (from 1, inclusive) of the list print printNum
// times each, colsNum labels side by side.
struct PrintImageParam
{
    // Print method 0: the driver queue's name; 1: the USB printer's device path.
    QString printer;
    int printMethod = 0; // 0 driver, 1 commands over USB
    int paperWidth = 0;  // whole millimetres
    int paperHeight = 0; // whole millimetres
    int colsNum = 0;
    int colsMargin = 0; // gap between columns, whole millimetres
    int rotate = 0;     // degrees; 90 also turns the label cell on the driver path
    int imageType = 0;  // 1 stretches the picture over the label, else it is fitted and centred
    int minNum = 0;
    int maxNum = 0;
    int printNum = 0; // copies of each picture, one after another
};

Q_DECLARE_METATYPE(PrintImageParam)
