/*
 * Tests that a label's paper renders correctly in each of its output forms: the on-screen picture
 * and its base64 PNG, the 1-bit download image at a given number of dots per millimetre, the BMP
 * bytes, and painting onto a caller's QPainter through renderToPainter. Each test builds a
 * LabelScene, adds items in millimetres, renders, and checks sizes, palette, colours or where dark
 * pixels land. MixedLabel pairs a label holding one item of each drawn kind with a predicate
 * giving where ink belongs, which compareDots checks against the download image. parseBmp reads
 * the BMP bytes by hand, so that form is compared dot for dot with the download image rather than
 * through Qt's own reader. darkBox and whitePage measure renderToPainter output against millimetre
 * positions times the scale.
 */
#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "FontIconItem.h"
#include "GroupItem.h"
#include "ImageItem.h"
#include "InkGeometry.h"
#include "LabelScene.h"
#include "LineItem.h"
#include "RectItem.h"
#include "TestRegistry.h"
#include "TriangleItem.h"

#include <QPainter>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {

using namespace InkGeometry;

// Exact colours the picture tests search for; finding either would mean the selection outline or
// the out-of-paper frame was drawn into the output.
const QColor kSelectionBlue(0x00, 0xa7, 0xff);
const QColor kWarningRed(0xff, 0x23, 0x00);

// Scans every pixel for an exact QColor match and stops at the first hit; an empty image yields
// false.
bool holdsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A label of every drawn kind, none overlapping another, with the geometry of
// their ink in millimetres on the paper.
struct MixedLabel
{
    // Paper 50 × 40 mm with shape 1, the rounded rectangle in the corner test below. The items are
    // placed so none touch, so inked can simply be the union of each item's ink.
    MixedLabel() : label(50, 40, 1)
    {
        RectItemProperty filled;
        // pattern 1 is predicted as a solid fill (inRect); the default pattern is predicted as an
        // outline band only.
        filled.pattern = 1;
        label.add<RectItem>(filled, QRectF(3, 3, 12, 8));

        RectItemProperty hollow;
        hollow.linewidth = 0.6;
        label.add<RectItem>(hollow, QRectF(20, 3, 14, 9));

        TriangleItemProperty triangle;
        triangle.pattern = 1;
        label.add<TriangleItem>(triangle, QRectF(36, 3, 10, 10));

        EllipseItemProperty ellipse;
        ellipse.pattern = 0;
        // With pattern 0 the ellipse is predicted as a 0.5 mm band along its outline, not a filled
        // disc.
        label.add<EllipseItem>(ellipse, QRectF(28, 16, 16, 10));

        LineItemProperty line;
        // Built by hand instead of through add, because a line is set by a start point, angle and
        // length in scene pixels; l and t take the start point, and fitSizeToLine then sizes the
        // item around the line.
        line.lineStartX = LabelScene::px(5);
        line.lineStartY = LabelScene::px(22);
        line.l = line.lineStartX;
        line.t = line.lineStartY;
        line.lineAngle = 30;
        line.lineLength = LabelScene::px(18);
        auto *lineItem = new LineItem(label.paper());
        lineItem->initProperty(line);
        lineItem->fitSizeToLine();

        ImageItemProperty picture;
        picture.embeddocument = true;
        // Predicted extent: scaling 40 × 20 to the item's 16 mm width gives 16 × 8 mm, leaving (10
        // − 8) / 2 = 1 mm above and below, so ink from y 29 to 37.
        picture.base64 = LabelScene::solidPngBase64(QSize(40, 20), Qt::black);
        label.add<ImageItem>(picture, QRectF(5, 28, 16, 10));

        FontIconItemProperty icon;
        // Predicted extent: the 10 × 10 icon fits the 8 mm height, giving 8 × 8 mm, and (12 − 8) /
        // 2 = 2 mm each side puts it at x 32 to 40.
        icon.fonticon = LabelScene::solidPngBase64(QSize(10, 10), Qt::black);
        label.add<FontIconItem>(icon, QRectF(30, 28, 12, 8));
    }

