#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>

class QLabel;

// Scales so that the longer side is 1000 pixels; the image is replaced by the
// result, which is also answered. A null or empty image gives a null image.
QImage scaleImageToFit1000(QImage &image);
QByteArray imageToBase64Png(const QImage &image);
// The picture scaled to the label and clipped to the ellipse of its rectangle.
void setRoundPixmap(QLabel *label, const QPixmap &pixmap);
QPixmap roundPixmap(const QPixmap &pixmap);
