/*
 * Rebuilds label items from "drawobj" elements under a parent item. parseDrawObjects first
 * measures the group nesting with groupDepth, a walk over its own list, and reads nothing if the
 * nesting passes kMaxGroupDepth. Only then does readItems walk the children in document order.
 * Each element's itemtype picks a builder from kItemKinds, which creates the item under its parent
 * and applies the record its reader returns. A ReadContext carries the version, source, resolution
 * and enclosing group down the recursion; a non-null group fixes items in place and shifts the
 * start of lines from old documents.
 */
#include "DrawObjectReader.h"

#include "BarcodeItem.h"
#include "CodeRecordReader.h"
#include "CommonHelpers.h"
#include "DocumentValue.h"
#include "EllipseItem.h"
#include "FontIconItem.h"
#include "FontIconRecordReader.h"
#include "GroupItem.h"
#include "GroupRecordReader.h"
#include "ImageItem.h"
#include "ImageRecordReader.h"
#include "LineItem.h"
#include "LineRecordReader.h"
#include "Log.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "RichTextItem.h"
#include "ShapeRecordReader.h"
#include "TableItem.h"
#include "TableRecordReader.h"
#include "TextItem.h"
#include "TextRecordReader.h"
#include "TriangleItem.h"

#include <QDomElement>
#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {

// Built once per level and passed by const reference to every builder; readGroupMembers makes a
// fresh one whose group is the group being filled.
struct ReadContext
{
    QString version;
    QString source;
    double dpi;
    // The group the items are read into, or null.
    GroupItem *group;
};

using BuildItem = BaseItem *(*)(const QDomElement &element, QGraphicsItem *parent,
                                const ReadContext &context);

// Creates the item, reads its record and applies it.
template <class Item, auto Read, bool TakesDataColumn = false>
BaseItem *build(const QDomElement &element, QGraphicsItem *parent, const ReadContext &context)
{
    // The item is created under parent before its record is read, so it sits in the parent's item
    // tree from the start.
    auto *item = new Item(parent);
    // Content items take the current data source's first column before their
    // record arrives.
    if constexpr (TakesDataColumn)
        item->initDataSourceText();
    // Read is any reader that takes element, version, source and dpi and returns a record that
    // Item::initProperty accepts.
    const auto record = Read(element, context.version, context.source, context.dpi);
    // TextItem's initProperty takes a second argument, which is always false here.
    if constexpr (std::is_same_v<Item, TextItem>)
        item->initProperty(record, false);
    else
        item->initProperty(record);
    return item;
}

BaseItem *buildLine(const QDomElement &element, QGraphicsItem *parent, const ReadContext &context)
{
    auto *line = new LineItem(parent);
    LineItemProperty record =
        LineRecordReader::createLineProperty(element, context.version, context.source, context.dpi);
    // Older documents kept a grouped line's start relative to its group; the
    // start point now lives in the paper's frame.
    if (context.group && compareVersion(context.version, QStringLiteral("3.2.3")) < 0) {
        // Example: a group at (10, 20) with a stored start of (5, 5) in a "3.2.2" document gives a
        // start of (15, 25).
        record.lineStartX += context.group->x();
        record.lineStartY += context.group->y();
    }
    line->initProperty(record);
    return line;
}

BaseItem *buildTable(const QDomElement &element, QGraphicsItem *parent, const ReadContext &context)
{
    auto *table = new TableItem(parent);
    table->initProperty(
        TableRecordReader::createTableProperty(element, context.version, context.source, context.dpi));
    // Called after initProperty, so the cells are laid out from the record just applied.
    table->updateCellGeometry();
    return table;
}

// One row of the dispatch table: a stored itemtype and the function that builds it.
struct ItemKind
{
    int itemtype;
    BuildItem build;
};

// Every item kind a document can hold. Anything else, the watermark (1000)
// included, is skipped.
const ItemKind kItemKinds[] = {
    {1, &buildLine},
    {2, &build<RectItem, &ShapeRecordReader::createRectProperty>},
    {3, &build<EllipseItem, &ShapeRecordReader::createEllipseProperty>},
    {4, &build<TriangleItem, &ShapeRecordReader::createTriangleProperty>},
    {5, &build<TextItem, &TextRecordReader::createTextProperty, true>},
    {6, &build<ImageItem, &ImageRecordReader::createImageProperty>},
    {7, &build<BarcodeItem, &CodeRecordReader::createBarcodeProperty, true>},
    {8, &build<QRCodeItem, &CodeRecordReader::createQRCodeProperty, true>},
    {9, &build<RichTextItem, &TextRecordReader::createRichTextProperty>},
    {10, &build<FontIconItem, &FontIconRecordReader::createFontIconProperty>},
    {11, &build<GroupItem, &GroupRecordReader::createGroupProperty>},
    {12, &buildTable},
};

