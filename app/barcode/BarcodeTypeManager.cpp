/*
 * Builds lookup tables once in the constructor from fixed constant arrays and answers every later
 * query by reading them. The symbology table feeds id-keyed maps of code name, display name,
 * encoder and sample text, plus two name lists in table order, one for 1-D and one for 2-D.
 * Reverse lookups go from a name back to an id and fall back to Code 128 for an unknown name.
 * Positions in a list are turned into ids through the display name. Density queries first choose
 * the 300-dpi or the 203-dpi width list by the dpi argument.
 */
#include "BarcodeTypeManager.h"

#include <algorithm>
#include <cmath>

namespace {

using Encoder = BarcodeTypeManager::Encoder;

// Picks which of the two name lists an entry joins; the table's order within each list becomes
// that list's order.
enum class DisplayList
{
    OneD,
    TwoD
};

// One row of the table; id is the key of every map the constructor fills, so each id appears once.
struct Symbology
{
    int id;
    const char *codeName;
    const char *displayName;
    DisplayList list;
    // Several ids share one encoder, e.g. 20 and 500 to 503 all give Encoder::Code128, so callers
    // must not assume one encoder per id.
    Encoder encoder;
    // Becomes the first text of getDefaultTextList for a new item of this symbology.
    const char *sampleText;
};

// In display-list order: the 1-D entries first, then the 2-D ones.
const Symbology kSymbologies[] = {
    {20, "CODE_128", "Code128", DisplayList::OneD, Encoder::Code128, "12345678"},
    {500, "Code128A", "Code128A", DisplayList::OneD, Encoder::Code128, "12345678"},
    {501, "Code128B", "Code128B", DisplayList::OneD, Encoder::Code128, "12345678"},
    {502, "Code128C", "Code128C", DisplayList::OneD, Encoder::Code128, "12345678"},
    {503, "GS1/EAN-128", "GS1/EAN-128", DisplayList::OneD, Encoder::Code128, "12345678"},
    {8, "CODE_39", "Code39", DisplayList::OneD, Encoder::Code39, "12345678"},
    {25, "CODE_93", "Code93", DisplayList::OneD, Encoder::Zint, "12345678"},
    {13, "EAN_13", "Ean-13", DisplayList::OneD, Encoder::EanUpc, "123456789012"},
    {540, "Ean-13+2", "Ean-13+2", DisplayList::OneD, Encoder::EanUpc, "12345678901234"},
    {541, "Ean-13+5", "Ean-13+5", DisplayList::OneD, Encoder::EanUpc, "12345678901234567"},
    {BarcodeTypeManager::kEan8, "EAN_8", "Ean-8", DisplayList::OneD, Encoder::EanUpc, "1234567"},
    {520, "Ean-8+2", "Ean-8+2", DisplayList::OneD, Encoder::EanUpc, "123456789"},
    {521, "Ean-8+5", "Ean-8+5", DisplayList::OneD, Encoder::EanUpc, "123456789012"},
    {37, "UPC_E", "Upc-E", DisplayList::OneD, Encoder::EanUpc, "123456"},
    {560, "Upc-E+2", "Upc-E+2", DisplayList::OneD, Encoder::EanUpc, "12345678"},
    {561, "Upc-E+5", "Upc-E+5", DisplayList::OneD, Encoder::EanUpc, "12345678901"},
    {34, "UPC_A", "Upc-A", DisplayList::OneD, Encoder::EanUpc, "12345678901"},
    {580, "Upc-A+2", "Upc-A+2", DisplayList::OneD, Encoder::EanUpc, "1234567890123"},
    {581, "Upc-A+5", "Upc-A+5", DisplayList::OneD, Encoder::EanUpc, "1234567890123456"},
    {89, "ITF", "ITF14", DisplayList::OneD, Encoder::Itf14, "1234567890123"},
    {3, "C25INTER", "Interleaved 2 of 5", DisplayList::OneD, Encoder::Zint, "12345678"},
    {18, "CODABAR", "CodaBar", DisplayList::OneD, Encoder::Zint, "A12345678A"},
    {7, "C25IND", "Code25", DisplayList::OneD, Encoder::Zint, "12345678"},
    {29, "RSS_14", "GS1 RSS", DisplayList::OneD, Encoder::Zint, "12345678"},
    {58, "QR_CODE", "QR Code", DisplayList::TwoD, Encoder::QRCode, "12345678"},
    {55, "PDF_417", "PDF 417", DisplayList::TwoD, Encoder::Pdf417, "12345678"},
    {71, "DATA_MATRIX", "Data Matrix", DisplayList::TwoD, Encoder::Zint, "12345678"},
    {116, "HANXIN", "HANXIN", DisplayList::TwoD, Encoder::Zint, "12345678"},
};

// Exact widths in mm of one to twenty printer dots as documents store them; the
// last, empty entry is "no fixed narrow bar".
const char *const kDensities203[] = {
    "0.12522", "0.25019", "0.37541", "0.50038", "0.62560", "0.75082", "0.87579",
    "1.00101", "1.12598", "1.25120", "1.37642", "1.50139", "1.62661", "1.75183",
    "1.87680", "2.00202", "2.12699", "2.25221", "2.37744", "2.50240", "",
};
// Same layout as the 203-dpi list: position i holds the width of i + 1 dots, and position 20 is
// the empty entry that kNoDensityIndex names.
const char *const kDensities300[] = {
    "0.08458", "0.16675", "0.25400", "0.33858", "0.42342", "0.50800", "0.59258",
    "0.67742", "0.76200", "0.84658", "0.93142", "1.01600", "1.10058", "1.18542",
    "1.27000", "1.35458", "1.43942", "1.52400", "1.60858", "1.69342", "",
};

// Position matters: getLevel and getLevelIndex convert between these positions and texts, and the
// first entry is the fallback for both.
const char *const kLevels[] = {"L", "M", "Q", "H"};
const char *const kEncodeModes[] = {"Numeric", "Alphanumeric", "ANSI", "Kanji"};

// Taking the array by reference lets N follow each table's own length, so the empty last density
// entry is copied too.
template <std::size_t N> QStringList toList(const char *const (&texts)[N])
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromLatin1(text));
    return list;
}

} // namespace

