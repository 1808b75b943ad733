/*
 * Reads the per-segment settings of text, barcode and code items from a drawobj's textlist
 * children into parallel lists, then reshapes those lists. The helpers in the anonymous namespace
 * build each list in one of two ways: from the children alone, or with element 0 taken from the
 * drawobj itself. Each attribute rule is passed in as a std::function. readListsAfterText fills
 * every list but the texts through the Lists references, and it needs textlist already filled for
 * the datasource count. splitMobileDateSegment and fitToSegments then work on the filled lists,
 * and fitToSegments sizes every list by the number of texts.
 */
#include "SegmentListReader.h"

#include "DocumentValue.h"

#include <QDomNodeList>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Datasource kinds for the date segment and the time segment; only splitMobileDateSegment uses
// them.
constexpr int kDateSegment = 3;
constexpr int kTimeSegment = 4;

// A serial's current value read for a segment that has none.
const QString kFirstSerial = QStringLiteral("1");

// The "text" children of every "textlist" child, by position, starting at
// index first within each list.
QList<QDomElement> segmentElements(const QDomElement &element, int first)
{
    // The same number is skipped in every list, not once overall. With first = 1 and two textlists
    // of three children each, four elements come back.
    QList<QDomElement> segments;
    for (QDomElement list = element.firstChildElement(QStringLiteral("textlist")); !list.isNull();
         list = list.nextSiblingElement(QStringLiteral("textlist"))) {
        const QDomNodeList children = list.childNodes();
        // childNodes also yields non-element nodes, such as text and comments. toElement turns
        // these into null elements, whose attributes read as absent.
        for (int i = first; i < children.count(); ++i)
            segments << children.at(i).toElement();
    }
    return segments;
}

template <typename T> using SegmentRule = std::function<T(const QDomElement &)>;

template <typename T> QList<T> segmentsOnly(const QDomElement &element, const SegmentRule<T> &rule)
{
    QList<T> values;
    for (const QDomElement &segment : segmentElements(element, 0))
        values << rule(segment);
    return values;
}

// Element 0 from the drawobj's summary; the first "text" child repeats it.
template <typename T>
QList<T> summaryFirst(const QDomElement &element, const SegmentRule<T> &summaryRule,
                      const SegmentRule<T> &segmentRule)
{
    // Element 0 always comes from the drawobj, so a drawobj with no textlist still yields a
    // one-element list.
    QList<T> values{summaryRule(element)};
    for (const QDomElement &segment : segmentElements(element, 1))
        values << segmentRule(segment);
    return values;
}

template <typename T> QList<T> summaryFirst(const QDomElement &element, const SegmentRule<T> &rule)
{
    // One rule serves both the drawobj summary and the later segments.
    return summaryFirst(element, rule, rule);
}

SegmentRule<int> intAttribute(const QString &name)
{
    return [name](const QDomElement &segment) { return DocumentValue::intOf(segment, name); };
}

SegmentRule<QString> textAttribute(const QString &name)
{
    return [name](const QDomElement &segment) { return DocumentValue::textOf(segment, name); };
}

// Later serial segments never step by 0: an empty or zero value means 1.
int atLeastOnce(int value)
{
    // Only 0 changes. A stored 5 stays 5, and 0 becomes 1.
    return value == 0 ? 1 : value;
}

// The later elements of a grown list follow the first one.
template <typename T> void fillSecondSegment(QList<T> &list, const T &appended, bool laterFollowFirst)
{
    // A one-element list gains appended as its second element. A longer list, when
    // laterFollowFirst is set, has every later element overwritten by the first. An empty list is
    // left alone. For example, repeat [4] becomes [4, 1], and [4, 7] with laterFollowFirst becomes
    // [4, 4].
    if (list.size() == 1) {
        list.append(appended);
    } else if (laterFollowFirst && list.size() > 1) {
        for (int i = 1; i < list.size(); ++i)
            list[i] = list.first();
    }
}

