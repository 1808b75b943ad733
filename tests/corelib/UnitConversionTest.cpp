/*
 * Checks the unit conversions between millimetres, pixels, inches, mils, points and font sizes,
 * and DotConversion's rounding of lengths to whole printer dots. The conversions used for item
 * geometry are expected to round to five decimals and to give back the same millimetres after
 * repeated trips through pixels; the other conversions are compared without rounding. Data rows
 * either carry the conversion function itself in a column or carry the computed results, with the
 * slot making only the comparison. The last check ties the system DPI and screen rectangle to the
 * first screen Qt reports.
 */
#include "UnitConversion.h"
#include "DotConversion.h"
#include "TestRegistry.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <climits>
#include <cmath>
#include <functional>

using namespace UnitConversion;

// Registers the std::function type with Qt's meta-type system so that it can be a QTest data
// column.
Q_DECLARE_METATYPE(std::function<double(double, double)>)

class UnitConversionTest : public QObject
{
    Q_OBJECT

    using Conversion = std::function<double(double, double)>;

private slots:
    void convertsItemGeometryToFiveDecimals_data()
    {
        QTest::addColumn<Conversion>("conversion");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("expected");

        // Each conversion is wrapped in the same function type, so one column can hold any of
        // them.
        const Conversion toPixel = mmToPixel;
        const Conversion toMM = pixelToMM;
        const Conversion itemToPixel = itemMMToPixel;
        const Conversion itemToMM = itemPixelToMM;
        // 10 mm at 96 dpi is 10 / 25.4 × 96 = 37.795275…, which rounds to 37.79528 at five
        // decimals.
        QTest::newRow("10 mm at 96 dpi") << toPixel << 10.0 << 96.0 << 37.79528;
        QTest::newRow("40 mm at 96 dpi") << toPixel << 40.0 << 96.0 << 151.1811;
        QTest::newRow("100 px at 96 dpi") << toMM << 100.0 << 96.0 << 26.45833;
        // 151.1811 px × 25.4 / 96 = 39.9999994…, so the rounding lands on exactly 40.
        QTest::newRow("151.1811 px at 96 dpi") << toMM << 151.1811 << 96.0 << 40.0;
        QTest::newRow("37.79528 px back to 10 mm") << toMM << 37.79528 << 96.0 << 10.0;
        QTest::newRow("negative mm keep their sign") << toPixel << -10.0 << 96.0 << -37.79528;
        QTest::newRow("negative px keep their sign") << toMM << -100.0 << 96.0 << -26.45833;
        // At 0 dpi, pixels to millimetres would divide by zero; these rows require 0 instead.
        QTest::newRow("0 mm at 0 dpi") << toPixel << 0.0 << 0.0 << 0.0;
        QTest::newRow("0 px at 0 dpi") << toMM << 0.0 << 0.0 << 0.0;
        QTest::newRow("item mm to px is mm to px") << itemToPixel << 10.0 << 96.0 << 37.79528;
        QTest::newRow("item px to mm is px to mm") << itemToMM << 100.0 << 96.0 << 26.45833;
        QTest::newRow("item 0 at 0 dpi") << itemToMM << 0.0 << 0.0 << 0.0;
        // 25.4 mm is one inch, so at 203 dpi it is 203 pixels.
        QTest::newRow("printer dots: 25.4 mm at 203 dpi") << toPixel << 25.4 << 203.0 << 203.0;
    }

    void convertsItemGeometryToFiveDecimals()
    {
        QFETCH(Conversion, conversion);
        QFETCH(double, value);
        QFETCH(double, dpi);
        QFETCH(double, expected);
        // Exactly the double that the five-decimal text reads as.
        QCOMPARE(conversion(value, dpi), expected);
    }

