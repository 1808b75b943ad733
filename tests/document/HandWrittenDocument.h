/*
 * Builds a label document in memory from live graphics items, in the same layout the readers
 * expect, so tests can feed the readers text made from real items. The constructor sets up the
 * root, paper and labelobjects elements, and write() walks the items depth-first under that last
 * element. Each property an item reports as saved becomes one attribute. The name is looked up
 * first in a table of conversion rules, then in a table of segment summaries, then against two
 * special names, and otherwise the property's plain string is written. Lengths in item pixels are
 * turned into millimetres at the resolution fixed at construction.
 */
#pragma once

#include "BarcodeTypeManager.h"
#include "BaseItem.h"
#include "UnitConversion.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsItem>
#include <QList>
#include <QVariant>
#include <functional>
#include <map>

// Writes label items out the way the document format stores them, attribute
// by attribute from each item's persisted names, so the readers can be tried
// on documents built from live items. Lengths go out in millimetres with six
// decimals at the resolution given.
class HandWrittenDocument
{
public:
    // The skeleton must exist before any write(), because items are appended under m_labelObjects,
    // which is only set here.
    explicit HandWrittenDocument(double dpi) : m_dpi(dpi)
    {
        QDomElement root = m_document.createElement(QStringLiteral("Tessra"));
        root.setAttribute(QStringLiteral("version"), QStringLiteral("3.2.5"));
        root.setAttribute(QStringLiteral("source"), QStringLiteral("pc"));
        m_document.appendChild(root);
        QDomElement paper = m_document.createElement(QStringLiteral("paper"));
        root.appendChild(paper);
        m_labelObjects = m_document.createElement(QStringLiteral("labelobjects"));
        paper.appendChild(m_labelObjects);
    }

    // Can be called more than once; each call appends further drawobj elements after those already
    // written.
    void write(const QList<QGraphicsItem *> &items) { writeItems(items, m_labelObjects); }
    // QDomElement is implicitly shared, so the returned handle refers to the same node that text()
    // serialises.
    QDomElement labelObjects() const { return m_labelObjects; }
    // The argument 1 indents each nesting level by one space.
    QString text() const { return m_document.toString(1); }

private:
    using Rule = std::function<void(QDomElement &, const BaseItem *)>;

    // Items that are not BaseItem are skipped together with their children, since recursion only
    // happens for BaseItems. An item with no children gets no "objects" element at all.
    void writeItems(const QList<QGraphicsItem *> &items, QDomElement &parent)
    {
        for (QGraphicsItem *graphicsItem : items) {
            auto *item = dynamic_cast<BaseItem *>(graphicsItem);
            if (!item)
                continue;
            QDomElement drawobj = m_document.createElement(QStringLiteral("drawobj"));
            parent.appendChild(drawobj);
            // Attributes appear in the order getSavedPropertyNames() gives them, one
            // writeAttribute call per name.
            for (const char *name : item->getSavedPropertyNames())
                writeAttribute(drawobj, item, QLatin1String(name));
            if (!item->childItems().isEmpty()) {
                QDomElement objects = m_document.createElement(QStringLiteral("objects"));
                drawobj.appendChild(objects);
                writeItems(item->childItems(), objects);
            }
        }
    }

    // The converted value is always written with fixed six decimals; for example, 3.5 millimetres
    // goes out as "3.500000".
    QString mm6(double pixels) const
    {
        return QString::number(UnitConversion::itemPixelToMM(pixels, m_dpi), 'f', 6);
    }
    // Writes no decimal places; for example, a rotation of 45.0 becomes "45".
    static QString whole(double value) { return QString::number(value, 'f', 0); }
    // Returns the fallback when the list property is missing or empty, because a missing property
    // converts to an empty list. For example, an empty repeatlist with a fallback of 1 gives 1.
    static int firstInt(const BaseItem *item, const char *list, int empty)
    {
        const QList<int> values = item->property(list).value<QList<int>>();
        return values.isEmpty() ? empty : values.first();
    }

