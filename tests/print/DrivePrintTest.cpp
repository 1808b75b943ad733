#include "DriverPageMetrics.h"
#include "TestRegistry.h"

#include <QPrinter>
#include <QtTest>

class DrivePrintTest : public QObject
{
    Q_OBJECT

private slots:
    // Measures near 12 and 24 pixels a millimetre count as those; any other is
    // truncated.
    void dotsPerMmRule_data()
    {
        QTest::addColumn<double>("measure");
        QTest::addColumn<int>("dotsPerMm");
        QTest::newRow("11.8") << 11.8 << 12;
        QTest::newRow("7.99") << 7.99 << 7;
        QTest::newRow("23") << 23.0 << 24;
        QTest::newRow("40") << 40.0 << 40;
        QTest::newRow("11.49") << 11.49 << 11;
        QTest::newRow("11.5") << 11.5 << 12;
        QTest::newRow("13.5") << 13.5 << 12;
        QTest::newRow("13.51") << 13.51 << 13;
        QTest::newRow("22.49") << 22.49 << 22;
        QTest::newRow("25.5") << 25.5 << 24;
        QTest::newRow("25.6") << 25.6 << 25;
    }
    void dotsPerMmRule()
    {
        QFETCH(double, measure);
        QFETCH(int, dotsPerMm);
        QCOMPARE(DriverPageMetrics::dotsPerMmOfMeasure(measure), dotsPerMm);
    }

    // The measure comes from the printer's own resolution.
    void dotsPerMmOfAPrinter_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("dotsPerMm");
        QTest::newRow("203 dpi") << 203 << 7;
        QTest::newRow("300 dpi") << 300 << 12;
        QTest::newRow("600 dpi") << 600 << 24;
        QTest::newRow("1016 dpi") << DriverPageMetrics::kResolution << 40;
        QTest::newRow("1200 dpi") << 1200 << 47;
    }
    void dotsPerMmOfAPrinter()
    {
        QFETCH(int, resolution);
        QFETCH(int, dotsPerMm);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(resolution);
        QCOMPARE(DriverPageMetrics::dotsPerMm(&printer), dotsPerMm);
        QCOMPARE(DriverPageMetrics::dotsPerMm(nullptr), 0);
    }
};

TESSRA_TEST(DrivePrintTest)
#include "DrivePrintTest.moc"
