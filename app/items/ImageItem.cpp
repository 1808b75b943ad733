/*
 * Holds a label picture as a file path plus a Base64 PNG copy and paints it from the shared
 * ImageCache. setImage reads a user-chosen file, caches the decoded picture under both keys and
 * stores the copy. setBase64 decodes a copy only when it is not yet cached, and initProperty
 * applies a record, reading the file only when the record allows it. currentPicture picks what to
 * paint, and targetRect fits it to the item's rectangle on screen and in print.
 */
#include "ImageItem.h"

#include "AppWindows.h"
#include "ImageCache.h"
#include "NumberGuard.h"
#include "PictureFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QTransform>

namespace {

// Quality of the PNG that the Base64 copy holds.
const int kEmbeddedPngQuality = 20;

} // namespace

ImageItem::ImageItem(QGraphicsItem *parent) : BaseItem(parent) {}

// ---- pictures -------------------------------------------------------------------

QImage ImageItem::loadImageFile(const QString &path)
{
    // Only files over PictureFile::kLargeFileBytes are shrunk; a null picture is returned before
    // the file size is looked at.
    const QImage picture = PictureFile::load(path, {"JPG", "PNG", "SVG", "BMP", "PCX", "GIF"});
    if (picture.isNull() || QFileInfo(path).size() <= PictureFile::kLargeFileBytes)
        return picture;
    return PictureFile::shrunkToLongSide(picture);
}

QByteArray ImageItem::imageToBase64(const QImage &picture)
{
    return PictureFile::pngBytes(picture, kEmbeddedPngQuality).toBase64();
}

QByteArray ImageItem::imageFileToBase64(const QString &path)
{
    return imageToBase64(loadImageFile(path));
}

QImage ImageItem::base64ToImage(const QByteArray &base64)
{
    return QImage::fromData(QByteArray::fromBase64(base64));
}

QString ImageItem::unreadablePictureReason(const QString &path)
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    // The checks run from cheapest to costliest, so the first one that fails names the reason; the
    // file is read in full only in the last one.
    if (!file.exists())
        return tr("The picture %1 does not exist.").arg(name);
    // Only a regular file is read: a FIFO or a device would block the program.
    if (!file.isFile())
        return tr("%1 is not a picture file.").arg(name);
    // Opened only to get the system's error text; the handle is closed before the picture is
    // loaded.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return tr("The picture %1 cannot be opened: %2").arg(name, probe.errorString());
    probe.close();
    if (loadImageFile(path).isNull())
        return tr("%1 is damaged or not a picture this program reads.").arg(name);
    return QString();
}

// ---- properties -----------------------------------------------------------------

bool ImageItem::storeImagePath(const QString &path)
{
    // Returns false on an unchanged path, so setImage reads no file and emits nothing.
    if (m_image == path)
        return false;
    m_image = path;
    emit imageChanged(path);
    return true;
}

void ImageItem::setImage(const QString &path)
{
    if (!storeImagePath(path))
        return;
    const QImage picture = loadImageFile(path);
    const QByteArray base64 = imageToBase64(picture);
    ImageCache &cache = ImageCache::instance();
    // A file that does not read leaves the cache as it was, but its Base64 result is still stored
    // below.
    if (!picture.isNull()) {
        cache.addPath(path, picture);
        // Cached first, so that the Base64 copy is not decoded again.
        cache.addBase64(base64, picture);
    }
    // This goes through the base64 property's WRITE method, setBase64, which emits base64Changed
    // and finds the picture already cached.
    setProperty("base64", base64);
    if (picture.isNull())
        return;
    // A picture chosen in the panel brings its own proportions.
    if (isSelected())
        takeAspectOfPicture(cache.byPath(path));
    update();
}

void ImageItem::takeAspectOfPicture(const QImage &picture)
{
    if (picture.isNull() || picture.width() == 0)
        return;
    // Keeps the width and derives the height: a width of 300 with an 800 by 400 picture gives a
    // height of 150.
    setH(w() * picture.height() / picture.width());
}

void ImageItem::setEmbeddocument(bool embed)
{
    if (m_embeddocument == embed)
        return;
    m_embeddocument = embed;
    update();
    emit embeddocumentChanged(embed);
}

void ImageItem::setFill(bool fill)
{
    if (m_fill == fill)
        return;
    m_fill = fill;
    update();
    emit fillChanged(fill);
}

void ImageItem::setSharpness(int sharpness)
{
    if (m_sharpness == sharpness)
        return;
    m_sharpness = sharpness;
    emit sharpnessChanged(sharpness);
}

void ImageItem::setBase64(const QByteArray &base64)
{
    if (m_base64 == base64)
        return;
    m_base64 = base64;
    emit base64Changed(base64);
    ImageCache &cache = ImageCache::instance();
    // A copy that does not decode is cached as a null picture, so it is not decoded again.
    if (!cache.hasBase64(base64)) {
        const QImage picture = base64ToImage(base64);
        cache.addBase64(base64, picture);
    }
    update();
}

