/*
 * Applies one keyed property change to a list of items by looking the key up in a table of writers
 * that is built on first use. Most keys are written straight to the property of the same name, and
 * per-segment keys to their list property. A few keys move the item or unpack a struct into
 * several properties. Each writer gets the value to apply and the opposite value, so the position
 * keys can work out a displacement. Undo applies the old values against the new ones and redo the
 * reverse, then the key's panel, the action state and the scene are refreshed.
 */
#include "ItemsPropertyValueUndoCommand.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "ItemManager.h"
#include "PointRotation.h"
#include "FontBIUSStruct.h"
#include "ImageEmbedStruct.h"
#include "KeyPromptStruct.h"
#include "MirrorBlackStruct.h"
#include "TextDataStruct.h"

#include <QHash>
#include <QRectF>
#include <cmath>
#include <functional>

namespace {

using Apply = std::function<void(BaseItem *item, const QVariant &value, const QVariant &other)>;

// The displacement of a change of "l", "t" or "rect", turned into the axes the
// item is drawn in.
QPointF movement(const BaseItem *item, double x, double y)
{
    // The rotation is cut to whole degrees before it becomes radians; for example, 90.7 is taken
    // as 90. The item's "hormirror" flag is passed along to rotatePointInverse.
    const double radians = int(item->rotation()) * M_PI / 180.0;
    return rotatePointInverse(QPointF(x, y), radians, item->property("hormirror").toBool(), false);
}

void moveKeepingSize(BaseItem *item, const QPointF &delta)
{
    // The rectangle's position is a displacement and its size is the current one, so the size
    // stays the same.
    item->moveAndResize(QRectF(delta, QSizeF(item->w(), item->h())));
}

void applyTextData(BaseItem *item, const TextDataStruct &data)
{
    // Every list in the struct is written, so a change to one segment replaces all of the lists
    // together.
    item->setProperty("currentindex", data.currentIndex);
    item->setProperty("textlist", data.textList);
    item->setProperty("datasourcelist", QVariant::fromValue(data.dataSourceList));
    item->setProperty("keyinputlist", QVariant::fromValue(data.keyInputList));
    item->setProperty("promptnamelist", data.promptNameList);
    item->setProperty("promptindexlist", QVariant::fromValue(data.promptIndexList));
    item->setProperty("currentdatalist", data.currentDataList);
    item->setProperty("addorsublist", QVariant::fromValue(data.addOrSubList));
    item->setProperty("repeatlist", QVariant::fromValue(data.repeatList));
    item->setProperty("intervallist", QVariant::fromValue(data.intervalList));
    item->setProperty("memorylist", QVariant::fromValue(data.memoryList));
    item->setProperty("dateformatlist", QVariant::fromValue(data.dateFormatList));
    item->setProperty("yearlist", QVariant::fromValue(data.yearList));
    item->setProperty("monthlist", QVariant::fromValue(data.monthList));
    item->setProperty("daylist", QVariant::fromValue(data.dayList));
    item->setProperty("timeformatlist", QVariant::fromValue(data.timeFormatList));
    item->setProperty("hourlist", QVariant::fromValue(data.hourList));
    item->setProperty("minutelist", QVariant::fromValue(data.minuteList));
    item->setProperty("secondlist", QVariant::fromValue(data.secondList));
    item->setProperty("sharefieldnamelist", data.shareFieldNameList);
}

void applyRect(BaseItem *item, const QVariant &value, const QVariant &other)
{
    const QRectF to = value.toRectF();
    const QRectF from = other.toRectF();
    // Type-12 items get resizeCells, called by name, with the change in size; for example, going
    // from 100x40 to 120x40 passes (20, 0). The call happens only when the size differs, and it
    // comes before the move and resize.
    if (item->itemtype() == 12 && (to.width() != from.width() || to.height() != from.height()))
        QMetaObject::invokeMethod(item, "resizeCells", Q_ARG(double, to.width() - from.width()),
                                  Q_ARG(double, to.height() - from.height()));
    // The change in position is turned as it is for "l" and "t", while the new size is set
    // directly.
    item->moveAndResize(QRectF(movement(item, to.x() - from.x(), to.y() - from.y()), to.size()));
}

// Keys whose value is written to the property of the same name as it was read.
const char *const kPlainKeys[] = {
    "w",
    "h",
    "lock",
    "hormirror",
    "linetype",
    "linewidth",
    "blackground",
    "fontbold",
    "fontitalic",
    "fontunderline",
    "fontstrikeout",
    "richtext",
    "pattern",
    "radius",
    "textposition",
    "preview",
    "fontfamily",
    "fontsize",
    "textoffset",
    "barcodetype",
    "density",
    "checkcode",
    "bearerbar",
    "thickness",
    "quietzone",
    "qrcodetype",
    "level",
    "symbolversion",
    "encodemode",
    "fill",
    "sharpness",
    "fontletterspacing",
    "linespacing",
    "stretch",
    "row",
    "column",
    "tablelinewidth",
};

// Per-segment keys write the whole list of the same name with "list" appended.
const char *const kSegmentKeys[] = {"addorsub", "repeat", "interval",   "memory", "dateformat", "year",
                                    "month",    "day",    "timeformat", "hour",   "minute",     "second"};

const QHash<QString, Apply> &keyTable()
{
    // The table is built once, on the first call, and every command after that shares it.
    static const QHash<QString, Apply> table = [] {
        QHash<QString, Apply> t;
        for (const char *key : kPlainKeys)
            t.insert(QLatin1String(key), [key](BaseItem *item, const QVariant &v, const QVariant &) {
                item->setProperty(key, v);
            });
        for (const char *key : kSegmentKeys) {
            // For example, "repeat" writes "repeatlist". The name lives in a QByteArray that the
            // lambda captures by value.
            const QByteArray listKey = QByteArray(key) + "list";
            t.insert(QLatin1String(key), [listKey](BaseItem *item, const QVariant &v, const QVariant &) {
                item->setProperty(listKey.constData(), v);
            });
        }
        t.insert(QStringLiteral("l"), [](BaseItem *item, const QVariant &v, const QVariant &w) {
            // "l" and "t" carry absolute values, and the item moves by the value minus the other
            // value. For example, undoing a change from 10 to 15 gives 10-15 = -5 before turning.
            moveKeepingSize(item, movement(item, v.toDouble() - w.toDouble(), 0));
        });
        t.insert(QStringLiteral("t"), [](BaseItem *item, const QVariant &v, const QVariant &w) {
            moveKeepingSize(item, movement(item, 0, v.toDouble() - w.toDouble()));
        });
        t.insert(QStringLiteral("rotate"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            // The rotation is applied as whole degrees.
            item->setItemRotation(v.toInt());
        });
        t.insert(QStringLiteral("rect"), applyRect);
        t.insert(QStringLiteral("textlist"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            applyTextData(item, v.value<TextDataStruct>());
        });
        // Both alignment keys share this one writer and store into the single "alignment"
        // property.
        const Apply alignment = [](BaseItem *item, const QVariant &v, const QVariant &) {
            item->setProperty("alignment", v.toInt());
        };
        t.insert(QStringLiteral("textalignment"), alignment);
        t.insert(QStringLiteral("barcodealignment"), alignment);
        // The button's value is stored as a string in "richtext".
        t.insert(QStringLiteral("richtextbutton"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            item->setProperty("richtext", v.toString());
        });
        t.insert(QStringLiteral("promptname"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            // Only the key input and prompt name lists are written from the struct.
            const auto prompt = v.value<KeyPromptStruct>();
            item->setProperty("keyinputlist", QVariant::fromValue(prompt.keyInputList));
            item->setProperty("promptnamelist", prompt.promptNameList);
        });
        t.insert(QStringLiteral("fontbius"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            const auto style = v.value<FontBIUSStruct>();
            item->setProperty("fontbold", style.bold);
            item->setProperty("fontitalic", style.italic);
            item->setProperty("fontunderline", style.underline);
            item->setProperty("fontstrikeout", style.strikeout);
        });
        t.insert(QStringLiteral("mirrorblack"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            const auto flags = v.value<MirrorBlackStruct>();
            item->setProperty("hormirror", flags.mirror);
            item->setProperty("blackground", flags.black);
        });
        t.insert(QStringLiteral("imagewidget"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            const auto picture = v.value<ImageEmbedStruct>();
            item->setProperty("image", picture.image);
            item->setProperty("imgurl", picture.imageUrl);
            item->setProperty("embeddocument", picture.embedded);
        });
        t.insert(QStringLiteral("sharefield"), [](BaseItem *item, const QVariant &v, const QVariant &) {
            item->setProperty("sharefieldnamelist", v.toStringList());
        });
        return t;
    }();
    return table;
}

// Line keys match only on line items and are tried before the table.
bool applyLineKey(BaseItem *item, const QString &key, const QVariant &value)
{
    // Only "lineAngle" and "lineLength" on type-1 items match here. Any other key, or these keys
    // on other items, falls through to the table.
    if (item->itemtype() != 1 || (key != QLatin1String("lineAngle") && key != QLatin1String("lineLength")))
        return false;
    // The key itself is used as the property name.
    item->setProperty(key.toLatin1().constData(), value);
    return true;
}

} // namespace

