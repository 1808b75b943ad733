/*
 * Turns the item's text into a two-dimensional symbol and keeps its size in whole modules. QR Code
 * and PDF417 come from the item's own encoders as module matrices, and every other type comes from
 * zint as an image. Setters only store values until initProperty marks the item initialised. After
 * that, encodeSymbol builds the input from type, text and the QR settings, does nothing when that
 * input is unchanged, and otherwise takes the symbol from an active CodeSymbolStore or encodes it
 * and offers it back. The slots rewrite segment texts, re-encode and snap the size. Print painting
 * shares a mutex with encoding.
 */
#include "QRCodeItem.h"

#include "BarcodeTypeManager.h"
#include "CodeSymbolStore.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "ItemManager.h"
#include "ModuleMatrixPainter.h"
#include "SegmentTexts.h"
#include "UnitConversion.h"
#include "ZintBridge.h"

#include <QMutexLocker>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <zint.h>

namespace {

// The names under which the document keeps the item, in its order.
// clang-format off
const char *const kSavedPropertyNames[] = {
    "itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate",
    "qrcodetype", "ucc", "characterset", "maskcontent", "maskcharacter", "addbarcode", "hidelanding",
    "addtype",
    "textlist", "datasource", "currentdata", "addorsub", "repeat", "interval", "memory",
    "dateformat", "year", "month", "day", "timeformat", "hour", "minute", "second",
    "density", "level", "symbolversion", "encodemode"};
// clang-format on

constexpr int kSerialSegment = 2;
// The source kinds this file treats specially: a data segment takes its text from the current
// record's column, and a serial segment takes its text from seriestextlist.
constexpr int kDataSegment = 1;

// Asks ItemManager to show the current value of the panel field named key.
void refreshPanel(const char *key)
{
    ItemManager::getInstance()->refreshPanelValue(QLatin1String(key));
}

} // namespace

// encodeSymbol compares with this to skip re-encoding, so a field left out here would let a change
// of it go unencoded.
bool QRCodeItem::EncodingInput::operator==(const EncodingInput &other) const
{
    return type == other.type && text == other.text && version == other.version && level == other.level &&
           mode == other.mode;
}

// Nothing is encoded here; the symbol appears only once initProperty has set m_initialised.
QRCodeItem::QRCodeItem(QGraphicsItem *parent) : BaseTextBarcode(parent) {}

// Frees the QR and PDF417 results the item owns and drops the zint image.
QRCodeItem::~QRCodeItem()
{
    releaseSymbols();
}

// ---- set-up -------------------------------------------------------------------

