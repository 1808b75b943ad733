/*
 * Tests for BarcodeItem that check how it names subtypes, normalises and rejects content, sizes
 * itself, and draws its bars and text on screen and for output. Each test gets a fresh
 * LabelFixture from init(), and builds items on that fixture's paper, mostly through addBarcode.
 * The helpers in the anonymous namespace turn painted results into checks: darkPixels counts ink
 * in a rectangle, screenImage renders the item through its scene, and hasReddish looks for the
 * design view's error marking. The last two tests set up DatabaseManager and DataController
 * singletons, so they undo that state before returning.
 */
#include "BarcodeFixture.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "EanUpcEncoder.h"
#include "GraphicsScene.h"
#include "TestRegistry.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Counts pixels whose gray value is below 128 inside `area`. QRect's right() and bottom() are
// inclusive, so QRect(0, 0, 4, 2) visits 8 pixels. The area has to lie inside the image.
int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// The item as the design view shows it, alone on a white ground.
QImage screenImage(BarcodeItem *item)
{
    // The 2-unit pad on each side keeps the edges of the bounding rectangle, and anything drawn on
    // them, inside the picture.
    const QRectF source = item->sceneBoundingRect().adjusted(-2, -2, 2, 2);
    // The picture is twice the source size, so render() scales the scene by 2. Passing a null
    // target rectangle means render() fills the whole image.
    QImage image(source.size().toSize() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // item->scene() must be non-null, which is why items have to sit on the fixture's paper.
    item->scene()->render(&painter, QRectF(), source);
    return image;
}

// Reports a strongly red pixel: red above 200, with green and blue both below 160. It stops at the
// first match and returns false for an empty image.
bool hasReddish(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 160 && c.blue() < 160)
                return true;
        }
    return false;
}

} // namespace

class BarcodeItemTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