    // Static, so it can be passed as a plain function pointer to compareDots; takes a point in
    // millimetres on the paper and is true where some item should have put ink.
    static bool inked(const QPointF &p)
    {
        const double lineRadians = 30 * M_PI / 180;
        const QPointF lineStart(5, 22);
        // Y grows downward, so the sine is negated to make the line rise: the end is (5 + 18 cos
        // 30°, 22 − 18 sin 30°) ≈ (20.59, 13).
        const QPointF lineEnd = lineStart + 18 * QPointF(std::cos(lineRadians), -std::sin(lineRadians));
        // The triangle stands in its rectangle shrunk by half its stroke.
        const QRectF triangleBox = QRectF(36, 3, 10, 10).adjusted(0.25, 0.25, -0.25, -0.25);
        // Apex at the top centre, base along the bottom: (41, 3.25), (36.25, 12.75), (45.75,
        // 12.75), stroked with a half-width of 0.25 mm.
        QPolygonF triangle;
        triangle << QPointF(triangleBox.center().x(), triangleBox.top()) << triangleBox.bottomLeft()
                 << triangleBox.bottomRight();
        return inRect(p, QRectF(3, 3, 12, 8)) || inRectBand(p, QRectF(20, 3, 14, 9), 0.6) ||
               inBevelStrokedPolygon(p, triangle, 0.25) || inEllipseBand(p, QRectF(28, 16, 16, 10), 0.5) ||
               onSegment(p, lineStart, lineEnd, 0.25) ||
               // A 2:1 picture in a 1.6:1 item: full width, centred vertically.
               inRect(p, QRectF(5, 29, 16, 8)) ||
               // A square icon in a 1.5:1 item: full height, centred horizontally.
               inRect(p, QRectF(32, 28, 8, 8));
    }

    // Built before the constructor body runs, so the items can be added to it there.
    LabelScene label;
};

// The pixels of a 1-bit BMP file, read from its bytes: white true.
struct ParsedBmp
{
    // Set only after every header check and the size check pass; on failure the other fields may
    // be partly filled.
    bool valid = false;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QList<QRgb> palette;
    // Each entry is the raw bit, 0 or 1, used as an index into palette.
    QVector<QVector<int>> indexes; // [row from the top][column]
};

// Reads a little-endian value at a byte offset with no bounds check; parseBmp checks the byte
// count before its header reads.
quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint16 u16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

ParsedBmp parseBmp(const QByteArray &bytes)
{
    ParsedBmp bmp;
    // 62 bytes is the smallest such file: a 14-byte file header, a 40-byte info header and two
    // 4-byte palette entries. The size stored at offset 2 must equal the actual byte count.
    if (bytes.size() < 62 || !bytes.startsWith("BM") || int(u32(bytes, 2)) != bytes.size())
        return bmp;
    // BMP header layout: pixel data offset at 10, info header size at 14, width at 18, signed
    // height at 22, planes at 26, bits per pixel at 28, compression at 30.
    const int dataOffset = int(u32(bytes, 10));
    const int headerSize = int(u32(bytes, 14));
    bmp.width = int(qint32(u32(bytes, 18)));
    const int rawHeight = int(qint32(u32(bytes, 22)));
    bmp.height = std::abs(rawHeight);
    bmp.bitsPerPixel = u16(bytes, 28);
    // Only one plane, no compression and 1 bit per pixel are accepted, which is the only layout
    // the row decoder below handles.
    if (u16(bytes, 26) != 1 || u32(bytes, 30) != 0 || bmp.bitsPerPixel != 1)
        return bmp;
    // The palette follows the info header, whatever size that header declares.
    const int paletteAt = 14 + headerSize;
    for (int i = 0; i < 2; ++i) {
        const auto *entry = reinterpret_cast<const uchar *>(bytes.constData() + paletteAt + 4 * i);
        // Entries are stored blue, green, red, reserved, hence the reversed order.
        bmp.palette.append(qRgb(entry[2], entry[1], entry[0]));
    }
    // Rows are padded to whole 4-byte words: a width of 400 dots needs (431 / 32) × 4 = 52 bytes,
    // 16 bits of padding.
    const int rowBytes = ((bmp.width + 31) / 32) * 4;
    if (dataOffset + rowBytes * bmp.height > bytes.size())
        return bmp;
    bmp.indexes.resize(bmp.height);
    for (int stored = 0; stored < bmp.height; ++stored) {
        // Rows are stored bottom-up unless the height is negative.
        const int row = rawHeight > 0 ? bmp.height - 1 - stored : stored;
        const auto *bits =
            reinterpret_cast<const uchar *>(bytes.constData() + dataOffset + stored * rowBytes);
        QVector<int> &line = bmp.indexes[row];
        line.resize(bmp.width);
        for (int x = 0; x < bmp.width; ++x)
            line[x] = (bits[x >> 3] >> (7 - (x & 7))) & 1;
    }
    bmp.valid = true;
    return bmp;
}

