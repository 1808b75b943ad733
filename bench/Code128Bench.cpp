// Encodes and paints Code 128 symbols of 12 digits into a 1-bit label raster
// at 8 dots per millimetre with our library, then encodes and rasterises the
// same texts with zint, and prints the time per symbol of each.
#include "VBarcode128.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <vector>
#include <zint.h>

namespace {

// Eight dots a millimetre; together with kDotsPerModule it sets every dot size in the raster and
// in zint's settings.
constexpr int kDotsPerMillimetre = 8;
constexpr int kDotsPerModule = 2; // 0.25 mm modules
constexpr int kQuietModules = 10;
// Ten millimetres tall: 10 × 8 = 80 dots, used both as the raster height and, in modules, as
// zint's bar height.
constexpr int kHeightDots = 10 * kDotsPerMillimetre;
// Worked count: start 11 modules, six digit pairs 6 × 11 = 66, check 11 and stop 13 give 101; the
// raster width and the symbol rectangle both follow from it.
constexpr int kModules = 101; // Start C, six pairs, check, stop

using Clock = std::chrono::steady_clock;

// Builds count distinct 12-digit texts from a fixed start stepping by 7919, so every run encodes
// the same set; the first two are 400638133393 and 400638141312. The modulo keeps each value below
// 10^12, and rightJustified pads a shorter result with leading zeros, so every text stays 12
// digits, all of them digits.
std::vector<QByteArray> makeTexts(int count)
{
    std::vector<QByteArray> texts;
    texts.reserve(count);
    quint64 value = 400638133393ull;
    for (int i = 0; i < count; ++i, value += 7919)
        texts.push_back(QByteArray::number(value % 1000000000000ull).rightJustified(12, '0'));
    return texts;
}

double microsecondsPerSymbol(Clock::time_point start, Clock::time_point end, int count)
{
    // Average over the whole batch, e.g. 25,000 µs for 10,000 symbols gives 2.5; count is at least
    // 1 because main clamps it.
    return std::chrono::duration<double, std::micro>(end - start).count() / count;
}

// Ours: one label raster, cleared and painted per symbol, like a print job's label image.
double runOurs(const std::vector<QByteArray> &texts, long &checksum)
{
    // (101 + 2 × 10) × 2 = 242 dots wide by 80 high, one bit a dot; it is made once, outside the
    // timed loop, so only clearing, encoding and painting are measured.
    QImage raster((kModules + 2 * kQuietModules) * kDotsPerModule, kHeightDots, QImage::Format_Mono);
    // Index 0 is white and 1 black, so fill(0) below clears the raster to white.
    raster.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    raster.setDotsPerMeterX(kDotsPerMillimetre * 1000);
    raster.setDotsPerMeterY(kDotsPerMillimetre * 1000);
    // The symbol starts after the left quiet zone at dot 20 and spans 202 dots, leaving 20 dots of
    // quiet zone on the right.
    const QRectF symbolRect(kQuietModules * kDotsPerModule, 0, kModules * kDotsPerModule, kHeightDots);
    VBarcode128 barcode;
    QPainter painter(&raster);
    const Clock::time_point start = Clock::now();
    for (const QByteArray &text : texts) {
        raster.fill(0);
        barcode.createBarcode128(QString::fromLatin1(text), VBarcode128::Automatic);
        barcode.painterBarcode128(&painter, symbolRect);
        // Folds the encoded buffer length and one byte of the middle row into the printed
        // checksum, so the output of each encode and paint is used; byte 4 covers dots 32 to 39,
        // inside the bars.
        checksum += barcode.getBarcodeBufLen() + raster.constScanLine(kHeightDots / 2)[4];
    }
    const Clock::time_point end = Clock::now();
    return microsecondsPerSymbol(start, end, int(texts.size()));
}

// zint: its own encoder and raster of the same geometry, bars only.
double runZint(const std::vector<QByteArray> &texts, long &checksum)
{
    const Clock::time_point start = Clock::now();
    for (const QByteArray &text : texts) {
        // Creation and deletion sit inside the timed loop, so zint's per-symbol allocation counts
        // toward its time.
        zint_symbol *symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_CODE128;
        // Derived from kDotsPerModule, 2 / 2.0 = 1.0, so the module width follows the same
        // constant as runOurs.
        symbol->scale = kDotsPerModule / 2.0f;
        // Bar height in modules: 80 dots / 2 = 40.
        symbol->height = float(kHeightDots) / kDotsPerModule;
        // Ten modules of quiet zone, as in runOurs.
        symbol->whitespace_width = kQuietModules;
        symbol->show_hrt = 0;
        ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char *>(text.constData()),
                                   int(text.size()), 0);
        checksum += symbol->width + symbol->bitmap_width;
        ZBarcode_Delete(symbol);
    }
    const Clock::time_point end = Clock::now();
    return microsecondsPerSymbol(start, end, int(texts.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Code 128 encode-and-paint timing against zint"));
    parser.addHelpOption();
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Symbols per run."),
                                         QStringLiteral("n"), QStringLiteral("10000"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Runs of each; the best counts."),
                                          QStringLiteral("n"), QStringLiteral("3"));
    parser.addOption(countOption);
    parser.addOption(roundsOption);
    parser.process(app);
    // A missing or non-numeric value gives 0 from toInt, raised to 1 so the per-symbol division
    // never divides by zero.
    const int count = qMax(1, parser.value(countOption).toInt());
    const int rounds = qMax(1, parser.value(roundsOption).toInt());

    const std::vector<QByteArray> texts = makeTexts(count);
    long checksum = 0;
    // Starts far above any real time so the first round's figure always becomes the best.
    double ours = 1e300;
    double zint = 1e300;
    for (int round = 0; round < rounds; ++round) {
        // Both runs use the same texts and alternate within each round; checksum keeps
        // accumulating across all rounds.
        ours = qMin(ours, runOurs(texts, checksum));
        zint = qMin(zint, runZint(texts, checksum));
    }
    std::printf("Code 128, %d symbols of 12 digits, 1-bit raster at %d dots/mm, %d dots a module "
                "(best of %d runs)\n",
                count, kDotsPerMillimetre, kDotsPerModule, rounds);
    std::printf("VBarcode128 encode + paint: %8.3f us per symbol\n", ours);
    std::printf("zint encode + buffer:       %8.3f us per symbol\n", zint);
    // Above 1 means ours takes longer per symbol than zint.
    std::printf("ratio ours / zint:          %8.3f  (checksum %ld)\n", ours / zint, checksum);
    return 0;
}
