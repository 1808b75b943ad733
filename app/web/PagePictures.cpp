#include "PagePictures.h"

#include "ImageTools.h"

#include <QJsonArray>
#include <QVariantList>

namespace {

// The page takes no picture text longer than this.
constexpr int maxPictureText = 5242880;

QByteArray limitedPictureText(QImage picture, bool *failed)
{
    QByteArray text = imageToBase64Png(picture);
    if (text.size() <= maxPictureText)
        return text;
    const QImage shrunk = scaleImageToFit1000(picture);
    if (shrunk.isNull()) {
        *failed = true;
        return QByteArray();
    }
    return imageToBase64Png(shrunk);
}

// Picture texts of the files from start to end, each held under the page's
// limit by one shrink; empty and *failed when a picture cannot be shrunk.
QVariantList pictureTexts(const QStringList &files, int start, int end, bool *failed)
{
    QVariantList texts;
    for (int i = start; i < end && !*failed; ++i)
        texts << QString::fromLatin1(limitedPictureText(QImage(files.at(i)), failed));
    return *failed ? QVariantList() : texts;
}

} // namespace

QByteArray pageText(QImage picture)
{
    QByteArray text = imageToBase64Png(picture);
    while (text.size() > maxPictureText && picture.width() > 1 && picture.height() > 1) {
        picture = picture.scaled(picture.width() / 2, picture.height() / 2, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        text = imageToBase64Png(picture);
    }
    return text;
}

QJsonObject picturePage(const QStringList &files, int start, int pageSize, int isNew)
{
    bool failed = false;
    const QVariantList texts = pictureTexts(files, start, qMin(start + pageSize, int(files.size())), &failed);
    return failed ? QJsonObject{{"error", 1}}
                  : QJsonObject{{"total", int(files.size())},
                                {"list", QJsonArray::fromVariantList(texts)},
                                {"isNew", isNew}};
}
