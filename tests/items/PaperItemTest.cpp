/*
 * Checks the paper item behind a label: its empty starting state, how a PaperProperty record fills
 * its fields, and where its rectangle lies at a given zoom. It also checks how each shape and the
 * background fill paint, and how a new printer resolution rewrites the density property of items
 * placed on it. Painting tests set the record's dpi to 254 so that one millimetre is 10 pixels,
 * then read single pixels from a picture of the paper alone. Density tests hang small items of
 * chosen kinds under the paper, and the last test uses a real barcode placed through a label
 * scene.
 */
#include "PaperItem.h"
#include "BarcodeItem.h"
#include "BarcodeTypeManager.h"
#include "BaseItem.h"
#include "LabelScene.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// An item of any kind number carrying a narrow bar, as barcodes and codes do.
class KindItem : public BaseItem
{
public:
    // The kind becomes the item type and the density is stored as a dynamic property, empty by
    // default. The paper reads and rewrites that property.
    KindItem(QGraphicsItem *parent, int kind, const QString &density = QString()) : BaseItem(parent)
    {
        setItemtype(kind);
        setProperty("density", density);
    }
    // Painting and saving do nothing here; only the kind and the density matter to these tests.
    void paintItem(QPainter *, QRectF) override {}
    void paintItemForPrint(QPainter *, QRectF, double) override {}
    QList<const char *> getSavedPropertyNames() const override { return {}; }
    QString density() const { return property("density").toString(); }
};

// The paper alone painted at 10 pixels per millimetre on a clear picture.
QImage paintedPaper(PaperItem &paper)
{
    const QRectF rect = paper.boundingRect();
    QImage image(rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The bounding rect lies around the screen centre, so translating by its top-left maps the
    // paper's corner to pixel (0, 0).
    painter.translate(-rect.topLeft());
    paper.paint(&painter, nullptr, nullptr);
    return image;
}

PaperProperty tenPixelsPerMM(double w, double h, int shape)
{
    PaperProperty record;
    record.w = w;
    record.h = h;
    record.shapeindex = shape;
    // 254 dots per inch / 25.4 mm per inch = 10 pixels per millimetre, so 40 mm paints 400 pixels
    // wide.
    record.dpi = 254;
    return record;
}

} // namespace

class PaperItemTest : public QObject
{
    Q_OBJECT

private slots:
    void newPaperIsEmptyAndCentred();
    void recordAppliesEveryField();
    void columnGapIsWholeMillimetres_data();
    void columnGapIsWholeMillimetres();
    void paperRectangleFollowsSizeAndZoom();
    void shapesAndCornerRoundness_data();
    void shapesAndCornerRoundness();
    void backgroundPictureLiesOnWhite();
    void sameResolutionChangesNothing();
    void narrowBarsKeepTheirRankAtANewResolution();
    void barcodeOnTheLabelFollowsANewPrinter();
};

void PaperItemTest::newPaperIsEmptyAndCentred()
{
    PaperItem paper;
    QCOMPARE(paper.w(), 0.0);
    QCOMPARE(paper.h(), 0.0);
    // There is no dpi property until a record sets one.
    QVERIFY(!paper.property("dpi").isValid());
    const QRect screen = UnitConversion::getScreenRect();
    // An empty paper is a zero-size rectangle at the screen centre.
    QCOMPARE(paper.boundingRect(), QRectF(screen.width() * 0.5, screen.height() * 0.5, 0, 0));
    QCOMPARE(paper.printerDpi(), 203);
    QCOMPARE(paper.bgColor(), QStringLiteral("#ffffff"));
}

void PaperItemTest::recordAppliesEveryField()
{
    PaperItem paper;
    QSignalSpy widthChanges(&paper, &PaperItem::wChanged);
    PaperProperty record;
    record.w = 62;
    record.h = 29;
    record.colcount = 3;
    record.horoffset = 1.5;
    record.veroffset = -0.5;
    record.moreselect = true;
    record.shapeindex = 2;
    record.rotate = 90;
    record.zoomfactor = 1.5;
    record.version = QStringLiteral("3.2.3");
    record.source = QStringLiteral("cloud");
    record.dpi = 96;
    record.fontdpi = 72;
    record.databasefile = QStringLiteral("/data/list.xlsx");
    record.bgcolor = QStringLiteral("#00ff00");
    record.printerdpi = 12;
    record.backgroundImage = QImage(4, 3, QImage::Format_RGB32);
    paper.setPaperProperty(record);

    // Applying a whole record emits wChanged only once.
    QCOMPARE(widthChanges.count(), 1);
    QCOMPARE(paper.w(), 62.0);
    QCOMPARE(paper.h(), 29.0);
    QCOMPARE(paper.colcount(), 3);
    QCOMPARE(paper.horoffset(), 1.5);
    QCOMPARE(paper.veroffset(), -0.5);
    QVERIFY(paper.moreselect());
    QCOMPARE(paper.shapeindex(), 2);
    QCOMPARE(paper.rotate(), 90);
    QCOMPARE(paper.zoomfactor(), 1.5);
    QCOMPARE(paper.property("version").toString(), QStringLiteral("3.2.3"));
    QCOMPARE(paper.property("source").toString(), QStringLiteral("cloud"));
    QCOMPARE(paper.property("dpi").toDouble(), 96.0);
    QCOMPARE(paper.property("fontdpi").toDouble(), 72.0);
    QCOMPARE(paper.databaseFile(), QStringLiteral("/data/list.xlsx"));
    QCOMPARE(paper.bgColor(), QStringLiteral("#00ff00"));
    QCOMPARE(paper.printerDpi(), 12);
    QCOMPARE(paper.backgroundImage().size(), QSize(4, 3));
}

