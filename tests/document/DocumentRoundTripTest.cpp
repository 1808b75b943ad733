#include "BarcodeItem.h"
#include "DrawObjectReader.h"
#include "EllipseItem.h"
#include "FontIconItem.h"
#include "GroupItem.h"
#include "DocumentWriter.h"
#include "ImageItem.h"
#include "LabelScene.h"
#include "LineItem.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "RichTextItem.h"
#include "TableItem.h"
#include "TestRegistry.h"
#include "TextItem.h"
#include "TriangleItem.h"

#include <QFontDatabase>
#include <QTest>
#include <cmath>

namespace {

// Millimetres go out with six decimals: a pixel value comes back within this.
constexpr double kLengthTolerance = 1e-3;

const QStringList kSegmentLists = {
    "datasourcelist", "keyinputlist", "promptnamelist",    "promptindexlist", "currentdatalist",
    "addorsublist",   "repeatlist",   "intervallist",      "memorylist",      "dateformatlist",
    "yearlist",       "monthlist",    "daylist",           "timeformatlist",  "hourlist",
    "minutelist",     "secondlist",   "sharefieldnamelist"};

// QVariant holds list properties without a comparison of their own.
template <class T> bool sameList(const QVariant &a, const QVariant &b, bool &handled)
{
    if (a.userType() != qMetaTypeId<QList<T>>())
        return false;
    handled = true;
    return b.userType() == a.userType() && a.value<QList<T>>() == b.value<QList<T>>();
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    bool handled = false;
    const bool listsEqual = sameList<int>(a, b, handled) || sameList<bool>(a, b, handled);
    if (handled)
        return listsEqual;
    if (a.userType() == QMetaType::Double || b.userType() == QMetaType::Double)
        return std::fabs(a.toDouble() - b.toDouble()) < kLengthTolerance;
    return a == b;
}

QString shown(const QVariant &value)
{
    QStringList parts;
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        for (int v : value.value<QList<int>>())
            parts << QString::number(v);
        return parts.join(',');
    }
    if (value.userType() == qMetaTypeId<QList<bool>>()) {
        for (bool v : value.value<QList<bool>>())
            parts << (v ? "1" : "0");
        return parts.join(',');
    }
    return value.toStringList().isEmpty() ? value.toString() : value.toStringList().join('|');
}

QList<BaseItem *> labelItemsOf(const QGraphicsItem *parent)
{
    QList<BaseItem *> items;
    for (QGraphicsItem *child : parent->childItems())
        if (auto *item = dynamic_cast<BaseItem *>(child))
            items.append(item);
    return items;
}

void compareCells(const TableItem *written, const TableItem *read)
{
    QCOMPARE(read->cells().size(), written->cells().size());
    for (int r = 0; r < written->cells().size(); ++r) {
        QCOMPARE(read->cells().at(r).size(), written->cells().at(r).size());
        for (int c = 0; c < written->cells().at(r).size(); ++c) {
            const TableCellProperty &a = written->cells().at(r).at(c);
            const TableCellProperty &b = read->cells().at(r).at(c);
            QCOMPARE(b.rowIndex, a.rowIndex);
            QCOMPARE(b.columnIndex, a.columnIndex);
            QCOMPARE(b.crossRows, a.crossRows);
            QCOMPARE(b.crossColumns, a.crossColumns);
            for (const auto &[x, y] : {std::pair{a.x, b.x},
                                       {a.y, b.y},
                                       {a.itemScaleWidth, b.itemScaleWidth},
                                       {a.itemScaleHeight, b.itemScaleHeight},
                                       {a.itemCombineScaleWidth, b.itemCombineScaleWidth}})
                QVERIFY(std::fabs(x - y) < kLengthTolerance);
            QCOMPARE(b.textProperty.fontfamily, a.textProperty.fontfamily);
            QCOMPARE(b.textProperty.fontsize, a.textProperty.fontsize);
            QCOMPARE(b.textProperty.fontbold, a.textProperty.fontbold);
            QCOMPARE(b.textProperty.alignment, a.textProperty.alignment);
            QCOMPARE(b.textProperty.fontletterspacing, a.textProperty.fontletterspacing);
            QCOMPARE(b.textProperty.textlist, a.textProperty.textlist);
            QCOMPARE(b.textProperty.datasourcelist, a.textProperty.datasourcelist);
            QCOMPARE(b.textProperty.repeatlist, a.textProperty.repeatlist);
            QCOMPARE(b.textProperty.promptnamelist, a.textProperty.promptnamelist);
            QCOMPARE(b.seriestextlist, a.textProperty.textlist);
        }
    }
}

