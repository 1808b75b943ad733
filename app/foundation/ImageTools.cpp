/*
 * Image helpers: an aspect-keeping rescale, PNG-to-Base64 encoding, and two ways to cut a picture
 * to an ellipse, both built on the same local clipping step.
 */
#include "ImageTools.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap clippedToEllipse(const QPixmap &source, const QSize &size)
{
    // Starts transparent so everything outside the ellipse stays see-through; the source is drawn
    // at the origin, so any part beyond the size is cut off.
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, source);
    return result;
}

} // namespace

QImage scaleImageToFit1000(QImage &image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        image = QImage();
        return image;
    }
    int width = 1000;
    int height = 1000;
    // Integer arithmetic: 2000x500 gives 1000x250, 400x800 gives 500x1000, and a square takes the
    // else branch to 1000x1000; smaller images are enlarged.
    if (image.width() > image.height())
        height = image.height() * 1000 / image.width();
    else
        width = image.width() * 1000 / image.height();
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QByteArray imageToBase64Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    return bytes.toBase64();
}

void setRoundPixmap(QLabel *label, const QPixmap &pixmap)
{
    if (!label || pixmap.isNull())
        return;
    const QSize size = label->size();
    // Ignoring the aspect ratio makes the picture fill the label, so a non-square label gives an
    // ellipse rather than a circle.
    const QPixmap scaled = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(clippedToEllipse(scaled, size));
}

QPixmap roundPixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return pixmap;
    return clippedToEllipse(pixmap, pixmap.size());
}
