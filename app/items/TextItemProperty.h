#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <tuple>

// Every parameter of a text item, as the text tool, the document reader, paste,
// table cells and watermarks hand it over. A fresh record describes one fixed
// text segment; it has no serial memory or serial text lists, so an item made
// from it keeps its own defaults for those.
struct TextItemProperty
{
    int itemtype = 5;
    double l = 0;
    double t = 0;
    double w = 0;
    double h = 0;
    bool lock = false;
    int rotateposition = 0;
    bool hormirror = false;
    int zvalue = 0;
    int rotate = 0;
    bool firstcreate = false;
    QString fontfamily = QStringLiteral("微软雅黑");
    double fontsize = 9.0;
    bool fontbold = false;
    bool fontitalic = false;
    bool fontunderline = false;
    bool fontstrikeout = false;
    double fontletterspacing = 0;
    double linespacing = 0;
    int stretch = 100;
    bool blackground = false;
    int alignment = 4;
    bool ellipse = false;
    double startposition = 0;
    double textlength = 0;
    QStringList textlist = {QString()};
    QList<int> datasourcelist = {0};
    QList<int> keyinputlist = {0};
    QStringList promptnamelist = {QString()};
    QList<int> promptindexlist = {0};
    QStringList currentdatalist = {QString()};
    QList<int> addorsublist = {0};
    QList<int> repeatlist = {1};
    QList<int> intervallist = {1};
    QList<bool> memorylist = {false};
    QList<int> dateformatlist = {3};
    QList<int> yearlist = {0};
    QList<int> monthlist = {0};
    QList<int> daylist = {0};
    QList<int> timeformatlist = {0};
    QList<int> hourlist = {0};
    QList<int> minutelist = {0};
    QList<int> secondlist = {0};
    QStringList sharefieldnamelist = {QString()};

    // Every field, for comparing whole records.
    auto tied() const
    {
        return std::tie(itemtype, l, t, w, h, lock, rotateposition, hormirror, zvalue, rotate, firstcreate,
                        fontfamily, fontsize, fontbold, fontitalic, fontunderline, fontstrikeout,
                        fontletterspacing, linespacing, stretch, blackground, alignment, ellipse,
                        startposition, textlength, textlist, datasourcelist, keyinputlist, promptnamelist,
                        promptindexlist, currentdatalist, addorsublist, repeatlist, intervallist, memorylist,
                        dateformatlist, yearlist, monthlist, daylist, timeformatlist, hourlist, minutelist,
                        secondlist, sharefieldnamelist);
    }
    bool operator==(const TextItemProperty &other) const { return tied() == other.tied(); }
    bool operator!=(const TextItemProperty &other) const { return !(*this == other); }
};