// Three passes over the same table; the list pass runs in table order, so QR Code, the first 2-D
// row, is position 0 of m_qrCodeNames.
BarcodeTypeManager::BarcodeTypeManager()
{
    for (const Symbology &symbology : kSymbologies) {
        m_codeNames.insert(symbology.id, QString::fromLatin1(symbology.codeName));
        m_displayNames.insert(symbology.id, QString::fromLatin1(symbology.displayName));
    }
    for (const Symbology &symbology : kSymbologies) {
        // A reference to whichever list the row belongs to, so one append serves both cases.
        QStringList &names = symbology.list == DisplayList::OneD ? m_barcodeNames : m_qrCodeNames;
        names.append(QString::fromLatin1(symbology.displayName));
    }
    m_densities203 = toList(kDensities203);
    m_densities300 = toList(kDensities300);
    m_levels = toList(kLevels);
    m_encodeModes = toList(kEncodeModes);
    for (const Symbology &symbology : kSymbologies) {
        m_encoders.insert(symbology.id, symbology.encoder);
        m_sampleTexts.insert(symbology.id, QString::fromLatin1(symbology.sampleText));
    }
}

QString BarcodeTypeManager::getTypeName(int id) const
{
    // QMap::value gives an empty string for an id outside the table.
    return m_displayNames.value(id);
}

QString BarcodeTypeManager::getTypeCodeName(int id) const
{
    return m_codeNames.value(id);
}

int BarcodeTypeManager::getTypeIdByName(const QString &name) const
{
    // QMap::key scans the values in ascending key order and returns the first match, or kCode128
    // when none matches; e.g. "Ean-8" gives 60000, but "ean-8" gives 20.
    return m_displayNames.key(name, kCode128);
}

int BarcodeTypeManager::getTypeIdByCodeName(const QString &codeName) const
{
    return m_codeNames.key(codeName, kCode128);
}

int BarcodeTypeManager::getBarcodeTypeIndex(int id) const
{
    const auto name = m_displayNames.constFind(id);
    // Goes through the display name because the lists hold names, not ids; an id from the other
    // list, such as 58 (QR Code) here, is not found and gives -1.
    return name == m_displayNames.constEnd() ? -1 : int(m_barcodeNames.indexOf(*name));
}