// The bounding box of the dark pixels of a picture.
QRect darkBox(const QImage &image)
{
    // A null QRect united with a pixel gives that pixel, so the box grows from nothing; with no
    // pixel below grey 128 it stays null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

QImage whitePage(const QSize &size)
{
    // RGB32 filled white, so anything renderToPainter paints dark stands out to darkBox.
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows that its
// same-named test fetches.
class PaperRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureHasAThousandPixelsOnItsLongSide_data();
    void pictureHasAThousandPixelsOnItsLongSide();
    void pictureCornersOutsideTheShapeAreWhite_data();
    void pictureCornersOutsideTheShapeAreWhite();
    void pictureLeavesItemsDeselectedWithTheirWarningBack();
    void downloadImageSizeIsTheLabelInWholeDots_data();
    void downloadImageSizeIsTheLabelInWholeDots();
    void paperColourPrintsInsideItsShape_data();
    void paperColourPrintsInsideItsShape();
    void lastDotsCarryTheBorder_data();
    void lastDotsCarryTheBorder();
    void downloadImageHoldsEveryItemWhereItsGeometryPutsIt_data();
    void downloadImageHoldsEveryItemWhereItsGeometryPutsIt();
    void downloadBmpHoldsTheSameDots_data();
    void downloadBmpHoldsTheSameDots();
    void printPaintingUsesTheExactScale();
    void groupedItemsPrintWhereTheLabelShowsThem();
    void turnedItemPrintsAtItsUnturnedPlaceAndAngle();
    void mirroredItemPrintsFlippedAboutItsCentre();
};

void PaperRenderTest::pictureHasAThousandPixelsOnItsLongSide_data()
{
    QTest::addColumn<QSizeF>("paperMM");
    QTest::addColumn<int>("rotate");
    QTest::addColumn<QSize>("expected");
    // The long side becomes 1000 pixels and the short side is scaled and truncated: 40 / 60 × 1000
    // = 666.7 gives 666, and a 90° turn swaps the sides.
    QTest::newRow("wide") << QSizeF(60, 40) << 0 << QSize(1000, 666);
    QTest::newRow("wide turned") << QSizeF(60, 40) << 90 << QSize(666, 1000);
    QTest::newRow("tall") << QSizeF(30, 50) << 0 << QSize(600, 1000);
    QTest::newRow("tall turned") << QSizeF(30, 50) << 90 << QSize(1000, 600);
    QTest::newRow("square") << QSizeF(40, 40) << 0 << QSize(1000, 1000);
}

void PaperRenderTest::pictureHasAThousandPixelsOnItsLongSide()
{
    QFETCH(QSizeF, paperMM);
    QFETCH(int, rotate);
    QFETCH(QSize, expected);
    // The third argument is the shape, 0 here, and the fourth is the paper's rotation.
    LabelScene label(paperMM.width(), paperMM.height(), 0, rotate);
    const QImage picture = label.paper()->getPaperImage();
    QCOMPARE(picture.size(), expected);
    QVERIFY(!label.paper()->getDownloadImageData().isEmpty());
    QImage png;
    // The base64 form must decode to a PNG of the same size as the in-memory picture.
    QVERIFY(png.loadFromData(QByteArray::fromBase64(label.paper()->getPaperImageBase64().toLatin1()), "PNG"));
    QCOMPARE(png.size(), expected);
}

void PaperRenderTest::pictureCornersOutsideTheShapeAreWhite_data()
{
    QTest::addColumn<int>("shape");
    QTest::newRow("rounded rectangle") << 1;
    QTest::newRow("ellipse") << 2;
}

void PaperRenderTest::pictureCornersOutsideTheShapeAreWhite()
{
    QFETCH(int, shape);
    // Shapes 1 and 2 leave the paper's corners outside its outline.
    LabelScene label(40, 30, shape);
    const QColor paperColour(0x33, 0x66, 0xcc);
    label.paper()->setBgColor(paperColour.name());

    const QImage picture = label.paper()->getPaperImage();
    // RGB32 has no alpha, so outside the shape the picture shows white, not transparency.
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    const QPoint middle(picture.width() / 2, picture.height() / 2);
    QCOMPARE(picture.pixelColor(middle), paperColour);
    for (const QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 1, 0), QPoint(0, picture.height() - 1),
                                QPoint(picture.width() - 1, picture.height() - 1)})
        QCOMPARE(picture.pixelColor(corner), QColor(Qt::white));

    // The PNG form keeps the corners clear instead.
    QImage png;
    // The same paper as PNG bytes must carry alpha, so the outside corner is fully transparent
    // while the middle is opaque paper colour.
    QVERIFY(png.loadFromData(label.paper()->getDownloadImageData(), "PNG"));
    QVERIFY(png.hasAlphaChannel());
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
    // QColor::rgb() forces alpha to opaque, so only the colour is compared here and the alpha is
    // checked on its own next.
    QCOMPARE(png.pixelColor(middle).rgb(), paperColour.rgb());
    QCOMPARE(qAlpha(png.pixel(middle)), 255);
}

