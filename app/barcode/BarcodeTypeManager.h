#pragma once

#include "Singleton.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The one table of the symbologies that barcode and two-dimensional code items
// know: id, the code name label documents use, the display name users see,
// the order of the 1-D and 2-D lists, the narrow-bar widths selectable at each
// printer resolution, the QR Code levels and encode modes and the sample
// content of a new item. Ids below 500 are zint's symbology numbers; the
// others are our own Code 128 set, EAN/UPC add-on and EAN-8 numbers. Built
// once from constants, never changed afterwards.
class BarcodeTypeManager : public QObject, public Singleton<BarcodeTypeManager>
{
    Q_OBJECT

public:
    static constexpr int kCode128 = 20;
    static constexpr int kEan8 = 60000;
    // The narrow-bar lists' last entry, the empty "no fixed narrow bar".
    static constexpr int kNoDensityIndex = 20;

    // Who turns a symbology's content into modules.
    enum class Encoder
    {
        None,
        Code128,
        Code39,
        Itf14,
        EanUpc,
        Zint,
        QRCode,
        Pdf417
    };

    QString getTypeName(int id) const;
    QString getTypeCodeName(int id) const;
    // Exact, case-sensitive; a name outside the table gives Code 128.
    int getTypeIdByName(const QString &name) const;
    int getTypeIdByCodeName(const QString &codeName) const;

    QStringList getBarcodeNameList() const { return m_barcodeNames; }
    QStringList getQRCodeNameList() const { return m_qrCodeNames; }
    // -1 for an id that is not in the list.
    int getBarcodeTypeIndex(int id) const;
    int getQRCodeTypeIndex(int id) const;
    // -1 for a position outside the list.
    int getBarcodeTypeByIndex(int index) const;
    int getQRCodeTypeByIndex(int index) const;
    Encoder encoderOf(int id) const;

    // dpi 12 or 300 picks the 300-dpi list, anything else the 203-dpi one.
    QString getDensity(int index, int dpi) const;
    // Compared as text; an unlisted width gives kNoDensityIndex.
    int getDensityIndex(const QString &density, int dpi) const;
    // The listed width nearest to the value, the smaller one on a tie; "" for "".
    QString getNearestDensity(const QString &density, int dpi) const;
    QStringList getDensityList(int dpi) const;

    // The symbology's sample text, then count - 1 empty texts.
    QStringList getDefaultTextList(int id, int count) const;

    QStringList getLevelList() const { return m_levels; }
    QString getLevel(int index) const;
    int getLevelIndex(const QString &level) const;
    QString getEncodeMode(int index) const;
    int getEncodeModeIndex(const QString &mode) const;

private:
    friend class Singleton<BarcodeTypeManager>;
    BarcodeTypeManager();

    const QStringList &densities(int dpi) const;
    int idOfListEntry(const QStringList &names, int index) const;

    QMap<int, QString> m_codeNames;
    QMap<int, QString> m_displayNames;
    QStringList m_barcodeNames;
    QStringList m_qrCodeNames;
    QStringList m_densities203;
    QStringList m_densities300;
    QStringList m_levels;
    QStringList m_encodeModes;
    QMap<int, Encoder> m_encoders;
    QMap<int, QString> m_sampleTexts;
};
