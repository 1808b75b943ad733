/*
 * Works out which property keys the panel offers for a selection of graphics items.
 * commonClassNames finds the class names that every item's QObject class chain shares.
 * propertyKeys takes those names in order; for each one it appends that class's keys to their
 * groups and then runs that class's rules, which read the items' properties and remove keys, or
 * add a few. A key removed because of any one item stays removed unless a later class or rule adds
 * it again. The groups are joined in enum order to give the result.
 */
#include "SelectionKeys.h"

#include <QGraphicsItem>
#include <QMetaObject>
#include <QSet>
#include <QVariant>
#include <array>
#include <functional>

namespace {

// The key groups, in the order the result concatenates them.
enum Group
{
    Table,
    IconFont,
    RichText,
    Image,
    Rectangle,
    Content,
    Text,
    Alignment,
    FontStyle,
    Mirror,
    Barcode,
    TwoD,
    Line,
    Shape,
    Graph,
    Prompt,
    Memory,
    Position,
    GroupCount
};

using Groups = std::array<QStringList, GroupCount>;

struct GroupKeys
{
    Group group;
    QStringList keys;
};

// Each class name fills these groups, in this order, before its rules run.
const QMap<QString, QList<GroupKeys>> &classGroups()
{
    // This table is built on the first call. A class missing from it adds no keys, and the same
    // key can sit in two groups, as fill and density do.
    static const QMap<QString, QList<GroupKeys>> table = {
        {"TableItem", {{Table, {"tablelinewidth", "row", "column"}}}},
        {"FontIconItem", {{IconFont, {"fill"}}}},
        {"RichTextItem", {{RichText, {"richtextbutton"}}}},
        {"ImageItem", {{Image, {"imagewidget", "fill"}}}},
        {"RectItem", {{Rectangle, {"radius"}}}},
        {"BaseTextBarcode",
         {{Content,
           {"textlist", "fontfamily", "fontsize", "textoffset", "addorsub", "repeat", "interval", "preview",
            "dateformat", "year", "month", "day", "timeformat", "hour", "minute", "second"}},
          {FontStyle, {"fontbius"}},
          {Prompt, {"sharefield", "promptname"}},
          {Memory, {"memory"}}}},
        {"TextItem", {{Text, {"fontletterspacing", "stretch"}}, {Alignment, {"textalignment"}}, {Mirror, {"mirrorblack"}}}},
        {"BarcodeItem",
         {{Barcode, {"barcodetype", "textposition", "density", "checkcode", "bearerbar", "thickness", "quietzone"}}}},
        {"QRCodeItem", {{TwoD, {"qrcodetype", "density", "symbolversion", "level", "encodemode"}}}},
        {"LineItem", {{Line, {"lineAngle", "lineLength"}}}},
        {"BaseShape", {{Shape, {"pattern"}}}},
        {"BaseGraph", {{Graph, {"linetype", "linewidth"}}}},
        {"BaseItem", {{Position, {"rect"}}}},
    };
    return table;
}

const QStringList kSerialKeys = {"addorsub", "repeat", "interval", "preview"};
const QStringList kDateKeys = {"dateformat", "year", "month", "day"};
const QStringList kTimeKeys = {"timeformat", "hour", "minute", "second"};

// What a segment of each kind drops: serial, date and time keys from the
// content group, the prompt name, the memory flag.
struct KindRule
{
    bool serial;
    bool date;
    bool time;
    bool promptName;
    bool memory;
};

// The table is indexed by the kind of the current segment; a kind outside these five removes
// nothing.
const KindRule kKindRules[] = {
    {true, true, true, false, true},   // constant
    {true, true, true, true, true},    // database column
    {false, true, true, false, false}, // serial number
    {true, false, true, false, true},  // date
    {true, true, false, true, true},   // time
};
const KindRule kMixedSegments = {true, true, true, true, true};

// Symbologies other than ITF-14 that keep a narrow-bar width.
const QSet<int> kDensityTypes = {8,   13,  20,  34,  37,  500, 501, 502, 503,
                                 520, 521, 540, 541, 560, 561, 580, 581, 60000};
constexpr int kItf14 = 89;
constexpr int kQrCode = 58;
constexpr int kPdf417 = 55;
constexpr int kTwoDCodeType = 8;
constexpr int kBarcodeType = 7;
constexpr int kTableType = 12;

void removeKey(Groups &groups, Group group, const QString &key)
{
    // removeOne takes out only the first copy and ignores a key that is missing, so a rule can
    // remove the same key again for each item.
    groups[group].removeOne(key);
}

void removeKeys(Groups &groups, Group group, const QStringList &keys)
{
    for (const QString &key : keys)
        removeKey(groups, group, key);
}

void apply(Groups &groups, const KindRule &rule)
{
    if (rule.serial)
        removeKeys(groups, Content, kSerialKeys);
    if (rule.date)
        removeKeys(groups, Content, kDateKeys);
    if (rule.time)
        removeKeys(groups, Content, kTimeKeys);
    if (rule.promptName)
        removeKey(groups, Prompt, QStringLiteral("promptname"));
    if (rule.memory)
        removeKey(groups, Memory, QStringLiteral("memory"));
}

const QObject *objectOf(const QGraphicsItem *item)
{
    // This returns null for an item that is not a QObject; read then gives an invalid QVariant,
    // which reads as 0 or false.
    return dynamic_cast<const QObject *>(item);
}

QVariant read(const QGraphicsItem *item, const char *name)
{
    const QObject *object = objectOf(item);
    return object ? object->property(name) : QVariant();
}

void segmentRule(Groups &groups, const QList<QGraphicsItem *> &items)
{
    if (items.isEmpty())
        return;
    const QList<int> firstKinds = read(items.first(), "datasourcelist").value<QList<int>>();
    const int firstIndex = read(items.first(), "currentindex").toInt();
    // A current segment outside the item's lists has no kind: it shows as mixed.
    const bool inside = firstIndex >= 0 && firstIndex < firstKinds.size();
    const int kind = inside ? firstKinds.at(firstIndex) : -1;
    for (const QGraphicsItem *item : items) {
        // Any item whose kind list or current index differs from the first item's makes the whole
        // selection mixed. Example: when every current segment is of kind 2, only the date and
        // time keys are dropped.
        const bool differs = read(item, "datasourcelist").value<QList<int>>() != firstKinds ||
                             read(item, "currentindex").toInt() != firstIndex;
        if (differs || !inside)
            apply(groups, kMixedSegments);
        else if (kind >= 0 && kind < int(std::size(kKindRules)))
            apply(groups, kKindRules[kind]);
    }
}

void itemTypeRule(Groups &groups, const QList<QGraphicsItem *> &items)
{
    for (const QGraphicsItem *item : items) {
        const int type = read(item, "itemtype").toInt();
        if (type == kTwoDCodeType) {
            // kTwoDCodeType items lose the font keys, and textoffset survives only when every item
            // has kBarcodeType.
            removeKeys(groups, Content, {"fontfamily", "fontsize", "textoffset"});
            removeKey(groups, FontStyle, QStringLiteral("fontbius"));
        } else if (type != kBarcodeType) {
            removeKey(groups, Content, QStringLiteral("textoffset"));
        }
        if (type != kTableType)
            continue;
        const bool marked = read(item, "tableHasMark").toBool();
        // A table with a mark loses only the mirror and prompt groups. A table without one also
        // loses the content, text, alignment, font style and memory groups, including keys that
        // earlier classes filled.
        const QList<Group> emptied = marked ? QList<Group>{Mirror, Prompt}
                                            : QList<Group>{Content, Text, Alignment, FontStyle, Mirror, Prompt, Memory};
        for (Group group : emptied)
            groups[group].clear();
        removeKey(groups, Text, QStringLiteral("stretch"));
    }
}

void alignmentRule(Groups &groups, const QList<QGraphicsItem *> &items)
{
    if (items.isEmpty())
        return;
    const QVariant first = read(items.first(), "alignment");
    for (const QGraphicsItem *item : items) {
        const QVariant alignment = read(item, "alignment");
        // An item whose alignment differs from the first item's removes stretch, and its value is
        // not looked at.
        if (alignment != first) {
            removeKey(groups, Text, QStringLiteral("stretch"));
            continue;
        }
        const int value = alignment.toInt();
        if (value >= 0 && value <= 2) {
            removeKey(groups, Text, QStringLiteral("stretch"));
            // Removing before appending keeps one linespacing at the end of the text group however
            // many items ask for it; no class fills this key, so only this rule adds it.
            removeKey(groups, Text, QStringLiteral("linespacing"));
            groups[Text].append(QStringLiteral("linespacing"));
        } else if (value == 3) {
            removeKeys(groups, Text, {"fontletterspacing", "stretch"});
        }
    }
}

void barcodeRule(Groups &groups, const QList<QGraphicsItem *> &items)
{
    for (const QGraphicsItem *item : items) {
        const int type = read(item, "barcodetype").toInt();
        if (type == kItf14) {
            // ITF-14 keeps its check code and bearer keys, and keeps thickness and quiet zone only
            // while its bearer bar is nonzero.
            if (read(item, "bearerbar").toInt() == 0)
                removeKeys(groups, Barcode, {"thickness", "quietzone"});
            continue;
        }
        removeKeys(groups, Barcode, {"checkcode", "bearerbar", "thickness", "quietzone"});
        // Other types lose the ITF-14 keys, and keep density only when they are listed in
        // kDensityTypes.
        if (!kDensityTypes.contains(type))
            removeKey(groups, Barcode, QStringLiteral("density"));
    }
}

void twoDRule(Groups &groups, const QList<QGraphicsItem *> &items)
{
    for (const QGraphicsItem *item : items) {
        const int type = read(item, "qrcodetype").toInt();
        // PDF417 keeps only density, QR code keeps all four keys, and any other type keeps only
        // qrcodetype.
        if (type == kPdf417)
            removeKeys(groups, TwoD, {"symbolversion", "level", "encodemode"});
        else if (type != kQrCode)
            removeKeys(groups, TwoD, {"density", "symbolversion", "level", "encodemode"});
    }
}

using Rule = std::function<void(Groups &, const QList<QGraphicsItem *> &)>;

// What runs after a class has filled its groups.
const QMap<QString, QList<Rule>> &classRules()
{
    static const QMap<QString, QList<Rule>> rules = {
        {"BaseTextBarcode", {segmentRule, itemTypeRule}},
        {"TextItem", {alignmentRule}},
        {"BarcodeItem",
         {barcodeRule, [](Groups &groups, const QList<QGraphicsItem *> &) {
              groups[Alignment].append(QStringLiteral("barcodealignment"));
          }}},
        {"QRCodeItem", {twoDRule}},
    };
    return rules;
}

QStringList classChain(const QGraphicsItem *item)
{
    QStringList names;
    const QObject *object = objectOf(item);
    // Names run from the most derived class up through its superclasses; an item that is not a
    // QObject gives an empty chain.
    for (const QMetaObject *meta = object ? object->metaObject() : nullptr; meta; meta = meta->superClass())
        names.append(QLatin1String(meta->className()));
    return names;
}

} // namespace