template <typename T> void fit(QList<T> &list, int size, const T &missing)
{
    // Truncates from the end, or pads with missing. fit([5, 6, 7], 2, 0) gives [5, 6], and
    // fit([5], 3, 0) gives [5, 0, 0].
    while (list.size() > size)
        list.removeLast();
    while (list.size() < size)
        list.append(missing);
}

void lowerFormat(QList<int> &formats)
{
    // Only a positive first format is lowered, by one, which turns a count from 1 into a count
    // from 0. A 0 stays 0, and the list's other elements are untouched.
    if (!formats.isEmpty() && formats.first() > 0)
        --formats.first();
}

} // namespace

QStringList SegmentListReader::readTextList(const QDomElement &element, const QString &source)
{
    // Outside the mobile apps, each child of every textlist is one segment.
    if (!DocumentValue::isMobileSource(source))
        return segmentsOnly<QString>(element, textAttribute(QStringLiteral("value")));

    // The mobile apps split one text over several segments of one list.
    QStringList texts;
    for (QDomElement list = element.firstChildElement(QStringLiteral("textlist")); !list.isNull();
         list = list.nextSiblingElement(QStringLiteral("textlist"))) {
        // Each textlist becomes one joined string. A list holding "AB" and "C" followed by a list
        // holding "D" gives ["ABC", "D"].
        QString joined;
        const QDomNodeList children = list.childNodes();
        for (int i = 0; i < children.count(); ++i)
            joined += DocumentValue::textOf(children.at(i).toElement(), QStringLiteral("value"));
        texts << joined;
    }
    return texts;
}

QList<int> SegmentListReader::readDatasourceList(const QDomElement &element, const QString &version,
                                                 const QString &source, int count)
{
    // A mobile document keeps only the drawobj's own kind, whatever the number of texts.
    const int summary = DocumentValue::intOf(element, QStringLiteral("datasource"));
    if (DocumentValue::isMobileSource(source))
        return {summary};
    // An exact string match. With count 3, the result is [summary, 0, 0].
    if (version == QLatin1String("3.0.0")) {
        // Version 3.0.0 wrote only the first segment's kind; the others were fixed
        // text.
        QList<int> kinds{summary};
        for (int i = 1; i < count; ++i)
            kinds << 0;
        return kinds;
    }
    return readSegmentDatasourceList(element);
}

QList<int> SegmentListReader::readSegmentDatasourceList(const QDomElement &element)
{
    return segmentsOnly<int>(element, intAttribute(QStringLiteral("datasource")));
}

QList<int> SegmentListReader::readKeyinputList(const QDomElement &element)
{
    return segmentsOnly<int>(element, intAttribute(QStringLiteral("keyinput")));
}

QStringList SegmentListReader::readPromptnameList(const QDomElement &element)
{
    return segmentsOnly<QString>(element, textAttribute(QStringLiteral("promptname")));
}

QList<int> SegmentListReader::readPromptindexList(const QDomElement &element)
{
    return segmentsOnly<int>(element, intAttribute(QStringLiteral("promptindex")));
}

QStringList SegmentListReader::readCurrentdataList(const QDomElement &element)
{
    // serialStart applies to the drawobj summary as well as to the later segments.
    return summaryFirst<QString>(element, [](const QDomElement &segment) {
        return serialStart(DocumentValue::textOf(segment, QStringLiteral("currentdata")));
    });
}

QString SegmentListReader::serialStart(const QString &stored)
{
    // DocumentValue::toInt decides the number. "", "0" and "-5" all become "1", while "12" is
    // returned as the stored string itself.
    return (stored.isEmpty() || DocumentValue::toInt(stored) <= 0) ? kFirstSerial : stored;
}

