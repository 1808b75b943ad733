// Timing of PDF page rendering for printing: pages per second of a 50-page
// document written at run time (100 x 150 mm pages), at zoom 3 and at the
// zooms that give a 100 x 150 mm label's 8 and 12 dots per millimetre, and
// milliseconds per printed cell: render at zoom 3, fit into the label, reduce
// to the 1-bit raster of a TSPL BITMAP command.
//   build/bin/pdf_raster_bench [--pages N] [--rounds N]

#include "PageRaster.h"
#include "TsplBitmap.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both the page size of the written document and the label the cells are fitted into.
const QSizeF kLabelMm(100, 150);

void writeDocument(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(kLabelMm, QPageSize::Millimeter));
    // With zero margins and 300 dpi, painter coordinates are dots from the page corner, so
    // millimetres are multiplied by 300 / 25.4, about 11.81.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    QPainter painter(&writer);
    const double dotsPerMm = 300 / 25.4;
    QFont font("DejaVu Sans");
    // A 6 mm font: int(6 * 11.81) = 70 pixels.
    font.setPixelSize(int(6 * dotsPerMm));
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        // The writer starts with one page already open, so a new page is needed only from the
        // second page on.
        if (page > 0)
            writer.newPage();
        // Text, bars and boxes: a shipping label's mix.
        for (int line = 0; line < 8; ++line)
            painter.drawText(QPointF(8 * dotsPerMm, (15 + line * 9) * dotsPerMm),
                             QString("Line %1 of page %2 ABCDEFGH 0123456789").arg(line + 1).arg(page + 1));
        // 60 bars 1.3 mm apart from 10 mm, the last at 86.7 mm; widths cycle through 0.3, 0.6 and
        // 0.9 mm, shifted by the page number so pages differ.
        for (int bar = 0; bar < 60; ++bar)
            painter.fillRect(QRectF((10 + bar * 1.3) * dotsPerMm, 95 * dotsPerMm, ((bar + page) % 3 + 1) * 0.3 * dotsPerMm,
                                    30 * dotsPerMm),
                             Qt::black);
        // A frame inset 5 mm on every side: 90 x 140 mm.
        painter.drawRect(QRectF(5 * dotsPerMm, 5 * dotsPerMm, 90 * dotsPerMm, 140 * dotsPerMm));
    }
}

// Renders every page each round; size keeps the last image's size for the report, and the elapsed
// time is floored at 1 ms, so 50 pages in 500 ms give 100 pages/s.
double pagesPerSecond(PageRaster &raster, float zoom, int rounds, QSize *size)
{
    const int pages = raster.getPageCount();
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round)
        for (int page = 0; page < pages; ++page)
            *size = raster.getImage(page, zoom).size();
    return double(pages) * rounds * 1000.0 / qMax<qint64>(1, timer.elapsed());
}

double millisecondsPerCell(PageRaster &raster, int dotsPerMm, int rounds)
{
    // 100 x 150 mm at 8 dots/mm gives an 800 x 1200 cell, at 12 dots/mm 1200 x 1800.
    const QSize cell(int(kLabelMm.width()) * dotsPerMm, int(kLabelMm.height()) * dotsPerMm);
    const int pages = raster.getPageCount();
    std::size_t bytes = 0;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        for (int page = 0; page < pages; ++page) {
            // Always rendered at zoom 3, about 8.5 dots/mm, then scaled to the cell, so the 12
            // dots/mm cell is enlarged.
            const QImage image = raster.getImage(page, 3.0f);
            QImage label(cell, QImage::Format_RGBA8888);
            label.fill(Qt::white);
            QPainter painter(&label);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // Keeps the page's aspect ratio; the offsets centre the fitted image, leaving white
            // bars where the ratios differ.
            const QSize fitted = image.size().scaled(cell, Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint((cell.width() - fitted.width()) / 2, (cell.height() - fitted.height()) / 2),
                                    fitted),
                              image);
            painter.end();
            // The raster sizes are summed so the conversion's result is used; the timing covers
            // render, fit and conversion together.
            bytes += tspl::TsplBitmap::fromRgba(label.constBits(), label.width(), label.height()).bytes.size();
        }
    }
    // Milliseconds per page rendered, averaged over every page of every round.
    const double ms = double(timer.elapsed()) / (double(pages) * rounds);
    if (bytes == 0)
        std::fprintf(stderr, "no raster made\n");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"pages", "pages of the document", "N", "50"});
    parser.addOption({"rounds", "passes over the document", "N", "1"});
    parser.process(app);
    const int pages = qMax(1, parser.value("pages").toInt());
    const int rounds = qMax(1, parser.value("rounds").toInt());

    // The directory and the PDF in it are removed when the program ends.
    QTemporaryDir folder;
    const QString path = folder.path() + "/bench.pdf";
    writeDocument(path, pages);
    PageRaster raster;
    // A document that opens but reports another page count than was written counts as a failure
    // too.
    if (raster.setPdfFile(path) != PageRaster::Ok || raster.getPageCount() != pages) {
        std::fprintf(stderr, "the document did not open\n");
        return 1;
    }
    std::printf("%d pages of %.0f x %.0f mm, %d round(s)\n", pages, kLabelMm.width(), kLabelMm.height(), rounds);
    struct Run
    {
        const char *name;
        float zoom;
    };
    // Zoom 1 is 72 dpi: d dots per millimetre is zoom d * 25.4 / 72.
    const Run runs[] = {{"zoom 3", 3.0f}, {"8 dots/mm", float(8 * 25.4 / 72)}, {"12 dots/mm", float(12 * 25.4 / 72)}};
    // 8 dots/mm is zoom about 2.82 and 12 dots/mm about 4.23; zoom 3 lies between them.
    for (const Run &run : runs) {
        QSize size;
        const double rate = pagesPerSecond(raster, run.zoom, rounds, &size);
        std::printf("%-11s %4d x %4d px  %7.1f pages/s\n", run.name, size.width(), size.height(), rate);
    }
    for (int dotsPerMm : {8, 12})
        std::printf("cell at %2d dots/mm (render zoom 3, fit, 1-bit): %6.2f ms\n", dotsPerMm,
                    millisecondsPerCell(raster, dotsPerMm, rounds));
    return 0;
}