void PaperItemTest::columnGapIsWholeMillimetres_data()
{
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("expected");
    // The gap is taken to the nearest whole millimetre, with a half rounding up: 2.5 gives 3 and
    // 2.4 gives 2.
    QTest::newRow("half rounds up") << 2.5 << 3;
    QTest::newRow("below half") << 2.4 << 2;
    QTest::newRow("whole") << 4.0 << 4;
}

void PaperItemTest::columnGapIsWholeMillimetres()
{
    QFETCH(double, gap);
    QFETCH(int, expected);
    PaperItem paper;
    PaperProperty record;
    record.colspacing = gap;
    paper.setPaperProperty(record);
    QCOMPARE(paper.colspacing(), expected);
}

void PaperItemTest::paperRectangleFollowsSizeAndZoom()
{
    PaperItem paper;
    PaperProperty record = tenPixelsPerMM(40, 30, 0);
    record.zoomfactor = 2;
    paper.setPaperProperty(record);
    const QRect screen = UnitConversion::getScreenRect();
    // The bounding rect is the unzoomed 400 × 300 centred on the screen. getPaperRect applies zoom
    // 2, giving 800 × 600, also centred.
    QCOMPARE(paper.boundingRect(),
             QRectF((screen.width() - 400) * 0.5, (screen.height() - 300) * 0.5, 400, 300));
    QCOMPARE(paper.getPaperRect(),
             QRectF((screen.width() - 800) * 0.5, (screen.height() - 600) * 0.5, 800, 600));
}

void PaperItemTest::shapesAndCornerRoundness_data()
{
    QTest::addColumn<QSizeF>("paperMM");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPointF>("cornerMM");
    QTest::addColumn<bool>("painted");
    // Roundness int(99 / 20) = 4 % and int(99 / 15) = 6 %: corners of 0.8 × 0.9 mm.
    QTest::newRow("rounded, tip of the corner") << QSizeF(40, 30) << 1 << QPointF(0.1, 0.1) << false;
    // 0.45 mm becomes pixel (5, 5) because toPoint rounds 4.5 up, which lies inside the arc. (1.0,
    // 0.05) mm becomes pixel (10, 1), past the 8-pixel corner width.
    QTest::newRow("rounded, inside the arc") << QSizeF(40, 30) << 1 << QPointF(0.45, 0.45) << true;
    QTest::newRow("rounded, beyond the arc") << QSizeF(40, 30) << 1 << QPointF(1.0, 0.05) << true;
    // From 198 mm the roundness of that side is 0: a square corner.
    QTest::newRow("rounded, long side square") << QSizeF(200, 30) << 1 << QPointF(0.1, 0.1) << true;
    QTest::newRow("rectangle") << QSizeF(40, 30) << 0 << QPointF(0.1, 0.1) << true;
    // The point (3, 3) mm lies outside the ellipse, in the clear corner, while (20, 0.5) lies just
    // inside the middle of the top edge.
    QTest::newRow("ellipse, corner free") << QSizeF(40, 30) << 2 << QPointF(3, 3) << false;
    QTest::newRow("ellipse, edge middle") << QSizeF(40, 30) << 2 << QPointF(20, 0.5) << true;
    // Shape 7 paints nothing, not even at the centre.
    QTest::newRow("unknown shape draws none") << QSizeF(40, 30) << 7 << QPointF(20, 15) << false;
}

void PaperItemTest::shapesAndCornerRoundness()
{
    QFETCH(QSizeF, paperMM);
    QFETCH(int, shape);
    QFETCH(QPointF, cornerMM);
    QFETCH(bool, painted);
    PaperItem paper;
    PaperProperty record = tenPixelsPerMM(paperMM.width(), paperMM.height(), shape);
    // A black fill makes painted pixels opaque, so an alpha above 128 separates painted from
    // clear.
    record.bgcolor = QStringLiteral("#000000");
    paper.setPaperProperty(record);
    const QImage image = paintedPaper(paper);
    const QPoint at = (cornerMM * 10).toPoint();
    QCOMPARE(qAlpha(image.pixel(at)) > 128, painted);
}