    // Label sizes become whole dots at the nearest dot: the exact product for
    // every size the label tools offer, however the millimetres went through
    // scene pixels first.
    void sizesBecomeTheNearestWholeDots_data()
    {
        QTest::addColumn<double>("mm");
        QTest::addColumn<double>("dotsPerMm");
        QTest::addColumn<int>("dots");
        // 25.4 a millimetre is one dot per mil; 40 is the driver's 1016 dpi.
        for (double mm : {40.0, 60.0, 100.0, 150.0})
            for (double perMm : {25.4, 8.0, 12.0, 1016 / 25.4})
                QTest::newRow(qPrintable(QStringLiteral("%1 mm at %2").arg(mm).arg(perMm)))
                    << mm << perMm << int(std::lround(mm * perMm));
    }
    void sizesBecomeTheNearestWholeDots()
    {
        QFETCH(double, mm);
        QFETCH(double, dotsPerMm);
        QFETCH(int, dots);
        QCOMPARE(DotConversion::mmToDots(mm, dotsPerMm), dots);
        // The same size, first converted to scene pixels at each DPI and then to dots, lands on
        // the same whole number.
        for (double dpi : {72.0, 96.0, 120.0, 144.0, 203.0})
            QCOMPARE(DotConversion::pixelsToDots(itemMMToPixel(mm, dpi), dpi, dotsPerMm), dots);
    }
    void dotsOfOddSizes()
    {
        QCOMPARE(DotConversion::mmToDots(0.06, 8), 0);   // under half a dot
        // 0.0625 × 8 is exactly 0.5 dots, and the half rounds up to 1.
        QCOMPARE(DotConversion::mmToDots(0.0625, 8), 1); // half a dot goes up
        // Negative, NaN and zero-DPI inputs give 0 dots, and a size too large for int clamps to
        // INT_MAX.
        QCOMPARE(DotConversion::mmToDots(-3, 8), 0);
        QCOMPARE(DotConversion::mmToDots(std::nan(""), 8), 0);
        QCOMPARE(DotConversion::mmToDots(1e300, 8), INT_MAX);
        QCOMPARE(DotConversion::pixelsToDots(100, 0, 8), 0);
    }

    // Opening and saving a document converts its millimetres to pixels and
    // back each time; values of up to five decimals must not drift.
    void millimetresSurviveRepeatedRoundTrips()
    {
        // A fixed seed makes every run test the same values.
        QRandomGenerator random(3104);
        for (double dpi : {72.0, 96.0, 120.0, 144.0, 203.0}) {
            for (int i = 0; i < 2000; ++i) {
                // bounded(40000000) gives 0 to 39 999 999; shifted and divided this spans -200 to
                // 199.99999 mm with five decimals.
                const double mm = (int(random.bounded(40000000)) - 20000000) / 100000.0;
                double value = mm;
                // Three round trips, as opening and saving three times would make.
                for (int trip = 0; trip < 3; ++trip)
                    value = itemPixelToMM(itemMMToPixel(value, dpi), dpi);
                QCOMPARE(value, mm);
            }
        }
    }

    void convertsWithoutRounding_data()
    {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("expected");

        // 12 pt × 96 / 72 = 16 px.
        QTest::newRow("12 pt at 96 dpi is 16 px") << fontPointSizeToPixel(12, 96) << 16.0;
        QTest::newRow("16 px at 96 dpi is 12 pt") << pixelToFontPointSize(16, 96) << 12.0;
        QTest::newRow("1 inch is 25.4 mm") << inchToMM(1) << 25.4;
        QTest::newRow("25.4 mm is 1 inch") << mmToInch(25.4) << 1.0;
        QTest::newRow("1000 mil is 25.4 mm") << milToMM(1000) << 25.4;
        QTest::newRow("25.4 mm is 1000 mil") << mmToMil(25.4) << 1000.0;
        QTest::newRow("25.4 mm is 72 pt") << mmToPoint(25.4) << 72.0;
        QTest::newRow("72 pt is 25.4 mm") << pointToMM(72) << 25.4;
        QTest::newRow("unrounded: 10 mm is 0.3937... inch") << mmToInch(10) << 10 / 25.4;
    }

    void convertsWithoutRounding()
    {
        QFETCH(double, actual);
        QFETCH(double, expected);
        // qFuzzyCompare allows for the last bits of the floating-point result; on failure the
        // message prints the value to 17 digits.
        QVERIFY2(qFuzzyCompare(actual, expected), qPrintable(QString::number(actual, 'g', 17)));
    }

    void writesLengthsInTheOtherUnit_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        QTest::newRow("25.4 mm, 2 decimals") << mmToInchString(25.4, 2) << "1.00";
        // 10 mm is 0.3937… inch, written with three decimals as 0.394.
        QTest::newRow("10 mm, 3 decimals") << mmToInchString(10, 3) << "0.394";
        QTest::newRow("1 inch, 1 decimal") << inchToMMString(1, 1) << "25.4";
        // 2 inches are 50.8 mm, written with no decimals as 51.
        QTest::newRow("2 inches, no decimals") << inchToMMString(2, 0) << "51";
    }

    void writesLengthsInTheOtherUnit()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void answersForTheFirstScreen()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        QVERIFY(!screens.isEmpty());
        // The DPI and geometry are those of the first screen in QGuiApplication::screens().
        QCOMPARE(getSystemDpi(), screens.first()->logicalDotsPerInch());
        QCOMPARE(getScreenRect(), screens.first()->geometry());
        QVERIFY(getSystemDpi() > 0);
    }
};

TESSRA_TEST(UnitConversionTest)
#include "UnitConversionTest.moc"
