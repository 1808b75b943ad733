/*
 * Checks SegmentListReader, which turns a text-like drawobj element into parallel per-segment
 * lists. The element's own attributes hold a summary. Each <textlist> child holds segments,
 * counted by position whatever their tag. Summary-first lists, such as date format, hour, month,
 * year, memory, current data, repeat, interval and addorsub, start with the summary value and take
 * segments from the second child of each textlist on. Segment lists such as text, keyinput, prompt
 * name and segment data source read every child. readListsAfterText fills a record through listsOf
 * once its text list sets the count, and splitMobileDateSegment reworks a single date segment from
 * android or ios documents.
 */
#include "SegmentListReader.h"
#include "BarcodeItemProperty.h"
#include "DrawobjElement.h"
#include "TestRegistry.h"
#include "TextItemProperty.h"

#include <QTest>

namespace {

// Wraps the attributes in a self-closing <text> element; an empty string gives a segment with no
// attributes, which the readers fill with their defaults.
QString segment(const QString &attributes)
{
    return QStringLiteral("<text %1/>").arg(attributes);
}

// Joins the segments with no separator inside one <textlist>, so fixtures can place several lists
// side by side.
QString textlist(const QStringList &segments)
{
    return QStringLiteral("<textlist>%1</textlist>").arg(segments.join(QString()));
}

} // namespace

class SegmentListReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // The first "text" child repeats the summary on the drawobj and is never read.
    void summaryFirstListsTakeLaterElementsFromTheSecondChildOn()
    {
        // keyinput is absent on the drawobj, so its list is all three segments, 1, 0, 1.
        // Dateformat and hour instead begin with the drawobj's 2 and 5 and drop the first
        // segment's 9s.
        const DrawobjElement fixture = drawobj(QStringLiteral("dateformat='2' hour='5'"),
                                               textlist({segment("dateformat='9' hour='9' keyinput='1'"),
                                                         segment("dateformat='4' hour='6' keyinput='0'"),
                                                         segment("dateformat='7' hour='8' keyinput='1'")}));
        QCOMPARE(SegmentListReader::readDateformatList(fixture.element), QList<int>({2, 4, 7}));
        QCOMPARE(SegmentListReader::readHourList(fixture.element), QList<int>({5, 6, 8}));
        QCOMPARE(SegmentListReader::readKeyinputList(fixture.element), QList<int>({1, 0, 1}));
    }

    void withoutTextListSummaryListsKeepOneElementAndSegmentListsAreEmpty()
    {
        // With no textlist child, the summary lists still hold one entry each: year from its
        // attribute, and memory false and current data '1' because those attributes are missing.
        // The lists read only from segments stay empty, even though keyinput and promptname are
        // set on the drawobj.
        const DrawobjElement fixture =
            drawobj(QStringLiteral("datasource='2' year='1' promptname='p' keyinput='1'"));
        QCOMPARE(SegmentListReader::readYearList(fixture.element), QList<int>({1}));
        QCOMPARE(SegmentListReader::readMemoryList(fixture.element), QList<bool>({false}));
        QCOMPARE(SegmentListReader::readCurrentdataList(fixture.element), QStringList({"1"}));
        QVERIFY(SegmentListReader::readTextList(fixture.element, "pc").isEmpty());
        QVERIFY(SegmentListReader::readKeyinputList(fixture.element).isEmpty());
        QVERIFY(SegmentListReader::readPromptnameList(fixture.element).isEmpty());
        QVERIFY(SegmentListReader::readSegmentDatasourceList(fixture.element).isEmpty());
    }

    void everyTextListContributesAndChildrenCountByPosition()
    {
        // The month list traced: the drawobj's 1, then the seg child's 2 from the first list after
        // its first child is skipped. The second list then drops c's 9, its own first child, and
        // takes d's 3. The <text> inside <other> is never read, while the <seg> tag counts as a
        // segment like <text>.
        const DrawobjElement fixture = drawobj(QStringLiteral("month='1'"),
                                               textlist({segment("value='a' month='8' promptname='first'"),
                                                         "<seg value='b' month='2' promptname='x'/>"}) +
                                                   "<other><text value='ignored' month='9'/></other>" +
                                                   textlist({segment("value='c' month='9' promptname='y'"),
                                                             segment("value='d' month='3' promptname='z'")}));
        QCOMPARE(SegmentListReader::readTextList(fixture.element, "pc"), QStringList({"a", "b", "c", "d"}));
        QCOMPARE(SegmentListReader::readPromptnameList(fixture.element),
                 QStringList({"first", "x", "y", "z"}));
        QCOMPARE(SegmentListReader::readMonthList(fixture.element), QList<int>({1, 2, 3}));
    }

    void mobileTextsJoinTheSegmentsOfOneList()
    {
        // On android and ios each textlist gives one string joining its segment values in order;
        // on pc each segment stays its own entry.
        const QString children =
            textlist({segment("value='AB'"), segment("value='CD'")}) + textlist({segment("value='E'")});
        const DrawobjElement fixture = drawobj(QString(), children);
        QCOMPARE(SegmentListReader::readTextList(fixture.element, "android"), QStringList({"ABCD", "E"}));
        QCOMPARE(SegmentListReader::readTextList(fixture.element, "ios"), QStringList({"ABCD", "E"}));
        QCOMPARE(SegmentListReader::readTextList(fixture.element, "pc"), QStringList({"AB", "CD", "E"}));
    }

    // A value that is empty, zero, negative or not a number reads as '1'; a positive number keeps
    // its exact text, so leading zeros survive.
    void currentValueOfASerialIsAPositiveNumber_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("zero") << "0"
                              << "1";
        QTest::newRow("negative") << "-5"
                                  << "1";
        QTest::newRow("not a number") << "A01"
                                      << "1";
        QTest::newRow("leading zeros kept") << "007"
                                            << "007";
        QTest::newRow("plain") << "12"
                               << "12";
    }
    void currentValueOfASerialIsAPositiveNumber()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const DrawobjElement fixture =
            drawobj(QStringLiteral("currentdata='%1'").arg(value),
                    textlist({segment(""), segment(QStringLiteral("currentdata='%1'").arg(value))}));
        QCOMPARE(SegmentListReader::readCurrentdataList(fixture.element), QStringList({expected, expected}));
    }

    void laterSerialStepsOfZeroBecomeOne()
    {
        // Repeat traced: the summary's 0 stays 0, the second segment's 0 and the third's missing
        // value become 1, and -2 and 4 pass through. Interval does the same from the summary's -3.
        // Only later zero or missing steps are raised, and negative ones are left as they are.
        const QString children =
            textlist({segment(""), segment("repeat='0' interval='0'"), segment(""),
                      segment("repeat='-2' interval='-3'"), segment("repeat='4' interval='5'")});
        const DrawobjElement fixture = drawobj(QStringLiteral("repeat='0' interval='-3'"), children);
        QCOMPARE(SegmentListReader::readRepeatList(fixture.element), QList<int>({0, 1, 1, -2, 4}));
        QCOMPARE(SegmentListReader::readIntervalList(fixture.element, "pc"), QList<int>({-3, 1, 1, -3, 5}));
    }

    // The mobile apps count down with a negative interval; here that is the
    // addorsub flag with a positive step.
    void mobileNegativeIntervalsBecomeCountingDown()
    {
        // On ios each negative interval turns positive (-3 to 3, -2 to 2) and 0 still becomes 1.
        // On android addorsub becomes 1 wherever the interval is negative, giving 1, 1, 0, 1. pc
        // keeps the stored addorsub values.
        const QString children =
            textlist({segment(""), segment("interval='-2' addorsub='0'"),
                      segment("interval='0' addorsub='0'"), segment("interval='4' addorsub='1'")});
        const DrawobjElement fixture = drawobj(QStringLiteral("interval='-3' addorsub='0'"), children);
        QCOMPARE(SegmentListReader::readIntervalList(fixture.element, "ios"), QList<int>({3, 2, 1, 4}));
        QCOMPARE(SegmentListReader::readAddorsubList(fixture.element, "android"), QList<int>({1, 1, 0, 1}));
        QCOMPARE(SegmentListReader::readAddorsubList(fixture.element, "pc"), QList<int>({0, 0, 0, 1}));
    }

    void memoryFlagsReadAsBooleans_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        // '1' and 'true' read true; '0', 'false', 'FALSE' and an empty value read false.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("empty") << "" << false;
    }
    void memoryFlagsReadAsBooleans()
    {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        const DrawobjElement fixture =
            drawobj(QStringLiteral("memory='%1'").arg(value),
                    textlist({segment(""), segment(QStringLiteral("memory='%1'").arg(value))}));
        QCOMPARE(SegmentListReader::readMemoryList(fixture.element), QList<bool>({expected, expected}));
    }

    void segmentKindsDependOnVersionAndSource_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("expected");
        // The summary is 2 and the segments are 1, 3, 4. On pc, 3.0.0 keeps the summary and pads
        // with 0 up to count, but never goes below one entry. From 3.0.1 on pc, the three segments
        // are read and the summary is dropped. android and ios keep the summary alone at both
        // versions tried, whatever the count.
        QTest::newRow("3.0.0 takes the summary and fixed texts") << "3.0.0"
                                                                 << "pc" << 3 << QList<int>({2, 0, 0});
        QTest::newRow("3.0.0 with one segment") << "3.0.0"
                                                << "pc" << 1 << QList<int>({2});
        QTest::newRow("3.0.0 with no segment") << "3.0.0"
                                               << "pc" << 0 << QList<int>({2});
        QTest::newRow("3.0.1 reads the segments") << "3.0.1"
                                                  << "pc" << 3 << QList<int>({1, 3, 4});
        QTest::newRow("3.2.5 reads the segments") << "3.2.5"
                                                  << "pc" << 3 << QList<int>({1, 3, 4});
        QTest::newRow("mobile keeps the summary alone") << "3.2.5"
                                                        << "android" << 3 << QList<int>({2});
        QTest::newRow("mobile 3.0.0 keeps the summary alone") << "3.0.0"
                                                              << "ios" << 3 << QList<int>({2});
    }
    void segmentKindsDependOnVersionAndSource()
    {
        QFETCH(QString, version);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QList<int>, expected);
        const DrawobjElement fixture = drawobj(
            QStringLiteral("datasource='2'"),
            textlist({segment("datasource='1'"), segment("datasource='3'"), segment("datasource='4'")}));
        QCOMPARE(SegmentListReader::readDatasourceList(fixture.element, version, source, count), expected);
    }

    void listsAfterTheTextFollowTheTextCount()
    {
        // The two text values set the count at 2. Under 3.0.0, datasource becomes the summary 2
        // plus a 0, current data '5' plus the default '1', and repeat 0 plus 1. Share field names
        // come from the two segments, and the drawobj's 's' is not used.
        const DrawobjElement fixture = drawobj(
            QStringLiteral("datasource='2' currentdata='5' sharefieldname='s'"),
            textlist({segment("value='a' sharefieldname='f1'"), segment("value='b' sharefieldname='f2'")}));
        TextItemProperty record;
        record.textlist = SegmentListReader::readTextList(fixture.element, "pc");
        // The results are checked on record itself, so listsOf(record) gives the reader write
        // access to the record's lists.
        SegmentListReader::readListsAfterText(fixture.element, "3.0.0", "pc",
                                              SegmentListReader::listsOf(record));
        QCOMPARE(record.datasourcelist, QList<int>({2, 0}));
        QCOMPARE(record.currentdatalist, QStringList({"5", "1"}));
        QCOMPARE(record.sharefieldnamelist, QStringList({"f1", "f2"}));
        QCOMPARE(record.repeatlist, QList<int>({0, 1}));
        QCOMPARE(record.dateformatlist, QList<int>({0, 0}));
    }

    // Date and time of the mobile apps: formats counted from 1 with 0 for "not
    // shown" become separate date (3) and time (4) segments counted from 0.
    void mobileDateSegmentsSplitIntoDateAndTime_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("dateformat");
        QTest::addColumn<int>("timeformat");
        QTest::addColumn<QList<int>>("expectedKinds");
        QTest::addColumn<QList<int>>("expectedDateformats");
        QTest::addColumn<QList<int>>("expectedTimeformats");
        // Nonzero date formats are lowered by one, and a nonzero time format gets a segment of
        // kind 4. With only a time, the single segment itself becomes kind 4 and its format is
        // lowered from 3 to 2. With both, the kinds become 3 then 4, and each added format entry
        // is 0. Negative formats count as shown but keep their value.
        QTest::newRow("neither shown")
            << "android" << QList<int>{3} << 0 << 0 << QList<int>{3} << QList<int>{0} << QList<int>{0};
        QTest::newRow("date only") << "android" << QList<int>{3} << 2 << 0 << QList<int>{3} << QList<int>{1}
                                   << QList<int>{0};
        QTest::newRow("time only") << "ios" << QList<int>{3} << 0 << 3 << QList<int>{4} << QList<int>{0}
                                   << QList<int>{2};
        QTest::newRow("date and time")
            << "ios" << QList<int>{3} << 2 << 1 << QList<int>{3, 4} << QList<int>{1, 0} << QList<int>{0, 0};
        QTest::newRow("negative formats are not lowered")
            << "ios" << QList<int>{3} << -1 << -2 << QList<int>{3, 4} << QList<int>{-1, 0}
            << QList<int>{-2, 0};
        // Nothing changes for pc documents, for a kind list that is not exactly one entry, or for
        // a single segment whose kind is not 3.
        QTest::newRow("desktop documents unchanged")
            << "pc" << QList<int>{3} << 2 << 1 << QList<int>{3} << QList<int>{2} << QList<int>{1};
        QTest::newRow("not a single date segment")
            << "android" << QList<int>{3, 0} << 2 << 1 << QList<int>{3, 0} << QList<int>{2} << QList<int>{1};
        QTest::newRow("not a date") << "android" << QList<int>{2} << 2 << 1 << QList<int>{2} << QList<int>{2}
                                    << QList<int>{1};
    }
    void mobileDateSegmentsSplitIntoDateAndTime()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, kinds);
        QFETCH(int, dateformat);
        QFETCH(int, timeformat);
        QFETCH(QList<int>, expectedKinds);
        QFETCH(QList<int>, expectedDateformats);
        QFETCH(QList<int>, expectedTimeformats);
        // Only the kind and format lists are set; the other lists start empty, and only these
        // three are compared.
        TextItemProperty record;
        record.datasourcelist = kinds;
        record.dateformatlist = {dateformat};
        record.timeformatlist = {timeformat};
        SegmentListReader::splitMobileDateSegment(SegmentListReader::listsOf(record), source,
                                                  SegmentListReader::SplitFill::TextRecord);
        QCOMPARE(record.datasourcelist, expectedKinds);
        QCOMPARE(record.dateformatlist, expectedDateformats);
        QCOMPARE(record.timeformatlist, expectedTimeformats);
    }

    void textRecordGetsAFullSecondSegment()
    {
        // After the split, every per-segment list holds two entries. Existing first values stay,
        // and each added entry takes the default: '' text, 0 flags, '1' current data, 1 for repeat
        // and interval, and false memory. Lists that began empty, such as keyinput, get the
        // default in both places.
        TextItemProperty record;
        record.textlist = QStringList{"2024"};
        record.datasourcelist = {3};
        record.currentdatalist = QStringList{"7"};
        record.repeatlist = {3};
        record.memorylist = {true};
        record.dateformatlist = {2};
        record.timeformatlist = {1};
        record.sharefieldnamelist = QStringList{"shared"};
        SegmentListReader::splitMobileDateSegment(SegmentListReader::listsOf(record), "android",
                                                  SegmentListReader::SplitFill::TextRecord);
        QCOMPARE(record.textlist, QStringList({"2024", ""}));
        QCOMPARE(record.keyinputlist, QList<int>({0, 0}));
        QCOMPARE(record.promptnamelist, QStringList({"", ""}));
        QCOMPARE(record.promptindexlist, QList<int>({0, 0}));
        // A serial's current value for a segment without one, as the
        // reopened save reads it.
        QCOMPARE(record.currentdatalist, QStringList({"7", "1"}));
        QCOMPARE(record.addorsublist, QList<int>({0, 0}));
        QCOMPARE(record.repeatlist, QList<int>({3, 1}));
        QCOMPARE(record.intervallist, QList<int>({1, 1}));
        QCOMPARE(record.memorylist, QList<bool>({true, false}));
        QCOMPARE(record.yearlist, QList<int>({0, 0}));
        QCOMPARE(record.secondlist, QList<int>({0, 0}));
        QCOMPARE(record.sharefieldnamelist, QStringList({"shared", ""}));
    }

    void textRecordWithSeveralSegmentsCopiesTheFirstToTheLater()
    {
        // The text list already has three entries and is left as is. The other lists repeat their
        // first value at every later position, overwriting values that were set: the repeat 1s
        // become 4, and year 0 and 5 become 2.
        TextItemProperty record;
        record.textlist = QStringList{"a", "b", "c"};
        record.datasourcelist = {3};
        record.repeatlist = {4, 1, 1};
        record.yearlist = {2, 0, 5};
        record.sharefieldnamelist = QStringList{"x", "y", "z"};
        record.dateformatlist = {2};
        record.timeformatlist = {1};
        SegmentListReader::splitMobileDateSegment(SegmentListReader::listsOf(record), "android",
                                                  SegmentListReader::SplitFill::TextRecord);
        QCOMPARE(record.textlist, QStringList({"a", "b", "c"}));
        QCOMPARE(record.repeatlist, QList<int>({4, 4, 4}));
        QCOMPARE(record.yearlist, QList<int>({2, 2, 2}));
        QCOMPARE(record.sharefieldnamelist, QStringList({"x", "x", "x"}));
    }

    void codeRecordGrowsOnlyItsTextAndPromptLists()
    {
        // For a code record the added text is a single space rather than empty. Keyinput, prompt
        // index and prompt name grow to two entries. The formats are lowered in place and stay at
        // one entry each, and repeat and share field name get one default entry instead of two.
        BarcodeItemProperty record;
        record.textlist = QStringList{"2024-01-01"};
        record.datasourcelist = {3};
        record.dateformatlist = {2};
        record.timeformatlist = {1};
        SegmentListReader::splitMobileDateSegment(SegmentListReader::listsOf(record), "android",
                                                  SegmentListReader::SplitFill::CodeRecord);
        QCOMPARE(record.datasourcelist, QList<int>({3, 4}));
        QCOMPARE(record.textlist, QStringList({"2024-01-01", " "}));
        QCOMPARE(record.keyinputlist, QList<int>({0, 0}));
        QCOMPARE(record.promptindexlist, QList<int>({0, 0}));
        QCOMPARE(record.promptnamelist, QStringList({"", ""}));
        QCOMPARE(record.dateformatlist, QList<int>({1}));
        QCOMPARE(record.timeformatlist, QList<int>({0}));
        QCOMPARE(record.repeatlist, QList<int>({1}));
        QCOMPARE(record.sharefieldnamelist, QStringList({""}));
    }
};

TESSRA_TEST(SegmentListReaderTest)
#include "SegmentListReaderTest.moc"
