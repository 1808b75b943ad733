/*
 * Serialises a paper and its label items into Tessra XML text. toXmlString writes the root and the
 * paper attributes. writeDrawObjects then turns each BaseItem into a drawobj and nests the item's
 * child items under an objects element, and saveShareFieldProperty adds the shared fields. Each
 * item's saved property names are written in order through kRules. A name with a rule gets a
 * converted form, such as pixels to millimetres, barcode codes to names, or segment lists to text
 * elements; any other name is written as its property's text. All lengths use the paper's dpi,
 * which a WriteContext holds together with the item and element for one drawobj.
 */
#include "DocumentWriter.h"

#include "BarcodeTypeManager.h"
#include "BaseItem.h"
#include "Log.h"
#include "OrderedXmlElement.h"
#include "PaperItem.h"
#include "ShareFieldProperty.h"
#include "UnitConversion.h"

#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Lives only for one writeDrawObject call and holds references, so it must not outlive the item or
// the element.
struct WriteContext
{
    const BaseItem &item;
    OrderedXmlElement &element;
    double dpi;
};

using Rule = void (*)(const WriteContext &context, const char *name);

QVariant value(const WriteContext &context, const char *name)
{
    return context.item.property(name);
}

double real(const WriteContext &context, const char *name)
{
    return value(context, name).toDouble();
}

QString mm6(double pixels, double dpi)
{
    // Six fixed decimals of millimetres, converted at dpi.
    return QString::number(UnitConversion::itemPixelToMM(pixels, dpi), 'f', 6);
}

QString whole(double number)
{
    // Rounded with no decimals: 45.6 writes "46".
    return QString::number(number, 'f', 0);
}

// Lengths named by the attribute, held under another property name.
void writeLength(const WriteContext &context, const char *attribute, const char *property)
{
    context.element.setAttribute(QLatin1String(attribute), mm6(real(context, property), context.dpi));
}

void writePosition(const WriteContext &context, const char *name)
{
    // Only "l" reads x; every other name, which in the table means "t", reads y from the item's
    // position.
    const bool isX = qstrcmp(name, "l") == 0;
    const double pixels = isX ? context.item.pos().x() : context.item.pos().y();
    context.element.setAttribute(QLatin1String(name), mm6(pixels, context.dpi));
}

void writeSize(const WriteContext &context, const char *name)
{
    writeLength(context, name, name);
}

void writeRotation(const WriteContext &context, const char *name)
{
    context.element.setAttribute(QLatin1String(name), whole(context.item.rotation()));
}

void writeStacking(const WriteContext &context, const char *name)
{
    context.element.setAttribute(QLatin1String(name), whole(context.item.zValue()));
}

void writeLineStartX(const WriteContext &context, const char *)
{
    writeLength(context, "linestartx", "lineStartX");
}

void writeLineStartY(const WriteContext &context, const char *)
{
    writeLength(context, "linestarty", "lineStartY");
}

// These rules ignore the name they are given and write a fixed attribute from a camel-case
// property; the table reaches this one under "lineLength", yet it writes "linelength".
void writeLineLength(const WriteContext &context, const char *)
{
    writeLength(context, "linelength", "lineLength");
}

void writeLineDegree(const WriteContext &context, const char *name)
{
    // Stored as 360 minus the held angle, so a lineAngle of 90 writes "270.000000".
    context.element.setAttribute(QLatin1String(name), QString::number(360 - real(context, "lineAngle"), 'f', 6));
}

void writeTextOffset(const WriteContext &context, const char *name)
{
    // Two decimals, unlike the six used for lengths.
    context.element.setAttribute(QLatin1String(name), QString::number(real(context, name), 'f', 2));
}

void writeInt(const WriteContext &context, const char *name)
{
    // Written through the property's integer value; the table uses this rule for symbolversion.
    context.element.setAttribute(QLatin1String(name), value(context, name).toInt());
}

// Spacings are held in points and stored in millimetres to 16 digits. The
// millimetres are worked out at extended precision, so a whole number of
// points gets its correctly rounded text (1 pt is 0.3527777777777778) and the
// text read back and written again stays the same.
void writeSpacing(const WriteContext &context, const char *name)
{
    const long double millimetres = static_cast<long double>(real(context, name)) * 25.4L / 72.0L;
    char text[64];
    // %.16Lg drops trailing zeros, so 72 points write "25.4".
    std::snprintf(text, sizeof text, "%.16Lg", millimetres);
    context.element.setAttribute(QLatin1String(name), QString::fromLatin1(text));
}

