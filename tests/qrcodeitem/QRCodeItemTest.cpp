/*
 * Tests how ModuleMatrixPainter paints module matrices and how QRCodeItem turns its segments,
 * type, level, version and module size into a symbol and a size. The painter tests compare
 * one-call painting with paintEachRun, which fills each horizontal dark run as its own rectangle,
 * pixel for pixel on a raster and through a PDF round trip. The item tests build items with
 * addQRCode on a fresh LabelFixture. They check validity, the error text, symbolModules, size in
 * whole modules, print and screen output, clamping of loaded values, saved names and the segment
 * lists.
 */
#include "ModuleMatrixPainter.h"
#include "PdfPages.h"
#include "QRCodeFixture.h"
#include "TestRegistry.h"
#include "VQRCode.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Millimetres to scene pixels at the fixture's resolution, so N * px(density) is the width of N
// modules that the item must match.
double px(double mm)
{
    return UnitConversion::mmToPixel(mm, LabelFixture::kDpi);
}

// Counted by exact colour match in the screen painting to tell whether a content warning is shown.
const QRgb kWarningRed = qRgb(0xff, 0x23, 0x00);

// A pixel counts as dark when its grey is below 128, so an antialiased edge pixel counts only when
// it is more dark than light.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// Every dark run of the symbol filled on its own: how the symbol was painted
// before it went in one call.
void paintEachRun(QPainter *painter, const QRectF &rect, const QRcode &code)
{
    // The module at (row, column) is bit 0 of data[row * n + column]; each covers rect.width() / n
    // by rect.height() / n.
    const int n = code.width;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    // Antialiasing is off for these rectangles even when the caller's painter has it on, so
    // adjacent runs and rows do not leave blended seams.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n;) {
            if (!(code.data[row * n + column] & 1)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < n && (code.data[row * n + column] & 1))
                ++column;
            // Edges are computed from module indices rather than summed widths, so fractional
            // module sizes do not drift along a row.
            painter->drawRect(QRectF(rect.x() + start * rect.width() / n, rect.y() + row * rect.height() / n,
                                     (column - start) * rect.width() / n, rect.height() / n));
        }
    painter->restore();
}

// Too long for a version 1 symbol at level H (at most 7 bytes there).
const QString kTwentyCharacters = QStringLiteral("Lot A-17, 2026-12-16");

} // namespace

class QRCodeItemTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

