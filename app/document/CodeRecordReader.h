#pragma once

#include "BarcodeItemProperty.h"
#include "QRCodeItemProperty.h"

#include <QDomElement>
#include <QString>

// Barcode and two-dimensional code records from a "drawobj". Symbologies are
// stored by code name ("CODE_128", "QR_CODE") and become the symbology table's
// numbers; unknown names give Code 128.
class CodeRecordReader
{
public:
    static BarcodeItemProperty createBarcodeProperty(const QDomElement &element, const QString &version,
                                                     const QString &source, double dpi);
    static QRCodeItemProperty createQRCodeProperty(const QDomElement &element, const QString &version,
                                                   const QString &source, double dpi);

private:
    // The options both code kinds share: human-readable text, masking and add-on.
    template <typename Record> static void readSymbolOptions(const QDomElement &element, Record &record);
    static bool readHideLanding(const QDomElement &element);
};
