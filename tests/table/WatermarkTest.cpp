/*
 * Qt Test cases for WatermarkItem and the WatermarkLayout functions on the 40 × 30 mm, 96 dpi
 * preview label that WatermarkLabel builds. They check how a record's alpha, angle and colour
 * reach the painted pixels, the tiled position grid, the centring of a single item, and that
 * adding replaces earlier watermarks while removing spares other items. They also check that the
 * item's own alignment, stretch and line spacing, set through their setters, re-lay out the text,
 * while the same names set through setProperty do not. Rendered output is judged by ink bounds,
 * the most opaque pixel and image moments, not by exact pixels.
 */
#include "TestRegistry.h"
#include "TextLayout.h"
#include "UnitConversion.h"
#include "WatermarkFixture.h"
#include "WatermarkLayout.h"

#include <QPointer>
#include <QTest>
#include <cmath>

namespace {

// A watermark set up from a text record, as the watermark functions make one
// but with the record's own alignment.
WatermarkItem *addWatermark(WatermarkLabel &label, const QString &text, int alignment, double fontSize = 16)
{
    // The item's default size is read first so the record's w and h start from it. Text data is
    // initialised before the record is applied with initProperty.
    auto *item = new WatermarkItem(label.paper());
    TextItemProperty record;
    record.itemtype = WatermarkItem::kItemType;
    record.textlist = QStringList{text};
    record.fontsize = fontSize;
    record.alignment = alignment;
    const QSizeF size = item->getDefaultSize();
    record.w = size.width();
    record.h = size.height();
    item->initDataSourceText();
    item->initProperty(record, true);
    return item;
}

// The text's width at stretch 100. The stretch test uses it: a width of twice this value should
// give a stretch of about 200.
double naturalWidth(const WatermarkItem *item)
{
    QFont font = item->getItemFont();
    font.setStretch(100);
    return QFontMetricsF(font).horizontalAdvance(item->displayedText());
}

// Where the dark ink of a rendered image lies, and which way its long axis points.
struct InkMoments
{
    QPointF centroid;
    double axisDegrees = 0; // of the long axis, in picture coordinates (y down)
};

// Pixels with a gray level under 128 count as ink. The first pass finds their centroid, and the
// second sums the central second moments around it. The axis angle is half of atan2(2·mu11, mu20 −
// mu02), in degrees. With y pointing down, ink rising to the right gives a negative angle. An
// image with no ink returns a centroid of (0, 0) and an angle of 0.
InkMoments darkInkMoments(const QImage &image)
{
    double n = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                n += 1;
                sx += x;
                sy += y;
            }
    InkMoments moments;
    if (n == 0)
        return moments;
    const double cx = sx / n, cy = sy / n;
    double mu20 = 0, mu02 = 0, mu11 = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                mu20 += (x - cx) * (x - cx);
                mu02 += (y - cy) * (y - cy);
                mu11 += (x - cx) * (y - cy);
            }
    moments.centroid = QPointF(cx, cy);
    moments.axisDegrees = 0.5 * std::atan2(2 * mu11, mu20 - mu02) * 180 / M_PI;
    return moments;
}

// Converts the paper's millimetre size to pixels at its own "dpi" property, the size the layout
// functions position items against.
QSizeF paperPixels(const PaperItem *paper)
{
    const double dpi = paper->property("dpi").toDouble();
    return QSizeF(UnitConversion::mmToPixel(paper->w(), dpi), UnitConversion::mmToPixel(paper->h(), dpi));
}

} // namespace

class WatermarkTest : public QObject
{
    Q_OBJECT

private slots:
    void alphaIsAPercentOfFullOpacity_data();
    void alphaIsAPercentOfFullOpacity();
    void noBackgroundIsDrawnWhateverBlackgroundSays();
    void angleTurnsTheTextAboutItsCentre();
    void outputPaintingScalesTheItemOntoTheTarget();
    void tiledGridOnAFortyByThirtyPaper();
    void tiledGridKeepsTwoRowsAndColumnsForALargeText();
    void tiledItemsStandOnTheGrid();
    void singleWatermarkIsCentred();
    void itemsAreReplacedAndRemoved();
    void missingSceneOrRecordChangesNothing();
    void firstSizeChangesOnlyRecordThenTheWidthRefitsTheStretch();
    void alignmentByNameDoesNotLayOutButSetAlignmentDoes();
    void textAndFontChangesRefitAFittedText();
    void lineBreakSwitchesAFittedTextToWrapping();
    void ownStretchResizesAFittedTextButTheNamedOneDoesNot();
    void ownLineSpacingGovernsTheTextHeight();
    void minimumSizeFollowsTheAlignment();
    void savesUnderTheTextItemsNames();
};

