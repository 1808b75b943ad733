// Timing of a label document's save and reopen: a label of mixed kinds with a
// few pictures, written with saveXmlFile and read back into a design tab;
// --table adds a table as large as a table holds, 200 rows of 60 cells with
// one of 150 KB among them (a document of about 15 MB).
//   build/bin/document_bench [--items N] [--table] [--out FILE.tsr]
#include "BarcodeItem.h"
#include "EllipseItem.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "LineItem.h"
#include "MainWidget.h"
#include "PaperItem.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "TableItem.h"
#include "TextItem.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Makes a 200 × 150 picture of one solid colour whose hue steps 53 degrees a seed (0, 53, 106, 159
// for seeds 0 to 3), encodes it as PNG in memory and returns that PNG as Base64 text, the form
// stored in the image record's base64 field.
QByteArray picture(int seed)
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 53) % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Works for any property record with l, t, w, h and zvalue. Items sit on a ten-by-ten grid with a
// 9 mm pitch, each 8 × 6 mm; index 23 lands 27 mm across and 18 mm down. Past 100 the grid
// repeats, so index 123 covers index 23, and its z value of 123 puts it on top.
template <class Record> void place(Record &record, int index, double dpi)
{
    record.l = UnitConversion::itemMMToPixel((index % 10) * 9.0, dpi);
    record.t = UnitConversion::itemMMToPixel((index / 10 % 10) * 9.0, dpi);
    record.w = UnitConversion::itemMMToPixel(8, dpi);
    record.h = UnitConversion::itemMMToPixel(6, dpi);
    record.zvalue = index;
}

void addItem(PaperItem *paper, int index, double dpi)
{
    // Kinds cycle in sixes: text, barcode, QR code, rectangle, ellipse, line. With 500 items, 83
    // full cycles cover indices 0 to 497 and indices 498 and 499 add one more text and barcode,
    // giving 84 of those and 83 of each other kind.
    switch (index % 6) {
    case 0: {
        TextItemProperty text;
        text.textlist = QStringList{QStringLiteral("Item %1").arg(index)};
        place(text, index, dpi);
        (new TextItem(paper))->initProperty(text, false);
        break;
    }
    case 1: {
        BarcodeItemProperty barcode;
        barcode.textlist = QStringList{QString::number(100000 + index)};
        place(barcode, index, dpi);
        (new BarcodeItem(paper))->initProperty(barcode);
        break;
    }
    case 2: {
        QRCodeItemProperty code;
        code.textlist = QStringList{QStringLiteral("https://example.com/%1").arg(index)};
        place(code, index, dpi);
        (new QRCodeItem(paper))->initProperty(code);
        break;
    }
    case 3: {
        RectItemProperty rect;
        place(rect, index, dpi);
        (new RectItem(paper))->initProperty(rect);
        break;
    }
    case 4: {
        EllipseItemProperty ellipse;
        place(ellipse, index, dpi);
        (new EllipseItem(paper))->initProperty(ellipse);
        break;
    }
    default: {
        LineItemProperty line;
        place(line, index, dpi);
        // A line starts at the record's top-left corner and runs the record's width.
        line.lineStartX = line.l;
        line.lineStartY = line.t;
        line.lineLength = line.w;
        (new LineItem(paper))->initProperty(line);
        break;
    }
    }
}

// Four embedded pictures at grid places 0 to 3, stacked over the first items; embeddocument with
// base64 set puts the picture bytes into the saved document itself.
void addPictures(PaperItem *paper, double dpi)
{
    for (int i = 0; i < 4; ++i) {
        ImageItemProperty image;
        image.embeddocument = true;
        image.base64 = picture(i);
        place(image, i, dpi);
        (new ImageItem(paper))->initProperty(image);
    }
}