// Variants of a symbology are stored under their base symbology.
const std::map<int, int> kSubtypeBases = {{500, 20}, {501, 20}, {502, 20},    {503, 20},    {520, 60000},
                                          {521, 60000}, {540, 13}, {541, 13}, {560, 37},    {561, 37},
                                          {580, 34},    {581, 34}};

void writeBarcodeType(const WriteContext &context, const char *name)
{
    const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
    // The item's own type is written first. A subtype found in kSubtypeBases then overwrites it
    // with its base's name, while an unlisted subtype keeps the type and only adds the subtype
    // attribute.
    context.element.setAttribute(QLatin1String(name), types.getTypeCodeName(value(context, name).toInt()));
    const QString subtype = value(context, "subtype").toString();
    // With no subtype, only the type is written and there is no subtype attribute.
    if (subtype.isEmpty())
        return;
    context.element.setAttribute(QStringLiteral("subtype"), subtype);
    const auto base = kSubtypeBases.find(types.getTypeIdByName(subtype));
    if (base != kSubtypeBases.end())
        context.element.setAttribute(QLatin1String(name), types.getTypeCodeName(base->second));
}

void writeCodeType(const WriteContext &context, const char *)
{
    // Reached under "qrcodetype", yet it writes the barcodetype attribute, named from the
    // qrcodetype property's code.
    context.element.setAttribute(QStringLiteral("barcodetype"), BarcodeTypeManager::getInstance().getTypeCodeName(
                                                                    value(context, "qrcodetype").toInt()));
}

void writeLevel(const WriteContext &context, const char *name)
{
    // Level and encode mode are stored as the names BarcodeTypeManager gives their codes.
    context.element.setAttribute(QLatin1String(name),
                                 BarcodeTypeManager::getInstance().getLevel(value(context, name).toInt()));
}

void writeEncodeMode(const WriteContext &context, const char *name)
{
    context.element.setAttribute(QLatin1String(name),
                                 BarcodeTypeManager::getInstance().getEncodeMode(value(context, name).toInt()));
}

enum class ListForm
{
    Int,
    Bool,
    Text
};

// A segment attribute and the list property it comes from.
struct SegmentField
{
    const char *attribute;
    const char *list;
    ListForm form;
    // The drawobj's summary value when the list is empty.
    const char *whenEmpty;
};

// In the order the segment elements carry them.
const SegmentField kSegmentFields[] = {
    {"datasource", "datasourcelist", ListForm::Int, "0"},
    {"keyinput", "keyinputlist", ListForm::Int, "0"},
    {"promptname", "promptnamelist", ListForm::Text, ""},
    {"promptindex", "promptindexlist", ListForm::Int, "0"},
    {"sharefieldname", "sharefieldnamelist", ListForm::Text, ""},
    {"currentdata", "currentdatalist", ListForm::Text, ""},
    {"addorsub", "addorsublist", ListForm::Int, "0"},
    {"repeat", "repeatlist", ListForm::Int, "1"},
    {"interval", "intervallist", ListForm::Int, "1"},
    {"memory", "memorylist", ListForm::Bool, "0"},
    {"dateformat", "dateformatlist", ListForm::Int, "0"},
    {"year", "yearlist", ListForm::Int, "0"},
    {"month", "monthlist", ListForm::Int, "0"},
    {"day", "daylist", ListForm::Int, "0"},
    {"timeformat", "timeformatlist", ListForm::Int, "0"},
    {"hour", "hourlist", ListForm::Int, "0"},
    {"minute", "minutelist", ListForm::Int, "0"},
    {"second", "secondlist", ListForm::Int, "0"},
};

const SegmentField *segmentField(const char *attribute)
{
    // A linear search of the 18 fields by attribute text; any other name gives nullptr.
    for (const SegmentField &field : kSegmentFields)
        if (qstrcmp(field.attribute, attribute) == 0)
            return &field;
    return nullptr;
}

// Element index of the list in its stored form; empty when there is none.
QString segmentValue(const QVariant &list, const SegmentField &field, int index)
{
    // An index past the end of a list gives the empty text, which the callers replace by whenEmpty
    // for Int and Bool lists.
    switch (field.form) {
    case ListForm::Int: {
        const QList<int> values = list.value<QList<int>>();
        return index < values.size() ? QString::number(values.at(index)) : QString();
    }
    case ListForm::Bool: {
        const QList<bool> values = list.value<QList<bool>>();
        // Flags are stored as "1" or "0".
        return index < values.size() ? QString(values.at(index) ? "1" : "0") : QString();
    }
    case ListForm::Text: {
        const QStringList values = list.toStringList();
        return index < values.size() ? values.at(index) : QString();
    }
    }
    return QString();
}

