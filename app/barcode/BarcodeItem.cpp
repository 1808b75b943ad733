/*
 * Turns a label item's segment texts into barcode bars through one of several encoders chosen by
 * the symbology id, and keeps the item's width and height matched to the encoded symbol.
 * initProperty loads saved values, connects the item's own change signals to its slots, and only
 * then, with m_initialised set, encodes and sizes the item. Content changes run refreshContent,
 * which screens the text, encodes it, counts modules and settles the geometry. Zint symbologies
 * are drawn from an image made by refreshZintImage, which can share results through the active
 * CodeSymbolStore. Widths come from the module count times the narrow bar (density, in mm) at the
 * paper's dpi, and painting is handed to BarcodePainter.
 */
#include "BarcodeItem.h"
#include "CodeSymbolStore.h"

#include "NumberGuard.h"
#include "SegmentTexts.h"

#include "BarcodePainter.h"
#include "BarcodeTypeManager.h"
#include "CommonHelpers.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "EanUpcEncoder.h"
#include "ItemManager.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

namespace {

using Encoder = BarcodeTypeManager::Encoder;

// Symbology ids handled specially below: the first also widens to its printed text in
// settleGeometry, and the second is screened against the Code 39 character set before Zint encodes
// it.
constexpr int kCode128Automatic = 20;
constexpr int kCode93 = 25;

// Property names copied into m_savedPropertyNames by initProperty, in the order listed.
const QList<const char *> kPersistedNames = {"itemtype",
                                             "l",
                                             "t",
                                             "w",
                                             "h",
                                             "lock",
                                             "zvalue",
                                             "rotate",
                                             "fontfamily",
                                             "fontsize",
                                             "fontbold",
                                             "fontitalic",
                                             "fontunderline",
                                             "fontstrikeout",
                                             "barcodetype",
                                             "textposition",
                                             "alignment",
                                             "ucc",
                                             "characterset",
                                             "maskcontent",
                                             "maskcharacter",
                                             "addbarcode",
                                             "hidelanding",
                                             "addtype",
                                             "textlist",
                                             "datasource",
                                             "currentdata",
                                             "addorsub",
                                             "repeat",
                                             "interval",
                                             "memory",
                                             "dateformat",
                                             "year",
                                             "month",
                                             "day",
                                             "timeformat",
                                             "hour",
                                             "minute",
                                             "second",
                                             "textoffset",
                                             "subtype",
                                             "density",
                                             "checkcode",
                                             "bearerbar",
                                             "thickness",
                                             "quietzone"};

// Ids whose display name is also the item's "subtype".
const int kVariantIds[] = {500, 501, 502, 503, 520, 521, 540, 541, 560, 561, 580, 581};

// Minimum width of a free EAN/UPC item: the text fitted to n digits, widened
// by the ratio of the symbol's modules to the digits' share of them.
struct MinimumWidthRatio
{
    // id is the symbology and digits the length the text is padded or cut to. The width is that
    // text's advance times numerator / denominator, so under id 13 twelve digits advancing 86 px
    // give 104 px.
    int id;
    int digits;
    double numerator;
    double denominator;
};

const MinimumWidthRatio kMinimumWidthRatios[] = {
    {13, 12, 104, 86},  {540, 14, 133, 102}, {541, 17, 160, 123}, {60000, 8, 67, 58},
    {520, 10, 94, 72},  {521, 13, 121, 95},  {37, 7, 69, 51},     {560, 9, 96, 65},
    {561, 12, 123, 86}, {34, 11, 113, 72},   {580, 13, 142, 86},  {581, 16, 169, 107},
};

// A new item's width as a share of the paper's, by paper width in mm.
struct PaperWidthShare
{
    // Entries are checked in order and the first whose upToMM is at least the paper width wins. A
    // 50 mm paper takes 0.5, and one wider than 100 mm falls back to the 1/6 set in
    // defaultWidthBeforeFit.
    int upToMM;
    double share;
};

const PaperWidthShare kDefaultWidthShares[] = {{39, 2.0 / 3}, {60, 0.5}, {80, 1.0 / 3}, {100, 0.25}};

// Extra modules beside the bars that the painters reserve for digits printed outside.
int reservedModules(EanUpcEncoder::Family family)
{
    // countModules adds these to the EAN/UPC module string's length, so a width sized from the
    // count leaves room for the outside digits.
    switch (family) {
    case EanUpcEncoder::Family::Ean13:
        return 9;
    case EanUpcEncoder::Family::UpcA:
    case EanUpcEncoder::Family::UpcE:
        return 18;
    default:
        return 0;
    }
}

const QRegularExpression &code39Pattern()
{
    // Anchored at both ends, so one character outside the set fails the whole text. An empty text
    // does not match, which is why callers test for empty first. The pattern is built once and
    // reused.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-zA-Z\\-*%$. /+]+\\z"));
    return pattern;
}

QString fitToDigits(const QString &text, int digits)
{
    // Right-aligns the text in a field of n characters padded with '0', then keeps the first n:
    // "123" at 5 gives "00123", and a 15-character text at 13 keeps its first 13 characters.
    return QStringLiteral("%1").arg(text, digits, QLatin1Char('0')).left(digits);
}

Encoder encoderOf(int id)
{
    return BarcodeTypeManager::getInstance().encoderOf(id);
}

bool isLibraryBars(int id)
{
    // These two symbologies are drawn from this item's own bar buffers, so settleGeometry keeps
    // the item at least as wide as their symbol.
    const Encoder encoder = encoderOf(id);
    return encoder == Encoder::Code128 || encoder == Encoder::Code39;
}

} // namespace

