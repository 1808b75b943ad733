/*
 * Opens a version-2 document by reading the paper element into a PaperProperty, asking the main
 * widget for a new label tab with it, and then building one scene item under the paper item for
 * each "drawobj" found two levels below the paper element. The element's "itemtype" picks a
 * builder from kKinds. Each builder first fills its record with readCommon, then reads its kind's
 * attributes through the shared helpers for fonts, symbol options, segments and outlines, and
 * finally constructs the item with the paper item as parent and passes it the record. One
 * ReadContext, made once the tab exists, carries the version, source, dpi and the paper's top-left
 * to every builder. Elements of unknown item types are skipped without a log.
 */
#include "Version2Reader.h"

#include "BarcodeItem.h"
#include "DocumentValue.h"
#include "EllipseItem.h"
#include "FontIconItem.h"
#include "GraphicsScene.h"
#include "GroupItem.h"
#include "ImageItem.h"
#include "ItemRecordHead.h"
#include "LineItem.h"
#include "Log.h"
#include "MainWidget.h"
#include "PaperAttributeReader.h"
#include "PaperItem.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "RichTextItem.h"
#include "SegmentListReader.h"
#include "TextRecordReader.h"
#include "TextItem.h"
#include "TriangleItem.h"
#include "UnitConversion.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Values shared by every builder of one document. paperTopLeft is subtracted from each stored l
// and t, so item positions end up relative to the paper item; it is the origin when the scene has
// no paper item.
struct ReadContext
{
    QString version;
    QString source;
    double dpi;
    QPointF paperTopLeft;
};

using DV = DocumentValue;

// Makes a QString from an attribute-name literal for the DocumentValue calls, taking the bytes as
// Latin-1.
QString s(const char *name)
{
    return QLatin1String(name);
}

// The head every kind shares: lengths as stored (pixels), the position taken
// relative to the paper and moved by the rotation anchor.
template <class Record> void readCommon(const QDomElement &e, const ReadContext &context, Record &record)
{
    // The stored l and t are scene positions. For example, l = 120 with the paper's top-left at x
    // = 20 gives a rect x of 100 before the rotation anchor moves it.
    record.itemtype = DV::intOf(e, s("itemtype"));
    // Lengths kept within a label's bound like those of current documents.
    const auto length = [&](const char *name) { return DV::pixelLengthOf(e, s(name), context.dpi); };
    const QRectF rect(length("l") - context.paperTopLeft.x(), length("t") - context.paperTopLeft.y(),
                      length("w"), length("h"));
    record.lock = DV::boolOf(e, s("lock"));
    record.rotate = ItemRecordHead::validRotation(DV::truncatedRealOf(e, s("rotate")));
    record.rotateposition = DV::intOf(e, s("rotateposition"));
    // This needs the rotation and anchor read just above. Only the top-left moves; w and h keep
    // the rect's size.
    const QPointF topLeft = ItemRecordHead::rotationAnchorShift(rect, record.rotate, record.rotateposition);
    record.l = topLeft.x();
    record.t = topLeft.y();
    record.w = rect.width();
    record.h = rect.height();
    record.zvalue = DV::intOf(e, s("zvalue"));
}

// The family and size as a reopened save reads them: an uninstalled family
// is the default one, a size is one the item keeps.
template <class Record> void readFont(const QDomElement &e, Record &record)
{
    // A stored size below BaseTextBarcode::kMinFontSize is raised to it. A missing size keeps the
    // record's default.
    record.fontfamily = TextRecordReader::readFontFamily(e);
    record.fontsize = TextRecordReader::readFontSize(e, record.fontsize);
}

template <class Record> void readFontFlags(const QDomElement &e, Record &record)
{
    // Shared by text and barcode records. QR code records read no font.
    record.fontbold = DV::boolOf(e, s("fontbold"));
    record.fontitalic = DV::boolOf(e, s("fontitalic"));
    record.fontunderline = DV::boolOf(e, s("fontunderline"));
    record.fontstrikeout = DV::boolOf(e, s("fontstrikeout"));
}

template <class Record> void readSymbolOptions(const QDomElement &e, Record &record)
{
    // The attribute is spelt "hideLanding", unlike the field it fills.
    record.ucc = DV::boolOf(e, s("ucc"));
    record.characterset = DV::intOf(e, s("characterset"));
    record.maskcontent = DV::textOf(e, s("maskcontent"));
    record.maskcharacter = DV::textOf(e, s("maskcharacter"));
    record.addbarcode = DV::boolOf(e, s("addbarcode"));
    record.hidelanding = DV::boolOf(e, s("hideLanding"));
    record.addtype = DV::intOf(e, s("addtype"));
}

