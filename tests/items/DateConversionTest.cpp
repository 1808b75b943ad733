/*
 * Checks the DateConversion singleton. dateToString reads an optional note in parentheses at the
 * end of the format: with (汉字) it writes Chinese numerals, with (数字) it keeps Arabic digits, and
 * without a note it formats as Qt does. timeToString drops any note and keeps Arabic digits. Every
 * call goes through instance(), and oneInstance checks that it always returns the same object.
 */
#include "DateConversion.h"
#include "TestRegistry.h"

#include <QTest>

class DateConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void datesInTheirFormats_data();
    void datesInTheirFormats();
    void timesKeepArabicDigits();
    void oneInstance();
};

// Each row holds a date, a format that may end in a note, and the exact text expected.
void DateConversionTest::datesInTheirFormats_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // The year is spelled digit by digit, with zero written as 〇 (2012 → 二〇一二). Month and day are
    // read as whole numbers, so 12 → 十二.
    QTest::newRow("numerals, full date") << QDate(2012, 12, 12) << QStringLiteral("yyyy年MM月dd日(汉字)")
                                         << QStringLiteral("二〇一二年十二月十二日");
    // A format without dd gives no day part. Month 1 has no leading zero, so it becomes 一月, not
    // 〇一月.
    QTest::newRow("numerals, year and month")
        << QDate(2024, 1, 5) << QStringLiteral("yyyy年MM月(汉字)") << QStringLiteral("二〇二四年一月");
    QTest::newRow("digits") << QDate(2024, 10, 31) << QStringLiteral("yyyy年MM月dd日(数字)")
                            << QStringLiteral("2024年10月31日");
    QTest::newRow("no note") << QDate(2024, 3, 7) << QStringLiteral("dd.MM.yyyy")
                             << QStringLiteral("07.03.2024");
    // Round tens drop the units: 10 → 十 and 20 → 二十.
    QTest::newRow("tens and units") << QDate(2020, 10, 20) << QStringLiteral("yyyy年MM月dd日(汉字)")
                                    << QStringLiteral("二〇二〇年十月二十日");
    // 31 is written as the tens digit, then 十, then the units digit: 三十一.
    QTest::newRow("thirty-one") << QDate(2001, 1, 31) << QStringLiteral("yyyy年MM月dd日(汉字)")
                                << QStringLiteral("二〇〇一年一月三十一日");
    // Even with the (汉字) note, a format with four field runs is expected to stay in digits,
    // matching plain Qt output.
    QTest::newRow("four runs stay digits")
        << QDate(2024, 1, 5) << QStringLiteral("yyyy-MM-dd-yy(汉字)") << QStringLiteral("2024-01-05-24");
}

void DateConversionTest::datesInTheirFormats()
{
    QFETCH(QDate, date);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(DateConversion::instance()->dateToString(date, format), text);
}

void DateConversionTest::timesKeepArabicDigits()
{
    const QTime time(14, 5, 9);
    // The (上午,下午) note is stripped and the rest is formatted by QTime::toString, so the ap marker
    // comes from Qt and not from the note.
    QCOMPARE(DateConversion::instance()->timeToString(time, QStringLiteral("hh:mm:ss ap(上午,下午)")),
             time.toString(QStringLiteral("hh:mm:ss ap")));
    // When ap is present, hh switches to the 12-hour form, so 14:05:09 becomes 02:05:09.
    QVERIFY(DateConversion::instance()
                ->timeToString(time, QStringLiteral("hh:mm:ss ap(上午,下午)"))
                .startsWith("02:05:09"));
    // The (汉字) note has no effect on times: it is dropped and the digits stay Arabic.
    QCOMPARE(DateConversion::instance()->timeToString(time, QStringLiteral("hh:mm(汉字)")),
             QStringLiteral("14:05"));
}

void DateConversionTest::oneInstance()
{
    QCOMPARE(DateConversion::instance(), DateConversion::instance());
}

TESSRA_TEST(DateConversionTest)
#include "DateConversionTest.moc"
