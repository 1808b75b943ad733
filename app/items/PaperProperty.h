#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>

// The paper settings of one label: what the new-label dialog edits, the paper
// item applies and the document keeps. A default record is a new label.
// Sizes are millimetres unless noted.
struct PaperProperty
{
    double w = 40.0;
    double h = 30.0;
    int colcount = 1;
    double colspacing = 2.0;
    double horoffset = 0.0;
    double veroffset = 0.0;
    bool moreselect = false;
    int shapeindex = 1; // 0 rectangle, 1 rounded rectangle, 2 ellipse
    int rotate = 0;     // degrees
    double zoomfactor = 1.0;
    QString version = QStringLiteral("3.2.5");
    QString source = QStringLiteral("pc");
    double dpi = 102.0;    // screen pixels per inch for millimetre conversions
    double fontdpi = 96.0; // pixels per inch for font sizes
    QString databasefile;
    QString excelurl;
    QString excelid;
    QString excelhash;
    QString excelpath;
    QString bgurl;
    QString background;
    QString bgcolor = QStringLiteral("#ffffff");
    QImage backgroundImage;
    int printerdpi = 203;

    bool operator==(const PaperProperty &other) const;
    bool operator!=(const PaperProperty &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(PaperProperty)