ItemsPropertyValueUndoCommand::ItemsPropertyValueUndoCommand(const QList<QGraphicsItem *> &items,
                                                             const QString &key,
                                                             const QVariantList &oldValues,
                                                             const QVariantList &newValues)
    : m_items(items), m_key(key), m_oldValues(oldValues), m_newValues(newValues)
{
    refreshActionState();
}

void ItemsPropertyValueUndoCommand::undoChange()
{
    if (!scene())
        return;
    apply(m_oldValues, m_newValues);
    setExecuted();
}

void ItemsPropertyValueUndoCommand::redoChange()
{
    // As with the stacking command, redo waits for executed(), which undoChange marks, so the redo
    // run by the push does not write again.
    if (!executed() || !scene())
        return;
    apply(m_newValues, m_oldValues);
}

void ItemsPropertyValueUndoCommand::apply(const QVariantList &values, const QVariantList &otherValues)
{
    // The key is looked up once for all items. An unknown key writes nothing but still refreshes
    // the panel, the action state and the scene.
    const auto entry = keyTable().constFind(m_key);
    for (int i = 0; i < m_items.size(); ++i) {
        QGraphicsObject *object = m_items.at(i)->toGraphicsObject();
        auto *item = object ? qobject_cast<BaseItem *>(object) : nullptr;
        if (!item)
            continue;
        // value(i) gives an invalid QVariant when the list is shorter than the item list.
        const QVariant value = values.value(i);
        if (applyLineKey(item, m_key, value))
            continue;
        if (entry != keyTable().constEnd())
            (*entry)(item, value, otherValues.value(i));
    }
    // The refreshes run once, after every item has changed.
    refreshPanel(m_key);
    refreshActionState();
    updateScene();
}
