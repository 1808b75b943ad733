#pragma once

#include <QRectF>
#include <QSize>

// Where the editing dialog's two page widgets draw the page: as large as fits
// inside a 16 px margin, keeping the page's proportions, centred along the free
// direction. Whole pixels, as the widgets hit-test in whole pixels.
inline QRectF pdfPageFitRect(const QSize &widget, const QSize &image)
{
    if (image.isEmpty())
        return QRectF();
    constexpr int kMargin = 16;
    const int aw = widget.width() - 2 * kMargin;
    const int ah = widget.height() - 2 * kMargin;
    if (aw <= 0 || ah <= 0)
        return QRectF();
    if (double(image.width()) / image.height() >= double(aw) / ah) {
        const int height = int(qint64(aw) * image.height() / image.width());
        return QRectF(kMargin, (ah - height) / 2 + kMargin, aw, height);
    }
    const int width = int(qint64(ah) * image.width() / image.height());
    return QRectF((aw - width) / 2 + kMargin, kMargin, width, ah);
}