// Every persisted value of the written item equals the read one's.
void compareItems(const QList<BaseItem *> &written, const QList<BaseItem *> &read)
{
    QCOMPARE(read.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        const BaseItem *a = written.at(i);
        const BaseItem *b = read.at(i);
        const QByteArray kind = a->metaObject()->className();
        QCOMPARE(QByteArray(b->metaObject()->className()), kind);
        QVERIFY2(std::fabs(a->x() - b->x()) < kLengthTolerance, kind);
        QVERIFY2(std::fabs(a->y() - b->y()) < kLengthTolerance, kind);
        QCOMPARE(b->rotation(), a->rotation());
        QCOMPARE(b->zValue(), a->zValue());
        QStringList names;
        for (const char *name : a->getSavedPropertyNames())
            names.append(QLatin1String(name));
        if (qobject_cast<const LineItem *>(a))
            names << QStringList{"lineStartX", "lineStartY", "lineAngle", "lineLength"};
        // The document keeps every segment list, not only the persisted names.
        if (a->property("datasourcelist").isValid())
            names << kSegmentLists;
        for (const QString &name : names) {
            const QByteArray key = name.toLatin1();
            QVERIFY2(
                sameValue(a->property(key), b->property(key)),
                qPrintable(QStringLiteral("%1.%2: %3 written, %4 read")
                               .arg(QString(kind), name, shown(a->property(key)), shown(b->property(key)))));
        }
        if (auto *table = qobject_cast<const TableItem *>(a))
            compareCells(table, qobject_cast<const TableItem *>(b));
        compareItems(labelItemsOf(a), labelItemsOf(b));
    }
}

LineItem *addLine(const LabelScene &label, QGraphicsItem *parent, const QPointF &startMM, double angle,
                  double lengthMM)
{
    LineItemProperty record;
    record.lineStartX = LabelScene::px(startMM.x());
    record.lineStartY = LabelScene::px(startMM.y());
    record.lineAngle = angle;
    record.lineLength = LabelScene::px(lengthMM);
    record.linetype = 1;
    record.linewidth = 0.4;
    record.zvalue = 2;
    return label.add<LineItem>(record, QRectF(startMM, QSizeF(lengthMM, 0)), parent);
}

