/*
 * Exercises CodeRecordReader's two factory functions, which turn a drawobj element into a
 * one-dimensional barcode record or a two-dimensional code record. Each case builds an element
 * through the drawobj fixture with a fixed item type, then reads it as version "3.2.5" at one
 * pixel per millimetre under a chosen source name. The cases check the record's fields. They cover
 * attribute-by-attribute reading, values when attributes are missing, symbology lookup from the
 * subtype or the code name, and the remapping applied to android and ios documents. They also
 * cover the per-segment lists built from the element's textlist children.
 */
#include "CodeRecordReader.h"
#include "DrawobjElement.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The item type is fixed at 7, so callers pass only the remaining attributes. The source defaults
// to "pc", so cases that name none see the desktop reading. The children text, such as a textlist,
// is placed inside the element.
BarcodeItemProperty readBarcode(const QString &attributes, const QString &source = "pc",
                                const QString &children = QString())
{
    const DrawobjElement fixture = drawobj(QStringLiteral("itemtype='7' ") + attributes, children);
    return CodeRecordReader::createBarcodeProperty(fixture.element, "3.2.5", source, kOnePixelPerMM);
}

// Same as readBarcode, but with item type 8 and the two-dimensional reader.
QRCodeItemProperty readCode(const QString &attributes, const QString &source = "pc",
                            const QString &children = QString())
{
    const DrawobjElement fixture = drawobj(QStringLiteral("itemtype='8' ") + attributes, children);
    return CodeRecordReader::createQRCodeProperty(fixture.element, "3.2.5", source, kOnePixelPerMM);
}

// A single text segment whose datasource is 3. The mobile date cases use it to show that the
// reader appends a second segment after it.
const QString kOneSegment = QStringLiteral("<textlist><text value='2024-01-01' datasource='3'/></textlist>");

} // namespace

class CodeRecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // A pc barcode carrying every attribute. Besides plain copies, it checks several conversions.
    // An unknown font family is replaced by the reader's own default family. "true" and "1" both
    // read as set. The code name is looked up as a number. Density and mask content stay text. The
    // first segment, which names no repeat, takes the item's repeat of 3, while the second
    // segment's repeat='0' reads 1.
    void everyAttributeOfAPcBarcodeIsRead()
    {
        const BarcodeItemProperty record = readBarcode(
            "l='2' t='3' w='40' h='15' lock='true' rotate='90' zvalue='6' fontfamily='No Such Family' "
            "fontsize='8' textoffset='1.25' fontbold='true' fontitalic='true' fontunderline='1' "
            "fontstrikeout='1' "
            "barcodetype='CODE_39' subtype='' density='0.25' checkcode='0' bearerbar='2' thickness='3' "
            "quietzone='12' textposition='1' alignment='2' ucc='true' characterset='1' maskcontent='12' "
            "maskcharacter='*' addbarcode='true' addtype='2' repeat='3'",
            "pc",
            "<textlist><text value='123' keyinput='1' promptname='Code'/><text value='456' "
            "repeat='0'/></textlist>");
        QCOMPARE(record.itemtype, 7);
        // The geometry goes through a millimetre conversion at one pixel per millimetre, so the
        // rectangle is compared with nearlyEqual rather than exactly.
        QVERIFY(nearlyEqual(QRectF(record.l, record.t, record.w, record.h), QRectF(2, 3, 40, 15)));
        QVERIFY(record.lock);
        QCOMPARE(record.rotate, 90);
        QCOMPARE(record.zvalue, 6);
        QCOMPARE(record.fontfamily, QStringLiteral("微软雅黑"));
        QCOMPARE(record.fontsize, 8.0);
        QCOMPARE(record.textoffset, 1.25);
        QVERIFY(record.fontbold && record.fontitalic && record.fontunderline && record.fontstrikeout);
        // The subtype is empty, so the code name 'CODE_39' decides the symbology number.
        QCOMPARE(record.barcodetype, 8);
        QCOMPARE(record.subtype, QString());
        QCOMPARE(record.density, QStringLiteral("0.25"));
        QCOMPARE(record.checkcode, 0);
        QCOMPARE(record.bearerbar, 2);
        QCOMPARE(record.thickness, 3);
        QCOMPARE(record.quietzone, 12);
        QCOMPARE(record.textposition, 1);
        QCOMPARE(record.alignment, 2);
        // ucc is written as 'true' but held as an integer, so it reads 1.
        QCOMPARE(record.ucc, 1);
        QCOMPARE(record.characterset, 1);
        QCOMPARE(record.maskcontent, QStringLiteral("12"));
        QCOMPARE(record.maskcharacter, QStringLiteral("*"));
        QVERIFY(record.addbarcode);
        QCOMPARE(record.addtype, 2);
        QCOMPARE(record.textlist, QStringList({"123", "456"}));
        QCOMPARE(record.keyinputlist, QList<int>({1, 0}));
        QCOMPARE(record.promptnamelist, QStringList({"Code", ""}));
        QCOMPARE(record.repeatlist, QList<int>({3, 1}));
    }

    // Missing attributes read 0, false or ""; the font size, which the item
    // never holds at 0, is the record's own.
    void missingAttributesOverwriteTheDefaults()
    {
        const BarcodeItemProperty record = readBarcode(QString());
        QCOMPARE(record.checkcode, 0);
        QCOMPARE(record.quietzone, 0);
        // The font size is the record's own: the item keeps no size of 0.
        QCOMPARE(record.fontsize, 6.0);
        // With neither a subtype nor a code name, the symbology reads 20. This is the same value
        // the unknown-code-name row expects.
        QCOMPARE(record.barcodetype, 20);
        QVERIFY(record.textlist.isEmpty());
    }

    void symbologyComesFromTheSubtypeOrTheCodeName_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("barcodetype");
        QTest::addColumn<QString>("subtype");
        // A non-empty subtype takes precedence over the code name. The old name "Ean-128" is
        // rewritten to "GS1/EAN-128". An unknown subtype keeps its text but gives 20, even though
        // the row's code name is one the reader knows.
        QTest::newRow("old GS1 name") << "subtype='Ean-128' barcodetype='CODE_128'" << 503 << "GS1/EAN-128";
        QTest::newRow("Code 128 subset") << "subtype='Code128A' barcodetype='CODE_128'" << 500 << "Code128A";
        QTest::newRow("code name without subtype") << "subtype='' barcodetype='EAN_13'" << 13 << "";
        QTest::newRow("unknown code name") << "barcodetype='NOT_A_CODE'" << 20 << "";
        QTest::newRow("unknown subtype") << "subtype='Mystery' barcodetype='EAN_13'" << 20 << "Mystery";
    }
    void symbologyComesFromTheSubtypeOrTheCodeName()
    {
        QFETCH(QString, attributes);
        QFETCH(int, barcodetype);
        QFETCH(QString, subtype);
        const BarcodeItemProperty record = readBarcode(attributes);
        QCOMPARE(record.barcodetype, barcodetype);
        QCOMPARE(record.subtype, subtype);
    }

    void mobileCentredTextUsesTheBarcodeNumbering_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("expected");
        // Android and ios documents read alignment 4 as 1 and pass other values through. Pc
        // documents keep 4 as written.
        QTest::newRow("android 4") << "android" << 4 << 1;
        QTest::newRow("ios 4") << "ios" << 4 << 1;
        QTest::newRow("ios 2") << "ios" << 2 << 2;
        QTest::newRow("pc 4") << "pc" << 4 << 4;
    }
    void mobileCentredTextUsesTheBarcodeNumbering()
    {
        QFETCH(QString, source);
        QFETCH(int, alignment);
        QFETCH(int, expected);
        QCOMPARE(readBarcode(QStringLiteral("alignment='%1'").arg(alignment), source).alignment, expected);
    }

    // The flag is written under the item's property name; reading it back must
    // not lose it, and documents that spell it "hideLanding" still read.
    void hiddenHumanReadableTextSurvivesEitherSpelling_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("expected");
        QTest::newRow("as written") << "hidelanding='true'" << true;
        QTest::newRow("older spelling") << "hideLanding='true'" << true;
        // When both spellings are present, the row expects the camel-case "hideLanding" value,
        // false, to be the one held.
        QTest::newRow("older spelling wins") << "hideLanding='false' hidelanding='true'" << false;
        QTest::newRow("cleared") << "hidelanding='false'" << false;
        QTest::newRow("missing") << "" << false;
    }
    void hiddenHumanReadableTextSurvivesEitherSpelling()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, expected);
        QCOMPARE(readBarcode(attributes).hidelanding, expected);
        // Both readers share this flag, so each row is checked on a barcode and on a code.
        QCOMPARE(readCode(attributes).hidelanding, expected);
    }

    void mobileBarcodeDateGetsASecondVisibleSegment()
    {
        // The mobile reader appends a second segment with datasource 4 and a one-space text. The
        // first segment's date and time formats read one less than written: dateformat 2 gives 1,
        // and timeformat 1 gives 0.
        const BarcodeItemProperty record =
            readBarcode("datasource='3' dateformat='2' timeformat='1'", "android", kOneSegment);
        QCOMPARE(record.datasourcelist, QList<int>({3, 4}));
        QCOMPARE(record.textlist, QStringList({"2024-01-01", " "}));
        // The other lists get the second segment a save writes and reopens.
        QCOMPARE(record.dateformatlist, QList<int>({1, 0}));
        QCOMPARE(record.timeformatlist, QList<int>({0, 0}));
        QCOMPARE(record.currentdatalist, QStringList({"1", "1"}));
        // Only the length of repeatlist is checked. Its values are not.
        QCOMPARE(record.repeatlist.size(), 2);
    }

    void twoDimensionalCodeNamesItsSymbologyUnderBarcodetype_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("qrcodetype");
        // The qrcodetype attribute is always '58', but the barcodetype name decides. For example,
        // 'PDF_417' gives 55, and an unknown name gives 20 rather than the attribute's 58.
        QTest::newRow("QR Code") << "QR_CODE" << 58;
        QTest::newRow("PDF417") << "PDF_417" << 55;
        QTest::newRow("unknown") << "SOMETHING" << 20;
    }
    void twoDimensionalCodeNamesItsSymbologyUnderBarcodetype()
    {
        QFETCH(QString, name);
        QFETCH(int, qrcodetype);
        QCOMPARE(readCode(QStringLiteral("barcodetype='%1' qrcodetype='58'").arg(name)).qrcodetype,
                 qrcodetype);
    }

    // Level and encode mode are read by name: 'H' gives 3 and 'Kanji' gives 3. lock='1' and
    // ucc='1' both read as set.
    void pcCodeReadsItsOptionsByName()
    {
        const QRCodeItemProperty record = readCode(
            "barcodetype='QR_CODE' density='0.5' level='H' symbolversion='7' encodemode='Kanji' ucc='1' "
            "characterset='2' maskcontent='m' maskcharacter='#' addbarcode='true' addtype='1' lock='1'");
        QCOMPARE(record.itemtype, 8);
        QVERIFY(record.lock);
        QCOMPARE(record.density, QStringLiteral("0.5"));
        QCOMPARE(record.level, 3);
        QCOMPARE(record.symbolversion, 7);
        QCOMPARE(record.encodemode, 3);
        QVERIFY(record.ucc);
        QCOMPARE(record.characterset, 2);
        QCOMPARE(record.maskcontent, QStringLiteral("m"));
        QCOMPARE(record.maskcharacter, QStringLiteral("#"));
        QVERIFY(record.addbarcode);
        QCOMPARE(record.addtype, 1);
    }

    void unknownLevelAndModeNamesGiveTheFirst()
    {
        // Names the reader does not know give 0, and an empty symbolversion also reads 0.
        const QRCodeItemProperty record = readCode("level='X' encodemode='Binary' symbolversion=''");
        QCOMPARE(record.level, 0);
        QCOMPARE(record.encodemode, 0);
        QCOMPARE(record.symbolversion, 0);
    }

    void mobileCodesKeepTheDefaultOptions_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("ios") << "ios";
        QTest::newRow("android") << "android";
    }
    void mobileCodesKeepTheDefaultOptions()
    {
        QFETCH(QString, source);
        // Android and ios documents ignore all four options. Level and mode stay at 2, the same
        // values the missing-options case expects from the record itself.
        const QRCodeItemProperty record =
            readCode("density='0.5' level='H' symbolversion='7' encodemode='Kanji'", source);
        QCOMPARE(record.density, QString());
        QCOMPARE(record.level, 2);
        QCOMPARE(record.symbolversion, 0);
        QCOMPARE(record.encodemode, 2);
    }

    // A code that names no symbology, level or mode is the record's own QR
    // code at level Q in byte mode, which a save then writes.
    void missingCodeOptionsAreTheRecordDefaults()
    {
        const QRCodeItemProperty record = readCode(QString());
        QCOMPARE(record.qrcodetype, 58);
        QCOMPARE(record.level, 2);
        QCOMPARE(record.encodemode, 2);
        QCOMPARE(record.symbolversion, 0);
    }

    // A document of no source or of one unknown is read as this program's.
    void codesOfOtherSourcesReadTheirOptions_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("no source") << "";
        QTest::newRow("unknown") << "web";
    }
    void codesOfOtherSourcesReadTheirOptions()
    {
        QFETCH(QString, source);
        // Only "ios" and "android" trigger the mobile reading. An empty or unknown source reads
        // the options like pc, e.g. level 'H' gives 3.
        const QRCodeItemProperty record =
            readCode("density='0.5' level='H' symbolversion='7' encodemode='Kanji'", source);
        QCOMPARE(record.density, QStringLiteral("0.5"));
        QCOMPARE(record.level, 3);
        QCOMPARE(record.symbolversion, 7);
        QCOMPARE(record.encodemode, 3);
    }

    void codeTimeSegmentsComeFromTheirOwnAttributes()
    {
        // The code's item-level time and date attributes fill the single segment's lists, e.g.
        // hour='1' gives hourlist {1}.
        const QRCodeItemProperty record =
            readCode("timeformat='2' hour='1' minute='3' second='4' dateformat='5' year='6'", "pc",
                     "<textlist><text value='x'/></textlist>");
        QCOMPARE(record.timeformatlist, QList<int>({2}));
        QCOMPARE(record.hourlist, QList<int>({1}));
        QCOMPARE(record.minutelist, QList<int>({3}));
        QCOMPARE(record.secondlist, QList<int>({4}));
        QCOMPARE(record.dateformatlist, QList<int>({5}));
        QCOMPARE(record.yearlist, QList<int>({6}));
    }

    void mobileCodeDateGetsASecondVisibleSegment()
    {
        const QRCodeItemProperty record =
            readCode("datasource='3' dateformat='1' timeformat='3'", "ios", kOneSegment);
        QCOMPARE(record.datasourcelist, QList<int>({3, 4}));
        QCOMPARE(record.textlist, QStringList({"2024-01-01", " "}));
        QCOMPARE(record.dateformatlist, QList<int>({0, 0}));
        QCOMPARE(record.timeformatlist, QList<int>({2, 0}));
    }
};

// Registers the test class with the suite's runner so it is executed with the other document
// tests.
TESSRA_TEST(CodeRecordReaderTest)
#include "CodeRecordReaderTest.moc"
