/*
 * Checks DocumentValue's text-to-value rules through data-driven QTest slots. Each `_data` slot
 * adds named rows of input text and expected result, and its twin slot fetches one row at a time
 * and compares the converter's output. Integers, reals, truncated reals, booleans and the
 * mobile-source check are covered row by row. One slot reads attributes from an element built with
 * the drawobj helper. TESSRA_TEST registers the class, and the moc include supplies the slot
 * metadata that Q_OBJECT needs.
 */
#include "DocumentValue.h"
#include "DrawobjElement.h"
#include "TestRegistry.h"

#include <QTest>

class DocumentValueTest : public QObject
{
    Q_OBJECT

private slots:
    // Every text that is not a plain whole number within 32 bits reads 0. '12.5' is rejected
    // rather than truncated. '4294967296' is 2^32, so it must read 0 instead of wrapping to
    // another int.
    void integersReadZeroUnlessWellFormed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "42" << 42;
        QTest::newRow("negative") << "-7" << -7;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("real text") << "12.5" << 0;
        QTest::newRow("beyond 32 bits") << "4294967296" << 0;
        // Leading zeros are accepted and read as decimal: '007' gives 7, not 0.
        QTest::newRow("leading zeros") << "007" << 7;
    }
    void integersReadZeroUnlessWellFormed()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(DocumentValue::toInt(text), expected);
    }

    void realsReadZeroUnlessWellFormed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("fraction") << "2.5" << 2.5;
        QTest::newRow("six decimals") << "12.500000" << 12.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("garbage") << "1,5mm" << 0.0;
        // Numbers no item or paper can use read like any other bad number.
        QTest::newRow("nan") << "nan" << 0.0;
        QTest::newRow("NaN") << "NaN" << 0.0;
        QTest::newRow("inf") << "inf" << 0.0;
        QTest::newRow("-inf") << "-inf" << 0.0;
        // 1e400 overflows a double, so the expected result is 0 rather than infinity. The next
        // row, -1e308, is still finite and must come back unchanged.
        QTest::newRow("beyond the double range") << "1e400" << 0.0;
        QTest::newRow("largest finite") << "-1e308" << -1e308;
    }
    void realsReadZeroUnlessWellFormed()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(DocumentValue::toReal(text), expected);
    }

    // Expected results drop the fraction toward zero. 90.9 gives 90 and -90.7 gives -90. -0.5
    // gives 0 where flooring would give -1.
    void truncatedRealsCutTowardZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("90.9") << "90.9" << 90;
        QTest::newRow("-0.5") << "-0.5" << 0;
        QTest::newRow("-90.7") << "-90.7" << -90;
        QTest::newRow("whole") << "270" << 270;
        QTest::newRow("empty") << "" << 0;
        // No integer holds these; they must not turn into an arbitrary one.
        QTest::newRow("too large") << "1e20" << 0;
        QTest::newRow("too small") << "-1e20" << 0;
        // nan joins the out-of-range rows: text with no int value reads 0 whatever its form.
        QTest::newRow("not a number") << "nan" << 0;
    }
    void truncatedRealsCutTowardZero()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(DocumentValue::toTruncatedReal(text), expected);
    }

    // False is expected only for empty text, '0' and the word false in the three letter cases
    // shown. 'no' and '00' read true, so '0' must match exactly rather than be read as a number.
    void booleansAreFalseOnlyForEmptyZeroAndFalse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("any other text") << "no" << true;
        QTest::newRow("00") << "00" << true;
    }
    void booleansAreFalseOnlyForEmptyZeroAndFalse()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(DocumentValue::toBool(text), expected);
    }

    // One element carries four attributes. The lookups show that names are matched with their
    // letter case: 'lock' does not find 'Lock', so boolOf gives false, the same as for a missing
    // name.
    void attributesAreLookedUpByExactName()
    {
        const DrawobjElement fixture = drawobj(QStringLiteral("w='12.5' Lock='true' zvalue='3' name='中文'"));
        const QDomElement &element = fixture.element;
        QCOMPARE(DocumentValue::realOf(element, QStringLiteral("w")), 12.5);
        QCOMPARE(DocumentValue::boolOf(element, QStringLiteral("lock")), false);
        QCOMPARE(DocumentValue::intOf(element, QStringLiteral("zvalue")), 3);
        // A missing attribute reads 0 from intOf and a null QString from textOf.
        QCOMPARE(DocumentValue::intOf(element, QStringLiteral("missing")), 0);
        QCOMPARE(DocumentValue::textOf(element, QStringLiteral("missing")), QString());
        QCOMPARE(DocumentValue::textOf(element, QStringLiteral("name")), QStringLiteral("中文"));
        // bytesOf returns raw bytes rather than text; this row pins the exact bytes expected for
        // the non-ASCII name.
        QCOMPARE(DocumentValue::bytesOf(element, QStringLiteral("name")),
                 QByteArray("\xe4\xb8\xad\xe6\x96\x87"));
    }

    // Only the exact lowercase 'android' and 'ios' count as mobile. 'Android' with a capital and
    // empty text do not.
    void onlyAndroidAndIosAreMobileSources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("android") << "android" << true;
        QTest::newRow("ios") << "ios" << true;
        QTest::newRow("pc") << "pc" << false;
        QTest::newRow("letter case counts") << "Android" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyAndroidAndIosAreMobileSources()
    {
        QFETCH(QString, source);
        QFETCH(bool, mobile);
        QCOMPARE(DocumentValue::isMobileSource(source), mobile);
    }
};

TESSRA_TEST(DocumentValueTest)
#include "DocumentValueTest.moc"