TableItem *addTable(const LabelScene &label)
{
    TableItemProperty record;
    record.x = LabelScene::px(2);
    record.y = LabelScene::px(20);
    record.w = LabelScene::px(30);
    record.h = LabelScene::px(8);
    record.row = 2;
    record.column = 3;
    record.tablelinewidth = 0.3;
    record.zvalue = 6;
    for (int r = 0; r < 2; ++r) {
        TableCellRow row;
        for (int c = 0; c < 3; ++c) {
            TableCellProperty cell;
            cell.rowIndex = r;
            cell.columnIndex = c;
            cell.crossRows = 1;
            cell.crossColumns = 1;
            cell.itemScaleWidth = LabelScene::px(10);
            cell.itemScaleHeight = LabelScene::px(4);
            cell.textProperty.fontfamily = QStringLiteral("Serif");
            cell.textProperty.fontsize = 8 + c;
            cell.textProperty.alignment = r;
            cell.textProperty.textlist = QStringList{QStringLiteral("R%1C%2").arg(r).arg(c)};
            row.append(cell);
        }
        record.cells.append(row);
    }
    // The first row's first two cells are one merged cell with two segments.
    TableCellProperty &merged = record.cells[0][0];
    merged.crossColumns = 2;
    merged.itemCombineScaleWidth = LabelScene::px(20);
    merged.textProperty.fontbold = true;
    merged.textProperty.fontletterspacing = 2.5;
    TextItemProperty &t = merged.textProperty;
    t.textlist = QStringList{QStringLiteral("No. "), QStringLiteral("001")};
    t.datasourcelist = {0, 2};
    t.keyinputlist = {0, 0};
    t.promptnamelist = QStringList{QString(), QStringLiteral("Serial")};
    t.promptindexlist = {0, 0};
    t.currentdatalist = QStringList{QString(), QString()};
    t.addorsublist = {0, 1};
    t.repeatlist = {1, 3};
    t.intervallist = {1, 2};
    t.memorylist = {false, true};
    t.dateformatlist = {3, 3};
    t.yearlist = t.monthlist = t.daylist = t.timeformatlist = {0, 0};
    t.hourlist = t.minutelist = t.secondlist = {0, 0};
    t.sharefieldnamelist = QStringList{QString(), QString()};
    record.cells[0][1].crossColumns = 0;
    record.cells[0][1].crossRows = 0;
    auto *table = new TableItem(label.paper());
    table->initProperty(record);
    return table;
}

// Two segments: fixed text, then a serial number.
template <class Record> void setSegments(Record &record, const QString &fixed, const QString &serial)
{
    record.textlist = QStringList{fixed, serial};
    record.datasourcelist = {0, 2};
    record.keyinputlist = {0, 1};
    record.promptnamelist = QStringList{QString(), QStringLiteral("Number")};
    record.promptindexlist = {0, 1};
    record.currentdatalist = QStringList{QStringLiteral("1"), QStringLiteral("1")};
    record.addorsublist = {0, 1};
    record.repeatlist = {1, 2};
    record.intervallist = {1, 5};
    record.memorylist = {false, true};
    record.dateformatlist = {3, 3};
    record.yearlist = record.monthlist = record.daylist = record.timeformatlist = {0, 0};
    record.hourlist = record.minutelist = record.secondlist = {0, 0};
    record.sharefieldnamelist = QStringList{QString(), QString()};
}

// A family the font database has, so the reader keeps it.
QString installedFamily()
{
    const QStringList families = QFontDatabase().families();
    return families.contains(QStringLiteral("DejaVu Sans")) ? QStringLiteral("DejaVu Sans")
                                                            : families.value(0);
}

void addContentItems(const LabelScene &label)
{
    TextItemProperty text;
    text.fontfamily = installedFamily();
    text.fontsize = 11;
    text.fontbold = true;
    text.fontunderline = true;
    text.hormirror = true;
    text.blackground = true;
    // Left aligned, so the reader's single-line width repair leaves it alone.
    text.alignment = 1;
    text.stretch = 100;
    text.zvalue = 8;
    setSegments(text, QStringLiteral("Lot "), QStringLiteral("0042"));
    text.l = LabelScene::px(2);
    text.t = LabelScene::px(24);
    text.w = LabelScene::px(20);
    text.h = LabelScene::px(5);
    auto *textItem = new TextItem(label.paper());
    textItem->initProperty(text, false);

    BarcodeItemProperty barcode;
    barcode.fontfamily = installedFamily();
    barcode.fontsize = 7;
    barcode.textposition = 1;
    barcode.alignment = 2;
    barcode.textoffset = 0.5;
    barcode.checkcode = 0;
    barcode.quietzone = 4;
    barcode.hidelanding = true;
    barcode.maskcontent = QStringLiteral("34");
    barcode.maskcharacter = QStringLiteral("*");
    barcode.zvalue = 9;
    setSegments(barcode, QStringLiteral("AB"), QStringLiteral("123"));
    label.add<BarcodeItem>(barcode, QRectF(2, 12, 20, 8));

    QRCodeItemProperty code;
    code.level = 3;
    code.encodemode = 1;
    code.symbolversion = 4;
    code.rotate = 90;
    code.zvalue = 10;
    setSegments(code, QStringLiteral("HELLO"), QStringLiteral("7"));
    label.add<QRCodeItem>(code, QRectF(24, 18, 10, 10));

    RichTextItemProperty rich;
    rich.richtext = QStringLiteral("<p>Best <b>before</b> &amp; after</p>");
    rich.zvalue = 11;
    label.add<RichTextItem>(rich, QRectF(12, 1, 14, 6));
}

