/*
 * Exercises how picture items get, hold and draw their pictures. Files are written into a
 * temporary folder, with optional zero padding to hit an exact byte size. Items are then built
 * from property records on a label's paper, or placed through the create tool of a fixture scene.
 * The checks cover fit or fill geometry, downscaling of large files, a picture cache keyed by
 * path, which of the file and the embedded base64 copy is shown, and turns on rotated paper or
 * print. A last check covers a save dialog that is answered by a timer.
 */
#include "ImageItem.h"
#include "DownLoadFileInfo.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageCache.h"
#include "LabelFixture.h"
#include "LabelScene.h"
#include "NetworkServer.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <cmath>

namespace {

// A PNG file of one colour, padded with trailing bytes (which readers skip)
// to the file size when one is given.
QString writePicture(const QString &path, const QSize &size, const QColor &colour, qint64 fileBytes = 0)
{
    // Format_RGB32 has no alpha, so every pixel is exactly the fill colour, and the tests can
    // compare pixelColor(0, 0) against it.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes into memory first so that the PNG size is known before any padding is added.
    picture.save(&buffer, "PNG");
    // A fileBytes of zero or less means no padding, and the file is just the PNG.
    if (fileBytes > 0) {
        // The size cannot be reached by padding, so an empty path is returned; callers check for
        // emptiness with QVERIFY.
        if (bytes.size() > fileBytes)
            return QString();
        // Pads with zero bytes up to the exact file size; for example, a PNG of 30000 bytes asked
        // to fill 600000 gets 570000 zeros.
        bytes.append(QByteArray(int(fileBytes - bytes.size()), '\0'));
    }
    QFile file(path);
    // A failed open or a short write also gives an empty path, so one emptiness check covers every
    // failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The rectangle overrides the record's l, t, w and h. The record is taken by value, so the
// caller's copy keeps its own geometry and can be reused for a second item.
ImageItem *addImage(QGraphicsItem *paper, ImageItemProperty record, const QRectF &rect)
{
    record.l = rect.x();
    record.t = rect.y();
    record.w = rect.width();
    record.h = rect.height();
    // The paper becomes the parent, so the item is owned and deleted with the label's scene.
    auto *item = new ImageItem(paper);
    item->initProperty(record);
    return item;
}

// Only direct children of the paper are searched, and only those that are QGraphicsObjects casting
// to ImageItem are returned, in child order.
QList<ImageItem *> imagesOn(const PaperItem *paper)
{
    QList<ImageItem *> found;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *image = qobject_cast<ImageItem *>(item->toGraphicsObject()))
            found.append(image);
    return found;
}

// Gives the smallest rectangle covering every pixel with a gray level below 128. With no such
// pixel the result stays a null QRect, which the missing picture test checks with isNull.
QRect darkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace

class ImageItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureFitsOrFillsItsRectangle_data();
    void pictureFitsOrFillsItsRectangle();
    void paintedPictureKeepsItsProportions();
    void largeFilesAreHeldSmaller_data();
    void largeFilesAreHeldSmaller();
    void itemsOfOnePathShareTheirPicture();
    void embeddedCopyWinsWhenEmbedded();
    void documentRecordNeverReadsTheFileItNames();
    void pictureChosenInThePanelBringsItsProportions();
    void missingPictureLeavesTheSizeAlone();
    void toolPlacesTheLastChosenPicture();
    void pictureFromTheCloudTravelsEmbedded();
    void onATurnedPaperThePictureTurnsBack();
    void upsideDownItemPrintsItsPictureTurned();
    void leavingTheDocumentOffersTheEmbeddedPictureAsAFile();

private:
    // Holds every picture the tests write. QTemporaryDir removes it with its contents when the
    // test object is destroyed.
    QTemporaryDir m_folder;
};

void ImageItemTest::initTestCase()
{
    // Stops the whole run early if the folder could not be created, since every file-based test
    // writes into it.
    QVERIFY(m_folder.isValid());
}