void QRCodeItem::initProperty(const QRCodeItemProperty &property)
{
    // The change signals are not connected yet and m_initialised is still false, so none of these
    // setters reaches a slot or encodes; setQrcodetype's updateContent returns at once.
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setPos(property.l, property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    setFirstcreate(property.firstcreate);
    setQrcodetype(property.qrcodetype);
    setUcc(property.ucc);
    setCharacterset(property.characterset);
    setMaskcontent(property.maskcontent);
    setMaskcharacter(property.maskcharacter);
    setAddbarcode(property.addbarcode);
    setHidelanding(property.hidelanding);
    setAddtype(property.addtype);
    setTextlist(property.textlist);
    setDatasourcelist(property.datasourcelist);
    setKeyinputlist(property.keyinputlist);
    setPromptnamelist(property.promptnamelist);
    setPromptIndexList(property.promptindexlist);
    setCurrentdatalist(property.currentdatalist);
    setAddorsublist(property.addorsublist);
    setRepeatlist(property.repeatlist);
    setIntervallist(property.intervallist);
    setMemorylist(property.memorylist);
    setDateformatlist(property.dateformatlist);
    setYearlist(property.yearlist);
    setMonthlist(property.monthlist);
    setDaylist(property.daylist);
    setTimeformatlist(property.timeformatlist);
    setHourlist(property.hourlist);
    setMinutelist(property.minutelist);
    setSecondlist(property.secondlist);
    setDensity(property.density);
    setLevel(property.level);
    setSymbolVersion(property.symbolversion);
    setEncodeMode(property.encodemode);
    setShareFieldNameList(property.sharefieldnamelist);

    // Kept in the same order as the table, which is the order the document writes them.
    m_savedPropertyNames =
        QList<const char *>(std::begin(kSavedPropertyNames), std::end(kSavedPropertyNames));

    // Dates and times show today's values, whatever the record was saved with.
    const QString version = paperVersion();
    // The same texts go into seriestextlist, so a serial segment starts from the value it was
    // saved with.
    const QStringList texts = SegmentTexts::withTodaysClockTexts(property, version);
    setTextlist(texts);
    setSeriestextlist(texts);

    // Connected only after the setters, so loading a record snaps no size and rewrites no text.
    connectOwnSignals();
    // The setters above only stored: the symbol is made once, from the whole record.
    m_initialised = true;
    encodeSymbol();
}

void QRCodeItem::connectOwnSignals()
{
    connect(this, &QRCodeItem::qrcodetypeChanged, this, &QRCodeItem::qrcodetypeChangedSlot);
    connect(this, &BaseTextBarcode::textlistChanged, this, &QRCodeItem::textListChangedSlot);
    connect(this, &BaseTextBarcode::datasourcelistChanged, this, &QRCodeItem::dataSourceListChangedSlot);
    connect(this, &BaseTextBarcode::currentdatalistChanged, this, &QRCodeItem::currentDataListChangedSlot);
    connect(this, &BaseTextBarcode::addorsublistChanged, this, &QRCodeItem::addOrSubListChangedSlot);
    connect(this, &BaseTextBarcode::repeatlistChanged, this, &QRCodeItem::repeatListChangedSlot);
    connect(this, &BaseTextBarcode::intervallistChanged, this, &QRCodeItem::intervalListChangedSlot);
    connect(this, &BaseTextBarcode::dateformatlistChanged, this, &QRCodeItem::dateFormatListChangedSlot);
    connect(this, &BaseTextBarcode::yearlistChanged, this, &QRCodeItem::yearListChangedSlot);
    connect(this, &BaseTextBarcode::monthlistChanged, this, &QRCodeItem::monthListChangedSlot);
    connect(this, &BaseTextBarcode::daylistChanged, this, &QRCodeItem::dayListChangedSlot);
    connect(this, &BaseTextBarcode::timeformatlistChanged, this, &QRCodeItem::timeFormatListChangedSlot);
    connect(this, &BaseTextBarcode::hourlistChanged, this, &QRCodeItem::hourListChangedSlot);
    connect(this, &BaseTextBarcode::minutelistChanged, this, &QRCodeItem::minuteListChangedSlot);
    connect(this, &BaseTextBarcode::secondlistChanged, this, &QRCodeItem::secondListChangedSlot);
    connect(this, &QRCodeItem::densityChanged, this, &QRCodeItem::densityChangedSlot);
    connect(this, &QRCodeItem::levelChanged, this, &QRCodeItem::levelChangedSlot);
    connect(this, &QRCodeItem::symbolVersionChanged, this, &QRCodeItem::symbolVersionChangedSlot);
    connect(this, &QRCodeItem::encodeModeChanged, this, &QRCodeItem::encodeModeChangedSlot);
    connect(this, &BaseTextBarcode::sharefiedldlistNameChanged, this,
            &QRCodeItem::sharefiedldlistNameChangedSlot);
    // snapToWholeModules itself calls setW and setH, so this slot is entered again from its own
    // setting; that pass computes the same width and height from the same module count and module
    // size.
    connect(this, &BaseItem::wChanged, this, &QRCodeItem::geometryChangedSlot);
    connect(this, &BaseItem::hChanged, this, &QRCodeItem::geometryChangedSlot);
}

// ---- properties ---------------------------------------------------------------

void QRCodeItem::setQrcodetype(int value)
{
    // An unchanged type re-encodes nothing and resizes nothing.
    if (m_qrcodetype == value)
        return;
    m_qrcodetype = value;
    // Encoded first, so that what reacts to the change sizes from the new
    // symbol, not from the one of the type before.
    updateContent();
    emit qrcodetypeChanged(value);
}

void QRCodeItem::setDensity(const QString &value)
{
    // The density is the module size in millimetres as text; an empty one turns module sizing off,
    // because every sizing method returns early on it.
    if (m_density == value)
        return;
    m_density = value;
    emit densityChanged(value);
}

void QRCodeItem::setLevel(int value)
{
    // Out-of-range values are pulled to the nearest end, e.g. -1 becomes 0, before the comparison,
    // so a clamped value equal to the current one emits nothing. The version and mode setters
    // below do the same.
    value = std::clamp(value, 0, VQRCode::kMaxLevel);
    if (m_level == value)
        return;
    m_level = value;
    emit levelChanged(value);
}

void QRCodeItem::setSymbolVersion(int value)
{
    value = std::clamp(value, 0, VQRCode::kMaxVersion);
    if (m_symbolVersion == value)
        return;
    m_symbolVersion = value;
    emit symbolVersionChanged(value);
}

void QRCodeItem::setEncodeMode(int value)
{
    value = std::clamp(value, 0, VQRCode::kMaxMode);
    if (m_encodeMode == value)
        return;
    m_encodeMode = value;
    emit encodeModeChanged(value);
}

// ---- encoding -----------------------------------------------------------------

QRCodeItem::EncodingInput QRCodeItem::currentInput() const
{
    // Version, level and mode are copied only for QR Code; other types keep the defaults, so
    // changing those settings never re-encodes a PDF417 or zint symbol.
    EncodingInput input;
    input.type = m_qrcodetype;
    input.text = displayedText();
    if (m_qrcodetype == kQRCode) {
        input.version = m_symbolVersion;
        input.level = m_level;
        input.mode = m_encodeMode;
    }
    return input;
}

// The single entry point the slots and setters use; it encodes only when the input differs from
// the last one.
void QRCodeItem::updateContent()
{
    encodeSymbol();
}

// Only types drawn from a zint image are re-encoded here; QR Code and PDF417 results are left as
// they are.
void QRCodeItem::refreshZintImage()
{
    if (m_qrcodetype != kQRCode && m_qrcodetype != kPdf417)
        encodeSymbol();
}

void QRCodeItem::encodeSymbol()
{
    // Before initProperty there is no complete record to encode from.
    if (!m_initialised)
        return;
    const EncodingInput input = currentInput();
    // m_encoded is false until the first pass, so that pass always runs. A failed input counts as
    // encoded too, so the same failing text is not tried again.
    if (m_encoded && input == m_encodedInput)
        return;
    // The same mutex guards paintItemForPrint, so a print paint never meets symbols that are being
    // freed or replaced.
    QMutexLocker locker(&m_symbolMutex);
    // The old symbol goes first, so a text that fails to encode leaves no symbol behind at all.
    releaseSymbols();
    m_contentError.clear();
    // Only a real encode is counted; a symbol taken from the store costs none.
    if (!takeStoredSymbol(input)) {
        CodeSymbolStore::countEncode();
        if (input.type == kQRCode)
            encodeQRCode(input);
        else if (input.type == kPdf417)
            encodePdf417(input);
        else
            encodeWithZint(input);
        // Offered to the store after every real encode; keepSymbol itself refuses failed ones.
        keepSymbol(input);
    }
    // Empty content makes no symbol, and that is no fault of the content.
    if (input.text.isEmpty())
        m_contentError.clear();
    m_encodedInput = input;
    m_encoded = true;
    // Schedules a repaint with the new symbol or warning.
    update();
}

namespace {

// The store's own copies; an item takes a copy of its own, which it frees as
// one it encoded.
QRcode *copyOf(const QRcode &code)
{
    // One byte per module, width by width; the painter reads bit 0 of each byte. Example: width 21
    // copies 441 bytes.
    const size_t size = size_t(code.width) * size_t(code.width);
    auto *copy = new QRcode{code.version, code.width, new unsigned char[size]};
    std::memcpy(copy->data, code.data, size);
    return copy;
}

_pdf417param *copyOf(const _pdf417param &symbol)
{
    // The struct is copied first, then outBits is replaced by a buffer of its own, so the copy
    // never shares bits with the source.
    auto *copy = new _pdf417param(symbol);
    copy->outBits = new unsigned char[size_t(symbol.lenBits)];
    std::memcpy(copy->outBits, symbol.outBits, size_t(symbol.lenBits));
    return copy;
}

using StoredQRcode = std::shared_ptr<const QRcode>;
using StoredPdf417 = std::shared_ptr<const _pdf417param>;

} // namespace

// Example: type 58, version 0, level 1, mode 0 and text "AB" give "2d:58:0:1:0:AB". The four
// numeric fields hold no colon, so keys differ whenever any field differs, and the text comes
// last.
QByteArray QRCodeItem::symbolKey(const EncodingInput &input)
{
    return "2d:" + QByteArray::number(input.type) + ':' + QByteArray::number(input.version) + ':' +
           QByteArray::number(input.level) + ':' + QByteArray::number(input.mode) + ':' + input.text.toUtf8();
}

bool QRCodeItem::takeStoredSymbol(const EncodingInput &input)
{
    // The store is used here only in its Take role; in any other role, or on a miss, the caller
    // encodes.
    CodeSymbolStore *store = CodeSymbolStore::active();
    std::any symbol;
    if (!store || CodeSymbolStore::activeRole() != CodeSymbolStore::Take || !store->take(symbolKey(input), &symbol))
        return false;
    // The item takes its own copy because releaseSymbols frees what it holds; the shared pointer
    // in the store stays the store's.
    if (const auto *code = std::any_cast<StoredQRcode>(&symbol))
        m_qrResult = copyOf(**code);
    else if (const auto *pdf417 = std::any_cast<StoredPdf417>(&symbol))
        m_pdf417Result = copyOf(**pdf417);
    else if (const auto *image = std::any_cast<QImage>(&symbol))
        m_zintImage = *image;
    else
        return false;
    return true;
}

void QRCodeItem::keepSymbol(const EncodingInput &input)
{
    CodeSymbolStore *store = CodeSymbolStore::active();
    // Only successful symbols are kept, in the Keep role only.
    if (!store || CodeSymbolStore::activeRole() != CodeSymbolStore::Keep || !m_contentError.isEmpty())
        return;
    if (m_qrResult) {
        // The deleter frees the store's copy with the encoder's own free routine; the cost given
        // is the module count.
        StoredQRcode code(copyOf(*m_qrResult), [](const QRcode *c) { VQRCode().freeQRCode(const_cast<QRcode *>(c)); });
        store->keep(symbolKey(input), code, qint64(code->width) * code->width);
    } else if (m_pdf417Result) {
        StoredPdf417 symbol(copyOf(*m_pdf417Result),
                            [](const _pdf417param *p) { VPdf417().destroyPdf417(const_cast<_pdf417param *>(p)); });
        // The cost given is the size of the bit buffer in bytes.
        store->keep(symbolKey(input), symbol, symbol->lenBits);
    } else if (!m_zintImage.isNull()) {
        // The cost given is the image's size in bytes.
        store->keep(symbolKey(input), m_zintImage, m_zintImage.sizeInBytes());
    }
}

void QRCodeItem::encodeQRCode(const EncodingInput &input)
{
    // The encoder reads UTF-8 bytes, so non-ASCII text reaches it as multibyte sequences.
    const QByteArray text = input.text.toUtf8();
    m_qrResult = m_qrEncoder.createQRCode(text.constData(), input.version, input.level, input.mode);
    if (m_qrResult)
        return;
    // The level's name is used in the messages below.
    const QString level = BarcodeTypeManager::getInstance().getLevel(input.level);
    // Any failure other than not fitting gets the general message. A version above 0 names that
    // version; with 0 the text is said to be too long at this level.
    if (m_qrEncoder.failure() != VQRCode::DoesNotFit)
        m_contentError = tr("The content cannot be encoded as a QR Code.");
    else if (input.version > 0)
        m_contentError =
            tr("The content does not fit a version %1 QR Code at level %2.").arg(input.version).arg(level);
    else
        m_contentError = tr("The content is too long for a QR Code at level %1.").arg(level);
}

void QRCodeItem::encodePdf417(const EncodingInput &input)
{
    // On failure the encoder's failure value separates content too long from content that cannot
    // be encoded.
    m_pdf417Result = m_pdf417Encoder.createPdf417(input.text);
    if (m_pdf417Result)
        return;
    m_contentError = m_pdf417Encoder.failure() == VPdf417::DoesNotFit
                         ? tr("The content is too long for a PDF417 symbol.")
                         : tr("The content cannot be encoded as a PDF417 symbol.");
}

void QRCodeItem::encodeWithZint(const EncodingInput &input)
{
    ZintRequest request;
    // The item's type number is passed to zint as its symbology.
    request.symbology = input.type;
    request.data = input.text.toUtf8();
    // zint writes the text in the symbology's own character set where it can
    // and marks it as UTF-8 otherwise, so readers get the text back.
    request.inputMode = UNICODE_MODE;
    const ZintSymbol symbol = ZintBridge::encode(request);
    // Only a valid result gives an image; otherwise the message names the type.
    if (symbol.isValid()) {
        m_zintImage = symbol.image;
        return;
    }
    m_contentError = tr("The content cannot be encoded as %1.")
                         .arg(BarcodeTypeManager::getInstance().getTypeName(input.type));
}

void QRCodeItem::releaseSymbols()
{
    // Each pointer is nulled after freeing, so a second call from the destructor or the next
    // encode frees nothing twice.
    m_qrEncoder.freeQRCode(m_qrResult);
    m_qrResult = nullptr;
    m_pdf417Encoder.destroyPdf417(m_pdf417Result);
    m_pdf417Result = nullptr;
    m_zintImage = QImage();
}

QSize QRCodeItem::symbolModules() const
{
    // QR Code is square, width by width; PDF417 is bitColumns by codeRows. Zint types and missing
    // symbols give an empty size, which turns snapping off.
    if (m_qrcodetype == kQRCode && m_qrResult)
        return QSize(m_qrResult->width, m_qrResult->width);
    if (m_qrcodetype == kPdf417 && m_pdf417Result)
        return QSize(m_pdf417Result->bitColumns, m_pdf417Result->codeRows);
    return QSize();
}

// ---- size ---------------------------------------------------------------------

bool QRCodeItem::sizesInModules() const
{
    // Only the two matrix types are sized in modules; zint images stretch to any size.
    return m_qrcodetype == kQRCode || m_qrcodetype == kPdf417;
}

double QRCodeItem::modulePixels() const
{
    // The density in millimetres per module as pixels at the paper's dpi; an empty density reads
    // as 0.
    return UnitConversion::mmToPixel(m_density.toDouble(), paperDpi());
}

int QRCodeItem::printerDpi() const
{
    // 0 when the item sits on no paper.
    const QObject *paper = getPaperItem();
    return paper ? paper->property("printerdpi").toInt() : 0;
}

QString QRCodeItem::paperVersion() const
{
    const QObject *paper = getPaperItem();
    return paper ? paper->property("version").toString() : QString();
}

void QRCodeItem::snapToWholeModules()
{
    // Example: a 25-module QR Code with density 0.5 becomes 12.5 mm square, in pixels.
    const QSize modules = symbolModules();
    if (m_density.isEmpty() || modules.isEmpty())
        return;
    const double module = modulePixels();
    setW(modules.width() * module);
    setH(modules.height() * module);
}

double QRCodeItem::symbolWidthMM(const QString &density, int qrcodetype) const
{
    // 0 when the density is empty or the type asked about is not the current one, since the
    // modules counted are the current symbol's.
    if (density.isEmpty() || qrcodetype != m_qrcodetype)
        return 0;
    return density.toDouble() * symbolModules().width();
}

QString QRCodeItem::densityForWidth(double width, int qrcodetype) const
{
    // Example: a width of 25 mm over 25 columns gives "1.00000", which is then replaced by the
    // nearest density listed for the printer's dpi.
    const int columns = qrcodetype == m_qrcodetype ? symbolModules().width() : 0;
    if (columns <= 0)
        return QString();
    const double mm = UnitConversion::pixelToMM(width, paperDpi());
    const QString perModule = QString::number(mm / columns, 'f', 5);
    return BarcodeTypeManager::getInstance().getNearestDensity(perModule, printerDpi());
}

QSizeF QRCodeItem::getMinimumSize() const
{
    const double dpi = paperDpi();
    // PDF417 needs at least 5 mm of width and the others 1 mm; both need 1 mm of height.
    const double width = m_qrcodetype == kPdf417 ? 5 : 1;
    return QSizeF(UnitConversion::itemMMToPixel(width, dpi), UnitConversion::itemMMToPixel(1, dpi));
}

QRCodeItem::DefaultGeometry QRCodeItem::defaultGeometry() const
{
    // A third of the paper's width, and a third of it as height (a fifteenth for PDF417), but
    // never below the minimum size.
    const double paperWidth = parentItem() ? parentItem()->boundingRect().width() : 0;
    const QSizeF minimum = getMinimumSize();
    const double width = std::max(paperWidth / 3, minimum.width());
    const double height =
        std::max(m_qrcodetype == kPdf417 ? paperWidth / 15 : paperWidth / 3, minimum.height());
    DefaultGeometry geometry{QSizeF(width, height), densityForWidth(width, m_qrcodetype)};
    if (geometry.density.isEmpty())
        return geometry;
    // With a density found, the size becomes whole modules of it and no longer the third of the
    // paper.
    const double module = UnitConversion::mmToPixel(geometry.density.toDouble(), paperDpi());
    const QSize modules = symbolModules();
    geometry.size = QSizeF(modules.width() * module, modules.height() * module);
    return geometry;
}

QSizeF QRCodeItem::getDefaultSize() const
{
    return defaultGeometry().size;
}

void QRCodeItem::applyDefaultSize()
{
    const DefaultGeometry geometry = defaultGeometry();
    // The density is set before the size, so the snap that follows a size change measures with it.
    if (!geometry.density.isEmpty())
        setDensity(geometry.density);
    setW(geometry.size.width());
    setH(geometry.size.height());
}

bool QRCodeItem::acceptWidthChange(double currentWidth, double change)
{
    // true lets the caller apply its change; types without module sizing, or without a density,
    // resize freely.
    if (m_density.isEmpty() || !sizesInModules())
        return true;
    // Without a symbol there are no modules to measure: nothing changes.
    if (symbolModules().isEmpty())
        return false;
    // The width the caller proposes, turned back into the nearest listed module size.
    const QString proposed = densityForWidth(currentWidth + change, m_qrcodetype);
    if (proposed != m_density) {
        // The caller applies its size; it comes back to whole modules of the
        // new module size at once, or when a drag ends.
        setDensity(proposed);
        return true;
    }
    // A drag keeps the size it last applied, so that the pointer stays where
    // the item's edge is; the snap follows when it ends.
    if (!m_pressed)
        snapToWholeModules();
    // false: the caller keeps its size; the item has already snapped itself unless a drag is under
    // way.
    return false;
}

bool QRCodeItem::acceptHeightChange(double currentHeight, double change)
{
    // Only PDF417 with a density and a symbol scales both ways; a height of 0 or less is accepted
    // as is, since the division below needs a positive one.
    if (m_density.isEmpty() || m_qrcodetype != kPdf417 || !m_pdf417Result || currentHeight <= 0)
        return true;
    // The width follows the height in proportion.
    const double widthChange = w() / currentHeight * change;
    // A width the module sizing refuses makes the height change refused too.
    if (!acceptWidthChange(w(), widthChange))
        return false;
    setW(w() + widthChange);
    return true;
}

void QRCodeItem::fitSizeToSymbol()
{
    // Raised to the minimum size first, then rounded to whole modules.
    const QSizeF minimum = getMinimumSize();
    if (w() < minimum.width())
        setW(minimum.width());
    if (h() < minimum.height())
        setH(minimum.height());
    snapToWholeModules();
}

// ---- reactions to changes -----------------------------------------------------

void QRCodeItem::geometryChangedSlot()
{
    // Whatever set the size, an item with a module size stays whole modules.
    // A drag follows the pointer and snaps when it ends: a snap at every step
    // would run the item ahead of the pointer.
    if (sizesInModules() && !m_pressed)
        snapToWholeModules();
}

void QRCodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Before the drag is recorded for undo, so that undo and redo restore
    // whole modules too.
    if (m_pressed && m_dragged && m_interactionKind != Move && sizesInModules())
        snapToWholeModules();
    // The base class ends the drag after the snap above, so its record holds the snapped size.
    BaseTextBarcode::mouseReleaseEvent(event);
}