// A label holding one item of every kind, a group with members among them.
void buildLabel(const LabelScene &label)
{
    addLine(label, label.paper(), QPointF(3, 4), 30, 15);

    RectItemProperty rect;
    rect.linetype = 2;
    rect.linewidth = 0.3;
    rect.pattern = 1;
    rect.radius = 2.5;
    rect.lock = true;
    rect.zvalue = 3;
    rect.rotate = 90;
    label.add<RectItem>(rect, QRectF(5, 6, 12, 8));

    EllipseItemProperty ellipse;
    ellipse.pattern = 2;
    ellipse.linewidth = 0.7;
    ellipse.rotate = 180;
    label.add<EllipseItem>(ellipse, QRectF(1, 1, 6, 4));

    TriangleItemProperty triangle;
    triangle.linetype = 3;
    triangle.zvalue = 4;
    label.add<TriangleItem>(triangle, QRectF(20, 2, 5, 5));

    ImageItemProperty image;
    image.image = QStringLiteral("/no/such/folder/picture.png");
    image.embeddocument = true;
    image.fill = false;
    image.sharpness = 40;
    image.base64 = LabelScene::solidPngBase64(QSize(8, 4), Qt::black);
    image.imgurl = QStringLiteral("https://example.com/picture.png");
    image.imgpath = QStringLiteral("pictures/picture.png");
    image.rotate = 270;
    label.add<ImageItem>(image, QRectF(26, 2, 8, 4));

    FontIconItemProperty icon;
    icon.fill = false;
    icon.fonticon = LabelScene::solidPngBase64(QSize(6, 6), Qt::black);
    icon.zvalue = 5;
    label.add<FontIconItem>(icon, QRectF(30, 10, 6, 6));

    GroupItemProperty group;
    group.zvalue = 7;
    auto *groupItem = label.add<GroupItem>(group, QRectF(8, 12, 20, 6));
    TriangleItemProperty member;
    member.pattern = 1;
    label.add<TriangleItem>(member, QRectF(1, 1, 3, 3), groupItem);
    addLine(label, groupItem, QPointF(9, 14), 0, 10);

    addTable(label);
    addContentItems(label);
}

} // namespace

class DocumentRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void labelReadsBackAsItWasWritten()
    {
        LabelScene written;
        buildLabel(written);
        QDomDocument parsed;
        QVERIFY(parsed.setContent(DocumentWriter::toXmlString(written.paper(), written.paper()->childItems())));
        const QDomElement objects = parsed.documentElement()
                                        .firstChildElement(QStringLiteral("paper"))
                                        .firstChildElement(QStringLiteral("labelobjects"));
        LabelScene read;
        DrawObjectReader::parseDrawObjects(objects, read.paper(), "3.2.5", "pc", LabelScene::kDpi, true, 0);
        const QList<BaseItem *> before = labelItemsOf(written.paper());
        QCOMPARE(before.size(), 12);
        compareItems(before, labelItemsOf(read.paper()));
    }
};

TESSRA_TEST(DocumentRoundTripTest)
#include "DocumentRoundTripTest.moc"