const ItemKind *kindOf(int itemtype)
{
    // Linear search over the table's rows; it returns null for an unlisted type, and readItems
    // then skips the element.
    const auto found = std::find_if(std::begin(kItemKinds), std::end(kItemKinds),
                                    [itemtype](const ItemKind &kind) { return kind.itemtype == itemtype; });
    return found == std::end(kItemKinds) ? nullptr : found;
}

void fixInPlace(QGraphicsItem *item)
{
    // With these three flags cleared, the user cannot select, drag or focus the item by itself.
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setFlag(QGraphicsItem::ItemIsFocusable, false);
}

bool isGroup(const QDomElement &element)
{
    // Uses the same value as the table's group row, so the depth walk follows exactly the elements
    // that readItems descends into.
    return DocumentValue::intOf(element, QStringLiteral("itemtype")) == DrawObjectReader::kGroupType;
}

// Items of one "labelobjects" or "objects" element, at their group depth.
void readItems(const QDomNode &parent, QGraphicsItem *parentItem, const ReadContext &context, bool design,
               int authority, int depth);

void readGroupMembers(const QDomElement &element, GroupItem *group, const ReadContext &context, int depth)
{
    // A group may hold several "objects" children, and each is read in turn; the members get
    // design on and authority 0, and they are fixed anyway because the context's group is set.
    for (QDomElement objects = element.firstChildElement(QStringLiteral("objects")); !objects.isNull();
         objects = objects.nextSiblingElement(QStringLiteral("objects")))
        readItems(objects, group, {context.version, context.source, context.dpi, group}, true, 0, depth);
}

void readItems(const QDomNode &parent, QGraphicsItem *parentItem, const ReadContext &context, bool design,
               int authority, int depth)
{
    // The walk before reading saw to it that groups end within the bound.
    if (depth > DrawObjectReader::kMaxGroupDepth)
        return;
    // Example: top-level items under the paper with authority 0 stay movable; authority 1, or any
    // group member, fixes them.
    const bool fixed = context.group || authority == 1;
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Text, comments and any other element between the drawobj elements are passed over.
        if (node.nodeName() != QLatin1String("drawobj"))
            continue;
        const QDomElement element = node.toElement();
        const ItemKind *kind = kindOf(DocumentValue::intOf(element, QStringLiteral("itemtype")));
        if (!kind)
            continue;
        // The builder receives parentItem, so a group's members become its children.
        BaseItem *item = kind->build(element, parentItem, context);
        if (fixed)
            fixInPlace(item);
        item->setOutOfPaperWarning(design);
        // Only groups recurse, one depth higher, and the check at the top of readItems stops the
        // recursion at the bound.
        if (auto *group = qobject_cast<GroupItem *>(item))
            readGroupMembers(element, group, context, depth + 1);
    }
}

} // namespace

// Depth-first over "objects" elements: each popped level pushes the "objects" of its group
// children one level deeper. Example: a group that holds a group gives 2, and a label without
// groups gives 0.
int DrawObjectReader::groupDepth(const QDomNode &parent)
{
    // Walked with a list of its own, not the stack: a hostile document may
    // nest far deeper than any stack holds. The walk stops past the bound.
    struct Level
    {
        QDomNode objects;
        int depth;
    };
    std::vector<Level> pending{{parent, 0}};
    int deepest = 0;
    // Once a level past the bound has been popped, the walk ends and the rest of the list is
    // dropped.
    while (!pending.empty() && deepest <= kMaxGroupDepth) {
        const Level level = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level.depth);
        for (QDomElement element = level.objects.firstChildElement(QStringLiteral("drawobj"));
             !element.isNull(); element = element.nextSiblingElement(QStringLiteral("drawobj"))) {
            // Only a group's "objects" count toward the nesting, so every other item is ignored
            // here.
            if (!isGroup(element))
                continue;
            for (QDomElement objects = element.firstChildElement(QStringLiteral("objects"));
                 !objects.isNull(); objects = objects.nextSiblingElement(QStringLiteral("objects")))
                pending.push_back({objects, level.depth + 1});
        }
    }
    return deepest;
}

bool DrawObjectReader::nestingIsReadable(const QDomNode &parent)
{
    return groupDepth(parent) <= kMaxGroupDepth;
}

void DrawObjectReader::parseDrawObjects(const QDomNode &parent, QGraphicsItem *parentItem,
                                        const QString &version, const QString &source, double dpi,
                                        bool design, int authority)
{
    // All or nothing: a label whose groups nest beyond the bound is refused
    // before any item exists, never left half built.
    if (!nestingIsReadable(parent)) {
        // Logged once, and this call adds no item to parentItem.
        LOG_ERROR("groups nested deeper than %d: the label's items are not read", kMaxGroupDepth);
        return;
    }
    // dynamic_cast gives null unless parentItem is a GroupItem, so reading under the paper starts
    // with no group.
    const ReadContext context{version, source, dpi, dynamic_cast<GroupItem *>(parentItem)};
    // The depth starts at 0, which matches groupDepth's count for the same parent.
    readItems(parent, parentItem, context, design, authority, 0);
}
