#include "TableFormData.h"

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

template <class T> T at(const QList<T> &list, int i, const T &fallback)
{
    return i < list.size() ? list.at(i) : fallback;
}

double readSize(const QJsonObject &object, const char *key, double dpi)
{
    const double mm = object.value(QLatin1String(key)).toDouble(0);
    if (!std::isfinite(mm) || mm <= 0)
        return 0;
    return UnitConversion::itemMMToPixel(std::min(mm, kMaxSizeMM), dpi);
}

int readSpan(const QJsonObject &object, const char *key)
{
    return std::clamp(object.value(QLatin1String(key)).toInt(0), 0, kMaxSpan);
}

// Font sizes, spacings and text lengths: finite and of a size a label can use.
double readFinite(const QJsonObject &object, const char *key)
{
    return NumberGuard::bounded(object.value(QLatin1String(key)).toDouble(0), DocumentValue::kMaxLengthMM);
}

QJsonObject segmentObject(const TextItemProperty &t, int i)
{
    QJsonObject s;
    s.insert("addorsub", at(t.addorsublist, i, 0));
    s.insert("currentdata", at(t.currentdatalist, i, QString()));
    s.insert("datasource", at(t.datasourcelist, i, 0));
    s.insert("dateformat", at(t.dateformatlist, i, 3));
    s.insert("day", at(t.daylist, i, 0));
    s.insert("hour", at(t.hourlist, i, 0));
    s.insert("interval", at(t.intervallist, i, 1));
    s.insert("keyinput", at(t.keyinputlist, i, 0));
    s.insert("memory", at(t.memorylist, i, false));
    s.insert("minute", at(t.minutelist, i, 0));
    s.insert("month", at(t.monthlist, i, 0));
    s.insert("promptindex", at(t.promptindexlist, i, 0));
    s.insert("promptname", at(t.promptnamelist, i, QString()));
    s.insert("repeat", at(t.repeatlist, i, 1));
    s.insert("second", at(t.secondlist, i, 0));
    s.insert("sharefieldname", at(t.sharefieldnamelist, i, QString()));
    s.insert("text", t.textlist.at(i));
    s.insert("timeformat", at(t.timeformatlist, i, 0));
    s.insert("year", at(t.yearlist, i, 0));
    return s;
}

QJsonObject cellObject(const TableCellProperty &cell, double dpi)
{
    const TextItemProperty &t = cell.textProperty;
    QJsonObject o;
    o.insert("alignment", t.alignment);
    o.insert("blackGround", t.blackground);
    o.insert("crossColumns", cell.crossColumns);
    o.insert("crossRows", cell.crossRows);
    o.insert("currentindex", cell.currentindex);
    o.insert("ellipse", t.ellipse);
    o.insert("fontBold", t.fontbold);
    o.insert("fontFamily", t.fontfamily);
    o.insert("fontItalic", t.fontitalic);
    o.insert("fontLetterSpacing", t.fontletterspacing);
    o.insert("fontSize", t.fontsize);
    o.insert("fontStrikeout", t.fontstrikeout);
    o.insert("fontUnderline", t.fontunderline);
    o.insert("itemCombineScaleHeight", UnitConversion::itemPixelToMM(cell.itemCombineScaleHeight, dpi));
    o.insert("itemCombineScaleWidth", UnitConversion::itemPixelToMM(cell.itemCombineScaleWidth, dpi));
    o.insert("itemScaleHeight", UnitConversion::itemPixelToMM(cell.itemScaleHeight, dpi));
    o.insert("itemScaleWidth", UnitConversion::itemPixelToMM(cell.itemScaleWidth, dpi));
    o.insert("lineSpacing", t.linespacing);
    o.insert("startPosition", t.startposition);
    o.insert("stretch", t.stretch);
    o.insert("textLength", t.textlength);
    QJsonArray segments;
    for (int i = 0; i < t.textlist.size(); ++i)
        segments.append(segmentObject(t, i));
    o.insert("textList", segments);
    return o;
}

