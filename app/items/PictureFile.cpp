/*
 * Loads picture files with format fallbacks, scales pictures to a 1000-pixel long side and encodes
 * them as PNG bytes.
 */
#include "PictureFile.h"

#include <QBuffer>

namespace PictureFile {

QImage load(const QString &path, std::initializer_list<const char *> formats)
{
    QImage picture;
    if (picture.load(path))
        return picture;
    // These are tried only after loading by the file's own detected format has failed.
    for (const char *format : formats)
        if (picture.load(path, format))
            return picture;
    return QImage();
}

QImage shrunkToLongSide(const QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    if (width == 0 || height == 0)
        return QImage();
    // Integer division truncates the short side: 3000×2000 gives 1000×666. A square gives
    // 1000×1000, and smaller pictures are scaled up.
    const QSize size = height < width ? QSize(kLargeLongSide, height * kLargeLongSide / width)
                                      : QSize(width * kLargeLongSide / height, kLargeLongSide);
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray pngBytes(const QImage &picture, int quality)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", quality);
    return bytes;
}

} // namespace PictureFile