    // The rule table is rebuilt on every call because its lambdas capture this call's item, real
    // and types by reference. Map keys are matched case-sensitively: the rule keyed "lineLength"
    // fires only for that exact saved name, and it writes the lower-case attribute "linelength".
    void writeAttribute(QDomElement &e, const BaseItem *item, const QString &name)
    {
        // A missing property converts to 0.0, so rules built on real() write zero rather than
        // leaving the attribute out.
        const auto real = [item](const char *key) { return item->property(key).toDouble(); };
        const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
        const std::map<QString, Rule> rules = {
            {"l", [&](QDomElement &d, const BaseItem *i) { d.setAttribute("l", mm6(i->pos().x())); }},
            {"t", [&](QDomElement &d, const BaseItem *i) { d.setAttribute("t", mm6(i->pos().y())); }},
            {"w", [&](QDomElement &d, const BaseItem *i) { d.setAttribute("w", mm6(i->w())); }},
            {"h", [&](QDomElement &d, const BaseItem *i) { d.setAttribute("h", mm6(i->h())); }},
            {"rotate",
             [](QDomElement &d, const BaseItem *i) { d.setAttribute("rotate", whole(i->rotation())); }},
            {"zvalue",
             [](QDomElement &d, const BaseItem *i) { d.setAttribute("zvalue", whole(i->zValue())); }},
            {"linestartx", [&](QDomElement &d,
                               const BaseItem *) { d.setAttribute("linestartx", mm6(real("lineStartX"))); }},
            {"linestarty", [&](QDomElement &d,
                               const BaseItem *) { d.setAttribute("linestarty", mm6(real("lineStartY"))); }},
            {"lineLength", [&](QDomElement &d,
                               const BaseItem *) { d.setAttribute("linelength", mm6(real("lineLength"))); }},
            {"linedegree",
             [&](QDomElement &d, const BaseItem *) {
                 // No unit conversion applies here. The stored value is 360 minus the item's
                 // lineAngle, so an angle of 90 is written as "270.000000" and an angle of 0 as
                 // "360.000000".
                 d.setAttribute("linedegree", QString::number(360 - real("lineAngle"), 'f', 6));
             }},
            {"textoffset",
             [&](QDomElement &d, const BaseItem *) {
                 // The offset keeps two decimals and is not converted from pixels.
                 d.setAttribute("textoffset", QString::number(real("textoffset"), 'f', 2));
             }},
            {"barcodetype", [&](QDomElement &d, const BaseItem *i) { writeBarcodeType(d, i, types); }},
            {"qrcodetype",
             [&](QDomElement &d, const BaseItem *i) {
                 // A QR code's type goes out under the "barcodetype" attribute, not under its own
                 // name.
                 d.setAttribute("barcodetype", types.getTypeCodeName(i->property("qrcodetype").toInt()));
             }},
            {"level",
             [&](QDomElement &d, const BaseItem *i) {
                 d.setAttribute("level", types.getLevel(i->property("level").toInt()));
             }},
            {"encodemode",
             [&](QDomElement &d, const BaseItem *i) {
                 d.setAttribute("encodemode", types.getEncodeMode(i->property("encodemode").toInt()));
             }},
            {"textlist", [&](QDomElement &d, const BaseItem *i) { writeSegments(d, i); }},
            {"fontletterspacing",
             [&](QDomElement &d, const BaseItem *) {
                 // The item's value is in points and is written in millimetres with up to 16
                 // significant digits, unlike the fixed six decimals of mm6.
                 d.setAttribute(
                     "fontletterspacing",
                     QString::number(UnitConversion::pointToMM(real("fontletterspacing")), 'g', 16));
             }},
            {"linespacing",
             [&](QDomElement &d, const BaseItem *) {
                 d.setAttribute("linespacing",
                                QString::number(UnitConversion::pointToMM(real("linespacing")), 'g', 16));
             }},
        };
        // Once a rule has matched, the function returns, so the summary table and the fallback
        // never see that name.
        const auto rule = rules.find(name);
        if (rule != rules.end()) {
            rule->second(e, item);
            return;
        }
        // The segment summary: the first segment's values on the drawobj itself.
        static const std::map<QString, std::pair<const char *, int>> summaries = {
            {"datasource", {"datasourcelist", 0}}, {"addorsub", {"addorsublist", 0}},
            {"dateformat", {"dateformatlist", 0}}, {"year", {"yearlist", 0}},
            {"month", {"monthlist", 0}},           {"day", {"daylist", 0}},
            {"timeformat", {"timeformatlist", 0}}, {"hour", {"hourlist", 0}},
            {"minute", {"minutelist", 0}},         {"second", {"secondlist", 0}},
            {"repeat", {"repeatlist", 1}},         {"interval", {"intervallist", 1}},
        };
        // Writes the first element of the named list property, or the table's fallback when the
        // list is empty. The fallback is 0 for every entry except repeat and interval, where it is
        // 1.
        const auto summary = summaries.find(name);
        if (summary != summaries.end()) {
            e.setAttribute(name, firstInt(item, summary->second.first, summary->second.second));
            return;
        }
        // Writes "1" only when memorylist is non-empty and its first entry is true; otherwise it
        // writes "0".
        if (name == QLatin1String("memory")) {
            const QList<bool> memory = item->property("memorylist").value<QList<bool>>();
            e.setAttribute(name, !memory.isEmpty() && memory.first() ? "1" : "0");
            return;
        }
        // Writes the first entry of currentdatalist, or an empty value when the list is empty.
        if (name == QLatin1String("currentdata")) {
            const QStringList columns = item->property("currentdatalist").toStringList();
            e.setAttribute(name, columns.isEmpty() ? QString() : columns.first());
            return;
        }
        // A property that does not exist yields an invalid QVariant, whose string is empty, so the
        // attribute is still written, just empty.
        e.setAttribute(name, item->property(name.toLatin1().constData()).toString());
    }

