/*
 * Turns a drawobj element into a barcode record or a two-dimensional code record. Each create
 * method fills the common item head first through ItemRecordHead, then the kind's own attributes,
 * then the shared text, masking and add-on options through readSymbolOptions, and last the segment
 * lists through SegmentListReader. The list steps keep a fixed order: listsOf, then the text list,
 * then readListsAfterText, then splitMobileDateSegment, and fitToSegments last. The source string
 * decides which readings apply: mobile sources remap centred alignment, and only desktop sources
 * read the QR options.
 */
#include "CodeRecordReader.h"

#include "BarcodeTypeManager.h"
#include "DocumentValue.h"
#include "ItemRecordHead.h"
#include "SegmentListReader.h"
#include "TextRecordReader.h"

namespace {

// Only this value from a mobile source is remapped; every other alignment is kept as read.
constexpr int kCentred = 4;
constexpr int kMobileCentred = 1;

// The symbology table's name of the Code 128 subset that older documents wrote.
QString currentSubtypeName(const QString &subtype)
{
    // Only the exact text "Ean-128" is rewritten. Any other text passes through unchanged, so an
    // empty subtype stays empty and the caller falls back to barcodetype.
    return subtype == QLatin1String("Ean-128") ? QStringLiteral("GS1/EAN-128") : subtype;
}

} // namespace

bool CodeRecordReader::readHideLanding(const QDomElement &element)
{
    // Documents of this program carry the flag under the item's property name
    // "hidelanding"; older readers looked for "hideLanding" only, which lost it
    // on every reopen. Both spellings are accepted, the older one first.
    const QString older = QStringLiteral("hideLanding");
    // When hideLanding is present it wins, even if hidelanding is set too. Only without it is
    // hidelanding read.
    return DocumentValue::boolOf(element,
                                 element.hasAttribute(older) ? older : QStringLiteral("hidelanding"));
}

template <typename Record>
void CodeRecordReader::readSymbolOptions(const QDomElement &element, Record &record)
{
    record.ucc = DocumentValue::boolOf(element, QStringLiteral("ucc"));
    record.characterset = DocumentValue::intOf(element, QStringLiteral("characterset"));
    record.maskcontent = DocumentValue::textOf(element, QStringLiteral("maskcontent"));
    record.maskcharacter = DocumentValue::textOf(element, QStringLiteral("maskcharacter"));
    record.addbarcode = DocumentValue::boolOf(element, QStringLiteral("addbarcode"));
    record.hidelanding = readHideLanding(element);
    record.addtype = DocumentValue::intOf(element, QStringLiteral("addtype"));
}

BarcodeItemProperty CodeRecordReader::createBarcodeProperty(const QDomElement &element,
                                                            const QString &version, const QString &source,
                                                            double dpi)
{
    BarcodeItemProperty record;
    // The item head is applied before the code fields, so readFontSize below gets the record's
    // current fontsize as its fallback and a missing size keeps that value.
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);

    record.fontfamily = TextRecordReader::readFontFamily(element);
    record.fontsize = TextRecordReader::readFontSize(element, record.fontsize);
    record.textoffset = DocumentValue::lengthOf(element, QStringLiteral("textoffset"));
    record.fontbold = DocumentValue::boolOf(element, QStringLiteral("fontbold"));
    record.fontitalic = DocumentValue::boolOf(element, QStringLiteral("fontitalic"));
    record.fontunderline = DocumentValue::boolOf(element, QStringLiteral("fontunderline"));
    record.fontstrikeout = DocumentValue::boolOf(element, QStringLiteral("fontstrikeout"));

    // A subtype names the symbology more precisely than its base "barcodetype".
    const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
    record.subtype = currentSubtypeName(DocumentValue::textOf(element, QStringLiteral("subtype")));
    // The lookup name comes from subtype when one is given, else from barcodetype. For example,
    // subtype "Ean-128" is looked up as "GS1/EAN-128", while an empty subtype looks up
    // barcodetype's text.
    record.barcodetype = types.getTypeIdByCodeName(
        record.subtype.isEmpty() ? DocumentValue::textOf(element, QStringLiteral("barcodetype"))
                                 : record.subtype);

    record.density = DocumentValue::textOf(element, QStringLiteral("density"));
    record.checkcode = DocumentValue::intOf(element, QStringLiteral("checkcode"));
    record.bearerbar = DocumentValue::intOf(element, QStringLiteral("bearerbar"));
    record.thickness = DocumentValue::intOf(element, QStringLiteral("thickness"));
    record.quietzone = DocumentValue::intOf(element, QStringLiteral("quietzone"));
    record.textposition = DocumentValue::intOf(element, QStringLiteral("textposition"));
    // The record's alignment is the fallback for a missing attribute, so the remap below acts on a
    // read 4 and a fallback 4 alike.
    record.alignment = DocumentValue::intOf(element, QStringLiteral("alignment"), record.alignment);
    // The mobile apps number the centred text 4, the barcode item 1.
    if (record.alignment == kCentred && DocumentValue::isMobileSource(source))
        record.alignment = kMobileCentred;
    readSymbolOptions(element, record);

    // The Lists taken here are what the three later SegmentListReader calls receive. The text list
    // is read between listsOf and readListsAfterText, as its own step.
    const SegmentListReader::Lists lists = SegmentListReader::listsOf(record);
    record.textlist = SegmentListReader::readTextList(element, source);
    SegmentListReader::readListsAfterText(element, version, source, lists);
    SegmentListReader::splitMobileDateSegment(lists, source, SegmentListReader::SplitFill::CodeRecord);
    SegmentListReader::fitToSegments(lists);
    return record;
}

QRCodeItemProperty CodeRecordReader::createQRCodeProperty(const QDomElement &element, const QString &version,
                                                          const QString &source, double dpi)
{
    QRCodeItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);

    const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
    // A code that names no symbology is the record's own, a QR code.
    const QString typeName = QStringLiteral("barcodetype");
    // Without the attribute, qrcodetype keeps the value the record was built with.
    if (element.hasAttribute(typeName))
        record.qrcodetype = types.getTypeIdByCodeName(DocumentValue::textOf(element, typeName));
    readSymbolOptions(element, record);

    const SegmentListReader::Lists lists = SegmentListReader::listsOf(record);
    record.textlist = SegmentListReader::readTextList(element, source);
    SegmentListReader::readListsAfterText(element, version, source, lists);

    // The mobile apps store no code options of their own; their codes keep the
    // defaults.
    if (DocumentValue::isDesktopSource(source)) {
        // Density is always taken from a desktop source. Level and encodemode are looked up only
        // when present, so a missing one keeps its default index.
        record.density = DocumentValue::textOf(element, QStringLiteral("density"));
        const QString level = QStringLiteral("level");
        if (element.hasAttribute(level))
            record.level = types.getLevelIndex(DocumentValue::textOf(element, level));
        record.symbolversion =
            DocumentValue::intOf(element, QStringLiteral("symbolversion"), record.symbolversion);
        const QString mode = QStringLiteral("encodemode");
        if (element.hasAttribute(mode))
            record.encodemode = types.getEncodeModeIndex(DocumentValue::textOf(element, mode));
    }
    // The split comes after the desktop options, then the fit, in the same order as the barcode
    // reader.
    SegmentListReader::splitMobileDateSegment(lists, source, SegmentListReader::SplitFill::CodeRecord);
    SegmentListReader::fitToSegments(lists);
    return record;
}