// Each row maps a percentage to a pen alpha out of 255. 24 % gives 0.24 × 255 = 61.2, truncated to
// 61; 100 % gives 255; 0 % gives 0.
void WatermarkTest::alphaIsAPercentOfFullOpacity_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("colourAlpha");
    QTest::newRow("24 percent") << 24 << 61;
    QTest::newRow("opaque") << 100 << 255;
    QTest::newRow("invisible") << 0 << 0;
}

void WatermarkTest::alphaIsAPercentOfFullOpacity()
{
    QFETCH(int, alpha);
    QFETCH(int, colourAlpha);
    WatermarkLabel label;
    WatermarkProperty property = watermarkRecord(QStringLiteral("HHHH"));
    property.color = QStringLiteral("#ff0000");
    property.alpha = alpha;
    property.angle = 0;
    property.fontSize = 48;
    WatermarkLayout::addWatermarkItems(label.scene(), &property);
    const QList<WatermarkItem *> items = label.watermarks();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->penColor().alpha(), colourAlpha);
    QCOMPARE(items.first()->textColor(), QStringLiteral("#ff0000"));
    // The stems of large capitals are fully covered: their pixels carry the opacity.
    const QImage image = paintOnScreen(items.first());
    // The most opaque pixel falls inside a stem of the 48 pt capitals, where coverage is full, so
    // its alpha must match the pen alpha within 1.
    const QPoint strongest = strongestPixel(image);
    const QRgb stem = image.pixel(strongest);
    QVERIFY2(qAbs(qAlpha(stem) - colourAlpha) <= 1, qPrintable(QString::number(qAlpha(stem))));
    // Red, premultiplied by its opacity.
    QVERIFY(qAbs(qRed(stem) - qAlpha(stem)) <= 1);
    QCOMPARE(qGreen(stem), 0);
    // Ink is absent exactly when the opacity is 0.
    QCOMPARE(inkBounds(image).isNull(), colourAlpha == 0);
}