void addHugeTable(PaperItem *paper, double dpi)
{
    // kMaxRows is the table's row limit, so this table is as tall as a table may be; with 60
    // columns that makes 12,000 cells.
    constexpr int kRows = TableItem::kMaxRows;
    constexpr int kColumns = 60;
    TableItemProperty table;
    table.x = UnitConversion::itemMMToPixel(2, dpi);
    table.y = UnitConversion::itemMMToPixel(2, dpi);
    table.w = UnitConversion::itemMMToPixel(90, dpi);
    table.h = UnitConversion::itemMMToPixel(90, dpi);
    table.row = kRows;
    table.column = kColumns;
    for (int r = 0; r < kRows; ++r) {
        TableCellRow row;
        for (int c = 0; c < kColumns; ++c) {
            TableCellProperty cell;
            cell.rowIndex = r;
            cell.columnIndex = c;
            cell.crossRows = 1;
            cell.crossColumns = 1;
            // Cell (0,0) holds 150 × 1024 = 153,600 characters; every other cell holds a short
            // text such as r3c7.
            const QString text = r == 0 && c == 0 ? QString(150 * 1024, QLatin1Char('w'))
                                                  : QStringLiteral("r%1c%2").arg(r).arg(c);
            cell.textProperty.textlist = QStringList{text};
            // The same text goes into both lists of the cell.
            cell.seriestextlist = QStringList{text};
            row.append(cell);
        }
        table.cells.append(row);
    }
    auto *item = new TableItem(paper);
    item->initProperty(table);
    // Cell geometry is computed after initProperty has set the rows, columns and cells.
    item->updateCellGeometry();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"items", "number of label items", "N", "500"});
    parser.addOption({"table", "add a table of 200 rows of 60 cells, one of 150 KB"});
    parser.addOption({"out", "document file to write and keep", "FILE.tsr"});
    parser.process(app);
    // Negative counts clamp to 0, leaving only the four pictures, and the table when asked.
    const int items = std::max(0, parser.value("items").toInt());
    QTemporaryDir folder;
    // Without --out the file lives in the temporary folder and is deleted with it at exit.
    const QString path = parser.isSet("out") ? parser.value("out") : folder.filePath("bench.tsr");

    MainWidget main;
    main.resize(1200, 800);
    PaperProperty paperRecord;
    paperRecord.w = 100;
    paperRecord.h = 100;
    // Every millimetre position in place and addHugeTable is converted with this dpi.
    paperRecord.dpi = UnitConversion::getSystemDpi();
    GraphicsScene *scene = main.createLabelTab(false, paperRecord, 0, QString(), QString(), QString());
    PaperItem *paper = scene->getPaperItem();
    for (int i = 0; i < items; ++i)
        addItem(paper, i, paperRecord.dpi);
    addPictures(paper, paperRecord.dpi);
    if (parser.isSet("table"))
        addHugeTable(paper, paperRecord.dpi);

    QElapsedTimer timer;
    timer.start();
    // Returns the bytes written, negative on failure; the time covers serialising and writing
    // only.
    const qint64 written = IOManager::instance()->saveXmlFile(paper, path);
    const qint64 writeMs = timer.elapsed();
    if (written < 0) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    std::printf("write: %d items + 4 pictures, %lld bytes, %lld ms\n", items, static_cast<long long>(written),
                static_cast<long long>(writeMs));

    timer.restart();
    // Opens the file into a new design tab, which labelScenes().last() reaches below.
    const bool opened = IOManager::instance()->readXmlFile(path, QStringLiteral("bench"));
    const qint64 readMs = timer.elapsed();
    if (!opened) {
        std::fprintf(stderr, "read failed\n");
        return 1;
    }
    // The count is every direct child of the reopened paper, so it includes the four pictures and
    // any table besides the label items.
    std::printf("read: %d items into a tab, %lld ms\n",
                main.labelScenes().last()->getPaperItem()->childItems().size(), static_cast<long long>(readMs));
    std::printf("write %lld ms, read %lld ms\n", static_cast<long long>(writeMs), static_cast<long long>(readMs));
    return 0;
}
