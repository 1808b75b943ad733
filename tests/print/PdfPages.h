#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>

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

// Every page in 8-bit grey at the given pixels per millimetre.
inline QVector<QImage> pageImages(const QString &pdfPath, int pixelsPerMm)
{
    QTemporaryDir folder;
    const QString prefix = folder.path() + "/page";
    run("pdftoppm", {"-gray", "-r", QString::number(pixelsPerMm * 25.4), pdfPath, prefix});
    QStringList files = QDir(folder.path()).entryList({"page*.pgm"}, QDir::Files, QDir::Name);
    // pdftoppm pads the page number to the width of the last one.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    QVector<QImage> pages;
    for (const QString &file : files)
        pages << QImage(folder.path() + "/" + file).convertToFormat(QImage::Format_Grayscale8);
    return pages;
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

} // namespace PdfPages
