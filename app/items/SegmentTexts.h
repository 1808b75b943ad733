#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The texts of content segments that follow the clock: a date segment shows
// today moved by its offsets, a time segment now moved by its offsets, each in
// the format its index picks for the document's version.
class SegmentTexts
{
public:
    enum Kind
    {
        Date = 3,
        Time = 4
    };

    // One kind's lists: per segment a format index and three offsets (years,
    // months, days or hours, minutes, seconds).
    struct ClockLists
    {
        QList<int> format;
        QList<int> first;
        QList<int> second;
        QList<int> third;
    };

    static QString clockText(int kind, int format, int first, int second, int third, const QString &version);

    // texts with every segment of the kind written anew. With a required
    // count, nothing changes unless all four lists have exactly that many
    // entries; without one, a segment that some list has no entry for keeps
    // its text.
    static QStringList withClockTexts(const QStringList &texts, const QList<int> &kinds, int kind,
                                      const ClockLists &lists, const QString &version,
                                      int requiredCount = -1);

    // A record's texts with its date and then its time segments showing
    // today's values: what an item with those lists shows.
    template <typename Record>
    static QStringList withTodaysClockTexts(const Record &record, const QString &version)
    {
        const QStringList dated =
            withClockTexts(record.textlist, record.datasourcelist, Date,
                           {record.dateformatlist, record.yearlist, record.monthlist, record.daylist}, version);
        return withClockTexts(dated, record.datasourcelist, Time,
                              {record.timeformatlist, record.hourlist, record.minutelist, record.secondlist},
                              version);
    }
};
