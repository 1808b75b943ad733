/*
 * Computes the value a property panel starts with for each key, given a selection of graphics
 * items. The constructor keeps the items that are QObjects, and value() sends each key to a
 * reader: first a fixed map of special readers, then the per-segment lists in kSegmentLists, then
 * a plain comparison of the property of the same name. Most readers take the first object's value
 * and compare it with every object's, giving a neutral value where they disagree, while font,
 * mirror and embedding flags count as set when any item sets them. Geometry is turned into
 * millimetres with the first item's paper dpi.
 */
#include "SelectionValues.h"

#include "BaseItem.h"
#include "FontBIUSStruct.h"
#include "ImageEmbedStruct.h"
#include "KeyPromptStruct.h"
#include "MirrorBlackStruct.h"
#include "TextDataStruct.h"
#include "UnitConversion.h"

#include <QGraphicsItem>
#include <QMap>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// Two geometry numbers this close count as equal; they are compared in item pixels, before
// conversion to millimetres.
constexpr double kSameGeometry = 0.001;

// Ties a panel key to the per-segment list holding its entry, with the value shown when the entry
// cannot be given.
struct SegmentList
{
    const char *key;
    const char *list;
    // Returned by segmentEntry when the items disagree or the current index is outside the list: 1
    // for repeat and interval, 0 for the rest.
    int neutral;
};

// Keys that show the current segment's entry of a per-segment list.
const SegmentList kSegmentLists[] = {
    {"addorsub", "addorsublist", 0},     {"repeat", "repeatlist", 1},     {"interval", "intervallist", 1},
    {"dateformat", "dateformatlist", 0}, {"year", "yearlist", 0},         {"month", "monthlist", 0},
    {"day", "daylist", 0},               {"timeformat", "timeformatlist", 0}, {"hour", "hourlist", 0},
    {"minute", "minutelist", 0},         {"second", "secondlist", 0},
};

// Every list of the segments but the texts, in the order a selection is compared.
const char *const kComparedLists[] = {"datasourcelist", "keyinputlist",   "promptnamelist", "currentdatalist",
                                      "addorsublist",   "repeatlist",     "intervallist",   "memorylist",
                                      "dateformatlist", "yearlist",       "monthlist",      "daylist",
                                      "timeformatlist", "hourlist",       "minutelist",     "secondlist",
                                      "sharefieldnamelist"};

// QVariant::value gives an empty list when the property is missing or holds another type.
template <typename List> List listOf(const QObject *object, const char *name)
{
    return object->property(name).value<List>();
}

// Positions below the shorter length where the lists differ take the blank.
template <typename List> void blankDifferences(List &held, const List &other, const typename List::value_type &blank)
{
    // Only positions both lists have are compared; entries of held past the shorter length stay.
    // Example: held {"a","b","c"} and other {"a","x"} give {"a","","c"}.
    const int n = std::min(held.size(), other.size());
    for (int i = 0; i < n; ++i) {
        if (held.at(i) != other.at(i))
            held[i] = blank;
    }
}

} // namespace

// Items that are not QObjects are dropped, so every reader sees only objects with properties; the
// first kept object is the reference.
SelectionValues::SelectionValues(const QList<QGraphicsItem *> &items, const QStringList &kindNames,
                                 const QStringList &kindIcons, const QStringList &shareFieldNames)
    : m_kindNames(kindNames), m_kindIcons(kindIcons), m_shareFieldNames(shareFieldNames)
{
    for (const QGraphicsItem *item : items) {
        if (const auto *object = dynamic_cast<const QObject *>(item))
            m_objects.append(object);
    }
    // An empty selection leaves m_first null; value() checks this first, so the readers use
    // m_first without testing it.
    m_first = m_objects.isEmpty() ? nullptr : m_objects.first();
}

