/*
 * Defaults for a new barcode wherever a field is not overridden. There is one sample text segment,
 * and each per-segment list starts with exactly one entry to match it.
 */
#pragma once

#include "ItemCommonProperty.h"

#include <QList>
#include <QString>
#include <QStringList>

// Everything a barcode item is set up from, by its tool and by the document
// reader alike. Geometry in scene pixels, offsets and narrow bar in mm.
struct BarcodeItemProperty : ItemCommonProperty
{
    BarcodeItemProperty() : ItemCommonProperty(7) {}

    int rotate = 0; // degrees
    bool firstcreate = false;
    QString fontfamily = QStringLiteral("微软雅黑");
    double fontsize = 6.0; // points
    bool fontbold = false;
    bool fontitalic = false;
    bool fontunderline = false;
    bool fontstrikeout = false;
    int barcodetype = 20;
    // textposition 0 puts the text below the bars, 1 above them, and 2 shows no text. For
    // alignment, 3 justifies the text by letter spacing; both rules follow BarcodePainter.
    int textposition = 0;
    int alignment = 1;
    int ucc = 0;
    int characterset = 0;
    QString maskcontent;
    QString maskcharacter;
    bool addbarcode = false;
    bool hidelanding = false;
    int addtype = 0;
    double textoffset = 0;
    QString subtype;
    // The narrow bar in mm, held as text. When empty, the width is free and the painter spreads
    // the modules over the rect.
    QString density;
    // The check digit and bearer bar are on by default. Thickness and quiet zone count narrow-bar
    // modules, since the painter multiplies each by the density.
    int checkcode = 1;
    int bearerbar = 1;
    int thickness = 5;
    int quietzone = 10;
    // The tool replaces this with the symbology's own default text list on each press.
    QStringList textlist = {QStringLiteral("12345678")};
    QList<int> datasourcelist = {0};
    QList<int> keyinputlist = {0};
    QStringList promptnamelist = {QString()};
    QList<int> promptindexlist = {0};
    QStringList currentdatalist = {QString()};
    QList<int> addorsublist = {0};
    QList<int> repeatlist = {1};
    QList<int> intervallist = {1};
    QList<bool> memorylist = {false};
    QList<int> dateformatlist = {0};
    QList<int> yearlist = {0};
    QList<int> monthlist = {0};
    QList<int> daylist = {0};
    QList<int> timeformatlist = {0};
    QList<int> hourlist = {0};
    QList<int> minutelist = {0};
    QList<int> secondlist = {0};
    QStringList sharefieldnamelist = {QString()};
};
