#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <functional>

// Reads printed PDF files back with poppler-utils: page sizes through pdfinfo,
// pages as grey pictures through pdftoppm.
namespace PdfPages {

inline QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QByteArray();
    return process.readAllStandardOutput();
}

// Every page's size in millimetres.
inline QVector<QSizeF> pageSizesMm(const QString &pdfPath)
{
    QVector<QSizeF> sizes;
    const QByteArray info = run("pdfinfo", {"-f", "1", "-l", "100000", pdfPath});
    const QRegularExpression line("Page\\s+\\d+\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts");
    auto matches = line.globalMatch(QString::fromLatin1(info));
    while (matches.hasNext()) {
        const auto match = matches.next();
        sizes << QSizeF(match.captured(1).toDouble() * 25.4 / 72, match.captured(2).toDouble() * 25.4 / 72);
    }
    return sizes;
}

// Runs a rasteriser that writes one picture a page under a prefix, and reads
// the pages back in order.
inline QVector<QImage> readPages(const QString &pdfPath, const QString &program, QStringList arguments)
{
    QTemporaryDir folder;
    const QString prefix = folder.path() + "/page";
    run(program, arguments << pdfPath << prefix);
    QStringList files = QDir(folder.path()).entryList({"page*.pgm", "page*.png"}, QDir::Files, QDir::Name);
    // The page number is padded to the width of the last one.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    QVector<QImage> pages;
    for (const QString &file : files)
        pages << QImage(folder.path() + "/" + file).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

// Every page in 8-bit grey at the given pixels per millimetre, as poppler
// draws it.
inline QVector<QImage> pageImages(const QString &pdfPath, int pixelsPerMm)
{
    return readPages(pdfPath, "pdftoppm", {"-gray", "-r", QString::number(pixelsPerMm * 25.4)});
}

// The same as cairo draws it (as desktop viewers do). Without antialiasing a
// pixel is black where its centre lies inside a shape: cairo samples every
// shape so, while poppler's own rasteriser rounds a lone rectangle's far
// edges differently from those of a path of several.
inline QVector<QImage> cairoPageImages(const QString &pdfPath, int pixelsPerMm, bool antialiased)
{
    return readPages(pdfPath, "pdftocairo",
                     {"-png", "-gray", "-antialias", antialiased ? "gray" : "none", "-r",
                      QString::number(pixelsPerMm * 25.4)});
}

inline bool isDark(const QImage &page, int x, int y)
{
    return qGray(page.pixel(x, y)) < 128;
}

// Dark runs along one row between two columns.
inline int darkRuns(const QImage &page, int y, int fromX, int toX)
{
    int runs = 0;
    bool inRun = false;
    for (int x = qMax(0, fromX); x < qMin(toX, page.width()); ++x) {
        const bool dark = isDark(page, x, y);
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

// The smallest rectangle holding every dark pixel of an area; null when none.
inline QRect darkBounds(const QImage &page, const QRect &area)
{
    QRect bounds;
    const QRect inside = area.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isDark(page, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A page of pageMm written by Qt's PDF writer at the export's resolution
// (1016 dpi, 40 pixels a millimetre, the units paint draws in), read back
// through cairo at pixelsPerMm; a null picture when poppler-utils are missing.
inline QImage paintedThroughPdf(QSizeF pageMm, const std::function<void(QPainter *)> &paint, int pixelsPerMm,
                                bool antialiased)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("page.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(1016);
        writer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        paint(&painter);
    }
    const QVector<QImage> pages = cairoPageImages(path, pixelsPerMm, antialiased);
    return pages.isEmpty() ? QImage() : pages.first();
}

// Pixels dark in one picture and light in the other, for failure messages.
inline QString darkDifference(const QImage &image, const QImage &reference)
{
    if (image.size() != reference.size())
        return QStringLiteral("sizes differ");
    int darker = 0;
    int lighter = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool a = isDark(image, x, y);
            const bool b = isDark(reference, x, y);
            if (a != b && first.x() < 0)
                first = QPoint(x, y);
            darker += a && !b;
            lighter += b && !a;
        }
    return QStringLiteral("%1 pixels dark only here, %2 only in the reference, first at %3,%4 of %5x%6")
        .arg(darker).arg(lighter).arg(first.x()).arg(first.y()).arg(image.width()).arg(image.height());
}

// Whether no pixel of `image` is lighter than the same pixel of `reference`.
inline bool nowhereLighter(const QImage &image, const QImage &reference)
{
    if (image.size() != reference.size())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > qGray(reference.pixel(x, y)))
                return false;
    return true;
}

} // namespace PdfPages
