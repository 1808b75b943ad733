/*
 * Helpers shared by the export tests. makePreview builds a view and its scene through
 * createPreviewScene, then fills the paper with a frame and, optionally, three codes.
 * registerRecords stores the records in DatabaseManager under kDataKey, and makePreview sets that
 * same key on the scene. The codes' currentdatalist entries name the columns "1" and "2" that
 * registerRecords fills. The read-back helpers shell out to pdfinfo, pdftoppm and zbarimg, so
 * callers should check toolsAvailable first; their results are compared against expectedSymbols.
 */
#pragma once

#include "BarcodeItem.h"
#include "DatabaseManager.h"
#include "ExportFileScene.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PreviewScene.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "UnitConversion.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

// An export preview as the dialog builds it: a 40 x 30 mm label (or other
// geometry) with a frame at its edges, a Code 128 and a QR code bound to two
// data columns, and a QR code holding "S" and a serial counting from 1. The
// data source has ten records: column 1 holds "C0000" ..., column 2 "Q0000" ....
namespace ExportLabelFixture {

// Used both for placing items and as the paper's dpi, so millimetre-to-pixel conversions agree
// everywhere.
const double kDpi = 96;
// Connects the records from registerRecords to the scene that makePreview creates.
const QString kDataKey = QStringLiteral("export-fixture");

// The defaults give a single-column 40 x 30 mm label; makePreview copies every field into the
// paper record.
struct Geometry
{
    double w = 40;
    double h = 30;
    int colcount = 1;
    int colspacing = 2;
    double horoffset = 0;
    double veroffset = 0;
};

inline double px(double mm)
{
    // Every item rectangle in this fixture goes through this conversion at 96 dpi.
    return UnitConversion::itemMMToPixel(mm, kDpi);
}

inline void registerRecords(int count = 10)
{
    QStringList codes;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // The arguments zero-pad to four decimal digits, so i = 7 gives "C0007" and "Q0007".
        codes.append(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')));
        names.append(QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    // The column keys "1" and "2" match the currentdatalist values set in addCodes.
    DatabaseManager::instance()->setMapColumnData(kDataKey, {{QStringLiteral("1"), codes},
                                                             {QStringLiteral("2"), names}});
}

// Works for any property record with l, t, w and h fields, converting each from millimetres to
// pixels.
template <class Record> void place(Record &record, double l, double t, double w, double h)
{
    record.l = px(l);
    record.t = px(t);
    record.w = px(w);
    record.h = px(h);
}

inline void addFrame(PaperItem *paper, const Geometry &g)
{
    RectItemProperty frame;
    // The frame spans the whole label, from the origin to the geometry's width and height.
    place(frame, 0, 0, g.w, g.h);
    frame.linewidth = 0.25;
    (new RectItem(paper))->initProperty(frame);
}

inline void addCodes(PaperItem *paper)
{
    BarcodeItemProperty barcode;
    place(barcode, 3, 2, 34, 9);
    barcode.barcodetype = 20; // Code 128
    barcode.density = QStringLiteral("0.375");
    // "C9999" differs from every value registerRecords produces for fewer than 10000 records.
    barcode.textlist = QStringList{QStringLiteral("C9999")};
    barcode.datasourcelist = {1};
    barcode.currentdatalist = QStringList{QStringLiteral("1")};
    (new BarcodeItem(paper))->initProperty(barcode);

    QRCodeItemProperty record;
    place(record, 22, 13, 14, 14);
    record.textlist = QStringList{QStringLiteral("Q9999")};
    record.datasourcelist = {1};
    record.currentdatalist = QStringList{QStringLiteral("2")};
    (new QRCodeItem(paper))->initProperty(record);

    QRCodeItemProperty serial;
    place(serial, 4, 13, 14, 14);
    // Two segments, a fixed "S" and a "1". Every per-segment list below has exactly two entries,
    // one for each textlist element.
    serial.textlist = QStringList{QStringLiteral("S"), QStringLiteral("1")};
    serial.datasourcelist = {0, 2};
    serial.keyinputlist = {0, 0};
    serial.promptnamelist = QStringList{QString(), QString()};
    serial.promptindexlist = {0, 0};
    serial.currentdatalist = QStringList{QString(), QString()};
    serial.addorsublist = {0, 0};
    serial.repeatlist = {1, 1};
    serial.intervallist = {1, 1};
    serial.memorylist = {false, false};
    serial.dateformatlist = {0, 0};
    serial.yearlist = {0, 0};
    serial.monthlist = {0, 0};
    serial.daylist = {0, 0};
    serial.timeformatlist = {0, 0};
    serial.hourlist = {0, 0};
    serial.minutelist = {0, 0};
    serial.secondlist = {0, 0};
    serial.sharefieldnamelist = QStringList{QString(), QString()};
    (new QRCodeItem(paper))->initProperty(serial);
}

// The preview: a view with its scene, as the dialog's form holds them.
struct Preview
{
    // The scene comes from createPreviewScene for this view; Preview keeps only a raw pointer to
    // it.
    std::unique_ptr<QGraphicsView> view;
    ExportFileScene *scene = nullptr;
    PaperItem *paper() const { return scene->getPaperItem(); }
};

inline Preview makePreview(const Geometry &g = Geometry(), bool codes = true)
{
    Preview preview;
    preview.view = std::make_unique<QGraphicsView>();
    // A fixed size, so any fit or zoom the preview applies is the same on every run.
    preview.view->resize(443, 467);
    PaperProperty record;
    record.w = g.w;
    record.h = g.h;
    record.colcount = g.colcount;
    record.colspacing = g.colspacing;
    record.horoffset = g.horoffset;
    record.veroffset = g.veroffset;
    record.dpi = kDpi;
    record.fontdpi = kDpi;
    preview.scene = createPreviewScene(preview.view.get(), record);
    preview.scene->setDataFileKey(kDataKey);
    // The frame is always added; the codes only when codes is true.
    addFrame(preview.paper(), g);
    if (codes)
        addCodes(preview.paper());
    return preview;
}

// ---- reading the output back ----------------------------------------------------------

inline bool toolsAvailable()
{
    // All three programs must be found on the executable search path.
    for (const char *tool : {"pdfinfo", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Returns the program's standard output decoded as UTF-8; a program that never starts gives an
    // empty string.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page sizes in millimetres, page by page.
inline QList<QSizeF> pdfPageSizes(const QString &path)
{
    // Asks for pages 1 to 1000 so that pdfinfo prints one size line per page.
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1000"), path});
    QList<QSizeF> sizes;
    const QRegularExpression line(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    auto match = line.globalMatch(info);
    while (match.hasNext()) {
        const auto m = match.next();
        // Converts points to millimetres by 25.4 / 72; for example 113.39 pt becomes 40 mm.
        sizes.append(QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72));
    }
    return sizes;
}

// The pages as pictures at the given pixels a millimetre.
inline QList<QImage> pdfPages(const QString &path, double pixelsPerMm, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(pixelsPerMm * 25.4), QStringLiteral("-png"), path, prefix});
    QList<QImage> pages;
    // Picks up every page*.png in the folder in name order, so the folder should hold only this
    // run's pages.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages.append(QImage(QDir(folder).filePath(file)));
    return pages;
}

// Every symbol zbarimg reads in each picture, sorted per picture.
inline QList<QStringList> symbolsIn(const QStringList &paths)
{
    QStringList arguments{QStringLiteral("--xml"), QStringLiteral("-q")};
    arguments += paths;
    const QString xml = run(QStringLiteral("zbarimg"), arguments);
    QList<QStringList> found;
    const QRegularExpression source(QStringLiteral("<source href='([^']*)'"));
    // Captures a symbol's CDATA text up to its first ']'.
    const QRegularExpression data(QStringLiteral("<data><!\\[CDATA\\[([^\\]]*)\\]\\]></data>"));
    for (int i = 0; i < paths.size(); ++i)
        found.append(QStringList());
    // Stays -1 until a source line names one of the given paths exactly; data outside such a
    // source is dropped.
    int current = -1;
    for (const QString &row : xml.split(QLatin1Char('\n'))) {
        const auto s = source.match(row);
        if (s.hasMatch())
            current = paths.indexOf(s.captured(1));
        const auto d = data.match(row);
        if (d.hasMatch() && current >= 0)
            found[current].append(d.captured(1));
    }
    for (QStringList &symbols : found)
        symbols.sort();
    return found;
}

// What one label of the fixture reads as: its record's two codes and its serial.
inline QStringList expectedSymbols(int record, int serial)
{
    // The record number is padded to four digits, but the serial is not: record 3 with serial 4
    // gives C0003, Q0003, S4.
    QStringList symbols{QStringLiteral("C%1").arg(record, 4, 10, QLatin1Char('0')),
                        QStringLiteral("Q%1").arg(record, 4, 10, QLatin1Char('0')),
                        QStringLiteral("S%1").arg(serial)};
    // Sorted in the same way as symbolsIn, so the two lists compare directly.
    symbols.sort();
    return symbols;
}

inline bool isDark(const QImage &image, int x, int y)
{
    // A pixel counts as dark when its gray level is below 128 out of 255.
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace ExportLabelFixture
