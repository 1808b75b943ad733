/*
 * Checks how ItemRectReader turns a drawobj element's l, t, w and h, stored in millimetres, into a
 * pixel rectangle whose position is its top-left corner, whichever writer stored it. Each row
 * names the source app, the document version and the attributes, and readItemRect picks its
 * correction from all three. pc documents of 3.2.5 keep the stored rectangle, ios documents are
 * corrected at any version, some early pc versions shift by the turn, and android sizes lose the
 * frame width depending on the item type. readMobileItemRect is the entry used to check the
 * android frame at a real resolution.
 */
#include "ItemRectReader.h"
#include "DrawobjElement.h"
#include "TestRegistry.h"

#include <QTest>

class ItemRectReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Stored rectangle l 10, t 20, w 30, h 40 unless the row says otherwise.
    void positionsOfEveryWriterAreBroughtToTheTopLeft_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QRectF>("expected");
        const QString box = QStringLiteral("l='10' t='20' w='30' h='40' ");
        const QRectF stored(10, 20, 30, 40);

        // pc at 3.2.5 already stores the top-left, so neither 90 nor 180 moves the rectangle.
        QTest::newRow("pc ignores rotation") << "pc"
                                             << "3.2.5" << box + "rotate='90'" << stored;
        QTest::newRow("pc at 180") << "pc"
                                   << "3.2.5" << box + "rotate='180'" << stored;
        QTest::newRow("ios 0") << "ios"
                               << "3.2.5" << box + "rotate='0'" << stored;
        // ios at 90 moves l by the width to 10 + 30 = 40 and keeps t at 20, and width and height
        // exchange to 40 by 30.
        QTest::newRow("ios 90 exchanges the sides")
            << "ios"
            << "3.2.5" << box + "rotate='90'" << QRectF(40, 20, 40, 30);
        // At 180 the point moves by the whole size, (10 + 30, 20 + 40) = (40, 60); at 270 only t
        // moves, 20 + 40 = 60, with the sides exchanged.
        QTest::newRow("ios 180") << "ios"
                                 << "3.2.5" << box + "rotate='180'" << QRectF(40, 60, 30, 40);
        QTest::newRow("ios 270 exchanges the sides")
            << "ios"
            << "3.2.5" << box + "rotate='270'" << QRectF(10, 60, 40, 30);
        // The source is checked before the version: an ios document of 3.0.0 takes the ios rule,
        // not the 3.0.0 one.
        QTest::newRow("ios wins over an early version")
            << "ios"
            << "3.0.0" << box + "rotate='90'" << QRectF(40, 20, 40, 30);
        // 3.0.0 at 90 moves by half the sum and half the difference of the sides, (10 + 35, 20 +
        // 5) = (45, 25), without exchanging them.
        QTest::newRow("3.0.0 at 90") << "pc"
                                     << "3.0.0" << box + "rotate='90'" << QRectF(45, 25, 30, 40);
        QTest::newRow("3.0.0 at 180 moves by the full size")
            << "pc"
            << "3.0.0" << box + "rotate='180'" << QRectF(40, 60, 30, 40);
        // 3.1.0 at 270 moves the other way, (10 - 5, 20 + 35) = (5, 55), while 45 is no quarter
        // turn and keeps the rectangle.
        QTest::newRow("3.1.0 at 270") << "pc"
                                      << "3.1.0" << box + "rotate='270'" << QRectF(5, 55, 30, 40);
        QTest::newRow("3.1.0 at 45") << "pc"
                                     << "3.1.0" << box + "rotate='45'" << stored;
        // 3.0.1 lies between the two shifting versions yet does not move, so the shifting versions
        // are no range running from 3.0.0 to 3.1.0.
        QTest::newRow("3.0.1 does not move") << "pc"
                                             << "3.0.1" << box + "rotate='180'" << stored;
        // No attributes at all give a zero-sized QRectF at the origin.
        QTest::newRow("missing attributes") << "pc"
                                            << "3.2.5" << QString() << QRectF();

        // android: the size includes the app's frame ("iconwidth").
        const QString mobile = QStringLiteral("l='10' t='20' w='20' h='10' iconwidth='2' ");
        // Text loses the frame from its width only, 20 - 2 = 18 with the height 10 kept, while
        // rectangles and tables lose it from both sides, giving 18 by 8.
        QTest::newRow("android text keeps its height")
            << "android"
            << "3.2.5" << mobile + "itemtype='5'" << QRectF(10, 20, 18, 10);
        QTest::newRow("android rectangle") << "android"
                                           << "3.2.5" << mobile + "itemtype='2'" << QRectF(10, 20, 18, 8);
        QTest::newRow("android table") << "android"
                                       << "3.2.5" << mobile + "itemtype='12'" << QRectF(10, 20, 18, 8);
        // Groups and item types the reader does not know keep the stored 20 by 10.
        QTest::newRow("android group keeps its size")
            << "android"
            << "3.2.5" << mobile + "itemtype='11'" << QRectF(10, 20, 20, 10);
        QTest::newRow("android unknown kind")
            << "android"
            << "3.2.5" << mobile + "itemtype='1000'" << QRectF(10, 20, 20, 10);
        // Turned android items move by the stored 20 by 10, not the reduced size: at 180 to (10 +
        // 20, 20 + 10) = (30, 30), and the image at 90 to (10 + 15, 20 - 5) = (25, 15).
        QTest::newRow("android rectangle at 180")
            << "android"
            << "3.2.5" << mobile + "itemtype='2' rotate='180'" << QRectF(30, 30, 18, 8);
        QTest::newRow("android image at 90")
            << "android"
            << "3.2.5" << mobile + "itemtype='6' rotate='90'" << QRectF(25, 15, 18, 8);

        // Lines lose one iconwidth from their width, 20 - 1 = 19, and end 1 high; each quarter
        // turn moves the box toward a different side by the amounts in the rows, and 45 leaves it
        // at (5, 5).
        const QString line =
            QStringLiteral("itemtype='1' l='5' t='5' w='20' h='3' iconwidth='1' linewidth='0.4' ");
        QTest::newRow("android line at 0 moves down")
            << "android"
            << "3.2.5" << line + "rotate='0'" << QRectF(5, 6.2, 19, 1);
        QTest::newRow("android line at 90 moves left")
            << "android"
            << "3.2.5" << line + "rotate='90'" << QRectF(15.3, -3.5, 19, 1);
        QTest::newRow("android line at 180 moves up")
            << "android"
            << "3.2.5" << line + "rotate='180'" << QRectF(25, 6.8, 19, 1);
        QTest::newRow("android line at 270 moves right")
            << "android"
            << "3.2.5" << line + "rotate='270'" << QRectF(14.7, 16.5, 19, 1);
        QTest::newRow("android line at 45 stays") << "android"
                                                  << "3.2.5" << line + "rotate='45'" << QRectF(5, 5, 19, 1);
    }
    void positionsOfEveryWriterAreBroughtToTheTopLeft()
    {
        QFETCH(QString, source);
        QFETCH(QString, version);
        QFETCH(QString, attributes);
        QFETCH(QRectF, expected);
        const DrawobjElement fixture = drawobj(attributes);
        // At kOnePixelPerMM millimetres and pixels are equal, so the expected rectangles are
        // written in the stored numbers.
        const QRectF rect = ItemRectReader::readItemRect(fixture.element, version, source, kOnePixelPerMM);
        // On a mismatch the message shows the rectangle that was read.
        QVERIFY2(nearlyEqual(rect, expected), qPrintable(QStringLiteral("got %1, %2, %3 x %4")
                                                             .arg(rect.x())
                                                             .arg(rect.y())
                                                             .arg(rect.width())
                                                             .arg(rect.height())));
    }

    void millimetresBecomePixelsAtTheGivenResolution()
    {
        // A millimetre is dpi / 25.4 pixels: at 102 dpi, 25.4 mm is 102 px, 12.7 mm is 51 px and
        // 2.54 mm is 10.2 px; at 203 dpi the same values become 203, 101.5, 406 and 20.3.
        const DrawobjElement fixture = drawobj(QStringLiteral("l='25.4' t='12.7' w='50.8' h='2.54'"));
        QVERIFY(nearlyEqual(ItemRectReader::readItemRect(fixture.element, "3.2.5", "pc", 102),
                            QRectF(102, 51, 204, 10.2)));
        QVERIFY(nearlyEqual(ItemRectReader::readItemRect(fixture.element, "3.2.5", "pc", 203),
                            QRectF(203, 101.5, 406, 20.3)));
    }

    void androidFrameIsTakenOffBeforeConversion()
    {
        // The frame comes off in millimetres first: (27.4 - 2) mm at 254 dpi is 254 px, whereas
        // taking 2 px off 274 px afterwards would give 272.
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='2' l='0' t='0' w='27.4' h='27.4' iconwidth='2'"));
        QVERIFY(nearlyEqual(ItemRectReader::readMobileItemRect(fixture.element, "3.2.5", "android", 254),
                            QRectF(0, 0, 254, 254)));
    }
};

TESSRA_TEST(ItemRectReaderTest)
#include "ItemRectReaderTest.moc"
