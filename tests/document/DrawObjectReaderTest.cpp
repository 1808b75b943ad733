/*
 * Feeds drawobj elements, wrapped in a labelobjects element, to DrawObjectReader::parseDrawObjects
 * and inspects the items left on a LabelScene's paper. readOnto is the single entry point. It
 * fixes the source to 'pc' and the resolution to LabelScene::kDpi, and lets each test choose the
 * document version, the design flag and the authority level. labelItemsOf keeps only the BaseItem
 * children of an item, so tests walk the created tree one level at a time. isFixed and isFree read
 * the selectable, movable and focusable flags as one set. Cases cover item kinds, skipping, order,
 * group nesting, flags, version-dependent line correction, the out-of-paper mark and table cell
 * layout.
 */
#include "DrawObjectReader.h"
#include "DrawobjElement.h"
#include "GroupItem.h"
#include "LabelScene.h"
#include "LineItem.h"
#include "TableItem.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The three flags are judged together: an item is fixed when none is set and free when all are,
// and one with only some set is neither.
constexpr auto kFixedFlags =
    QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsFocusable;

// dynamic_cast drops children that are not BaseItem, so counts include only label items. Items
// keep the order childItems returns them in, which the order checks compare against the document.
QList<BaseItem *> labelItemsOf(const QGraphicsItem *parent)
{
    QList<BaseItem *> items;
    for (QGraphicsItem *child : parent->childItems())
        if (auto *item = dynamic_cast<BaseItem *>(child))
            items.append(item);
    return items;
}

QString classOf(const QObject *object)
{
    // The meta-object reports the most derived class that declares Q_OBJECT, which is what the
    // class-name rows compare.
    return QString::fromLatin1(object->metaObject()->className());
}

bool isFixed(const QGraphicsItem *item)
{
    return (item->flags() & kFixedFlags) == 0;
}

bool isFree(const QGraphicsItem *item)
{
    return (item->flags() & kFixedFlags) == kFixedFlags;
}

// Reads the drawobj elements of a labelobjects text onto the scene's paper.
void readOnto(const LabelScene &label, const QString &objects, const QString &version = "3.2.5",
              bool design = true, int authority = 0)
{
    // Wrapping gives parseDrawObjects a single root element whose children are the given objects;
    // version, design and authority pass straight through.
    const DrawobjElement fixture("<labelobjects>" + objects + "</labelobjects>");
    DrawObjectReader::parseDrawObjects(fixture.element, label.paper(), version, "pc", LabelScene::kDpi,
                                       design, authority);
}

// A group with a rectangle and an inner group holding an ellipse.
const char *const kNestedGroups = "<drawobj itemtype='11' l='2' t='2' w='30' h='20'><objects>"
                                  "<drawobj itemtype='2' l='1' t='1' w='5' h='5'/>"
                                  "<drawobj itemtype='11' l='10' t='10' w='10' h='8'><objects>"
                                  "<drawobj itemtype='3' l='0' t='0' w='4' h='4'/>"
                                  "</objects></drawobj>"
                                  "</objects></drawobj>"
                                  "<drawobj itemtype='4' l='35' t='1' w='4' h='4'/>";

} // namespace

class DrawObjectReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // The itemtype numbers 1 to 12 each map to one item class. Each row reads one element and
    // expects exactly one item of that class on the paper, keeping its type, its z value of 5 and
    // the paper as parent.
    void everyKindBecomesItsItem_data()
    {
        QTest::addColumn<int>("itemtype");
        QTest::addColumn<QString>("className");
        QTest::newRow("line") << 1 << "LineItem";
        QTest::newRow("rectangle") << 2 << "RectItem";
        QTest::newRow("ellipse") << 3 << "EllipseItem";
        QTest::newRow("triangle") << 4 << "TriangleItem";
        QTest::newRow("text") << 5 << "TextItem";
        QTest::newRow("image") << 6 << "ImageItem";
        QTest::newRow("barcode") << 7 << "BarcodeItem";
        QTest::newRow("two-dimensional code") << 8 << "QRCodeItem";
        QTest::newRow("rich text") << 9 << "RichTextItem";
        QTest::newRow("icon") << 10 << "FontIconItem";
        QTest::newRow("group") << 11 << "GroupItem";
        QTest::newRow("table") << 12 << "TableItem";
    }
    void everyKindBecomesItsItem()
    {
        QFETCH(int, itemtype);
        QFETCH(QString, className);
        LabelScene label;
        readOnto(
            label,
            QStringLiteral("<drawobj itemtype='%1' l='3' t='4' w='12' h='8' zvalue='5'/>").arg(itemtype));
        const QList<BaseItem *> items = labelItemsOf(label.paper());
        QCOMPARE(items.size(), 1);
        QCOMPARE(classOf(items.first()), className);
        QCOMPARE(items.first()->itemtype(), itemtype);
        QCOMPARE(items.first()->zValue(), 5.0);
        QCOMPARE(items.first()->parentItem(), label.paper());
    }

    // Only the elements with itemtype 2 and 3 are kept. Types 0, 13 and 1000, a non-numeric
    // itemtype and a missing one are all dropped. Text, a comment and a non-drawobj element are
    // dropped as well, even with a valid itemtype. The ellipse's x of px(2) shows it kept its own
    // l despite the skipped elements around it.
    void unknownKindsAndOtherNodesAreSkipped()
    {
        LabelScene label;
        readOnto(label, "<drawobj itemtype='0' w='5' h='5'/>"
                        "<drawobj itemtype='2' l='1' w='5' h='5'/>"
                        "<drawobj itemtype='13' w='5' h='5'/>"
                        "some text<!-- a comment -->"
                        "<drawobj itemtype='1000' w='5' h='5'/>"
                        "<other itemtype='4' w='5' h='5'/>"
                        "<drawobj itemtype='abc' w='5' h='5'/>"
                        "<drawobj w='5' h='5'/>"
                        "<drawobj itemtype='3' l='2' w='5' h='5'/>");
        const QList<BaseItem *> items = labelItemsOf(label.paper());
        QCOMPARE(items.size(), 2);
        QCOMPARE(classOf(items.at(0)), QStringLiteral("RectItem"));
        QCOMPARE(classOf(items.at(1)), QStringLiteral("EllipseItem"));
        QCOMPARE(items.at(1)->x(), LabelScene::px(2));
    }

    // The types 4, 2, 3 are not in numeric order, so a reader that sorted by type would fail the
    // checks below.
    void itemsAreCreatedInDocumentOrder()
    {
        LabelScene label;
        readOnto(label, "<drawobj itemtype='4' w='5' h='5'/><drawobj itemtype='2' w='5' h='5'/>"
                        "<drawobj itemtype='3' w='5' h='5'/>");
        const QList<BaseItem *> items = labelItemsOf(label.paper());
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0)->itemtype(), 4);
        QCOMPARE(items.at(1)->itemtype(), 2);
        QCOMPARE(items.at(2)->itemtype(), 3);
    }

    // kNestedGroups puts an outer group and a triangle on the paper. The outer group holds a
    // rectangle and an inner group, and the inner group holds an ellipse.
    void groupsReadTheirMembersToAnyDepth()
    {
        LabelScene label;
        readOnto(label, kNestedGroups);
        const QList<BaseItem *> top = labelItemsOf(label.paper());
        QCOMPARE(top.size(), 2);
        auto *outer = qobject_cast<GroupItem *>(top.at(0));
        QVERIFY(outer);
        // The outer group's l and t of 2 become px(2) in paper coordinates.
        QCOMPARE(outer->pos(), QPointF(LabelScene::px(2), LabelScene::px(2)));
        const QList<BaseItem *> members = labelItemsOf(outer);
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0)->itemtype(), 2);
        // Members are placed relative to their group.
        QCOMPARE(members.at(0)->pos(), QPointF(LabelScene::px(1), LabelScene::px(1)));
        auto *inner = qobject_cast<GroupItem *>(members.at(1));
        QVERIFY(inner);
        const QList<BaseItem *> innerMembers = labelItemsOf(inner);
        QCOMPARE(innerMembers.size(), 1);
        QCOMPARE(innerMembers.first()->itemtype(), 3);
        QCOMPARE(top.at(1)->itemtype(), 4);
    }

    // A rectangle with an objects child still gets no member items; only a group turns nested
    // drawobj elements into members.
    void onlyGroupsReadObjects()
    {
        LabelScene label;
        readOnto(label, "<drawobj itemtype='2' w='10' h='10'><objects>"
                        "<drawobj itemtype='3' w='4' h='4'/></objects></drawobj>");
        const QList<BaseItem *> items = labelItemsOf(label.paper());
        QCOMPARE(items.size(), 1);
        QVERIFY(labelItemsOf(items.first()).isEmpty());
    }

    // Authority 1 fixes the top-level items, while 0 and 2 leave them free. Group members are
    // checked separately and must be fixed in every row.
    void flagsByAuthorityAndNesting_data()
    {
        QTest::addColumn<int>("authority");
        QTest::addColumn<bool>("topLevelFree");
        QTest::newRow("authority 0") << 0 << true;
        QTest::newRow("authority 1 fixes every item") << 1 << false;
        QTest::newRow("authority 2") << 2 << true;
    }
    void flagsByAuthorityAndNesting()
    {
        QFETCH(int, authority);
        QFETCH(bool, topLevelFree);
        LabelScene label;
        // Three top-level items are expected: the outer group and triangle from kNestedGroups,
        // plus a line at t 25.
        readOnto(label,
                 QString::fromLatin1(kNestedGroups) + "<drawobj itemtype='1' l='1' t='25' w='10' h='0'/>",
                 "3.2.5", true, authority);
        const QList<BaseItem *> top = labelItemsOf(label.paper());
        QCOMPARE(top.size(), 3);
        for (BaseItem *item : top)
            QVERIFY2(topLevelFree ? isFree(item) : isFixed(item), qPrintable(classOf(item)));
        // Whatever the authority, members never move, select or take focus alone.
        const QList<BaseItem *> members = labelItemsOf(top.at(0));
        QCOMPARE(members.size(), 2);
        for (BaseItem *member : members)
            QVERIFY2(isFixed(member), qPrintable(classOf(member)));
        // The ellipse two levels down, inside the inner group, is fixed too.
        for (BaseItem *member : labelItemsOf(members.at(1)))
            QVERIFY(isFixed(member));
    }

    // Versions up to 3.2.2 expect a grouped line to be shifted by its group's position; 3.2.3 and
    // later do not. The '3.2' row shows that a version with a missing third part is not treated as
    // older than 3.2.2.
    void groupedLinesOfOldDocumentsMoveWithTheirGroup_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("shifted");
        QTest::newRow("3.2.2") << "3.2.2" << true;
        QTest::newRow("3.0.0") << "3.0.0" << true;
        QTest::newRow("3.2.3") << "3.2.3" << false;
        QTest::newRow("3.2.5") << "3.2.5" << false;
        QTest::newRow("two-part version") << "3.2" << false;
    }
    void groupedLinesOfOldDocumentsMoveWithTheirGroup()
    {
        QFETCH(QString, version);
        QFETCH(bool, shifted);
        LabelScene label;
        // Old documents take the start from l and t, new ones from linestartx/y:
        // both say (1, 2) here, so only the group's correction tells them apart.
        const QString line = "<drawobj itemtype='1' l='1' t='2' w='10' h='0' linestartx='1' linestarty='2' "
                             "linelength='10' linedegree='360'/>";
        // The same line element is read twice: once inside a group at (5, 6) and once directly on
        // the paper.
        readOnto(label,
                 "<drawobj itemtype='11' l='5' t='6' w='20' h='20'><objects>" + line +
                     "</objects></drawobj>" + line,
                 version);
        const QList<BaseItem *> top = labelItemsOf(label.paper());
        QCOMPARE(top.size(), 2);
        auto *grouped = qobject_cast<LineItem *>(labelItemsOf(top.at(0)).value(0));
        auto *alone = qobject_cast<LineItem *>(top.at(1));
        QVERIFY(grouped && alone);
        const QPointF start(LabelScene::px(1), LabelScene::px(2));
        const QPointF groupPos(LabelScene::px(5), LabelScene::px(6));
        // Worked case for 3.2.2: start (px(1), px(2)) plus group position (px(5), px(6)) gives an
        // expected start of (px(6), px(8)). Newer versions expect (px(1), px(2)) unchanged.
        const QPointF expected = shifted ? start + groupPos : start;
        // Compared within 1e-4 instead of exactly, since the shifted value is a sum of converted
        // numbers.
        QVERIFY(qAbs(grouped->lineStartX() - expected.x()) < 1e-4);
        QVERIFY(qAbs(grouped->lineStartY() - expected.y()) < 1e-4);
        // A line on the paper itself is never corrected.
        QVERIFY(qAbs(alone->lineStartX() - start.x()) < 1e-4);
        QVERIFY(qAbs(alone->lineStartY() - start.y()) < 1e-4);
    }

    void outOfPaperMarkFollowsDesignButMembersAlwaysMark_data()
    {
        QTest::addColumn<bool>("design");
        QTest::newRow("design scene") << true;
        QTest::newRow("print and preview scenes") << false;
    }
    // Top-level items carry the out-of-paper mark only on design scenes. Members at both nesting
    // levels carry it on every scene. Authority is 1 in both rows.
    void outOfPaperMarkFollowsDesignButMembersAlwaysMark()
    {
        QFETCH(bool, design);
        LabelScene label;
        readOnto(label,
                 QString::fromLatin1(kNestedGroups) + "<drawobj itemtype='1' l='1' t='25' w='10' h='0'/>",
                 "3.2.5", design, 1);
        const QList<BaseItem *> top = labelItemsOf(label.paper());
        for (BaseItem *item : top)
            QCOMPARE(item->outOfPaperWarning(), design);
        const QList<BaseItem *> members = labelItemsOf(top.at(0));
        for (BaseItem *member : members)
            QVERIFY(member->outOfPaperWarning());
        for (BaseItem *member : labelItemsOf(members.at(1)))
            QVERIFY(member->outOfPaperWarning());
    }

    void tableCellsArePlacedFromTheirSizes()
    {
        LabelScene label;
        // The cell grid is JSON written with &quot; so it fits inside the attribute. Rows are 4
        // and 6 high, and columns 10 and 15 wide.
        const QString json =
            "[{&quot;datas&quot;:[{&quot;itemScaleWidth&quot;:10,&quot;itemScaleHeight&quot;:4,"
            "&quot;crossColumns&quot;:1,&quot;crossRows&quot;:1},"
            "{&quot;itemScaleWidth&quot;:15,&quot;itemScaleHeight&quot;:4,"
            "&quot;crossColumns&quot;:1,&quot;crossRows&quot;:1}]},"
            "{&quot;datas&quot;:[{&quot;itemScaleWidth&quot;:10,&quot;itemScaleHeight&quot;:6,"
            "&quot;crossColumns&quot;:1,&quot;crossRows&quot;:1},"
            "{&quot;itemScaleWidth&quot;:15,&quot;itemScaleHeight&quot;:6,"
            "&quot;crossColumns&quot;:1,&quot;crossRows&quot;:1}]}]";
        readOnto(label, "<drawobj itemtype='12' l='1' t='1' w='25' h='10' row='2' column='2' "
                        "tablelinewidth='0.2' formDataJson=\"" +
                            json + "\"/>");
        auto *table = qobject_cast<TableItem *>(labelItemsOf(label.paper()).value(0));
        QVERIFY(table);
        QCOMPARE(table->row(), 2);
        QCOMPARE(table->column(), 2);
        QCOMPARE(table->tablelinewidth(), 0.2);
        const TableCellProperty &topRight = table->cells().at(0).at(1);
        const TableCellProperty &bottomLeft = table->cells().at(1).at(0);
        const TableCellProperty &bottomRight = table->cells().at(1).at(1);
        // Positions are sums of the sizes before each cell. topRight's x is the first column's
        // width of 10. bottomLeft's y is the first row's height of 4. bottomRight takes both, all
        // in px.
        QCOMPARE(topRight.x, LabelScene::px(10));
        QCOMPARE(topRight.y, 0.0);
        QCOMPARE(bottomLeft.x, 0.0);
        QCOMPARE(bottomLeft.y, LabelScene::px(4));
        QCOMPARE(bottomRight.x, LabelScene::px(10));
        QCOMPARE(bottomRight.y, LabelScene::px(4));
    }

    // Each row damages formDataJson in a different way. Except for text that is not JSON, a full 2
    // by 2 grid is still expected.
    void damagedTableFormDataStillGivesAConsistentTable_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hasCells");
        QTest::newRow("not JSON: no grid yet") << "{{{" << false;
        QTest::newRow("fewer cells than declared")
            << "[{&quot;datas&quot;:[{&quot;itemScaleWidth&quot;:8}]}]" << true;
        QTest::newRow("more rows and cells than declared")
            << "[{&quot;datas&quot;:[{},{},{},{}]},{&quot;datas&quot;:[{}]},{&quot;datas&quot;:[{}]},{}]"
            << true;
        // Spans past the grid, a negative span, a negative size, a size of 1e300 and the bare
        // entry 7 must all end up within range.
        QTest::newRow("absurd spans and sizes")
            << "[{&quot;datas&quot;:[{&quot;crossColumns&quot;:5000,&quot;crossRows&quot;:-3,"
               "&quot;itemScaleWidth&quot;:-10,&quot;itemScaleHeight&quot;:1e300},"
               "{&quot;crossColumns&quot;:2,&quot;crossRows&quot;:9}]},"
               "{&quot;datas&quot;:[{&quot;crossColumns&quot;:3,&quot;crossRows&quot;:3},7]}]"
            << true;
    }
    void damagedTableFormDataStillGivesAConsistentTable()
    {
        QFETCH(QString, json);
        QFETCH(bool, hasCells);
        LabelScene label;
        // A rectangle follows the table, and both must be read, so a damaged table does not stop
        // the rest of the document.
        readOnto(label,
                 "<drawobj itemtype='12' l='1' t='1' w='20' h='10' row='2' column='2' formDataJson=\"" +
                     json + "\"/><drawobj itemtype='2' w='3' h='3'/>");
        const QList<BaseItem *> items = labelItemsOf(label.paper());
        QCOMPARE(items.size(), 2);
        auto *table = qobject_cast<TableItem *>(items.first());
        QVERIFY(table);
        QCOMPARE(table->row(), 2);
        QCOMPARE(table->column(), 2);
        // Text that is not JSON leaves no cells, while row and column still read 2 from their
        // attributes.
        QCOMPARE(table->cells().isEmpty(), !hasCells);
        if (!hasCells)
            return;
        QCOMPARE(table->cells().size(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(table->cells().at(r).size(), 2);
            for (int c = 0; c < 2; ++c) {
                const TableCellProperty &cell = table->cells().at(r).at(c);
                QCOMPARE(cell.rowIndex, r);
                QCOMPARE(cell.columnIndex, c);
                // Spans may be 0 but never reach past the grid edge: with two columns, a cell at
                // column 1 may span at most 1 column.
                QVERIFY(cell.crossRows >= 0 && r + cell.crossRows <= 2);
                QVERIFY(cell.crossColumns >= 0 && c + cell.crossColumns <= 2);
                // Sizes must stay non-negative and below 1e6, so the -10 and 1e300 of the absurd
                // row cannot survive as given.
                QVERIFY(cell.itemScaleWidth >= 0 && cell.itemScaleWidth < 1e6);
                QVERIFY(cell.itemScaleHeight >= 0 && cell.itemScaleHeight < 1e6);
            }
        }
        // Whatever spans the data declared, the top-left cell stays visible in every row that has
        // cells.
        QVERIFY(table->cells().at(0).at(0).isVisible());
    }
};

TESSRA_TEST(DrawObjectReaderTest)
#include "DrawObjectReaderTest.moc"
