#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// The content segments of text, barcode and code items: nineteen parallel
// lists, one element per segment. Two forms are read. Summary-first lists take
// element 0 from the drawobj's own attribute and the later elements from the
// "text" children after the first (whose values the summary repeats);
// segments-only lists take one element per "text" child. Children are taken
// by position, whatever their names.
class SegmentListReader
{
public:
    // The segment lists of one record, by reference, so the readers serve
    // every record kind that carries them.
    struct Lists
    {
        QStringList &textlist;
        QList<int> &datasourcelist;
        QList<int> &keyinputlist;
        QStringList &promptnamelist;
        QList<int> &promptindexlist;
        QStringList &currentdatalist;
        QList<int> &addorsublist;
        QList<int> &repeatlist;
        QList<int> &intervallist;
        QList<bool> &memorylist;
        QList<int> &dateformatlist;
        QList<int> &yearlist;
        QList<int> &monthlist;
        QList<int> &daylist;
        QList<int> &timeformatlist;
        QList<int> &hourlist;
        QList<int> &minutelist;
        QList<int> &secondlist;
        QStringList &sharefieldnamelist;
    };

    template <typename Record> static Lists listsOf(Record &record)
    {
        return {
            record.textlist,        record.datasourcelist,  record.keyinputlist,      record.promptnamelist,
            record.promptindexlist, record.currentdatalist, record.addorsublist,      record.repeatlist,
            record.intervallist,    record.memorylist,      record.dateformatlist,    record.yearlist,
            record.monthlist,       record.daylist,         record.timeformatlist,    record.hourlist,
            record.minutelist,      record.secondlist,      record.sharefieldnamelist};
    }

    // How a joined date-and-time segment of the mobile apps gets its second
    // segment.
    enum class SplitFill
    {
        TextRecord, // every list gets the second segment
        CodeRecord, // only the text and prompt lists grow
    };

    static QStringList readTextList(const QDomElement &element, const QString &source);
    // count: the number of textlist elements already read.
    static QList<int> readDatasourceList(const QDomElement &element, const QString &version,
                                         const QString &source, int count);
    static QList<int> readSegmentDatasourceList(const QDomElement &element);
    static QList<int> readKeyinputList(const QDomElement &element);
    static QStringList readPromptnameList(const QDomElement &element);
    static QList<int> readPromptindexList(const QDomElement &element);
    static QStringList readCurrentdataList(const QDomElement &element);
    // A serial's stored current value as the lists hold it: a positive
    // number, anything else "1".
    static QString serialStart(const QString &stored);
    static QList<int> readAddorsubList(const QDomElement &element, const QString &source);
    static QList<int> readRepeatList(const QDomElement &element);
    static QList<int> readIntervalList(const QDomElement &element, const QString &source);
    static QList<bool> readMemoryList(const QDomElement &element);
    static QList<int> readDateformatList(const QDomElement &element);
    static QList<int> readYearList(const QDomElement &element);
    static QList<int> readMonthList(const QDomElement &element);
    static QList<int> readDayList(const QDomElement &element);
    static QList<int> readTimeformatList(const QDomElement &element);
    static QList<int> readHourList(const QDomElement &element);
    static QList<int> readMinuteList(const QDomElement &element);
    static QList<int> readSecondList(const QDomElement &element);
    static QStringList readSharefieldnameList(const QDomElement &element);

    // Every list but textlist, in the order the record readers share; the
    // datasource count is the size of the textlist already in lists.
    static void readListsAfterText(const QDomElement &element, const QString &version, const QString &source,
                                   Lists lists);

    // The mobile apps keep a date and a time in one kind-3 segment, with format
    // numbers counted from 1 and 0 for "not shown"; the record gets separate
    // date and time segments with formats counted from 0. Only a mobile
    // document whose datasourcelist is exactly [3] changes.
    static void splitMobileDateSegment(Lists lists, const QString &source, SplitFill fill);

    // One element per segment in every list, as a save writes them and the
    // next open reads them back. The mobile apps' texts are joined into one
    // segment, so their settings past it go; a list left short gets what a
    // reopened document reads for a segment that lacks the value. The lists
    // the drawobj summarises keep their first element without any segment.
    static void fitToSegments(Lists lists);
};
