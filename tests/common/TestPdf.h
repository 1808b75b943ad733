#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

// PDF files for tests, written by Qt's own PDF writer: pages of the given size
// in millimetres, each with a black rectangle (millimetres) that moves
// pageShiftMm further right on every page, so pages can be told apart.
inline void writeTestPdf(const QString &path, QSizeF pageMm, QRectF blackMm, int pages = 1, double pageShiftMm = 10)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(720);
    QPainter painter(&writer);
    const double dotsPerMm = 720 / 25.4;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        const QRectF mm = blackMm.translated(page * pageShiftMm, 0);
        painter.fillRect(QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                                mm.height() * dotsPerMm),
                         Qt::black);
    }
}
