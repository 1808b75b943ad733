/*
 * Decodes one linear symbol from an image with ZXing. The Format enum is mapped to a ZXing format
 * through a lookup table. The picture is turned into an 8-bit grey luminance view, and the result
 * comes back as a found flag plus text.
 */
#include "LinearCodeReader.h"

#include <ReadBarcode.h>

namespace {

struct FormatName
{
    LinearCodeReader::Format format;
    ZXing::BarcodeFormat zxing;
};

const FormatName kFormats[] = {
    {LinearCodeReader::Code128, ZXing::BarcodeFormat::Code128},
    {LinearCodeReader::Code39, ZXing::BarcodeFormat::Code39},
    {LinearCodeReader::Code93, ZXing::BarcodeFormat::Code93},
    {LinearCodeReader::Codabar, ZXing::BarcodeFormat::Codabar},
    {LinearCodeReader::Ean8, ZXing::BarcodeFormat::EAN8},
    {LinearCodeReader::Ean13, ZXing::BarcodeFormat::EAN13},
    {LinearCodeReader::UpcA, ZXing::BarcodeFormat::UPCA},
    {LinearCodeReader::UpcE, ZXing::BarcodeFormat::UPCE},
    {LinearCodeReader::Itf, ZXing::BarcodeFormat::ITF},
    {LinearCodeReader::DataBar, ZXing::BarcodeFormat::DataBar},
};

ZXing::BarcodeFormat zxingFormat(LinearCodeReader::Format format)
{
    // Linear scan over the table; a format that has no entry gives None.
    for (const FormatName &entry : kFormats)
        if (entry.format == format)
            return entry.zxing;
    return ZXing::BarcodeFormat::None;
}

} // namespace

LinearCodeReader::Reading LinearCodeReader::read(const QImage &image, Format format, bool addOns)
{
    // The conversion makes the image one byte per pixel, which the Lum view and its bytesPerLine
    // stride expect.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                grey.bytesPerLine());
    ZXing::DecodeHints hints;
    hints.setFormats(zxingFormat(format));
    hints.setTryHarder(true);
    // With addOns, Require makes the decoder report a symbol only when its add-on is read too.
    if (addOns)
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    // Like zbar, report Codabar with its start and stop characters.
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    Reading reading;
    reading.found = result.isValid();
    if (reading.found)
        reading.text = QString::fromStdString(result.text());
    return reading;
}