// The first segment's values on the drawobj itself, for older readers.
void writeSegmentSummary(const WriteContext &context, const char *name)
{
    // Every name kRules maps to this rule is in kSegmentFields, so the lookup does not come back
    // null here.
    const SegmentField &field = *segmentField(name);
    const QString first = segmentValue(value(context, field.list), field, 0);
    // A Text field keeps an empty first value as it is; a number or flag field writes its default,
    // so an empty repeatlist writes repeat="1".
    const bool empty = first.isEmpty() && field.form != ListForm::Text;
    context.element.setAttribute(QLatin1String(name), empty ? QLatin1String(field.whenEmpty) : first);
}

// Sizes the per-item cache of lists in writeSegments.
constexpr int kSegmentFieldCount = int(std::size(kSegmentFields));

void writeSegments(const WriteContext &context, const char *name)
{
    // The child takes the rule's name, which is textlist.
    OrderedXmlElement &list = context.element.appendChild(QLatin1String(name));
    // One element per segment: the readers give every list one element per
    // text, so nothing past the texts is the item's.
    const QStringList texts = value(context, "textlist").toStringList();
    // Each list is asked for once: a text of thousands of segments would
    // otherwise ask the item for every list again at every segment.
    std::array<QVariant, kSegmentFieldCount> lists;
    for (int f = 0; f < kSegmentFieldCount; ++f)
        lists[f] = value(context, kSegmentFields[f].list);
    // For example, two texts and a repeatlist of [3] give repeat "3" on the first segment and the
    // default "1" on the second.
    for (int i = 0; i < texts.size(); ++i) {
        OrderedXmlElement &segment = list.appendChild(QStringLiteral("text"));
        segment.setAttribute(QStringLiteral("value"), texts.at(i));
        for (int f = 0; f < kSegmentFieldCount; ++f) {
            const SegmentField &field = kSegmentFields[f];
            const QString text = segmentValue(lists[f], field, i);
            const bool missing = text.isEmpty() && field.form != ListForm::Text;
            segment.setAttribute(QLatin1String(field.attribute), missing ? QLatin1String(field.whenEmpty) : text);
        }
    }
}

void writeText(const WriteContext &context, const char *name)
{
    // Used for any name without a rule. It writes the text QVariant gives, which is empty when the
    // item lacks the property.
    context.element.setAttribute(QLatin1String(name), value(context, name).toString());
}

struct NameOrder
{
    // Compares texts, not pointers, so any pointer to an equal name finds its rule.
    bool operator()(const char *a, const char *b) const { return qstrcmp(a, b) < 0; }
};

// Looked up by the item's own name texts, so no name is copied to find it.
const std::map<const char *, Rule, NameOrder> kRules = {
    {"l", &writePosition},
    {"t", &writePosition},
    {"w", &writeSize},
    {"h", &writeSize},
    {"rotate", &writeRotation},
    {"linestartx", &writeLineStartX},
    {"linestarty", &writeLineStartY},
    {"lineLength", &writeLineLength},
    {"linedegree", &writeLineDegree},
    {"zvalue", &writeStacking},
    {"textoffset", &writeTextOffset},
    {"barcodetype", &writeBarcodeType},
    {"qrcodetype", &writeCodeType},
    {"level", &writeLevel},
    {"symbolversion", &writeInt},
    {"encodemode", &writeEncodeMode},
    {"textlist", &writeSegments},
    {"datasource", &writeSegmentSummary},
    {"keyinput", &writeSegmentSummary},
    {"promptindex", &writeSegmentSummary},
    {"addorsub", &writeSegmentSummary},
    {"dateformat", &writeSegmentSummary},
    {"year", &writeSegmentSummary},
    {"month", &writeSegmentSummary},
    {"day", &writeSegmentSummary},
    {"timeformat", &writeSegmentSummary},
    {"hour", &writeSegmentSummary},
    {"minute", &writeSegmentSummary},
    {"second", &writeSegmentSummary},
    {"repeat", &writeSegmentSummary},
    {"interval", &writeSegmentSummary},
    {"memory", &writeSegmentSummary},
    {"promptname", &writeSegmentSummary},
    {"currentdata", &writeSegmentSummary},
    {"fontletterspacing", &writeSpacing},
    {"linespacing", &writeSpacing},
};

