/*
 * Replaces the texts of date or time segments with clock values built by ItemManager's static
 * helpers. The list checks guard every index, so no list is read past its end. With a required
 * count, lists of the wrong length leave all texts unchanged.
 */
#include "SegmentTexts.h"

#include "ItemManager.h"

namespace {

// True only when index i is readable in all four lists.
bool listsHold(const SegmentTexts::ClockLists &lists, int index)
{
    return index < lists.format.size() && index < lists.first.size() && index < lists.second.size() &&
           index < lists.third.size();
}

bool listsCount(const SegmentTexts::ClockLists &lists, int count)
{
    return lists.format.size() == count && lists.first.size() == count && lists.second.size() == count &&
           lists.third.size() == count;
}

} // namespace

QString SegmentTexts::clockText(int kind, int format, int first, int second, int third,
                                const QString &version)
{
    // Static: a print thread formats without creating the registry.
    if (kind == Date)
        return ItemManager::getOffsetDate(ItemManager::getDateFormat(format, version), first, second, third);
    return ItemManager::getOffsetTime(ItemManager::getTimeFormat(format, version), first, second, third);
}

QStringList SegmentTexts::withClockTexts(const QStringList &texts, const QList<int> &kinds, int kind,
                                         const ClockLists &lists, const QString &version, int requiredCount)
{
    // For example, with a required count of 3, lists of lengths 3, 3, 2 and 3 return the texts
    // untouched.
    if (requiredCount >= 0 && !listsCount(lists, requiredCount))
        return texts;
    QStringList result = texts;
    // Bounded by both lists, so extra kinds, or extra texts, are left alone.
    for (int i = 0; i < kinds.size() && i < result.size(); ++i) {
        if (kinds.at(i) != kind || !listsHold(lists, i))
            continue;
        result[i] = clockText(kind, lists.format.at(i), lists.first.at(i), lists.second.at(i),
                              lists.third.at(i), version);
    }
    return result;
}
