#include "TextRecordReader.h"

#include "BaseTextBarcode.h"
#include "CommonHelpers.h"
#include "DocumentValue.h"
#include "DocumentWriter.h"
#include "FontFamilyCache.h"
#include "ItemRecordHead.h"
#include "SegmentListReader.h"
#include "SegmentTexts.h"
#include "TextLayout.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>

namespace {

const QString kDefaultFamily = QStringLiteral("微软雅黑");
constexpr int kCentred = 4;
constexpr int kJustified = 3;
constexpr int kFullWidth = 100;

// Spacings were stored in millimetres before this version, in points since.
bool isBeforePointSpacings(const QString &version)
{
    return compareVersion(version, QStringLiteral("3.2.4")) < 0;
}

// This program writes its spacings in millimetres again from 3.2.5 on; read as
// points they would shrink on every save and open.
bool storesSpacingsInMillimetres(const QString &version, const QString &source)
{
    return isBeforePointSpacings(version) ||
           (DocumentValue::isDesktopSource(source) && compareVersion(version, QStringLiteral("3.2.5")) >= 0);
}

// What a saved document is read as: this program's current form.
const QString kSavedVersion = QLatin1String(DocumentWriter::kVersion);
const QString kSavedSource = QStringLiteral("pc");

// The width a one-line text takes, as the text item sizes itself.
int singleLineWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    if (QStyle *style = QApplication::style())
        return style->itemTextRect(metrics, QRect(), centred, true, text).width();
    return metrics.boundingRect(QRect(), centred, text).width();
}

} // namespace

QString TextRecordReader::readFontFamily(const QDomElement &element)
{
    const QString family = DocumentValue::textOf(element, QStringLiteral("fontfamily"));
    return FontFamilyCache::installedOr(family, kDefaultFamily);
}

QFont TextRecordReader::fontOf(const TextItemProperty &record, bool withLetterSpacing)
{
    QFont font;
    font.setFamily(record.fontfamily);
    if (record.fontsize > 0)
        font.setPointSizeF(record.fontsize);
    font.setWeight(record.fontbold ? QFont::Bold : QFont::Normal);
    font.setItalic(record.fontitalic);
    font.setUnderline(record.fontunderline);
    font.setStrikeOut(record.fontstrikeout);
    if (withLetterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, record.fontletterspacing);
    return font;
}

TextItemProperty TextRecordReader::createTextProperty(const QDomElement &element, const QString &version,
                                                      const QString &source, double dpi)
{
    TextItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    record.hormirror = DocumentValue::boolOf(element, QStringLiteral("hormirror"));

    record.fontfamily = readFontFamily(element);
    record.fontsize = readFontSize(element, record.fontsize);
    record.fontbold = DocumentValue::boolOf(element, QStringLiteral("fontbold"));
    record.fontitalic = DocumentValue::boolOf(element, QStringLiteral("fontitalic"));
    record.fontunderline = DocumentValue::boolOf(element, QStringLiteral("fontunderline"));
    record.fontstrikeout = DocumentValue::boolOf(element, QStringLiteral("fontstrikeout"));
    record.fontletterspacing = DocumentValue::lengthOf(element, QStringLiteral("fontletterspacing"));
    record.linespacing = DocumentValue::lengthOf(element, QStringLiteral("linespacing"));
    record.stretch = DocumentValue::intOf(element, QStringLiteral("stretch"), record.stretch);
    record.blackground = DocumentValue::boolOf(element, QStringLiteral("blackground"));
    record.alignment = DocumentValue::intOf(element, QStringLiteral("alignment"), record.alignment);
    record.textlist = SegmentListReader::readTextList(element, source);

    if (storesSpacingsInMillimetres(version, source)) {
        record.fontletterspacing = UnitConversion::mmToPoint(record.fontletterspacing);
        record.linespacing = UnitConversion::mmToPoint(record.linespacing);
    }

    record.ellipse = DocumentValue::boolOf(element, QStringLiteral("ellipse"));
    record.startposition = DocumentValue::lengthOf(element, QStringLiteral("startposition"));
    record.textlength = DocumentValue::lengthOf(element, QStringLiteral("textlength"));

    const SegmentListReader::Lists lists = SegmentListReader::listsOf(record);
    SegmentListReader::readListsAfterText(element, version, source, lists);
    SegmentListReader::splitMobileDateSegment(lists, source, SegmentListReader::SplitFill::TextRecord);
    SegmentListReader::fitToSegments(lists);
    // Measured once the segments are known: a date or time shows today's
    // text, not the one stored.
    repairSingleLineWidth(record, version, source, shownText(record, version));

    const bool mobile = DocumentValue::isMobileSource(source);
    if (mobile)
        repairMobileText(record);
    const bool early = isBeforePointSpacings(version);
    if (early)
        repairEarlyTextHeight(record, mobile);
    if (mobile || early)
        sizeAsSaved(record, version, dpi);
    else
        keepSizesInBound(record, dpi);
    return record;
}