QVariant SelectionValues::value(const QString &key) const
{
    if (!m_first)
        return QVariant();
    using Reader = std::function<QVariant(const SelectionValues *)>;
    // Built once on the first call. The textalignment and barcodealignment keys both read the same
    // "alignment" property.
    static const QMap<QString, Reader> readers = {
        {"rect", &SelectionValues::rect},
        {"lineAngle", &SelectionValues::lineAngle},
        {"lineLength", &SelectionValues::lineLength},
        {"sharefield", &SelectionValues::shareField},
        {"promptname", &SelectionValues::promptName},
        {"fontbius", &SelectionValues::fontStyle},
        {"mirrorblack", &SelectionValues::mirrorBlack},
        {"textlist", &SelectionValues::textData},
        {"imagewidget", &SelectionValues::imageEmbed},
        {"richtextbutton", [](const SelectionValues *v) { return v->commonValue("richtext", QString()); }},
        {"textalignment", [](const SelectionValues *v) { return v->commonValue("alignment", QVariant()); }},
        {"barcodealignment", [](const SelectionValues *v) { return v->commonValue("alignment", QVariant()); }},
        {"memory", [](const SelectionValues *v) { return v->segmentEntry("memorylist", false); }},
        {"textoffset", [](const SelectionValues *v) { return v->sameSegmentValue("textoffset", 0.0); }},
        {"density", [](const SelectionValues *v) { return v->sameSegmentValue("density", QString()); }},
        {"checkcode", [](const SelectionValues *v) { return v->sameSegmentValue("checkcode", 0); }},
        {"bearerbar", [](const SelectionValues *v) { return v->sameSegmentValue("bearerbar", 0); }},
        {"thickness", [](const SelectionValues *v) { return v->sameSegmentValue("thickness", 0); }},
        {"quietzone", [](const SelectionValues *v) { return v->sameSegmentValue("quietzone", 0); }},
        {"symbolversion", [](const SelectionValues *v) { return v->commonValue("symbolversion", 0); }},
        {"level", [](const SelectionValues *v) { return v->commonValue("level", 0); }},
        {"encodemode", [](const SelectionValues *v) { return v->commonValue("encodemode", 0); }},
    };
    if (const auto reader = readers.find(key); reader != readers.end())
        return reader.value()(this);
    // Linear search. For example "repeat" gives segmentEntry("repeatlist", 1).
    for (const SegmentList &entry : kSegmentLists) {
        if (key == QLatin1String(entry.key))
            return segmentEntry(entry.list, entry.neutral);
    }
    // Any other key reads the property of the same name, shown only when every object holds an
    // equal value, otherwise an invalid QVariant.
    return commonValue(key.toLatin1().constData(), QVariant());
}

double SelectionValues::paperDpi() const
{
    // When m_first is not a BaseItem or has no paper, the dpi is 0.0 and is passed on to the
    // conversion as is.
    const auto *item = qobject_cast<const BaseItem *>(m_first);
    const QObject *paper = item ? item->getPaperItem() : nullptr;
    return paper ? paper->property("dpi").toDouble() : 0.0;
}

QVariant SelectionValues::rect() const
{
    // Position comes from the graphics object's pos (the origin if it is not one); width and
    // height come from the w and h properties.
    auto geometry = [](const QObject *object) {
        const auto *item = qobject_cast<const QGraphicsObject *>(object);
        const QPointF pos = item ? item->pos() : QPointF();
        return std::array<double, 4>{pos.x(), pos.y(), object->property("w").toDouble(),
                                     object->property("h").toDouble()};
    };
    // A number the items share is shown as it is; where they differ the
    // selection's outline gives it, never a 0 that no item has.
    const std::array<double, 4> first = geometry(m_first);
    std::array<bool, 4> same{true, true, true, true};
    // Edges kept by hand: a rectangle without size would drop out of a union.
    double left = first[0], top = first[1], right = first[0] + first[2], bottom = first[1] + first[3];
    // The loop includes the first object, which always matches itself.
    for (const QObject *object : m_objects) {
        const std::array<double, 4> other = geometry(object);
        for (int i = 0; i < 4; ++i)
            same[i] = same[i] && std::fabs(other[i] - first[i]) <= kSameGeometry;
        left = std::min(left, other[0]);
        top = std::min(top, other[1]);
        right = std::max(right, other[0] + other[2]);
        bottom = std::max(bottom, other[1] + other[3]);
    }
    // Example: one item at x 10 with w 20 and one at x 50 with w 20 give bounds x 10, w 60; the
    // widths agree, so the shown rectangle has x 10 and w 20.
    const std::array<double, 4> bounds{left, top, right - left, bottom - top};
    std::array<double, 4> held{};
    for (int i = 0; i < 4; ++i)
        held[i] = same[i] ? first[i] : bounds[i];
    const double dpi = paperDpi();
    return QRectF(UnitConversion::itemPixelToMM(held[0], dpi), UnitConversion::itemPixelToMM(held[1], dpi),
                  UnitConversion::itemPixelToMM(held[2], dpi), UnitConversion::itemPixelToMM(held[3], dpi));
}

