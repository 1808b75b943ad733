#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Reads a barcode image back with the zbar decoder ("zbarimg"), the way a
// scanner would see the printed label.
class BarcodeScanner
{
public:
    static bool available();
    // The decoded text of the one symbol in the image; an empty text and a
    // reason when nothing was read.
    static QString scan(const QImage &image, QString *error = nullptr);
    // The same with zbarimg options in front, such as "-Sean2.enable".
    static QString scan(const QImage &image, const QStringList &options, QString *error = nullptr);
    // Many images in one zbarimg run: for each image, in order, the texts of
    // every symbol read in it, sorted.
    static QList<QStringList> scanEach(const QList<QImage> &images, const QStringList &options,
                                       QString *error = nullptr);
};