BarcodeItem::BarcodeItem(QGraphicsItem *parent) : BaseTextBarcode(parent) {}

BarcodeItem::~BarcodeItem() = default;

bool BarcodeItem::hasRejectedCharacters(const QString &text)
{
    // Rejects a line break or any code unit in U+4E00..U+9FA5, the range that refreshContent's
    // error message calls Chinese characters.
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5))
            return true;
    return false;
}

// ---- set-up -----------------------------------------------------------------

void BarcodeItem::initProperty(const BarcodeItemProperty &p)
{
    // Geometry first, then font and symbology values. The change signals are not connected yet, so
    // none of these setters runs a slot.
    setItemtype(p.itemtype);
    setLock(p.lock);
    setItemRotation(p.rotate);
    setX(p.l);
    setY(p.t);
    setZValue(p.zvalue);

    setFirstcreate(p.firstcreate);
    setFontfamily(p.fontfamily);
    setFontsize(p.fontsize);
    setFontbold(p.fontbold);
    setFontitalic(p.fontitalic);
    setFontunderline(p.fontunderline);
    setFontstrikeout(p.fontstrikeout);
    setBarcodetype(p.barcodetype);
    setTextposition(p.textposition);
    setAlignment(p.alignment);
    setUcc(p.ucc != 0);
    setCharacterset(p.characterset);
    setMaskcontent(p.maskcontent);
    setMaskcharacter(p.maskcharacter);
    setAddbarcode(p.addbarcode);
    setHidelanding(p.hidelanding);
    setAddtype(p.addtype);

    // The segment lists come before the text list because recomputedDateTimeTexts reads
    // datasourcelist and the date and time lists.
    setDatasourcelist(p.datasourcelist);
    setKeyinputlist(p.keyinputlist);
    setPromptnamelist(p.promptnamelist);
    setPromptIndexList(p.promptindexlist);
    setCurrentdatalist(p.currentdatalist);
    setAddorsublist(p.addorsublist);
    setRepeatlist(p.repeatlist);
    setIntervallist(p.intervallist);
    setMemorylist(p.memorylist);
    setDateformatlist(p.dateformatlist);
    setYearlist(p.yearlist);
    setMonthlist(p.monthlist);
    setDaylist(p.daylist);
    setTimeformatlist(p.timeformatlist);
    setHourlist(p.hourlist);
    setMinutelist(p.minutelist);
    setSecondlist(p.secondlist);
    // A label always shows today's date and the time of its opening: the item
    // takes those texts first, so it is never sized for the ones saved.
    setTextlist(recomputedDateTimeTexts(p.textlist, ownSegmentLists(), true, true));

    // Width and height are taken as saved. fitSizeToSymbol at the end only grows them to the
    // minimum or snaps them to the symbol when a density is set.
    setW(p.w);
    setH(p.h);
    setTextOffset(p.textoffset);
    setSubtype(p.subtype);
    setDensity(p.density);
    setCheckCode(p.checkcode);
    setBearerBar(p.bearerbar);
    setThickness(p.thickness);
    setQuietZone(p.quietzone);
    setShareFieldNameList(p.sharefieldnamelist);

    m_savedPropertyNames = kPersistedNames;

    // Seeds the series list with the loaded texts. dataSourceListChangedSlot takes a kind 2
    // segment's text from this list.
    setSeriestextlist(textlist());
    // Setting the text clears the flag; a new item from the tool keeps it
    // until its first content change.
    setFirstcreate(p.firstcreate);

    // Connected only after every property is set, so none of the slots runs while saved values are
    // loaded.
    connectOwnSignals();

    // refreshContent, refreshZintImage and settleGeometry return early until this flag is set, so
    // the first encoding happens here with every value in place.
    m_initialised = true;
    refreshContent();
    refreshZintImage();
    if (!m_density.isEmpty())
        fitSizeToSymbol();
}