    // The base type is written first. When a subtype is present and its id appears in the table, a
    // second setAttribute call replaces "barcodetype" with the code name of the mapped type; for
    // example, subtype id 520 leads to the name of type 60000.
    static void writeBarcodeType(QDomElement &d, const BaseItem *item, const BarcodeTypeManager &types)
    {
        d.setAttribute("barcodetype", types.getTypeCodeName(item->property("barcodetype").toInt()));
        const QString subtype = item->property("subtype").toString();
        if (subtype.isEmpty())
            return;
        d.setAttribute("subtype", subtype);
        const int id = types.getTypeIdByName(subtype);
        static const std::map<int, int> bases = {{500, 20},    {501, 20},    {502, 20}, {503, 20},
                                                 {520, 60000}, {521, 60000}, {540, 13}, {541, 13},
                                                 {560, 37},    {561, 37},    {580, 34}, {581, 34}};
        // Subtype ids not in the table keep the type taken from the item's own barcodetype
        // property.
        const auto base = bases.find(id);
        if (base != bases.end())
            d.setAttribute("barcodetype", types.getTypeCodeName(base->second));
    }

    // Writes one textlist element, with one "text" child per entry of the item's textlist. Every
    // other per-segment value comes from a parallel list at the same index. No texts gives an
    // empty textlist element.
    void writeSegments(QDomElement &d, const BaseItem *item)
    {
        QDomElement list = m_document.createElement(QStringLiteral("textlist"));
        d.appendChild(list);
        const QStringList texts = item->property("textlist").toStringList();
        // Unlike the summary table, this set also carries keyinput and promptindex, which appear
        // only on segments.
        static const std::pair<const char *, const char *> intLists[] = {{"datasource", "datasourcelist"},
                                                                         {"keyinput", "keyinputlist"},
                                                                         {"promptindex", "promptindexlist"},
                                                                         {"addorsub", "addorsublist"},
                                                                         {"repeat", "repeatlist"},
                                                                         {"interval", "intervallist"},
                                                                         {"dateformat", "dateformatlist"},
                                                                         {"year", "yearlist"},
                                                                         {"month", "monthlist"},
                                                                         {"day", "daylist"},
                                                                         {"timeformat", "timeformatlist"},
                                                                         {"hour", "hourlist"},
                                                                         {"minute", "minutelist"},
                                                                         {"second", "secondlist"}};
        static const std::pair<const char *, const char *> textLists[] = {
            {"promptname", "promptnamelist"},
            {"sharefieldname", "sharefieldnamelist"},
            {"currentdata", "currentdatalist"}};
        // QList::value(i) returns a default value past a list's end, so a parallel list shorter
        // than textlist gives 0 or an empty string for the later segments.
        for (int i = 0; i < texts.size(); ++i) {
            QDomElement segment = m_document.createElement(QStringLiteral("text"));
            segment.setAttribute("value", texts.at(i));
            for (const auto &[attribute, listName] : intLists)
                segment.setAttribute(attribute, item->property(listName).value<QList<int>>().value(i));
            for (const auto &[attribute, listName] : textLists)
                segment.setAttribute(attribute, item->property(listName).toStringList().value(i));
            const QList<bool> memory = item->property("memorylist").value<QList<bool>>();
            segment.setAttribute("memory", memory.value(i) ? "1" : "0");
            list.appendChild(segment);
        }
    }

    // Read only by mm6, so it affects lengths alone.
    double m_dpi;
    QDomDocument m_document;
    // Parent of every top-level drawobj; nested items go under their parent's "objects" element
    // instead.
    QDomElement m_labelObjects;
};