void QRCodeItem::qrcodetypeChangedSlot(int type)
{
    // QR and zint types start square and PDF417 at a fifth of the width, before the size is fitted
    // to the symbol.
    setH(type == kPdf417 ? w() / 5 : w());
    fitSizeToSymbol();
}

void QRCodeItem::densityChangedSlot(const QString &density)
{
    // During a drag the size follows the pointer; the release snaps it.
    if (density.isEmpty() || m_pressed)
        return;
    snapToWholeModules();
}

void QRCodeItem::levelChangedSlot(int)
{
    // A new level can change the module count, so the size is snapped after re-encoding. The mode
    // and version slots below do the same.
    updateContent();
    snapToWholeModules();
}

void QRCodeItem::encodeModeChangedSlot(int)
{
    updateContent();
    snapToWholeModules();
}

void QRCodeItem::symbolVersionChangedSlot(int)
{
    updateContent();
    snapToWholeModules();
}

void QRCodeItem::textListChangedSlot(const QStringList &)
{
    // Sized from the symbol of the new text, encoded here if not already.
    updateContent();
    // The preview panel is refreshed only when some segment is a serial one.
    snapToWholeModules();
    const QList<int> kinds = datasourcelist();
    if (std::find(kinds.begin(), kinds.end(), kSerialSegment) != kinds.end())
        refreshPanel("preview");
}