// The first segment overwrites a default cell's single entry, later ones append.
template <class T> void putSegment(QList<T> &list, int k, const T &value)
{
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
        const QString text = s.value("text").toString();
        putSegment(t.textlist, k, text);
        putSegment(cell.seriestextlist, k, text);
        putSegment(t.addorsublist, k, s.value("addorsub").toInt(0));
        putSegment(t.currentdatalist, k, s.value("currentdata").toString());
        putSegment(t.datasourcelist, k, s.value("datasource").toInt(0));
        putSegment(t.dateformatlist, k, s.value("dateformat").toInt(0));
        putSegment(t.daylist, k, s.value("day").toInt(0));
        putSegment(t.hourlist, k, s.value("hour").toInt(0));
        putSegment(t.intervallist, k, std::max(1, s.value("interval").toInt(0)));
        putSegment(t.keyinputlist, k, s.value("keyinput").toInt(0));
        putSegment(t.memorylist, k, s.value("memory").toBool(false));
        putSegment(t.minutelist, k, s.value("minute").toInt(0));
        putSegment(t.monthlist, k, s.value("month").toInt(0));
        putSegment(t.promptindexlist, k, s.value("promptindex").toInt(0));
        putSegment(t.promptnamelist, k, s.value("promptname").toString());
        putSegment(t.repeatlist, k, std::max(1, s.value("repeat").toInt(0)));
        putSegment(t.secondlist, k, s.value("second").toInt(0));
        putSegment(t.sharefieldnamelist, k, s.value("sharefieldname").toString());
        putSegment(t.timeformatlist, k, s.value("timeformat").toInt(0));
        putSegment(t.yearlist, k, s.value("year").toInt(0));
    }
}

TableCellProperty readCell(const QJsonObject &o, const QString &source, double dpi)
{
    TableCellProperty cell;
    TextItemProperty &t = cell.textProperty;
    const int alignment = o.value("alignment").toInt(0);
    t.alignment = (alignment == 3 || alignment == 4) ? 1 : alignment;
    t.blackground = o.value("blackGround").toBool(false);
    cell.crossColumns = readSpan(o, "crossColumns");
    cell.crossRows = readSpan(o, "crossRows");
    cell.currentindex = std::max(0, o.value("currentindex").toInt(0));
    t.ellipse = o.value("ellipse").toBool(false);
    t.fontbold = o.value("fontBold").toBool(false);
    t.fontfamily = o.value("fontFamily").toString();
    t.fontitalic = o.value("fontItalic").toBool(false);
    t.fontletterspacing = readFinite(o, "fontLetterSpacing");
    t.fontsize = readFinite(o, "fontSize");
    t.fontstrikeout = o.value("fontStrikeout").toBool(false);
    t.fontunderline = o.value("fontUnderline").toBool(false);
    cell.itemCombineScaleHeight = readSize(o, "itemCombineScaleHeight", dpi);
    cell.itemCombineScaleWidth = readSize(o, "itemCombineScaleWidth", dpi);
    cell.itemScaleHeight = readSize(o, "itemScaleHeight", dpi);
    cell.itemScaleWidth = readSize(o, "itemScaleWidth", dpi);
    t.linespacing = readFinite(o, "lineSpacing");
    t.startposition = readFinite(o, "startPosition");
    t.stretch = source == QLatin1String("pc") ? o.value("stretch").toInt(0) : 100;
    t.textlength = readFinite(o, "textLength");
    readSegments(o.value("textList").toArray(), cell);
    return cell;
}

} // namespace

QString write(const TableCellGrid &cells, double dpi)
{
    QJsonArray rows;
    for (const TableCellRow &row : cells) {
        QJsonArray datas;
        for (const TableCellProperty &cell : row)
            datas.append(cellObject(cell, dpi));
        QJsonObject rowObject;
        rowObject.insert("datas", datas);
        rows.append(rowObject);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

TableCellGrid read(const QString &json, const QString &source, double dpi)
{
    TableCellGrid grid;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return grid;
    // The table keeps no more rows and columns than it can hold, so a
    // document claiming millions builds no more cells than that.
    const QJsonArray rows = document.array();
    const int rowCount = std::min(int(rows.size()), TableItem::kMaxRows);
    for (int r = 0; r < rowCount; ++r) {
        TableCellRow row;
        const QJsonArray datas = rows.at(r).toObject().value("datas").toArray();
        const int columnCount = std::min(int(datas.size()), TableItem::kMaxColumns);
        for (int c = 0; c < columnCount; ++c) {
            TableCellProperty cell = readCell(datas.at(c).toObject(), source, dpi);
            cell.rowIndex = r;
            cell.columnIndex = c;
            row.append(cell);
        }
        grid.append(row);
    }
    return grid;
}

} // namespace TableFormData
