// Renders a 100 x 150 mm label holding 20 items of mixed kinds into the
// 1-bit bitmap that command printers receive, at 8 and at 12 dots per
// millimetre, and prints the time per label of each.
#include "BarcodeItem.h"
#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "FontIconItem.h"
#include "ImageItem.h"
#include "LineItem.h"
#include "PaperItem.h"
#include "RectItem.h"
#include "TriangleItem.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QGraphicsScene>
#include <QPainter>
#include <chrono>
#include <cstdio>

namespace {

// Scene coordinates are pixels at this resolution, and the paper record below is given the same
// value, so item positions and the paper's own conversion agree.
const double kDpi = 96;

double px(double mm)
{
    // Every item position and size in this file passes through here, so changing kDpi moves all
    // items together.
    return UnitConversion::itemMMToPixel(mm, kDpi);
}

// Builds a white RGB32 picture with a black ellipse inset by 2 pixels, saves it as PNG and returns
// the base64 text that the image and icon records hold; for 300 x 200 the ellipse's box runs from
// (2, 2) to (297, 197).
QByteArray picturePng(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toBase64();
}

// The record is taken by value, so the caller's copy keeps its own l/t/w/h; the box is given in
// millimetres and stored in scene pixels, and the new item is a child of the paper.
template <class Item, class Record> void place(PaperItem *paper, Record record, const QRectF &mm)
{
    record.l = px(mm.x());
    record.t = px(mm.y());
    record.w = px(mm.width());
    record.h = px(mm.height());
    auto *item = new Item(paper);
    item->initProperty(record);
}

// Four rows of five items: rectangles (plain, rounded, filled), triangles and
// Code 128 barcodes, ellipses, lines at several angles, pictures and icons.
void fillLabel(PaperItem *paper)
{
    // Both pictures are encoded once and reused in every row that needs them.
    const QByteArray picture = picturePng(QSize(300, 200));
    const QByteArray icon = picturePng(QSize(64, 64));
    for (int row = 0; row < 4; ++row) {
        // Rows start 36 mm apart at 5, 41, 77 and 113 mm; the lowest band of row 3 ends at 113 +
        // 18 + 15 = 146 mm, inside the 150 mm label.
        const double top = 5 + row * 36;
        RectItemProperty rect;
        // Pattern alternates 0, 1, 0, 1 and the corner radius grows 0 to 3, so each row draws a
        // different rectangle.
        rect.pattern = row % 2;
        rect.radius = row;
        place<RectItem>(paper, rect, QRectF(4, top, 16, 12));
        // Even rows get a triangle (filled only in row 0), odd rows a barcode.
        if (row % 2 == 0) {
            TriangleItemProperty triangle;
            triangle.pattern = row == 0 ? 1 : 0;
            place<TriangleItem>(paper, triangle, QRectF(24, top, 16, 14));
        } else {
            BarcodeItemProperty barcode;
            barcode.textlist = QStringList{QStringLiteral("400638133393")};
            place<BarcodeItem>(paper, barcode, QRectF(24, top, 18, 14));
        }
        EllipseItemProperty ellipse;
        // Outline widths 0.3, 0.5, 0.7 and 0.9 across the rows.
        ellipse.linewidth = 0.3 + 0.2 * row;
        place<EllipseItem>(paper, ellipse, QRectF(44, top, 18, 12));

        LineItemProperty line;
        // A line is given by its start, angle and length instead of a box, so place is not used: l
        // and t take the start point, and fitSizeToLine runs only after initProperty has stored
        // the line.
        line.lineStartX = px(66);
        line.lineStartY = px(top + 14);
        line.l = line.lineStartX;
        line.t = line.lineStartY;
        // Angles 0, 30, 60 and 90 degrees.
        line.lineAngle = row * 30;
        line.lineLength = px(14);
        auto *lineItem = new LineItem(paper);
        lineItem->initProperty(line);
        lineItem->fitSizeToLine();

        // Each row holds five items, so the four rows give the 20 the label should carry.
        if (row % 2 == 0) {
            ImageItemProperty image;
            image.embeddocument = true;
            image.base64 = picture;
            place<ImageItem>(paper, image, QRectF(4, top + 18, 40, 15));
        } else {
            FontIconItemProperty fontIcon;
            fontIcon.fonticon = icon;
            place<FontIconItem>(paper, fontIcon, QRectF(4, top + 18, 14, 14));
        }
    }
}

double millisecondsPerLabel(PaperItem *paper, int dotsPerMM, int rounds)
{
    paper->getDownloadImage(dotsPerMM); // first use pays for caches and fonts
    const auto start = std::chrono::steady_clock::now();
    // Summing the widths keeps the results in use; a total of zero means no round produced a
    // bitmap.
    int dots = 0;
    for (int i = 0; i < rounds; ++i)
        dots += paper->getDownloadImage(dotsPerMM).width();
    const auto end = std::chrono::steady_clock::now();
    if (dots == 0)
        std::fprintf(stderr, "no bitmap rendered\n");
    // Mean over the timed rounds only; the warm-up call above is not counted.
    return std::chrono::duration<double, std::milli>(end - start).count() / rounds;
}

// Counts pixels of colour index 0, which the report calls black; pixelIndex reads palette indices,
// so the bitmap has to be in an indexed format.
int blackDots(const QImage &bitmap)
{
    int black = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            black += bitmap.pixelIndex(x, y) == 0 ? 1 : 0;
    return black;
}

} // namespace

int main(int argc, char *argv[])
{
    // Uses the offscreen platform unless the user chose one, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"rounds", "Labels rendered per resolution.", "N", "20"});
    parser.addHelpOption();
    parser.process(app);
    // A missing or non-numeric value gives 0, which becomes 1, so the per-label division never
    // divides by zero.
    const int rounds = std::max(1, parser.value("rounds").toInt());

    QGraphicsScene scene;
    auto *paper = new PaperItem;
    scene.addItem(paper);
    PaperProperty record;
    // The paper is sized in millimetres directly, unlike the items, which are converted to pixels.
    record.w = 100;
    record.h = 150;
    record.dpi = kDpi;
    record.fontdpi = kDpi;
    paper->setPaperProperty(record);
    fillLabel(paper);

    std::printf("label 100 x 150 mm, %d items, %d rounds\n", paper->getAllChildItems().size(), rounds);
    for (int dotsPerMM : {8, 12}) {
        // This untimed render supplies the size and black count; the timed rounds follow in
        // millisecondsPerLabel.
        const QImage bitmap = paper->getDownloadImage(dotsPerMM);
        std::printf("%2d dots/mm (%4d x %4d, %d black): %8.2f ms per label\n", dotsPerMM, bitmap.width(),
                    bitmap.height(), blackDots(bitmap), millisecondsPerLabel(paper, dotsPerMM, rounds));
    }
    return 0;
}
