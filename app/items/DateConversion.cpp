/*
 * Formats dates and times through one shared instance, created under a mutex on first use.
 * dateToString formats with the Qt part before the first parenthesis. When the last part holds the
 * numeral note, it swaps each run of digits for numerals: the first run digit by digit, later runs
 * in counted form with 十. timeToString only strips the note.
 */
#include "DateConversion.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kNumeralNote = QStringLiteral("汉字");
const QString kTen = QStringLiteral("十");

const char16_t *const kDigitNumerals[] = {u"〇", u"一", u"二", u"三", u"四",
                                          u"五", u"六", u"七", u"八", u"九"};

} // namespace

DateConversion *DateConversion::instance()
{
    static QMutex mutex;
    static DateConversion *conversion = nullptr;
    QMutexLocker locker(&mutex);
    if (!conversion)
        conversion = new DateConversion;
    return conversion;
}

DateConversion::DateConversion()
{
    for (int digit = 0; digit < 10; ++digit)
        m_numerals.insert(digit, QString::fromUtf16(kDigitNumerals[digit]));
}

QString DateConversion::dateToString(const QDate &date, const QString &format) const
{
    // A format with no parenthesis gives one part, so first and last are the same string and the
    // note is looked for in the Qt format itself.
    const QStringList parts = format.split(QLatin1Char('('));
    QString text = date.toString(parts.first());
    if (!parts.last().contains(kNumeralNote))
        return text;

    // One run: the year. Two: year and month. Three: year, month and day.
    QStringList runs;
    QRegularExpressionMatchIterator matches = QRegularExpression(QStringLiteral("\\d+")).globalMatch(text);
    while (matches.hasNext())
        runs.append(matches.next().captured());
    if (runs.isEmpty() || runs.size() > 3)
        return text;
    // For 2024-03-15 the runs are 2024, 03 and 15. They become 二〇二四, 三 and 十五; more than three
    // runs leave the text in digits.
    for (int i = 0; i < runs.size(); ++i)
        text.replace(runs.at(i), i == 0 ? digitNumerals(runs.at(i)) : numberForm(runs.at(i)));
    return text;
}

QString DateConversion::timeToString(const QTime &time, const QString &format) const
{
    return time.toString(format.split(QLatin1Char('(')).first());
}

QString DateConversion::digitNumerals(const QString &digits) const
{
    QString numerals;
    for (const QChar digit : digits)
        numerals += m_numerals.value(digit.digitValue());
    return numerals;
}

// A month or day: 01 一, 10 十, 12 十二, 20 二十, 31 三十一.
QString DateConversion::numberForm(const QString &digits) const
{
    if (digits.size() == 1)
        return m_numerals.value(digits.at(0).digitValue());
    const int tens = digits.at(0).digitValue();
    const int ones = digits.at(1).digitValue();
    QString text;
    if (tens == 1)
        text = kTen;
    else if (tens > 1)
        text = m_numerals.value(tens) + kTen;
    if (ones != 0)
        text += m_numerals.value(ones);
    return text;
}
