#include "EmbeddedResourceDocument.h"

#include <QImage>
#include <QUrl>

EmbeddedResourceDocument::EmbeddedResourceDocument(QObject *parent) : QTextDocument(parent) {}

QImage EmbeddedResourceDocument::decodeDataImage(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return QImage();
    // data:[<media type>][;base64],<payload>
    const QByteArray encoded = url.toEncoded();
    const int comma = encoded.indexOf(',');
    if (comma < 0)
        return QImage();
    const QByteArray header = encoded.mid(5, comma - 5);
    const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    const bool base64 = header.endsWith(";base64");
    return QImage::fromData(base64 ? QByteArray::fromBase64(payload) : payload);
}

QVariant EmbeddedResourceDocument::loadResource(int type, const QUrl &name)
{
    if (type != ImageResource)
        return QVariant();
    const QImage image = decodeDataImage(name);
    if (!image.isNull())
        return image;
    // An empty answer would make the picture handler open the name as a file
    // itself; a transparent point leaves the place of the picture empty.
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
}