void QRCodeItem::dataSourceListChangedSlot(const QList<int> &kinds)
{
    // Only the current segment's text is fetched again, and only when kinds, texts and columns all
    // have the same length.
    const int n = kinds.size();
    QStringList texts = textlist();
    const QStringList columns = currentdatalist();
    const int current = currentindex();
    if (current >= 0 && current < n && kinds.at(current) == kDataSegment && texts.size() == n &&
        columns.size() == n) {
        const QString column = columns.at(current);
        texts[current] = column.isEmpty() ? QString()
                                          : DataController::instance()->getCurrentText(
                                                DatabaseManager::instance()->getCurrentId(), column);
    }
    const QString version = paperVersion();
    // Date segments and then time segments are rewritten from their format and value lists.
    texts = SegmentTexts::withClockTexts(texts, kinds, SegmentTexts::Date,
                                         {dateformatlist(), yearlist(), monthlist(), daylist()}, version, n);
    texts =
        SegmentTexts::withClockTexts(texts, kinds, SegmentTexts::Time,
                                     {timeformatlist(), hourlist(), minutelist(), secondlist()}, version, n);
    if (current >= 0 && current < n && current < texts.size() && kinds.at(current) == kSerialSegment) {
        QStringList series = seriestextlist();
        // Missing serial values are filled with "001" up to the current segment, so
        // series.at(current) is always in range.
        while (series.size() <= current)
            series.append(QStringLiteral("001"));
        texts[current] = series.at(current);
        setSeriestextlist(series);
    }
    setTextlist(texts);
    // If setTextlist already re-encoded through textListChangedSlot, encodeSymbol returns at once
    // on the unchanged input.
    updateContent();
}