void PaperItemTest::backgroundPictureLiesOnWhite()
{
    PaperItem paper;
    PaperProperty record = tenPixelsPerMM(20, 10, 0);
    record.bgcolor = QStringLiteral("#ff0000");
    paper.setPaperProperty(record);
    // Pixel (100, 50) is the middle of a 20 × 10 mm paper.
    QCOMPARE(paintedPaper(paper).pixelColor(100, 50), QColor(Qt::red));

    // A clear picture lets the fill show: white, not the colour.
    QImage clear(8, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // The temporary painter ends with the statement, so the fill is finished before the image is
    // handed over.
    QPainter(&clear).fillRect(0, 0, 4, 4, Qt::black);
    // The picture covers the whole paper. Its black left half lies over pixel 50, and its clear
    // right half lets white show at pixel 150 rather than red.
    paper.setBackgroundImage(clear);
    const QImage image = paintedPaper(paper);
    QCOMPARE(image.pixelColor(150, 50), QColor(Qt::white));
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
}

void PaperItemTest::sameResolutionChangesNothing()
{
    PaperItem paper;
    auto *barcode = new KindItem(&paper, 7, QStringLiteral("0.25019"));
    QSignalSpy changes(&paper, &PaperItem::printerDpiChanged);
    // Setting the current value, 203, emits no signal and leaves densities untouched.
    paper.setPrinterDpi(203);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(barcode->density(), QStringLiteral("0.25019"));
    paper.setPrinterDpi(300);
    QCOMPARE(changes.count(), 1);
    // The signal carries the old resolution and then the new one.
    QCOMPARE(changes.first().at(0).toInt(), 203);
    QCOMPARE(changes.first().at(1).toInt(), 300);
}

void PaperItemTest::narrowBarsKeepTheirRankAtANewResolution()
{
    const BarcodeTypeManager &types = BarcodeTypeManager::getInstance();
    PaperItem paper;
    // Densities are taken from the 203 list by position. After the change, each listed value on a
    // kind 7 or 8 item becomes the entry at the same position in the new list, so getDensity(4,
    // 203) becomes getDensity(4, 300).
    auto *barcode = new KindItem(&paper, 7, types.getDensity(2, 203));
    auto *code = new KindItem(&paper, 8, types.getDensity(19, 203));
    auto *unlisted = new KindItem(&paper, 7, QStringLiteral("0.3"));
    auto *free = new KindItem(&paper, 7);
    auto *text = new KindItem(&paper, 5, types.getDensity(2, 203));
    auto *group = new KindItem(&paper, 11);
    auto *grouped = new KindItem(group, 7, types.getDensity(4, 203));
    auto *table = new KindItem(&paper, 12);
    auto *inTable = new KindItem(table, 7, types.getDensity(4, 203));

    paper.setPrinterDpi(300);
    QCOMPARE(barcode->density(), QStringLiteral("0.25400"));
    QCOMPARE(code->density(), QStringLiteral("1.69342"));
    // A value not found in the list, or an empty one, comes out empty.
    QCOMPARE(unlisted->density(), QString());
    QCOMPARE(free->density(), QString());
    // Kind 5 keeps its value. Children of a kind 11 item are rewritten, but children of a kind 12
    // item are not.
    QCOMPARE(text->density(), types.getDensity(2, 203));
    QCOMPARE(grouped->density(), types.getDensity(4, 300));
    QCOMPARE(inTable->density(), types.getDensity(4, 203));

    // Command printers report dots per millimetre: 12 is the 300-dpi list, 8 the 203-dpi one.
    paper.setPrinterDpi(8);
    // A resolution of 8 moves the item back to a 203-dot value, and 12 brings back the 300-dot
    // one.
    QCOMPARE(barcode->density(), QStringLiteral("0.37541"));
    paper.setPrinterDpi(12);
    QCOMPARE(barcode->density(), QStringLiteral("0.25400"));
}

void PaperItemTest::barcodeOnTheLabelFollowsANewPrinter()
{
    LabelScene label(60, 40);
    BarcodeItemProperty record;
    record.density = BarcodeTypeManager::getInstance().getDensity(3, 203);
    auto *barcode = label.add<BarcodeItem>(record, QRectF(5, 5, 40, 15));
    // The density string survives the 203 → 300 → 203 round trip unchanged.
    QCOMPARE(barcode->density(), QStringLiteral("0.50038"));
    label.paper()->setPrinterDpi(300);
    QCOMPARE(barcode->density(), QStringLiteral("0.33858"));
    label.paper()->setPrinterDpi(203);
    QCOMPARE(barcode->density(), QStringLiteral("0.50038"));
}

TESSRA_TEST(PaperItemTest)
#include "PaperItemTest.moc"
