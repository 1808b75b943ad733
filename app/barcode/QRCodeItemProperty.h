#pragma once

#include "ItemCommonProperty.h"

#include <QList>
#include <QString>
#include <QStringList>

// Everything a two-dimensional code item is set up from, by its tool, by paste
// and by the document reader. Geometry in scene pixels, module size in mm.
struct QRCodeItemProperty : ItemCommonProperty
{
    QRCodeItemProperty() : ItemCommonProperty(8) {}

    int rotate = 0; // degrees
    bool firstcreate = false;
    int qrcodetype = 58;
    bool ucc = false;
    int characterset = 0;
    QString maskcontent;
    QString maskcharacter;
    bool addbarcode = false;
    bool hidelanding = false;
    int addtype = 0;
    QString density;
    int level = 2;         // QR Code error correction: 0 L, 1 M, 2 Q, 3 H
    int symbolversion = 0; // QR Code version, 0 for the smallest that holds the text
    int encodemode = 2;    // 0 numeric, 1 alphanumeric, 2 bytes, 3 kanji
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
