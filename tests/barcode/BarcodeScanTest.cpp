/*
 * Paints Code 128, Code 39 and ITF-14 symbols with the library's own encoders and reads each one
 * back with the zbar decoder through BarcodeScanner, comparing the decoded text with what went in.
 * The data function expands each case into six rows, two module sizes times three image formats.
 * For each row, prepare encodes the text into a Symbol of painting callbacks, paintSymbol lays it
 * out with a quiet zone, margin and optional bearer bars, and the scan result must equal the
 * expected text. The encoder objects are members shared by all rows, so prepare must run before
 * painting in each row.
 */
#include "BarcodeScanner.h"
#include "ITF14.h"
#include "TestRegistry.h"
#include "VBarcode128.h"
#include "VBarcode39.h"

#include <QPainter>
#include <QTest>
#include <functional>

namespace {

// Stored as an int in the data table and cast back in readsBackAsTheInputText, so the enumerator
// order must stay in step with both.
enum class Symbology
{
    Code128,
    Code39,
    Itf14
};

// Targets: a label raster (1-bit, 0 white and 1 black), a 1-bit image with
// Qt's own colour table (0 black) and least significant bit first, and a
// colour image that QPainter paints as usual.
enum class Target
{
    LabelRaster,
    MonoLsbDefaultColors,
    Rgb
};

// Gives the last word of each row name, so the names of rows built from one case differ by target.
const char *targetName(Target target)
{
    switch (target) {
    case Target::LabelRaster:
        return "1-bit";
    case Target::MonoLsbDefaultColors:
        return "1-bit lsb";
    case Target::Rgb:
        return "rgb";
    }
    return "";
}

// Each target starts as all white in its own encoding. LabelRaster sets an explicit table so that
// index 0 is white and fill(0) whitens it; MonoLsbDefaultColors keeps Qt's table, where index 0 is
// black, so it fills with 1; Rgb fills with white.
QImage blankImage(int width, int height, Target target)
{
    switch (target) {
    case Target::LabelRaster: {
        QImage image(width, height, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        image.fill(0);
        return image;
    }
    case Target::MonoLsbDefaultColors: {
        QImage image(width, height, QImage::Format_MonoLSB);
        image.fill(1);
        return image;
    }
    case Target::Rgb:
        break;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A symbol with modules 0 stands for a failed encode. paintBearers stays empty for symbologies
// that have no bearer bars, and paintSymbol tests for that before calling it.
struct Symbol
{
    std::function<void(QPainter *, const QRectF &)> paintBars;
    std::function<void(QPainter *, const QRectF &)> paintBearers;
    int modules = 0;
};

constexpr int kQuietModules = 10;
constexpr int kBarModulesHigh = 30;

// The symbol painted by the library at a whole number of pixels per module,
// with a quiet zone of ten modules on each side; bearer bars (when the symbol
// has them) frame the quiet zone and touch the bars above and below.
QImage paintSymbol(const Symbol &symbol, int pixelsPerModule, Target target, double bearerWidth)
{
    // Extra white of four modules outside the bearer frame, so the frame does not touch the image
    // edge. Example: 90 modules at 2 pixels per module and no bearer give margin 8, width (90 +
    // 20) * 2 + 16 = 236 and height 60 + 16 = 76; a bearer of 4 adds 8 to both.
    const int margin = 4 * pixelsPerModule;
    const double bearer = bearerWidth;
    const int width = int((symbol.modules + 2 * kQuietModules) * pixelsPerModule + 2 * bearer) + 2 * margin;
    const int height = kBarModulesHigh * pixelsPerModule + int(2 * bearer) + 2 * margin;
    QImage image = blankImage(width, height, target);
    QPainter painter(&image);
    // The bearer frame covers the bars, both quiet zones and the bearer itself, while the bars
    // rectangle sits inside it, past the bearer and ten quiet modules.
    const QRectF bearerRect(margin, margin, width - 2 * margin, height - 2 * margin);
    const QRectF bars(margin + bearer + kQuietModules * pixelsPerModule, margin + bearer,
                      symbol.modules * pixelsPerModule, kBarModulesHigh * pixelsPerModule);
    symbol.paintBars(&painter, bars);
    if (symbol.paintBearers)
        symbol.paintBearers(&painter, bearerRect);
    return image;
}

} // namespace

// Every symbology and code set, painted by the library, reads back with a real
// decoder as the text that went in.
class BarcodeScanTest : public QObject
{
    Q_OBJECT

    VBarcode128 m_code128;
    // One encoder object per symbology, reused by every row. The lambdas in prepare capture this,
    // so a Symbol stays usable only while the test object lives and until its encoder is run
    // again.
    VBarcode39 m_code39;
    ITF14 m_itf14;

    // Adds six rows per case: 2 and 3 pixels per module, each on all three targets. The values
    // must be streamed in the order of the columns declared in readsBackAsTheInputText_data.
    void addRows(const char *name, Symbology symbology, const QString &text, int option,
                 const QString &expected)
    {
        for (int ppm : {2, 3}) {
            for (Target target : {Target::LabelRaster, Target::MonoLsbDefaultColors, Target::Rgb}) {
                const QString row =
                    QStringLiteral("%1 %2px %3").arg(QLatin1String(name)).arg(ppm).arg(targetName(target));
                QTest::newRow(row.toUtf8().constData())
                    << int(symbology) << text << option << ppm << int(target) << expected;
            }
        }
    }

    Symbol prepare(Symbology symbology, const QString &text, int option)
    {
        Symbol symbol;
        switch (symbology) {
        case Symbology::Code128:
            // A nonzero return leaves modules at 0, which the test turns into the failure "the
            // library produced no modules".
            if (m_code128.createBarcode128(text, option) != 0)
                return symbol;
            symbol.modules = m_code128.getBarcodeBufLen();
            symbol.paintBars = [this](QPainter *p, const QRectF &r) { m_code128.painterBarcode128(p, r); };
            break;
        case Symbology::Code39:
            if (m_code39.createBarcode39(text) != 0)
                return symbol;
            symbol.modules = m_code39.getBarcodeBufLen();
            symbol.paintBars = [this](QPainter *p, const QRectF &r) { m_code39.painterBarcode39(p, r); };
            break;
        case Symbology::Itf14:
            // option carries two settings: bit 0 goes to createITF14 and the bits above it go to
            // painterBearerBar.
            if (m_itf14.createITF14(text, option & 1) != 0)
                return symbol;
            symbol.modules = m_itf14.getBarcodeBufLen();
            symbol.paintBars = [this](QPainter *p, const QRectF &r) { m_itf14.painterITF14(p, r); };
            symbol.paintBearers = [this, option](QPainter *p, const QRectF &r) {
                m_itf14.painterBearerBar(p, r, 4, option >> 1);
            };
            break;
        }
        return symbol;
    }

private slots:
    void initTestCase()
    {
        // QFAIL here fails the whole test case, so no row runs without the decoder.
        if (!BarcodeScanner::available())
            QFAIL("zbarimg (zbar-tools) is needed to read symbols back");
    }

    void readsBackAsTheInputText_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("pixelsPerModule");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");

        const Symbology c128 = Symbology::Code128;
        addRows("128 auto letters", c128, "Tessra-Label", VBarcode128::Automatic, "Tessra-Label");
        addRows("128 auto digits", c128, "1234567890", VBarcode128::Automatic, "1234567890");
        addRows("128 auto mixed", c128, "AB12345678cd9", VBarcode128::Automatic, "AB12345678cd9");
        addRows("128 auto odd digits", c128, "1234567", VBarcode128::Automatic, "1234567");
        addRows("128 set A", c128, "HELLO WORLD 42", VBarcode128::SetA, "HELLO WORLD 42");
        // A tab in set A, so a control character must survive the trip through zbar.
        addRows("128 set A control", c128, "A\tB", VBarcode128::SetA, "A\tB");
        addRows("128 set B", c128, "Hello, {world}~", VBarcode128::SetB, "Hello, {world}~");
        addRows("128 set C", c128, "00123456789012", VBarcode128::SetC, "00123456789012");
        addRows("128 GS1", c128, "0112345678901231", VBarcode128::Gs1, "0112345678901231");
        QString printable;
        // Every character from space to tilde, 95 in all, in one set B symbol.
        for (char c = ' '; c <= '~'; ++c)
            printable += QLatin1Char(c);
        addRows("128 set B, every printable character", c128, printable, VBarcode128::SetB, printable);

        const Symbology c39 = Symbology::Code39;
        addRows("39 letters and digits", c39, "ABC-123", 0, "ABC-123");
        addRows("39 symbols", c39, "TESSRA $/+%.", 0, "TESSRA $/+%.");
        const QString all39 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
        addRows("39 every character", c39, all39, 0, all39);

        const Symbology itf = Symbology::Itf14;
        // The ITF rows read back as 14 digits. With bit 0 set, the 13 digits gain a final check
        // digit; without it, they gain a leading zero. Row 236 shows both: 12 digits become a
        // zero, the 12 digits and a check digit.
        addRows("ITF check digit, frame", itf, "1234567890123", 1 | (ITF14::BearerFrame << 1),
                "12345678901231");
        addRows("ITF leading zero, top and bottom", itf, "1234567890123", ITF14::BearerTopBottom << 1,
                "01234567890123");
        addRows("ITF no bearer", itf, "400638133393", 1, "04006381333931");
    }

    void readsBackAsTheInputText()
    {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        QFETCH(int, option);
        QFETCH(int, pixelsPerModule);
        QFETCH(int, target);
        QFETCH(QString, expected);

        const Symbol symbol = prepare(Symbology(symbology), text, option);
        QVERIFY2(symbol.modules > 0, "the library produced no modules");
        // Reserves 4 pixels per side for the frame only when the symbol paints bearers; otherwise
        // the bars start right after the margin.
        const double bearer = symbol.paintBearers ? 4 : 0;
        const QImage image = paintSymbol(symbol, pixelsPerModule, Target(target), bearer);
        QString error;
        // scan also writes zbar's exit code and error output into error on success, so a failed
        // read reports them through QVERIFY2.
        const QString decoded = BarcodeScanner::scan(image, &error);
        QVERIFY2(!decoded.isEmpty(), qPrintable(error));
        QCOMPARE(decoded, expected);
    }
};

TESSRA_TEST(BarcodeScanTest)
#include "BarcodeScanTest.moc"
