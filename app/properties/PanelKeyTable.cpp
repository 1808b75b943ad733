/*
 * Holds the property panel's per-key tables and the lookups over them. Static rows describe each
 * drop-down, number box and text box by its key. Free functions map a key to its group title,
 * picture buttons, starting or refreshed choice, and the value an undo command records. Item
 * values are read through QObject properties by name. Per-segment content lives in parallel lists
 * that the item's "currentindex" property indexes. Every lookup is a linear string compare, and an
 * unknown key yields null, nullopt, an empty string or an invalid QVariant.
 */
#include "PanelKeyTable.h"

#include "BarcodeTypeManager.h"
#include "CommonHelpers.h"
#include "FontBIUSStruct.h"
#include "ImageEmbedStruct.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "KeyPromptStruct.h"
#include "MirrorBlackStruct.h"
#include "SeriesPreview.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QRectF>

namespace PanelKeyTable {

namespace {

// Indexed by Group value, so the entries must stay in enum order. QT_TRANSLATE_NOOP only marks the
// texts for extraction; translated() looks each one up when groupTitle is called.
const char *const kGroupTitles[GroupCount] = {
    QT_TRANSLATE_NOOP("ItemProWidget", "Position Size"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Prompt"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Font Style"),
    QT_TRANSLATE_NOOP("ItemProWidget", "BarCode"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Content"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Image Adjustment"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Style"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Image"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Rich Text"),
    QT_TRANSLATE_NOOP("ItemProWidget", "Table"),
};

// Uses the same "ItemProWidget" context as the ItemProWidget::tr calls in this file, so all of the
// panel's texts share one translation context.
QString translated(const char *text)
{
    return QCoreApplication::translate("ItemProWidget", text);
}

// Each row gives key, group, width, whether the box is editable, and an input pattern. Only
// "fontsize" has a pattern: a whole number from 1 to 999 with at most one decimal digit, so "12.5"
// passes and "0" or "12.55" does not.
const DropDownRow kDropDowns[] = {
    {"linetype", Style, 165, false, nullptr},
    {"pattern", Style, 165, false, nullptr},
    {"fontfamily", FontStyle, 190, true, nullptr},
    {"fontsize", FontStyle, 170, true, "^([1-9][0-9]{0,2})(\\.\\d{0,1})?$"},
    {"dateformat", Content, 170, false, nullptr},
    {"timeformat", Content, 170, false, nullptr},
    {"textposition", BarCode, 170, false, nullptr},
    {"barcodetype", BarCode, 170, false, nullptr},
    {"density", BarCode, 170, false, nullptr},
    {"checkcode", BarCode, 170, false, nullptr},
    {"bearerbar", BarCode, 170, false, nullptr},
    {"thickness", BarCode, 170, false, nullptr},
    {"quietzone", BarCode, 170, false, nullptr},
    {"qrcodetype", BarCode, 165, false, nullptr},
    {"symbolversion", BarCode, 136, false, nullptr},
    {"level", BarCode, 136, false, nullptr},
    {"encodemode", BarCode, 136, false, nullptr},
};

// Fields in order are key, group, minimum, maximum, decimals, step, width and suffix. For example,
// "stretch" runs from 10 to 500 percent in steps of 10 with no decimals, and "row" and "column"
// take whole numbers from 1 to 20.
const NumberRow kNumbers[] = {
    {"linewidth", Style, 0.1, 99, 1, 0.1, 170, ""},
    {"radius", Style, 0, 99, 1, 0.1, 170, ""},
    {"lineAngle", Style, 0, 360, 1, 0.1, 150, ""},
    {"lineLength", Style, 0.1, 999.9, 1, 0.1, 150, ""},
    {"fontletterspacing", FontStyle, -20, 100, 1, 1, 100, "pt"},
    {"linespacing", FontStyle, -20, 100, 1, 0.1, 100, "pt"},
    {"stretch", FontStyle, 10, 500, 0, 10, 170, "%"},
    {"tablelinewidth", Table, 0.1, 3, 1, 0.1, 170, "mm"},
    {"row", Table, 1, 20, 0, 1, 170, ""},
    {"column", Table, 1, 20, 0, 1, 170, ""},
};

// The last field names the item's per-segment list that the box edits. Keys that have one are
// treated as whole-number text by isIntegerText, while "preview" and "textoffset" have none. The
// "repeat" pattern, for instance, admits 1 to 99.
const TextRow kTexts[] = {
    {"repeat", Content, "^[1-9][0-9]{0,1}$", 170, 27, "repeatlist"},
    {"interval", Content, "^[0-9]|[1-9][0-9]{1,5}$", 170, 27, "intervallist"},
    {"preview", Content, kAnyText, 170, 27, nullptr},
    {"year", Content, "^0|-?[1-9][0-9]{0,2}$", 170, 27, "yearlist"},
    {"month", Content, "^0|-?[1-9][0-9]{0,3}$", 170, 27, "monthlist"},
    {"day", Content, "^0|-?[1-9][0-9]{0,4}$", 170, 27, "daylist"},
    {"hour", Content, "^0|-?[1-9]|-?1[0-9]|-?2[0-3]$", 170, 27, "hourlist"},
    {"minute", Content, "^0|-?[1-9]|-?[1-5][0-9]$", 170, 27, "minutelist"},
    {"second", Content, "^0|-?[1-9]|-?[1-5][0-9]$", -1, -1, "secondlist"},
    {"textoffset", FontStyle, "^([0-9|10])(\\.\\d{0,2})?$", -1, -1, nullptr},
};

// N is deduced from the array, so the table's length never needs to be passed. The first row whose
// key matches is returned, and nullptr is returned when no row matches.
template <typename Row, size_t N> const Row *findRow(const Row (&rows)[N], const QString &key)
{
    for (const Row &row : rows)
        if (key == QLatin1String(row.key))
            return &row;
    return nullptr;
}

// QVariant::value gives a default-constructed, empty list when the property is missing or holds
// another type, so callers get an empty list rather than an error.
template <typename List> List listOf(const QObject *object, const char *name)
{
    return object->property(name).value<List>();
}

// Keys whose item property of the same name is what an undo command keeps.
const char *const kSameNameKeys[] = {"linetype",   "linewidth", "pattern",   "radius",        "textposition",
                                     "fontfamily", "fontletterspacing",    "linespacing",   "stretch",
                                     "barcodetype", "qrcodetype", "fill",    "lineAngle",     "lineLength",
                                     "density",    "checkcode", "bearerbar", "thickness",     "quietzone",
                                     "symbolversion", "level",  "encodemode", "row",          "column",
                                     "tablelinewidth"};

// collectedValue appends "list" to each of these keys to name the property it reads; "year", for
// example, reads "yearlist". The whole list is returned, not the current segment's entry.
const char *const kSegmentKeys[] = {"addorsub", "repeat", "interval",   "memory", "dateformat", "year",
                                    "month",    "day",    "timeformat", "hour",   "minute",     "second"};

} // namespace

QString groupTitle(int group)
{
    // Any index outside 0..GroupCount-1, GroupCount itself included, gives an empty title instead
    // of indexing past the table.
    return group >= 0 && group < GroupCount ? translated(kGroupTitles[group]) : QString();
}

QList<int> displayOrder()
{
    // Lists each of the ten groups once, in on-screen order rather than enum order: rich text at
    // the top, position and size at the bottom.
    return {RichText, Image, Style, ImageAdjustment, Content, BarCode, FontStyle, Prompt, Table, PositionSize};
}

QString promptTips()
{
    return ItemProWidget::tr(
        "Shared fields: The Shared variables feature \nallows multiple objects to share the same \n"
        "data source substring.Enter the field name \nenter to take effect.\n\nPrompt Name : When "
        "the label's information \ncan only be determined at print time, \nuse the \"Keyboard "
        "input\" name and \nrequest input data at print time.");
}

std::optional<AlignmentRow> alignmentRow(const QString &key, bool tableSelected)
{
    // kind stays 0 for the alignment rows; the font-style row sets 1 and the mirror/black row sets
    // 2. icons and toolTips are always built together, so entry i of one belongs to entry i of the
    // other.
    AlignmentRow row;
    if (key == QLatin1String("textalignment") || key == QLatin1String("barcodealignment")) {
        row.icons = QStringList{"pro_left_normal.png", "pro_middle_normal.png", "pro_right_normal.png"};
        row.toolTips = QStringList{ItemProWidget::tr("JustifyLeft"), ItemProWidget::tr("Align center"),
                                   ItemProWidget::tr("Align right")};
        // Barcode alignment ends with four buttons. Text alignment gets five (stretch and tiled
        // added) when no table is selected, and only the first three when one is.
        if (key == QLatin1String("barcodealignment")) {
            row.icons.append(QStringLiteral("pro_stretch_normal.png"));
            row.toolTips.append(ItemProWidget::tr("Stretch"));
        } else if (!tableSelected) {
            row.icons << QStringLiteral("pro_stretch_normal.png") << QStringLiteral("pro_justify_normal.png");
            row.toolTips << ItemProWidget::tr("Stretch") << ItemProWidget::tr("Tiled");
        }
        return row;
    }
    if (key == QLatin1String("fontbius") || key == QLatin1String("tableFontbius")) {
        row.kind = 1;
        row.icons = QStringList{"pro_blod_normal.png", "pro_italic_normal.png", "pro_underLine_normal.png",
                                "pro_del_normal.png"};
        row.toolTips = QStringList{ItemProWidget::tr("Bold"), ItemProWidget::tr("Italic"),
                                   ItemProWidget::tr("Underline"), ItemProWidget::tr("Strikethrough")};
        return row;
    }
    if (key == QLatin1String("mirrorblack")) {
        row.kind = 2;
        row.icons = QStringList{"pro_mirror_normal.png", "pro_hf_normal.png"};
        row.toolTips = QStringList{ItemProWidget::tr("Mirror writing"), ItemProWidget::tr("Highlight Text")};
        return row;
    }
    return std::nullopt;
}

const DropDownRow *dropDownRow(const QString &key)
{
    return findRow(kDropDowns, key);
}

int dropDownIndex(const QString &key, const QVariant &value, int printerDpi)
{
    const BarcodeTypeManager &barcodes = BarcodeTypeManager::getInstance();
    // The editable boxes always start at choice 0; the text they show comes from dropDownEditText
    // instead.
    if (key == QLatin1String("fontfamily") || key == QLatin1String("fontsize"))
        return 0;
    // Barcode type, QR type and density store codes, not positions, so the barcode manager
    // translates each code into a list index. Density also depends on the printer's dpi.
    if (key == QLatin1String("barcodetype"))
        return barcodes.getBarcodeTypeIndex(value.toInt());
    if (key == QLatin1String("qrcodetype"))
        return barcodes.getQRCodeTypeIndex(value.toInt());
    if (key == QLatin1String("density"))
        return barcodes.getDensityIndex(value.toString(), printerDpi);
    // These store a 1-based value, so a positive value selects one choice lower: 3 selects index
    // 2. A value of 0 or less is used unchanged.
    if (key == QLatin1String("thickness") || key == QLatin1String("quietzone"))
        return value.toInt() > 0 ? value.toInt() - 1 : value.toInt();
    return value.toInt();
}

QString dropDownEditText(const QString &key, const QVariant &value)
{
    if (key == QLatin1String("fontsize"))
        return numberToDecimals(value.toDouble(), 2);
    if (key == QLatin1String("fontfamily"))
        return value.toString();
    return QString();
}

int refreshedDropDownIndex(const QString &key, const QObject *item, int currentIndex, int printerDpi)
{
    // Date and time formats are per segment: with "dateformatlist" {2, 5}, currentIndex 1 gives 5.
    // An out-of-range index gives 0 through QList::value.
    if (key == QLatin1String("dateformat"))
        return listOf<QList<int>>(item, "dateformatlist").value(currentIndex);
    if (key == QLatin1String("timeformat"))
        return listOf<QList<int>>(item, "timeformatlist").value(currentIndex);
    // Every other key re-reads the item property of the same name and maps it the same way as a
    // starting value.
    return dropDownIndex(key, item->property(key.toLatin1().constData()), printerDpi);
}

bool rebuildsPanel(const QString &key)
{
    return key == QLatin1String("barcodetype") || key == QLatin1String("bearerbar") ||
           key == QLatin1String("qrcodetype");
}

const NumberRow *numberRow(const QString &key)
{
    return findRow(kNumbers, key);
}

bool switchedByAlignment(const QString &key)
{
    return key == QLatin1String("fontletterspacing") || key == QLatin1String("linespacing") ||
           key == QLatin1String("stretch");
}

const TextRow *textRow(const QString &key)
{
    return findRow(kTexts, key);
}

bool isIntegerText(const QString &key)
{
    // True only for text rows that carry a segment list, so "repeat" or "year" gives true, while
    // "preview", "textoffset" and any non-text key give false.
    const TextRow *row = textRow(key);
    return row && row->segmentList;
}

TextDataStruct segmentsOf(const QObject *item)
{
    // The data-source icons and names come from the item registry's "datasourcelist" choices, not
    // from the item. The nineteen lists are copied from the item as they stand, with no check that
    // their lengths agree.
    ItemManager *registry = ItemManager::getInstance();
    TextDataStruct data;
    data.firstCreate = item->property("firstcreate").toBool();
    data.currentIndex = item->property("currentindex").toInt();
    data.kindIcons = registry->getComboBoxIcons(QStringLiteral("datasourcelist"));
    data.kindNames = registry->getComboBoxTexts(QStringLiteral("datasourcelist"));
    data.textList = listOf<QStringList>(item, "textlist");
    data.dataSourceList = listOf<QList<int>>(item, "datasourcelist");
    data.keyInputList = listOf<QList<int>>(item, "keyinputlist");
    data.promptNameList = listOf<QStringList>(item, "promptnamelist");
    data.promptIndexList = listOf<QList<int>>(item, "promptindexlist");
    data.currentDataList = listOf<QStringList>(item, "currentdatalist");
    data.addOrSubList = listOf<QList<int>>(item, "addorsublist");
    data.repeatList = listOf<QList<int>>(item, "repeatlist");
    data.intervalList = listOf<QList<int>>(item, "intervallist");
    data.memoryList = listOf<QList<bool>>(item, "memorylist");
    data.dateFormatList = listOf<QList<int>>(item, "dateformatlist");
    data.yearList = listOf<QList<int>>(item, "yearlist");
    data.monthList = listOf<QList<int>>(item, "monthlist");
    data.dayList = listOf<QList<int>>(item, "daylist");
    data.timeFormatList = listOf<QList<int>>(item, "timeformatlist");
    data.hourList = listOf<QList<int>>(item, "hourlist");
    data.minuteList = listOf<QList<int>>(item, "minutelist");
    data.secondList = listOf<QList<int>>(item, "secondlist");
    data.shareFieldNameList = listOf<QStringList>(item, "sharefieldnamelist");
    // The change code always starts at 0 for a freshly read record.
    data.changeCode = 0;
    return data;
}

QVariant collectedValue(const QString &key, const QObject *item)
{
    // The rectangle joins the item's scene position with its "w" and "h" properties. An item that
    // is not a QGraphicsObject is placed at the origin, e.g. w 40 and h 20 give QRectF(0, 0, 40,
    // 20).
    if (key == QLatin1String("rect")) {
        const auto *graphics = qobject_cast<const QGraphicsObject *>(item);
        const QPointF pos = graphics ? graphics->pos() : QPointF();
        return QRectF(pos.x(), pos.y(), item->property("w").toDouble(), item->property("h").toDouble());
    }
    // Same-name keys are checked first. A key placed in both tables therefore returns the plain
    // property, not the "list" one.
    for (const char *name : kSameNameKeys)
        if (key == QLatin1String(name))
            return item->property(name);
    for (const char *name : kSegmentKeys)
        if (key == QLatin1String(name))
            return item->property((QByteArray(name) + "list").constData());
    // Both alignment editors record the item's single "alignment" property.
    if (key == QLatin1String("textalignment") || key == QLatin1String("barcodealignment"))
        return item->property("alignment");
    // The preview is not stored on the item. It is recomputed from the whole data-source and text
    // lists plus the current segment's add/subtract, repeat and interval entries, each falling
    // back to 0 when currentindex is out of range.
    if (key == QLatin1String("preview")) {
        const int ci = item->property("currentindex").toInt();
        return SeriesPreview::instance()->getPreviewText(
            listOf<QList<int>>(item, "datasourcelist"), listOf<QStringList>(item, "textlist"),
            listOf<QList<int>>(item, "addorsublist").value(ci), listOf<QList<int>>(item, "repeatlist").value(ci),
            listOf<QList<int>>(item, "intervallist").value(ci));
    }
    if (key == QLatin1String("sharefield"))
        return item->property("sharefieldnamelist").toStringList();
    if (key == QLatin1String("promptname"))
        return QVariant::fromValue(KeyPromptStruct{listOf<QList<int>>(item, "keyinputlist"),
                                                   listOf<QStringList>(item, "promptnamelist"),
                                                   item->property("currentindex").toInt()});
    // Recorded as two-decimal text, the same form dropDownEditText puts in the editable box,
    // rather than as a number.
    if (key == QLatin1String("fontsize"))
        return numberToDecimals(item->property("fontsize").toDouble(), 2);
    // The four font flags, each read from its own item property, are packed into one record so a
    // single undo entry covers the whole picture-button row.
    if (key == QLatin1String("fontbius"))
        return QVariant::fromValue(FontBIUSStruct{
            item->property("fontbold").toBool(), item->property("fontitalic").toBool(),
            item->property("fontunderline").toBool(), item->property("fontstrikeout").toBool()});
    if (key == QLatin1String("mirrorblack"))
        return QVariant::fromValue(
            MirrorBlackStruct{item->property("hormirror").toBool(), item->property("blackground").toBool()});
    if (key == QLatin1String("textlist"))
        return QVariant::fromValue(segmentsOf(item));
    if (key == QLatin1String("imagewidget"))
        return QVariant::fromValue(ImageEmbedStruct{item->property("image").toString(),
                                                    item->property("imgurl").toString(),
                                                    item->property("embeddocument").toBool()});
    if (key == QLatin1String("richtextbutton"))
        return item->property("richtext").toString();
    // Fixed two decimals, so an offset of 1.5 is recorded as "1.50".
    if (key == QLatin1String("textoffset"))
        return QString::number(item->property("textoffset").toDouble(), 'f', 2);
    // Keys not recorded by any branch, "fontfamily" among them, return an invalid QVariant.
    return QVariant();
}

} // namespace PanelKeyTable
