/*
 * Carried inside a QVariant through Q_DECLARE_METATYPE. Equality compares every field, so a record
 * seen by the panel and one held by an undo command match only if all lists, the index and
 * changeCode agree.
 */
#pragma once

#include <QMetaType>
#include <QList>
#include <QStringList>

// The content segments of a text-bearing item as the panel and the undo
// commands exchange them: the item's parallel per-segment lists, the segment
// being edited and the segment-kind choices.
struct TextDataStruct
{
    bool firstCreate = false;
    // Index into each per-segment list; SelectionValues copies it from the first selected item.
    int currentIndex = 0;
    QStringList kindIcons;
    QStringList kindNames;
    // The per-segment lists are parallel, one entry per segment; a neutral record from
    // SelectionValues has exactly one entry in each.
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

// changeCode takes part, so two records differing only in it compare unequal.
inline bool operator==(const TextDataStruct &a, const TextDataStruct &b)
{
    return a.firstCreate == b.firstCreate
        && a.currentIndex == b.currentIndex
        && a.kindIcons == b.kindIcons
        && a.kindNames == b.kindNames
        && a.textList == b.textList
        && a.dataSourceList == b.dataSourceList
        && a.keyInputList == b.keyInputList
        && a.promptNameList == b.promptNameList
        && a.promptIndexList == b.promptIndexList
        && a.currentDataList == b.currentDataList
        && a.addOrSubList == b.addOrSubList
        && a.repeatList == b.repeatList
        && a.intervalList == b.intervalList
        && a.memoryList == b.memoryList
        && a.dateFormatList == b.dateFormatList
        && a.yearList == b.yearList
        && a.monthList == b.monthList
        && a.dayList == b.dayList
        && a.timeFormatList == b.timeFormatList
        && a.hourList == b.hourList
        && a.minuteList == b.minuteList
        && a.secondList == b.secondList
        && a.shareFieldNameList == b.shareFieldNameList
        && a.changeCode == b.changeCode;
}

inline bool operator!=(const TextDataStruct &a, const TextDataStruct &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(TextDataStruct)
