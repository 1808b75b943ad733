/*
 * Checks what ItemManager reports for a selection of label items: which property keys the
 * selection offers and what value each key shows, for one item alone or for several items that
 * disagree. Each case builds its items on a fresh LabelFixture. Keys are read through
 * getCommonClassNames and getPropertyKeys, and values through getPropertyValues or a
 * SelectionValues built directly. Text items are assembled by hand with parallel per-segment
 * lists, so the kinds, the current index and single list entries can be varied. The last tests
 * drive the shared-field list stored on the paper through addShareField, setShareField and
 * removeShareField.
 */
#include "BarcodeFixture.h"
#include "EllipseItem.h"
#include "FontBIUSStruct.h"
#include "GraphicsScene.h"
#include "GroupItem.h"
#include "ItemManager.h"
#include "KeyPromptStruct.h"
#include "LabelFixture.h"
#include "LineItem.h"
#include "PaperItem.h"
#include "QRCodeFixture.h"
#include "SelectionValues.h"
#include "ShareFieldProperty.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "TextDataStruct.h"
#include "TextItem.h"
#include "UnitConversion.h"

#include <QtTest>
#include <functional>

namespace {

using Items = QList<QGraphicsItem *>;
using Build = std::function<Items(LabelFixture &)>;

// A text item with its segments: kinds and the current one.
TextItem *addText(LabelFixture &label, const QList<int> &kinds, int current = 0, int alignment = 0)
{
    auto *item = new TextItem(label.paper());
    QStringList texts;
    QStringList names;
    QList<int> zeros;
    QList<int> ones;
    QList<bool> flags;
    // Every per-segment list gets one entry per element of kinds, so all lists stay parallel:
    // texts t0, t1 and so on, numeric settings 0, repeat and interval 1, memory false and names
    // empty.
    for (int i = 0; i < kinds.size(); ++i) {
        texts << QStringLiteral("t%1").arg(i);
        names << QString();
        zeros << 0;
        ones << 1;
        flags << false;
    }
    item->setProperty("textlist", texts);
    // fromValue stores the kinds as a QList<int>, which is the type the tests read back from
    // datasourcelist.
    item->setProperty("datasourcelist", QVariant::fromValue(kinds));
    for (const char *list : {"keyinputlist", "promptindexlist", "addorsublist", "dateformatlist", "yearlist",
                             "monthlist", "daylist", "timeformatlist", "hourlist", "minutelist", "secondlist"})
        item->setProperty(list, QVariant::fromValue(zeros));
    item->setProperty("repeatlist", QVariant::fromValue(ones));
    item->setProperty("intervallist", QVariant::fromValue(ones));
    item->setProperty("memorylist", QVariant::fromValue(flags));
    item->setProperty("promptnamelist", names);
    item->setProperty("currentdatalist", names);
    item->setProperty("sharefieldnamelist", names);
    // The index is not checked against the lists here, so tests can pass one past their end to
    // reach the neutral-value cases.
    item->setProperty("currentindex", current);
    item->setProperty("alignment", alignment);
    return item;
}

// Follows the same two steps as a real lookup: first the class names all items share, then the
// keys those classes offer for these items.
QStringList keysOf(const Items &items)
{
    const ItemManager *manager = ItemManager::getInstance();
    return manager->getPropertyKeys(manager->getCommonClassNames(items), items);
}

// Linear search over the value pairs; gives the first pair with this key, or an invalid QVariant
// when no pair has it.
QVariant valueOf(const Items &items, const QString &key)
{
    for (const auto &pair : ItemManager::getInstance()->getPropertyValues(items)) {
        if (pair.first == key)
            return pair.second;
    }
    return QVariant();
}

// The leading keys of the text and linear-barcode rows, which also follow row and column in the
// marked-table row.
const QStringList kConstantText = {"textlist", "fontfamily", "fontsize"};

} // namespace

// Registers the builder type so a QTest data column can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(Build)

class SelectionTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a builder with the exact expected key list; QCOMPARE on a QStringList checks
    // the order as well as the contents.
    void aSelectionShowsItsKeys_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("keys");
        auto row = [](const char *name, const Build &build, const QStringList &keys) {
            QTest::newRow(name) << build << keys;
        };
        // Trailing keys of most text rows; the serial row uses only its first five, and several
        // rows spell their list out without promptname.
        const QStringList tail = {"textalignment", "fontbius", "mirrorblack", "sharefield", "promptname", "rect"};
        // This row and the next two differ only in alignment: 0 adds fontletterspacing and
        // linespacing, 3 adds neither, and 4 adds fontletterspacing and stretch.
        row("text, constant, left", [](LabelFixture &l) { return Items{addText(l, {0}, 0, 0)}; },
            kConstantText + QStringList{"fontletterspacing", "linespacing"} + tail);
        row("text, constant, stretched", [](LabelFixture &l) { return Items{addText(l, {0}, 0, 3)}; },
            kConstantText + tail);
        row("text, constant, tiled", [](LabelFixture &l) { return Items{addText(l, {0}, 0, 4)}; },
            kConstantText + QStringList{"fontletterspacing", "stretch"} + tail);
        // The same item with kind 1 keeps the alignment-4 keys but loses promptname from the tail.
        row("text, database", [](LabelFixture &l) { return Items{addText(l, {1}, 0, 4)}; },
            kConstantText + QStringList{"fontletterspacing", "stretch", "textalignment", "fontbius", "mirrorblack",
                                        "sharefield", "rect"});
        // Two segments with current index 1, so the second segment's kind 2 decides: addorsub,
        // repeat, interval and preview come in, and memory sits between promptname and rect.
        row("text, serial", [](LabelFixture &l) { return Items{addText(l, {0, 2}, 1, 4)}; },
            kConstantText + QStringList{"addorsub", "repeat", "interval", "preview", "fontletterspacing", "stretch"} +
                tail.mid(0, 5) + QStringList{"memory", "rect"});
        row("text, date", [](LabelFixture &l) { return Items{addText(l, {3}, 0, 4)}; },
            kConstantText + QStringList{"dateformat", "year", "month", "day", "fontletterspacing", "stretch"} + tail);
        row("text, time", [](LabelFixture &l) { return Items{addText(l, {4}, 0, 4)}; },
            kConstantText + QStringList{"timeformat", "hour", "minute", "second", "fontletterspacing", "stretch",
                                        "textalignment", "fontbius", "mirrorblack", "sharefield", "rect"});
        // Mixing classes keeps only the keys both offer; fontletterspacing and linespacing drop
        // out even though the text alone would show them.
        row("text with barcode",
            [](LabelFixture &l) { return Items{addText(l, {0}), addBarcode(l, 20, {"123"})}; },
            kConstantText + QStringList{"fontbius", "sharefield", "promptname", "rect"});
        // Two texts whose current segments differ, index 0 against 1, lose the per-kind keys and
        // promptname.
        row("two texts on other segments",
            [](LabelFixture &l) { return Items{addText(l, {0, 2}, 0, 4), addText(l, {0, 2}, 1, 4)}; },
            kConstantText + QStringList{"fontletterspacing", "stretch", "textalignment", "fontbius", "mirrorblack",
                                        "sharefield", "rect"});
        // Alignments 4 and 1 disagree, so only fontletterspacing is kept from the
        // alignment-dependent keys while the full tail remains.
        row("two texts disagreeing on alignment",
            [](LabelFixture &l) { return Items{addText(l, {0}, 0, 4), addText(l, {0}, 0, 1)}; },
            kConstantText + QStringList{"fontletterspacing"} + tail);
        // A table without a marked cell offers only its own grid keys and rect.
        row("table without a marked cell",
            [](LabelFixture &l) { return Items{addTable(l, 2, 2, QRectF(0, 0, 100, 60))}; },
            QStringList{"tablelinewidth", "row", "column", "rect"});
        // Marking a cell adds the cell's text keys after the grid keys; alignment 0 brings
        // linespacing just as it does for a text.
        row("table with a marked cell",
            [](LabelFixture &l) {
                TableItem *table = addTable(l, 2, 2, QRectF(0, 0, 100, 60));
                table->setProperty("tableHasMark", true);
                table->setProperty("alignment", 0);
                return Items{table};
            },
            QStringList{"tablelinewidth", "row", "column"} + kConstantText +
                QStringList{"fontletterspacing", "linespacing", "textalignment", "fontbius", "rect"});
        // bearerbar set to 0 still leaves the bearerbar key listed; this row also expects density
        // and checkcode, which the next barcode row lacks.
        row("ITF-14 without bearer bar",
            [](LabelFixture &l) {
                BarcodeItem *item = addBarcode(l, 89, {"1234567890123"});
                item->setProperty("bearerbar", 0);
                return Items{item};
            },
            kConstantText + QStringList{"textoffset", "barcodealignment", "fontbius", "barcodetype", "textposition",
                                        "density", "checkcode", "bearerbar", "sharefield", "promptname", "rect"});
        row("Code 93 has no narrow bar",
            [](LabelFixture &l) { return Items{addBarcode(l, 25, {"123"})}; },
            kConstantText + QStringList{"textoffset", "barcodealignment", "fontbius", "barcodetype", "textposition",
                                        "sharefield", "promptname", "rect"});
        // The two 2D rows share textlist, qrcodetype and density; only the QR Code row adds
        // symbolversion, level and encodemode.
        row("PDF417", [](LabelFixture &l) { return Items{addQRCode(l, 55, {"123"})}; },
            QStringList{"textlist", "qrcodetype", "density", "sharefield", "promptname", "rect"});
        row("QR Code", [](LabelFixture &l) { return Items{addQRCode(l, 58, {"123"})}; },
            QStringList{"textlist", "qrcodetype", "density", "symbolversion", "level", "encodemode", "sharefield",
                        "promptname", "rect"});
        row("line", [](LabelFixture &l) { return Items{new LineItem(l.paper())}; },
            QStringList{"lineAngle", "lineLength", "linetype", "linewidth", "rect"});
        row("ellipse", [](LabelFixture &l) { return Items{l.addEllipse(QRectF(0, 0, 20, 10))}; },
            QStringList{"pattern", "linetype", "linewidth", "rect"});
        row("group", [](LabelFixture &l) { return Items{new GroupItem(l.paper())}; }, QStringList{"rect"});
        // The paper itself and an empty selection both give no keys, so the test also expects no
        // value pairs for them.
        row("the paper", [](LabelFixture &l) { return Items{l.paper()}; }, QStringList());
        row("nothing", [](LabelFixture &) { return Items{}; }, QStringList());
        // Index 5 lies past both lists and gives the same keys as two texts on different segments:
        // the per-kind keys and promptname drop out.
        row("current segment outside its lists",
            [](LabelFixture &l) { return Items{addText(l, {0, 2}, 5, 4)}; },
            kConstantText + QStringList{"fontletterspacing", "stretch", "textalignment", "fontbius", "mirrorblack",
                                        "sharefield", "rect"});
    }

    // Besides the exact key list, the count of value pairs must equal the count of keys, so every
    // offered key has exactly one value.
    void aSelectionShowsItsKeys()
    {
        QFETCH(Build, build);
        QFETCH(QStringList, keys);
        LabelFixture label;
        // Fails early when the fixture's scene is not the current GraphicsScene.
        QVERIFY(GraphicsScene::currentScene() == label.scene());
        const Items items = build(label);
        QCOMPARE(keysOf(items), keys);
        const auto pairs = ItemManager::getInstance()->getPropertyValues(items);
        QCOMPARE(pairs.size(), keys.size());
    }

    // With repeatlist {1, 4} and current index 1, the single text must show the entry at index 1,
    // which is 4.
    void oneItemShowsItsOwnValues()
    {
        LabelFixture label;
        TextItem *text = addText(label, {0, 2}, 1, 4);
        text->setProperty("repeatlist", QVariant::fromValue(QList<int>{1, 4}));
        text->setProperty("fontitalic", true);
        text->setPos(LabelFixture::px(3), LabelFixture::px(4));
        const Items items{text};
        QCOMPARE(valueOf(items, "repeat").toInt(), 4);
        QCOMPARE(valueOf(items, "fontfamily"), text->property("fontfamily"));
        // Setting fontitalic on the item must show up as the italic flag of the combined fontbius
        // value.
        QVERIFY(valueOf(items, "fontbius").value<FontBIUSStruct>().italic);
        // The position was set with px(3) and px(4), and rect is expected back as 3 and 4, the
        // values passed to px.
        const QRectF rect = valueOf(items, "rect").toRectF();
        QVERIFY(qAbs(rect.x() - 3) < 0.01 && qAbs(rect.y() - 4) < 0.01);
        const auto data = valueOf(items, "textlist").value<TextDataStruct>();
        QCOMPARE(data.textList, text->property("textlist").toStringList());
        QCOMPARE(data.currentIndex, 1);
        // kindNames must equal the combo box texts that the manager gives for datasourcelist.
        QCOMPARE(data.kindNames, ItemManager::getInstance()->getComboBoxTexts("datasourcelist"));
        QCOMPARE(data.repeatList, (QList<int>{1, 4}));
    }

    // Items of different places and sizes show the outline they make
    // together, never zeros.
    void differentGeometriesShowTheSelectionsOutline()
    {
        LabelFixture label;
        const auto px = [](double mm) { return LabelFixture::px(mm); };
        EllipseItem *first = label.addEllipse(QRectF(px(4), px(3), px(10), px(5)));
        EllipseItem *second = label.addEllipse(QRectF(px(20), px(12), px(6), px(8)));
        // The union of (4, 3, 10, 5) and (20, 12, 6, 8) reaches right to 20 + 6 = 26 and down to
        // 12 + 8 = 20, giving width 26 - 4 = 22 and height 20 - 3 = 17.
        const QRectF rect = valueOf({first, second}, "rect").toRectF();
        QVERIFY2(qAbs(rect.x() - 4) < 0.01, qPrintable(QString::number(rect.x())));
        QVERIFY(qAbs(rect.y() - 3) < 0.01);
        QVERIFY(qAbs(rect.width() - 22) < 0.01);
        QVERIFY(qAbs(rect.height() - 17) < 0.01);
    }

    void disagreeingItemsGetNeutralValues()
    {
        LabelFixture label;
        // Both texts start identical with current index 1; the second then gets another x, another
        // repeat list, another second text and bold.
        TextItem *first = addText(label, {0, 2}, 1, 4);
        TextItem *second = addText(label, {0, 2}, 1, 4);
        first->setPos(LabelFixture::px(2), LabelFixture::px(5));
        second->setPos(LabelFixture::px(9), LabelFixture::px(5));
        second->setProperty("repeatlist", QVariant::fromValue(QList<int>{3, 1}));
        second->setProperty("textlist", QStringList{"t0", "other"});
        second->setProperty("fontbold", true);
        const Items items{first, second};
        const QRectF rect = valueOf(items, "rect").toRectF();
        // The shared y as it is; the differing x is the selection's left edge.
        QVERIFY(qAbs(rect.x() - 2) < 0.01);
        QVERIFY(qAbs(rect.y() - 5) < 0.01);
        // The lists {1, 1} and {3, 1} differ as wholes, and repeat is expected to read 1.
        QCOMPARE(valueOf(items, "repeat").toInt(), 1); // another whole list
        QCOMPARE(valueOf(items, "interval").toInt(), 1);
        // Bold on only the second text still reads as bold in the combined value.
        QVERIFY(valueOf(items, "fontbius").value<FontBIUSStruct>().bold);
        // Another segment list: one neutral segment.
        QCOMPARE(valueOf(items, "textlist").value<TextDataStruct>().textList, QStringList{QString()});

        // Copying the repeat list makes both lists {1, 1}, so only the text lists {t0, t1} and
        // {t0, other} still differ.
        second->setProperty("repeatlist", first->property("repeatlist"));
        QCOMPARE(valueOf(items, "repeat").toInt(), 1);
        const auto data = valueOf(items, "textlist").value<TextDataStruct>();
        // Entry 0 agrees and is kept, while entry 1 differs and becomes empty; the shared current
        // index 1 survives.
        QCOMPARE(data.textList, (QStringList{"t0", QString()})); // only a text differs
        QCOMPARE(data.currentIndex, 1);
        first->setProperty("repeatlist", QVariant::fromValue(QList<int>{1, 6}));
        second->setProperty("repeatlist", QVariant::fromValue(QList<int>{1, 6}));
        // With both lists {1, 6} the entry at index 1 is shown, which tells the common value apart
        // from the neutral 1.
        QCOMPARE(valueOf(items, "repeat").toInt(), 6); // equal lists show the common entry
    }

    void differentSegmentCountsGiveANeutralSegment()
    {
        LabelFixture label;
        // One text has two segments and the other one, so the test expects a single neutral
        // segment: empty text, kind 0, memory false and no shared field.
        const Items items{addText(label, {0, 2}, 0, 4), addText(label, {0}, 0, 4)};
        const auto data = valueOf(items, "textlist").value<TextDataStruct>();
        QCOMPARE(data.textList, QStringList{QString()});
        QCOMPARE(data.dataSourceList, QList<int>{0});
        QCOMPARE(data.memoryList, QList<bool>{false});
        QCOMPARE(data.shareFieldNameList, QStringList{QString()});
        // A property outside the segment lists is expected to equal the first item's own value.
        QCOMPARE(valueOf(items, "fontletterspacing"), items.first()->toGraphicsObject()->property("fontletterspacing"));
    }

    void linesShowTheirAngleTurned_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("shown");
        // Only two angles are checked: 0 is shown as 0, and 90 is shown as 270.
        QTest::newRow("flat") << 0.0 << 0.0;
        QTest::newRow("upright") << 90.0 << 270.0;
    }

    void linesShowTheirAngleTurned()
    {
        QFETCH(double, angle);
        QFETCH(double, shown);
        LabelFixture label;
        auto *line = new LineItem(label.paper());
        line->setLineAngle(angle);
        QCOMPARE(valueOf({line}, "lineAngle").toDouble(), shown);
    }

    void aCurrentSegmentOutsideTheListsGivesNeutralValues()
    {
        LabelFixture label;
        // Index 5 lies past both two-entry lists, so there is no current segment to read values
        // from.
        TextItem *text = addText(label, {2, 2}, 5, 4);
        QCOMPARE(valueOf({text}, "sharefield").toString(), QString());
        // SelectionValues is built directly from the item alone, with its three other arguments
        // left empty.
        const SelectionValues values({text}, {}, {}, {});
        QCOMPARE(values.value("repeat"), QVariant(1));
        QCOMPARE(values.value("addorsub"), QVariant(0));
        QCOMPARE(values.value("memory"), QVariant(false));
        // The neutral values are repeat 1, addorsub 0 and memory false, while currentIndex still
        // reports the 5 that was set.
        QCOMPARE(values.value("textlist").value<TextDataStruct>().currentIndex, 5);
    }

    void sharedFieldsAreTheCurrentPapers()
    {
        ItemManager *manager = ItemManager::getInstance();
        // Before any fixture exists the name list is a single empty string, not an empty list.
        QCOMPARE(manager->getShareFieldNames(), QStringList{QString()}); // no scene
        manager->addShareField(QStringLiteral("ghost"), 1); // nothing to write to
        LabelFixture label;
        // A fresh fixture's paper starts with no names; the ghost added before it existed does not
        // appear.
        QVERIFY(manager->getShareFieldNames().isEmpty());
        // The same name added twice keeps both entries, while an empty name and kind -1 are both
        // dropped, which leaves {Serial, Serial}.
        manager->addShareField(QStringLiteral("Serial"), 2);
        manager->addShareField(QStringLiteral("Serial"), 3);
        manager->addShareField(QString(), 1);
        manager->addShareField(QStringLiteral("bad"), -1);
        QCOMPARE(manager->getShareFieldNames(), (QStringList{"Serial", "Serial"}));
        // With duplicate names the index of the first match, 0, is returned.
        QCOMPARE(manager->getShareFieldIndex("Serial"), 0);
        // Only one entry goes: the first Serial with kind 2, leaving the second one with kind 3.
        manager->removeShareField(QStringLiteral("Serial"));
        auto fields = label.paper()->property(kShareFieldListProperty).value<ShareFieldProperty>();
        QCOMPARE(fields.names, QStringList{"Serial"});
        QCOMPARE(fields.kinds, QList<int>{3});
        // Removing a name the list does not hold is only called here, and nothing is checked after
        // it.
        manager->removeShareField(QStringLiteral("absent"));

        manager->addShareField(QStringLiteral("Day"), 3);
        manager->setShareField(QStringLiteral("Renamed"), 4, 0); // index 0 only retypes by name
        manager->setShareField(QStringLiteral("Serial"), 2, 0);
        // After both calls on index 0 the entry reads Serial with kind 2, and Day keeps kind 3.
        fields = label.paper()->property(kShareFieldListProperty).value<ShareFieldProperty>();
        QCOMPARE(fields.names, (QStringList{"Serial", "Day"}));
        QCOMPARE(fields.kinds, (QList<int>{2, 3}));
        // Index 1 renames Day to Date and retypes it to 4, while index 2 lies past the end and the
        // expected list shows no change from it.
        manager->setShareField(QStringLiteral("Date"), 4, 1);
        manager->setShareField(QStringLiteral("Far"), 1, 2);
        fields = label.paper()->property(kShareFieldListProperty).value<ShareFieldProperty>();
        QCOMPARE(fields.names, (QStringList{"Serial", "Date"}));
        QCOMPARE(fields.kinds, (QList<int>{2, 4}));
    }

    void aSegmentShowsItsSharedFieldOnlyWhenTheDocumentHasIt()
    {
        LabelFixture label;
        TextItem *text = addText(label, {0}, 0, 4);
        text->setProperty("sharefieldnamelist", QStringList{"Lot"});
        // A segment that names Lot shows an empty shared field while the paper's list has no Lot.
        QCOMPARE(valueOf({text}, "sharefield").toString(), QString());
        ItemManager::getInstance()->addShareField(QStringLiteral("Lot"), 2);
        QCOMPARE(valueOf({text}, "sharefield").toString(), QStringLiteral("Lot"));
        // The items read the same record.
        text->updateShareFieldDataSource({QStringLiteral("Lot")});
        // After the update the segment's kind is 2, the kind Lot was added with.
        QCOMPARE(text->property("datasourcelist").value<QList<int>>(), QList<int>{2});
    }
};

// The moc output included after it is needed because SelectionTest declares Q_OBJECT inside this
// source file.
TESSRA_TEST(SelectionTest)
#include "SelectionTest.moc"