void PaperRenderTest::pictureLeavesItemsDeselectedWithTheirWarningBack()
{
    LabelScene label(40, 30, 0);
    RectItemProperty record;
    // Sticking out on the left, so its red warning frame is on.
    auto *rect = label.add<RectItem>(record, QRectF(-5, 5, 20, 10));
    // Selected and out of paper at once, so both the selection outline and the warning frame would
    // show if drawn.
    rect->setSelected(true);
    QVERIFY(rect->outOfPaperWarning());

    const QImage picture = label.paper()->getPaperImage();
    QVERIFY(!holdsColour(picture, kSelectionBlue));
    QVERIFY(!holdsColour(picture, kWarningRed));
    // Rendering leaves the item deselected afterwards, while its warning state survives even
    // though it was not drawn.
    QVERIFY(!rect->isSelected());
    QVERIFY(rect->outOfPaperWarning());

    rect->setSelected(true);
    // Called only for its side effect: the download path must also deselect the item.
    label.paper()->getDownloadImage(8);
    QVERIFY(!rect->isSelected());
    QVERIFY(rect->outOfPaperWarning());
}

void PaperRenderTest::downloadImageSizeIsTheLabelInWholeDots_data()
{
    QTest::addColumn<QSizeF>("paperMM");
    QTest::addColumn<int>("dots");
    // 8 and 12 dots a millimetre, and the driver's 1016 dpi (40 a millimetre).
    const QList<QSizeF> sizes{{40, 30}, {60, 40}, {100, 150}, {150, 100}};
    for (const QSizeF &size : sizes)
        for (int dots : {8, 12, 40})
            QTest::newRow(qPrintable(QStringLiteral("%1 x %2 at %3").arg(size.width()).arg(size.height()).arg(dots)))
                << size << dots;
}

// Exactly the label's millimetres times its dots, however the millimetres
// came through scene pixels.
void PaperRenderTest::downloadImageSizeIsTheLabelInWholeDots()
{
    QFETCH(QSizeF, paperMM);
    QFETCH(int, dots);
    LabelScene label(paperMM.width(), paperMM.height());
    const QImage image = label.paper()->getDownloadImage(dots);
    QCOMPARE(image.format(), QImage::Format_Mono);
    // Exactly millimetres times dots: 100 × 150 mm at 40 dots gives 4000 × 6000.
    QCOMPARE(image.size(), QSize(int(paperMM.width()) * dots, int(paperMM.height()) * dots));
    // The palette order fixes the meaning of a pixel index: 0 is black, 1 is white.
    QCOMPARE(image.color(0), qRgb(0, 0, 0));
    QCOMPARE(image.color(1), qRgb(255, 255, 255));
}

void PaperRenderTest::paperColourPrintsInsideItsShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("colour");
    // Three shapes times three colours make nine rows.
    for (int shape : {0, 1, 2})
        for (const char *colour : {"#ffffff", "#000000", "#303030"})
            QTest::addRow("shape %d, %s", shape, colour) << shape << QString::fromLatin1(colour);
}