// Every connection is from this item to itself. Calling this a second time would run each slot
// twice per change.
void BarcodeItem::connectOwnSignals()
{
    connect(this, &BaseTextBarcode::fontfamilyChanged, this, &BarcodeItem::fontFamilyChangedSlot);
    connect(this, &BaseTextBarcode::fontsizeChanged, this, &BarcodeItem::fontSizeChangedSlot);
    connect(this, &BaseTextBarcode::fontboldChanged, this, &BarcodeItem::fontBoldChangedSlot);
    connect(this, &BaseTextBarcode::fontitalicChanged, this, &BarcodeItem::fontItalicChangedSlot);
    connect(this, &BaseTextBarcode::fontunderlineChanged, this, &BarcodeItem::fontUnderlineChangedSlot);
    connect(this, &BaseTextBarcode::fontstrikeoutChanged, this, &BarcodeItem::fontStrikeoutChangedSlot);
    connect(this, &BarcodeItem::barcodetypeChanged, this, &BarcodeItem::barcodetypeChangedSlot);
    connect(this, &BarcodeItem::textOffsetChanged, this, &BarcodeItem::textOffsetChangedSlot);
    connect(this, &BaseTextBarcode::textlistChanged, this, &BarcodeItem::textListChangedSlot);
    connect(this, &BaseTextBarcode::datasourcelistChanged, this, &BarcodeItem::dataSourceListChangedSlot);
    connect(this, &BaseTextBarcode::currentdatalistChanged, this, &BarcodeItem::currentDataListChangedSlot);
    connect(this, &BaseTextBarcode::addorsublistChanged, this, &BarcodeItem::addOrSubListChangedSlot);
    connect(this, &BaseTextBarcode::intervallistChanged, this, &BarcodeItem::intervalListChangedSlot);
    connect(this, &BaseTextBarcode::repeatlistChanged, this, &BarcodeItem::repeatListChangedSlot);
    connect(this, &BaseTextBarcode::dateformatlistChanged, this, &BarcodeItem::dateFormatListChangedSlot);
    connect(this, &BaseTextBarcode::yearlistChanged, this, &BarcodeItem::yearListChangedSlot);
    connect(this, &BaseTextBarcode::monthlistChanged, this, &BarcodeItem::monthListChangedSlot);
    connect(this, &BaseTextBarcode::daylistChanged, this, &BarcodeItem::dayListChangedSlot);
    connect(this, &BaseTextBarcode::timeformatlistChanged, this, &BarcodeItem::timeFormatListChangedSlot);
    connect(this, &BaseTextBarcode::hourlistChanged, this, &BarcodeItem::hourListChangedSlot);
    connect(this, &BaseTextBarcode::minutelistChanged, this, &BarcodeItem::minuteListChangedSlot);
    connect(this, &BaseTextBarcode::secondlistChanged, this, &BarcodeItem::secondListChangedSlot);
    connect(this, &BarcodeItem::densityChanged, this, &BarcodeItem::densityChangedSlot);
    connect(this, &BarcodeItem::checkCodeChanged, this, &BarcodeItem::checkCodeChangedSlot);
    connect(this, &BarcodeItem::bearerBarChanged, this, &BarcodeItem::bearerBarChangedSlot);
    connect(this, &BarcodeItem::thicknessChanged, this, &BarcodeItem::thicknessChangedSlot);
    connect(this, &BarcodeItem::quietZoneChanged, this, &BarcodeItem::quietZoneChangedSlot);
    connect(this, &BaseTextBarcode::sharefiedldlistNameChanged, this,
            &BarcodeItem::sharefiedldlistNameChangedSlot);
    // Whatever sets the width, the bars keep their narrow bar within it.
    connect(this, &BaseItem::wChanged, this, &BarcodeItem::widthChangedSlot);
}

// ---- properties -------------------------------------------------------------

void BarcodeItem::setTextposition(int value)
{
    // Each setter below returns without emitting when the value is unchanged, so slots run only on
    // real changes.
    if (m_textposition == value)
        return;
    m_textposition = value;
    emit textpositionChanged(value);
}

void BarcodeItem::setBarcodetype(int value)
{
    if (m_barcodetype == value)
        return;
    // A variant id also names the item's subtype, and any other id clears it. The subtype is set
    // before the id is stored and before barcodetypeChanged is emitted, so listeners see both
    // values together.
    const bool variant =
        std::find(std::begin(kVariantIds), std::end(kVariantIds), value) != std::end(kVariantIds);
    setSubtype(variant ? BarcodeTypeManager::getInstance().getTypeName(value) : QString());
    m_barcodetype = value;
    emit barcodetypeChanged(value);
}

void BarcodeItem::setAlignment(int value)
{
    if (m_alignment == value)
        return;
    m_alignment = value;
    emit alignmentChanged(value);
}

void BarcodeItem::setTextOffset(double value)
{
    if (m_textoffset == value)
        return;
    // The slot grows the item by the change, so the signal carries it.
    const double change = value - m_textoffset;
    m_textoffset = value;
    emit textOffsetChanged(change);
}

void BarcodeItem::setSubtype(const QString &value)
{
    if (m_subtype == value)
        return;
    m_subtype = value;
    emit subtypeChanged(value);
}

void BarcodeItem::setDensity(const QString &value)
{
    if (m_density == value)
        return;
    m_density = value;
    emit densityChanged(value);
}

void BarcodeItem::setCheckCode(int value)
{
    if (m_checkcode == value)
        return;
    m_checkcode = value;
    emit checkCodeChanged(value);
}

void BarcodeItem::setBearerBar(int value)
{
    if (m_bearerbar == value)
        return;
    m_bearerbar = value;
    emit bearerBarChanged(value);
}

void BarcodeItem::setThickness(int value)
{
    if (m_thickness == value)
        return;
    m_thickness = value;
    emit thicknessChanged(value);
}

void BarcodeItem::setQuietZone(int value)
{
    if (m_quietzone == value)
        return;
    m_quietzone = value;
    emit quietZoneChanged(value);
}

// ---- content ----------------------------------------------------------------

QString BarcodeItem::contentError() const
{
    // Before initProperty finishes, no error is reported. An error found while screening or
    // encoding comes first. Otherwise, a Zint symbology with text but no valid image reports the
    // library's message, or a general one if the library gave none.
    if (!m_initialised)
        return QString();
    if (!m_contentError.isEmpty())
        return m_contentError;
    if (encoderOf(m_barcodetype) == Encoder::Zint && !displayedText().isEmpty() && !m_zintSymbol.isValid())
        return m_zintSymbol.errorText.isEmpty() ? tr("The content cannot be encoded")
                                                : m_zintSymbol.errorText;
    return QString();
}

void BarcodeItem::updateContent()
{
    refreshContent();
}

