/*
 * Checks that barcodes painted for print decode back to their content with an external scanner.
 * Where the scanner cannot read a symbology, it checks instead that the painted modules equal
 * zint's own. Each case adds an item through the label fixture and paints it with
 * paintAtModuleSize, so that one module spans a whole number of dots. Then it either hands the
 * image to BarcodeScanner and compares the sorted symbols, or samples one row with modulesRead and
 * compares it with zintRow. A fresh LabelFixture is made before every test function and dropped
 * after it.
 */
#include "BarcodeFixture.h"
#include "BarcodeScanner.h"
#include "TestRegistry.h"
#include "ZintBridge.h"

#include <QTest>
#include <memory>

namespace {

// A narrow bar of the 203-dpi list; the output scale is chosen so that one
// module is exactly the wanted number of dots.
const QString kNarrowBar = QStringLiteral("0.25019");
// Quiet zone painted around the symbol, in modules: at 2 dots a module the margin is 24 dots, at 3
// it is 36.
constexpr int kQuietModules = 12;

// zbar reports UPC symbols in their EAN-13 form unless asked for UPC, and
// reads add-ons only when asked, as symbols of their own.
const QStringList kAsUpcA = {QStringLiteral("-Supca.enable")};
const QStringList kAsUpcE = {QStringLiteral("-Supce.enable")};
// Passed to the scanner for the add-on rows, so that the main symbol and its add-on come back as
// two separate lines.
const QStringList kAddOns = {QStringLiteral("-Sean2.enable"), QStringLiteral("-Sean5.enable")};

// Splits the scanner output into one entry per symbol, skipping empty lines, and sorts the
// entries. A main symbol and its add-on then compare equal whatever order they were reported in;
// addRow sorts the expected lists to match.
QStringList symbolsRead(const QString &output)
{
    QStringList symbols = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    symbols.sort();
    return symbols;
}

// What one paint produced: the image, the quiet margin in dots on each side, and the symbol's
// width in dots.
struct Painted
{
    QImage image;
    int margin = 0;
    double width = 0;
};

// Draws the item for output with whole-dot modules. Symbologies with a narrow
// bar print at it; those zint makes have none, so the target is made exactly
// their module count wide.
Painted paintAtModuleSize(BarcodeItem *item, int dotsPerModule)
{
    Painted painted;
    painted.margin = kQuietModules * dotsPerModule;
    if (item->hasModuleCount()) {
        // One module must be dotsPerModule dots, so dots per millimetre is dots over the narrow
        // bar: 2 / 0.25019 ≈ 7.99 and 3 / 0.25019 ≈ 11.99.
        const double dotsPerMM = dotsPerModule / kNarrowBar.toDouble();
        painted.image = paintForOutput(item, dotsPerMM, painted.margin);
        // The item's width in millimetres, converted into dots at that same scale.
        painted.width = UnitConversion::itemPixelToMM(item->w(), item->paperDpi()) * dotsPerMM;
    } else {
        // Without a narrow bar the width is fixed at whole dots per zint column, e.g. 3 × columns,
        // and passed to paintForOutput so the symbol fills exactly that width.
        painted.width = item->zintSymbol().columns * dotsPerModule;
        painted.image = paintForOutput(item, 8, painted.margin, painted.width);
    }
    return painted;
}

// Module by module along a row through the middle of the bars.
QString modulesRead(const Painted &painted, int dotsPerModule, int columns)
{
    // The sampling row lies four modules below the top margin, inside the bars.
    const int y = painted.margin + 4 * dotsPerModule;
    QString modules;
    for (int m = 0; m < columns; ++m) {
        // Centre of module m: at 2 dots a module, m = 0 samples x = margin + 1, the second of its
        // two dots; at 3 dots it samples the middle one.
        const int x = painted.margin + m * dotsPerModule + dotsPerModule / 2;
        // Grey below 128 counts as dark ('1'); anything lighter counts as light ('0').
        modules += qGray(painted.image.pixel(x, y)) < 128 ? QLatin1Char('1') : QLatin1Char('0');
    }
    return modules;
}

// One row of zint's matrix as a '1'/'0' string, in the same form modulesRead returns, so the two
// can be compared directly.
QString zintRow(const ZintSymbol &symbol, int row)
{
    QString modules;
    for (int column = 0; column < symbol.columns; ++column)
        modules += symbol.module(row, column) ? QLatin1Char('1') : QLatin1Char('0');
    return modules;
}

} // namespace

