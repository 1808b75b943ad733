/*
 * Unit tests for the EAN and UPC encoder: check digits, UPC-E zero expansion, module strings with
 * '1' for dark and '0' for light modules, string lengths with and without add-ons, add-on
 * parities, and how typed text is completed or rejected. encode returns the checked text, the
 * module string and an error text together in one Result. Most cases are table-driven through the
 * _data slots.
 */
#include "EanUpcEncoder.h"
#include "TestRegistry.h"

#include <QTest>

// Module strings written out from the standard's L, G and R tables.
namespace {

// Complete symbol for the checked text named in each constant, guards included; the EAN-13+2 test
// also expects this string as its first 95 modules.
const char *const kEan13_1234567890128 =
    "10100100110111101001110101100010000101001000101010100100011101001110010110011011011001001000101";
const char *const kEan8_12345670 = "1010011001001001101111010100011010101001110101000010001001110010101";
const char *const kUpcA_123456789012 =
    "10100110010010011011110101000110110001010111101010100010010010001110100111001011001101101100101";
const char *const kUpcE_01234565 = "101011001100100110111101001110101110010101111010101";

} // namespace

class EanUpcEncoderTest : public QObject
{
    Q_OBJECT

private slots:
    void checkDigits()
    {
        // Weights 1 and 3 from the left over 1,2,3,4,5,6,7,8,9,0,1,2 give 26 + 3 × 22 = 92; 10 − 2
        // = 8.
        QCOMPARE(EanUpcEncoder::ean13CheckDigit("123456789012"), QStringLiteral("8"));
        QCOMPARE(EanUpcEncoder::ean13CheckDigit("400638133393"), QStringLiteral("1"));
        // A weighted sum ending in 0 gives check digit 0, not 10.
        QCOMPARE(EanUpcEncoder::ean13CheckDigit("000000000000"), QStringLiteral("0"));
        // EAN-8 weights 3 and 1 from the left: 3 × (1+3+5+7) + (2+4+6) = 60, so the check digit is
        // 0.
        QCOMPARE(EanUpcEncoder::ean8CheckDigit("1234567"), QStringLiteral("0"));
        QCOMPARE(EanUpcEncoder::ean8CheckDigit("9638507"), QStringLiteral("4"));
        QCOMPARE(EanUpcEncoder::upcACheckDigit("12345678901"), QStringLiteral("2"));
        QCOMPARE(EanUpcEncoder::upcACheckDigit("03600029145"), QStringLiteral("2"));
        // The UPC-E check digit is taken over the expanded UPC-A form: 0123456 expands to
        // 01234500006, whose weighted sum 36 + 9 = 45 gives 5.
        QCOMPARE(EanUpcEncoder::upcECheckDigit("0123456"), QStringLiteral("5"));
        QCOMPARE(EanUpcEncoder::upcECheckDigit("0425261"), QStringLiteral("4"));
    }

    // The last digit decides where zeros go. For 0–2 it follows the first two digits, then four
    // zeros, then the other three. For 3, three digits, five zeros, then the last two. For 4, four
    // digits, five zeros, then the last one. For 5–9, all five digits, four zeros, then that
    // digit.
    void upcEZeroSuppression_data()
    {
        QTest::addColumn<QString>("upcE");
        QTest::addColumn<QString>("upcA");
        QTest::newRow("last 0") << "0123450"
                                << "01200000345";
        QTest::newRow("last 1") << "0123451"
                                << "01210000345";
        QTest::newRow("last 2") << "0123452"
                                << "01220000345";
        QTest::newRow("last 3") << "0123453"
                                << "01230000045";
        QTest::newRow("last 4") << "0123454"
                                << "01234000005";
        QTest::newRow("last 5") << "0123455"
                                << "01234500005";
        QTest::newRow("last 9") << "0123459"
                                << "01234500009";
    }