QVariant SelectionValues::lineAngle() const
{
    // The stored angle is shown as 360 minus it, and a result within 1 degree of 360 shows as 0:
    // stored 90 shows 270, stored 0.5 shows 0.
    const double angle = 360.0 - m_first->property("lineAngle").toDouble();
    return std::fabs(angle - 360.0) < 1.0 ? 0.0 : angle;
}

QVariant SelectionValues::lineLength() const
{
    // Only the first item's length is shown; the other items are not compared.
    return UnitConversion::itemPixelToMM(m_first->property("lineLength").toDouble(), paperDpi());
}

QVariant SelectionValues::shareField() const
{
    // The first item's shared field for its current segment, kept only when the index is in range
    // and the name is one of the document's shared fields; otherwise an empty string. Other items
    // are not compared.
    const QStringList names = listOf<QStringList>(m_first, "sharefieldnamelist");
    const int index = m_first->property("currentindex").toInt();
    if (index < 0 || index >= names.size() || !m_shareFieldNames.contains(names.at(index)))
        return QString();
    return names.at(index);
}

QVariant SelectionValues::promptName() const
{
    // The current index is the first item's. Both lists are compared position by position, and
    // positions that differ become 0 or an empty string.
    KeyPromptStruct prompt;
    prompt.keyInputList = listOf<QList<int>>(m_first, "keyinputlist");
    prompt.promptNameList = listOf<QStringList>(m_first, "promptnamelist");
    prompt.currentIndex = m_first->property("currentindex").toInt();
    for (const QObject *object : m_objects) {
        blankDifferences(prompt.keyInputList, listOf<QList<int>>(object, "keyinputlist"), 0);
        blankDifferences(prompt.promptNameList, listOf<QStringList>(object, "promptnamelist"), QString());
    }
    return QVariant::fromValue(prompt);
}

// A missing property reads as false, so only items that hold the flag can make this true.
bool SelectionValues::anyFlag(const char *name) const
{
    for (const QObject *object : m_objects) {
        if (object->property(name).toBool())
            return true;
    }
    return false;
}

QVariant SelectionValues::fontStyle() const
{
    FontBIUSStruct style;
    style.bold = anyFlag("fontbold");
    style.italic = anyFlag("fontitalic");
    style.underline = anyFlag("fontunderline");
    style.strikeout = anyFlag("fontstrikeout");
    return QVariant::fromValue(style);
}

QVariant SelectionValues::mirrorBlack() const
{
    MirrorBlackStruct mirror;
    mirror.mirror = anyFlag("hormirror");
    mirror.black = anyFlag("blackground");
    return QVariant::fromValue(mirror);
}

QVariant SelectionValues::imageEmbed() const
{
    ImageEmbedStruct image;
    image.image = m_first->property("image").toString();
    image.imageUrl = m_first->property("imgurl").toString();
    // Embedding counts when any item embeds, while the image and its address are kept only if
    // every item holds the same one.
    image.embedded = anyFlag("embeddocument");
    for (const QObject *object : m_objects) {
        if (object->property("image").toString() != image.image)
            image.image.clear();
        if (object->property("imgurl").toString() != image.imageUrl)
            image.imageUrl.clear();
    }
    return QVariant::fromValue(image);
}

bool SelectionValues::sameCurrentIndex(const QObject *object) const
{
    // A missing currentindex reads as 0 on either side.
    return object->property("currentindex").toInt() == m_first->property("currentindex").toInt();
}

// Gives the entry at the first item's current index, but only when every object has the same
// current index and an equal whole list. Example: repeatlist {1,3} with index 1 on all items gives
// 3; if one item's index is 0, the neutral 1 is returned.
QVariant SelectionValues::segmentEntry(const char *list, const QVariant &neutral) const
{
    const QVariant held = m_first->property(list);
    const int index = m_first->property("currentindex").toInt();
    // The memory list holds bools and the other lists hold ints, so the stored type decides how
    // the list is read.
    const bool flags = held.userType() == qMetaTypeId<QList<bool>>();
    const int size = flags ? held.value<QList<bool>>().size() : held.value<QList<int>>().size();
    // An index outside the list, including an empty or missing list, gives the neutral value.
    if (index < 0 || index >= size)
        return neutral;
    for (const QObject *object : m_objects) {
        if (!sameCurrentIndex(object) || object->property(list) != held)
            return neutral;
    }
    if (flags)
        return held.value<QList<bool>>().at(index);
    return held.value<QList<int>>().at(index);
}