QList<int> SegmentListReader::readAddorsubList(const QDomElement &element, const QString &source)
{
    if (!DocumentValue::isMobileSource(source))
        return summaryFirst<int>(element, intAttribute(QStringLiteral("addorsub")));
    // The mobile apps count down with a negative interval instead of the flag.
    return summaryFirst<int>(element, [](const QDomElement &segment) {
        // A negative interval reads as addorsub 1; otherwise the stored flag is used. Together
        // with readIntervalList, which drops the sign, a mobile interval of -2 becomes addorsub 1
        // with interval 2.
        return DocumentValue::intOf(segment, QStringLiteral("interval")) < 0
                   ? 1
                   : DocumentValue::intOf(segment, QStringLiteral("addorsub"));
    });
}

QList<int> SegmentListReader::readRepeatList(const QDomElement &element)
{
    const SegmentRule<int> summary = intAttribute(QStringLiteral("repeat"));
    // The drawobj's repeat is taken as stored, even when it is 0. Only the later segments map 0 to
    // 1.
    return summaryFirst<int>(element, summary,
                             [summary](const QDomElement &segment) { return atLeastOnce(summary(segment)); });
}

QList<int> SegmentListReader::readIntervalList(const QDomElement &element, const QString &source)
{
    const SegmentRule<int> summary = intAttribute(QStringLiteral("interval"));
    // As with repeat, a summary interval of 0 stays 0, and later segments read 0 as 1.
    if (!DocumentValue::isMobileSource(source))
        return summaryFirst<int>(element, summary, [summary](const QDomElement &segment) {
            return atLeastOnce(summary(segment));
        });
    // The direction is in addorsub; the interval itself is a step size.
    return summaryFirst<int>(
        element, [summary](const QDomElement &segment) { return std::abs(summary(segment)); },
        [summary](const QDomElement &segment) { return atLeastOnce(std::abs(summary(segment))); });
}

QList<bool> SegmentListReader::readMemoryList(const QDomElement &element)
{
    return summaryFirst<bool>(element, [](const QDomElement &segment) {
        return DocumentValue::boolOf(segment, QStringLiteral("memory"));
    });
}

QList<int> SegmentListReader::readDateformatList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("dateformat")));
}

QList<int> SegmentListReader::readYearList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("year")));
}

QList<int> SegmentListReader::readMonthList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("month")));
}

QList<int> SegmentListReader::readDayList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("day")));
}

QList<int> SegmentListReader::readTimeformatList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("timeformat")));
}

QList<int> SegmentListReader::readHourList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("hour")));
}

QList<int> SegmentListReader::readMinuteList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("minute")));
}

QList<int> SegmentListReader::readSecondList(const QDomElement &element)
{
    return summaryFirst<int>(element, intAttribute(QStringLiteral("second")));
}

QStringList SegmentListReader::readSharefieldnameList(const QDomElement &element)
{
    return segmentsOnly<QString>(element, textAttribute(QStringLiteral("sharefieldname")));
}

void SegmentListReader::readListsAfterText(const QDomElement &element, const QString &version,
                                           const QString &source, Lists lists)
{
    // The datasource list comes first because its count is the size of the textlist already read
    // into lists.
    lists.datasourcelist = readDatasourceList(element, version, source, lists.textlist.size());
    lists.keyinputlist = readKeyinputList(element);
    lists.promptnamelist = readPromptnameList(element);
    lists.promptindexlist = readPromptindexList(element);
    lists.currentdatalist = readCurrentdataList(element);
    lists.addorsublist = readAddorsubList(element, source);
    lists.repeatlist = readRepeatList(element);
    lists.intervallist = readIntervalList(element, source);
    lists.memorylist = readMemoryList(element);
    lists.dateformatlist = readDateformatList(element);
    lists.yearlist = readYearList(element);
    lists.monthlist = readMonthList(element);
    lists.daylist = readDayList(element);
    lists.timeformatlist = readTimeformatList(element);
    lists.hourlist = readHourList(element);
    lists.minutelist = readMinuteList(element);
    lists.secondlist = readSecondList(element);
    lists.sharefieldnamelist = readSharefieldnameList(element);
}

