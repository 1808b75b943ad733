#pragma once

#include "TextDataStruct.h"

class QObject;

// The nineteen per-segment lists of a content record, handled together so a
// segment is always added, removed or moved in every list at once.
namespace SegmentLists {

// Calls f(list, blank) for each of the nineteen lists, in record order; blank
// is the entry a new segment gets in that list.
template <class Record, class F>
void forEach(Record &data, F &&f)
{
    f(data.textList, QString());
    f(data.dataSourceList, 0);
    f(data.keyInputList, 0);
    f(data.promptNameList, QString());
    f(data.promptIndexList, 0);
    f(data.currentDataList, QString());
    f(data.addOrSubList, 0);
    f(data.repeatList, 1);
    f(data.intervalList, 1);
    f(data.memoryList, false);
    f(data.dateFormatList, 0);
    f(data.yearList, 0);
    f(data.monthList, 0);
    f(data.dayList, 0);
    f(data.timeFormatList, 0);
    f(data.hourList, 0);
    f(data.minuteList, 0);
    f(data.secondList, 0);
    f(data.shareFieldNameList, QString());
}

// The content editor's test for a value it already shows: the lists it
// displays are equal (the prompt indexes, kind lists and flags take no part).
bool sameShownLists(const TextDataStruct &a, const TextDataStruct &b);
// Lists shorter than the text list get blank entries up to its length.
void padToSegments(TextDataStruct &data);
// A new last segment with the text and every other list's blank.
void appendSegment(TextDataStruct &data, const QString &text);
void removeSegment(TextDataStruct &data, int index);
void swapSegments(TextDataStruct &data, int first, int second);

// Calls f(ownList, beforeList, afterList) for each of the nineteen lists.
template <class F>
void forEachOf(TextDataStruct &own, const TextDataStruct &before, const TextDataStruct &after, F &&f)
{
    f(own.textList, before.textList, after.textList);
    f(own.dataSourceList, before.dataSourceList, after.dataSourceList);
    f(own.keyInputList, before.keyInputList, after.keyInputList);
    f(own.promptNameList, before.promptNameList, after.promptNameList);
    f(own.promptIndexList, before.promptIndexList, after.promptIndexList);
    f(own.currentDataList, before.currentDataList, after.currentDataList);
    f(own.addOrSubList, before.addOrSubList, after.addOrSubList);
    f(own.repeatList, before.repeatList, after.repeatList);
    f(own.intervalList, before.intervalList, after.intervalList);
    f(own.memoryList, before.memoryList, after.memoryList);
    f(own.dateFormatList, before.dateFormatList, after.dateFormatList);
    f(own.yearList, before.yearList, after.yearList);
    f(own.monthList, before.monthList, after.monthList);
    f(own.dayList, before.dayList, after.dayList);
    f(own.timeFormatList, before.timeFormatList, after.timeFormatList);
    f(own.hourList, before.hourList, after.hourList);
    f(own.minuteList, before.minuteList, after.minuteList);
    f(own.secondList, before.secondList, after.secondList);
    f(own.shareFieldNameList, before.shareFieldNameList, after.shareFieldNameList);
}

// What one content edit did, from the record shown before it to the one sent.
enum class Edit
{
    None,
    Entries, // entries changed in place
    Append,  // a segment added at the end
    Remove,  // the segment at index removed
    Swap,    // the segments at index and other swapped
    Other    // anything else: the lists as sent
};
struct EditKind
{
    Edit edit = Edit::None;
    int index = -1;
    int other = -1;
};
EditKind classifyEdit(const TextDataStruct &before, const TextDataStruct &after);

// Applies to an item's own content what the user changed between the shown
// record before and the one sent: entries the user left alone keep the item's
// own value, even where the panel showed a blank because the items differ.
void mergeEdit(TextDataStruct &own, const TextDataStruct &before, const TextDataStruct &after);
// Writes to the item the lists of merged that differ from original.
void writeChanged(QObject *item, const TextDataStruct &original, const TextDataStruct &merged);

} // namespace SegmentLists
