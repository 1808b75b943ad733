/*
 * Checks PaperAttributeReader, which reads a label's paper settings and its shared field list.
 * parsePaperProperty takes the whole document text, reads version and source from the root element
 * and the rest from the paper element, and sets the resolutions and the zoom itself.
 * parsePaperAttributes fills a caller's record from a single paper element and leaves the caller's
 * own fields alone. parseShareFieldProperty collects the fields of each fieldlist and returns 0,
 * or returns -1 and leaves the record untouched.
 */
#include "DrawobjElement.h"
#include "PaperAttributeReader.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Wraps the paper attributes in a root with an empty object list and field list, so only the paper
// and root attributes vary between tests.
QString labelDocument(const QString &paperAttributes,
                      const QString &rootAttributes = "version='3.2.5' source='pc'")
{
    return QStringLiteral("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>"
                          "<Tessra previewimage='' %1><paper %2><labelobjects/>"
                          "<sharedfields><fieldlist/></sharedfields></paper></Tessra>")
        .arg(rootAttributes, paperAttributes);
}

// Sets every paper attribute the tests check, plus a databasefile attribute that the reader
// ignores in favour of datasource.
const QString kFullPaper = QStringLiteral(
    "w='60' h='40.5' colcount='2' colspacing='3' horoffset='1.5' veroffset='-0.5' moreselect='true' "
    "shapeindex='2' rotate='90' zoomfactor='2.5' databasefile='/ignored.xlsx' "
    "datasource='D:\\labels\\data.xlsx' "
    "excelurl='https://host/a.xlsx' excelid='42' excelhash='abc' excelpath='/tmp/a.xlsx' "
    "bgurl='https://host/bg.png' "
    "background='bg.png' bgcolor='#000000' printerdpi='300'");

} // namespace

class PaperAttributesTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeDocumentGivesThePaperSettings()
    {
        const PaperProperty paper = PaperAttributeReader::parsePaperProperty(
            labelDocument(kFullPaper, QStringLiteral("version='3.2.4' source='ios'")));
        QCOMPARE(paper.w, 60.0);
        QCOMPARE(paper.h, 40.5);
        QCOMPARE(paper.colcount, 2);
        QCOMPARE(paper.colspacing, 3.0);
        QCOMPARE(paper.horoffset, 1.5);
        QCOMPARE(paper.veroffset, -0.5);
        QVERIFY(paper.moreselect);
        QCOMPARE(paper.shapeindex, 2);
        QCOMPARE(paper.rotate, 90);
        // The datasource's backslashes come out as forward slashes.
        QCOMPARE(paper.databasefile, QStringLiteral("D:/labels/data.xlsx"));
        QCOMPARE(paper.excelurl, QStringLiteral("https://host/a.xlsx"));
        QCOMPARE(paper.excelid, QStringLiteral("42"));
        QCOMPARE(paper.excelhash, QStringLiteral("abc"));
        QCOMPARE(paper.excelpath, QStringLiteral("/tmp/a.xlsx"));
        QCOMPARE(paper.bgurl, QStringLiteral("https://host/bg.png"));
        QCOMPARE(paper.background, QStringLiteral("bg.png"));
        QCOMPARE(paper.bgcolor, QStringLiteral("#000000"));
        QCOMPARE(paper.printerdpi, 300);
        QCOMPARE(paper.version, QStringLiteral("3.2.4"));
        QCOMPARE(paper.source, QStringLiteral("ios"));
    }

    void wholeDocumentKeepsTheResolutionsAndZoom()
    {
        const PaperProperty paper = PaperAttributeReader::parsePaperProperty(labelDocument(kFullPaper));
        // The document says zoomfactor 2.5, yet the whole-document path reports zoom 1.0 and fixed
        // resolutions of 102 and 96, while printerdpi is still read from the paper.
        QCOMPARE(paper.zoomfactor, 1.0);
        QCOMPARE(paper.dpi, 102.0);
        QCOMPARE(paper.fontdpi, 96.0);
    }

    void dataSourceSurvivesOnlyAsAnAbsolutePath_data()
    {
        QTest::addColumn<QString>("datasource");
        QTest::addColumn<QString>("expected");
        QTest::newRow("windows path") << "D:\\labels\\data.xlsx"
                                      << "D:/labels/data.xlsx";
        // Only a drive followed by a separator, or a leading slash, survives; a bare name, a
        // drive-relative name and a relative folder all give an empty path.
        QTest::newRow("bare file name") << "data.xlsx"
                                        << "";
        QTest::newRow("drive without folder") << "D:data.xlsx"
                                              << "";
        QTest::newRow("relative folder") << "labels/data.xlsx"
                                         << "";
        QTest::newRow("posix path") << "/home/user/data.csv"
                                    << "/home/user/data.csv";
        QTest::newRow("missing") << ""
                                 << "";
    }
    void dataSourceSurvivesOnlyAsAnAbsolutePath()
    {
        QFETCH(QString, datasource);
        QFETCH(QString, expected);
        // An apostrophe would end the single-quoted attribute, so any is written as &apos; first.
        const QString attribute = QString(datasource).replace('\'', "&apos;");
        const PaperProperty paper = PaperAttributeReader::parsePaperProperty(
            labelDocument(QStringLiteral("datasource='%1'").arg(attribute)));
        QCOMPARE(paper.databasefile, expected);
    }

    void rotationIsTruncatedTowardZero_data()
    {
        QTest::addColumn<QString>("rotate");
        QTest::addColumn<int>("expected");
        QTest::newRow("90.9") << "90.9" << 90;
        // Truncation toward zero makes -0.5 read 0 rather than -1.
        QTest::newRow("-0.5") << "-0.5" << 0;
        QTest::newRow("missing") << "" << 0;
    }
    void rotationIsTruncatedTowardZero()
    {
        QFETCH(QString, rotate);
        QFETCH(int, expected);
        const PaperProperty paper = PaperAttributeReader::parsePaperProperty(
            labelDocument(QStringLiteral("rotate='%1'").arg(rotate)));
        QCOMPARE(paper.rotate, expected);
    }

    void missingAttributesReadZeroButBackgroundKeepsItsDefaults()
    {
        const PaperProperty paper =
            PaperAttributeReader::parsePaperProperty(labelDocument(QStringLiteral("w='50'")));
        QCOMPARE(paper.w, 50.0);
        // A missing size or column count reads 0, which the label's range
        // lifts to its least.
        QCOMPARE(paper.h, 1.0);
        QCOMPARE(paper.colcount, 1);
        // Shape index and printer dpi stay 0, and the background colour falls back to white.
        QCOMPARE(paper.shapeindex, 0);
        QCOMPARE(paper.printerdpi, 0);
        QCOMPARE(paper.bgcolor, QStringLiteral("#ffffff"));
        QCOMPARE(paper.background, QString());
    }

    void textThatIsNoXmlGivesTheDefaultPaper()
    {
        const PaperProperty paper =
            PaperAttributeReader::parsePaperProperty(QStringLiteral("not a <document"));
        // Text that fails to parse gives exactly a default-constructed PaperProperty, compared as
        // a whole.
        QCOMPARE(paper, PaperProperty());
    }

    void documentWithoutPaperKeepsTheRootVersion()
    {
        // A root without a paper element still passes on its version and source, and the other
        // fields read as they do for a paper that lacks them: width 1, one column, white
        // background.
        const PaperProperty paper = PaperAttributeReader::parsePaperProperty(
            QStringLiteral("<Tessra version='3.1.2' source='android'/>"));
        QCOMPARE(paper.version, QStringLiteral("3.1.2"));
        QCOMPARE(paper.source, QStringLiteral("android"));
        QCOMPARE(paper.w, 1.0);
        QCOMPARE(paper.colcount, 1);
        QCOMPARE(paper.printerdpi, 0);
        QCOMPARE(paper.bgcolor, QStringLiteral("#ffffff"));
    }

    void paperElementFillsOnlyItsFieldsOfTheCallersRecord()
    {
        // A bare paper element, without a root around it.
        const DrawobjElement fixture(QStringLiteral("<paper %1/>").arg(kFullPaper));
        PaperProperty record;
        record.version = QStringLiteral("3.1.0");
        record.source = QStringLiteral("android");
        record.dpi = 203.0;
        record.fontdpi = 72.0;
        record.databasefile = QStringLiteral("/kept/by/caller.xlsx");
        record.backgroundImage = QImage(4, 4, QImage::Format_RGB32);
        // The record already holds a version, source, resolutions, database file and image, and
        // none of them is overwritten, even though the element has a datasource.
        PaperAttributeReader::parsePaperAttributes(fixture.element, record);

        QCOMPARE(record.version, QStringLiteral("3.1.0"));
        QCOMPARE(record.source, QStringLiteral("android"));
        QCOMPARE(record.dpi, 203.0);
        QCOMPARE(record.fontdpi, 72.0);
        QCOMPARE(record.databasefile, QStringLiteral("/kept/by/caller.xlsx"));
        QCOMPARE(record.backgroundImage.size(), QSize(4, 4));
        // Zoom is taken as stored on this path, 2.5, unlike the whole-document path.
        QCOMPARE(record.zoomfactor, 2.5);
        QCOMPARE(record.w, 60.0);
        QCOMPARE(record.rotate, 90);
        QCOMPARE(record.bgcolor, QStringLiteral("#000000"));
        QCOMPARE(record.printerdpi, 300);
    }

    void paperElementWithoutBackgroundLeavesTheCallersBackground()
    {
        const DrawobjElement fixture(QStringLiteral("<paper w='20' colspacing='2.5'/>"));
        PaperProperty record;
        record.bgcolor = QStringLiteral("#123456");
        record.background = QStringLiteral("mine.png");
        // The background colour and image name are kept when the element lacks them.
        PaperAttributeReader::parsePaperAttributes(fixture.element, record);
        QCOMPARE(record.bgcolor, QStringLiteral("#123456"));
        QCOMPARE(record.background, QStringLiteral("mine.png"));
        // The spacing is a whole number in documents.
        QCOMPARE(record.colspacing, 0.0);
        // A missing zoom reads 0 here.
        QCOMPARE(record.zoomfactor, 0.0);
    }

    void sharedFieldsAreReadInDocumentOrder()
    {
        // Fields are taken only from fieldlist children: the note element is skipped, the field
        // inside other is ignored, and the fields of both lists are joined in document order.
        const DrawobjElement fixture(
            QStringLiteral("<sharedfields><fieldlist><field datasource='1' fieldname='name'/><note/>"
                           "<field datasource='2' fieldname='serial'/></fieldlist>"
                           "<other><field datasource='9' fieldname='ignored'/></other>"
                           "<fieldlist><field datasource='3' fieldname='date'/></fieldlist></sharedfields>"));
        ShareFieldProperty fields;
        // 0 means fields were found; names come from fieldname and kinds from datasource.
        QCOMPARE(PaperAttributeReader::parseShareFieldProperty(fixture.element, "3.2.5", "pc", fields), 0);
        QCOMPARE(fields.names, QStringList({"name", "serial", "date"}));
        QCOMPARE(fields.kinds, QList<int>({1, 2, 3}));
    }

    void sharedFieldsFailWithoutFieldsAndLeaveTheRecord_data()
    {
        QTest::addColumn<QString>("xml");
        // An empty list, a missing list and a fieldlist passed in place of sharedfields all return
        // -1.
        QTest::newRow("no fields") << "<sharedfields><fieldlist/></sharedfields>";
        QTest::newRow("no field list") << "<sharedfields/>";
        QTest::newRow("another element") << "<fieldlist><field datasource='1' fieldname='a'/></fieldlist>";
    }
    void sharedFieldsFailWithoutFieldsAndLeaveTheRecord()
    {
        QFETCH(QString, xml);
        const DrawobjElement fixture(xml);
        ShareFieldProperty fields;
        // The record is filled beforehand to show that a failure leaves it as it was.
        fields.names = QStringList{"kept"};
        fields.kinds = QList<int>{4};
        QCOMPARE(PaperAttributeReader::parseShareFieldProperty(fixture.element, "3.2.5", "pc", fields), -1);
        QCOMPARE(fields.names, QStringList{"kept"});
        QCOMPARE(fields.kinds, QList<int>{4});
    }
};

TESSRA_TEST(PaperAttributesTest)
#include "PaperAttributesTest.moc"