// Like commonValue, but the items must also be on the same current segment.
QVariant SelectionValues::sameSegmentValue(const char *name, const QVariant &neutral) const
{
    const QVariant held = m_first->property(name);
    for (const QObject *object : m_objects) {
        if (!sameCurrentIndex(object) || object->property(name) != held)
            return neutral;
    }
    return held;
}

// Compared with QVariant equality across all objects, the first included.
QVariant SelectionValues::commonValue(const char *name, const QVariant &neutral) const
{
    const QVariant held = m_first->property(name);
    for (const QObject *object : m_objects) {
        if (object->property(name) != held)
            return neutral;
    }
    return held;
}

// Starts from a full copy of the first item's segment data. If any object has another current
// index or any list in kComparedLists differs, a neutral record is returned at once; otherwise the
// texts are merged, with differing positions blanked.
QVariant SelectionValues::textData() const
{
    TextDataStruct data;
    const QObject *first = m_first;
    data.firstCreate = first->property("firstcreate").toBool();
    data.currentIndex = first->property("currentindex").toInt();
    data.kindIcons = m_kindIcons;
    data.kindNames = m_kindNames;
    data.textList = listOf<QStringList>(first, "textlist");
    data.dataSourceList = listOf<QList<int>>(first, "datasourcelist");
    data.keyInputList = listOf<QList<int>>(first, "keyinputlist");
    data.promptNameList = listOf<QStringList>(first, "promptnamelist");
    data.promptIndexList = listOf<QList<int>>(first, "promptindexlist");
    data.currentDataList = listOf<QStringList>(first, "currentdatalist");
    data.addOrSubList = listOf<QList<int>>(first, "addorsublist");
    data.repeatList = listOf<QList<int>>(first, "repeatlist");
    data.intervalList = listOf<QList<int>>(first, "intervallist");
    data.memoryList = listOf<QList<bool>>(first, "memorylist");
    data.dateFormatList = listOf<QList<int>>(first, "dateformatlist");
    data.yearList = listOf<QList<int>>(first, "yearlist");
    data.monthList = listOf<QList<int>>(first, "monthlist");
    data.dayList = listOf<QList<int>>(first, "daylist");
    data.timeFormatList = listOf<QList<int>>(first, "timeformatlist");
    data.hourList = listOf<QList<int>>(first, "hourlist");
    data.minuteList = listOf<QList<int>>(first, "minutelist");
    data.secondList = listOf<QList<int>>(first, "secondlist");
    data.shareFieldNameList = listOf<QStringList>(first, "sharefieldnamelist");

    for (const QObject *object : m_objects) {
        bool differs = !sameCurrentIndex(object);
        for (const char *list : kComparedLists)
            differs = differs || object->property(list) != first->property(list);
        if (differs) {
            const int index = data.currentIndex;
            // Keeps the creation flag, the current index and the kind choices, and gives each list
            // a single blank, zero or false entry.
            TextDataStruct neutral;
            neutral.firstCreate = data.firstCreate;
            neutral.currentIndex = index;
            neutral.kindIcons = data.kindIcons;
            neutral.kindNames = data.kindNames;
            neutral.textList = neutral.promptNameList = neutral.currentDataList = neutral.shareFieldNameList =
                QStringList{QString()};
            neutral.memoryList = {false};
            for (QList<int> *list : {&neutral.dataSourceList, &neutral.keyInputList, &neutral.promptIndexList,
                                     &neutral.addOrSubList, &neutral.repeatList, &neutral.intervalList,
                                     &neutral.dateFormatList, &neutral.yearList, &neutral.monthList,
                                     &neutral.dayList, &neutral.timeFormatList, &neutral.hourList,
                                     &neutral.minuteList, &neutral.secondList})
                *list = {0};
            return QVariant::fromValue(neutral);
        }
        // Texts are compared only once every other list matches.
        blankDifferences(data.textList, listOf<QStringList>(object, "textlist"), QString());
    }
    return QVariant::fromValue(data);
}