// A column change alone changes nothing here; dataSourceListChangedSlot reads the columns when the
// kinds change.
void QRCodeItem::currentDataListChangedSlot(const QStringList &) {}

void QRCodeItem::addOrSubListChangedSlot(const QList<int> &)
{
    // Steps change the preview and the listed texts, not the symbol, so only the panels are
    // refreshed.
    refreshPanel("preview");
    refreshPanel("textlist");
}

void QRCodeItem::intervalListChangedSlot(const QList<int> &)
{
    refreshPanel("preview");
    refreshPanel("textlist");
}

void QRCodeItem::repeatListChangedSlot(const QList<int> &values)
{
    // A serial value shows on at least one label.
    QList<int> repeats = values;
    // Example: repeats {0, 3} become {1, 3}. Setting them can enter this slot again, and that pass
    // finds no zero to replace.
    std::replace(repeats.begin(), repeats.end(), 0, 1);
    setRepeatlist(repeats);
    refreshPanel("preview");
    refreshPanel("textlist");
}

void QRCodeItem::applyClockLists(int kind, const QList<int> &format, const QList<int> &first,
                                 const QList<int> &second, const QList<int> &third)
{
    // The texts are rewritten only when the format list has one entry per text; otherwise they are
    // set back unchanged.
    const int n = format.size();
    QStringList texts = textlist();
    if (texts.size() == n)
        texts = SegmentTexts::withClockTexts(texts, datasourcelist(), kind, {format, first, second, third},
                                             paperVersion(), n);
    setTextlist(texts);
    refreshPanel("textlist");
}