private slots:
    // The symbol goes to the painter in one call; its pixels stay those of
    // each dark run filled on its own, on printer dots (8 and 12 a
    // millimetre) and at the PDF export's 40 a millimetre, on whole and on
    // fractional module sizes.
    void oneCallPaintsTheRunsPixels_data()
    {
        QTest::addColumn<double>("perMm");
        QTest::addColumn<double>("sideMm");
        // Three resolutions times two sides make six rows; 20 mm gives whole modules at 8 dots,
        // and 17.3 mm gives fractional ones everywhere.
        for (double perMm : {8.0, 12.0, 40.0})
            for (double sideMm : {20.0, 17.3})
                QTest::addRow("%g dots, %g mm", perMm, sideMm) << perMm << sideMm;
    }
    void oneCallPaintsTheRunsPixels()
    {
        QFETCH(double, perMm);
        QFETCH(double, sideMm);
        VQRCode encoder;
        // Version 3 at level 1: a fixed 29 by 29 matrix for every row.
        QRcode *code = encoder.createQRCode("https://example.invalid/lot/A-17", 3, 1, 2);
        QVERIFY(code);
        const auto render = [&](bool oneCall) {
            // The picture is the side plus 2 mm in dots, for example 22 * 8 = 176 pixels for 20 mm
            // at 8 dots, so the offset symbol fits.
            QImage image(int(std::ceil((sideMm + 2) * perMm)), int(std::ceil((sideMm + 2) * perMm)),
                         QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.scale(perMm, perMm);
            // At 8 dots a mm the corner falls at 8.4, 7.6 dots, between pixels in both directions.
            const QRectF rect(1.05, 0.95, sideMm, sideMm);
            if (oneCall)
                ModuleMatrixPainter::paintQRCode(&painter, rect, *code);
            else
                paintEachRun(&painter, rect, *code);
            return image;
        };
        // Both renders use the same antialiased painter; the difference lies only in how the
        // matrix is filled.
        const QImage reference = render(false);
        const QImage painted = render(true);
        encoder.freeQRCode(code);
        QVERIFY(darkPixels(reference) > 0);
        // Exact equality: one call must produce the same pixels, with the same values, as the
        // run-by-run reference.
        QVERIFY(painted == reference);
    }

    // In a PDF the symbol is one fill; read back without antialiasing it
    // covers the very pixels of every run filled on its own, at printer dots
    // and at the export's 40 a millimetre. Antialiased, rows no longer leave
    // light seams between them, and no pixel gets lighter.
    void thePdfsOneFillCoversTheRunsPixels_data()
    {
        QTest::addColumn<int>("perMm");
        for (int perMm : {8, 12, 40})
            QTest::addRow("%d pixels a mm", perMm) << perMm;
    }
    void thePdfsOneFillCoversTheRunsPixels()
    {
        QFETCH(int, perMm);
        VQRCode encoder;
        QRcode *code = encoder.createQRCode("https://example.invalid/lot/A-17", 3, 1, 2);
        QVERIFY(code);
        // 17.3 mm at the writer's 40 pixels a millimetre: modules fall between pixels.
        const QRectF rect(42, 38, 17.3 * 40, 17.3 * 40);
        // Each picture goes through the PDF writer and is rasterised back at perMm pixels a
        // millimetre, with or without antialiasing.
        const auto render = [&](bool oneFill, bool antialiased) {
            return PdfPages::paintedThroughPdf(
                QSizeF(20, 20),
                [&](QPainter *painter) {
                    if (oneFill)
                        ModuleMatrixPainter::paintQRCode(painter, rect, *code);
                    else
                        paintEachRun(painter, rect, *code);
                },
                perMm, antialiased);
        };
        const QImage reference = render(false, false);
        const QImage painted = render(true, false);
        const QImage referenceSmooth = render(false, true);
        const QImage paintedSmooth = render(true, true);
        encoder.freeQRCode(code);
        // A null picture means the PDF could not be rasterised, and the message names what is
        // needed.
        QVERIFY2(!reference.isNull(), "pdftoppm (poppler-utils) is needed");
        QVERIFY(darkPixels(reference) > 0);
        QVERIFY2(painted == reference, qPrintable(PdfPages::darkDifference(painted, reference)));
        // Antialiased, only one direction is checked: the single fill may darken seam pixels
        // between runs but must lighten none.
        QVERIFY(PdfPages::nowhereLighter(paintedSmooth, referenceSmooth));
    }

    void init() { m_label = std::make_unique<LabelFixture>(); }
    void cleanup() { m_label.reset(); }

    void aFixedVersionTooSmallReportsTheContentAsNotFitting()
    {
        // Level 3 and fixed version 1 make the twenty characters too long; 0.50038 is the module
        // size in mm.
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {kTwentyCharacters}, "0.50038", 3, 1);
        QVERIFY(!item->isContentValid());
        QVERIFY(item->contentError().contains(QStringLiteral("version 1")));
        // With no symbol there is nothing to size the item from or to paint.
        QVERIFY(item->symbolModules().isEmpty());
        // Nothing prints; the screen shows the warning.
        QCOMPARE(darkPixels(paintForPrint(item, 8)), 0);
        QVERIFY(countPixels(paintOnScreen(item), kWarningRed) > 0);

        // An automatic version holds it.
        item->setSymbolVersion(0);
        QVERIFY(item->isContentValid());
        QVERIFY(item->contentError().isEmpty());
        // The automatic version is larger than version 1's 21 modules, and the width becomes that
        // many modules of 0.50038 mm.
        QVERIFY(item->symbolModules().width() > 21);
        QCOMPARE(item->w(), item->symbolModules().width() * px(0.50038));
        QVERIFY(darkPixels(paintForPrint(item, 8)) > 0);
        QCOMPARE(countPixels(paintOnScreen(item), kWarningRed), 0);
    }

    void contentThatStopsFittingKeepsNoStaleSymbol()
    {
        // Four characters fit version 1 at level 3, so the item starts valid.
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"1234"}, "0.50038", 3, 1);
        QVERIFY(item->isContentValid());
        const QSizeF size(item->w(), item->h());
        item->setTextlist({kTwentyCharacters});
        QVERIFY(!item->isContentValid());
        // The symbol of the old text would print the wrong content: none is kept.
        QCOMPARE(darkPixels(paintForPrint(item, 8)), 0);
        // The item keeps its last size rather than collapsing once the symbol is gone.
        QCOMPARE(QSizeF(item->w(), item->h()), size);
        item->setTextlist({"5678"});
        QVERIFY(item->isContentValid());
    }

    void contentTooLongForAnySymbolIsReported_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("QR Code") << 58;
        QTest::newRow("PDF417") << 55;
        QTest::newRow("Data Matrix") << 71;
    }

    void contentTooLongForAnySymbolIsReported()
    {
        QFETCH(int, type);
        // Default level 2 and an automatic version; even the largest symbol of each type cannot
        // hold 4000 characters.
        QRCodeItem *item = addQRCode(*m_label, type, {QString(4000, QLatin1Char('x'))});
        QVERIFY(!item->isContentValid());
        QVERIFY(!item->contentError().isEmpty());
        QCOMPARE(darkPixels(paintForPrint(item, 8)), 0);
    }

    void emptyContentIsNoFault()
    {
        // An empty text is valid yet gives no symbol and prints nothing, unlike too long a text,
        // which is an error.
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {QString()}, "0.50038");
        QVERIFY(item->isContentValid());
        QVERIFY(item->symbolModules().isEmpty());
        QCOMPARE(darkPixels(paintForPrint(item, 8)), 0);
    }

    void aTypeChangeSizesFromTheNewTypesSymbol()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"}, "0.25019");
        // Eight digits choose version 1, so the width is 21 modules of 0.25019 mm.
        QCOMPARE(item->w(), 21 * px(0.25019));
        item->setQrcodetype(QRCodeItem::kPdf417);
        const QSize pdf417 = item->symbolModules();
        // The same digits in PDF417 make 103 by 21 modules; both sides follow, and switching back
        // restores 21 by 21.
        QCOMPARE(pdf417, QSize(103, 21));
        QCOMPARE(item->w(), 103 * px(0.25019));
        QCOMPARE(item->h(), 21 * px(0.25019));
        item->setQrcodetype(QRCodeItem::kQRCode);
        QCOMPARE(item->w(), 21 * px(0.25019));
        QCOMPARE(item->h(), 21 * px(0.25019));
    }

    void aTypeChangeWithoutAModuleSizeShapesTheItem()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"12345678"});
        item->setW(LabelFixture::px(20));
        // Without a module size the width stays, and PDF417 takes a fifth of it as height: 20 mm
        // becomes 4 mm.
        item->setQrcodetype(QRCodeItem::kPdf417);
        QCOMPARE(item->w(), LabelFixture::px(20));
        QCOMPARE(item->h(), LabelFixture::px(20) / 5);
        // Type 71 is the Data Matrix type number used in the data rows; it makes the item square
        // and is drawn from zintImage.
        item->setQrcodetype(71);
        QCOMPARE(item->h(), item->w());
        QVERIFY(!item->zintImage().isNull());
    }

    void aPdf417TextChangeSizesFromTheNewSymbol()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kPdf417, {"12345678"}, "0.25019");
        const QSize before = item->symbolModules();
        item->setTextlist({QStringLiteral("A longer PDF417 text: lot A-17, made 2026-12-16, line 4")});
        const QSize after = item->symbolModules();
        // The longer text needs a different module count, and the item follows it in both
        // directions.
        QVERIFY(after != before);
        QCOMPARE(item->w(), after.width() * px(0.25019));
        QCOMPARE(item->h(), after.height() * px(0.25019));
    }

    void aLevelChangeKeepsWholeModules()
    {
        // Level 0 with the default automatic version; raising it to 3 needs a larger version for
        // the same text, and the item grows in whole modules.
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {kTwentyCharacters}, "0.50038", 0);
        const int low = item->symbolModules().width();
        item->setLevel(3);
        const int high = item->symbolModules().width();
        QVERIFY(high > low);
        QCOMPARE(item->w(), high * px(0.50038));
        QCOMPARE(item->h(), high * px(0.50038));
    }

    void paddingBitsOfAPdf417RowAreNoModules()
    {
        // 69 modules a row: 9 bytes, the last 3 bits padding, and every bit 0
        // ("dark") including the padding.
        std::vector<unsigned char> bits(2 * 9, 0x00);
        // A hand-built param: 2 rows of 69 / 8 + 1 = 9 bytes, all 0, so every module, padding
        // included, reads as dark.
        _pdf417param param{};
        param.outBits = bits.data();
        param.lenBits = int(bits.size());
        param.bitColumns = 69;
        param.codeRows = 2;
        QImage image(80, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // One module a pixel: columns 0 to 68 must be black, and 69 to 79 white, where the 3
        // padding bits would land.
        ModuleMatrixPainter::paintPdf417(&painter, QRectF(0, 0, 69, 2), param);
        painter.end();
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 69; ++x)
                QCOMPARE(qGray(image.pixel(x, y)), 0);
            for (int x = 69; x < 80; ++x)
                QCOMPARE(qGray(image.pixel(x, y)), 255);
        }
    }

    void aPrintedPdf417EndsWithItsLastModule()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kPdf417, {"12345678"}, "0.25019");
        const QImage image = paintForPrint(item, 8, 10);
        // right tracks the largest x of any dark pixel; the expected 10 + 103 * 2 - 1 = 215 is the
        // last dot of the last module.
        int right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    right = std::max(right, x);
        // 103 modules of 2 dots: the stop pattern's last bar ends the symbol.
        QCOMPARE(right, 10 + 103 * 2 - 1);
    }

    void valuesFromADocumentAreClampedToTheirRanges_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("clampedLevel");
        QTest::addColumn<int>("clampedVersion");
        QTest::addColumn<int>("clampedMode");
        // Above and below: level clamps to 0..3, version to 0..40 and mode to 0..3, each on its
        // own.
        QTest::newRow("above") << 9 << 77 << 8 << 3 << 40 << 3;
        QTest::newRow("below") << -1 << -4 << -2 << 0 << 0 << 0;
        QTest::newRow("within") << 1 << 5 << 2 << 1 << 5 << 2;
    }

    void valuesFromADocumentAreClampedToTheirRanges()
    {
        QFETCH(int, level);
        QFETCH(int, version);
        QFETCH(int, mode);
        QFETCH(int, clampedLevel);
        QFETCH(int, clampedVersion);
        QFETCH(int, clampedMode);
        QRCodeItemProperty property;
        property.level = level;
        property.symbolversion = version;
        property.encodemode = mode;
        auto *item = new QRCodeItem(m_label->paper());
        item->initProperty(property);
        QCOMPARE(item->level(), clampedLevel);
        QCOMPARE(item->symbolVersion(), clampedVersion);
        QCOMPARE(item->encodeMode(), clampedMode);
        QVERIFY(item->isContentValid());
        // An automatic version expects 21 modules, and a fixed one 17 + 4 * version: 5 gives 37,
        // and 40 gives 177.
        QCOMPARE(item->symbolModules().width(), clampedVersion == 0 ? 21 : 17 + 4 * clampedVersion);
    }

    void aDocumentsGeometryIsKept()
    {
        QRCodeItemProperty property;
        // 13 mm is not a whole number of 0.25019 mm modules (about 51.96), yet initProperty keeps
        // the loaded size as saved.
        property.w = LabelFixture::px(13);
        property.h = LabelFixture::px(13);
        property.density = QStringLiteral("0.25019");
        auto *item = new QRCodeItem(m_label->paper());
        item->initProperty(property);
        QCOMPARE(item->density(), QStringLiteral("0.25019"));
        QCOMPARE(item->w(), LabelFixture::px(13));
        QCOMPARE(item->h(), LabelFixture::px(13));
    }

    void aBareItemHoldsVersionTwoAndARecordVersionZero()
    {
        QRCodeItem bare(m_label->paper());
        // A bare item holds version 2, while a default record holds 0, so loading a record gives
        // an automatic version.
        QCOMPARE(bare.symbolVersion(), 2);
        QCOMPARE(bare.level(), 2);
        QCOMPARE(bare.encodeMode(), 2);
        QCOMPARE(bare.qrcodetype(), 58);
        QCOMPARE(QRCodeItemProperty().symbolversion, 0);
    }

    void savedNamesInTheirOrder()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"1"});
        const QList<const char *> names = item->getSavedPropertyNames();
        QCOMPARE(names.size(), 35);
        QCOMPARE(QByteArray(names.first()), QByteArray("itemtype"));
        QCOMPARE(QByteArray(names.at(8)), QByteArray("qrcodetype"));
        QCOMPARE(QByteArray(names.at(16)), QByteArray("textlist"));
        QCOMPARE(QByteArray(names.at(17)), QByteArray("datasource"));
        QCOMPARE(QByteArray(names.at(31)), QByteArray("density"));
        QCOMPARE(QByteArray(names.last()), QByteArray("encodemode"));
        // Every other name is a property, a segment list under its singular name.
        for (const char *name : names) {
            const QByteArray key(name);
            // These four are saved but are not properties of the item's meta-object, so they are
            // skipped.
            if (key == "l" || key == "t" || key == "zvalue" || key == "rotate")
                continue;
            const QMetaObject *meta = item->metaObject();
            // A name passes either as a property itself or through its list form, as datasource
            // does through datasourcelist.
            QVERIFY2(meta->indexOfProperty(name) >= 0 || meta->indexOfProperty(key + "list") >= 0, name);
        }
    }

    void contentSegmentsAreJoined()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"ab", "", "cd"});
        QRCodeItem *joined = addQRCode(*m_label, QRCodeItem::kQRCode, {"abcd"});
        // Empty segments add nothing: ab, empty and cd print the same picture as abcd.
        QCOMPARE(paintForPrint(item, 8), paintForPrint(joined, 8));
    }

    void aRepeatOfZeroBecomesOne()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"1", "2"});
        // A repeat of 0 is stored as 1; other counts are kept.
        item->setRepeatlist({0, 3});
        QCOMPARE(item->repeatlist(), QList<int>({1, 3}));
    }

    void aSegmentTurnedSerialTakesItsSerialText()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"a", "b", "c"});
        // The one-entry serial list is padded to three segments with 001, and data source 2 on the
        // third segment replaces its text with that serial text.
        item->setSeriestextlist({"007"});
        item->setCurrentindex(2);
        item->setDatasourcelist({0, 0, 2});
        QCOMPARE(item->seriestextlist(), QStringList({"007", "001", "001"}));
        QCOMPARE(item->textlist(), QStringList({"a", "b", "001"}));
    }

    void aDateListOfAnotherLengthChangesNoText()
    {
        QRCodeItemProperty property;
        property.textlist = QStringList{"x", "y"};
        // Data source 3 on the second segment builds its text from the date lists, so it no longer
        // reads y.
        property.datasourcelist = {0, 3};
        property.dateformatlist = {0, 0};
        property.yearlist = {0, 0};
        property.monthlist = {0, 0};
        property.daylist = {0, 0};
        auto *item = new QRCodeItem(m_label->paper());
        item->initProperty(property);
        const QStringList dated = item->textlist();
        QVERIFY(dated.at(1) != QStringLiteral("y"));
        item->setTextlist({"x", "y"});
        // A year list of another length than the segments leaves the text as set; a matching list
        // builds the dated text again.
        item->setYearlist({1, 1, 1});
        QCOMPARE(item->textlist(), QStringList({"x", "y"}));
        item->setYearlist({0, 0});
        QCOMPARE(item->textlist(), dated);
    }

    void settersNotifyOnlyOnAChange()
    {
        QRCodeItem *item = addQRCode(*m_label, QRCodeItem::kQRCode, {"1"});
        QSignalSpy levels(item, &QRCodeItem::levelChanged);
        // addQRCode leaves the level at 2, so setting 2 emits nothing, 1 emits once, and 1 again
        // emits nothing.
        item->setLevel(2);
        item->setLevel(1);
        item->setLevel(1);
        QCOMPARE(levels.count(), 1);
        QSignalSpy densities(item, &QRCodeItem::densityChanged);
        // addQRCode set an empty density, so the first 0.25019 is a change and the repeat is not.
        item->setDensity("0.25019");
        item->setDensity("0.25019");
        QCOMPARE(densities.count(), 1);
    }
};

TESSRA_TEST(QRCodeItemTest)
#include "QRCodeItemTest.moc"