// Even with setBlackground(true), the corners stay fully transparent, both in screen painting and
// in output painting at twice the item size.
void WatermarkTest::noBackgroundIsDrawnWhateverBlackgroundSays()
{
    WatermarkLabel label;
    WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    property.alpha = 100;
    property.angle = 0;
    WatermarkLayout::addWatermarkItems(label.scene(), &property);
    WatermarkItem *item = label.watermarks().value(0);
    QVERIFY(item);
    item->setBlackground(true);
    const QImage screen = paintOnScreen(item);
    QVERIFY(!inkBounds(screen).isNull());
    QCOMPARE(qAlpha(screen.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(screen.pixel(screen.width() - 1, screen.height() - 1)), 0);
    const QImage output = paintForOutput(item, QSizeF(item->w(), item->h()) * 2);
    QCOMPARE(qAlpha(output.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(output.pixel(output.width() - 1, output.height() - 1)), 0);
}

// The default angle of 330 becomes the item's rotation about the centre of its bounding rectangle.
// The item can be neither selected nor moved.
void WatermarkTest::angleTurnsTheTextAboutItsCentre()
{
    WatermarkLabel label;
    WatermarkProperty property = watermarkRecord(QStringLiteral("MMMMMMMM"));
    property.alpha = 100;
    WatermarkLayout::addWatermarkItems(label.scene(), &property);
    WatermarkItem *item = label.watermarks().value(0);
    QVERIFY(item);
    QCOMPARE(item->angle(), 330);
    QCOMPARE(item->rotation(), 330.0);
    const QRectF box = item->boundingRect();
    QCOMPARE(item->transformOriginPoint(), box.center());
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));

    // Rendered, the text rises to the right by 30 degrees about the centre of
    // its rectangle, which stays where the unturned rectangle had it.
    const QRectF paperRect = label.paper()->sceneBoundingRect();
    // The paper's scene area is rendered into an image twice its size, giving the moment
    // measurement more pixels.
    const double scale = 2;
    QImage image((paperRect.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        label.scene()->render(&painter, QRectF(QPointF(0, 0), paperRect.size() * scale), paperRect);
    }
    const InkMoments ink = darkInkMoments(image);
    // A rotation of 330 degrees in Qt's y-down coordinates equals −30 degrees, so the dark ink's
    // long axis must read about −30.
    QVERIFY2(qAbs(ink.axisDegrees + 30) < 3, qPrintable(QString::number(ink.axisDegrees)));
    // The unturned rectangle's centre is the paper's top-left plus the item position plus half the
    // item size. Dividing the ink centroid by the scale brings it back to scene units.
    const QPointF centre = paperRect.topLeft() + item->pos() + QPointF(item->w() / 2, item->h() / 2);
    const QPointF inkCentre = paperRect.topLeft() + ink.centroid / scale;
    QVERIFY2(QLineF(centre, inkCentre).length() < 4,
             qPrintable(QStringLiteral("%1,%2").arg(inkCentre.x()).arg(inkCentre.y())));
    // Rotating about the rectangle's centre leaves that point where it was.
    QCOMPARE(item->mapToScene(box.center()), centre);
}

// paintItemForPrint scales the item onto its target. Doubling the target doubles the ink's width
// and height within 3 px, and painting at the item's own size matches screen painting within 1 px.
void WatermarkTest::outputPaintingScalesTheItemOntoTheTarget()
{
    WatermarkLabel label;
    WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    property.alpha = 100;
    property.angle = 0;
    property.fontSize = 24;
    WatermarkLayout::addWatermarkItems(label.scene(), &property);
    WatermarkItem *item = label.watermarks().value(0);
    QVERIFY(item);
    const QRect single = inkBounds(paintForOutput(item, QSizeF(item->w(), item->h())));
    const QRect twice = inkBounds(paintForOutput(item, QSizeF(item->w(), item->h()) * 2));
    QVERIFY(!single.isNull());
    QVERIFY2(qAbs(twice.width() - 2 * single.width()) <= 3,
             qPrintable(QStringLiteral("%1 %2").arg(single.width()).arg(twice.width())));
    QVERIFY(qAbs(twice.height() - 2 * single.height()) <= 3);
    // Drawn as on the screen at the item's own size.
    QVERIFY(qAbs(inkBounds(paintOnScreen(item)).width() - single.width()) <= 1);
}

// 40 mm at 96 dpi is 40 / 25.4 × 96 ≈ 151.18110 px, and 30 mm is ≈ 113.38583 px. A 60 × 20 text
// yields three rows of two positions, listed row by row so that index i·2 + j is row i, column j.
// Both directions use the same pitch, starting at the origin.
void WatermarkTest::tiledGridOnAFortyByThirtyPaper()
{
    const double dpi = 96;
    const QSizeF paper(UnitConversion::mmToPixel(40, dpi), UnitConversion::mmToPixel(30, dpi));
    QVERIFY(qAbs(paper.width() - 151.18110) < 1e-4);
    QVERIFY(qAbs(paper.height() - 113.38583) < 1e-4);
    const QList<QPointF> positions = WatermarkLayout::watermarkPositions(paper, QSizeF(60, 20), true, dpi);
    QCOMPARE(positions.size(), 6);
    const double pitch = 97.79528;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            const QPointF p = positions.at(i * 2 + j);
            QVERIFY2(qAbs(p.x() - j * pitch) < 1e-4 && qAbs(p.y() - i * pitch) < 1e-4,
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
}

void WatermarkTest::tiledGridKeepsTwoRowsAndColumnsForALargeText()
{
    const QSizeF paper(151.18110, 113.38583);
    // A text wider than the paper still gets two positions per row: the second position shares the
    // first row's y, and the third starts a new row at x 0.
    const QList<QPointF> wide = WatermarkLayout::watermarkPositions(paper, QSizeF(200, 20), true, 96);
    QCOMPARE(wide.at(1).y(), 0.0); // two columns per row
    QCOMPARE(wide.at(2).x(), 0.0);
    // A text taller than the paper still gets two rows, counted as positions at x 0. When both
    // sides are too large, exactly four positions are left.
    const QList<QPointF> tall = WatermarkLayout::watermarkPositions(paper, QSizeF(20, 200), true, 96);
    int rows = 0;
    for (const QPointF &p : tall)
        if (p.x() == 0)
            ++rows;
    QCOMPARE(rows, 2);
    const QList<QPointF> both = WatermarkLayout::watermarkPositions(paper, QSizeF(400, 300), true, 96);
    QCOMPARE(both.size(), 4);
}

// Items built for a tiled record sit, in order, on the grid that watermarkPositions computes from
// the paper's pixel size and the text rectangle.
void WatermarkTest::tiledItemsStandOnTheGrid()
{
    WatermarkLabel label;
    const WatermarkProperty tiled = watermarkRecord(QStringLiteral("Tessra"), 1);
    WatermarkLayout::addWatermarkItems(label.scene(), &tiled);
    const QRectF text = WatermarkLayout::watermarkTextRect(tiled);
    const QList<QPointF> grid = WatermarkLayout::watermarkPositions(paperPixels(label.paper()), text.size(),
                                                                    true, WatermarkLabel::kDpi);
    const QList<WatermarkItem *> items = label.watermarks();
    QCOMPARE(items.size(), grid.size());
    QVERIFY(grid.size() >= 4);
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->pos(), grid.at(i));
}

// An untiled item is centred on the paper at ((paper width − text width) / 2, (paper height − text
// height) / 2). It carries itemtype 1000, alignment 0 and z value 0.
void WatermarkTest::singleWatermarkIsCentred()
{
    WatermarkLabel label;
    const WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    WatermarkLayout::addWatermarkItems(label.scene(), &property);
    const QList<WatermarkItem *> items = label.watermarks();
    QCOMPARE(items.size(), 1);
    const QRectF text = WatermarkLayout::watermarkTextRect(property);
    const QSizeF paper = paperPixels(label.paper());
    QCOMPARE(items.first()->pos(),
             QPointF((paper.width() - text.width()) / 2, (paper.height() - text.height()) / 2));
    QCOMPARE(items.first()->property("itemtype").toInt(), 1000);
    QCOMPARE(items.first()->property("alignment").toInt(), 0);
    QCOMPARE(items.first()->zValue(), 0.0);
}

// A second add removes the tiled items before laying out one, and the paper's stored record
// follows. Removal then deletes only watermark items, leaving the itemtype 5 TextItem as the
// paper's only child.
void WatermarkTest::itemsAreReplacedAndRemoved()
{
    WatermarkLabel label;
    const WatermarkProperty tiled = watermarkRecord(QStringLiteral("Tessra"), 1);
    WatermarkLayout::addWatermarkItems(label.scene(), &tiled);
    QVERIFY(label.watermarks().size() >= 4);
    QCOMPARE(label.paper()->watermark().value<WatermarkProperty>().tiled, 1);
    // Adding again replaces rather than piles up.
    const WatermarkProperty single = watermarkRecord(QStringLiteral("Tessra"), 0);
    WatermarkLayout::addWatermarkItems(label.scene(), &single);
    QCOMPARE(label.watermarks().size(), 1);
    QCOMPARE(label.paper()->watermark().value<WatermarkProperty>().tiled, 0);
    // Only watermarks go.
    auto *other = new TextItem(label.paper());
    other->setItemtype(5);
    WatermarkLayout::removeWatermarkItems(label.scene());
    QVERIFY(label.watermarks().isEmpty());
    QCOMPARE(label.paper()->childItems(), QList<QGraphicsItem *>{other});
}

// A null scene, a null record or a scene without a paper leaves everything as it is. A null record
// after an add keeps the existing item, and the paperless scene gets no items.
void WatermarkTest::missingSceneOrRecordChangesNothing()
{
    const WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    WatermarkLayout::addWatermarkItems(static_cast<ExportFileScene *>(nullptr), &property);
    WatermarkLayout::removeWatermarkItems(static_cast<ExportFileScene *>(nullptr));
    WatermarkLabel label;
    WatermarkLayout::addWatermarkItems(label.scene(), &property);
    WatermarkLayout::addWatermarkItems(label.scene(), nullptr);
    QCOMPARE(label.watermarks().size(), 1);
    // A scene without a paper.
    ExportFileScene empty;
    WatermarkLayout::addWatermarkItems(&empty, &property);
    WatermarkLayout::removeWatermarkItems(&empty);
    QVERIFY(empty.items().isEmpty());
}

// With fit-to-text alignment, the first setW and setH only store the sizes: stretch stays 100 and
// the font is unchanged. Later a width of twice the natural width refits the stretch to about 200,
// and a larger height enlarges the font.
void WatermarkTest::firstSizeChangesOnlyRecordThenTheWidthRefitsTheStretch()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignFitToText);
    const double fontSize = item->fontsize();
    item->setW(150);
    item->setH(40);
    QCOMPARE(item->w(), 150.0);
    QCOMPARE(item->stretch(), 100);
    QCOMPARE(item->fontsize(), fontSize);
    // From the second change on, the alignment's layout runs.
    const double natural = naturalWidth(item);
    item->setW(2 * natural);
    QVERIFY2(qAbs(item->stretch() - 200) <= 1, qPrintable(QString::number(item->stretch())));
    QCOMPARE(item->w(), 2 * natural);
    item->setH(80);
    QVERIFY(item->fontsize() > fontSize);
    QCOMPARE(item->h(), 80.0);
}

