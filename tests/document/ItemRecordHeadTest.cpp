/*
 * Checks how ItemRecordHead::read turns a drawobj element's attributes into a header record, and
 * how rotationAnchorShift moves a stored rectangle's top-left point for a quarter turn about one
 * of eight anchors. Each _data function fills rows that the slot of the same name fetches one at a
 * time. A rotation is kept only when it is 90, 180 or 270 once the fraction is dropped. The anchor
 * shift is applied to the rectangle read, so rotate and rotateposition together decide where
 * head.rect lands. applyTo then copies the header into an item record.
 */
#include "ItemRecordHead.h"
#include "DrawobjElement.h"
#include "TestRegistry.h"
#include "TextItemProperty.h"

#include <QTest>
#include <QTransform>

class ItemRecordHeadTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyQuarterTurnsAreKept_data()
    {
        QTest::addColumn<QString>("rotate");
        QTest::addColumn<int>("expected");
        // These rows must all read 0: an angle that is no quarter turn (45), a negative one (-90),
        // a full turn (360) and an absent attribute.
        QTest::newRow("45") << "45" << 0;
        // The fraction is cut off before the check, so 90.7 counts as 90, and trailing zeros as in
        // 270.000000 still parse.
        QTest::newRow("90.7") << "90.7" << 90;
        QTest::newRow("-90") << "-90" << 0;
        QTest::newRow("180") << "180" << 180;
        QTest::newRow("270.000000") << "270.000000" << 270;
        QTest::newRow("360") << "360" << 0;
        QTest::newRow("missing") << "" << 0;
    }
    void onlyQuarterTurnsAreKept()
    {
        QFETCH(QString, rotate);
        QFETCH(int, expected);
        // Version 3.2.5 and source pc are used so that no writer-specific correction of the
        // rectangle applies.
        const DrawobjElement fixture = drawobj(QStringLiteral("rotate='%1'").arg(rotate));
        QCOMPARE(ItemRecordHead::read(fixture.element, "3.2.5", "pc", kOnePixelPerMM).rotate, expected);
    }

    // Rectangle at (10, 20) sized 30 by 40: the top-left point for every anchor
    // and quarter turn, so that turning about the centre matches turning about
    // the anchor.
    void anchorShiftMatchesTurningAboutTheAnchor_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QPointF>("expected");
        // For anchor 8 at 90 the table gives (10 + 15 + 20, 20 - 15 + 20) = (45, 25), and the next
        // test checks that this puts the bottom-right corner back on (40, 60).
        const double x = 10, y = 20, w = 30, h = 40;
        const struct
        {
            int anchor;
            QPointF at90, at180, at270;
        } table[] = {
            {1, {x - h / 2, y - h / 2}, {x, y - h}, {x + h / 2, y - h / 2}},
            {2, {x + h / 2, y + h / 2}, {x, y + h}, {x - h / 2, y + h / 2}},
            {3, {x - w / 2, y + w / 2}, {x - w, y}, {x - w / 2, y - w / 2}},
            {4, {x + w / 2, y - w / 2}, {x + w, y}, {x + w / 2, y + w / 2}},
            {5,
             {x - w / 2 - h / 2, y + w / 2 - h / 2},
             {x - w, y - h},
             {x - w / 2 + h / 2, y - w / 2 - h / 2}},
            {6,
             {x + w / 2 - h / 2, y - w / 2 - h / 2},
             {x + w, y - h},
             {x + w / 2 + h / 2, y + w / 2 - h / 2}},
            {7,
             {x - w / 2 + h / 2, y + w / 2 + h / 2},
             {x - w, y + h},
             {x - w / 2 - h / 2, y - w / 2 + h / 2}},
            {8,
             {x + w / 2 + h / 2, y - w / 2 + h / 2},
             {x + w, y + h},
             {x + w / 2 - h / 2, y + w / 2 + h / 2}},
        };
        // Three rows per anchor, each named after its anchor and angle so a failure points at the
        // case.
        for (const auto &row : table) {
            QTest::addRow("anchor %d, 90", row.anchor) << row.anchor << 90 << row.at90;
            QTest::addRow("anchor %d, 180", row.anchor) << row.anchor << 180 << row.at180;
            QTest::addRow("anchor %d, 270", row.anchor) << row.anchor << 270 << row.at270;
        }
        // Any anchor outside 1 to 8 and any angle other than 90, 180 or 270 must return the stored
        // top-left unchanged.
        const QPointF unmoved(x, y);
        QTest::newRow("centre anchor never moves") << 0 << 90 << unmoved;
        QTest::newRow("no rotation never moves") << 5 << 0 << unmoved;
        QTest::newRow("anchor beyond the corners") << 9 << 90 << unmoved;
        QTest::newRow("negative anchor") << -1 << 180 << unmoved;
        QTest::newRow("not a quarter turn") << 5 << 45 << unmoved;
    }
    void anchorShiftMatchesTurningAboutTheAnchor()
    {
        QFETCH(int, anchor);
        QFETCH(int, angle);
        QFETCH(QPointF, expected);
        // The rectangle matches the table's x, y, w and h, and points are compared through
        // nearlyEqual rather than exactly.
        const QPointF shifted = ItemRecordHead::rotationAnchorShift(QRectF(10, 20, 30, 40), angle, anchor);
        QVERIFY2(nearlyEqual(shifted.x(), expected.x()) && nearlyEqual(shifted.y(), expected.y()),
                 qPrintable(QStringLiteral("got (%1, %2)").arg(shifted.x()).arg(shifted.y())));
    }

    // The shift is a real turn: the anchor of the stored rectangle turned about
    // the anchor stays where it was, and so must the same corner when the moved
    // rectangle turns about its centre.
    void anchorStaysPutWhenTheMovedRectangleTurnsAboutItsCentre()
    {
        const QRectF stored(10, 20, 30, 40);
        // Anchor 8 is used, so the corner checked is the bottom-right one.
        for (int angle : {90, 180, 270}) {
            QTransform aboutCentre;
            const QPointF topLeft = ItemRecordHead::rotationAnchorShift(stored, angle, 8);
            const QRectF moved(topLeft, stored.size());
            // Translating to the centre, rotating and translating back builds a turn about the
            // moved centre; Qt's rotate takes degrees and, with y pointing down, turns clockwise
            // on screen.
            aboutCentre.translate(moved.center().x(), moved.center().y());
            aboutCentre.rotate(angle);
            aboutCentre.translate(-moved.center().x(), -moved.center().y());
            const QPointF corner = aboutCentre.map(moved.bottomRight());
            QVERIFY2(nearlyEqual(corner.x(), stored.bottomRight().x()) &&
                         nearlyEqual(corner.y(), stored.bottomRight().y()),
                     qPrintable(QStringLiteral("angle %1").arg(angle)));
        }
    }

    void headReadsEveryFieldAndMovesByTheAnchor()
    {
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='2' l='10' t='20' w='30' h='40' lock='true' rotate='180' "
                                   "rotateposition='5' zvalue='3'"));
        // With rotateposition 5 a 180 turn moves the rectangle back by its whole size, (10 - 30,
        // 20 - 40) = (-20, -20), while w and h stay 30 and 40.
        const ItemRecordHead head = ItemRecordHead::read(fixture.element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(head.itemtype, 2);
        QVERIFY(head.lock);
        QCOMPARE(head.rotate, 180);
        QCOMPARE(head.rotateposition, 5);
        QCOMPARE(head.zvalue, 3);
        QVERIFY(nearlyEqual(head.rect, QRectF(-20, -20, 30, 40)));
    }

    void headWithoutAnchorKeepsThePosition()
    {
        // Without rotateposition the anchor reads 0, which never moves, so rotate 180 leaves the
        // rectangle where it is stored.
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='5' l='10' t='20' w='30' h='40' rotate='180' lock='false'"));
        const ItemRecordHead head = ItemRecordHead::read(fixture.element, "3.2.5", "pc", kOnePixelPerMM);
        QVERIFY(!head.lock);
        QCOMPARE(head.rotateposition, 0);
        QVERIFY(nearlyEqual(head.rect, QRectF(10, 20, 30, 40)));
    }

    void headFillsAnItemRecord()
    {
        const DrawobjElement fixture = drawobj(QStringLiteral(
            "itemtype='5' l='1' t='2' w='3' h='4' lock='1' rotate='90' rotateposition='0' zvalue='7'"));
        TextItemProperty record;
        // applyTo writes into the record passed in; the header returned by read is only a
        // temporary here.
        ItemRecordHead::read(fixture.element, "3.2.5", "pc", kOnePixelPerMM).applyTo(record);
        QCOMPARE(record.itemtype, 5);
        QCOMPARE(record.l, 1.0);
        QCOMPARE(record.t, 2.0);
        QCOMPARE(record.w, 3.0);
        QCOMPARE(record.h, 4.0);
        QVERIFY(record.lock);
        QCOMPARE(record.rotate, 90);
        QCOMPARE(record.zvalue, 7);
    }
};

// The generated moc file is included after the class because this Q_OBJECT class is declared in
// the source file itself.
TESSRA_TEST(ItemRecordHeadTest)
#include "ItemRecordHeadTest.moc"