void QRCodeItem::dateFormatListChangedSlot(const QList<int> &values)
{
    // Each date and time slot passes its new list in its own place and the current values of the
    // other three.
    applyClockLists(SegmentTexts::Date, values, yearlist(), monthlist(), daylist());
}

void QRCodeItem::yearListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Date, dateformatlist(), values, monthlist(), daylist());
}

void QRCodeItem::monthListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Date, dateformatlist(), yearlist(), values, daylist());
}

void QRCodeItem::dayListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Date, dateformatlist(), yearlist(), monthlist(), values);
}

void QRCodeItem::timeFormatListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Time, values, hourlist(), minutelist(), secondlist());
}

void QRCodeItem::hourListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Time, timeformatlist(), values, minutelist(), secondlist());
}

void QRCodeItem::minuteListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Time, timeformatlist(), hourlist(), values, secondlist());
}

void QRCodeItem::secondListChangedSlot(const QList<int> &values)
{
    applyClockLists(SegmentTexts::Time, timeformatlist(), hourlist(), minutelist(), values);
}

void QRCodeItem::sharefiedldlistNameChangedSlot(const QStringList &names)
{
    // Passes the share-field names on to the base class's data-source update.
    updateShareFieldDataSource(names);
}

// ---- painting -----------------------------------------------------------------