// Setting "alignment" through setProperty changes what alignment() reports but neither
// ownAlignment() nor the size. setAlignment(4) lays the text out on one line at stretch 100.
// Repeating the same value does nothing, so the later width of 250 stays.
void WatermarkTest::alignmentByNameDoesNotLayOutButSetAlignmentDoes()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignLeftWrapped);
    item->setW(300);
    const double height = item->h();
    QVERIFY(item->setProperty("alignment", 4));
    QCOMPARE(item->alignment(), 4);
    QCOMPARE(item->ownAlignment(), 0);
    QCOMPARE(item->w(), 300.0);
    QCOMPARE(item->h(), height);

    item->setAlignment(4);
    QCOMPARE(item->ownAlignment(), 4);
    const QRectF line = item->getTextRect(item->fontsize(), 0);
    QVERIFY(line.width() < 300);
    QCOMPARE(item->w(), line.width());
    QCOMPARE(item->h(), line.height());
    QCOMPARE(item->stretch(), 100);
    // The same alignment again does nothing.
    item->setW(250);
    item->setAlignment(4);
    QCOMPARE(item->w(), 250.0);
}

// For fitted text, a new text and a new font size resize the item to getTextRect at the current
// font size. An empty text leaves the size as it was.
void WatermarkTest::textAndFontChangesRefitAFittedText()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignFitToText);
    item->setTextlist({QStringLiteral("A longer text")});
    QCOMPARE(item->w(), item->getTextRect(item->fontsize(), 0).width());
    const double height = item->h();
    item->setFontsize(30);
    const QRectF line = item->getTextRect(30, 0);
    QCOMPARE(item->w(), line.width());
    QCOMPARE(item->h(), line.height());
    QVERIFY(item->h() > height);
    // An empty text changes nothing.
    item->setTextlist({QString()});
    QCOMPARE(item->w(), line.width());
}