// One segment from the element's own attributes; further value texts get
// fixed-text segments.
template <class Record> void readSegments(const QDomElement &e, const ReadContext &context, Record &record)
{
    // count is at least 1, so an empty text list still gets one entry in every list. Example:
    // three texts give extra = 2, so repeatlist becomes {repeat, 1, 1} and intervallist becomes
    // {interval, 1, 1}.
    const int count = std::max(1, static_cast<int>(record.textlist.size()));
    const int extra = count - 1;
    int interval = DV::intOf(e, s("interval"));
    int addorsub = DV::intOf(e, s("addorsub"));
    // A negative interval from a mobile source becomes its magnitude with addorsub set to 1. For
    // example, -5 gives interval 5 and addorsub 1. Any other source keeps the stored sign and
    // addorsub.
    if (DV::isMobileSource(context.source) && interval < 0) {
        interval = std::abs(interval);
        addorsub = 1;
    }
    // Returns first followed by extra copies of rest. Only the first segment takes the element's
    // own values.
    const auto ints = [&](int first, int rest) {
        QList<int> list{first};
        for (int i = 0; i < extra; ++i)
            list.append(rest);
        return list;
    };
    const auto texts = [&](const QString &first, const QString &rest) {
        QStringList list{first};
        for (int i = 0; i < extra; ++i)
            list.append(rest);
        return list;
    };
    record.datasourcelist = ints(DV::intOf(e, s("datasource")), 0);
    record.keyinputlist = ints(DV::intOf(e, s("keyinput")), 0);
    record.promptnamelist = texts(DV::textOf(e, s("promptname")), QString());
    record.promptindexlist = ints(DV::intOf(e, s("promptindex")), 0);
    // Serials start as a reopened save reads them.
    const QString stored = DV::textOf(e, s("currentdata"));
    // The first segment starts from the stored currentdata. Each further segment starts from what
    // serialStart gives for an empty text.
    record.currentdatalist =
        texts(SegmentListReader::serialStart(stored), SegmentListReader::serialStart(QString()));
    record.addorsublist = ints(addorsub, 0);
    record.repeatlist = ints(DV::intOf(e, s("repeat")), 1);
    record.intervallist = ints(interval, 1);
    // This list is built by hand because the two helpers only make int and string lists.
    record.memorylist = QList<bool>{DV::boolOf(e, s("memory"))};
    for (int i = 0; i < extra; ++i)
        record.memorylist.append(false);
    record.dateformatlist = ints(DV::intOf(e, s("dateformat")), 0);
    record.yearlist = ints(DV::intOf(e, s("year")), 0);
    record.monthlist = ints(DV::intOf(e, s("month")), 0);
    record.daylist = ints(DV::intOf(e, s("day")), 0);
    record.timeformatlist = ints(DV::intOf(e, s("timeformat")), 0);
    record.hourlist = ints(DV::intOf(e, s("hour")), 0);
    record.minutelist = ints(DV::intOf(e, s("minute")), 0);
    record.secondlist = ints(DV::intOf(e, s("second")), 0);
    // Called last so that it sees every list already filled.
    SegmentListReader::fitToSegments(SegmentListReader::listsOf(record));
}

template <class Record> void readOutline(const QDomElement &e, Record &record)
{
    record.linetype = DV::intOf(e, s("linetype"));
    // A missing or unusable width keeps the record's default, which is passed in as the fallback.
    record.linewidth = DV::strokeWidthOf(e, s("linewidth"), record.linewidth);
}

template <class Record> void readFilledOutline(const QDomElement &e, Record &record)
{
    readOutline(e, record);
    record.pattern = DV::intOf(e, s("pattern"));
}

void buildLine(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    LineItemProperty record;
    readCommon(e, context, record);
    readOutline(e, record);
    // With "linelength", the line's own start, length and angle are stored in millimetres and
    // degrees, so they are converted to pixels. Without it, they come from the rect head: the
    // start is (l, t), the length is w, and the angle comes from rotate.
    if (e.hasAttribute(s("linelength"))) {
        record.lineStartX = UnitConversion::itemMMToPixel(DV::lengthOf(e, s("linestartx")), context.dpi);
        record.lineStartY = UnitConversion::itemMMToPixel(DV::lengthOf(e, s("linestarty")), context.dpi);
        record.lineLength = UnitConversion::itemMMToPixel(DV::lengthOf(e, s("linelength")), context.dpi);
        // The stored angle is inverted: a linedegree of 30 gives a lineAngle of 330.
        record.lineAngle = 360 - DV::realOf(e, s("linedegree"));
    } else {
        record.lineStartX = record.l;
        record.lineStartY = record.t;
        record.lineLength = record.w;
        record.lineAngle = 360 - record.rotate;
    }
    // Cleared because lineAngle now carries the rotation; keeping both would turn the line twice.
    record.rotate = 0;
    (new LineItem(parent))->initProperty(record);
}