    void upcEZeroSuppression()
    {
        QFETCH(QString, upcE);
        QFETCH(QString, upcA);
        QCOMPARE(EanUpcEncoder::expandUpcE(upcE), upcA);
    }

    void moduleStringsOfTheStandard()
    {
        QCOMPARE(EanUpcEncoder::buildEan13Modules("1234567890128", 13),
                 QString::fromLatin1(kEan13_1234567890128));
        QCOMPARE(EanUpcEncoder::buildEan8Modules("12345670", 60000), QString::fromLatin1(kEan8_12345670));
        QCOMPARE(EanUpcEncoder::buildUpcAModules("123456789012", 34),
                 QString::fromLatin1(kUpcA_123456789012));
        QCOMPARE(EanUpcEncoder::buildUpcEModules("01234565", 37), QString::fromLatin1(kUpcE_01234565));
        // Empty text gives an empty module string.
        QCOMPARE(EanUpcEncoder::buildEan13Modules(QString(), 13), QString());
    }

    void moduleStringLengths_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modules");
        // A 2-digit add-on adds 29 modules (a 9-module gap plus 4 + 7 + 2 + 7) and a 5-digit
        // add-on adds 56; EAN-8 adds 27 and 54, since its gap is 7.
        QTest::newRow("EAN-13") << 13 << "123456789012" << 95;
        QTest::newRow("EAN-13+2") << 540 << "12345678901234" << 124;
        QTest::newRow("EAN-13+5") << 541 << "12345678901234567" << 151;
        QTest::newRow("EAN-8") << 60000 << "1234567" << 67;
        QTest::newRow("EAN-8+2") << 520 << "123456789" << 94;
        QTest::newRow("EAN-8+5") << 521 << "123456789012" << 121;
        QTest::newRow("UPC-A") << 34 << "12345678901" << 95;
        QTest::newRow("UPC-A+2") << 580 << "1234567890123" << 124;
        QTest::newRow("UPC-A+5") << 581 << "1234567890123456" << 151;
        QTest::newRow("UPC-E") << 37 << "123456" << 51;
        QTest::newRow("UPC-E+2") << 560 << "12345678" << 80;
        QTest::newRow("UPC-E+5") << 561 << "12345678901" << 107;
    }

    void moduleStringLengths()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(int, modules);
        // encode completes the text first, so these lengths include the check digits it adds.
        const EanUpcEncoder::Result result = EanUpcEncoder::encode(text, id);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.moduleString.size(), modules);
    }

    void addOnsFollowTheSymbolWithTheirParity()
    {
        // 34 mod 4 = 2: parity "BA".
        const QString two = EanUpcEncoder::buildEan13Modules("123456789012834", 540);
        QCOMPARE(two.left(95), QString::fromLatin1(kEan13_1234567890128));
        // After the symbol come nine light modules, the add-on start 1011, the first digit, the 01
        // separator and the second digit. addOnModules alone returns no gap, just the start
        // pattern and digits joined by 01.
        QCOMPARE(two.mid(95), QStringLiteral("000000000") + "1011" + "0100001" + "01" + "0100011");
        // 5 2 4 9 5: 3 x (5 + 4 + 5) + 9 x (2 + 9) = 141, parity 1 "BABAA".
        QCOMPARE(EanUpcEncoder::addOnModules("52495", QString()), QStringLiteral("1011") + "0111001" + "01" +
                                                                      "0010011" + "01" + "0011101" + "01" +
                                                                      "0001011" + "01" + "0110001");
        // EAN-8 leaves a gap of seven light modules before its add-on.
        const QString eight = EanUpcEncoder::buildEan8Modules("1234567089", 520);
        // Module 67 is the first after the 67-module EAN-8 symbol: seven light modules, then the
        // add-on start.
        QCOMPARE(eight.mid(67, 11), QStringLiteral("00000001011"));
    }

    void addOnParities_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("parity");
        // A 2-digit add-on takes its parity from the value mod 4: 0 AA, 1 AB, 2 BA, 3 BB; for
        // example 99 mod 4 = 3 gives BB.
        QTest::newRow("00") << "00"
                            << "AA";
        QTest::newRow("01") << "01"
                            << "AB";
        QTest::newRow("02") << "02"
                            << "BA";
        QTest::newRow("99") << "99"
                            << "BB";
        QTest::newRow("52495") << "52495"
                               << "BABAA";
        // 5-digit add-ons take parity from the weighted sum mod 10: 00000 gives 0, BBAAA; 86104
        // gives 3 × 13 + 9 × 6 = 93, so 3, BAAAB.
        QTest::newRow("00000") << "00000"
                               << "BBAAA";
        QTest::newRow("86104") << "86104"
                               << "BAAAB";
    }

    void addOnParities()
    {
        QFETCH(QString, digits);
        QFETCH(QString, parity);
        const QString modules = EanUpcEncoder::addOnModules(digits, QString());
        // Each digit's set: an odd-parity (A) pattern has an odd number of dark modules.
        QString sets;
        for (int i = 0; i < digits.size(); ++i) {
            // Digit i starts at 4 + 9i: 4 for the start pattern, then 7 per digit plus 2 for its
            // separator.
            const QString digit = modules.mid(4 + i * 9, 7);
            sets += digit.count(QLatin1Char('1')) % 2 == 1 ? QLatin1Char('A') : QLatin1Char('B');
        }
        QCOMPARE(sets, parity);
    }

    void upcEParityByCheckDigit()
    {
        // The check digit selects the parity of the six UPC-E digits; input that is not one digit
        // gives an empty pattern.
        QCOMPARE(EanUpcEncoder::upcEParityPattern("0"), QStringLiteral("EEEOOO"));
        QCOMPARE(EanUpcEncoder::upcEParityPattern("5"), QStringLiteral("EOOEEO"));
        QCOMPARE(EanUpcEncoder::upcEParityPattern("9"), QStringLiteral("EOOEOE"));
        QCOMPARE(EanUpcEncoder::upcEParityPattern("x"), QString());
        QCOMPARE(EanUpcEncoder::upcEParityPattern("10"), QString());
    }

    void completion_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("error");

        // The error column is a substring that must appear in Result.error; empty means no error
        // at all.
        QTest::newRow("EAN-13 twelve digits") << 13 << "123456789012"
                                              << "1234567890128"
                                              << "";
        // "123" pads to 000000000123 and gets check digit 6.
        QTest::newRow("EAN-13 padded") << 13 << "123"
                                       << "0000000001236"
                                       << "";
        // Eleven digits pad to 012345678901; 20 + 3 × 26 = 98 gives check digit 2.
        QTest::newRow("EAN-13 eleven digits") << 13 << "12345678901"
                                              << "0123456789012"
                                              << "";
        QTest::newRow("EAN-13 right check digit") << 13 << "4006381333931"
                                                  << "4006381333931"
                                                  << "";
        // A wrong typed check digit is rejected with the right digit named in the message, and
        // nothing is encoded.
        QTest::newRow("EAN-13 wrong check digit") << 13 << "4006381333932"
                                                  << ""
                                                  << "must be 1";
        QTest::newRow("EAN-13 too long") << 13 << "40063813339311"
                                         << ""
                                         << "at most 13";
        QTest::newRow("EAN-13 letter") << 13 << "12345a"
                                       << ""
                                       << "digits";
        QTest::newRow("EAN-13 space") << 13 << "123 456"
                                      << ""
                                      << "digits";
        // Empty input gives no text, no modules and no error.
        QTest::newRow("empty") << 13 << ""
                               << ""
                               << "";
        // The first twelve digits get check digit 8, inserted before the two add-on digits.
        QTest::newRow("EAN-13+2 fourteen") << 540 << "12345678901234"
                                           << "123456789012834"
                                           << "";
        QTest::newRow("EAN-13+2 right check") << 540 << "123456789012834"
                                              << "123456789012834"
                                              << "";
        QTest::newRow("EAN-13+2 wrong check") << 540 << "123456789012734"
                                              << ""
                                              << "must be 8";
        // The last two digits form the add-on; the rest pads to 000000000123, followed by check
        // digit 6 and then 45.
        QTest::newRow("EAN-13+2 short pads in front") << 540 << "12345"
                                                      << "000000000123645"
                                                      << "";
        QTest::newRow("EAN-13+5") << 541 << "12345678901252495"
                                  << "123456789012852495"
                                  << "";
        QTest::newRow("EAN-13+5 wrong check") << 541 << "123456789012052495"
                                              << ""
                                              << "must be 8";
        QTest::newRow("EAN-8") << 60000 << "1234567"
                               << "12345670"
                               << "";
        QTest::newRow("EAN-8 right check") << 60000 << "96385074"
                                           << "96385074"
                                           << "";
        QTest::newRow("EAN-8 wrong check") << 60000 << "96385075"
                                           << ""
                                           << "must be 4";
        // Seven digits, check digit 0 inserted, then the add-on 89.
        QTest::newRow("EAN-8+2 nine") << 520 << "123456789"
                                      << "1234567089"
                                      << "";
        QTest::newRow("EAN-8+5 thirteen") << 521 << "1234567012345"
                                          << "1234567012345"
                                          << "";
        QTest::newRow("UPC-A") << 34 << "12345678901"
                               << "123456789012"
                               << "";
        QTest::newRow("UPC-A right check") << 34 << "036000291452"
                                           << "036000291452"
                                           << "";
        QTest::newRow("UPC-A wrong check") << 34 << "036000291453"
                                           << ""
                                           << "must be 2";
        // 12345678901, check digit 2, then the add-on 23.
        QTest::newRow("UPC-A+2") << 580 << "1234567890123"
                                 << "12345678901223"
                                 << "";
        // Six UPC-E digits get number system 0 in front and check digit 5.
        QTest::newRow("UPC-E six digits") << 37 << "123456"
                                          << "01234565"
                                          << "";
        QTest::newRow("UPC-E number system 0") << 37 << "0123456"
                                               << "01234565"
                                               << "";
        QTest::newRow("UPC-E right check") << 37 << "04252614"
                                           << "04252614"
                                           << "";
        QTest::newRow("UPC-E wrong check") << 37 << "04252615"
                                           << ""
                                           << "must be 4";
        // Number system 1 is rejected for UPC-E.
        QTest::newRow("UPC-E number system 1") << 37 << "1123456"
                                               << ""
                                               << "number system";
        // 0123456, check digit 5 inserted, then the add-on 78.
        QTest::newRow("UPC-E+2 nine digits") << 560 << "012345678"
                                             << "0123456578"
                                             << "";
        QTest::newRow("UPC-E+2 typed check") << 560 << "0123456578"
                                             << "0123456578"
                                             << "";
        QTest::newRow("UPC-E+2 wrong check") << 560 << "0123456078"
                                             << ""
                                             << "must be 5";
        QTest::newRow("UPC-E+5") << 561 << "012345652495"
                                 << "0123456552495"
                                 << "";
    }

    void completion()
    {
        QFETCH(int, id);
        QFETCH(QString, typed);
        QFETCH(QString, checked);
        QFETCH(QString, error);
        const EanUpcEncoder::Result result = EanUpcEncoder::encode(typed, id);
        QCOMPARE(result.checkedText, checked);
        // The module string is present exactly when checked text is, so rejected input encodes
        // nothing.
        QCOMPARE(result.moduleString.isEmpty(), checked.isEmpty());
        if (error.isEmpty())
            QCOMPARE(result.error, QString());
        else
            QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }
};
TESSRA_TEST(EanUpcEncoderTest)

#include "EanUpcEncoderTest.moc"
