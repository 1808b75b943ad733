/*
 * Checks how ItemManager picks its date and time format lists by document version, and how it
 * computes offset dates and times from the current clock. getDateFormat and getTimeFormat take an
 * index and a version string. Versions from 3.2.1 upward, and a version that is not three parts,
 * read the current list, while older versions read the old list. An index past the end of the list
 * yields an empty string. The offset checks build their expected values from QDate and QTime at
 * the moment of the call.
 */
#include "ItemManager.h"
#include "TestRegistry.h"

#include <QDate>
#include <QTest>
#include <QTime>

class DateTimeFormatTest : public QObject
{
    Q_OBJECT

private slots:
    // The date column chooses getDateFormat when true and getTimeFormat when false.
    void formatFollowsTheDocumentVersion_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("format");
        QTest::newRow("old date list") << true << 2 << "3.2.0" << QStringLiteral("yyyy年MM月dd日(汉字)");
        QTest::newRow("current date list") << true << 2 << "3.2.1" << QStringLiteral("MM月dd日(数字)");
        QTest::newRow("later version") << true << 2 << "3.2.5" << QStringLiteral("MM月dd日(数字)");
        // "3.2" has only two parts, and the test expects it to be treated as current rather than
        // as older than 3.2.1.
        QTest::newRow("unreadable version reads current")
            << true << 2 << "3.2" << QStringLiteral("MM月dd日(数字)");
        // Index 28 exists in the old list; the row name says the current list has no such entry.
        QTest::newRow("weekday only in the old list")
            << true << 28 << "3.1.9" << QStringLiteral("dddd(星期)");
        QTest::newRow("old time list") << false << 1 << "3.2.0"
                                       << "h:m:s";
        QTest::newRow("current time list") << false << 1 << "3.2.1"
                                           << "hh:mm";
        QTest::newRow("last current time") << false << 23 << "3.2.1" << QStringLiteral("hh/mm ap(上午,下午)");
        // An index past the end of the list returns an empty QString instead of failing.
        QTest::newRow("outside the list") << true << 30 << "3.2.1"
                                          << "";
    }

    void formatFollowsTheDocumentVersion()
    {
        QFETCH(bool, date);
        QFETCH(int, index);
        QFETCH(QString, version);
        QFETCH(QString, format);
        const ItemManager *manager = ItemManager::getInstance();
        QCOMPARE(date ? manager->getDateFormat(index, version) : manager->getTimeFormat(index, version),
                 format);
    }

    void offsetsMoveFromNow()
    {
        const ItemManager *manager = ItemManager::getInstance();
        // The clock is read both before and after the call, so the check still passes if the
        // minute changes during it.
        const QString before = QTime::currentTime().toString("hh:mm");
        // An offset of 24 in the first field is expected to give back the current clock time, so
        // the hour wraps around instead of carrying into a date.
        const QString wrapped = manager->getOffsetTime("hh:mm", 24, 0, 0);
        const QString after = QTime::currentTime().toString("hh:mm");
        QVERIFY2(wrapped == before || wrapped == after, qPrintable(wrapped));
        // The (年-月-日) note is removed and the rest formatted as Qt would. The -1 in the third
        // field moves one day back.
        QCOMPARE(manager->getOffsetDate("yyyy-MM-dd(年-月-日)", 0, 0, -1),
                 QDate::currentDate().addDays(-1).toString("yyyy-MM-dd"));
        // Years, then months, then days.
        const QDate today = QDate::currentDate();
        // The order matters near month ends. From 2024-03-31, +1 year gives 2025-03-31, -1 month
        // clamps to 2025-02-28, and +31 days gives 2025-03-31. Applying days first would instead
        // end at 2025-04-01.
        QCOMPARE(manager->getOffsetDate("yyyyMMdd", 1, -1, 31),
                 today.addYears(1).addMonths(-1).addDays(31).toString("yyyyMMdd"));
    }
};

TESSRA_TEST(DateTimeFormatTest)
#include "DateTimeFormatTest.moc"
