/*
 * A lazily created, mutex-guarded singleton that is never deleted. getSerialValues counts the last
 * digit run of a text up or down across fifteen labels. getPreviewText puts each label's segment
 * values side by side and separates the labels with commas.
 */
#include "SeriesPreview.h"

#include "CommonHelpers.h"

#include <QMutex>
#include <QMutexLocker>

SeriesPreview *SeriesPreview::instance()
{
    static QMutex mutex;
    static SeriesPreview *preview = nullptr;
    QMutexLocker locker(&mutex);
    if (!preview)
        preview = new SeriesPreview;
    return preview;
}

QStringList SeriesPreview::getSerialValues(const QString &text, int addOrSub, int repeat, int interval) const
{
    QStringList values;
    const QStringList numbers = extractNumbers(text);
    if (repeat < 1 || numbers.isEmpty())
        return values;
    const QString digits = numbers.last();
    const int width = digits.size();
    // For example, "007" gives width 3 and value 7.
    quint64 value = digits.toULongLong();
    // A negative interval wraps to a huge unsigned step, so adding it counts down.
    const quint64 step = quint64(qint64(interval));
    // The value that counting down wraps to, within the digit width.
    quint64 top = 1;
    for (int i = 0; i < width; ++i)
        top *= 10;
    while (values.size() < kPreviewCount) {
        for (int i = 0; i < repeat && values.size() < kPreviewCount; ++i)
            values.append(QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
        if (addOrSub == 0) {
            value += step;
            continue;
        }
        // Below zero the subtraction wraps around. With width 3 and step 3, the values run 007,
        // 004, 001 and then 998 (1000 − 2). An interval of 0, or a negative interval in this mode,
        // repeats the same value.
        const quint64 lowered = value - step;
        if (lowered < value)
            value = lowered;
        else if (interval > 0)
            value = (top - 1) + lowered + 1;
    }
    return values;
}

QString SeriesPreview::getPreviewText(const QList<int> &kinds, const QStringList &texts, int addOrSub,
                                      int repeat, int interval) const
{
    if (kinds.size() != texts.size())
        return QString();
    QList<QStringList> segments;
    for (int k = 0; k < kinds.size(); ++k) {
        // Segments of kind 2 get counter values; every other kind repeats its text on all fifteen
        // labels.
        if (kinds.at(k) == 2) {
            segments.append(getSerialValues(texts.at(k), addOrSub, repeat, interval));
        } else {
            QStringList copies;
            for (int i = 0; i < kPreviewCount; ++i)
                copies.append(texts.at(k));
            segments.append(copies);
        }
    }
    QString preview;
    for (int i = 0; i < kPreviewCount; ++i) {
        // A counter segment without values, from text without digits, adds nothing.
        for (const QStringList &values : segments)
            if (i < values.size())
                preview += values.at(i);
        // The last label also gets a comma before the "...".
        preview += QLatin1Char(',');
    }
    return preview + QStringLiteral("...");
}
