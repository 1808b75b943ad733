/*
 * Checks PrintRender's static record-filling helpers on a label with one text item, and also the
 * engine's record numbering, navigation signals and map of remembered parameters. SegmentLabel
 * builds a scene whose text item holds parallel per-segment lists, then calls copySerialTexts;
 * run() fills the label once for each index and collects the joined text. fillingNeverCompounds
 * checks that repeated runs start again from the original serial values. The engine tests share
 * the singleton, so each one first sets the print mode and count it needs.
 */
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "TestRegistry.h"
#include "TextItem.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

namespace {

// A label with one text item whose segments are given kind by kind.
struct SegmentLabel
{
    explicit SegmentLabel(const QStringList &texts, const QList<int> &kinds)
    {
        PaperProperty paper;
        paper.w = 40;
        paper.h = 30;
        scene.setPaper(paper);
        text = new TextItem(scene.getPaperItem());
        text->setProperty("itemtype", 5);
        set("textlist", texts);
        set("datasourcelist", QVariant::fromValue(kinds));
        // Every per-segment list has kinds.size() entries, so one index picks the same segment in
        // all of them; by default each segment starts at "1", counts up by 1 with repeat 1, and
        // has no memory and no key input.
        const int n = kinds.size();
        set("currentdatalist", QStringList(QVector<QString>(n, "1").toList()));
        set("addorsublist", QVariant::fromValue(QList<int>(QVector<int>(n, 0).toList())));
        set("intervallist", QVariant::fromValue(QList<int>(QVector<int>(n, 1).toList())));
        set("repeatlist", QVariant::fromValue(QList<int>(QVector<int>(n, 1).toList())));
        set("memorylist", QVariant::fromValue(QList<bool>(QVector<bool>(n, false).toList())));
        set("keyinputlist", QVariant::fromValue(QList<int>(QVector<int>(n, 0).toList())));
        // Runs after all the lists are set, so it sees the start texts.
        PrintRender::copySerialTexts(scene.getPaperItem());
    }
    void set(const char *name, const QVariant &value) { text->setProperty(name, value); }
    void setInt(const char *name, int segment, int value)
    {
        // Reads the list, changes one entry and writes the whole list back; segment must be a
        // valid index.
        QList<int> list = text->property(name).value<QList<int>>();
        list[segment] = value;
        set(name, QVariant::fromValue(list));
    }
    // The label text as printed: all segments joined with no separator.
    QString shown() const { return text->property("textlist").toStringList().join(QString()); }
    QStringList run(int count, const QMap<QString, QStringList> &columns = {}, const QList<int> &records = {})
    {
        QStringList labels;
        for (int index = 1; index <= count; ++index) {
            // Without a record list, label index i uses record i-1; indexes start at 1, and a
            // given list must hold at least count entries.
            PrintRender::fillLabel(scene.getPaperItem(), columns, records.isEmpty() ? index - 1 : records[index - 1],
                                   index, count);
            labels << shown();
        }
        return labels;
    }

    PrintScene scene;
    TextItem *text = nullptr;
};

} // namespace

