/*
 * Keeps the nineteen segment lists in step and turns one panel edit into changes on each selected
 * item. classifyEdit compares the record the panel showed with the one it sent and names a single
 * change. mergeEdit replays that change onto one item's own record, list by list. writeChanged
 * then sets on the item only the list properties, and the current index, that differ from what it
 * had. writeChanged names each list by its position in forEachOf, so that order and the order of
 * kListNames must match.
 */
#include "SegmentLists.h"

#include <QObject>
#include <QVariant>

namespace SegmentLists {

bool sameShownLists(const TextDataStruct &a, const TextDataStruct &b)
{
    return a.textList == b.textList && a.dataSourceList == b.dataSourceList && a.currentDataList == b.currentDataList &&
           a.keyInputList == b.keyInputList && a.promptNameList == b.promptNameList && a.addOrSubList == b.addOrSubList &&
           a.repeatList == b.repeatList && a.intervalList == b.intervalList && a.memoryList == b.memoryList &&
           a.dateFormatList == b.dateFormatList && a.yearList == b.yearList && a.monthList == b.monthList &&
           a.dayList == b.dayList && a.timeFormatList == b.timeFormatList && a.hourList == b.hourList &&
           a.minuteList == b.minuteList && a.secondList == b.secondList && a.shareFieldNameList == b.shareFieldNameList;
}

void padToSegments(TextDataStruct &data)
{
    const int count = data.textList.size();
    // Example: three texts and a one-entry repeat list make the repeat list gain two entries of 1;
    // lists that are already long enough stay as they are.
    forEach(data, [count](auto &list, auto blank) {
        while (list.size() < count)
            list.append(blank);
    });
}

void appendSegment(TextDataStruct &data, const QString &text)
{
    const int count = data.textList.size();
    // A list at least as long as the text list gets its blank at the new position, and a shorter
    // list gets it at its end; the text list's new blank is then replaced by text.
    forEach(data, [count](auto &list, auto blank) { list.insert(qMin(count, list.size()), blank); });
    data.textList[count] = text;
}

void removeSegment(TextDataStruct &data, int index)
{
    forEach(data, [index](auto &list, auto) {
        // Each list checks the index against its own length, so a list that has no entry there
        // keeps all of its entries.
        if (index >= 0 && index < list.size())
            list.removeAt(index);
    });
}

void swapSegments(TextDataStruct &data, int first, int second)
{
    forEach(data, [first, second](auto &list, auto) {
        if (first >= 0 && second >= 0 && first < list.size() && second < list.size())
            list.swapItemsAt(first, second);
    });
}

namespace {

// The item properties of the nineteen lists, in record order.
const char *const kListNames[] = {"textlist",       "datasourcelist", "keyinputlist",   "promptnamelist",
                                  "promptindexlist", "currentdatalist", "addorsublist", "repeatlist",
                                  "intervallist",   "memorylist",     "dateformatlist", "yearlist",
                                  "monthlist",      "daylist",        "timeformatlist", "hourlist",
                                  "minutelist",     "secondlist",     "sharefieldnamelist"};

int clampedIndex(const TextDataStruct &data)
{
    // Example: currentIndex 5 with three segments gives 2; an empty text list gives 0.
    return qBound(0, data.currentIndex, qMax(0, data.textList.size() - 1));
}

template <typename List> List withoutEntry(List list, int index)
{
    if (index >= 0 && index < list.size())
        list.removeAt(index);
    return list;
}

template <typename List> List swapped(List list, int first, int second)
{
    if (first >= 0 && second >= 0 && first < list.size() && second < list.size())
        list.swapItemsAt(first, second);
    return list;
}

} // namespace

EditKind classifyEdit(const TextDataStruct &before, const TextDataStruct &after)
{
    TextDataStruct unused;
    const int n = before.textList.size();
    const int m = after.textList.size();
    bool same = true;
    bool appended = true;
    bool removed = true;
    bool swap = true;
    // Each flag below must hold for all nineteen lists; Remove and Swap are judged at the current
    // index shown before and after the edit.
    const int at = clampedIndex(before);
    const int to = clampedIndex(after);
    forEachOf(unused, before, after, [&](auto &, const auto &b, const auto &a) {
        same = same && a == b;
        appended = appended && a.size() == b.size() + 1 && a.mid(0, b.size()) == b;
        removed = removed && withoutEntry(b, at) == a;
        swap = swap && swapped(b, at, to) == a;
    });
    if (same)
        return {Edit::None};
    if (m == n + 1 && appended)
        return {Edit::Append};
    if (m == n - 1 && removed)
        return {Edit::Remove, at};
    if (m == n && qAbs(at - to) == 1 && swap)
        return {Edit::Swap, at, to};
    if (m == n)
        return {Edit::Entries};
    return {Edit::Other};
}

void mergeEdit(TextDataStruct &own, const TextDataStruct &before, const TextDataStruct &after)
{
    const EditKind kind = classifyEdit(before, after);
    forEachOf(own, before, after, [&kind](auto &mine, const auto &b, const auto &a) {
        switch (kind.edit) {
        case Edit::None:
            break;
        case Edit::Entries:
            // Only positions the user changed are copied: with before a b, after a x and own p q
            // r, own becomes p x r.
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (!(a.at(i) == b.at(i)) && i < mine.size())
                    mine[i] = a.at(i);
            break;
        case Edit::Append:
            // The after list is never empty here, because Append needs it to be one longer than
            // the before list; each own list grows from its own length.
            mine.append(a.last());
            break;
        case Edit::Remove:
            // An own list with a single entry keeps that entry, and an index past its end removes
            // nothing.
            if (mine.size() > 1 && kind.index < mine.size())
                mine.removeAt(kind.index);
            break;
        case Edit::Swap:
            mine = swapped(mine, kind.index, kind.other);
            break;
        case Edit::Other:
            mine = a;
            break;
        }
    });
    const int shown = clampedIndex(after);
    // The item takes the index the user moved to, or the shown index on Other, and otherwise keeps
    // its own. Either way the index is bounded by the item's own segment count, so a shown 3 on a
    // two-segment item gives 1.
    if (kind.edit == Edit::Other || shown != clampedIndex(before))
        own.currentIndex = qBound(0, shown, qMax(0, own.textList.size() - 1));
    else
        own.currentIndex = qBound(0, own.currentIndex, qMax(0, own.textList.size() - 1));
    own.firstCreate = after.firstCreate;
}

void writeChanged(QObject *item, const TextDataStruct &original, const TextDataStruct &merged)
{
    int i = 0;
    TextDataStruct target = merged;
    // The lambda ignores its first argument; i picks each property name from kListNames in
    // forEachOf order.
    forEachOf(target, original, merged, [&](auto &, const auto &before, const auto &after) {
        if (!(before == after))
            item->setProperty(kListNames[i], QVariant::fromValue(after));
        ++i;
    });
    if (original.currentIndex != merged.currentIndex)
        item->setProperty("currentindex", merged.currentIndex);
}

} // namespace SegmentLists
