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

namespace {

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
    auto *item = new Item(parent);
    // Content items take the current data source's first column before their
    // record arrives.
    if constexpr (TakesDataColumn)
        item->initDataSourceText();
    const auto record = Read(element, context.version, context.source, context.dpi);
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
    table->updateCellGeometry();
    return table;
}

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
    const auto found = std::find_if(std::begin(kItemKinds), std::end(kItemKinds),
                                    [itemtype](const ItemKind &kind) { return kind.itemtype == itemtype; });
    return found == std::end(kItemKinds) ? nullptr : found;
}

void fixInPlace(QGraphicsItem *item)
{
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setFlag(QGraphicsItem::ItemIsFocusable, false);
}

void readGroupMembers(const QDomElement &element, GroupItem *group, const ReadContext &context)
{
    for (QDomElement objects = element.firstChildElement(QStringLiteral("objects")); !objects.isNull();
         objects = objects.nextSiblingElement(QStringLiteral("objects")))
        DrawObjectReader::parseDrawObjects(objects, group, context.version, context.source, context.dpi, true,
                                           0);
}

} // namespace

void DrawObjectReader::parseDrawObjects(const QDomNode &parent, QGraphicsItem *parentItem,
                                        const QString &version, const QString &source, double dpi,
                                        bool design, int authority)
{
    const ReadContext context{version, source, dpi, dynamic_cast<GroupItem *>(parentItem)};
    const bool fixed = context.group || authority == 1;
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String("drawobj"))
            continue;
        const QDomElement element = node.toElement();
        const ItemKind *kind = kindOf(DocumentValue::intOf(element, QStringLiteral("itemtype")));
        if (!kind)
            continue;
        BaseItem *item = kind->build(element, parentItem, context);
        if (fixed)
            fixInPlace(item);
        item->setOutOfPaperWarning(design);
        if (auto *group = qobject_cast<GroupItem *>(item))
            readGroupMembers(element, group, context);
    }
}
