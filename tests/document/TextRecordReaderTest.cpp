/*
 * Checks how TextRecordReader turns a text drawobj element into a TextItemProperty, and a rich
 * text element into a RichTextItemProperty. Each case builds its element with textDrawobj, whose
 * defaults name an installed family at 12 points, so record widths and heights can be compared
 * with QFontMetrics measurements of measuredFont. readText then calls createTextProperty with a
 * document version and a source, defaulting to 3.2.5 and pc. The cases vary version and source to
 * pin down which records keep their stored geometry and spacing and which are converted,
 * remeasured or split. initTestCase checks first that a family is installed, since every
 * measurement depends on one.
 */
#include "TextRecordReader.h"

#include "DrawobjElement.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Prefers one of two named families when it is installed, else the first family the database
// lists; with no families at all it answers an empty string, which initTestCase rejects.
QString installedFamily()
{
    const QStringList families = QFontDatabase().families();
    for (const QString &preferred : {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")}) {
        if (families.contains(preferred))
            return preferred;
    }
    return families.value(0);
}

// Mirrors the fixture's font: the same family at 12 points, with an absolute letter spacing in
// points, so a record width can be checked against horizontalAdvance of the same text.
QFont measuredFont(double letterSpacing = 0)
{
    QFont font(installedFamily());
    font.setPointSizeF(12);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// Values go into the markup unescaped, so an entity such as &#10; in a value becomes a real line
// break once the element is parsed.
QString segments(const QStringList &values)
{
    QString children;
    for (const QString &value : values)
        children += QStringLiteral("<text value='%1'/>").arg(value);
    return QStringLiteral("<textlist>%1</textlist>").arg(children);
}

// A text drawobj in the installed family at 12 points; attributes add to or
// override these defaults.
DrawobjElement textDrawobj(const QString &attributes, const QStringList &values)
{
    DrawobjElement fixture =
        drawobj(QStringLiteral("itemtype='5' l='1' t='2' w='30' h='5' fontfamily='%1' fontsize='12'")
                    .arg(installedFamily()),
                segments(values));
    // The caller's attributes are parsed as a drawobj of their own and copied onto the fixture one
    // by one; setAttribute replaces a default of the same name, so a given w replaces w='30' while
    // every default not named stays.
    const DrawobjElement overrides = drawobj(attributes);
    const QDomNamedNodeMap given = overrides.element.attributes();
    for (int i = 0; i < given.count(); ++i)
        fixture.element.setAttribute(given.item(i).nodeName(), given.item(i).nodeValue());
    return fixture;
}

// kOnePixelPerMM keeps the record's millimetre geometry on the same scale as the font metrics
// these tests compare it with.
TextItemProperty readText(const QString &attributes, const QStringList &values,
                          const QString &version = "3.2.5", const QString &source = "pc")
{
    const DrawobjElement fixture = textDrawobj(attributes, values);
    return TextRecordReader::createTextProperty(fixture.element, version, source, kOnePixelPerMM);
}

// The height of one unspaced line at 12 points, the unit wrapped heights are judged by: a height
// above 2.5 of these means the text took at least three lines.
double oneLineHeight()
{
    return QFontMetricsF(measuredFont()).height();
}

} // namespace

class TextRecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!installedFamily().isEmpty(), "the tests need one installed font family");
    }

    void everyAttributeOfAPcTextIsRead()
    {
        // Two segments are given so the per-segment lists show what the second, unattributed
        // segment gets: currentdata='9' fills only the first slot, the second reads "1", repeat
        // and interval read 1 and memory reads false.
        const TextItemProperty record =
            readText("lock='true' rotate='270' zvalue='4' hormirror='true' fontbold='true' fontitalic='1' "
                     "fontunderline='true' fontstrikeout='true' fontletterspacing='0.5' linespacing='1.5' "
                     "stretch='80' blackground='true' alignment='1' ellipse='true' startposition='2.5' "
                     "textlength='7' datasource='2' currentdata='9' repeat='2' interval='3' memory='1'",
                     {"A", "B"});
        QCOMPARE(record.itemtype, 5);
        QCOMPARE(record.l, 1.0);
        QCOMPARE(record.w, 30.0);
        QVERIFY(record.lock);
        QCOMPARE(record.rotate, 270);
        QCOMPARE(record.zvalue, 4);
        QVERIFY(record.hormirror);
        QCOMPARE(record.fontfamily, installedFamily());
        QCOMPARE(record.fontsize, 12.0);
        QVERIFY(record.fontbold && record.fontitalic && record.fontunderline && record.fontstrikeout);
        // This program stores both spacings in millimetres; the record holds points.
        QCOMPARE(record.fontletterspacing, UnitConversion::mmToPoint(0.5));
        QCOMPARE(record.linespacing, UnitConversion::mmToPoint(1.5));
        QCOMPARE(record.stretch, 80);
        QVERIFY(record.blackground);
        QCOMPARE(record.alignment, 1);
        QVERIFY(record.ellipse);
        QCOMPARE(record.startposition, 2.5);
        QCOMPARE(record.textlength, 7.0);
        QVERIFY(!record.firstcreate);
        QCOMPARE(record.textlist, QStringList({"A", "B"}));
        QCOMPARE(record.currentdatalist, QStringList({"9", "1"}));
        QCOMPARE(record.repeatlist, QList<int>({2, 1}));
        QCOMPARE(record.intervallist, QList<int>({3, 1}));
        QCOMPARE(record.memorylist, QList<bool>({true, false}));
    }

    // A missing font size, stretch or alignment is the record's own, which a
    // save then writes; nothing is measured from a size of 0.
    void missingAttributesReadAsTheRecordDefaults()
    {
        // Only itemtype is set, and the source is ios rather than pc; dateformatlist still holds
        // one 0 although there are no text segments.
        const DrawobjElement fixture = drawobj(QStringLiteral("itemtype='5'"));
        const TextItemProperty record =
            TextRecordReader::createTextProperty(fixture.element, "3.2.5", "ios", kOnePixelPerMM);
        QCOMPARE(record.fontsize, 9.0);
        QCOMPARE(record.alignment, 4);
        QCOMPARE(record.stretch, 100);
        QCOMPARE(record.fontfamily, QStringLiteral("微软雅黑"));
        QCOMPARE(record.dateformatlist, QList<int>({0}));
        QVERIFY(record.textlist.isEmpty());
    }

    // Only an exact, installed name is kept: an unknown name, the upper-cased form of an installed
    // family and an empty value all fall back to the record's default family.
    void familiesThatAreNotInstalledExactlyBecomeTheDefault_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed") << installedFamily() << installedFamily();
        QTest::newRow("not installed") << "No Such Family 123"
                                       << "微软雅黑";
        QTest::newRow("other letter case") << installedFamily().toUpper() << "微软雅黑";
        QTest::newRow("missing") << ""
                                 << "微软雅黑";
    }
    void familiesThatAreNotInstalledExactlyBecomeTheDefault()
    {
        QFETCH(QString, family);
        QFETCH(QString, expected);
        const DrawobjElement fixture = drawobj(QStringLiteral("fontfamily='%1'").arg(family));
        // This case passes 96 rather than kOnePixelPerMM; only the family is read back.
        QCOMPARE(TextRecordReader::createTextProperty(fixture.element, "3.2.5", "pc", 96).fontfamily,
                 expected);
    }

    // Stretch 0 with one line of text: the record is expected re-aligned to 4 at stretch 100 and
    // resized to its text. The segments "A" and "BC" are measured together as "ABC", with the 2 mm
    // spacing converted to points first; the tolerance of 1 allows for horizontalAdvance rounding
    // to whole pixels.
    void unstretchedOneLineTextIsAsWideAsItsText()
    {
        const TextItemProperty record =
            readText("stretch='0' alignment='1' fontletterspacing='2'", {"A", "BC"});
        QCOMPARE(record.alignment, 4);
        QCOMPARE(record.stretch, 100);
        const int measured =
            QFontMetrics(measuredFont(UnitConversion::mmToPoint(2))).horizontalAdvance(QStringLiteral("ABC"));
        QVERIFY2(qAbs(record.w - measured) <= 1, qPrintable(QString::number(record.w)));
    }

    void centredFullWidthTextIsAsWideAsItsText()
    {
        // Centred at full stretch is already the expected alignment and stretch, so only the width
        // changes, from the stored 30 to the text's own advance.
        const TextItemProperty record = readText("stretch='100' alignment='4'", {"ABC"});
        const int measured = QFontMetrics(measuredFont()).horizontalAdvance(QStringLiteral("ABC"));
        QVERIFY2(qAbs(record.w - measured) <= 1, qPrintable(QString::number(record.w)));
        QCOMPARE(record.alignment, 4);
        QCOMPARE(record.stretch, 100);
    }

    // Rows whose width must stay as stored: a line break in the text, an empty text, a stretch
    // below 100, and full width with alignment 0; each keeps w 30 and its stored alignment and
    // stretch.
    void textsThatKeepTheirStoredWidth_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("stretch");
        QTest::newRow("line break") << "stretch='0' alignment='1'" << QStringList{"AB&#10;C"} << "pc" << 1
                                    << 0;
        QTest::newRow("empty text") << "stretch='0' alignment='2'" << QStringList{""} << "pc" << 2 << 0;
        QTest::newRow("stretched") << "stretch='80' alignment='4'" << QStringList{"ABC"} << "pc" << 4 << 80;
        QTest::newRow("full width, left")
            << "stretch='100' alignment='0'" << QStringList{"ABC"} << "pc" << 0 << 100;
    }
    void textsThatKeepTheirStoredWidth()
    {
        QFETCH(QString, attributes);
        QFETCH(QStringList, values);
        QFETCH(QString, source);
        QFETCH(int, alignment);
        QFETCH(int, stretch);
        const TextItemProperty record = readText(attributes, values, "3.2.5", source);
        QCOMPARE(record.alignment, alignment);
        QCOMPARE(record.stretch, stretch);
        QCOMPARE(record.w, 30.0);
    }

    // Version 3.2.3: each spacing of 1 mm is expected to become 72 / 25.4, about 2.835 points.
    void earlyDocumentsStoredSpacingsInMillimetres()
    {
        const TextItemProperty record = readText(
            "stretch='100' alignment='4' fontletterspacing='1.0' linespacing='1.0'", {"ABC"}, "3.2.3");
        const double points = 72 / 25.4;
        QVERIFY(nearlyEqual(record.fontletterspacing, points));
        QVERIFY(nearlyEqual(record.linespacing, points));
        // One line, centred: as wide as its text, as the reopened save measures
        // it; a width less the spacing would widen again on that reopen.
        const int measured = QFontMetrics(measuredFont(points)).horizontalAdvance(QStringLiteral("ABC"));
        QVERIFY2(qAbs(record.w - measured) <= 1, qPrintable(QString::number(record.w)));
    }

    void earlyDocumentsLoseTheLetterSpacingFromAnyRepairedWidth()
    {
        // A multi-line text keeps its stored width, less the converted spacing.
        const TextItemProperty record =
            readText("stretch='0' alignment='1' fontletterspacing='2.54'", {"A&#10;B"}, "3.1.2");
        // 2.54 mm is 2.54 × 72 / 25.4 = 7.2 points, so the stored width of 30 becomes 22.8.
        QVERIFY(nearlyEqual(record.w, 30 - 7.2));
    }

    // For version 3.2.4 the test expects both spacings exactly as stored, with no conversion.
    void spacingsSince324AreAlreadyPoints()
    {
        const TextItemProperty record =
            readText("stretch='50' fontletterspacing='1.0' linespacing='2'", {"A"}, "3.2.4");
        QCOMPARE(record.fontletterspacing, 1.0);
        QCOMPARE(record.linespacing, 2.0);
    }

    // Version 3.2.0 with a letter spacing: stretch 50 is expected to read as 100, and the stored
    // height 0.5 is replaced by the height of the text wrapped to the item's width. Two letters in
    // a width of 200 fit on one line, so the height lies between 0.9 and 1.5 lines; 26 letters in
    // a width of 40 take three lines or more.
    void earlySpacedTextGetsTheHeightOfItsWrappedLines()
    {
        const QString attributes =
            QStringLiteral("stretch='50' alignment='0' fontletterspacing='0.2' h='0.5'");
        const TextItemProperty oneLine = readText(attributes + " w='200'", {"AB"}, "3.2.0");
        const TextItemProperty wrapped =
            readText(attributes + " w='40'", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "3.2.0");
        QCOMPARE(oneLine.stretch, 100);
        QVERIFY2(oneLine.h >= oneLineHeight() * 0.9 && oneLine.h < oneLineHeight() * 1.5,
                 qPrintable(QString::number(oneLine.h)));
        QVERIFY2(wrapped.h > oneLineHeight() * 2.5, qPrintable(QString::number(wrapped.h)));
    }

    void earlyUnspacedTextKeepsItsHeight()
    {
        // The same version without a letter spacing: stretch still reads as 100, but the stored
        // height 0.5 stays.
        const TextItemProperty record = readText("stretch='50' alignment='2' h='0.5'", {"ABCDEFGH"}, "3.2.0");
        QCOMPARE(record.stretch, 100);
        QCOMPARE(record.h, 0.5);
    }

    // The item is made 60 wider than its text, and the expected spacing spreads that free width
    // over the gaps between characters: 60 / 3 = 20 for four characters, and the whole 60 for a
    // single character, which has no gap.
    void mobileJustifiedTextSpreadsOverItsWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("spacing");
        QTest::newRow("four characters share three gaps") << "ABCD" << 20.0;
        QTest::newRow("one character takes the whole free width") << "A" << 60.0;
    }
    void mobileJustifiedTextSpreadsOverItsWidth()
    {
        QFETCH(QString, text);
        QFETCH(double, spacing);
        const QFontMetricsF metrics(measuredFont());
        // boundingRect against an empty rectangle measures the text unclipped, giving the text
        // width that the extra 60 is added to.
        const double width = metrics.boundingRect(QRectF(), Qt::AlignCenter, text).width() + 60;
        const TextItemProperty record =
            readText(QStringLiteral("alignment='3' stretch='20' fontletterspacing='0' w='%1'").arg(width),
                     {text}, "3.2.5", "android");
        QCOMPARE(record.stretch, 100);
        QVERIFY2(qAbs(record.fontletterspacing - spacing) < 0.01,
                 qPrintable(QString::number(record.fontletterspacing)));
    }

    void mobileJustifiedTextKeepsAStoredSpacing()
    {
        // A non-zero stored spacing is not recomputed, even for a justified text from a mobile
        // source.
        const TextItemProperty record =
            readText("alignment='3' fontletterspacing='1.5'", {"ABCD"}, "3.2.5", "ios");
        QCOMPARE(record.fontletterspacing, 1.5);
    }

    void justifiedSpacingIsNegativeForATextWiderThanTheItem()
    {
        // Only the members the measurement needs are set; with w 1 the eight wide letters overflow
        // the item, so the free width, and with it the spacing, is negative.
        TextItemProperty record;
        record.fontfamily = installedFamily();
        record.fontsize = 12;
        record.w = 1;
        record.textlist = QStringList{"WWWWWWWW"};
        QVERIFY(TextRecordReader::justifyLetterSpacing(record) < 0);
    }

    void mobileTextTakesTheHeightOfItsWrappedText()
    {
        // A mobile source replaces the stored height 100 with the wrapped text's height: in a
        // width of 2000 the alphabet stays on one line, within half a unit of oneLineHeight, while
        // a width of 30 wraps it onto three lines or more.
        const TextItemProperty narrow = readText("alignment='1' stretch='50' h='100' w='30'",
                                                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "3.2.5", "android");
        const TextItemProperty wide = readText("alignment='1' stretch='50' h='100' w='2000'",
                                               {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "3.2.5", "android");
        QCOMPARE(narrow.stretch, 100);
        QVERIFY2(qAbs(wide.h - oneLineHeight()) < 0.5, qPrintable(QString::number(wide.h)));
        QVERIFY2(narrow.h > oneLineHeight() * 2.5, qPrintable(QString::number(narrow.h)));
    }

    void earlyMobileCentredTextWrapsFromTheLeft()
    {
        // Version 3.1.0 from ios, centred: the height is still expected to come from wrapping, so
        // it is more than 2.5 lines and not the stored 100.
        const TextItemProperty record = readText("alignment='4' stretch='50' h='100' w='30'",
                                                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "3.1.0", "ios");
        QVERIFY2(record.h > oneLineHeight() * 2.5 && record.h != 100, qPrintable(QString::number(record.h)));
    }

    void pcTextKeepsItsHeight()
    {
        // The same kind of text from a pc keeps its stored height of 100.
        const TextItemProperty record =
            readText("alignment='1' stretch='50' h='100'", {"ABCDEFGHIJ"}, "3.2.5", "pc");
        QCOMPARE(record.h, 100.0);
    }

    void mobileDateAndTimeBecomeTwoSegments()
    {
        // A mobile date-and-time source (datasource 3) is expected as two segments: the first
        // keeps the text with source 3 and date format 1, the second gets source 4 and an empty
        // text; both time formats read 0.
        const TextItemProperty record = readText("datasource='3' dateformat='2' timeformat='1' alignment='3'",
                                                 {"2024-01-01 10:00"}, "3.2.5", "android");
        QCOMPARE(record.datasourcelist, QList<int>({3, 4}));
        QCOMPARE(record.dateformatlist, QList<int>({1, 0}));
        QCOMPARE(record.timeformatlist, QList<int>({0, 0}));
        QCOMPARE(record.textlist, QStringList({"2024-01-01 10:00", ""}));
    }

    // The print job rebuilds its scene on its own thread with the same readers.
    void readsTheSameOnTheWorkerThreadOfAPrintJob()
    {
        // Version 3.2.3 from android combines the spacing conversion, the width change and the
        // date/time split, so one comparison covers each of them.
        const QString attributes =
            QStringLiteral("stretch='0' alignment='1' fontletterspacing='1' datasource='3' "
                           "dateformat='2' timeformat='1'");
        const DrawobjElement fixture = textDrawobj(attributes, {"ABC"});
        const TextItemProperty here =
            TextRecordReader::createTextProperty(fixture.element, "3.2.3", "android", kOnePixelPerMM);
        TextItemProperty there;
        // The lambda writes there by reference; the comparisons follow wait, which gives the
        // thread up to 10 seconds to finish.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            there = TextRecordReader::createTextProperty(fixture.element, "3.2.3", "android", kOnePixelPerMM);
        }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCOMPARE(there.w, here.w);
        QCOMPARE(there.h, here.h);
        QCOMPARE(there.fontletterspacing, here.fontletterspacing);
        // The family check shows the installed family is also found when the record is read off
        // the main thread.
        QCOMPARE(there.fontfamily, installedFamily());
        QCOMPARE(there.datasourcelist, QList<int>({3, 4}));
    }

    void richTextReadsTheHeadAndItsMarkup()
    {
        // The markup is stored escaped inside the attribute; the DOM parser unescapes &lt; and
        // &gt;, so the record is expected to hold the plain markup.
        const DrawobjElement fixture =
            drawobj(QStringLiteral("itemtype='9' l='3' t='4' w='50' h='20' rotate='90' lock='1' zvalue='2' "
                                   "richtext='&lt;p&gt;Hello&lt;/p&gt;'"));
        const RichTextItemProperty record =
            TextRecordReader::createRichTextProperty(fixture.element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(record.itemtype, 9);
        QCOMPARE(record.rotate, 90);
        QVERIFY(record.lock);
        QCOMPARE(record.zvalue, 2);
        QVERIFY(nearlyEqual(QRectF(record.l, record.t, record.w, record.h), QRectF(3, 4, 50, 20)));
        QCOMPARE(record.richtext, QStringLiteral("<p>Hello</p>"));
    }
};

// The Q_OBJECT class is declared in this .cpp file, so its moc file is included directly below.
TESSRA_TEST(TextRecordReaderTest)
#include "TextRecordReaderTest.moc"
