#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <initializer_list>

// Reading picture files for the label: large files are held at a bounded size.
namespace PictureFile {

// Files of this size or more hold pictures too large to keep as they are.
constexpr qint64 kLargeFileBytes = 512000;
// The long side a large picture is held at.
constexpr int kLargeLongSide = 1000;

// The picture of the file, by its own format first and then each of the given
// ones in turn; null when none reads it.
QImage load(const QString &path, std::initializer_list<const char *> formats);
// The picture scaled so that its long side is 1000 pixels and the other side
// its whole proportion; null for a picture with an empty side.
QImage shrunkToLongSide(const QImage &picture);
// The picture as PNG bytes of the given quality (-1 for the default).
QByteArray pngBytes(const QImage &picture, int quality = -1);

} // namespace PictureFile