// A dark paper prints its dots inside its shape (its corners stay white); a
// white one prints none.
void PaperRenderTest::paperColourPrintsInsideItsShape()
{
    QFETCH(int, shape);
    QFETCH(QString, colour);
    LabelScene label(40, 30, shape);
    label.paper()->setBgColor(colour);
    const QImage image = label.paper()->getDownloadImage(8);
    // Grey 48 for #303030 counts as dark by the same 128 threshold the picture tests use.
    const bool dark = qGray(QColor(colour).rgb()) < 128;
    // At 8 dots a millimetre the 40 × 30 mm paper is 320 × 240 dots, so (160, 120) is its middle
    // and (319, 239) its last dot.
    QCOMPARE(image.pixelIndex(160, 120), dark ? 0 : 1);
    // Only the plain rectangle, shape 0, prints its corners; the rounded and elliptic shapes leave
    // them white even when dark.
    QCOMPARE(image.pixelIndex(0, 0), shape == 0 && dark ? 0 : 1);
    QCOMPARE(image.pixelIndex(319, 239), shape == 0 && dark ? 0 : 1);
}

void PaperRenderTest::lastDotsCarryTheBorder_data()
{
    QTest::addColumn<QSizeF>("paperMM");
    QTest::addColumn<int>("dots");
    QTest::newRow("60 x 40 at 8") << QSizeF(60, 40) << 8;
    QTest::newRow("60 x 40 at 12") << QSizeF(60, 40) << 12;
    QTest::newRow("100 x 150 at 8") << QSizeF(100, 150) << 8;
}

// A 0.5 mm border round the whole label: its right and bottom edges are the
// picture's last columns and rows, not cut off with a lost dot.
void PaperRenderTest::lastDotsCarryTheBorder()
{
    QFETCH(QSizeF, paperMM);
    QFETCH(int, dots);
    LabelScene label(paperMM.width(), paperMM.height(), 0);
    RectItemProperty border;
    border.linewidth = 0.5;
    // A rectangle covering the whole paper with a 0.5 mm stroke.
    label.add<RectItem>(border, QRectF(QPointF(0, 0), paperMM));
    const QImage image = label.paper()->getDownloadImage(dots);
    QCOMPARE(image.size(), QSize(int(paperMM.width()) * dots, int(paperMM.height()) * dots));
    const int last = image.width() - 1;
    const int bottom = image.height() - 1;
    // Each edge is checked from 1 mm in to 1 mm short of each end: for 60 × 40 mm at 8 dots, rows
    // 8 to 310 of the 320.
    for (int y = dots; y < bottom - dots; ++y) {
        QVERIFY2(image.pixelIndex(last, y) == 0, qPrintable(QStringLiteral("right edge white at %1").arg(y)));
        QVERIFY2(image.pixelIndex(0, y) == 0, qPrintable(QStringLiteral("left edge white at %1").arg(y)));
    }
    for (int x = dots; x < last - dots; ++x) {
        QVERIFY2(image.pixelIndex(x, bottom) == 0, qPrintable(QStringLiteral("bottom edge white at %1").arg(x)));
        QVERIFY2(image.pixelIndex(x, 0) == 0, qPrintable(QStringLiteral("top edge white at %1").arg(x)));
    }
    // Inside the border the label is white.
    QCOMPARE(image.pixelIndex(image.width() / 2, image.height() / 2), 1);
}

void PaperRenderTest::downloadImageHoldsEveryItemWhereItsGeometryPutsIt_data()
{
    QTest::addColumn<int>("dots");
    QTest::newRow("203 dpi") << 8;
    QTest::newRow("300 dpi") << 12;
}

void PaperRenderTest::downloadImageHoldsEveryItemWhereItsGeometryPutsIt()
{
    QFETCH(int, dots);
    MixedLabel mixed;
    const QImage image = mixed.label.paper()->getDownloadImage(dots);
    QVERIFY(!image.isNull());

    const DotComparison comparison =
        compareDots(image, mixed.label.paper()->boundingRect().size(), LabelScene::kDpi, &MixedLabel::inked);
    QCOMPARE(comparison.differences, 0);
    // Every kind put real ink down: about 380 mm² of it.
    QVERIFY(comparison.expectedBlackDots > 300 * dots * dots);
    // The black dot count must be within 5 % of the predicted count, so ink that spreads or
    // shrinks is caught even where compareDots reports no difference.
    QVERIFY(std::abs(comparison.blackDots - comparison.expectedBlackDots) <
            comparison.expectedBlackDots / 20);
    // The rounded paper's corners and its white stay white.
    QCOMPARE(image.pixelIndex(0, 0), 1);
    QCOMPARE(image.pixelIndex(image.width() - 1, image.height() - 1), 1);
    // Two millimetres above the bottom in the middle, below every item, which must not be inked.
    QCOMPARE(image.pixelIndex(image.width() / 2, image.height() - 2 * dots), 1);
}