// A line break in fitted text switches the alignment to 0 and keeps the text unchanged. The height
// becomes getTextHeight of the current width, more than 1.5 font lines tall, and the width does
// not grow beyond 1 px.
void WatermarkTest::lineBreakSwitchesAFittedTextToWrapping()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignFitToText);
    const double width = item->w();
    item->setTextlist({QStringLiteral("Tes\nsra")});
    QCOMPARE(item->alignment(), 0);
    QCOMPARE(item->textlist(), QStringList{QStringLiteral("Tes\nsra")});
    QCOMPARE(item->h(), item->getTextHeight(item->w()));
    // Two lines.
    QVERIFY(item->h() > 1.5 * QFontMetricsF(item->getItemFont()).height());
    QVERIFY(item->w() <= width + 1);
}

// Setting "stretch" through setProperty changes stretch() but not ownStretch(), and leaves the
// width alone. setStretch(50) sets the width to half the text rectangle's width.
void WatermarkTest::ownStretchResizesAFittedTextButTheNamedOneDoesNot()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignFitToText);
    const double width = item->w();
    QVERIFY(item->setProperty("stretch", 50));
    QCOMPARE(item->stretch(), 50);
    QCOMPARE(item->ownStretch(), 100);
    QCOMPARE(item->w(), width);
    item->setStretch(50);
    QCOMPARE(item->ownStretch(), 50);
    QCOMPARE(item->w(), 50 * item->getTextRect(item->fontsize(), 0).width() / 100);
}