void BarcodeItem::refreshContent()
{
    if (!m_initialised)
        return;
    // The error is rebuilt on each pass, so corrected text clears a stale message.
    m_contentError.clear();
    QString text = displayedText();
    if (text.isEmpty()) {
        clearContent();
    } else {
        // Rejected text is encoded as empty, so the bars are cleared and the error stays the one
        // shown.
        if (hasRejectedCharacters(text)) {
            m_contentError = tr("Chinese characters and line breaks cannot be encoded");
            text.clear();
        }
        encodeContent(text);
    }
    // Module counting reads the buffers that encodeContent just filled, and settleGeometry sizes
    // from that count, so this order must be kept.
    countModules();
    settleGeometry();
    update();
}

void BarcodeItem::clearContent()
{
    // Leaves every encoder empty. The two library encoders are given empty text so that their
    // buffer lengths, which countModules reads, drop with the content.
    m_encodedText.clear();
    m_checkedText.clear();
    m_moduleString.clear();
    m_itfSourceText.clear();
    m_zintSymbol = ZintSymbol();
    m_code128.createBarcode128(QString(), m_barcodetype);
    m_code39.createBarcode39(QString());
}

void BarcodeItem::encodeContent(const QString &screened)
{
    QString text = screened;
    const int id = m_barcodetype;
    // Records only the first error, and only for non-empty text, then empties text so the encoder
    // below works on nothing.
    const auto reject = [this, &text](const QString &error) {
        if (m_contentError.isEmpty() && !text.isEmpty())
            m_contentError = error;
        text.clear();
    };
    // Defaults to the screened text. The cases below replace it with what each encoder actually
    // carries.
    m_encodedText = text;
    m_checkedText.clear();
    m_moduleString.clear();
    m_itfSourceText.clear();

    switch (encoderOf(id)) {
    case Encoder::EanUpc: {
        const EanUpcEncoder::Result result = EanUpcEncoder::encode(text, id);
        if (!result.error.isEmpty())
            reject(result.error);
        // The checked text and module string are taken from the result even when it reports an
        // error.
        m_checkedText = result.checkedText;
        m_moduleString = result.moduleString;
        break;
    }
    case Encoder::Code128: {
        // The code set's adaptation is what the bars carry and what is printed.
        m_encodedText = VBarcode128::autoCode128String(text, id);
        // A non-zero return is treated as failure. The encoder is then rebuilt from empty text so
        // its buffer matches the cleared content.
        if (m_code128.createBarcode128(m_encodedText, id) != 0 && !text.isEmpty()) {
            reject(tr("Code 128 cannot carry this content"));
            m_encodedText.clear();
            m_code128.createBarcode128(QString(), id);
        }
        break;
    }
    case Encoder::Code39: {
        // On a mismatch, reject empties text, so the upper-cased text below is empty and nothing
        // is encoded.
        if (!text.isEmpty() && !code39Pattern().match(text).hasMatch())
            reject(tr("Code 39 carries only digits, letters, space and - . $ / + % *"));
        // Code 39 has no lower-case letters: they print and scan as capitals.
        m_encodedText = text.toUpper();
        // The encoder reports through skipped how many characters it could not carry. Any count
        // above zero records an error.
        int skipped = 0;
        m_code39.createBarcode39(m_encodedText, &skipped);
        if (skipped > 0)
            reject(tr("Code 39 cannot carry this content"));
        break;
    }
    case Encoder::Itf14: {
        // The text is fitted to 13 digits before checking, so "123" becomes "0000000000123".
        // m_checkcode is passed to createITF14 as a flag, and the encoder's own output string
        // becomes m_encodedText.
        const QString digits = text.isEmpty() ? QString() : fitToDigits(text, 13);
        if (!digits.isEmpty() && !isDigitsOnly(digits)) {
            reject(tr("ITF-14 carries only digits"));
            m_encodedText.clear();
            break;
        }
        // Stays empty for empty input, which countModules and settleGeometry read as no ITF-14
        // symbol.
        m_itfSourceText = digits;
        if (!digits.isEmpty())
            m_itf14.createITF14(digits, m_checkcode != 0);
        m_encodedText = digits.isEmpty() ? QString() : m_itf14.getITF14String();
        break;
    }
    // Other Zint ids pass unchecked. The library reports its own errors through m_zintSymbol in
    // refreshZintImage.
    case Encoder::Zint:
        if (id == kCode93 && !text.isEmpty() && !code39Pattern().match(text).hasMatch()) {
            reject(tr("Code 93 carries only digits, letters, space and - . $ / + % *"));
            m_encodedText.clear();
        }
        break;
    default:
        break;
    }
}

void BarcodeItem::countModules()
{
    const int id = m_barcodetype;
    // Only the four encoders with their own buffers give a count. Zint and any other encoder get
    // 0, for which symbolWidthMM and densityForWidth return nothing.
    switch (encoderOf(id)) {
    case Encoder::Code128:
        m_moduleCount = m_code128.getBarcodeBufLen();
        break;
    case Encoder::Code39:
        m_moduleCount = m_code39.getBarcodeBufLen();
        break;
    case Encoder::Itf14:
        m_moduleCount = m_itfSourceText.isEmpty() ? 0 : m_itf14.getBarcodeBufLen();
        break;
    case Encoder::EanUpc:
        m_moduleCount = int(m_moduleString.size()) + reservedModules(EanUpcEncoder::familyOf(id));
        break;
    default:
        m_moduleCount = 0;
        break;
    }
}

// Tells whether widths can be derived from modules. densityChangedSlot and acceptWidthChange skip
// density handling when they cannot.
bool BarcodeItem::hasModuleCount() const
{
    switch (encoderOf(m_barcodetype)) {
    case Encoder::Code128:
    case Encoder::Code39:
    case Encoder::Itf14:
    case Encoder::EanUpc:
        return true;
    default:
        return false;
    }
}