void buildRect(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    RectItemProperty record;
    readCommon(e, context, record);
    readFilledOutline(e, record);
    // Read as stored, without the millimetre-to-pixel conversion that the line uses.
    record.radius = DV::lengthOf(e, s("radius"));
    (new RectItem(parent))->initProperty(record);
}

// Ellipses and triangles read nothing beyond the common head and the filled outline.
template <class Item, class Record>
void buildShape(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    Record record;
    readCommon(e, context, record);
    readFilledOutline(e, record);
    (new Item(parent))->initProperty(record);
}

void buildText(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    TextItemProperty record;
    readCommon(e, context, record);
    // The mirror flag comes before the stacking value in these documents.
    record.hormirror = DV::boolOf(e, s("hormirror"));
    // The text list is read before readSegments, which sizes every segment list from it.
    record.textlist = SegmentListReader::readTextList(e, context.source);
    readFont(e, record);
    readFontFlags(e, record);
    record.fontletterspacing = DV::lengthOf(e, s("fontletterspacing"));
    record.linespacing = DV::lengthOf(e, s("linespacing"));
    record.stretch = DV::intOf(e, s("stretch"), record.stretch);
    record.blackground = DV::boolOf(e, s("blackground"));
    record.alignment = DV::intOf(e, s("alignment"), record.alignment);
    record.ellipse = DV::boolOf(e, s("ellipse"));
    record.startposition = DV::lengthOf(e, s("startposition"));
    record.textlength = DV::lengthOf(e, s("textlength"));
    readSegments(e, context, record);
    // Sized last, once the font, spacings and segments are all in the record, so measuring sees
    // the same record a reopened save would.
    TextRecordReader::sizeAsSaved(record, context.version, context.dpi);
    auto *item = new TextItem(parent);
    // The data-source text is set up before initProperty on each item that has segments.
    item->initDataSourceText();
    item->initProperty(record, false);
}

void buildImage(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    ImageItemProperty record;
    readCommon(e, context, record);
    record.image = DV::textOf(e, s("image"));
    record.embeddocument = DV::boolOf(e, s("embeddocument"));
    record.base64 = DV::textOf(e, s("base64")).toUtf8();
    // A missing "fill" attribute means filled; only a present one is read as a bool.
    record.fill = !e.hasAttribute(s("fill")) || DV::boolOf(e, s("fill"));
    (new ImageItem(parent))->initProperty(record);
}

void buildBarcode(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    BarcodeItemProperty record;
    readCommon(e, context, record);
    record.textlist = SegmentListReader::readTextList(e, context.source);
    readFont(e, record);
    record.textoffset = DV::lengthOf(e, s("textoffset"));
    readFontFlags(e, record);
    record.barcodetype = DV::intOf(e, s("barcodetype"), record.barcodetype);
    record.textposition = DV::intOf(e, s("textposition"));
    record.alignment = DV::intOf(e, s("alignment"), record.alignment);
    // For a mobile source, alignments 3 and 4 are read as 1. Other sources keep the stored value.
    if (DV::isMobileSource(context.source) && (record.alignment == 3 || record.alignment == 4))
        record.alignment = 1;
    readSymbolOptions(e, record);
    readSegments(e, context, record);
    auto *item = new BarcodeItem(parent);
    item->initDataSourceText();
    item->initProperty(record);
}

void buildCode(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    QRCodeItemProperty record;
    readCommon(e, context, record);
    record.textlist = SegmentListReader::readTextList(e, context.source);
    // The QR code's type is read from the "barcodetype" attribute.
    record.qrcodetype = DV::intOf(e, s("barcodetype"), record.qrcodetype);
    readSymbolOptions(e, record);
    readSegments(e, context, record);
    auto *item = new QRCodeItem(parent);
    item->initDataSourceText();
    item->initProperty(record);
}

void buildRichText(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    RichTextItemProperty record;
    readCommon(e, context, record);
    record.richtext = DV::textOf(e, s("richtext"));
    (new RichTextItem(parent))->initProperty(record);
}

