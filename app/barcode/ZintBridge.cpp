/*
 * Wraps one zint encoding call. encode builds a zint symbol from the request and encodes it,
 * rendering its raster too when asked. It then copies the module matrix and raster into a
 * ZintSymbol before the symbol is deleted, so nothing zint allocated outlives the call.
 */
#include "ZintBridge.h"

#include <memory>
#include <zint.h>

namespace {

// Lets unique_ptr free the zint symbol on every return path of encode, including the early return
// after an error status.
struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

QVector<QBitArray> moduleMatrix(const zint_symbol &symbol)
{
    QVector<QBitArray> rows;
    for (int row = 0; row < symbol.rows; ++row) {
        QBitArray bits(symbol.width);
        for (int column = 0; column < symbol.width; ++column)
            bits.setBit(column, (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1);
        rows.append(bits);
    }
    return rows;
}

// zint's raster is 3 bytes (red, green, blue) a pixel, row after row. Pure
// black is a module and stays opaque; every other pixel becomes transparent.
QImage bitmapImage(const zint_symbol &symbol)
{
    if (!symbol.bitmap || symbol.bitmap_width <= 0 || symbol.bitmap_height <= 0)
        return QImage();
    QImage image(symbol.bitmap_width, symbol.bitmap_height, QImage::Format_ARGB32);
    for (int y = 0; y < symbol.bitmap_height; ++y) {
        // Row y starts 3 x y x width bytes into the raster; the offset allows no padding between
        // rows.
        const unsigned char *source = symbol.bitmap + 3 * y * symbol.bitmap_width;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < symbol.bitmap_width; ++x, source += 3) {
            const bool dark = source[0] == 0 && source[1] == 0 && source[2] == 0;
            line[x] = dark ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

} // namespace

ZintSymbol ZintBridge::encode(const ZintRequest &request)
{
    ZintSymbol result;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.errorText = QStringLiteral("zint could not create a symbol");
        return result;
    }
    symbol->symbology = request.symbology;
    symbol->show_hrt = 0;
    symbol->option_1 = request.option1;
    symbol->option_2 = request.option2;
    symbol->option_3 = request.option3;
    symbol->input_mode = request.inputMode;
    symbol->eci = request.eci;
    const auto *source = reinterpret_cast<const unsigned char *>(request.data.constData());
    const int length = int(request.data.size());
    result.status = request.bitmap ? ZBarcode_Encode_and_Buffer(symbol.get(), source, length, 0)
                                   : ZBarcode_Encode(symbol.get(), source, length);
    result.errorText = QString::fromUtf8(symbol->errtxt);
    // A status below ZINT_ERROR is only a warning and still yields the symbol; its text stays in
    // errorText beside the matrix.
    if (result.status >= ZINT_ERROR)
        return result;
    result.rows = symbol->rows;
    result.columns = symbol->width;
    result.modules = moduleMatrix(*symbol);
    if (request.bitmap)
        result.image = bitmapImage(*symbol);
    return result;
}