class RecordFillTest : public QObject
{
    Q_OBJECT

private slots:
    void serialsCountLabels_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QStringList>("labels");
        // With repeat 3, each value covers three labels: labels 1 to 3 show A001, 4 to 6 show
        // A002, and label 7 shows A003.
        QTest::newRow("A001 repeat 3 over 7") << "A001" << 0 << 1 << 3
                                              << QStringList{"A001", "A001", "A001", "A002", "A002", "A002", "A003"};
        // Direction 1 counts down and keeps the four-digit width: 0010 minus 5 is 0005, then 0000.
        QTest::newRow("0010 down by 5") << "0010" << 1 << 5 << 1 << QStringList{"0010", "0005", "0000"};
        // Only the digit run changes, so 8 plus 2 gives 10 while the prefix and suffix stay.
        QTest::newRow("prefix and suffix stay") << "No.8-x" << 0 << 2 << 1 << QStringList{"No.8-x", "No.10-x"};
        QTest::newRow("no digits: unchanged") << "ABC" << 0 << 1 << 1 << QStringList{"ABC", "ABC", "ABC"};
        QTest::newRow("one label shows the start") << "0042" << 0 << 1 << 1 << QStringList{"0042"};
    }

    void serialsCountLabels()
    {
        QFETCH(QString, start);
        QFETCH(int, direction);
        QFETCH(int, interval);
        QFETCH(int, repeat);
        QFETCH(QStringList, labels);
        // Segment 0 is constant text and segment 1 is the serial under test; only segment 1's
        // settings are overridden.
        SegmentLabel label({"Lot ", start}, {PrintRender::ConstantSource, PrintRender::SerialSource});
        label.setInt("addorsublist", 1, direction);
        label.setInt("intervallist", 1, interval);
        label.setInt("repeatlist", 1, repeat);
        QStringList expected;
        for (const QString &value : labels)
            expected << "Lot " + value;
        QCOMPARE(label.run(labels.size()), expected);
    }

    void dataSegmentsFollowTheRecordSerialsTheLabel()
    {
        SegmentLabel label({"x", "-", "001"},
                           {PrintRender::ColumnSource, PrintRender::ConstantSource, PrintRender::SerialSource});
        // Column key "1" matches the default currentdatalist value, so the column segment reads
        // this column by record number.
        const QMap<QString, QStringList> columns{{"1", {"r0", "r1", "r2", "r3", "r4", "r5"}}};
        // The record list (2, 5) with copies (2, 1): records 2, 2, 5 and the
        // first three serial values.
        QCOMPARE(label.run(3, columns, {2, 2, 5}), QStringList({"r2-001", "r2-002", "r5-003"}));
        // A record past the column keeps the last filled value.
        PrintRender::fillLabel(label.scene.getPaperItem(), columns, 9, 1, 3);
        // Label index 1 restarts the serial at 001, while the column segment keeps r5 from the
        // previous fill.
        QCOMPARE(label.shown(), QString("r5-001"));
        // A missing column key keeps it too.
        label.set("currentdatalist", QStringList{"7", "1", "1"});
        PrintRender::fillLabel(label.scene.getPaperItem(), columns, 0, 2, 3);
        QCOMPARE(label.shown(), QString("r5-002"));
    }

    void fillingNeverCompounds()
    {
        SegmentLabel label({"A001"}, {PrintRender::SerialSource});
        // A first run of five labels must not move the start value of the next run.
        label.run(5);
        QCOMPARE(label.run(3), QStringList({"A001", "A002", "A003"}));
    }

    void memorySerialsContinueAfterTheJob()
    {
        SegmentLabel label({"1", "7"}, {PrintRender::SerialSource, PrintRender::SerialSource});
        // Only the first serial remembers its position.
        label.set("memorylist", QVariant::fromValue(QList<bool>{true, false}));
        label.run(10);
        PrintRender::advanceSerialMemory(label.scene.getPaperItem(), 10);
        // After ten labels the remembered serial moves from 1 to 11 and the other stays at 7; the
        // next two labels then show 11 with 7 and 12 with 8, joined as 117 and 128.
        QCOMPARE(label.text->property("textlist").toStringList(), QStringList({"11", "7"}));
        QCOMPARE(label.text->property("seriesdatalist").toStringList(), QStringList({"11", "7"}));
        // The next job counts from there.
        QCOMPARE(label.run(2), QStringList({"117", "128"}));
    }

    void withoutMemoryNothingMoves()
    {
        SegmentLabel label({"0005"}, {PrintRender::SerialSource});
        label.run(4);
        // A fill at index 1 restores the start value, so advancing without memory leaves 0005.
        PrintRender::fillLabel(label.scene.getPaperItem(), {}, 0, 1, 4);
        PrintRender::advanceSerialMemory(label.scene.getPaperItem(), 4);
        QCOMPARE(label.shown(), QString("0005"));
    }

    void typedSegmentsAreCounted()
    {
        SegmentLabel label({"a", "b", "c", "d", "e"},
                           {PrintRender::ConstantSource, PrintRender::ColumnSource, PrintRender::SerialSource,
                            PrintRender::DateSource, PrintRender::TimeSource});
        label.set("keyinputlist", QVariant::fromValue(QList<int>{1, 1, 1, 1, 1}));
        // Five segments with key input set give a count of 3, so not every kind of segment is
        // counted.
        QCOMPARE(PrintRender::countKeyInputVariables(label.scene.getPaperItem()), 3);
        label.set("keyinputlist", QVariant::fromValue(QList<int>{1, 1}));
        // A key input list shorter than the segment list gives 0 rather than counting its first
        // entries.
        QCOMPARE(PrintRender::countKeyInputVariables(label.scene.getPaperItem()), 0);
    }

    void recordNumbersOfLabelIndexes()
    {
        PrintRender *engine = PrintRender::getInstance();
        engine->setPrintMode(2);
        // Records 2 and 5 with copies 2 and 1 expand to 2, 2, 5, and the render count becomes the
        // total number of copies, 3.
        engine->setTablePrintList({2, 5}, {2, 1});
        QCOMPARE(engine->renderCount(), 3);
        QCOMPARE(engine->tablePrintList(), QList<int>({2, 2, 5}));
        QCOMPARE(engine->toRecordNumber(1), 2);
        QCOMPARE(engine->toRecordNumber(3), 5);
        // Out of the list: the first record, label 1.
        QCOMPARE(engine->toRecordNumber(7), 0);
        // The out-of-range lookup also resets the current index to 1.
        QCOMPARE(engine->currentIndex(), 1);
        engine->setTablePrintList({4, 1}, {0, -2});
        // A zero or negative copy count empties the whole list instead of dropping only that
        // record.
        QCOMPARE(engine->tablePrintList(), QList<int>());

        engine->setPrintMode(0);
        engine->setRenderNumber(6);
        // In mode 0 the record is the label offset plus printStartIndex, and index 0 makes the
        // current index 1.
        QCOMPARE(engine->toRecordNumber(0), 0 + engine->printStartIndex());
        QCOMPARE(engine->currentIndex(), 1);
        // Index 11 is past the six labels, so it gives the last offset, 5, and a current index of
        // 6.
        QCOMPARE(engine->toRecordNumber(11), 5 + engine->printStartIndex());
        QCOMPARE(engine->currentIndex(), 6);
    }

    void navigationTellsTheDialogWhereItIs()
    {
        PrintRender *engine = PrintRender::getInstance();
        engine->setPrintMode(0);
        engine->setRenderNumber(3);
        QSignalSpy left(engine, &PrintRender::leftRecord);
        QSignalSpy right(engine, &PrintRender::rightRecord);
        QSignalSpy index(engine, &PrintRender::currentIndexSignal);
        engine->viewPreviousrecord();
        QCOMPARE(engine->currentIndex(), 1);
        // Going back from the first label stays at 1 and sends leftRecord false.
        QCOMPARE(left.takeLast().at(0).toBool(), false);
        engine->viewNextrecord();
        engine->viewNextrecord();
        engine->viewNextrecord();
        // Three steps forward from label 1 stop at the last label, 3.
        QCOMPARE(engine->currentIndex(), 3);
        QCOMPARE(index.takeLast().at(0).toInt(), 3);
        engine->setCurrentIndex(2);
        // A middle index sends true for both directions.
        QCOMPARE(left.takeLast().at(0).toBool(), true);
        QCOMPARE(right.takeLast().at(0).toBool(), true);
        engine->setCurrentIndex(8);
        // An index past the count is limited to 3, and rightRecord then reports false.
        QCOMPARE(engine->currentIndex(), 3);
        QCOMPARE(right.takeLast().at(0).toBool(), false);
        engine->viewFirstrecord();
        QCOMPARE(engine->currentIndex(), 1);
    }

    void rememberedParametersAreKeyedByTheWholeSceneIdentity()
    {
        PrintRender *engine = PrintRender::getInstance();
        // Two keys equal in their low 32 bits stay apart.
        const quintptr first = quintptr(0x100000010ull);
        const quintptr second = quintptr(0x200000010ull);
        auto *a = new PrintMemoryParam{5, 0};
        auto *b = new PrintMemoryParam{9, 2};
        // Adding refuses a key that is already present and a zero key, returning false in both
        // cases.
        QVERIFY(engine->addPrintMemoryParam(first, a));
        QVERIFY(engine->addPrintMemoryParam(second, b));
        QCOMPARE(engine->getPrintMemoryParam(first), a);
        QCOMPARE(engine->getPrintMemoryParam(second), b);
        auto *again = new PrintMemoryParam;
        QVERIFY(!engine->addPrintMemoryParam(first, again));
        // A rejected add leaves the object with the caller, so the test deletes it here.
        delete again;
        QVERIFY(!engine->addPrintMemoryParam(0, b));
        // Both keys are removed so that the shared singleton holds no entries for later tests.
        engine->removePrintMemoryParam(first);
        engine->removePrintMemoryParam(second);
        QVERIFY(!engine->getPrintMemoryParam(first));
    }
};

// Registers the class with the test runner; the moc include is needed because this Q_OBJECT class
// is declared in a .cpp file.
TESSRA_TEST(RecordFillTest)
#include "RecordFillTest.moc"
