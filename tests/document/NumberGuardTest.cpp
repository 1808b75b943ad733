/*
 * Checks that NumberGuard turns any double, even NaN, an infinity or a value beyond int, into a
 * defined int, and that bounded keeps finite values within a given limit. truncated drops the
 * fraction toward zero, rounded goes to the nearest whole number, and both saturate at the int
 * limits.
 */
#include "NumberGuard.h"
#include "TestRegistry.h"

#include <QTest>
#include <limits>

class NumberGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void conversionsToIntStayDefined_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("truncated");
        QTest::addColumn<int>("rounded");
        const double inf = std::numeric_limits<double>::infinity();
        const int most = std::numeric_limits<int>::max();
        const int least = std::numeric_limits<int>::min();
        QTest::newRow("positive fraction") << 2.7 << 2 << 3;
        QTest::newRow("negative fraction") << -2.7 << -2 << -3;
        // NaN gives 0, while infinities and out-of-range values clamp to the nearer int limit, as
        // does -2147483649, one below the least int.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0 << 0;
        QTest::newRow("inf") << inf << most << most;
        QTest::newRow("-inf") << -inf << least << least;
        QTest::newRow("1e300") << 1e300 << most << most;
        QTest::newRow("just past the least int") << -2147483649.0 << least << least;
        QTest::newRow("the largest int") << 2147483647.0 << most << most;
    }
    void conversionsToIntStayDefined()
    {
        QFETCH(double, value);
        QFETCH(int, truncated);
        QFETCH(int, rounded);
        QCOMPARE(NumberGuard::truncated(value), truncated);
        QCOMPARE(NumberGuard::rounded(value), rounded);
    }

    void boundedKeepsFiniteValuesWithinTheLimit()
    {
        // Finite values are clamped to plus or minus the limit, so -1e308 becomes -100, while
        // infinity and NaN give 0 rather than the limit.
        QCOMPARE(NumberGuard::bounded(12.5, 100), 12.5);
        QCOMPARE(NumberGuard::bounded(-1e308, 100), -100.0);
        QCOMPARE(NumberGuard::bounded(std::numeric_limits<double>::infinity(), 100), 0.0);
        QCOMPARE(NumberGuard::bounded(std::numeric_limits<double>::quiet_NaN(), 100), 0.0);
    }
};

TESSRA_TEST(NumberGuardTest)

#include "NumberGuardTest.moc"