void ImageItemTest::pictureFitsOrFillsItsRectangle_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QRectF>("target");
    // The fitted target is the picture scaled uniformly to the largest size inside the rectangle,
    // then centred. A 200x100 picture in 100x100 scales by 0.5 to 100x50, and is offset down by
    // (100 - 50) / 2 = 25.
    QTest::newRow("wide picture, square item")
        << QSize(200, 100) << QRectF(0, 0, 100, 100) << false << QRectF(0, 25, 100, 50);
    // A 100x200 picture in a 100x100 box at (10, 10) becomes 50x100, so left = 10 + (100 - 50) / 2
    // = 35.
    QTest::newRow("tall picture, square item")
        << QSize(100, 200) << QRectF(10, 10, 100, 100) << false << QRectF(35, 10, 50, 100);
    QTest::newRow("same proportions")
        << QSize(40, 20) << QRectF(5, 5, 80, 40) << false << QRectF(5, 5, 80, 40);
    // Fill ignores the proportions and returns the item rectangle itself.
    QTest::newRow("filled") << QSize(200, 100) << QRectF(0, 0, 100, 100) << true << QRectF(0, 0, 100, 100);
    // An invalid picture size or a zero-height rectangle is expected to give an empty QRectF
    // rather than a division by zero.
    QTest::newRow("no picture") << QSize() << QRectF(0, 0, 100, 100) << false << QRectF();
    QTest::newRow("flat item") << QSize(200, 100) << QRectF(0, 0, 100, 0) << false << QRectF();
}

void ImageItemTest::pictureFitsOrFillsItsRectangle()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, rect);
    QFETCH(bool, fill);
    QFETCH(QRectF, target);
    QCOMPARE(ImageItem::targetRect(rect, picture, fill), target);
}

void ImageItemTest::paintedPictureKeepsItsProportions()
{
    LabelScene label;
    ImageItemProperty record;
    record.embeddocument = true;
    // Embedding with a base64 copy gives the item a picture without any file on disk.
    record.base64 = LabelScene::solidPngBase64(QSize(200, 100), Qt::black);
    ImageItem *item = addImage(label.paper(), record, QRectF(0, 0, 100, 100));
    QImage page(120, 120, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Painting into the page at an offset of 10 checks that the painted rectangle is honoured. The
    // 200x100 picture fits to 100x50 at y = 10 + 25 = 35.
    item->paintItem(&painter, QRectF(10, 10, 100, 100));
    painter.end();
    QCOMPARE(darkBox(page), QRect(10, 35, 100, 50));

    // Switching to fill on the same item must repaint over the whole 100x100 target.
    item->setFill(true);
    page.fill(Qt::white);
    painter.begin(&page);
    item->paintItem(&painter, QRectF(10, 10, 100, 100));
    painter.end();
    QCOMPARE(darkBox(page), QRect(10, 10, 100, 100));
}

void ImageItemTest::largeFilesAreHeldSmaller_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<qint64>("fileBytes");
    QTest::addColumn<QSize>("held");
    // Files above 512000 bytes are expected to be held with the longer side cut to 1000 pixels,
    // rounding down. For 3000x2000 the short side becomes 2000 * 1000 / 3000 = 666.67, held as
    // 666.
    QTest::newRow("600 kB") << QSize(3000, 2000) << qint64(600000) << QSize(1000, 666);
    QTest::newRow("400 kB") << QSize(3000, 2000) << qint64(400000) << QSize(3000, 2000);
    // At exactly 512000 bytes nothing shrinks; a single byte more scales 1200x1600 by 1000/1600 to
    // 750x1000.
    QTest::newRow("exactly the limit") << QSize(1200, 1600) << qint64(512000) << QSize(1200, 1600);
    QTest::newRow("a byte more") << QSize(1200, 1600) << qint64(512001) << QSize(750, 1000);
    QTest::newRow("square") << QSize(1500, 1500) << qint64(520000) << QSize(1000, 1000);
}

void ImageItemTest::largeFilesAreHeldSmaller()
{
    QFETCH(QSize, picture);
    QFETCH(qint64, fileBytes);
    QFETCH(QSize, held);
    const QString path = writePicture(m_folder.filePath(QStringLiteral("big%1.png").arg(fileBytes)), picture,
                                      Qt::blue, fileBytes);
    QVERIFY(!path.isEmpty());
    // Proves that the padding reached the exact size, so the threshold rows really sit on either
    // side of the limit.
    QCOMPARE(QFileInfo(path).size(), fileBytes);
    QCOMPARE(ImageItem::loadImageFile(path).size(), held);
    // The embedded copy holds the picture at the same size.
    QCOMPARE(ImageItem::base64ToImage(ImageItem::imageFileToBase64(path)).size(), held);
}