void BarcodeItem::refreshZintImage()
{
    if (!m_initialised)
        return;
    // Non-Zint ids and empty or rejected content leave an empty symbol, which contentError reads
    // as nothing to report.
    if (encoderOf(m_barcodetype) != Encoder::Zint || displayedText().isEmpty() || !m_contentError.isEmpty() ||
        m_encodedText.isEmpty()) {
        m_zintSymbol = ZintSymbol();
        update();
        return;
    }
    ZintRequest request;
    request.symbology = m_barcodetype;
    request.data = m_encodedText.toUtf8();
    // A job's code check keeps what it encoded; its drawing takes it.
    const QByteArray key = "bar:" + QByteArray::number(request.symbology) + ':' + request.data;
    CodeSymbolStore *store = CodeSymbolStore::active();
    const CodeSymbolStore::Role role = CodeSymbolStore::activeRole();
    std::any stored;
    {
        // The mutex covers the store lookup, the encoding and the replacement of m_zintSymbol.
        QMutexLocker locker(&m_zintMutex);
        // Under the Take role, a stored entry is used when present and holding a ZintSymbol.
        // Otherwise the symbol is encoded here and the encoding counted.
        if (store && role == CodeSymbolStore::Take && store->take(key, &stored) &&
            std::any_cast<ZintSymbol>(&stored)) {
            m_zintSymbol = std::any_cast<ZintSymbol>(stored);
        } else {
            CodeSymbolStore::countEncode();
            m_zintSymbol = ZintBridge::encode(request);
            if (store && role == CodeSymbolStore::Keep && m_zintSymbol.isValid())
                store->keep(key, m_zintSymbol,
                            m_zintSymbol.image.sizeInBytes() + qint64(m_zintSymbol.rows) * m_zintSymbol.columns / 8);
        }
    }
    update();
}

// ---- sizes ------------------------------------------------------------------

double BarcodeItem::paperPrinterDpi() const
{
    const QObject *paper = getPaperItem();
    const int dpi = paper ? paper->property("printerdpi").toInt() : 0;
    // A missing paper or a non-positive printerdpi falls back to 203.
    return dpi > 0 ? dpi : 203;
}

QString BarcodeItem::paperVersion() const
{
    const QObject *paper = getPaperItem();
    return paper ? paper->property("version").toString() : QString();
}

QFont BarcodeItem::itemFont() const
{
    return textFont(fontsize());
}