void buildFontIcon(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    FontIconItemProperty record;
    readCommon(e, context, record);
    record.fill = !e.hasAttribute(s("fill")) || DV::boolOf(e, s("fill"));
    // The icon text is kept as UTF-8 bytes.
    record.fonticon = DV::textOf(e, s("fonticon")).toUtf8();
    (new FontIconItem(parent))->initProperty(record);
}

// A group opens empty: these documents keep no members under it.
void buildGroup(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    GroupItemProperty record;
    readCommon(e, context, record);
    (new GroupItem(parent))->initProperty(record);
}

using Build = void (*)(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent);

// Pairs a stored item type with the function that builds it.
struct Kind
{
    int itemtype;
    Build build;
};

// Tables and anything else are not part of these documents and are skipped.
const Kind kKinds[] = {
    {1, &buildLine},
    {2, &buildRect},
    {3, &buildShape<EllipseItem, EllipseItemProperty>},
    {4, &buildShape<TriangleItem, TriangleItemProperty>},
    {5, &buildText},
    {6, &buildImage},
    {7, &buildBarcode},
    {8, &buildCode},
    {9, &buildRichText},
    {10, &buildFontIcon},
    {11, &buildGroup},
};

// A linear search in which the first match wins. An element whose type matches no entry builds
// nothing.
void buildItem(const QDomElement &e, const ReadContext &context, QGraphicsItem *parent)
{
    const int itemtype = DV::intOf(e, s("itemtype"));
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [itemtype](const Kind &k) { return k.itemtype == itemtype; });
    if (kind != std::end(kKinds))
        kind->build(e, context, parent);
}

// dpi.first is the layout dpi and dpi.second the font dpi. keepInRange runs after every field is
// set, so it sees the whole paper.
PaperProperty readPaper(const QDomElement &e, const QString &version, const QString &source,
                        QPair<double, double> dpi)
{
    PaperProperty paper;
    paper.w = DV::realOf(e, s("w"));
    paper.h = DV::realOf(e, s("h"));
    paper.colcount = DV::intOf(e, s("colcount"));
    paper.colspacing = DV::intOf(e, s("colspacing"));
    paper.horoffset = DV::realOf(e, s("horoffset"));
    paper.veroffset = DV::realOf(e, s("veroffset"));
    paper.moreselect = DV::boolOf(e, s("moreselect"));
    paper.shapeindex = DV::intOf(e, s("shapeindex"));
    paper.rotate = DV::truncatedRealOf(e, s("rotate"));
    paper.zoomfactor = DV::realOf(e, s("zoomfactor"));
    // This is empty when the paper has no "datasource" child, or when that child has no path.
    paper.databasefile = e.firstChildElement(s("datasource")).attribute(s("path"));
    paper.version = version;
    paper.source = source;
    paper.dpi = dpi.first;
    paper.fontdpi = dpi.second;
    PaperAttributeReader::keepInRange(paper);
    return paper;
}

} // namespace

bool Version2Reader::read(const QDomElement &root, const QString &version, const QString &source,
                          QPair<double, double> dpi, const LabelTabOrigin &origin)
{
    // The paper is read first because the tab is created from it.
    const QDomElement paperElement = root.firstChildElement(s("paper"));
    const PaperProperty paper = readPaper(paperElement, version, source, dpi);
    GraphicsScene *scene = mainWidgetInstance ? mainWidgetInstance->createLabelTab(true, paper, origin.docType,
                                                                                    origin.fileName, origin.id,
                                                                                    origin.fatherId)
                                              : nullptr;
    // The scene is null when there is no main widget or when creating the tab fails. Either way
    // nothing is built and the read reports failure.
    if (!scene) {
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, "IOManager::parseXmlDocument", __LINE__, "NULL == scene");
        return false;
    }
    PaperItem *paperItem = scene->getPaperItem();
    // Made only after the tab exists, because the paper's top-left comes from the new scene's
    // paper item.
    const ReadContext context{version, source, dpi.first,
                              paperItem ? paperItem->boundingRect().topLeft() : QPointF()};
    // Items are looked for only among the grandchildren of the paper element. A "drawobj" placed
    // directly under the paper is not read.
    for (QDomNode child = paperElement.firstChild(); !child.isNull(); child = child.nextSibling())
        for (QDomNode node = child.firstChild(); !node.isNull(); node = node.nextSibling())
            if (node.nodeName() == QLatin1String("drawobj"))
                buildItem(node.toElement(), context, paperItem);
    // True even when no item was built.
    return true;
}