QStringList SelectionKeys::commonClassNames(const QList<QGraphicsItem *> &items)
{
    QList<QStringList> chains;
    // An empty selection, or any item that is not a QObject, gives a shortest length of 0 and so
    // no common names.
    int shortest = items.isEmpty() ? 0 : INT_MAX;
    for (const QGraphicsItem *item : items) {
        chains.append(classChain(item));
        shortest = std::min(shortest, int(chains.last().size()));
    }
    QStringList common;
    for (int d = 0; d < shortest; ++d) {
        const QStringList &first = chains.first();
        // Chains are lined up at their root end and compared over their last shortest entries,
        // each position on its own. Example: TextItem BaseItem QObject with LineItem BaseItem
        // QObject gives BaseItem QObject.
        const QString name = first.at(first.size() - shortest + d);
        bool shared = true;
        for (const QStringList &chain : chains)
            shared = shared && chain.at(chain.size() - shortest + d) == name;
        if (shared)
            common.append(name);
    }
    return common;
}

QStringList SelectionKeys::propertyKeys(const QStringList &classNames, const QList<QGraphicsItem *> &items)
{
    Groups groups;
    for (const QString &name : classNames) {
        // Rules run right after their own class fills its groups, so they act only on keys filled
        // by this name and by earlier names; the order of classNames therefore changes the result.
        for (const GroupKeys &fill : classGroups().value(name))
            groups[fill.group].append(fill.keys);
        for (const Rule &rule : classRules().value(name))
            rule(groups, items);
    }
    QStringList keys;
    for (const QStringList &group : groups)
        keys.append(group);
    return keys;
}