int BarcodeItem::alignmentFlags() const
{
    // Alignment 0 is left, 2 right and 3 justify. Both 1 and any other value centre the text.
    switch (m_alignment) {
    case 0:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 3:
        return Qt::AlignJustify | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

double BarcodeItem::styledTextWidth(const QString &text, int flags) const
{
    const QFontMetrics metrics(itemFont());
    // Measures the text through the application style's layout, giving the width the style would
    // give it under these flags.
    return QApplication::style()->itemTextRect(metrics, QRect(), flags, true, text).width();
}

double BarcodeItem::styledTextHeight(const QString &text) const
{
    const QFontMetrics metrics(itemFont());
    return QApplication::style()
        ->itemTextRect(metrics, QRect(), Qt::AlignLeft | Qt::AlignVCenter, true, text)
        .height();
}

double BarcodeItem::symbolWidthMM(const QString &density, int id) const
{
    // Gives 0 for an id other than the current one or when nothing was counted. Otherwise it gives
    // modules times the narrow bar, so 95 modules at 0.33 mm give 31.35 mm.
    if (id != m_barcodetype || m_moduleCount == 0)
        return 0;
    return m_moduleCount * density.toDouble();
}

double BarcodeItem::itf14MarginsMM(const QString &density, bool withTopBottomBearer) const
{
    const double narrow = density.toDouble();
    // Bearer mode 1 adds thickness and quiet zone on both sides, so a 0.25 mm bar, thickness 5 and
    // quiet zone 10 give 2 × 0.25 × 15 = 7.5 mm. Mode 2 adds only the quiet zones, and only when
    // the caller asks for them.
    if (m_bearerbar == 1)
        return 2 * narrow * (m_thickness + m_quietzone);
    if (m_bearerbar == 2 && withTopBottomBearer)
        return 2 * narrow * m_quietzone;
    return 0;
}

QString BarcodeItem::densityForWidth(double width, int id) const
{
    if (id != m_barcodetype || m_moduleCount == 0)
        return QString();
    // The pixel width becomes mm at the paper's dpi. For ITF-14, the margins, computed with the
    // current density rather than the proposed one, are removed before dividing by the module
    // count.
    double mm = UnitConversion::pixelToMM(width, paperDpi());
    if (encoderOf(id) == Encoder::Itf14)
        mm -= itf14MarginsMM(m_density, false);
    // The exact narrow bar, to five decimals, is replaced by the nearest density available at the
    // printer's dpi.
    const QString narrow = QString::number(mm / m_moduleCount, 'f', 5);
    return BarcodeTypeManager::getInstance().getNearestDensity(narrow,
                                                               NumberGuard::truncated(paperPrinterDpi()));
}

QSizeF BarcodeItem::getMinimumSize() const
{
    const double dpi = paperDpi();
    const int id = m_barcodetype;
    const QString text = displayedText();
    const QFontMetricsF metrics(itemFont());
    double width = metrics.horizontalAdvance(text);
    double extra = 0;
    // With a density set, the minimum width is the symbol at the narrowest density the printer
    // offers. Otherwise it is the text width, or, for ids in the ratio table, the fitted text
    // widened by its ratio.
    if (!m_density.isEmpty()) {
        const QString narrowest =
            BarcodeTypeManager::getInstance().getDensity(0, NumberGuard::truncated(paperPrinterDpi()));
        width = UnitConversion::mmToPixel(symbolWidthMM(narrowest, id), dpi);
    } else {
        for (const MinimumWidthRatio &ratio : kMinimumWidthRatios)
            if (ratio.id == id)
                width = metrics.horizontalAdvance(fitToDigits(text, ratio.digits)) * ratio.numerator /
                        ratio.denominator;
    }
    // ITF-14 overrides both: the width is that of 14 digits, and bearers, when on, add their two
    // thicknesses to the height rather than the width.
    if (encoderOf(id) == Encoder::Itf14) {
        width = metrics.horizontalAdvance(fitToDigits(text, 14));
        if (m_bearerbar != 0)
            extra = 2 * UnitConversion::mmToPixel(m_density.toDouble() * m_thickness, dpi);
    }
    // Text position 2 leaves no room for text. The height adds one item-mm unit for the bars, the
    // text, any bearers and the text offset.
    const double textHeight = m_textposition != 2 ? styledTextHeight(text.trimmed()) : 0;
    const double height = UnitConversion::itemMMToPixel(1, dpi) + textHeight + extra +
                          UnitConversion::mmToPixel(m_textoffset, dpi);
    return QSizeF(width, height);
}

double BarcodeItem::defaultWidthBeforeFit() const
{
    const QObject *paper = getPaperItem();
    const int paperWidth = paper ? NumberGuard::truncated(paper->property("w").toDouble()) : 0;
    const double parentWidth = parentItem() ? parentItem()->boundingRect().width() : 0;
    // The share falls back to one sixth for paper wider than the table. For example, a 50 mm paper
    // under a 400 px parent gives 200 px, unless the minimum width is larger.
    double share = 1.0 / 6;
    for (const PaperWidthShare &entry : kDefaultWidthShares) {
        if (paperWidth <= entry.upToMM) {
            share = entry.share;
            break;
        }
    }
    return std::max(parentWidth * share, getMinimumSize().width());
}

QSizeF BarcodeItem::getDefaultSize() const
{
    const double dpi = paperDpi();
    double width = defaultWidthBeforeFit();
    // The height is at least ten item-mm units, or the minimum height if that is greater.
    const double height = std::max(UnitConversion::itemMMToPixel(10, dpi), getMinimumSize().height());
    const QString density = densityForWidth(width, m_barcodetype);
    // When a density is found, the width snaps to whole modules at that density, plus the ITF-14
    // margins, instead of the paper share.
    if (!density.isEmpty()) {
        width = UnitConversion::mmToPixel(symbolWidthMM(density, m_barcodetype), dpi);
        if (encoderOf(m_barcodetype) == Encoder::Itf14)
            width += UnitConversion::mmToPixel(itf14MarginsMM(density, false), dpi);
    }
    return QSizeF(width, height);
}

QString BarcodeItem::defaultDensity() const
{
    return densityForWidth(defaultWidthBeforeFit(), m_barcodetype);
}

void BarcodeItem::applyDefaultSize()
{
    const QSizeF size = getDefaultSize();
    // The density comes from the same pre-fit width that getDefaultSize used, so size and density
    // describe one symbol.
    const QString density = defaultDensity();
    if (!density.isEmpty())
        setDensity(density);
    setW(size.width());
    setH(size.height());
}

bool BarcodeItem::acceptWidthChange(double currentWidth, double change)
{
    // Without a density or a module count, any width is accepted as it is.
    if (m_density.isEmpty() || !hasModuleCount())
        return true;
    const QString proposed = densityForWidth(currentWidth + change, m_barcodetype);
    if (proposed == m_density) {
        // Whole modules at the unchanged narrow bar: the drag stops here.
        if (m_moduleCount != 0)
            setW(UnitConversion::mmToPixel(m_density.toDouble(), paperDpi()) * m_moduleCount);
        return false;
    }
    // A different density is stored and the caller applies the width change. densityChangedSlot
    // then sets the width to whole modules at the new density.
    setDensity(proposed);
    return true;
}

void BarcodeItem::fitSizeToSymbol()
{
    const double dpi = paperDpi();
    const QSizeF minimum = getMinimumSize();
    // First grows the item to its minimum size in both directions.
    if (w() < minimum.width())
        setW(minimum.width());
    if (h() < minimum.height())
        setH(minimum.height());
    // Content that does not encode keeps the item's width, so its mark stays readable.
    const double symbol = UnitConversion::mmToPixel(symbolWidthMM(m_density, m_barcodetype), dpi);
    if (symbol == 0 || !isContentValid())
        return;
    switch (encoderOf(m_barcodetype)) {
    case Encoder::Code128:
    case Encoder::Code39:
        // For the library bars the width is snapped only when the symbol fits within the minimum.
        // A wider symbol is handled by settleGeometry.
        if (symbol <= minimum.width())
            setW(minimum.width());
        break;
    case Encoder::EanUpc:
        setW(std::max(symbol, minimum.width()));
        break;
    case Encoder::Itf14:
        // ITF-14 adds its margins, with the top and bottom bearers counted.
        setW(std::max(symbol + UnitConversion::mmToPixel(itf14MarginsMM(m_density, true), dpi),
                      minimum.width()));
        break;
    default:
        break;
    }
}

void BarcodeItem::settleGeometry()
{
    // setW emits wChanged, which runs widthChangedSlot and so this method again. m_settling stops
    // that nesting.
    if (m_settling || !m_initialised)
        return;
    m_settling = true;
    const double dpi = paperDpi();
    const int id = m_barcodetype;
    const double symbol = UnitConversion::mmToPixel(symbolWidthMM(m_density, id), dpi);
    // The library bars never leave the item narrower than their symbol. Automatic Code 128 then
    // takes the larger of symbol and printed-text width, so it can also narrow to that value.
    if (isLibraryBars(id) && symbol != 0) {
        if (symbol > w())
            setW(symbol);
        if (id == kCode128Automatic)
            setW(std::max(symbol, styledTextWidth(m_encodedText, alignmentFlags())));
    }
    if (encoderOf(id) == Encoder::Itf14) {
        const double margins = UnitConversion::mmToPixel(itf14MarginsMM(m_density, true), dpi);
        // With content and margins, the ITF-14 width is set to exactly the symbol plus margins,
        // whatever it was before.
        if (!m_itfSourceText.isEmpty() && symbol != 0 && margins > 0)
            setW(symbol + margins);
        if (m_bearerbar != 0) {
            // With bearers, the height must hold both bearers, one item-mm unit of bars, and the
            // text unless position 2 hides it.
            const double bearers = 2 * UnitConversion::mmToPixel(m_density.toDouble() * m_thickness, dpi);
            const double text = m_textposition != 2 ? styledTextHeight(m_encodedText) : 0;
            const double needed = bearers + UnitConversion::itemMMToPixel(1, dpi) + text;
            if (h() < needed)
                setH(needed);
        }
    }
    m_settling = false;
}

void BarcodeItem::raiseHeightToMinimum()
{
    const double minimum = getMinimumSize().height();
    if (minimum > h())
        setH(minimum);
}

// ---- painting ---------------------------------------------------------------

void BarcodeItem::paintItem(QPainter *painter, QRectF rect)
{
    // A painter is built for each call and reads this item's current state.
    BarcodePainter(*this).paintScreen(painter, rect);
}

void BarcodeItem::paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM)
{
    BarcodePainter(*this).paintOutput(painter, rect, pixelsPerMM);
}

// ---- reactions --------------------------------------------------------------

void BarcodeItem::refreshPanel(const char *key)
{
    ItemManager::getInstance()->refreshPanelValue(QLatin1String(key));
}

void BarcodeItem::fontFamilyChangedSlot(const QString &)
{
    // A new family can change text width, so the width is refitted as well as the height raised.
    // Other font changes only raise the height.
    fitSizeToSymbol();
    raiseHeightToMinimum();
    refreshContent();
}

void BarcodeItem::fontSizeChangedSlot(double)
{
    raiseHeightToMinimum();
    refreshContent();
}

void BarcodeItem::fontBoldChangedSlot(bool)
{
    raiseHeightToMinimum();
    refreshContent();
}

void BarcodeItem::fontItalicChangedSlot(bool)
{
    raiseHeightToMinimum();
    refreshContent();
}

void BarcodeItem::fontUnderlineChangedSlot(bool)
{
    raiseHeightToMinimum();
    refreshContent();
}

void BarcodeItem::fontStrikeoutChangedSlot(bool)
{
    raiseHeightToMinimum();
    refreshContent();
}

void BarcodeItem::barcodetypeChangedSlot(int id)
{
    // Choosing ITF-14 fills any zero setting with a working value: check code 1, bearer mode 1,
    // thickness 5 and quiet zone 10. Each of these setters emits, and its slot re-encodes.
    if (encoderOf(id) == Encoder::Itf14) {
        if (m_checkcode == 0)
            setCheckCode(1);
        if (m_bearerbar == 0)
            setBearerBar(1);
        if (m_thickness == 0)
            setThickness(5);
        if (m_quietzone == 0)
            setQuietZone(10);
    }
    // Sized from the new symbology's modules, not the previous one's.
    refreshContent();
    refreshZintImage();
    fitSizeToSymbol();
    // Reapplies the current density so the width becomes whole modules of the new symbol.
    densityChangedSlot(m_density);
}

void BarcodeItem::textOffsetChangedSlot(double change)
{
    // The offset moves only text that is shown, so position 2 leaves the height alone.
    if (m_textposition != 2)
        setH(h() + UnitConversion::mmToPixel(change, paperDpi()));
    refreshContent();
}

void BarcodeItem::textListChangedSlot(const QStringList &texts)
{
    const QList<int> kinds = datasourcelist();
    // A segment of kind 2 changes the preview whenever the texts change.
    if (kinds.contains(2))
        refreshPanel("preview");
    // Any text change ends the first-create state.
    setFirstcreate(false);
    refreshContent();
    refreshZintImage();
    // Repeats refreshContent's screening: rejected or empty content does not refit the item.
    QString text = texts.join(QString());
    if (hasRejectedCharacters(text))
        text.clear();
    if (!text.isEmpty())
        fitSizeToSymbol();
    // The fixed code sets keep room for the printed text beside the bars.
    if (m_barcodetype >= 500 && m_barcodetype <= 503) {
        const double symbol = UnitConversion::mmToPixel(symbolWidthMM(m_density, m_barcodetype), paperDpi());
        if (symbol > 0)
            setW(std::max(symbol, styledTextWidth(m_encodedText.trimmed(), alignmentFlags())));
    }
}

void BarcodeItem::dataSourceListChangedSlot(const QList<int> &kinds)
{
    QStringList texts = textlist();
    const QStringList columns = currentdatalist();
    const int current = currentindex();
    for (int i = 0; i < kinds.size(); ++i) {
        // Only the current segment is refilled, and only when it is of kind 1 and both lists have
        // one entry per segment. It takes its column's value for the database's current id, or
        // empty text if no column is named.
        if (kinds.at(i) != 1 || i != current || texts.size() != kinds.size() ||
            columns.size() != kinds.size())
            continue;
        const QString column = columns.at(i);
        texts[i] = column.isEmpty() ? QString()
                                    : DataController::instance()->getCurrentText(
                                          DatabaseManager::instance()->getCurrentId(), column);
    }
    // Date and time segments are recomputed in the same pass.
    texts = recomputedDateTimeTexts(texts, ownSegmentLists(), true, true);
    // A current segment of kind 2 shows its series value. Missing series entries up to that
    // segment are filled with "001" and stored back.
    if (current >= 0 && current < kinds.size() && kinds.at(current) == 2) {
        QStringList series = seriestextlist();
        while (series.size() <= current)
            series.append(QStringLiteral("001"));
        if (current < texts.size())
            texts[current] = series.at(current);
        setSeriestextlist(series);
    }
    setTextlist(texts);
    refreshContent();
}

void BarcodeItem::currentDataListChangedSlot(const QStringList &) {}

// Stepping settings only change what the preview and text-list panels show.
void BarcodeItem::addOrSubListChangedSlot(const QList<int> &)
{
    refreshPanel("preview");
    refreshPanel("textlist");
}

void BarcodeItem::intervalListChangedSlot(const QList<int> &)
{
    refreshPanel("preview");
    refreshPanel("textlist");
}

void BarcodeItem::repeatListChangedSlot(const QList<int> &values)
{
    QList<int> repeats = values;
    // A repeat of 0 is stored as 1, so {0, 3} becomes {1, 3}.
    std::replace(repeats.begin(), repeats.end(), 0, 1);
    setRepeatlist(repeats);
    refreshPanel("preview");
    refreshPanel("textlist");
}

BarcodeItem::SegmentLists BarcodeItem::ownSegmentLists() const
{
    return SegmentLists{dateformatlist(), yearlist(), monthlist(),  daylist(),
                        timeformatlist(), hourlist(), minutelist(), secondlist()};
}

QStringList BarcodeItem::recomputedDateTimeTexts(const QStringList &texts, const SegmentLists &lists,
                                                 bool dates, bool times) const
{
    // The texts pass through one or both SegmentTexts passes, each given the data source kinds,
    // its four lists and the paper's version.
    QStringList result = texts;
    const QString version = paperVersion();
    if (dates)
        result = SegmentTexts::withClockTexts(result, datasourcelist(), SegmentTexts::Date,
                                              {lists.dateformat, lists.year, lists.month, lists.day}, version);
    if (times)
        result = SegmentTexts::withClockTexts(result, datasourcelist(), SegmentTexts::Time,
                                              {lists.timeformat, lists.hour, lists.minute, lists.second}, version);
    return result;
}

void BarcodeItem::applyDateTimeLists(const SegmentLists &lists, bool dates)
{
    // Only the changed half is recomputed: dates for the four date lists, times for the four time
    // lists.
    setTextlist(recomputedDateTimeTexts(textlist(), lists, dates, !dates));
    refreshPanel("textlist");
}

void BarcodeItem::dateFormatListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), true);
}

