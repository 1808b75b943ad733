/*
 * Turns caller text into a QR Code matrix. It checks the arguments, packs them into a zint request
 * through ZintMatrix, and copies the square result into a heap-allocated QRcode that freeQRCode
 * releases later. Each createQRCode call overwrites m_failure, so failure() speaks only of the
 * latest call.
 */
#include "VQRCode.h"

#include "ZintMatrix.h"

#include <cstring>
#include <zint.h>

namespace {

constexpr int kKanjiMode = 3;

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

QRcode *newQRcode(const ZintMatrix &matrix)
{
    const int width = matrix.columns;
    auto *code = new QRcode;
    // Inverts width = 17 + 4 x version; a 25-module symbol gives (25 - 17) / 4 = 2.
    code->version = (width - 17) / 4;
    code->width = width;
    code->data = new unsigned char[size_t(width) * size_t(width)];
    for (int row = 0; row < width; ++row)
        for (int column = 0; column < width; ++column)
            code->data[row * width + column] = matrix.dark(row, column) ? 1 : 0;
    return code;
}

} // namespace

QRcode *VQRCode::createQRCode(const char *text, int version, int level, int mode)
{
    if (!text || !inRange(version, 0, kMaxVersion) || !inRange(level, 0, kMaxLevel) ||
        !inRange(mode, 0, kMaxMode)) {
        m_failure = InvalidArgument;
        return nullptr;
    }
    ZintMatrix::Request request;
    request.symbology = BARCODE_QRCODE;
    request.data = QByteArray(text, int(std::strlen(text)));
    // zint counts error-correction levels from 1, so level 0 (L) goes in as 1 and level 3 (H) as
    // 4.
    request.option1 = level + 1;
    request.option2 = version;
    // Bytes go in unchanged, as UTF-8, the way readers of our labels expect
    // them; only kanji mode lets zint convert to Shift JIS where it can.
    request.inputMode = mode == kKanjiMode ? UNICODE_MODE : DATA_MODE;
    const ZintMatrix matrix = ZintMatrix::encode(request);
    // A QR symbol is at least 21 modules wide and as tall as it is wide; anything else could not
    // fill the width-by-width buffer that newQRcode indexes.
    const bool square = matrix.outcome == ZintMatrix::Encoded && matrix.columns >= 21 &&
                        int(matrix.rows.size()) == matrix.columns;
    if (!square) {
        m_failure = matrix.outcome == ZintMatrix::TooLong ? DoesNotFit : EncodingFailed;
        return nullptr;
    }
    m_failure = NoFailure;
    return newQRcode(matrix);
}

void VQRCode::freeQRCode(QRcode *code)
{
    if (!code)
        return;
    delete[] code->data;
    delete code;
}