void TextRecordReader::sizeAsSaved(TextItemProperty &record, const QString &version, double dpi)
{
    // A saved document is read as this program's current one, which measures
    // a one-line text's width again: it is measured now, so the save reopens
    // as this read.
    repairSingleLineWidth(record, kSavedVersion, kSavedSource, shownText(record, version));
    keepSizesInBound(record, dpi);
}

QString TextRecordReader::shownText(const TextItemProperty &record, const QString &version)
{
    return SegmentTexts::withTodaysClockTexts(record, version).join(QString());
}

void TextRecordReader::keepSizesInBound(TextItemProperty &record, double dpi)
{
    // Measured sizes stay within the bound a reopened save reads them with.
    record.w = DocumentValue::boundedPixels(record.w, dpi);
    record.h = DocumentValue::boundedPixels(record.h, dpi);
}

double TextRecordReader::readFontSize(const QDomElement &element, double missing)
{
    // Measured with the size the item keeps, never with one it raises.
    return std::max(BaseTextBarcode::kMinFontSize,
                    DocumentValue::lengthOf(element, QStringLiteral("fontsize"), missing));
}

// A one-line centred text (or an unstretched one from the desktop) is as wide
// as its text: older documents stored a width that no longer fits it.
void TextRecordReader::repairSingleLineWidth(TextItemProperty &record, const QString &version,
                                             const QString &source, const QString &text)
{
    // A document of no source or an unknown one is read as the desktop's:
    // read otherwise it would open unrepaired and reopen repaired once a save
    // named it "pc".
    const bool unstretchedDesktop = record.stretch == 0 && DocumentValue::isDesktopSource(source);
    const bool centredFullWidth = record.stretch == kFullWidth && record.alignment == kCentred;
    if (!unstretchedDesktop && !centredFullWidth)
        return;
    if (!text.isEmpty() && !text.contains(QLatin1Char('\n'))) {
        record.alignment = kCentred;
        record.w = singleLineWidth(fontOf(record, true), text);
        record.stretch = kFullWidth;
    }
    if (isBeforePointSpacings(version))
        record.w -= record.fontletterspacing;
}

// The mobile apps do not stretch, justify by letter spacing and let the text
// decide the height.
void TextRecordReader::repairMobileText(TextItemProperty &record)
{
    record.stretch = kFullWidth;
    if (record.alignment == kJustified) {
        if (record.fontletterspacing == 0)
            record.fontletterspacing = justifyLetterSpacing(record);
        return;
    }
    record.h = wrappedHeight(record, Qt::TextWrapAnywhere);
}

void TextRecordReader::repairEarlyTextHeight(TextItemProperty &record, bool mobile)
{
    const bool leftCentredOrRight = record.alignment >= 0 && record.alignment <= 2;
    if (leftCentredOrRight) {
        record.stretch = kFullWidth;
        if (record.fontletterspacing != 0)
            record.h = CoreMethod::getFontHeight(record.w, fontOf(record, true), record.fontletterspacing,
                                                 record.linespacing, record.textlist.join(QString()));
        return;
    }
    if (mobile)
        record.h = wrappedHeight(record, Qt::TextWrapAnywhere | Qt::AlignLeft);
}

double TextRecordReader::wrappedHeight(const TextItemProperty &record, int flags)
{
    const QFontMetricsF metrics(fontOf(record, false));
    return metrics.boundingRect(QRectF(0, 0, record.w, 0), flags, record.textlist.join(QString())).height();
}

double TextRecordReader::justifyLetterSpacing(const TextItemProperty &record)
{
    const QString text = record.textlist.join(QString());
    const QFontMetricsF metrics(fontOf(record, false));
    const double free = record.w - metrics.boundingRect(QRectF(), Qt::AlignCenter, text).width();
    const int characters = text.size();
    return characters >= 2 ? free / (characters - 1) : free;
}

RichTextItemProperty TextRecordReader::createRichTextProperty(const QDomElement &element,
                                                              const QString &version, const QString &source,
                                                              double dpi)
{
    RichTextItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    record.richtext = DocumentValue::textOf(element, QStringLiteral("richtext"));
    return record;
}
