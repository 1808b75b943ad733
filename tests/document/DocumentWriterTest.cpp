/*
 * Builds labels item by item on a LabelScene, writes them out with DocumentWriter::toXmlString and
 * compares the text with expected XML files stored beside the test. Each helper sets the
 * properties one item kind needs and puts the item on the scene's paper. It does this either
 * through LabelScene::add with a placement rectangle, or by constructing the item on the paper and
 * calling initProperty. labelObjectsOf cuts the output down to its object lines, so each kind's
 * expected file holds only its own objects. The empty-label check instead compares the whole
 * document with its preview image blanked. Data rows carry builder callables as Build values,
 * which is why that alias is declared a metatype.
 */
#include "BarcodeItem.h"
#include "DocumentTabs.h"
#include "DocumentWriter.h"
#include "EllipseItem.h"
#include "FontIconItem.h"
#include "GroupItem.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "LabelScene.h"
#include "LineItem.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "RichTextItem.h"
#include "ShareFieldProperty.h"
#include "TableItem.h"
#include "TestRegistry.h"
#include "TextItem.h"
#include "TriangleItem.h"
#include "WatermarkItem.h"

#include <QFile>
#include <QTest>
#include <functional>

namespace {

using Build = std::function<void(const LabelScene &label)>;

// The lines between "<labelobjects>" and "</labelobjects>", each trimmed.
QString labelObjectsOf(const QString &document)
{
    // start is the index of the opening tag, so the first split line still holds '<labelobjects>'
    // and is dropped below. end is exclusive, so the closing tag never appears in the slice.
    const int start = document.indexOf(QLatin1String("<labelobjects>"));
    const int end = document.indexOf(QLatin1String("</labelobjects>"));
    // If either tag is missing, the result is empty text rather than a slice taken from a wrong
    // position.
    if (start < 0 || end < 0)
        return QString();
    QStringList lines = document.mid(start, end - start).split(QLatin1Char('\n'));
    lines.removeFirst();
    for (QString &line : lines)
        line = line.trimmed();
    // Trimming first turns whitespace-only lines into empty ones, so removeAll drops them and the
    // result does not depend on the writer's indentation.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

// Fills every per-segment list of a text-like record with two entries each, giving two segments
// whose parallel lists agree in length. It compiles for any record with these members; here it is
// used with TextItemProperty and QRCodeItemProperty.
template <class Record> void setTwoSegments(Record &record)
{
    record.textlist = QStringList{QStringLiteral("A"), QStringLiteral("7")};
    record.datasourcelist = {0, 2};
    record.keyinputlist = {0, 1};
    record.promptnamelist = QStringList{QString(), QStringLiteral("No")};
    record.promptindexlist = {0, 1};
    record.currentdatalist = QStringList{QStringLiteral("c"), QString()};
    record.addorsublist = {0, 1};
    record.repeatlist = {1, 2};
    record.intervallist = {1, 3};
    record.memorylist = {true, false};
    record.dateformatlist = {3, 3};
    record.yearlist = record.monthlist = record.daylist = record.timeformatlist = {0, 0};
    record.hourlist = record.minutelist = record.secondlist = {0, 0};
    record.sharefieldnamelist = QStringList{QString(), QString()};
}

// The line's start and length are set in px, and the placement rectangle repeats the same numbers
// 3, 4 and 12.5. Height is 0 because the angle is 0. parent lets addGroup put the line inside a
// group instead of on the paper.
void addLine(const LabelScene &label, QGraphicsItem *parent = nullptr)
{
    LineItemProperty line;
    line.lineStartX = LabelScene::px(3);
    line.lineStartY = LabelScene::px(4);
    line.lineLength = LabelScene::px(12.5);
    line.lineAngle = 0;
    line.linewidth = 0.4;
    label.add<LineItem>(line, QRectF(3, 4, 12.5, 0), parent);
}

// The item is constructed on the paper directly rather than through LabelScene::add. Its geometry
// therefore comes from the record's l, t, w and h, set in px below. Rotation 270 and z value 3
// differ from the defaults.
void addText(const LabelScene &label)
{
    TextItemProperty text;
    text.fontfamily = QStringLiteral("DejaVu Sans");
    text.fontsize = 10;
    text.fontletterspacing = 1;
    text.linespacing = 2.5;
    text.alignment = 1;
    text.zvalue = 3;
    text.rotate = 270;
    setTwoSegments(text);
    text.l = LabelScene::px(1);
    text.t = LabelScene::px(2);
    text.w = LabelScene::px(20);
    text.h = LabelScene::px(5);
    (new TextItem(label.paper()))->initProperty(text, false);
}

// repeatlist is emptied before adding, so the expected barcode text holds a record with no repeat
// entries.
void addBarcode(const LabelScene &label)
{
    BarcodeItemProperty barcode;
    barcode.fontfamily = QStringLiteral("DejaVu Sans");
    barcode.subtype = QStringLiteral("Code128A");
    barcode.textoffset = 0.5;
    barcode.repeatlist.clear();
    label.add<BarcodeItem>(barcode, QRectF(2, 2, 30, 10));
}

void addCode(const LabelScene &label)
{
    QRCodeItemProperty code;
    code.level = 3;
    code.encodemode = 1;
    code.symbolversion = 4;
    setTwoSegments(code);
    label.add<QRCodeItem>(code, QRectF(2, 2, 10, 10));
}

// Three levels of nesting: an outer group on the paper, an inner group inside it, and a line
// inside the inner group.
void addGroup(const LabelScene &label)
{
    GroupItemProperty outer;
    auto *outerGroup = label.add<GroupItem>(outer, QRectF(2, 2, 30, 20));
    GroupItemProperty inner;
    auto *innerGroup = label.add<GroupItem>(inner, QRectF(1, 1, 20, 10), outerGroup);
    addLine(label, innerGroup);
}

// A one-row, two-column table. The empty TableCellRow must be appended first, because
// cells.first() on an empty list is undefined. Each cell is 10 by 5 in px, with text C0 or C1.
void addTable(const LabelScene &label)
{
    TableItemProperty table;
    table.row = 1;
    table.column = 2;
    table.tablelinewidth = 0.3;
    table.cells.append(TableCellRow{});
    for (int c = 0; c < 2; ++c) {
        TableCellProperty cell;
        cell.rowIndex = 0;
        cell.columnIndex = c;
        cell.crossRows = cell.crossColumns = 1;
        cell.itemScaleWidth = LabelScene::px(10);
        cell.itemScaleHeight = LabelScene::px(5);
        cell.textProperty.textlist = QStringList{QStringLiteral("C%1").arg(c)};
        table.cells.first().append(cell);
    }
    table.x = LabelScene::px(1);
    table.y = LabelScene::px(1);
    table.w = LabelScene::px(20);
    table.h = LabelScene::px(5);
    (new TableItem(label.paper()))->initProperty(table);
}

// A watermark reuses TextItemProperty with itemtype set to WatermarkItem::kItemType, and it is
// built on the paper like the text and table helpers.
void addWatermark(const LabelScene &label)
{
    TextItemProperty text;
    text.itemtype = WatermarkItem::kItemType;
    text.fontfamily = QStringLiteral("DejaVu Sans");
    text.textlist = QStringList{QStringLiteral("COPY")};
    text.w = LabelScene::px(20);
    text.h = LabelScene::px(5);
    (new WatermarkItem(label.paper()))->initProperty(text, false);
}

// The expected text, kept beside the test as a file.
QString golden(const char *name)
{
    QFile file(QStringLiteral(TESSRA_SOURCE_DIR "/tests/document/golden/%1.xml").arg(QLatin1String(name)));
    // The path is the TESSRA_SOURCE_DIR literal joined at compile time with the name plus '.xml'.
    // A missing file stops the whole run through qFatal instead of failing a single row.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden text %s", name);
    return QString::fromUtf8(file.readAll());
}

QString write(const LabelScene &label)
{
    // childItems gives only the paper's direct children; items inside groups are not passed
    // separately.
    return DocumentWriter::toXmlString(label.paper(), label.paper()->childItems());
}

} // namespace

// Lets QTest store Build values in data columns and fetch them with QFETCH.
Q_DECLARE_METATYPE(Build)

class DocumentWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyLabelIsTheWholeDocument()
    {
        LabelScene label(40, 30);
        // Two names with two matching values form a consistent shared-field list. The preview is
        // checked only for its start, because withoutPreview blanks it before the full comparison.
        label.paper()->setProperty("sharefieldlist", QVariant::fromValue(ShareFieldProperty{{"name", "code"}, {1, 0}}));
        const QString text = write(label);
        QVERIFY(text.contains(QLatin1String("previewimage=\"iVBOR")));
        QCOMPARE(DocumentTabs::withoutPreview(text), golden("empty-label"));
    }