void PaperRenderTest::downloadBmpHoldsTheSameDots_data()
{
    QTest::addColumn<int>("dots");
    QTest::newRow("203 dpi") << 8;
    QTest::newRow("300 dpi") << 12;
}

void PaperRenderTest::downloadBmpHoldsTheSameDots()
{
    QFETCH(int, dots);
    MixedLabel mixed;
    const QImage image = mixed.label.paper()->getDownloadImage(dots);
    // Both forms are made from the same label and the same dots, so they must agree in size and in
    // every dot.
    const ParsedBmp bmp = parseBmp(mixed.label.paper()->getDownloadImageBmp(dots));
    QVERIFY(bmp.valid);
    QCOMPARE(bmp.bitsPerPixel, 1);
    QCOMPARE(QSize(bmp.width, bmp.height), image.size());
    // Index 0 black and 1 white, the same order as the Mono download image.
    QCOMPARE(bmp.palette, (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    int black = 0;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if (bmp.indexes[y][x] != image.pixelIndex(x, y))
                QFAIL(qPrintable(QStringLiteral("dot %1,%2 differs").arg(x).arg(y)));
            black += bmp.indexes[y][x] == 0 ? 1 : 0;
        }
    }
    QVERIFY(black > 300 * dots * dots);
}

void PaperRenderTest::printPaintingUsesTheExactScale()
{
    LabelScene label(40, 30);
    RectItemProperty record;
    record.pattern = 1;
    label.add<RectItem>(record, QRectF(10, 5, 20, 10));
    // 300 dots per inch: 11.81 dots per millimetre, not 11.
    const double scale = 300 / 25.4;
    const double left = 3.5;
    const double top = 2.25;
    QImage page = whitePage(QSize(int(45 * scale), int(35 * scale)));
    QPainter painter(&page);
    // left and top are added after scaling, so they are in output dots: the rectangle's left edge
    // is expected at 10 × 11.811 + 3.5 ≈ 121.6.
    label.paper()->renderToPainter(&painter, left, top, scale);
    painter.end();

    const QRect box = darkBox(page);
    QVERIFY(std::abs(box.left() - (10 * scale + left)) <= 1.5);
    // QRect::right() is inclusive, hence the + 1 to compare against an edge position; the
    // tolerance is 1.5 dots.
    QVERIFY(std::abs(box.right() + 1 - (30 * scale + left)) <= 1.5);
    QVERIFY(std::abs(box.top() - (5 * scale + top)) <= 1.5);
    QVERIFY(std::abs(box.bottom() + 1 - (15 * scale + top)) <= 1.5);
}

void PaperRenderTest::groupedItemsPrintWhereTheLabelShowsThem()
{
    LabelScene label(40, 30);
    auto *group = new GroupItem(label.paper());
    GroupItemProperty groupRecord;
    groupRecord.l = LabelScene::px(6);
    groupRecord.t = LabelScene::px(4);
    groupRecord.w = LabelScene::px(24);
    groupRecord.h = LabelScene::px(18);
    group->initProperty(groupRecord);
    RectItemProperty record;
    record.pattern = 1;
    // Placed relative to the group, so it is expected at (6 + 2, 4 + 3) mm, which at scale 10 is
    // 80, 70 to 160, 120.
    label.add<RectItem>(record, QRectF(2, 3, 8, 5), group);
    // A line's start is held in the paper's frame even inside a group.
    LineItemProperty line;
    line.lineStartX = LabelScene::px(8);
    line.lineStartY = LabelScene::px(18);
    line.lineLength = LabelScene::px(12);
    line.linewidth = 1;
    auto *lineItem = new LineItem(group);
    lineItem->initProperty(line);
    lineItem->fitSizeToLine();

    const double scale = 10;
    QImage page = whitePage(QSize(400, 300));
    QPainter painter(&page);
    label.paper()->renderToPainter(&painter, 0, 0, scale);
    painter.end();

    // The page is split at y 150 so that the rectangle, which ends at 120, and the line, centred
    // at 180, are measured apart.
    const QRect rectBox = darkBox(page.copy(0, 0, 400, 150));
    QVERIFY(std::abs(rectBox.left() - 80) <= 1);
    QVERIFY(std::abs(rectBox.top() - 70) <= 1);
    QVERIFY(std::abs(rectBox.right() + 1 - 160) <= 1);
    QVERIFY(std::abs(rectBox.bottom() + 1 - 120) <= 1);
    // The lower half's box is moved back down by 150 into page coordinates.
    const QRect lineBox = darkBox(page.copy(0, 150, 400, 150)).translated(0, 150);
    QVERIFY(std::abs(lineBox.left() - 80) <= 1);
    // The line runs from 8 to 8 + 12 = 20 mm, so 80 to 200 at scale 10, centred on y 18 mm.
    QVERIFY(std::abs(lineBox.right() + 1 - 200) <= 1);
    QVERIFY(std::abs(lineBox.center().y() - 180) <= 1);
}

