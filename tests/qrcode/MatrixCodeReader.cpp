/*
 * Decodes one 2D symbol from an image with ZXing, converting it to an 8-bit grey luminance view
 * first, and returns the text together with the error-correction level the decoder reports.
 */
#include "MatrixCodeReader.h"

#include <ReadBarcode.h>

namespace {

ZXing::BarcodeFormat zxingFormat(MatrixCodeReader::Format format)
{
    switch (format) {
    case MatrixCodeReader::QRCode:
        return ZXing::BarcodeFormat::QRCode;
    case MatrixCodeReader::Pdf417:
        return ZXing::BarcodeFormat::PDF417;
    default:
        // Any format other than QRCode and Pdf417 is read as DataMatrix.
        return ZXing::BarcodeFormat::DataMatrix;
    }
}

} // namespace

MatrixCodeReader::Reading MatrixCodeReader::read(const QImage &image, Format format)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                grey.bytesPerLine());
    ZXing::DecodeHints hints;
    hints.setFormats(zxingFormat(format));
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    Reading reading;
    reading.found = result.isValid();
    if (reading.found) {
        reading.text = QString::fromStdString(result.text());
        reading.errorCorrection = QString::fromStdString(result.ecLevel());
    }
    return reading;
}