void ImageItemTest::itemsOfOnePathShareTheirPicture()
{
    const QString path =
        writePicture(m_folder.filePath(QStringLiteral("shared.png")), QSize(20, 10), Qt::red);
    LabelScene label;
    ImageItemProperty record;
    record.image = path;
    // readImageFile asks the item to load the named file, which also fills base64 and the cache
    // entry for the path.
    record.readImageFile = true;
    ImageItem *first = addImage(label.paper(), record, QRectF(0, 0, 40, 20));
    QCOMPARE(first->currentPicture().pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(!first->base64().isEmpty());

    // The file changes on disk; the path stays, and so does the picture.
    writePicture(path, QSize(20, 10), Qt::green);
    // The second item names the same path, so it is expected to take the cached red picture rather
    // than read the green file now on disk.
    ImageItem *second = addImage(label.paper(), record, QRectF(0, 30, 40, 20));
    QCOMPARE(second->currentPicture().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(ImageCache::instance().byPath(path).pixelColor(0, 0), QColor(Qt::red));
}

void ImageItemTest::embeddedCopyWinsWhenEmbedded()
{
    const QString path =
        writePicture(m_folder.filePath(QStringLiteral("onDisk.png")), QSize(20, 10), Qt::red);
    LabelScene label;
    ImageItemProperty record;
    record.image = path;
    record.readImageFile = true;
    // The record carries both a readable file (red) and an embedded copy (blue), so the colour
    // shows which source is drawn.
    record.base64 = LabelScene::solidPngBase64(QSize(20, 10), Qt::blue);
    ImageItem *item = addImage(label.paper(), record, QRectF(0, 0, 40, 20));
    // The record's base64 is kept as given and is not replaced by the file's encoding.
    QCOMPARE(item->base64(), record.base64);
    // While not embedded, the file's picture is shown.
    QCOMPARE(item->currentPicture().pixelColor(0, 0), QColor(Qt::red));
    // Embedding switches the shown picture to the base64 copy at once.
    item->setEmbeddocument(true);
    QCOMPARE(item->currentPicture().pixelColor(0, 0), QColor(Qt::blue));
}

void ImageItemTest::documentRecordNeverReadsTheFileItNames()
{
    const QString path = writePicture(m_folder.filePath(QStringLiteral("named.png")), QSize(20, 10), Qt::red);
    LabelScene label;
    ImageItemProperty record;
    record.image = path;
    // Without readImageFile the path is stored but never opened: there is no picture, no base64
    // and no cache entry.
    ImageItem *bare = addImage(label.paper(), record, QRectF(0, 0, 40, 20));
    QCOMPARE(bare->image(), path);
    QVERIFY(bare->currentPicture().isNull());
    QVERIFY(bare->base64().isEmpty());
    QVERIFY(!ImageCache::instance().hasPath(path));

    record.base64 = LabelScene::solidPngBase64(QSize(20, 10), Qt::blue);
    // A record with base64 shows the embedded copy, still without reading or caching the named
    // file.
    ImageItem *embedded = addImage(label.paper(), record, QRectF(0, 30, 40, 20));
    QCOMPARE(embedded->currentPicture().pixelColor(0, 0), QColor(Qt::blue));
    QVERIFY(!ImageCache::instance().hasPath(path));
    const QList<const char *> names = embedded->getSavedPropertyNames();
    // The saved property list has 15 names, with "image" at index 8 and "base64" at index 12;
    // these positions are checked exactly.
    QCOMPARE(names.size(), 15);
    QCOMPARE(QByteArray(names.at(8)), QByteArray("image"));
    QCOMPARE(QByteArray(names.at(12)), QByteArray("base64"));
}

void ImageItemTest::pictureChosenInThePanelBringsItsProportions()
{
    const QString path = writePicture(m_folder.filePath(QStringLiteral("wide.png")), QSize(200, 50), Qt::red);
    LabelScene label;
    // A default record gives an item with no picture, so the first picture arrives through the
    // property below.
    ImageItem *item = addImage(label.paper(), ImageItemProperty(), QRectF(0, 0, 80, 80));
    // Selection is part of the setup for the panel path that adjusts the size to the new picture.
    item->setSelected(true);
    item->setProperty("image", path);
    QCOMPARE(item->w(), 80.0);
    // The width is kept and the height follows the picture's proportions: 80 * 50 / 200 = 20.
    QCOMPARE(item->h(), 20.0);
}

void ImageItemTest::missingPictureLeavesTheSizeAlone()
{
    LabelScene label;
    ImageItem *item = addImage(label.paper(), ImageItemProperty(), QRectF(0, 0, 80, 60));
    item->setSelected(true);
    // The path names a file that does not exist in the folder.
    item->setProperty("image", m_folder.filePath(QStringLiteral("nothing-here.png")));
    QCOMPARE(item->h(), 60.0);
    // A null picture size must not lead to an infinite or NaN height.
    QVERIFY(std::isfinite(item->h()));
    QVERIFY(item->base64().isEmpty());
    QVERIFY(item->currentPicture().isNull());
    // Painting a picture-less item draws nothing and does not fail.
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    item->paintItem(&painter, QRectF(0, 0, 80, 60));
    // The 10 passed here is only a pass-through argument for print painting; the check is that no
    // ink results.
    item->paintItemForPrint(&painter, QRectF(0, 0, 80, 60), 10);
    painter.end();
    QVERIFY(darkBox(page).isNull());
}

void ImageItemTest::toolPlacesTheLastChosenPicture()
{
    const QString path =
        writePicture(m_folder.filePath(QStringLiteral("chosen.png")), QSize(30, 30), Qt::red);
    // The create tool takes its picture from the last chosen image path, so that path is written
    // before the click.
    IOManager::instance()->writeDefaultImagePath(path);
    LabelFixture fixture;
    // 6 is the kind number this test uses to make the create tool place a picture item.
    fixture.scene()->setCreateItemType(6);
    fixture.scene()->setOperateMode(GraphicsScene::CreateMode);
    const QPointF click = fixture.onPaper(QPointF(15, 12));
    fixture.press(click);
    fixture.release(click);

    ImageItem *item = imagesOn(fixture.paper()).value(0);
    QVERIFY(item);
    QCOMPARE(item->image(), path);
    // A plain file path gives an item that is not embedded, but base64 still holds the full 30x30
    // picture.
    QVERIFY(!item->embeddocument());
    QCOMPARE(ImageItem::base64ToImage(item->base64()).size(), QSize(30, 30));
    // The square picture fills a square box: the default box's shorter side.
    const QSizeF box = item->getDefaultSize();
    const double side = std::min(box.width(), box.height());
    QCOMPARE(QSizeF(item->w(), item->h()), QSizeF(side, side));
    // The item's top-left corner lands on the click point.
    QCOMPARE(item->sceneBoundingRect().topLeft(), click);
    QCOMPARE(item->sharpness(), 55);
    QVERIFY(item->isSelected());
    // Placing the item is expected to push exactly one undo entry.
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);
}

void ImageItemTest::pictureFromTheCloudTravelsEmbedded()
{
    const QString path = writePicture(m_folder.filePath(QStringLiteral("cloud.png")), QSize(30, 30), Qt::red);
    DownLoadFileInfo download;
    download.url = QStringLiteral("https://cloud.example/p/cloud.png");
    // Registers download details for the path, which the create tool is expected to use to mark
    // the item as coming from the cloud.
    NetworkServer::getInstance()->addDownloadFileInfo(path, download);
    IOManager::instance()->writeDefaultImagePath(path);
    LabelFixture fixture;
    fixture.scene()->setCreateItemType(6);
    fixture.scene()->setOperateMode(GraphicsScene::CreateMode);
    fixture.press(fixture.onPaper(QPointF(5, 5)));
    fixture.release(fixture.onPaper(QPointF(5, 5)));
    ImageItem *item = imagesOn(fixture.paper()).value(0);
    QVERIFY(item);
    // A picture with registered download details is expected to be embedded, with the download URL
    // recorded and no cloud path set.
    QVERIFY(item->embeddocument());
    QCOMPARE(item->imageCloudUrl(), download.url);
    QCOMPARE(item->imageCloudPath(), QString());
}

void ImageItemTest::onATurnedPaperThePictureTurnsBack()
{
    const QString path =
        writePicture(m_folder.filePath(QStringLiteral("turned.png")), QSize(30, 30), Qt::red);
    IOManager::instance()->writeDefaultImagePath(path);
    LabelFixture fixture;
    // The paper is turned before placing, so the new item's rotation has to counter it.
    fixture.paper()->setRotate(90);
    fixture.scene()->setCreateItemType(6);
    fixture.scene()->setOperateMode(GraphicsScene::CreateMode);
    fixture.press(fixture.onPaper(QPointF(40, 40)));
    fixture.release(fixture.onPaper(QPointF(40, 40)));
    ImageItem *item = imagesOn(fixture.paper()).value(0);
    QVERIFY(item);
    // A rotation of 270 with the paper at 90 sums to 360, so the picture shows upright.
    QCOMPARE(item->rotation(), 270.0);
}

void ImageItemTest::upsideDownItemPrintsItsPictureTurned()
{
    // The left half is black and the right half white, so a turn of 180 shows up as the dark side
    // changing places.
    QImage halfBlack(20, 10, QImage::Format_RGB32);
    halfBlack.fill(Qt::white);
    QPainter(&halfBlack).fillRect(0, 0, 10, 10, Qt::black);
    LabelScene label;
    ImageItemProperty record;
    record.embeddocument = true;
    // Fill stretches the 20x10 picture over the 40x20 target, so the dark half covers x 0 to 19.
    record.fill = true;
    record.base64 = LabelScene::pngBase64(halfBlack);
    ImageItem *item = addImage(label.paper(), record, QRectF(0, 0, 40, 20));
    auto printed = [item] {
        QImage page(40, 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        item->paintItemForPrint(&painter, QRectF(0, 0, 40, 20), 10);
        return page;
    };
    QVERIFY(qGray(printed().pixel(5, 10)) < 128);
    item->setRotation(180);
    // At 180 the picture is printed turned, so the left is white and the right is dark.
    QCOMPARE(qGray(printed().pixel(5, 10)), 255);
    QVERIFY(qGray(printed().pixel(35, 10)) < 128);
    // 181 is expected to print as unturned, just like 0.
    item->setRotation(181);
    QVERIFY(qGray(printed().pixel(5, 10)) < 128);
}

void ImageItemTest::leavingTheDocumentOffersTheEmbeddedPictureAsAFile()
{
    const QString original = m_folder.filePath(QStringLiteral("original.png"));
    const QString saved = m_folder.filePath(QStringLiteral("kept.png"));
    LabelScene label;
    ImageItemProperty record;
    record.image = original;
    record.embeddocument = true;
    // The item shows the embedded blue 12x8 copy; no file exists at the original path.
    record.base64 = LabelScene::solidPngBase64(QSize(12, 8), Qt::blue);
    ImageItem *item = addImage(label.paper(), record, QRectF(0, 0, 40, 20));

    // The file dialog answers with a name the first time and is cancelled the second.
    int offered = 0;
    // The dialog opens modally inside setEmbeddocument and blocks there, so the reply is queued
    // with a zero timer. The timer runs inside the dialog's own event loop and finds the dialog as
    // the active modal widget.
    auto answer = [&offered](const QString &name) {
        QTimer::singleShot(0, [&offered, name] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // If no file dialog is open when the timer fires, nothing is answered or counted.
            if (!dialog)
                return;
            ++offered;
            if (name.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(name);
                static_cast<QDialog *>(dialog)->accept();
            }
        });
    };
    answer(saved);
    // Turning embedding off is expected to offer the embedded picture as a file; here the dialog
    // is accepted with the saved path.
    item->setEmbeddocument(false);
    QCOMPARE(offered, 1);
    QCOMPARE(QImage(saved).size(), QSize(12, 8));
    QCOMPARE(QImage(saved).pixelColor(0, 0), QColor(Qt::blue));
    // Saving the copy does not change the path the item names.
    QCOMPARE(item->image(), original);

    // The saved file is removed, so the cancelled round can be checked by its absence.
    QFile::remove(saved);
    item->setEmbeddocument(true);
    answer(QString());
    item->setEmbeddocument(false);
    QCOMPARE(offered, 2);
    QVERIFY(!QFile::exists(saved));
}

TESSRA_TEST(ImageItemTest)
#include "ImageItemTest.moc"