void PaperRenderTest::turnedItemPrintsAtItsUnturnedPlaceAndAngle()
{
    LabelScene label(40, 30);
    RectItemProperty record;
    record.pattern = 1;
    auto *rect = label.add<RectItem>(record, QRectF(5, 8, 16, 6));
    // Turned 90° about its centre (13, 11) mm, it covers 10 to 16 mm across and 3 to 19 mm down.
    rect->setItemRotation(90);
    // The turned item's scene bounding box in scene pixels, measured from the paper's top-left
    // corner.
    const QRectF shown = rect->sceneBoundingRect().translated(-label.paper()->boundingRect().topLeft());

    const double scale = 10;
    QImage page = whitePage(QSize(400, 300));
    QPainter painter(&page);
    label.paper()->renderToPainter(&painter, 0, 0, scale);
    painter.end();

    // Where the label shows it: 6 mm wide and 16 mm high about the same centre.
    const QRect box = darkBox(page);
    // Scene pixels to output dots: 25.4 / kDpi millimetres per pixel, times the 10 dots per
    // millimetre.
    const double pxToPrint = 25.4 / LabelScene::kDpi * scale;
    QVERIFY(std::abs(box.left() - shown.left() * pxToPrint) <= 1.5);
    QVERIFY(std::abs(box.top() - shown.top() * pxToPrint) <= 1.5);
    QVERIFY(std::abs(box.width() - 60) <= 2);
    QVERIFY(std::abs(box.height() - 160) <= 2);
}

void PaperRenderTest::mirroredItemPrintsFlippedAboutItsCentre()
{
    LabelScene label(40, 30);
    QImage halfBlack(20, 10, QImage::Format_RGB32);
    halfBlack.fill(Qt::white);
    // The temporary painter ends at the end of this statement, leaving the left half black.
    QPainter(&halfBlack).fillRect(0, 0, 10, 10, Qt::black);
    ImageItemProperty record;
    record.embeddocument = true;
    record.fill = true;
    record.base64 = LabelScene::pngBase64(halfBlack);
    // The 20 × 10 image matches the item's 2:1 shape, so only the mirror moves its halves.
    auto *item = label.add<ImageItem>(record, QRectF(20, 5, 10, 5));
    // A mirrored item stands to the left of its position.
    item->setProperty("hormirror", true);

    const double scale = 10;
    QImage page = whitePage(QSize(400, 300));
    QPainter painter(&page);
    label.paper()->renderToPainter(&painter, 0, 0, scale);
    painter.end();

    const QRect box = darkBox(page);
    // The mirrored item covers 10 to 20 mm and its black half is now the right one, 15 to 20 mm,
    // i.e. 150 to 200 dots.
    QVERIFY(std::abs(box.left() - 150) <= 1);
    QVERIFY(std::abs(box.right() + 1 - 200) <= 1);
    // (125, 75) is 12.5, 7.5 mm, inside the now white left half.
    QCOMPARE(qGray(page.pixel(125, 75)), 255);
}

// The moc include after it is required because this .cpp declares a Q_OBJECT class.
TESSRA_TEST(PaperRenderTest)
#include "PaperRenderTest.moc"