void ImageItem::setImageCloudUrl(const QString &url)
{
    if (m_imageCloudUrl == url)
        return;
    m_imageCloudUrl = url;
    emit imageCloudUrlChanged(url);
}

void ImageItem::setImageCloudPath(const QString &path)
{
    if (m_imageCloudPath == path)
        return;
    m_imageCloudPath = path;
    emit imageCloudPathChanged(path);
}

void ImageItem::embedDocumentChangedSlot(bool embed)
{
    if (embed)
        return;
    // The picture leaves the document: offer to keep the embedded copy as a file.
    const QString fileName = QFileDialog::getSaveFileName(AppWindows::mainWindow(), tr("Save As"), m_image,
                                                          QStringLiteral("pngfile(*.png)"));
    if (fileName.isEmpty())
        return;
    base64ToImage(m_base64).save(fileName);
}

void ImageItem::setPdfImage(const QImage &page)
{
    m_pageImage = page;
    update();
}

void ImageItem::initProperty(const ImageItemProperty &property)
{
    setItemtype(property.itemtype);
    setLock(property.lock);
    setItemRotation(property.rotate);
    setX(property.l);
    setY(property.t);
    setW(property.w);
    setH(property.h);
    setZValue(property.zvalue);
    // Without readImageFile the path is only recorded and no file is read.
    if (property.readImageFile)
        setImage(property.image);
    else
        storeImagePath(property.image);
    setEmbeddocument(property.embeddocument);
    setFill(property.fill);
    setSharpness(property.sharpness);
    // The record's copy wins over the one just made from the file.
    if (!property.base64.isEmpty())
        setBase64(property.base64);
    setImageCloudUrl(property.imgurl);
    setImageCloudPath(property.imgpath);
    m_pageImageFlag = property.pageImageFlag;
    m_pageImage = property.pageImage;
    m_savedPropertyNames = {"itemtype", "l",         "t",      "w",      "h",
                            "lock",     "zvalue",    "rotate", "image",  "embeddocument",
                            "fill",     "sharpness", "base64", "imgurl", "imgpath"};
    // Connected only after the record is applied, so setting embeddocument while loading never
    // opens the save dialog.
    connect(this, SIGNAL(embeddocumentChanged(bool)), this, SLOT(embedDocumentChangedSlot(bool)));
}

// ---- painting -----------------------------------------------------------------

QImage ImageItem::currentPicture() const
{
    // Order of choice: a handed-in page, then the embedded copy, then the file's picture when it
    // is cached, else the copy again.
    if (m_pageImageFlag)
        return m_pageImage;
    const ImageCache &cache = ImageCache::instance();
    if (m_embeddocument)
        return cache.byBase64(m_base64);
    if (cache.hasPath(m_image))
        return cache.byPath(m_image);
    return cache.byBase64(m_base64);
}

QRectF ImageItem::targetRect(const QRectF &rect, const QSize &picture, bool fill)
{
    if (fill)
        return rect;
    // An empty picture or a rectangle without height gives an empty rectangle, which paintPicture
    // skips.
    if (picture.isEmpty() || rect.height() <= 0)
        return QRectF();
    const double pictureRatio = double(picture.width()) / picture.height();
    // A 200 by 100 rectangle with a 400 by 400 picture has ratio 2, above 1, so the height fills:
    // the width is 100, moved right by 50. A 100 by 200 rectangle has ratio 0.5, so the width
    // fills: the height is 100, moved down by 50.
    if (rect.width() / rect.height() <= pictureRatio) {
        const double height = picture.height() * rect.width() / picture.width();
        return QRectF(rect.x(), rect.y() + (rect.height() - height) / 2, rect.width(), height);
    }
    const double width = picture.width() * rect.height() / picture.height();
    return QRectF(rect.x() + (rect.width() - width) / 2, rect.y(), width, rect.height());
}

void ImageItem::paintPicture(QPainter *painter, const QRectF &rect, const QImage &picture)
{
    if (picture.isNull())
        return;
    const QRectF target = targetRect(rect, picture.size(), m_fill);
    if (target.isEmpty())
        return;
    // Turns off every hint the painter had and then turns antialiasing on, so smooth pixmap
    // transformation is not used.
    painter->setRenderHints(painter->renderHints(), false);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawImage(target, picture);
}

void ImageItem::paintItem(QPainter *painter, QRectF rect)
{
    paintPicture(painter, rect, currentPicture());
}

void ImageItem::paintItemForPrint(QPainter *painter, QRectF rect, double)
{
    QImage picture = currentPicture();
    // At exactly 180 degrees the printed picture takes a further half turn.
    if (NumberGuard::truncated(rotation()) == 180 && !picture.isNull())
        picture = picture.transformed(QTransform().rotate(180), Qt::SmoothTransformation);
    paintPicture(painter, rect, picture);
}