QList<QGraphicsItem *> labelItemsOf(const QList<QGraphicsItem *> &items)
{
    QList<QGraphicsItem *> labelItems;
    // Only BaseItem children are kept, so a group with no label items gets no objects element.
    for (QGraphicsItem *item : items)
        if (dynamic_cast<BaseItem *>(item))
            labelItems.append(item);
    return labelItems;
}

void writeDrawObject(const BaseItem &item, OrderedXmlElement &drawobj, double dpi)
{
    const WriteContext context{item, drawobj, dpi};
    const QList<const char *> names = item.getSavedPropertyNames();
    // A name listed twice is written once.
    std::vector<const char *> written;
    written.reserve(size_t(names.size()));
    for (const char *name : names) {
        const auto same = [name](const char *done) { return qstrcmp(done, name) == 0; };
        if (std::any_of(written.begin(), written.end(), same))
            continue;
        written.push_back(name);
        const auto rule = kRules.find(name);
        (rule == kRules.end() ? &writeText : rule->second)(context, name);
    }
}

} // namespace

QString DocumentWriter::toXmlString(PaperItem *paper, const QList<QGraphicsItem *> &items)
{
    // With no paper there is no document, and the result is the empty text.
    if (!paper)
        return QString();
    OrderedXmlElement root(QStringLiteral("Tessra"));
    root.setAttribute(QStringLiteral("previewimage"), paper->getPaperImageBase64());
    root.setAttribute(QStringLiteral("version"), QLatin1String(kVersion));
    // Whatever source the document was read with, a save names it pc.
    root.setAttribute(QStringLiteral("source"), QStringLiteral("pc"));

    OrderedXmlElement &paperElement = root.appendChild(QStringLiteral("paper"));
    // Paper attributes are written as text in the order persistedNames gives, followed by
    // datasource taken from databasefile.
    for (const char *name : paper->persistedNames())
        paperElement.setAttribute(QLatin1String(name), paper->property(name).toString());
    paperElement.setAttribute(QStringLiteral("datasource"), paper->property("databasefile").toString());

    // Every item length uses the paper's dpi property; labelobjects and then sharedfields follow
    // the paper attributes in that order.
    writeDrawObjects(items, paperElement.appendChild(QStringLiteral("labelobjects")),
                     paper->property("dpi").toDouble());
    saveShareFieldProperty(paper->property("sharefieldlist").value<ShareFieldProperty>(),
                           paperElement.appendChild(QStringLiteral("sharedfields")));
    return root.toDocumentString();
}

void DocumentWriter::writeDrawObjects(const QList<QGraphicsItem *> &items, OrderedXmlElement &parent,
                                      double dpi)
{
    for (QGraphicsItem *graphicsItem : items) {
        // The in-place text editor and anything else that is no label item
        // leaves no element.
        const auto *item = dynamic_cast<const BaseItem *>(graphicsItem);
        if (!item)
            continue;
        OrderedXmlElement &drawobj = parent.appendChild(QStringLiteral("drawobj"));
        writeDrawObject(*item, drawobj, dpi);
        // Members are written under an objects element inside their group's drawobj, recursively
        // and with the same dpi.
        const QList<QGraphicsItem *> members = labelItemsOf(item->childItems());
        if (!members.isEmpty())
            writeDrawObjects(members, drawobj.appendChild(QStringLiteral("objects")), dpi);
    }
}

void DocumentWriter::saveShareFieldProperty(const ShareFieldProperty &fields, OrderedXmlElement &sharedfields)
{
    OrderedXmlElement &fieldlist = sharedfields.appendChild(QStringLiteral("fieldlist"));
    // When names and kinds differ in length, the fieldlist stays empty but is still written.
    if (fields.names.size() != fields.kinds.size()) {
        LOG_ERROR("Error data");
        return;
    }
    // Paired by index, so field i takes kinds[i] as its datasource.
    for (int i = 0; i < fields.names.size(); ++i) {
        OrderedXmlElement &field = fieldlist.appendChild(QStringLiteral("field"));
        field.setAttribute(QStringLiteral("datasource"), fields.kinds.at(i));
        field.setAttribute(QStringLiteral("fieldname"), fields.names.at(i));
    }
}
