/*
 * Checks the barcode type table that BarcodeTypeManager's single shared instance exposes: the 1D
 * and 2D symbology lists with their ids and positions, display and code names, the encoder each id
 * goes to, the narrow bar width texts for each printer resolution, sample contents for a new item,
 * and the error-level and encode-mode lists. Every test reads the table through table() as a const
 * reference and only calls lookups on it, so the tests do not depend on each other or on their
 * order.
 */
#include "BarcodeTypeManager.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Lets every test reach the shared instance without repeating getInstance().
const BarcodeTypeManager &table()
{
    return BarcodeTypeManager::getInstance();
}

// The exact display names of the 1D list in panel order: 24 entries that must match
// getBarcodeNameList() element for element.
const QStringList kOneDimensionalNames = {
    "Code128", "Code128A", "Code128B", "Code128C", "GS1/EAN-128", "Code39",  "Code93",
    "Ean-13",  "Ean-13+2", "Ean-13+5", "Ean-8",    "Ean-8+2",     "Ean-8+5", "Upc-E",
    "Upc-E+2", "Upc-E+5",  "Upc-A",    "Upc-A+2",  "Upc-A+5",     "ITF14",   "Interleaved 2 of 5",
    "CodaBar", "Code25",   "GS1 RSS"};
// Parallel to kOneDimensionalNames: entry i is the id at list position i. For example, position 10
// is "Ean-8" and its id is 60000.
const int kOneDimensionalIds[] = {20,  500, 501, 502, 503, 8,   25,  13, 540, 541, 60000, 520,
                                  521, 37,  560, 561, 34,  580, 581, 89, 3,   18,  7,     29};

} // namespace

class SymbologyTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Checks the id-to-position mapping in both directions for all 24 entries. Position i gives id
    // kOneDimensionalIds[i], and that id gives back i.
    void oneDimensionalListHoldsTheTableInOrder()
    {
        QCOMPARE(table().getBarcodeNameList(), kOneDimensionalNames);
        for (int i = 0; i < kOneDimensionalNames.size(); ++i) {
            QCOMPARE(table().getBarcodeTypeByIndex(i), kOneDimensionalIds[i]);
            QCOMPARE(table().getBarcodeTypeIndex(kOneDimensionalIds[i]), i);
        }
        QCOMPARE(table().getQRCodeNameList(), QStringList({"QR Code", "PDF 417", "Data Matrix", "HANXIN"}));
    }

    // Each list numbers its own entries from 0. An id from the other list is not found. For
    // example, 58 is -1 in the 1D list but position 0 in the 2D list.
    void positionsOfEachListAreTheirOwn()
    {
        QCOMPARE(table().getBarcodeTypeIndex(58), -1);
        QCOMPARE(table().getQRCodeTypeIndex(58), 0);
        QCOMPARE(table().getQRCodeTypeIndex(116), 3);
        QCOMPARE(table().getQRCodeTypeByIndex(1), 55);
        // 29 is the last 1D id, so its position is 23.
        QCOMPARE(table().getBarcodeTypeIndex(29), 23);
        QCOMPARE(table().getQRCodeTypeIndex(20), -1);
        QCOMPARE(table().getBarcodeTypeIndex(12345), -1);
        // The panel only sends list positions; anything else maps to no id.
        QCOMPARE(table().getBarcodeTypeByIndex(24), -1);
        // A negative position gives -1 just as a position past the end does.
        QCOMPARE(table().getQRCodeTypeByIndex(-1), -1);
    }

    // A name that matches no entry still gives 20, the id at 1D position 0. That is what "EAN_13"
    // asked as a display name, "Code 128" with its blank, and the empty name show.
    void namesLookUpExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("codeName");
        QTest::addColumn<int>("id");
        QTest::newRow("display Ean-8") << "Ean-8" << false << 60000;
        QTest::newRow("code EAN_8") << "EAN_8" << true << 60000;
        // A variant's code name is its display name. getTypeCodeName(541) returns "Ean-13+5" as
        // well.
        QTest::newRow("code of a variant") << "Ean-8+2" << true << 520;
        QTest::newRow("display with a blank") << "Code 128" << false << 20;
        QTest::newRow("code in lower case") << "code_128" << true << 20;
        QTest::newRow("display Upc-A+5") << "Upc-A+5" << false << 581;
        QTest::newRow("code name is no display name") << "EAN_13" << false << 20;
        // "ITF" and "ITF14" are different strings for the same id, 89. One is the code name and
        // the other the display name.
        QTest::newRow("code ITF") << "ITF" << true << 89;
        QTest::newRow("display ITF14") << "ITF14" << false << 89;
        QTest::newRow("empty") << "" << false << 20;
    }

    void namesLookUpExactly()
    {
        QFETCH(QString, name);
        QFETCH(bool, codeName);
        QFETCH(int, id);
        // Each row picks the code-name or the display-name lookup by its flag.
        QCOMPARE(codeName ? table().getTypeIdByCodeName(name) : table().getTypeIdByName(name), id);
    }

    // An id that is not in the table, such as 999, gives an empty QString for both kinds of name.
    void idsGiveTheirNames()
    {
        QCOMPARE(table().getTypeName(13), QStringLiteral("Ean-13"));
        QCOMPARE(table().getTypeCodeName(13), QStringLiteral("EAN_13"));
        QCOMPARE(table().getTypeName(503), QStringLiteral("GS1/EAN-128"));
        QCOMPARE(table().getTypeCodeName(541), QStringLiteral("Ean-13+5"));
        QCOMPARE(table().getTypeName(3), QStringLiteral("Interleaved 2 of 5"));
        QCOMPARE(table().getTypeCodeName(3), QStringLiteral("C25INTER"));
        QCOMPARE(table().getTypeName(999), QString());
        QCOMPARE(table().getTypeCodeName(999), QString());
    }

    // Several ids share one encoder. 20 and 503 both go to Code128, and the twelve EAN/UPC ids,
    // variants included, all go to EanUpc. An id that is in no list, such as 1, gives None.
    void encodersFollowTheTable()
    {
        using E = BarcodeTypeManager::Encoder;
        QCOMPARE(table().encoderOf(20), E::Code128);
        QCOMPARE(table().encoderOf(503), E::Code128);
        QCOMPARE(table().encoderOf(8), E::Code39);
        QCOMPARE(table().encoderOf(89), E::Itf14);
        for (int id : {13, 540, 541, 60000, 520, 521, 37, 560, 561, 34, 580, 581})
            QCOMPARE(table().encoderOf(id), E::EanUpc);
        // 71 and 116 are 2D ids, yet they go to Zint along with 1D ids such as Code93 (25).
        for (int id : {25, 3, 18, 7, 29, 71, 116})
            QCOMPARE(table().encoderOf(id), E::Zint);
        QCOMPARE(table().encoderOf(58), E::QRCode);
        QCOMPARE(table().encoderOf(55), E::Pdf417);
        QCOMPARE(table().encoderOf(1), E::None);
    }

    // getDensity(position, dpi) returns a width as fixed five-decimal text, looked up in the list
    // for that resolution.
    void narrowBarListsHoldTheExactTexts()
    {
        QCOMPARE(table().getDensity(0, 203), QStringLiteral("0.12522"));
        QCOMPARE(table().getDensity(19, 203), QStringLiteral("2.50240"));
        QCOMPARE(table().getDensity(1, 300), QStringLiteral("0.16675"));
        QCOMPARE(table().getDensity(19, 300), QStringLiteral("1.69342"));
        // Dots per millimetre select the same lists as dots per inch.
        QCOMPARE(table().getDensity(2, 12), QStringLiteral("0.25400"));
        QCOMPARE(table().getDensity(2, 8), QStringLiteral("0.37541"));
        QCOMPARE(table().getDensity(2, 0), QStringLiteral("0.37541"));
        for (int dpi : {203, 300}) {
            const QStringList list = table().getDensityList(dpi);
            // Each list has 21 entries, but only positions 0 to 19 give a width. Position 20 gives
            // an empty string, as do 21 and -1. Widths rise strictly from 0 to 19.
            QCOMPARE(list.size(), 21);
            for (int i = 1; i < 20; ++i)
                QVERIFY(list.at(i).toDouble() > list.at(i - 1).toDouble());
            QCOMPARE(table().getDensity(20, dpi), QString());
            QCOMPARE(table().getDensity(21, dpi), QString());
            QCOMPARE(table().getDensity(-1, dpi), QString());
        }
    }

    // The match is by exact text, not by value. "0.30000" and "0.3" are not entries, and "0.16933"
    // is not one at 300. A miss returns 20, the position that getDensity turns into an empty
    // string.
    void narrowBarIndexComparesText()
    {
        QCOMPARE(table().getDensityIndex("0.37541", 203), 2);
        QCOMPARE(table().getDensityIndex("0.33858", 300), 3);
        QCOMPARE(table().getDensityIndex("0.3", 203), 20);
        QCOMPARE(table().getDensityIndex("0.30000", 300), 20);
        QCOMPARE(table().getDensityIndex("0.16933", 300), 20);
        QCOMPARE(table().getDensityIndex("", 203), 20);
    }

    void nearestNarrowBar_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("nearest");
        // At 203, 0.3 lies 0.04981 from 0.25019 and 0.07541 from 0.37541, so the smaller width is
        // nearer.
        QTest::newRow("0.3 at 203") << "0.3" << 203 << "0.25019";
        // At 300, 0.3 lies 0.046 from 0.25400 and 0.03858 from 0.33858, so the larger width is
        // nearer.
        QTest::newRow("0.3 at 300") << "0.3" << 300 << "0.33858";
        // Values beyond either end clamp to that end's width. Empty text gives empty text.
        QTest::newRow("far above at 300") << "9" << 300 << "1.69342";
        QTest::newRow("far above at 203") << "9" << 203 << "2.50240";
        QTest::newRow("below the first") << "0.01" << 203 << "0.12522";
        QTest::newRow("exact entry") << "0.50038" << 203 << "0.50038";
        QTest::newRow("empty") << "" << 203 << "";
        // Halfway between 0.25019 and 0.37541: the smaller width wins the tie.
        QTest::newRow("tie keeps the smaller") << "0.31280" << 203 << "0.25019";
    }

    void nearestNarrowBar()
    {
        QFETCH(QString, value);
        QFETCH(int, dpi);
        QFETCH(QString, nearest);
        QCOMPARE(table().getNearestDensity(value, dpi), nearest);
    }

    // remap reads a width's position at one resolution and returns the width at that position at
    // the other. For example, "0.37541" is position 2 at 203, and position 2 at 300 is "0.25400".
    void resolutionChangeKeepsTheIndex()
    {
        const auto remap = [](const QString &density, int from, int to) {
            return table().getDensity(table().getDensityIndex(density, from), to);
        };
        QCOMPARE(remap("0.37541", 203, 300), QStringLiteral("0.25400"));
        QCOMPARE(remap("0.50038", 203, 300), QStringLiteral("0.33858"));
        QCOMPARE(remap("0.33858", 300, 203), QStringLiteral("0.50038"));
        // "0.3" is no exact entry, so its position is 20 and the remapped width is empty.
        QCOMPARE(remap("0.3", 203, 300), QString());
    }

    // The list holds the id's sample first, then count - 1 empty strings. A count of 0 still
    // yields the sample. An unknown id has no sample, so count 1 gives an empty list and count 2
    // gives one blank.
    void sampleContentOfANewItem()
    {
        QCOMPARE(table().getDefaultTextList(13, 3), QStringList({"123456789012", "", ""}));
        QCOMPARE(table().getDefaultTextList(20, 1), QStringList({"12345678"}));
        QCOMPARE(table().getDefaultTextList(18, 1), QStringList({"A12345678A"}));
        QCOMPARE(table().getDefaultTextList(581, 1), QStringList({"1234567890123456"}));
        QCOMPARE(table().getDefaultTextList(116, 0), QStringList({"12345678"}));
        QCOMPARE(table().getDefaultTextList(4242, 1), QStringList());
        QCOMPARE(table().getDefaultTextList(4242, 2), QStringList({""}));
    }

    void levelsAndEncodeModes()
    {
        // Out-of-range level positions, above or below, give the first level, "L".
        QCOMPARE(table().getLevelList(), QStringList({"L", "M", "Q", "H"}));
        QCOMPARE(table().getLevel(3), QStringLiteral("H"));
        QCOMPARE(table().getLevel(7), QStringLiteral("L"));
        QCOMPARE(table().getLevel(-1), QStringLiteral("L"));
        // Level and mode lookups compare case-sensitively, and a miss gives 0. That is why "q" and
        // "kanji" both return 0.
        QCOMPARE(table().getLevelIndex("Q"), 2);
        QCOMPARE(table().getLevelIndex("q"), 0);
        QCOMPARE(table().getEncodeMode(1), QStringLiteral("Alphanumeric"));
        QCOMPARE(table().getEncodeMode(4), QStringLiteral("Numeric"));
        QCOMPARE(table().getEncodeModeIndex("Kanji"), 3);
        QCOMPARE(table().getEncodeModeIndex("kanji"), 0);
    }
};
TESSRA_TEST(SymbologyTableTest)

#include "SymbologyTableTest.moc"