private slots:
    // QTest calls init before every test function and cleanup after it, so no test sees another
    // test's fixture.
    void init() { m_label = std::make_unique<LabelFixture>(); }
    void cleanup() { m_label.reset(); }

    void variantIdsNameTheirSubtype()
    {
        // The barcodetype id alone decides the subtype name. 541 gives "Ean-13+5", 500 gives
        // "Code128A", and 13 gives no subtype at all.
        BarcodeItem *item = addBarcode(*m_label, 20, {"1"});
        item->setBarcodetype(541);
        QCOMPARE(item->subtype(), QStringLiteral("Ean-13+5"));
        item->setBarcodetype(500);
        QCOMPARE(item->subtype(), QStringLiteral("Code128A"));
        item->setBarcodetype(13);
        QCOMPARE(item->subtype(), QString());
    }

    void textOffsetNotifiesTheChangeAndGrowsTheItem()
    {
        BarcodeItem *item = addBarcode(*m_label, 20, {"12345678"});
        // The offset is set to 1.0 before the spy exists, so only the move to 1.5 is counted. The
        // signal carries the difference, 0.5, and the height grows by 0.5 mm converted at the
        // fixture's dpi.
        item->setTextOffset(1.0);
        QSignalSpy changes(item, &BarcodeItem::textOffsetChanged);
        const double before = item->h();
        item->setTextOffset(1.5);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toDouble(), 0.5);
        QVERIFY(qAbs(item->h() - before - UnitConversion::mmToPixel(0.5, LabelFixture::kDpi)) < 1e-6);

        // With text position 2, changing the offset no longer changes the height.
        item->setTextposition(2);
        const double withoutText = item->h();
        item->setTextOffset(3);
        QCOMPARE(item->h(), withoutText);
    }

    // Every ITF-14 option starts at 0 here. Switching to id 89 replaces those zeros with check
    // code 1, bearer bar 1, thickness 5 and quiet zone 10.
    void switchingToItf14FillsItsZeroOptions()
    {
        BarcodeItemProperty property;
        property.checkcode = 0;
        property.bearerbar = 0;
        property.thickness = 0;
        property.quietzone = 0;
        auto *item = new BarcodeItem(m_label->paper());
        item->initProperty(property);
        item->setBarcodetype(89);
        QCOMPARE(item->checkCode(), 1);
        QCOMPARE(item->bearerBar(), 1);
        QCOMPARE(item->thickness(), 5);
        QCOMPARE(item->quietZone(), 10);

        // Options that are already non-zero survive the switch to ITF-14 unchanged.
        BarcodeItem *kept = addBarcode(*m_label, 20, {"1"});
        kept->setBearerBar(2);
        kept->setThickness(3);
        kept->setBarcodetype(89);
        QCOMPARE(kept->bearerBar(), 2);
        QCOMPARE(kept->thickness(), 3);
    }

    void repeatCountsAreAtLeastOne()
    {
        BarcodeItem *item = addBarcode(*m_label, 20, {"1", "2"});
        // A repeat count of 0 is raised to 1, and larger counts are kept.
        item->setRepeatlist({0, 3});
        QCOMPARE(item->repeatlist(), QList<int>({1, 3}));
    }

    void savesItsFortySixNames()
    {
        // Both the count and the positions of the saved names are fixed. The test pins index 0,
        // index 24, index 25 and the last name.
        BarcodeItem *item = addBarcode(*m_label, 20, {"1"});
        const QList<const char *> names = item->getSavedPropertyNames();
        QCOMPARE(names.size(), 46);
        QCOMPARE(QByteArray(names.first()), QByteArray("itemtype"));
        QCOMPARE(QByteArray(names.at(24)), QByteArray("textlist"));
        QCOMPARE(QByteArray(names.at(25)), QByteArray("datasource"));
        QCOMPARE(QByteArray(names.last()), QByteArray("quietzone"));
    }

    void contentIsNormalisedPerSymbology()
    {
        // "123" is padded to 12 digits, 000000000123. Weighting the digits 1,3,1,3… from the left
        // gives 1·3 + 2·1 + 3·3 = 14, so the check digit is (10 − 4) = 6.
        BarcodeItem *ean = addBarcode(*m_label, 13, {"123"});
        QCOMPARE(ean->checkedText(), QStringLiteral("0000000001236"));
        // For id 540 the first 12 digits get their check digit: 26 + 3·22 = 92, so the digit is 8.
        // The last two digits follow it, giving 123456789012834.
        BarcodeItem *ean2 = addBarcode(*m_label, 540, {"12345678901234"});
        QCOMPARE(ean2->checkedText(), QStringLiteral("123456789012834"));
        // In set C the letter becomes 0, making "12340". That odd-length run then gets a leading 0
        // to reach "012340".
        BarcodeItem *setC = addBarcode(*m_label, 502, {"1234a"});
        QCOMPARE(setC->encodedText(), QStringLiteral("012340"));
        // Set A turns the lowercase "b" into "0", while set B keeps it.
        BarcodeItem *setA = addBarcode(*m_label, 500, {"AbC"});
        QCOMPARE(setA->encodedText(), QStringLiteral("A0C"));
        BarcodeItem *setB = addBarcode(*m_label, 501, {"AbC"});
        QCOMPARE(setB->encodedText(), QStringLiteral("AbC"));
        // ITF source text is padded to 13 digits. The encoded text gains a leading 0 when there is
        // no check code, or the check digit 6 at the end when there is one.
        BarcodeItem *itf = addBarcode(*m_label, 89, {"123"});
        itf->setCheckCode(0);
        QCOMPARE(itf->itfSourceText(), QStringLiteral("0000000000123"));
        QCOMPARE(itf->encodedText(), QStringLiteral("00000000000123"));
        itf->setCheckCode(1);
        QCOMPARE(itf->encodedText(), QStringLiteral("00000000001236"));
        // Code 39 upper-cases lowercase input and still counts the content as valid.
        BarcodeItem *code39 = addBarcode(*m_label, 8, {"abc-1"});
        QVERIFY(code39->isContentValid());
        QCOMPARE(code39->encodedText(), QStringLiteral("ABC-1"));
    }

    // Each row holds text that its symbology has to refuse: characters outside its set, a missing
    // start character, or a typed check digit that is wrong.
    void rejectedContentStaysAndIsReported_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("Code 39 underscore") << 8 << "AB_1";
        QTest::newRow("Code 93 underscore") << 25 << "AB_1";
        QTest::newRow("ITF-14 letters") << 89 << "12AB";
        QTest::newRow("EAN-13 letter") << 13 << "12345A";
        QTest::newRow("UPC-E space") << 37 << "123 456";
        QTest::newRow("EAN-13 wrong check digit") << 13 << "4006381333932";
        QTest::newRow("UPC-A wrong check digit") << 34 << "036000291453";
        QTest::newRow("Code 128 ideograph") << 20 << QStringLiteral("AB中");
        QTest::newRow("Code 128 line feed") << 20 << "AB\nCD";
        QTest::newRow("ITF-14 ideograph") << 89 << QStringLiteral("12中");
        QTest::newRow("Interleaved 2 of 5 letters") << 3 << "12AB";
        QTest::newRow("Codabar without start") << 18 << "12345";
    }

    void rejectedContentStaysAndIsReported()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        // The item uses a fixed narrow-bar density and a 15 mm height, so the output picture is
        // big enough to show any ink.
        BarcodeItem *item = addBarcode(*m_label, id, {text}, QStringLiteral("0.25019"), 15);
        // Rejected text stays in textlist exactly as it was typed.
        QCOMPARE(item->textlist(), QStringList({text}));
        QVERIFY(!item->isContentValid());
        QVERIFY(!item->contentError().isEmpty());
        // Exposed to callers that know the item only as a QObject, like the printer.
        bool valid = true;
        // This call only succeeds if isContentValid is invokable through the meta-object system.
        QVERIFY(QMetaObject::invokeMethod(item, "isContentValid", Q_RETURN_ARG(bool, valid)));
        QVERIFY(!valid);
        // No bars from any encoder.
        QCOMPARE(item->moduleString(), QString());
        QVERIFY(item->symbolImage().isNull());
        // EAN/UPC ids are left out of the module-count check.
        if (!EanUpcEncoder::isEanUpc(id))
            QCOMPARE(item->moduleCount(), 0);

        // Output draws nothing for it: the job has to be refused, not printed without it.
        const QImage output = paintForOutput(item, 8, 4);
        // The whole image, margins included, has to stay white.
        QCOMPARE(darkPixels(output, output.rect()), 0);
        // The design view marks it.
        QVERIFY(hasReddish(screenImage(item)));
    }

    void typedCheckDigitThatIsRightIsAccepted()
    {
        // A typed check digit that is correct is accepted and kept. A wrong one makes checkedText
        // empty, and the error text contains the expected digit, 1. Twelve digits alone get that
        // same 1 appended.
        BarcodeItem *item = addBarcode(*m_label, 13, {"4006381333931"});
        QVERIFY(item->isContentValid());
        QCOMPARE(item->checkedText(), QStringLiteral("4006381333931"));
        item->setTextlist({"4006381333932"});
        QVERIFY(!item->isContentValid());
        QVERIFY2(item->contentError().contains(QLatin1String("1")), qPrintable(item->contentError()));
        QCOMPARE(item->checkedText(), QString());
        item->setTextlist({"400638133393"});
        QVERIFY(item->isContentValid());
        QCOMPARE(item->checkedText(), QStringLiteral("4006381333931"));
    }

    void emptyContentIsNoFaultAndDrawsNothing()
    {
        // Emptying the text is valid, but it clears the encoded and ITF source text. It also drops
        // the module count to 0, so output stays blank.
        BarcodeItem *item = addBarcode(*m_label, 89, {"1234567890123"}, QStringLiteral("0.25019"));
        QVERIFY(item->moduleCount() > 0);
        item->setTextlist({QString()});
        QVERIFY(item->isContentValid());
        QCOMPARE(item->encodedText(), QString());
        QCOMPARE(item->itfSourceText(), QString());
        QCOMPARE(item->moduleCount(), 0);
        const QImage output = paintForOutput(item, 8, 4);
        QCOMPARE(darkPixels(output, output.rect()), 0);
    }

    void zintSymbolFollowsTheContentNotTheFont()
    {
        // The cached symbol image's cacheKey stays the same across font size and bold changes. It
        // only changes when the text changes.
        BarcodeItem *item = addBarcode(*m_label, 25, {"12345678"});
        const qint64 first = item->symbolImage().cacheKey();
        QVERIFY(!item->symbolImage().isNull());
        item->setFontsize(12);
        item->setFontbold(true);
        QCOMPARE(item->symbolImage().cacheKey(), first);
        item->setTextlist({"ABC"});
        QVERIFY(item->symbolImage().cacheKey() != first);
        QCOMPARE(item->encodedText(), QStringLiteral("ABC"));
    }

    // Viewing or printing a document never changes it.
    void paintingLeavesTheGeometryAlone_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("Code 128") << 20 << "12345678";
        QTest::newRow("Code 128 set B") << 501 << "Tessra";
        QTest::newRow("Code 39") << 8 << "CODE39";
        QTest::newRow("ITF-14") << 89 << "1234567890123";
        QTest::newRow("EAN-13") << 13 << "123456789012";
        QTest::newRow("Code 93") << 25 << "12345678";
    }

    void paintingLeavesTheGeometryAlone()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        // Rendering through the scene, then painting for output at 8 and at 12 dots per mm, must
        // leave w and h unchanged and emit no size signals.
        BarcodeItem *item = addBarcode(*m_label, id, {text}, QStringLiteral("0.37541"));
        const QSizeF size(item->w(), item->h());
        QSignalSpy widths(item, &BaseItem::wChanged);
        QSignalSpy heights(item, &BaseItem::hChanged);
        screenImage(item);
        paintForOutput(item, 8, 4);
        paintForOutput(item, 12, 4);
        QCOMPARE(QSizeF(item->w(), item->h()), size);
        QCOMPARE(widths.size(), 0);
        QCOMPARE(heights.size(), 0);
    }

    // What painting used to do to the width is done when the size changes.
    void widthFollowsTheBarsWhenTheSizeChanges()
    {
        const double dpi = LabelFixture::kDpi;
        // With set A fixed, a width below the bars snaps up to the bar width, while a wider width
        // is kept.
        BarcodeItem *code128 = addBarcode(*m_label, 500, {"ABC"}, QStringLiteral("0.25019"));
        const double bars = UnitConversion::mmToPixel(code128->symbolWidthMM("0.25019", 500), dpi);
        code128->setW(bars / 2);
        QVERIFY(qAbs(code128->w() - bars) < 1e-6);
        // Wider than its bars is kept for the fixed code sets...
        code128->setW(bars * 2);
        QCOMPARE(code128->w(), bars * 2);
        // ...while the automatic set takes the larger of bars and text.
        BarcodeItem *automatic = addBarcode(*m_label, 20, {"12345678"}, QStringLiteral("0.25019"));
        const double automaticBars = UnitConversion::mmToPixel(automatic->symbolWidthMM("0.25019", 20), dpi);
        automatic->setW(automaticBars * 2);
        QVERIFY(qAbs(automatic->w() - automaticBars) < 1e-6);

        // The ITF-14 width is the symbol plus 5 thickness modules and 10 quiet-zone modules on
        // each side. That is 2 × 0.25019 × 15 = 7.5057 mm.
        BarcodeItem *itf = addBarcode(*m_label, 89, {"1234567890123"});
        itf->setDensity(QStringLiteral("0.25019"));
        const double symbol = UnitConversion::mmToPixel(itf->symbolWidthMM("0.25019", 89), dpi);
        const double margins = UnitConversion::mmToPixel(2 * 0.25019 * (5 + 10), dpi);
        QVERIFY(qAbs(itf->w() - (symbol + margins)) < 1e-3);
        // With bearer bar 2, only the quiet zone is added: 2 × 0.25019 × 10 mm.
        itf->setBearerBar(2);
        QVERIFY(qAbs(itf->w() - (symbol + UnitConversion::mmToPixel(2 * 0.25019 * 10, dpi))) < 1e-3);
    }

    void eanModulesSpreadOverTheItemOnScreen()
    {
        // The 95 EAN-13 modules plus 9 free ones make 104, which gives 2 pixels per module across
        // 208 pixels. So the first bar starts at x = 18.
        BarcodeItem *item = addBarcode(*m_label, 13, {"123456789012"});
        QImage image(220, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item->paintItem(&painter, QRectF(0, 0, 208, 100));
        painter.end();
        // 104 modules over 208 pixels: 2 pixels a module, 9 modules kept free on the left.
        int first = -1;
        for (int x = 0; x < image.width() && first < 0; ++x)
            if (qGray(image.pixel(x, 5)) < 128)
                first = x;
        QCOMPARE(first, 18);
        QCOMPARE(qGray(image.pixel(19, 5)) < 128, true);
        QCOMPARE(qGray(image.pixel(20, 5)) < 128, false); // "101": a space follows the first bar
        QCOMPARE(qGray(image.pixel(22, 5)) < 128, true);
    }

    void outputWithoutNarrowBarSpreadsOverTheTarget()
    {
        // Id 60000 leaves density empty, so the modules are stretched to fit the target instead of
        // using a fixed narrow bar.
        BarcodeItem *item = addBarcode(*m_label, 60000, {"1234567"});
        QVERIFY(item->density().isEmpty());
        // 67 modules over 201 dots: 3 dots a module from the target's left edge.
        const QImage image = paintForOutput(item, 8, 0, 201);
        QCOMPARE(qGray(image.pixel(0, 2)) < 128, true);
        QCOMPARE(qGray(image.pixel(2, 2)) < 128, true);
        QCOMPARE(qGray(image.pixel(3, 2)) < 128, false);
        QCOMPARE(qGray(image.pixel(6, 2)) < 128, true);
        QCOMPARE(qGray(image.pixel(200, 2)) < 128, true);
    }

    void textAboveTheBarsIsDrawnAbove()
    {
        // Each pair is an id and content that the test expects to be valid for it. Text position 1
        // moves the text above the bars.
        const QList<QPair<int, QString>> symbols = {
            {13, "123456789012"}, {60000, "1234567"}, {34, "12345678901"}, {37, "123456"},
            {20, "1234567"},      {89, "1234567"},    {25, "1234567"}};
        for (const auto &symbol : symbols) {
            const int id = symbol.first;
            BarcodeItem *item = addBarcode(*m_label, id, {symbol.second}, QStringLiteral("0.25019"), 12);
            QVERIFY(item->isContentValid());
            item->setFontsize(10);
            const int margin = 4;
            QImage below = paintForOutput(item, 8, margin);
            item->setTextposition(1);
            QImage above = paintForOutput(item, 8, margin);
            // 16 dots is 2 mm at 8 dots per mm.
            const int band = 16; // 2 mm
            const QRect top(margin, margin, below.width() - 2 * margin, band);
            const QRect bottom(margin, below.height() - margin - band, below.width() - 2 * margin, band);
            // Text sits in the band it was put in; bars fill the other side.
            const QString name = QString::number(id);
            // Text leaves less ink than bars do. So the band that holds the text gets darker when
            // the text moves out of it, and lighter when the text moves in.
            QVERIFY2(darkPixels(above, top) < darkPixels(below, top), qPrintable(name));
            QVERIFY2(darkPixels(above, bottom) > darkPixels(below, bottom), qPrintable(name));
            // Deleting each item keeps one symbol's drawing out of the next symbol's checks.
            delete item;
        }
    }

    void dateSegmentsShowTodayWithTheirOffsets()
    {
        m_label->paper()->setProperty("version", QStringLiteral("3.2.5"));
        BarcodeItemProperty property;
        // There are two segments: the literal "D", and a date segment (source 3) formatted
        // yyyyMMdd with a one-day offset. The date segment's text is replaced by the computed
        // date.
        property.textlist = QStringList{QStringLiteral("D"), QString()};
        property.datasourcelist = {0, 3};
        property.dateformatlist = {0, 9}; // "yyyyMMdd"
        property.yearlist = {0, 0};
        property.monthlist = {0, 0};
        property.daylist = {0, 1};
        auto *item = new BarcodeItem(m_label->paper());
        item->initProperty(property);
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(item->textlist(), QStringList({"D", tomorrow}));
        QCOMPARE(item->encodedText(), QStringLiteral("D") + tomorrow);
        // Setting the day offset back to 0 recomputes the segment to today's date.
        item->setDaylist({0, 0});
        QCOMPARE(item->textlist().last(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    }

    void dataColumnSegmentTakesTheCurrentRecord()
    {
        // Column "1" of source "src" holds "111" and "222". Current index 2 selects "222", the
        // second value.
        DatabaseManager::instance()->setMapColumnData(QStringLiteral("src"),
                                                      {{QStringLiteral("1"), {"111", "222"}}});
        DatabaseManager::instance()->setCurrentId(QStringLiteral("src"));
        DataController::instance()->setCurrentIndex(QStringLiteral("src"), 2);
        BarcodeItemProperty property;
        property.textlist = QStringList{QStringLiteral("x")};
        property.currentdatalist = QStringList{QStringLiteral("1")};
        auto *item = new BarcodeItem(m_label->paper());
        item->initProperty(property);
        // Switching the segment's source to 1 replaces "x" with the current record's value.
        item->setDatasourcelist({1});
        QCOMPARE(item->textlist(), QStringList({"222"}));
        QCOMPARE(item->encodedText(), QStringLiteral("222"));
        // The singleton state is removed, so later tests start without this source.
        DatabaseManager::instance()->removeData(QStringLiteral("src"));
        DatabaseManager::instance()->setCurrentId(QString());
    }
};
TESSRA_TEST(BarcodeItemTest)

#include "BarcodeItemTest.moc"