int BarcodeTypeManager::getQRCodeTypeIndex(int id) const
{
    const auto name = m_displayNames.constFind(id);
    return name == m_displayNames.constEnd() ? -1 : int(m_qrCodeNames.indexOf(*name));
}

// The bounds check must come first, because QList::at on an out-of-range position is not allowed.
int BarcodeTypeManager::idOfListEntry(const QStringList &names, int index) const
{
    if (index < 0 || index >= names.size())
        return -1;
    return getTypeIdByName(names.at(index));
}

int BarcodeTypeManager::getBarcodeTypeByIndex(int index) const
{
    return idOfListEntry(m_barcodeNames, index);
}

int BarcodeTypeManager::getQRCodeTypeByIndex(int index) const
{
    return idOfListEntry(m_qrCodeNames, index);
}

BarcodeTypeManager::Encoder BarcodeTypeManager::encoderOf(int id) const
{
    // An id outside the table gives Encoder::None.
    return m_encoders.value(id, Encoder::None);
}

const QStringList &BarcodeTypeManager::densities(int dpi) const
{
    // Only 12 and 300 select the 300-dpi list; every other value, including 0 or a negative one,
    // selects the 203-dpi list.
    return dpi == 12 || dpi == 300 ? m_densities300 : m_densities203;
}

QStringList BarcodeTypeManager::getDensityList(int dpi) const
{
    return densities(dpi);
}

QString BarcodeTypeManager::getDensity(int index, int dpi) const
{
    // QList::value gives an empty string out of range, the same text as the last entry, so
    // positions 20 and 99 both read "".
    return densities(dpi).value(index);
}

int BarcodeTypeManager::getDensityIndex(const QString &density, int dpi) const
{
    // Exact text match, so "0.1252" does not find "0.12522"; use getNearestDensity for a numeric
    // match.
    const int index = densities(dpi).indexOf(density);
    return index < 0 ? kNoDensityIndex : index;
}

QString BarcodeTypeManager::getNearestDensity(const QString &density, int dpi) const
{
    if (density.isEmpty())
        return QString();
    // A text that does not parse becomes 0, which ends at the first, narrowest entry.
    const double value = density.toDouble();
    const QStringList &list = densities(dpi);
    // The list rises, so the walk stops at the first entry that is not
    // strictly closer; the empty last entry is never a candidate.
    int best = 0;
    double distance = std::fabs(value - list.at(0).toDouble());
    // The bound size() - 1 keeps the empty entry out. E.g. 0.3 on the 203-dpi list: distance to
    // entry 0 is 0.17478, to entry 1 0.04981, which is closer, and to entry 2 0.07541, which is
    // not, so "0.25019" is returned. Because the test breaks on equal distances, a tie keeps the
    // earlier, smaller width.
    for (int i = 1; i < list.size() - 1; ++i) {
        const double gap = std::fabs(value - list.at(i).toDouble());
        if (!(distance > gap))
            break;
        distance = gap;
        best = i;
    }
    return list.at(best);
}

QStringList BarcodeTypeManager::getDefaultTextList(int id, int count) const
{
    // For an unknown id no sample is added, so the list holds only count - 1 texts. A count of 0
    // or 1 still gives the sample alone. E.g. id 13 with count 3 gives "123456789012", "", "".
    QStringList texts;
    const auto sample = m_sampleTexts.constFind(id);
    if (sample != m_sampleTexts.constEnd())
        texts.append(*sample);
    for (int i = 1; i < count; ++i)
        texts.append(QString());
    return texts;
}

QString BarcodeTypeManager::getLevel(int index) const
{
    // An index out of range falls back to the first level.
    return m_levels.value(index, m_levels.first());
}

int BarcodeTypeManager::getLevelIndex(const QString &level) const
{
    // indexOf gives -1 for an unknown text, which is clamped to 0, so an unknown level reads as
    // the first one.
    return std::max(0, int(m_levels.indexOf(level)));
}

QString BarcodeTypeManager::getEncodeMode(int index) const
{
    return m_encodeModes.value(index, m_encodeModes.first());
}

int BarcodeTypeManager::getEncodeModeIndex(const QString &mode) const
{
    // As with the levels, an unknown mode maps to position 0.
    return std::max(0, int(m_encodeModes.indexOf(mode)));
}
