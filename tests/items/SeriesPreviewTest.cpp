/*
 * Checks SeriesPreview's text for a series of serial labels. getPreviewText takes parallel lists
 * of segment kinds and texts, a direction (0 counts up, 1 counts down), a repeat count and a step.
 * It returns fifteen comma-joined labels followed by "...". getSerialValues returns the fifteen
 * serial values for a single text, and instance hands out one shared object.
 */
#include "SeriesPreview.h"
#include "TestRegistry.h"

#include <QTest>

class SeriesPreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void previewListsFifteenLabels_data();
    void previewListsFifteenLabels();
    void serialValuesKeepOnlyTheLastNumber();
    void singletonIsCreatedOnce();
};

void SeriesPreviewTest::previewListsFifteenLabels_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("addOrSub");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("preview");

    QTest::newRow("counting up")
        << QList<int>{0, 2} << QStringList{"A", "001"} << 0 << 1 << 1
        << "A001,A002,A003,A004,A005,A006,A007,A008,A009,A010,A011,A012,A013,A014,A015,...";
    QTest::newRow("each value twice")
        << QList<int>{0, 2} << QStringList{"A", "001"} << 0 << 2 << 1
        << "A001,A001,A002,A002,A003,A003,A004,A004,A005,A005,A006,A006,A007,A007,A008,...";
    // Counting down by 3 from 7 stays at one digit: 1 - 3 = -2 wraps to 8.
    QTest::newRow("down by three wraps in one digit")
        << QList<int>{2} << QStringList{"No.7"} << 1 << 1 << 3 << "7,4,1,8,5,2,9,6,3,0,7,4,1,8,5,...";
    // 99 grows to 100, so the digit count is a minimum, not a cap.
    QTest::newRow("width is a minimum") << QList<int>{2} << QStringList{"99"} << 0 << 1 << 1
                                        << "99,100,101,102,103,104,105,106,107,108,109,110,111,112,113,...";
    // Counting down from 001 goes to 000 and then wraps to 999, keeping three digits.
    QTest::newRow("down by one from 001")
        << QList<int>{2} << QStringList{"001"} << 1 << 1 << 1
        << "001,000,999,998,997,996,995,994,993,992,991,990,989,988,987,...";
    QTest::newRow("interval 0 down stays")
        << QList<int>{2} << QStringList{"5"} << 1 << 1 << 0 << "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,...";
    QTest::newRow("serial without digits")
        << QList<int>{0, 2} << QStringList{"X", "abc"} << 0 << 1 << 1 << "X,X,X,X,X,X,X,X,X,X,X,X,X,X,X,...";
    // With repeat 0 the serial segment gives nothing, which leaves only "-".
    QTest::newRow("repeat 0 shows no serial")
        << QList<int>{2, 0} << QStringList{"12", "-"} << 0 << 0 << 1 << "-,-,-,-,-,-,-,-,-,-,-,-,-,-,-,...";
    // With no segments the result is fifteen empty labels, which is just the commas and the
    // ellipsis.
    QTest::newRow("no segments") << QList<int>{} << QStringList{} << 0 << 1 << 1 << ",,,,,,,,,,,,,,,...";
    // When there are more kinds than texts, the result is an empty string.
    QTest::newRow("more kinds than texts") << QList<int>{0, 2} << QStringList{"A"} << 0 << 1 << 1 << "";
}

void SeriesPreviewTest::previewListsFifteenLabels()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, texts);
    QFETCH(int, addOrSub);
    QFETCH(int, repeat);
    QFETCH(int, interval);
    QFETCH(QString, preview);
    QCOMPARE(SeriesPreview::instance()->getPreviewText(kinds, texts, addOrSub, repeat, interval), preview);
}

void SeriesPreviewTest::serialValuesKeepOnlyTheLastNumber()
{
    // Only the trailing 0098 counts, stepping by 5: 98, 103, 108 up to 98 + 14 × 5 = 168, padded
    // to four digits.
    const QStringList values = SeriesPreview::instance()->getSerialValues("Lot 12-B0098", 0, 1, 5);
    QCOMPARE(values.size(), 15);
    QCOMPARE(values.mid(0, 3), (QStringList{"0098", "0103", "0108"}));
    QCOMPARE(values.last(), QString("0168"));
    // Fifteen values even when each repeats more often than that.
    QCOMPARE(SeriesPreview::instance()->getSerialValues("3", 0, 40, 1),
             QStringList(QVector<QString>(15, "3").toList()));
}

void SeriesPreviewTest::singletonIsCreatedOnce()
{
    QCOMPARE(SeriesPreview::instance(), SeriesPreview::instance());
}

TESSRA_TEST(SeriesPreviewTest)
#include "SeriesPreviewTest.moc"