void QRCodeItem::paintSymbol(QPainter *painter, const QRectF &rect) const
{
    // A missing symbol draws nothing; paintImage also ignores an empty zint image.
    if (m_qrcodetype == kQRCode) {
        if (m_qrResult)
            ModuleMatrixPainter::paintQRCode(painter, rect, *m_qrResult);
    } else if (m_qrcodetype == kPdf417) {
        if (m_pdf417Result)
            ModuleMatrixPainter::paintPdf417(painter, rect, *m_pdf417Result);
    } else {
        ModuleMatrixPainter::paintImage(painter, rect, m_zintImage);
    }
}

void QRCodeItem::paintContentWarning(QPainter *painter, const QRectF &rect) const
{
    // Content that made no symbol is crossed out in red; it never prints.
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // A width of 1 over the zoom keeps the outline about one screen pixel wide at any zoom.
    painter->setPen(QPen(QColor(QStringLiteral("#ff2300")), 1 / paperZoom()));
    painter->drawRect(rect);
    painter->drawLine(rect.topLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomLeft());
    painter->restore();
}

void QRCodeItem::paintItem(QPainter *painter, QRectF rect)
{
    // Invalid content gets the warning in place of the symbol.
    if (!isContentValid()) {
        paintContentWarning(painter, rect);
        return;
    }
    paintSymbol(painter, rect);
}

void QRCodeItem::paintItemForPrint(QPainter *painter, QRectF rect, double)
{
    // The print path draws no warning: with invalid content no symbol exists and nothing is drawn.
    QMutexLocker locker(&m_symbolMutex);
    paintSymbol(painter, rect);
}