void BarcodeItem::yearListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), true);
}

void BarcodeItem::monthListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), true);
}

void BarcodeItem::dayListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), true);
}

void BarcodeItem::timeFormatListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), false);
}

void BarcodeItem::hourListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), false);
}

void BarcodeItem::minuteListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), false);
}

void BarcodeItem::secondListChangedSlot(const QList<int> &)
{
    applyDateTimeLists(ownSegmentLists(), false);
}

void BarcodeItem::densityChangedSlot(const QString &density)
{
    // Skipped when no density is set or the symbology has no module count.
    if (density.isEmpty() || !hasModuleCount())
        return;
    const double dpi = paperDpi();
    // With valid content, the width becomes the count times the narrow bar in pixels, plus the
    // ITF-14 margins without top and bottom bearers. For example, 95 modules at 2.6 px each give
    // 247 px.
    if (m_moduleCount != 0 && isContentValid()) {
        double width = m_moduleCount * UnitConversion::mmToPixel(density.toDouble(), dpi);
        if (encoderOf(m_barcodetype) == Encoder::Itf14)
            width += UnitConversion::mmToPixel(itf14MarginsMM(density, false), dpi);
        if (width != w())
            setW(width);
    }
    refreshContent();
}

void BarcodeItem::checkCodeChangedSlot(int)
{
    refreshContent();
}

void BarcodeItem::bearerBarChangedSlot(int)
{
    // Bearers change the minimum size and the margins, so the item is refitted before re-encoding.
    fitSizeToSymbol();
    refreshContent();
}

void BarcodeItem::thicknessChangedSlot(int)
{
    refreshContent();
}

void BarcodeItem::quietZoneChangedSlot(int)
{
    refreshContent();
}

void BarcodeItem::sharefiedldlistNameChangedSlot(const QStringList &names)
{
    updateShareFieldDataSource(names);
}

void BarcodeItem::widthChangedSlot(double)
{
    // Every width change, from any source, passes through settleGeometry.
    settleGeometry();
}