    void mismatchedSharedFieldsLeaveAnEmptyList()
    {
        LabelScene label;
        // Two names but one value: the lists disagree in length. The expected output is an empty
        // fieldlist element, not a partly filled one. The literal also pins the writer's exact
        // line breaks and indentation.
        label.paper()->setProperty("sharefieldlist", QVariant::fromValue(ShareFieldProperty{{"name", "code"}, {1}}));
        const QString text = write(label);
        QVERIFY(text.contains(QLatin1String("<sharedfields>\n   <fieldlist/>\n  </sharedfields>")));
    }

    // Each row pairs a builder with the expected object lines for one item kind. The builders set
    // non-default values, so those attributes show in the output.
    void eachKindHasItsAttributes_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("expected");
        QTest::newRow("line") << Build([](const LabelScene &l) { addLine(l); }) << golden("line");
        QTest::newRow("rectangle") << Build([](const LabelScene &l) {
            RectItemProperty rect;
            rect.linetype = 2;
            rect.linewidth = 0.3;
            rect.pattern = 1;
            rect.radius = 2.5;
            rect.lock = true;
            rect.zvalue = 3;
            rect.rotate = 90;
            l.add<RectItem>(rect, QRectF(0, 0, 12.5, 8));
        }) << golden("rectangle");
        QTest::newRow("ellipse") << Build([](const LabelScene &l) {
            EllipseItemProperty ellipse;
            ellipse.pattern = 2;
            l.add<EllipseItem>(ellipse, QRectF(1, 1, 6, 4));
        }) << golden("ellipse");
        QTest::newRow("triangle") << Build([](const LabelScene &l) {
            TriangleItemProperty triangle;
            triangle.linetype = 3;
            l.add<TriangleItem>(triangle, QRectF(20, 2, 5, 5));
        }) << golden("triangle");
        QTest::newRow("text") << Build(&addText) << golden("text");
        // The image embeds a 2 by 2 black PNG as base64 and also carries an image address, so both
        // fields appear in the expected text.
        QTest::newRow("image") << Build([](const LabelScene &l) {
            ImageItemProperty image;
            image.embeddocument = true;
            image.sharpness = 40;
            image.base64 = LabelScene::solidPngBase64(QSize(2, 2), Qt::black);
            image.imgurl = QStringLiteral("https://example.com/p.png");
            l.add<ImageItem>(image, QRectF(1, 1, 8, 4));
        }) << golden("image");
        QTest::newRow("barcode") << Build(&addBarcode) << golden("barcode");
        QTest::newRow("2-D code") << Build(&addCode) << golden("code2d");
        // Tags and a bare '&' in the rich text exercise the characters XML reserves inside
        // attribute values.
        QTest::newRow("rich text") << Build([](const LabelScene &l) {
            RichTextItemProperty rich;
            rich.richtext = QStringLiteral("<b>x</b> & y");
            l.add<RichTextItem>(rich, QRectF(1, 1, 10, 5));
        }) << golden("richtext");
        QTest::newRow("icon") << Build([](const LabelScene &l) {
            FontIconItemProperty icon;
            icon.fonticon = LabelScene::solidPngBase64(QSize(2, 2), Qt::black);
            l.add<FontIconItem>(icon, QRectF(1, 1, 5, 5));
        }) << golden("icon");
        QTest::newRow("nested groups") << Build(&addGroup) << golden("nested-groups");
        QTest::newRow("table") << Build(&addTable) << golden("table");
        QTest::newRow("watermark") << Build(&addWatermark) << golden("watermark");
    }
    void eachKindHasItsAttributes()
    {
        QFETCH(Build, build);
        QFETCH(QString, expected);
        // Every row starts from a default LabelScene, so only the built items differ between the
        // expected files.
        LabelScene label;
        build(label);
        QCOMPARE(labelObjectsOf(write(label)), expected);
    }

    void equalLabelsGiveEqualBytes()
    {
        LabelScene first;
        LabelScene second;
        // Both scenes receive the same items in the same order. Equal output shows that nothing in
        // the written text varies between two identical scenes.
        for (const LabelScene *label : {&first, &second}) {
            addText(*label);
            addCode(*label);
            addGroup(*label);
        }
        QCOMPARE(write(first), write(second));
    }

    // A null paper with no items gives a null QString rather than an empty document.
    void noPaperGivesNoText() { QCOMPARE(DocumentWriter::toXmlString(nullptr, {}), QString()); }
};

TESSRA_TEST(DocumentWriterTest)
#include "DocumentWriterTest.moc"
