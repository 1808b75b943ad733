#include "VPdf417.h"

#include "ZintMatrix.h"

#include <QString>
#include <cstring>
#include <zint.h>

namespace {

int bytesPerRow(int bitColumns)
{
    return bitColumns / 8 + 1;
}

_pdf417param *newPdf417param(const ZintMatrix &matrix)
{
    const int stride = bytesPerRow(matrix.columns);
    const int rows = int(matrix.rows.size());
    auto *param = new _pdf417param;
    param->bitColumns = matrix.columns;
    param->codeRows = rows;
    param->symbolRows = matrix.symbolRows;
    param->lenBits = stride * rows;
    param->error = VPdf417::NoFailure;
    // All light to begin with, so the padding bits of each row stay light.
    param->outBits = new unsigned char[size_t(param->lenBits)];
    std::memset(param->outBits, 0xff, size_t(param->lenBits));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < matrix.columns; ++column)
            if (matrix.dark(row, column))
                param->outBits[row * stride + column / 8] &= ~(0x80u >> (column % 8));
    return param;
}

} // namespace

_pdf417param *VPdf417::createPdf417(const QString &text)
{
    ZintMatrix::Request request;
    request.symbology = BARCODE_PDF417;
    request.data = text.toUtf8();
    // zint keeps Latin-1 text as it is and adds the UTF-8 marker only where
    // the text needs it.
    request.inputMode = UNICODE_MODE;
    const ZintMatrix matrix = ZintMatrix::encode(request);
    if (matrix.outcome != ZintMatrix::Encoded) {
        m_failure = matrix.outcome == ZintMatrix::TooLong ? DoesNotFit : EncodingFailed;
        return nullptr;
    }
    m_failure = NoFailure;
    return newPdf417param(matrix);
}

void VPdf417::destroyPdf417(_pdf417param *param)
{
    if (!param)
        return;
    delete[] param->outBits;
    delete param;
}
