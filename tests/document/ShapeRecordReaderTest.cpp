/*
 * Checks ShapeRecordReader for rectangles, ellipses and triangles, and GroupRecordReader for
 * groups. Each reader turns a drawobj element into its record given a document version, a source
 * and a resolution. The tests compare shared head and outline fields across the shape kinds and
 * check the defaults for missing attributes. They also trace how a rectangle's radius depends on
 * version and width, and how a rotation anchor moves the record.
 */
#include "ShapeRecordReader.h"
#include "DrawobjElement.h"
#include "GroupRecordReader.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Shared version and source for the tests whose results do not hinge on either.
const QString kCurrent = QStringLiteral("3.2.5");
const QString kPc = QStringLiteral("pc");

} // namespace

class ShapeRecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void shapesReadHeadOutlineAndFill_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("rectangle") << 2;
        QTest::newRow("ellipse") << 3;
        QTest::newRow("triangle") << 4;
    }
    void shapesReadHeadOutlineAndFill()
    {
        QFETCH(int, kind);
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='%1' l='2' t='3' w='20' h='10' lock='true' zvalue='4' "
                                   "rotate='90' linetype='2' linewidth='0.8' pattern='1' radius='3'")
                        .arg(kind));
        // A generic lambda lets the same checks compile against each of the three record types.
        auto check = [&](const auto &record) {
            QCOMPARE(record.itemtype, kind);
            QCOMPARE(record.l, 2.0);
            QCOMPARE(record.t, 3.0);
            QCOMPARE(record.w, 20.0);
            QCOMPARE(record.h, 10.0);
            QVERIFY(record.lock);
            QCOMPARE(record.zvalue, 4);
            QCOMPARE(record.rotate, 90);
            QCOMPARE(record.linetype, 2);
            QCOMPARE(record.linewidth, 0.8);
            QCOMPARE(record.pattern, 1);
        };
        // The radius is compared on the rectangle alone.
        if (kind == 2) {
            const RectItemProperty rect =
                ShapeRecordReader::createRectProperty(fixture.element, kCurrent, kPc, kOnePixelPerMM);
            check(rect);
            QCOMPARE(rect.radius, 3.0);
        } else if (kind == 3) {
            check(ShapeRecordReader::createEllipseProperty(fixture.element, kCurrent, kPc, kOnePixelPerMM));
        } else {
            check(ShapeRecordReader::createTriangleProperty(fixture.element, kCurrent, kPc, kOnePixelPerMM));
        }
    }

    void missingAttributesReadAsTheRecordDefaults()
    {
        const DrawobjElement fixture = drawobj(QStringLiteral("itemtype='3' rotate='45'"));
        const EllipseItemProperty ellipse =
            ShapeRecordReader::createEllipseProperty(fixture.element, kCurrent, kPc, kOnePixelPerMM);
        // The record's own 0.5 mm, which a save then writes; never a width
        // of 0 made up for the missing one.
        QCOMPARE(ellipse.linewidth, 0.5);
        // An explicit 0 is kept as 0, so only an absent width takes the 0.5 default.
        const DrawobjElement thin = drawobj(QStringLiteral("itemtype='3' linewidth='0'"));
        QCOMPARE(
            ShapeRecordReader::createEllipseProperty(thin.element, kCurrent, kPc, kOnePixelPerMM).linewidth,
            0.0);
        // The other missing attributes fall to zero or false: no rotation, zero width, not locked.
        QCOMPARE(ellipse.rotate, 0);
        QCOMPARE(ellipse.w, 0.0);
        QVERIFY(!ellipse.lock);
    }

    void oldDocumentsTurnRoundnessIntoRadius_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<double>("widthMM");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("expected");
        // Versions below 3.0.1 store a roundness out of 99, read as stored × half the width / 99.
        // With kOnePixelPerMM, 99 on a 50 mm width gives 25 and 33 gives 33 × 25 / 99. A two-part
        // version such as 3.0 is not treated as older, and a zero width gives radius 0.
        QTest::newRow("3.0.0 full roundness") << "3.0.0" << 50.0 << 99.0 << 25.0;
        QTest::newRow("2.9.9 a third") << "2.9.9" << 50.0 << 33.0 << 33.0 * 25 / 99;
        QTest::newRow("3.0.1 keeps the radius") << "3.0.1" << 50.0 << 99.0 << 99.0;
        QTest::newRow("3.2.5 keeps the radius") << "3.2.5" << 50.0 << 2.5 << 2.5;
        QTest::newRow("two-part version is not older") << "3.0" << 50.0 << 99.0 << 99.0;
        QTest::newRow("3.0.0 without width") << "3.0.0" << 0.0 << 99.0 << 0.0;
    }
    void oldDocumentsTurnRoundnessIntoRadius()
    {
        QFETCH(QString, version);
        QFETCH(double, widthMM);
        QFETCH(double, stored);
        QFETCH(double, expected);
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='2' w='%1' h='10' radius='%2'").arg(widthMM).arg(stored));
        const RectItemProperty rect =
            ShapeRecordReader::createRectProperty(fixture.element, version, kPc, kOnePixelPerMM);
        QCOMPARE(rect.radius, expected);
    }

    void radiusUsesTheWidthInPixelsAtTheGivenResolution()
    {
        // 200 pixels wide at 96 dpi: roundness 99 is half of that.
        const DrawobjElement fixture = drawobj(
            QStringLiteral("itemtype='2' w='%1' h='10' radius='99'").arg(200 * 25.4 / 96, 0, 'f', 10));
        const RectItemProperty rect =
            ShapeRecordReader::createRectProperty(fixture.element, QStringLiteral("3.0.0"), kPc, 96);
        QVERIFY(qAbs(rect.radius - 100) < 1e-4);
    }

    void groupRecordHoldsTheHeadAlone()
    {
        // The nested rectangle under <objects> is present, but only the group's own head fields
        // are checked on the record.
        const DrawobjElement fixture = drawobj(
            QStringLiteral("itemtype='11' l='5' t='6' w='30' h='20' lock='1' zvalue='7' rotate='180'"),
            QStringLiteral("<objects><drawobj itemtype='2' l='1' t='1' w='3' h='3'/></objects>"));
        const GroupItemProperty group =
            GroupRecordReader::createGroupProperty(fixture.element, kCurrent, kPc, kOnePixelPerMM);
        QCOMPARE(group.itemtype, 11);
        QCOMPARE(group.l, 5.0);
        QCOMPARE(group.t, 6.0);
        QCOMPARE(group.w, 30.0);
        QCOMPARE(group.h, 20.0);
        QVERIFY(group.lock);
        QCOMPARE(group.zvalue, 7);
        QCOMPARE(group.rotate, 180);
    }

    void anchorShiftMovesTheShapeRecord()
    {
        // Turned 180 degrees about its top-left corner, the rectangle's picture
        // is the centred turn of a rectangle one size up and left.
        const DrawobjElement fixture = drawobj(
            QStringLiteral("itemtype='2' l='10' t='20' w='30' h='40' rotate='180' rotateposition='5'"));
        const RectItemProperty rect =
            ShapeRecordReader::createRectProperty(fixture.element, kCurrent, kPc, kOnePixelPerMM);
        QCOMPARE(rect.rotateposition, 5);
        // -20 is l 10 minus the width 30, and t 20 minus the height 40.
        QCOMPARE(rect.l, -20.0);
        QCOMPARE(rect.t, -20.0);
    }
};

TESSRA_TEST(ShapeRecordReaderTest)
#include "ShapeRecordReaderTest.moc"
