/*
 * Runs one zint encode and flattens its bit-packed rows into a matrix of bools, repeating each
 * symbol row as many times as its module height. A unique_ptr with SymbolDeleter owns the zint
 * symbol, so every return path deletes it.
 */
#include "ZintMatrix.h"

#include <cmath>
#include <memory>
#include <zint.h>

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// How many module rows one row of the symbol stands for. zint leaves
// row_height at 0 for rows that share the symbol's height evenly.
int moduleRowsOf(const zint_symbol &symbol, int row)
{
    // A symbol 30 modules high with 3 rows and no row height set gives 10 module rows per row.
    const float height = symbol.row_height[row] > 0 ? symbol.row_height[row] : symbol.height / symbol.rows;
    return std::max(1, int(std::lround(height)));
}

} // namespace

ZintMatrix ZintMatrix::encode(const Request &request)
{
    ZintMatrix matrix;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return matrix;
    symbol->symbology = request.symbology;
    symbol->option_1 = request.option1;
    symbol->option_2 = request.option2;
    symbol->input_mode = request.inputMode;
    symbol->show_hrt = 0;
    const auto *data = reinterpret_cast<const unsigned char *>(request.data.constData());
    const int status = ZBarcode_Encode(symbol.get(), data, request.data.size());
    matrix.errorText = QString::fromUtf8(symbol->errtxt);
    // Statuses below ZINT_ERROR are warnings and still yield a matrix; errors and empty symbols do
    // not.
    if (status >= ZINT_ERROR || symbol->rows <= 0 || symbol->width <= 0) {
        matrix.outcome = status == ZINT_ERROR_TOO_LONG ? TooLong : Rejected;
        return matrix;
    }
    matrix.outcome = Encoded;
    matrix.columns = symbol->width;
    matrix.symbolRows = symbol->rows;
    for (int row = 0; row < symbol->rows; ++row) {
        std::vector<bool> modules(symbol->width);
        for (int column = 0; column < symbol->width; ++column)
            modules[column] = (symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
        for (int repeat = moduleRowsOf(*symbol, row); repeat > 0; --repeat)
            matrix.rows.push_back(modules);
    }
    return matrix;
}