// Every one-dimensional symbology of the table, painted by the item for print
// at 2 and 3 dots a module, reads back with a real scanner as its content.
class BarcodeReadBackTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

    // Adds two rows per case, at 2 and at 3 dots a module, named like "EAN-13, 2 dots". With
    // needsNarrowBar false the item gets no density, and the test then expects it to have no
    // module count.
    void addRow(const char *name, int id, const QString &text, QStringList expected,
                const QStringList &options = {}, bool needsNarrowBar = true)
    {
        // Sorted here because symbolsRead sorts what the scanner returns.
        expected.sort();
        for (int dots : {2, 3})
            QTest::newRow(
                QStringLiteral("%1, %2 dots").arg(QLatin1String(name)).arg(dots).toUtf8().constData())
                << id << text << expected << options << dots << needsNarrowBar;
    }

private slots:
    void initTestCase()
    {
        // Fails the whole class once when the scanner tool cannot be run, instead of failing every
        // row.
        if (!BarcodeScanner::available())
            QFAIL("zbarimg (zbar-tools) is needed to read symbols back");
    }

    // Each test function gets its own label, so items from one function never reach another.
    void init() { m_label = std::make_unique<LabelFixture>(); }
    void cleanup() { m_label.reset(); }

    void readsBackAsItsContent_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("dots");
        QTest::addColumn<bool>("narrowBar");

        addRow("EAN-13", 13, "123456789012", {"1234567890128"});
        addRow("EAN-13 typed check digit", 13, "4006381333931", {"4006381333931"});
        // Short EAN-13 input is padded in front to twelve digits and given its check digit, here
        // 6.
        addRow("EAN-13 short", 13, "123", {"0000000001236"});
        addRow("EAN-13+2", 540, "12345678901234", {"1234567890128", "34"}, kAddOns);
        addRow("EAN-13+5", 541, "12345678901252495", {"1234567890128", "52495"}, kAddOns);
        addRow("EAN-8", 60000, "1234567", {"12345670"});
        addRow("EAN-8+2", 520, "123456789", {"12345670", "89"}, kAddOns);
        addRow("EAN-8+5", 521, "123456789012", {"12345670", "89012"}, kAddOns);
        addRow("UPC-A", 34, "12345678901", {"123456789012"}, kAsUpcA);
        // Without kAsUpcA the scanner reports UPC-A in its EAN-13 form, with a leading 0.
        addRow("UPC-A+2", 580, "1234567890123", {"0123456789012", "23"}, kAddOns);
        addRow("UPC-A+5", 581, "1234567890152495", {"0123456789012", "52495"}, kAddOns);
        addRow("UPC-E", 37, "123456", {"01234565"}, kAsUpcE);
        addRow("UPC-E zeros moved", 37, "0012342", {"00123424"}, kAsUpcE);
        // The UPC-E part 0123456 is read in EAN-13 form: expanded to 01234500006, then given its
        // check digit, giving 0012345000065.
        addRow("UPC-E+2", 560, "12345678", {"0012345000065", "78"}, kAddOns);
        addRow("UPC-E+5", 561, "12345652495", {"0012345000065", "52495"}, kAddOns);
        addRow("Code 128 automatic", 20, "Tessra 2024-12345678", {"Tessra 2024-12345678"});
        addRow("Code 128 set A", 500, "HELLO 42", {"HELLO 42"});
        addRow("Code 128 set B", 501, "Label-b 7", {"Label-b 7"});
        // Seven digits encoded in set C read back with a leading zero, since set C carries digits
        // in pairs.
        addRow("Code 128 set C", 502, "1234567", {"01234567"});
        addRow("GS1-128", 503, "0112345678901231", {"0112345678901231"});
        addRow("Code 39", 8, "TESSRA-39 $/+%.", {"TESSRA-39 $/+%."});
        // Lower-case input reads back in upper case.
        addRow("Code 39 lower case", 8, "abc-1", {"ABC-1"});
        addRow("ITF-14 check digit", 89, "1234567890123", {"12345678901231"});
        // Twelve digits are padded with a leading zero and given their check digit, making
        // fourteen.
        addRow("ITF-14 padded", 89, "400638133393", {"04006381333931"});
        addRow("Code 93", 25, "TESSRA-93", {"TESSRA-93"}, {}, false);
        addRow("Interleaved 2 of 5", 3, "12345678", {"12345678"}, {}, false);
        addRow("Codabar", 18, "A12345678A", {"A12345678A"}, {}, false);
        // DataBar reads back as "01" followed by the fourteen-digit number, which is the input
        // padded in front plus its check digit 4.
        addRow("DataBar", 29, "12345678", {"0100000123456784"}, {}, false);
    }

    void readsBackAsItsContent()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, options);
        QFETCH(int, dots);
        QFETCH(bool, narrowBar);

        // Free rows pass an empty density string, so the item is not tied to a narrow bar.
        BarcodeItem *item = addBarcode(*m_label, id, {text}, narrowBar ? kNarrowBar : QString(), 15);
        // On invalid content, the item's contentError text becomes the failure message.
        QVERIFY2(item->isContentValid(), qPrintable(item->contentError()));
        QCOMPARE(item->hasModuleCount(), narrowBar);
        const Painted painted = paintAtModuleSize(item, dots);
        QString error;
        // Any error text from the scanner is kept for the failure message.
        const QStringList read = symbolsRead(BarcodeScanner::scan(painted.image, options, &error));
        // On a mismatch the painted image is saved as readback-<id>-<dots>.png, under the
        // directory named in the test-root environment variable or else the working directory, so
        // the failing symbol can be inspected.
        if (read != expected)
            painted.image.save(QStringLiteral("%1/readback-%2-%3.png")
                                   .arg(qEnvironmentVariable("TESSRA_TEST_ROOT", QStringLiteral(".")))
                                   .arg(id)
                                   .arg(dots));
        QVERIFY2(read == expected,
                 qPrintable(QStringLiteral("read \"%1\" (%2)").arg(read.join(QLatin1Char('|')), error)));
    }

    // zbar cannot read Industrial 2 of 5; its printed modules must be zint's own.
    void industrialTwoOfFiveMatchesZintModuleByModule()
    {
        // Both module sizes run on one label; each pass deletes its item at the end.
        for (int dots : {2, 3}) {
            BarcodeItem *item = addBarcode(*m_label, 7, {"12345678"}, QString(), 15);
            QVERIFY2(item->isContentValid(), qPrintable(item->contentError()));
            // The reference is encoded directly through ZintBridge with the same symbology and
            // data, as modules rather than a bitmap.
            ZintRequest request;
            request.symbology = 7;
            request.data = "12345678";
            request.bitmap = false;
            const ZintSymbol reference = ZintBridge::encode(request);
            QVERIFY(reference.isValid());
            QCOMPARE(item->zintSymbol().columns, reference.columns);
            const Painted painted = paintAtModuleSize(item, dots);
            const QString expected = zintRow(reference, 0);
            // Guards against an all-light reference row, which a blank image would also match.
            QVERIFY(expected.contains(QLatin1Char('1')));
            QCOMPARE(modulesRead(painted, dots, reference.columns), expected);
            // Nothing dark outside the symbol.
            QCOMPARE(qGray(painted.image.pixel(painted.margin - 1, painted.margin + 4 * dots)), 255);
            QCOMPARE(qGray(painted.image.pixel(painted.margin + int(painted.width) + 1,
                                               painted.margin + 4 * dots)),
                     255);
            delete item;
        }
    }

    void textAboveStillReadsBack()
    {
        BarcodeItem *item = addBarcode(*m_label, 13, {"400638133393"}, kNarrowBar, 15);
        // Text position 1 is set before painting; the twelve typed digits must still read back,
        // with check digit 1 appended, using the scanner's default options.
        item->setTextposition(1);
        const Painted painted = paintAtModuleSize(item, 2);
        QCOMPARE(BarcodeScanner::scan(painted.image), QStringLiteral("4006381333931"));
    }
};
TESSRA_TEST(BarcodeReadBackTest)

#include "BarcodeReadBackTest.moc"
