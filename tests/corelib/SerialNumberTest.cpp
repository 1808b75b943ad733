/*
 * Tests getSerialFormat and formatSerialData, which turn a start text into the counters printed on
 * successive labels. At most the last ten characters form the counted part, written with zeros to
 * the start's width, and any characters before them are kept as a head. Counting up may grow the
 * number, while counting down past zero wraps within the width.
 */
#include "SerialNumber.h"
#include "TestRegistry.h"

#include <QTest>

using namespace CoreMethod;

namespace {

// Values of addOrSub: 0 counts up, 1 counts down.
constexpr int Up = 0;
constexpr int Down = 1;

// The texts of positions 1 to n when the designer asks with the label's
// number as both count and position.
QStringList run(int addOrSub, int interval, int repeat, const QString &start, int positions)
{
    QStringList texts;
    for (int position = 1; position <= positions; ++position)
        texts << formatSerialData(addOrSub, interval, repeat, position, start, position);
    return texts;
}

} // namespace

class SerialNumberTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTextInCounterForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zeros kept") << "0042"
                                    << "0042";
        QTest::newRow("one digit") << "7"
                                   << "7";
        // A counted part that is not a number counts as 0 but keeps the text's width, so three
        // characters give "000".
        QTest::newRow("not a number counts as 0") << "abc"
                                                  << "000";
        QTest::newRow("ten characters are all counted") << "0000000123"
                                                        << "0000000123";
        QTest::newRow("a longer text keeps its head") << "AB0000000123"
                                                      << "AB0000000123";
        // The last ten characters, "12345X7890", are not a number, so they become ten zeros after
        // the kept head "AB".
        QTest::newRow("head before a counted part that is not a number") << "AB12345X7890"
                                                                         << "AB0000000000";
        // An empty text becomes a single "0".
        QTest::newRow("empty") << ""
                               << "0";
    }

    void writesTextInCounterForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(getSerialFormat(text), expected);
    }

    void countsFromLabelToLabel_data()
    {
        QTest::addColumn<int>("addOrSub");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("up by 1") << Up << 1 << 1 << "0001" << QStringList{"0001", "0002", "0003"};
        // With repeat 2 each value covers two positions, so position p shows the start plus (p -
        // 1) / 2 steps, and position 5 gives 0003.
        QTest::newRow("up by 1, each twice")
            << Up << 1 << 2 << "0001" << QStringList{"0001", "0001", "0002", "0002", "0003"};
        // With a width of 1, the count goes on from 9 after 0.
        QTest::newRow("down through 0 from the top of the width")
            << Down << 1 << 1 << "3" << QStringList{"3", "2", "1", "0", "9", "8"};
        QTest::newRow("down through 0, width 3")
            << Down << 1 << 1 << "002" << QStringList{"002", "001", "000", "999", "998"};
        // Counting up from "99" grows to three digits rather than wrapping.
        QTest::newRow("up past the width grows") << Up << 1 << 1 << "99" << QStringList{"99", "100", "101"};
        // Only the last ten characters count, so the carry stays inside "0000000099" and the two
        // leading zeros are untouched.
        QTest::newRow("twelve characters count in the last ten")
            << Up << 1 << 1 << "000000000099" << QStringList{"000000000099", "000000000100"};
        QTest::newRow("interval 0 repeats the start")
            << Up << 0 << 1 << "05" << QStringList{"05", "05", "05"};
        QTest::newRow("up by 5") << Up << 5 << 1 << "000" << QStringList{"000", "005", "010"};
    }

    void countsFromLabelToLabel()
    {
        QFETCH(int, addOrSub);
        QFETCH(int, interval);
        QFETCH(int, repeat);
        QFETCH(QString, start);
        QFETCH(QStringList, expected);
        QCOMPARE(run(addOrSub, interval, repeat, start, expected.size()), expected);
    }

    void positionBelowOneIsPositionOne()
    {
        // Positions 0 and -3 give the same text as position 1, the start itself.
        QCOMPARE(formatSerialData(Up, 1, 1, 5, "0007", 0), QStringLiteral("0007"));
        QCOMPARE(formatSerialData(Up, 1, 1, 5, "0007", -3), formatSerialData(Up, 1, 1, 5, "0007", 1));
    }

    void aRunOfOneValueIsTheStart()
    {
        QCOMPARE(formatSerialData(Up, 1, 1, 1, "0041", 1), QStringLiteral("0041"));
        // A count of 0 still answers the start in counter form, so "abc" gives "000".
        QCOMPARE(formatSerialData(Down, 1, 1, 0, "abc", 7), QStringLiteral("000"));
    }

    // Counting down past zero stays within the width: the value goes on from
    // the top of the width, never as a longer number (no 1000 after 000, no
    // 20-digit wrap-around when a step jumps over zero).
    void countingDownPastZeroWrapsWithinTheWidth_data()
    {
        QTest::addColumn<int>("addOrSub");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("expected");

        // From 003 down by 2: 1, then -1 taken modulo 1000 gives 999, then 997.
        QTest::newRow("down by 2 jumps over zero")
            << Down << 2 << "003" << QStringList{"003", "001", "999", "997"};
        // A width of 4 means modulo 10000: 5 - 2500 = -2495 gives 7505, and 7505 - 2500 gives
        // 5005.
        QTest::newRow("down by more than the width holds")
            << Down << 2500 << "0005" << QStringList{"0005", "7505", "5005"};
        QTest::newRow("down by 0 at zero stays zero")
            << Down << 0 << "000" << QStringList{"000", "000", "000"};
        // Counting down by -1 adds 1 at each step.
        QTest::newRow("down by a negative step at zero counts up")
            << Down << -1 << "000" << QStringList{"000", "001", "002"};
        // Counting up by -3 goes down and wraps the same way: 5, 2, then -1 becomes 999.
        QTest::newRow("up by a negative step")
            << Up << -3 << "005" << QStringList{"005", "002", "999", "996"};
        QTest::newRow("ten digits wrap at ten digits")
            << Down << 1 << "0000000001" << QStringList{"0000000001", "0000000000", "9999999999"};
        // The head "AB" is not counted, so 0 minus 1 wraps the ten digits to all nines.
        QTest::newRow("no borrow from the head")
            << Down << 1 << "AB0000000000" << QStringList{"AB0000000000", "AB9999999999"};
        // With a width of 1 and a step of 7 down: 5 - 7 = -2 gives 8, then 1, then -6 gives 4.
        QTest::newRow("one digit") << Down << 7 << "5" << QStringList{"5", "8", "1", "4"};
    }

    void countingDownPastZeroWrapsWithinTheWidth()
    {
        QFETCH(int, addOrSub);
        QFETCH(int, interval);
        QFETCH(QString, start);
        QFETCH(QStringList, expected);
        const QStringList texts = run(addOrSub, interval, 1, start, expected.size());
        QCOMPARE(texts, expected);
        // Every answer keeps exactly the start's length.
        for (const QString &text : texts)
            QCOMPARE(text.size(), start.size());
    }

    void largeStepsAndRunsStayExact()
    {
        QCOMPARE(formatSerialData(Down, 2147483647, 1, 2147483647, "0000000000", 2147483647),
                 QStringLiteral("8015063038")); // -(2^31 - 1) x (2^31 - 2) modulo 10^10
        // Position 3 is two steps of 2147483647 up from 0, which gives 4294967294, beyond the
        // 32-bit range, and the width grows from one digit to ten.
        QCOMPARE(formatSerialData(Up, 2147483647, 1, 3, "0", 3), QStringLiteral("4294967294"));
    }

    // Positions past the run, and runs whose repeat leaves only the last value,
    // show the run's last value.
    void positionsOutsideTheRunShowItsLastValue()
    {
        QCOMPARE(formatSerialData(Up, 1, 1, 3, "0001", 9), QStringLiteral("0003"));
        // With a count of 3 the last value from 0001 is 0003 whatever the repeat, 0 and -4
        // included, and at position 9 or 99 alike.
        QCOMPARE(formatSerialData(Up, 1, 2, 3, "0001", 99), QStringLiteral("0003"));
        QCOMPARE(formatSerialData(Up, 1, 0, 3, "0001", 1), QStringLiteral("0003"));
        QCOMPARE(formatSerialData(Up, 1, -4, 3, "0001", 2), QStringLiteral("0003"));
    }
};

TESSRA_TEST(SerialNumberTest)
#include "SerialNumberTest.moc"
