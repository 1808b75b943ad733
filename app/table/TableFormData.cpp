/*
 * Converts a table's cell grid to and from its stored JSON text. write walks rows and cells,
 * turning pixel sizes into millimetres at the paper dpi and writing one object per segment, using
 * defaults for list entries that are missing. read parses the text back, caps rows and columns at
 * the table's maxima, clamps spans, sizes and numbers, and numbers each cell by its position. A
 * document that is not a JSON array reads as an empty grid.
 */
#include "TableFormData.h"

#include "CompactJsonText.h"
#include "DocumentValue.h"
#include "NumberGuard.h"
#include "TableItem.h"
#include "UnitConversion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace TableFormData {

namespace {

// No real label comes near these; they only keep a damaged document from
// feeding absurd spans or sizes to the geometry.
constexpr int kMaxSpan = 1000;
constexpr double kMaxSizeMM = DocumentValue::kMaxLengthMM;

// Entry i of the list, or fallback when the list is shorter; callers count i up from 0, so it is
// never negative.
template <class T> T at(const QList<T> &list, int i, const T &fallback)
{
    return i < list.size() ? list.at(i) : fallback;
}

// A size in millimetres, returned in pixels. A missing or non-numeric value, infinity, NaN, zero
// or a negative value gives 0, and anything above kMaxSizeMM is cut to it before conversion.
double readSize(const QJsonObject &object, const char *key, double dpi)
{
    const double mm = object.value(QLatin1String(key)).toDouble(0);
    if (!std::isfinite(mm) || mm <= 0)
        return 0;
    return UnitConversion::itemMMToPixel(std::min(mm, kMaxSizeMM), dpi);
}

int readSpan(const QJsonObject &object, const char *key)
{
    // A missing or non-integer span reads 0, which marks a swallowed cell; e.g. -3 reads 0 and
    // 5000 reads 1000.
    return std::clamp(object.value(QLatin1String(key)).toInt(0), 0, kMaxSpan);
}

// Font sizes, spacings and text lengths: finite and of a size a label can use.
double readFinite(const QJsonObject &object, const char *key)
{
    return NumberGuard::bounded(object.value(QLatin1String(key)).toDouble(0), DocumentValue::kMaxLengthMM);
}

void writeSegment(CompactJsonText &json, const TextItemProperty &t, int i)
{
    // Keys are written in alphabetical order. Lists shorter than textlist fall back to defaults:
    // interval and repeat 1, dateformat 3, empty strings, and false or 0 elsewhere.
    json.element();
    json.open('{');
    json.field("addorsub", at(t.addorsublist, i, 0));
    json.field("currentdata", at(t.currentdatalist, i, QString()));
    json.field("datasource", at(t.datasourcelist, i, 0));
    json.field("dateformat", at(t.dateformatlist, i, 3));
    json.field("day", at(t.daylist, i, 0));
    json.field("hour", at(t.hourlist, i, 0));
    json.field("interval", at(t.intervallist, i, 1));
    json.field("keyinput", at(t.keyinputlist, i, 0));
    json.field("memory", at(t.memorylist, i, false));
    json.field("minute", at(t.minutelist, i, 0));
    json.field("month", at(t.monthlist, i, 0));
    json.field("promptindex", at(t.promptindexlist, i, 0));
    json.field("promptname", at(t.promptnamelist, i, QString()));
    json.field("repeat", at(t.repeatlist, i, 1));
    json.field("second", at(t.secondlist, i, 0));
    json.field("sharefieldname", at(t.sharefieldnamelist, i, QString()));
    // text is read without a fallback because i comes from writeCell's loop over textlist, so it
    // is always in range.
    json.field("text", t.textlist.at(i));
    json.field("timeformat", at(t.timeformatlist, i, 0));
    json.field("year", at(t.yearlist, i, 0));
    json.close('}');
}

void writeCell(CompactJsonText &json, const TableCellProperty &cell, double dpi)
{
    const TextItemProperty &t = cell.textProperty;
    json.element();
    json.open('{');
    json.field("alignment", t.alignment);
    json.field("blackGround", t.blackground);
    json.field("crossColumns", cell.crossColumns);
    json.field("crossRows", cell.crossRows);
    json.field("currentindex", cell.currentindex);
    json.field("ellipse", t.ellipse);
    json.field("fontBold", t.fontbold);
    json.field("fontFamily", t.fontfamily);
    json.field("fontItalic", t.fontitalic);
    json.field("fontLetterSpacing", t.fontletterspacing);
    json.field("fontSize", t.fontsize);
    json.field("fontStrikeout", t.fontstrikeout);
    json.field("fontUnderline", t.fontunderline);
    // Sizes are stored in millimetres converted at the paper dpi, the inverse of what readSize
    // does.
    json.field("itemCombineScaleHeight", UnitConversion::itemPixelToMM(cell.itemCombineScaleHeight, dpi));
    json.field("itemCombineScaleWidth", UnitConversion::itemPixelToMM(cell.itemCombineScaleWidth, dpi));
    json.field("itemScaleHeight", UnitConversion::itemPixelToMM(cell.itemScaleHeight, dpi));
    json.field("itemScaleWidth", UnitConversion::itemPixelToMM(cell.itemScaleWidth, dpi));
    json.field("lineSpacing", t.linespacing);
    json.field("startPosition", t.startposition);
    json.field("stretch", t.stretch);
    json.field("textLength", t.textlength);
    // The number of segment objects follows textlist; entries of the other lists past its length
    // are not written.
    json.key("textList");
    json.open('[');
    for (int i = 0; i < t.textlist.size(); ++i)
        writeSegment(json, t, i);
    json.close(']');
    json.close('}');
}

// The first segment overwrites a default cell's single entry, later ones append.
template <class T> void putSegment(QList<T> &list, int k, const T &value)
{
    // With k counting from 0, a list that starts with at most one entry ends with exactly one
    // entry per segment; e.g. seriestextlist's single default entry with two segments gives
    // [text0, text1].
    if (k == 0 && !list.isEmpty())
        list[0] = value;
    else
        list.append(value);
}

void readSegments(const QJsonArray &segments, TableCellProperty &cell)
{
    TextItemProperty &t = cell.textProperty;
    for (int k = 0; k < segments.size(); ++k) {
        const QJsonObject s = segments.at(k).toObject();
        const QString text = s.value(QLatin1String("text")).toString();
        putSegment(t.textlist, k, text);
        // A serial's start value is read from the same text as the segment itself.
        putSegment(cell.seriestextlist, k, text);
        putSegment(t.addorsublist, k, s.value(QLatin1String("addorsub")).toInt(0));
        putSegment(t.currentdatalist, k, s.value(QLatin1String("currentdata")).toString());
        putSegment(t.datasourcelist, k, s.value(QLatin1String("datasource")).toInt(0));
        putSegment(t.dateformatlist, k, s.value(QLatin1String("dateformat")).toInt(0));
        putSegment(t.daylist, k, s.value(QLatin1String("day")).toInt(0));
        putSegment(t.hourlist, k, s.value(QLatin1String("hour")).toInt(0));
        // interval and repeat are at least 1, so a missing, zero or negative value reads 1.
        putSegment(t.intervallist, k, std::max(1, s.value(QLatin1String("interval")).toInt(0)));
        putSegment(t.keyinputlist, k, s.value(QLatin1String("keyinput")).toInt(0));
        putSegment(t.memorylist, k, s.value(QLatin1String("memory")).toBool(false));
        putSegment(t.minutelist, k, s.value(QLatin1String("minute")).toInt(0));
        putSegment(t.monthlist, k, s.value(QLatin1String("month")).toInt(0));
        putSegment(t.promptindexlist, k, s.value(QLatin1String("promptindex")).toInt(0));
        putSegment(t.promptnamelist, k, s.value(QLatin1String("promptname")).toString());
        putSegment(t.repeatlist, k, std::max(1, s.value(QLatin1String("repeat")).toInt(0)));
        putSegment(t.secondlist, k, s.value(QLatin1String("second")).toInt(0));
        putSegment(t.sharefieldnamelist, k, s.value(QLatin1String("sharefieldname")).toString());
        putSegment(t.timeformatlist, k, s.value(QLatin1String("timeformat")).toInt(0));
        putSegment(t.yearlist, k, s.value(QLatin1String("year")).toInt(0));
    }
}

TableCellProperty readCell(const QJsonObject &o, const QString &source, double dpi)
{
    TableCellProperty cell;
    TextItemProperty &t = cell.textProperty;
    const int alignment = o.value(QLatin1String("alignment")).toInt(0);
    // Alignments 3 and 4 are read as 1 and other values pass through, e.g. 4 becomes 1 and 2 stays
    // 2.
    t.alignment = (alignment == 3 || alignment == 4) ? 1 : alignment;
    t.blackground = o.value(QLatin1String("blackGround")).toBool(false);
    cell.crossColumns = readSpan(o, "crossColumns");
    cell.crossRows = readSpan(o, "crossRows");
    // A negative current index reads 0.
    cell.currentindex = std::max(0, o.value(QLatin1String("currentindex")).toInt(0));
    t.ellipse = o.value(QLatin1String("ellipse")).toBool(false);
    t.fontbold = o.value(QLatin1String("fontBold")).toBool(false);
    t.fontfamily = o.value(QLatin1String("fontFamily")).toString();
    t.fontitalic = o.value(QLatin1String("fontItalic")).toBool(false);
    t.fontletterspacing = readFinite(o, "fontLetterSpacing");
    t.fontsize = readFinite(o, "fontSize");
    t.fontstrikeout = o.value(QLatin1String("fontStrikeout")).toBool(false);
    t.fontunderline = o.value(QLatin1String("fontUnderline")).toBool(false);
    cell.itemCombineScaleHeight = readSize(o, "itemCombineScaleHeight", dpi);
    cell.itemCombineScaleWidth = readSize(o, "itemCombineScaleWidth", dpi);
    cell.itemScaleHeight = readSize(o, "itemScaleHeight", dpi);
    cell.itemScaleWidth = readSize(o, "itemScaleWidth", dpi);
    t.linespacing = readFinite(o, "lineSpacing");
    t.startposition = readFinite(o, "startPosition");
    // The stored stretch is kept only when source is "pc"; every other source gets 100.
    t.stretch = source == QLatin1String("pc") ? o.value(QLatin1String("stretch")).toInt(0) : 100;
    t.textlength = readFinite(o, "textLength");
    readSegments(o.value(QLatin1String("textList")).toArray(), cell);
    return cell;
}

} // namespace