// The text height is built from the item's own line spacing. Three lines have two gaps, so a
// spacing of 5 adds 10 to the plain height, and the item's height follows. The "linespacing" set
// through setProperty has no effect on it.
void WatermarkTest::ownLineSpacingGovernsTheTextHeight()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("AAAA\nBBBB\nCCCC"), TextItem::AlignLeftWrapped);
    item->setW(200);
    const double plain = CoreMethod::getFontHeight(200, item->getItemFont(), item->fontletterspacing(), 0,
                                                   item->displayedText());
    QCOMPARE(item->getTextHeight(200), plain);
    // The text item's spacing is not the one laid out.
    item->setProperty("linespacing", 7.0);
    QCOMPARE(item->getTextHeight(200), plain);
    // The own spacing goes between each two of the three lines, and the
    // height follows it.
    item->setLinespacing(5);
    QVERIFY(qAbs(item->getTextHeight(200) - (plain + 10)) < 1e-6);
    QCOMPARE(item->h(), item->getTextHeight(200));
}

// Wrapped text has a minimum of 1 mm square, so a height of 0.5 is raised to 1 mm. Fitted text has
// a minimum width of 10 % of its text width and a minimum height of the text rectangle at font
// size 1, so a width of 1 is raised to that minimum.
void WatermarkTest::minimumSizeFollowsTheAlignment()
{
    WatermarkLabel label;
    WatermarkItem *wrapped = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignLeftWrapped);
    const double oneMM = UnitConversion::itemMMToPixel(1, WatermarkLabel::kDpi);
    QCOMPARE(wrapped->getMinimumSize(), QSizeF(oneMM, oneMM));
    wrapped->setH(0.5);
    QCOMPARE(wrapped->h(), oneMM);

    WatermarkItem *fitted = addWatermark(label, QStringLiteral("Tessra"), TextItem::AlignFitToText);
    const QSizeF minimum = fitted->getMinimumSize();
    QCOMPARE(minimum.width(), 0.1 * fitted->getTextRect(fitted->fontsize(), 0).width());
    QCOMPARE(minimum.height(), fitted->getTextRect(1.0, 0).height());
    fitted->setW(1);
    QCOMPARE(fitted->w(), minimum.width());
}

// The watermark saves exactly a plain TextItem's property names, itemtype first, with none of
// textcolor, alpha or angle among them.
void WatermarkTest::savesUnderTheTextItemsNames()
{
    WatermarkLabel label;
    WatermarkItem *item = addWatermark(label, QStringLiteral("Tessra"), 0);
    auto *text = new TextItem(label.paper());
    text->initProperty(TextItemProperty(), false);
    const QList<const char *> names = item->getSavedPropertyNames();
    QCOMPARE(names, text->getSavedPropertyNames());
    QCOMPARE(QByteArray(names.first()), QByteArray("itemtype"));
    for (const char *name : names)
        QVERIFY(QByteArray(name) != "textcolor" && QByteArray(name) != "alpha" &&
                QByteArray(name) != "angle");
}

// Registers the class with the test runner. The moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
TESSRA_TEST(WatermarkTest)
#include "WatermarkTest.moc"
