#include "BarcodeTypeManager.h"

namespace {

const int kEan8 = 60000;

// Display-list order of the symbologies.
const int kBarcodeTypes[] = {20,  500, 501, 502, 503, 8,   25,  13, 540, 541, kEan8, 520,
                             521, 37,  560, 561, 34,  580, 581, 89, 3,   18,  7,     29};
const int kQRCodeTypes[] = {58, 55, 71, 116};

} // namespace

BarcodeTypeManager::BarcodeTypeManager()
    : m_barcodeTypes(std::begin(kBarcodeTypes), std::end(kBarcodeTypes)),
      m_qrCodeTypes(std::begin(kQRCodeTypes), std::end(kQRCodeTypes))
{
}

int BarcodeTypeManager::getBarcodeTypeByIndex(int index) const
{
    return m_barcodeTypes.value(index, -1);
}

int BarcodeTypeManager::getQRCodeTypeByIndex(int index) const
{
    return m_qrCodeTypes.value(index, -1);
}
