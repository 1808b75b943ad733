#pragma once

#include <QImage>
#include <QString>

// Writes the picture of a label to an image or PDF file. Each answers whether
// the file was written, with the reason in error when not.
class LabelExport
{
public:
    // The format follows the path's suffix.
    static bool saveImage(const QImage &image, const QString &path, QString *error);
    // One page of image width / 10 by image height / 10 points that the
    // picture fills.
    static bool savePdf(const QImage &image, const QString &path, QString *error);
};