void SegmentListReader::splitMobileDateSegment(Lists lists, const QString &source, SplitFill fill)
{
    // Only the exact list [3] goes on. A list such as [3, 4], [0] or [] returns here unchanged.
    if (!DocumentValue::isMobileSource(source) || lists.datasourcelist != QList<int>{kDateSegment})
        return;
    // value(0) gives 0 for an empty list, which counts as "not shown".
    const bool showsDate = lists.dateformatlist.value(0) != 0;
    const bool showsTime = lists.timeformatlist.value(0) != 0;
    // The formats are lowered here, but the branches below test the flags computed above, not the
    // lowered values.
    if (showsDate)
        lowerFormat(lists.dateformatlist);
    if (showsTime)
        lowerFormat(lists.timeformatlist);
    // With only a time shown, the segment becomes kind 4 with its lowered time format. With only a
    // date shown, it stays kind 3, and with neither shown the formats stay as they were.
    if (!showsDate && showsTime)
        lists.datasourcelist = {kTimeSegment};
    if (!showsDate || !showsTime)
        return;

    // Both shown: one segment becomes two. A dateformat of [2] and a timeformat of [1] are now [1]
    // and [0]; the text-record fill below extends them to [1, 0] and [0, 0].
    lists.datasourcelist = {kDateSegment, kTimeSegment};
    if (fill == SplitFill::CodeRecord) {
        // A code's second segment only needs a text to show; a space keeps it
        // visible.
        fillSecondSegment(lists.textlist, QStringLiteral(" "), false);
        fillSecondSegment(lists.keyinputlist, 0, false);
        fillSecondSegment(lists.promptindexlist, 0, false);
        fillSecondSegment(lists.promptnamelist, QString(), false);
        return;
    }
    // Text records grow every list. A list that already has several elements, when
    // laterFollowFirst is true, has its later elements copied from the first.
    fillSecondSegment(lists.textlist, QString(), false);
    fillSecondSegment(lists.keyinputlist, 0, false);
    fillSecondSegment(lists.promptindexlist, 0, false);
    fillSecondSegment(lists.promptnamelist, QString(), false);
    fillSecondSegment(lists.currentdatalist, kFirstSerial, true);
    fillSecondSegment(lists.addorsublist, 0, true);
    fillSecondSegment(lists.repeatlist, 1, true);
    fillSecondSegment(lists.intervallist, 1, true);
    fillSecondSegment(lists.memorylist, false, true);
    for (QList<int> *dateOrTime :
         {&lists.dateformatlist, &lists.yearlist, &lists.monthlist, &lists.daylist, &lists.timeformatlist,
          &lists.hourlist, &lists.minutelist, &lists.secondlist})
        fillSecondSegment(*dateOrTime, 0, true);
    fillSecondSegment(lists.sharefieldnamelist, QString(), true);
}

void SegmentListReader::fitToSegments(Lists lists)
{
    const int segments = int(lists.textlist.size());
    // Summarised lists keep at least one element even when there are no texts, because their
    // element 0 comes from the drawobj. The per-segment lists may end up empty.
    const int summarised = std::max(segments, 1);
    // With 2 texts and 3 kinds, the last kind is dropped. With 3 texts and 1 kind, two 0s are
    // appended.
    fit(lists.datasourcelist, segments, 0);
    fit(lists.keyinputlist, segments, 0);
    fit(lists.promptnamelist, segments, QString());
    fit(lists.promptindexlist, segments, 0);
    fit(lists.sharefieldnamelist, segments, QString());
    // The padding values match what the readers produce for a missing value: "1" from serialStart,
    // and 1 for repeat and interval from atLeastOnce.
    fit(lists.currentdatalist, summarised, kFirstSerial);
    fit(lists.addorsublist, summarised, 0);
    fit(lists.repeatlist, summarised, 1);
    fit(lists.intervallist, summarised, 1);
    fit(lists.memorylist, summarised, false);
    for (QList<int> *dateOrTime :
         {&lists.dateformatlist, &lists.yearlist, &lists.monthlist, &lists.daylist, &lists.timeformatlist,
          &lists.hourlist, &lists.minutelist, &lists.secondlist})
        fit(*dateOrTime, summarised, 0);
}
