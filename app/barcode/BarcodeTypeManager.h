#pragma once

#include "Singleton.h"

#include <QObject>
#include <QVector>

// The symbology table, as far as the property panel's choice indexes need it:
// the symbology id at each position of the 1-D and 2-D display lists.
class BarcodeTypeManager : public QObject, public Singleton<BarcodeTypeManager>
{
    Q_OBJECT

public:
    // -1 for a position outside the list.
    int getBarcodeTypeByIndex(int index) const;
    int getQRCodeTypeByIndex(int index) const;

private:
    friend class Singleton<BarcodeTypeManager>;
    BarcodeTypeManager();

    QVector<int> m_barcodeTypes;
    QVector<int> m_qrCodeTypes;
};
