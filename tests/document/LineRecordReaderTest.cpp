/*
 * Checks how LineRecordReader::createLineProperty builds a line record from a drawobj element,
 * with its start point, length and angle in pixels. Documents from 3.2.3 on carry their own line
 * attributes, while older ones take the line from the rectangle that ItemRecordHead reads after
 * the anchor shift. Several tests read the same element through ItemRecordHead::read and compare,
 * so the two readers must agree on the rectangle. ios lines also move by half the box height
 * toward the stroke, and a zero-width box with no rotation is turned into a wide one.
 */
#include "LineRecordReader.h"
#include "DrawobjElement.h"
#include "ItemRecordHead.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QTest>

namespace {

// At the tests' resolution a millimetre is one pixel.
double px(double mm)
{
    return UnitConversion::itemMMToPixel(mm, kOnePixelPerMM);
}

} // namespace

class LineRecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Newer documents store start, length and angle; older ones only the
    // rotated rectangle. Start and length in millimetres at the fixture's dpi.
    void lineGeometryByVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<double>("startX");
        QTest::addColumn<double>("startY");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("angle");

        const QString stored = QStringLiteral("l='1' t='2' w='30' h='0' linestartx='10' linestarty='5' "
                                              "linelength='20' linedegree='%1' rotate='%2'");
        // The stored degree becomes 360 minus it, with 360 giving 0, so 90 reads 270 and 45 reads
        // 315; once the version has its own attributes, rotate is ignored.
        QTest::newRow("3.2.5 own attributes, angle 0")
            << "3.2.5" << stored.arg("360", "90") << 10.0 << 5.0 << 20.0 << 0.0;
        QTest::newRow("3.2.3 is the first with own attributes")
            << "3.2.3" << stored.arg("90", "0") << 10.0 << 5.0 << 20.0 << 270.0;
        QTest::newRow("slanted degree") << "3.2.5" << stored.arg("45", "0") << 10.0 << 5.0 << 20.0 << 315.0;
        // A version string without a third number is treated as new enough to have the own
        // attributes.
        QTest::newRow("version without three parts counts as current")
            << "3.2" << stored.arg("360", "0") << 10.0 << 5.0 << 20.0 << 0.0;
        // Old rows take the start from l and t, (1, 2), and the length from w, 30; the angle is
        // 360 minus the quarter turn, so 90 reads 270 and 270 reads 90, while an unturned line
        // reads 360 rather than 0.
        QTest::newRow("3.2.2 from the rectangle, turned 90")
            << "3.2.2" << stored.arg("360", "90") << 1.0 << 2.0 << 30.0 << 270.0;
        QTest::newRow("3.2.2 from the rectangle, unturned")
            << "3.2.2" << stored.arg("360", "0") << 1.0 << 2.0 << 30.0 << 360.0;
        QTest::newRow("3.1.9 from the rectangle, turned 270")
            << "3.1.9" << stored.arg("0", "270") << 1.0 << 2.0 << 30.0 << 90.0;
        // The header's quarter-turn rule drops 45 to 0, which leaves 360 - 0 = 360.
        QTest::newRow("3.2.2 rotation other than a quarter reads as 0")
            << "3.2.2" << stored.arg("360", "45") << 1.0 << 2.0 << 30.0 << 360.0;
    }
    void lineGeometryByVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, attributes);
        QFETCH(double, startX);
        QFETCH(double, startY);
        QFETCH(double, length);
        QFETCH(double, angle);
        // Every line record is read with rotate 0 and its end point at 0, so the turn shows up
        // only in lineAngle; line type, width and item type are copied as stored.
        const LineItemProperty line = LineRecordReader::createLineProperty(
            drawobj("itemtype='1' linetype='1' linewidth='0.3' " + attributes).element, version, "pc",
            kOnePixelPerMM);
        QVERIFY(nearlyEqual(line.lineStartX, px(startX)));
        QVERIFY(nearlyEqual(line.lineStartY, px(startY)));
        QVERIFY(nearlyEqual(line.lineLength, px(length)));
        QCOMPARE(line.lineAngle, angle);
        QCOMPARE(line.rotate, 0);
        QCOMPARE(line.lineEndX, 0.0);
        QCOMPARE(line.lineEndY, 0.0);
        QCOMPARE(line.linetype, 1);
        QCOMPARE(line.linewidth, 0.3);
        QCOMPARE(line.itemtype, 1);
    }

    void linesFromIosMoveByHalfTheirHeightTowardTheStroke_data()
    {
        QTest::addColumn<int>("rotate");
        QTest::addColumn<double>("dx"); // in halves of the stroke box's height
        QTest::addColumn<double>("dy");
        // At 0 the move goes down, and each further quarter turn moves it a quarter round: left,
        // then up, then right.
        QTest::newRow("0 moves down") << 0 << 0.0 << 1.0;
        QTest::newRow("90 moves left") << 90 << -1.0 << 0.0;
        QTest::newRow("180 moves up") << 180 << 0.0 << -1.0;
        QTest::newRow("270 moves right") << 270 << 1.0 << 0.0;
    }
    void linesFromIosMoveByHalfTheirHeightTowardTheStroke()
    {
        QFETCH(int, rotate);
        QFETCH(double, dx);
        QFETCH(double, dy);
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='1' l='4' t='6' w='25' h='2' rotate='%1'").arg(rotate));
        const QString version = QStringLiteral("3.2.2");
        // The header read with the same version and source gives the rectangle the line is moved
        // from, including the ios exchange of sides.
        const ItemRecordHead head = ItemRecordHead::read(fixture.element, version, "ios", kOnePixelPerMM);
        const LineItemProperty line =
            LineRecordReader::createLineProperty(fixture.element, version, "ios", kOnePixelPerMM);
        const double half = head.rect.height() / 2;
        // A half height of zero would let the position checks pass with no move at all, so every
        // row must have one.
        QVERIFY(half > 0);
        QVERIFY(nearlyEqual(line.l, head.rect.x() + dx * half));
        QVERIFY(nearlyEqual(line.t, head.rect.y() + dy * half));
        // After the move the box height is 0.
        QCOMPARE(line.h, 0.0);
        // Older documents take the start from the moved rectangle.
        QCOMPARE(line.lineStartX, line.l);
        QCOMPARE(line.lineStartY, line.t);
    }

    void iosShiftOfTwoPixelsIsOnePixel()
    {
        // The ios move also applies at 3.2.5: a 2 mm high box shifts t by 1, from 0 to 1, and the
        // missing rotate reads 0, so the move is down.
        const LineItemProperty line = LineRecordReader::createLineProperty(
            drawobj("itemtype='1' l='0' t='0' w='10' h='2'").element, "3.2.5", "ios", kOnePixelPerMM);
        QVERIFY(nearlyEqual(line.t, 1.0));
        QCOMPARE(line.h, 0.0);
    }

    void androidAndPcLinesAreNotMovedByTheIosRule_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("pc") << "pc";
        QTest::newRow("android") << "android";
        // The source match is case-sensitive, so 'IOS' is not treated as ios.
        QTest::newRow("IOS in capitals") << "IOS";
    }
    void androidAndPcLinesAreNotMovedByTheIosRule()
    {
        QFETCH(QString, source);
        const DrawobjElement fixture = drawobj("itemtype='1' l='4' t='6' w='25' h='2' rotate='0'");
        const ItemRecordHead head = ItemRecordHead::read(fixture.element, "3.2.2", source, kOnePixelPerMM);
        const LineItemProperty line =
            LineRecordReader::createLineProperty(fixture.element, "3.2.2", source, kOnePixelPerMM);
        // Without the ios rule the line keeps the header's top and height exactly.
        QCOMPARE(line.t, head.rect.y());
        QCOMPARE(line.h, head.rect.height());
    }

    void zeroWideTallLinesTurnIntoWideOnes_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<double>("widthMM");
        QTest::addColumn<double>("heightMM");
        QTest::addColumn<double>("expectedW");
        QTest::addColumn<double>("expectedH");
        // A zero width with height 50 at rotation 0 becomes 50 wide and 0 high at both 3.2.5 and
        // 3.2.2, while a turned box, a flat one and a 1 mm thick one keep the sizes read.
        QTest::newRow("vertical, current") << "3.2.5" << 0 << 0.0 << 50.0 << 50.0 << 0.0;
        QTest::newRow("vertical, old: length from the exchanged width")
            << "3.2.2" << 0 << 0.0 << 50.0 << 50.0 << 0.0;
        QTest::newRow("turned lines keep their box") << "3.2.5" << 90 << 0.0 << 50.0 << 0.0 << 50.0;
        QTest::newRow("flat lines keep their box") << "3.2.5" << 0 << 40.0 << 0.0 << 40.0 << 0.0;
        QTest::newRow("thick lines keep their box") << "3.2.5" << 0 << 40.0 << 1.0 << 40.0 << 1.0;
    }
    void zeroWideTallLinesTurnIntoWideOnes()
    {
        QFETCH(QString, version);
        QFETCH(int, rotate);
        QFETCH(double, widthMM);
        QFETCH(double, heightMM);
        QFETCH(double, expectedW);
        QFETCH(double, expectedH);
        const LineItemProperty line = LineRecordReader::createLineProperty(
            drawobj(QStringLiteral("itemtype='1' w='%1' h='%2' rotate='%3'")
                        .arg(widthMM)
                        .arg(heightMM)
                        .arg(rotate))
                .element,
            version, "pc", kOnePixelPerMM);
        QVERIFY(nearlyEqual(line.w, px(expectedW)));
        QVERIFY(nearlyEqual(line.h, px(expectedH)));
        // Old versions take the length from the width after the exchange, so it is 50 there too.
        if (version == QLatin1String("3.2.2"))
            QVERIFY(nearlyEqual(line.lineLength, px(expectedW)));
    }

    void anchorShiftComesBeforeTheLineIsTakenFromItsRectangle()
    {
        const DrawobjElement fixture =
            drawobj("itemtype='1' l='10' t='20' w='30' h='0' rotate='180' rotateposition='5'");
        const LineItemProperty line =
            LineRecordReader::createLineProperty(fixture.element, "3.2.2", "pc", kOnePixelPerMM);
        QVERIFY(nearlyEqual(line.lineStartX, px(-20)));
        QVERIFY(nearlyEqual(line.lineStartY, px(20)));
        // The angle is 360 - 180, and the anchor is still kept in rotateposition.
        QCOMPARE(line.lineAngle, 180.0);
        QCOMPARE(line.rotateposition, 5);
    }
};

TESSRA_TEST(LineRecordReaderTest)
#include "LineRecordReaderTest.moc"
