#pragma once

#include <QList>
#include <QMetaType>
#include <QStringList>

// The content segments of a text-bearing item as the panel and the undo
// commands exchange them: the item's parallel per-segment lists and the segment
// being edited.
struct TextDataStruct
{
    bool firstCreate = false;
    int currentIndex = 0;
    QStringList kindIcons;
    QStringList kindNames;
    QStringList textList;
    QList<int> dataSourceList;
    QList<int> keyInputList;
    QStringList promptNameList;
    QList<int> promptIndexList;
    QStringList currentDataList;
    QList<int> addOrSubList;
    QList<int> repeatList;
    QList<int> intervalList;
    QList<bool> memoryList;
    QList<int> dateFormatList;
    QList<int> yearList;
    QList<int> monthList;
    QList<int> dayList;
    QList<int> timeFormatList;
    QList<int> hourList;
    QList<int> minuteList;
    QList<int> secondList;
    QStringList shareFieldNameList;
    int changeCode = 0; // 1 kind, 2 data column, 3 text of the current segment changed
};

Q_DECLARE_METATYPE(TextDataStruct)
