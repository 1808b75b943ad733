#pragma once

#include <QMetaType>
#include <QString>

// The settings of a label's watermark, as the watermark dialog edits them and
// an export applies them.
struct WatermarkProperty
{
    QString text;
    QString color = QStringLiteral("#000000");
    int alpha = 24;  // opacity in percent
    int angle = 330; // degrees, clockwise on the screen
    int fontSize = 16;
    int tiled = 0; // 0: one centred watermark; otherwise a grid over the label
    bool flag = false;
};

Q_DECLARE_METATYPE(WatermarkProperty)