// Each row is written as an object holding a "datas" array, which read then looks up by key.
QString write(const TableCellGrid &cells, double dpi)
{
    CompactJsonText json;
    json.open('[');
    for (const TableCellRow &row : cells) {
        json.element();
        json.open('{');
        json.key("datas");
        json.open('[');
        for (const TableCellProperty &cell : row)
            writeCell(json, cell, dpi);
        json.close(']');
        json.close('}');
    }
    json.close(']');
    return QString::fromUtf8(json.take());
}

TableCellGrid read(const QString &json, const QString &source, double dpi)
{
    TableCellGrid grid;
    // Malformed JSON gives a null document, which is not an array, so an empty grid is returned.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return grid;
    // The table keeps no more rows and columns than it can hold, so a
    // document claiming millions builds no more cells than that.
    const QJsonArray rows = document.array();
    // Rows past kMaxRows and cells past kMaxColumns are dropped, not folded into earlier cells.
    const int rowCount = std::min(int(rows.size()), TableItem::kMaxRows);
    for (int r = 0; r < rowCount; ++r) {
        TableCellRow row;
        // A row that is not an object, or has no datas array, reads as an empty row but still
        // keeps its place in the grid.
        const QJsonArray datas = rows.at(r).toObject().value(QLatin1String("datas")).toArray();
        const int columnCount = std::min(int(datas.size()), TableItem::kMaxColumns);
        for (int c = 0; c < columnCount; ++c) {
            TableCellProperty cell = readCell(datas.at(c).toObject(), source, dpi);
            // Indices come from the position and not from the document, so rowIndex and
            // columnIndex always match the grid.
            cell.rowIndex = r;
            cell.columnIndex = c;
            row.append(cell);
        }
        grid.append(row);
    }
    return grid;
}

} // namespace TableFormData
