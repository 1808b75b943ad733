/*
 * Checks the picture, animation, cursor, icon and font resources, and the menu shadow beside the
 * program, against fixed expectations. Several data functions take their rows from
 * expectedPictures() or toolBarStatePairs(), so a picture added to those lists is tested without
 * changes here. Pictures are read through load(), which converts them to ARGB32 so the
 * pixel-counting helpers read alpha the same way for every source format. A missing file loads as
 * a null image, and the tests check for that before counting.
 */
#include "ResourceNames.h"
#include "TestRegistry.h"

#include <QBitmap>
#include <QColor>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>
#include <QRegion>
#include <QtTest>

namespace {

// Pixels that show: not fully transparent.
int visiblePixels(const QImage &image)
{
    // Counts every pixel with alpha above zero, so a faint anti-aliased edge counts as much as a
    // solid pixel.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

int distinctColours(const QImage &image)
{
    // Colours are compared as whole ARGB values, so the same colour at two alphas counts twice.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Share of the clearly visible pixels whose HSV saturation exceeds the bound.
double shareOfColouredPixels(const QImage &image, double saturation)
{
    int visible = 0;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(image.pixel(x, y));
            // Pixels under half opacity are left out of both counts, so soft edges and shadows do
            // not water down the share.
            if (colour.alpha() < 128)
                continue;
            ++visible;
            if (colour.hsvSaturationF() > saturation)
                ++coloured;
        }
    // An image with no pixel at alpha 128 or more returns 0 rather than dividing by zero.
    return visible > 0 ? double(coloured) / visible : 0;
}

QImage load(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ResourceTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureLoadsAndShowsSomething_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const ExpectedPicture &picture : expectedPictures())
            QTest::newRow(picture.path) << QString::fromLatin1(picture.path) << picture.size;
    }

    void everyPictureLoadsAndShowsSomething()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QImage image = load(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // A default-constructed QSize is invalid, so entries listed without a size skip the exact
        // size check.
        if (size.isValid())
            QCOMPARE(image.size(), size);
        // No blank placeholders: something is drawn, and in more than one colour.
        QVERIFY(visiblePixels(image) >= image.width() * image.height() / 50);
        // With the line above, at least one pixel in fifty must show, e.g. 20 of a 32x32 picture's
        // 1024 by integer division. Needing more than two colours rules out a single colour on a
        // transparent ground.
        QVERIFY(distinctColours(image) > 2);
    }

    void disabledToolBarPicturesAreGreyVersionsOfTheNormalOnes_data()
    {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("disabled");
        for (const StatePair &pair : toolBarStatePairs())
            QTest::newRow(pair.disabled)
                << QString::fromLatin1(pair.normal) << QString::fromLatin1(pair.disabled);
    }

    void disabledToolBarPicturesAreGreyVersionsOfTheNormalOnes()
    {
        QFETCH(QString, normal);
        QFETCH(QString, disabled);
        const QImage on = load(normal);
        const QImage off = load(disabled);
        QCOMPARE(off.size(), on.size());
        // The normal picture needs over 15% of its solid pixels strongly coloured (saturation
        // above 0.5). The disabled one needs under 1% even mildly coloured (above 0.25), so a grey
        // copy passes and a faded colour copy does not.
        QVERIFY(shareOfColouredPixels(on, 0.5) > 0.15);
        QVERIFY(shareOfColouredPixels(off, 0.25) < 0.01);
        // Same drawing: the visible areas match closely.
        const int onPixels = visiblePixels(on);
        // The visible pixel counts may differ by at most a tenth of the normal picture's count,
        // e.g. 400 normal pixels allow 360 to 440 disabled ones.
        QVERIFY(qAbs(visiblePixels(off) - onPixels) <= onPixels / 10);
    }

    void statePicturesDifferFromEachOther_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Each row is named after its second path. A first path may appear in several rows, as
        // upArrowGray and the checked direction pictures do, so one picture is compared with
        // several others.
        const auto add = [](const char *a, const char *b) {
            QTest::newRow(b) << QString::fromLatin1(a) << QString::fromLatin1(b);
        };
        add(":/pcicon/titleicon/question.png", ":/pcicon/titleicon/question_hover.png");
        add(":/pcicon/printericon/direction0_normal.png", ":/pcicon/printericon/direction0_checked.png");
        add(":/pcicon/printericon/direction0_checked.png", ":/pcicon/printericon/direction90_checked.png");
        add(":/pcicon/printericon/direction90_checked.png", ":/pcicon/printericon/direction180_checked.png");
        add(":/pcicon/rigth-key/lock.png", ":/pcicon/rigth-key/lock_open.png");
        add(":/pcicon/proWidget/upArrowGray.png", ":/pcicon/proWidget/downArrowGray.png");
        add(":/pcicon/proWidget/upArrowGray.png", ":/pcicon/proWidget/upArrowBlack.png");
        add(":/pcicon/proWidget/upArrowBlack.png", ":/pcicon/proWidget/upArrowBlue.png");
        add(":/pcicon/checkbox/checked.png", ":/pcicon/checkbox/partially-checked.png");
        add(":/pcicon/other/leftArrow.png", ":/pcicon/other/rightArrow.png");
        add(":/pcicon/proWidget/lineStyle2.png", ":/pcicon/proWidget/lineStyle3.png");
        add(":/pcicon/proWidget/lineStyle4.png", ":/pcicon/proWidget/lineStyle5.png");
        add(":/pcicon/startPage_CN.jpg", ":/pcicon/startPage_EN.jpg");
    }

    void statePicturesDifferFromEachOther()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QImage a = load(first);
        const QImage b = load(second);
        QVERIFY(!a.isNull() && !b.isNull());
        // QImage equality compares the decoded contents, so two files that decode to the same
        // picture fail here.
        QVERIFY(a != b);
    }

    // Every cursor is made with its hot spot in the middle, so the drawing must
    // be there: the point the user aims with is the centre pixel.
    void cursorsAimWithTheirCentre_data()
    {
        QTest::addColumn<QString>("path");
        for (const ExpectedPicture &picture : expectedPictures())
            if (QString::fromLatin1(picture.path).startsWith(QLatin1String(":/pcicon/cursor/")))
                QTest::newRow(picture.path) << QString::fromLatin1(picture.path);
    }

    void cursorsAimWithTheirCentre()
    {
        QFETCH(QString, path);
        const QImage image = load(path);
        QCOMPARE(image.size(), QSize(32, 32));
        int opaqueNearCentre = 0;
        // Looks at the 3x3 block from (15,15) to (17,17) around the centre of the 32x32 picture;
        // one pixel above half opacity there is enough.
        for (int y = 15; y <= 17; ++y)
            for (int x = 15; x <= 17; ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    ++opaqueNearCentre;
        QVERIFY(opaqueNearCentre >= 1);
    }

    void windowIconHoldsSeveralSizes()
    {
        QImageReader reader(QStringLiteral(":/pcicon/Tessra.ico"));
        QCOMPARE(reader.format(), QByteArray("ico"));
        // Needs at least four entries, each square, each with more visible pixels than its side
        // length, e.g. over 16 for the 16 px image.
        QVERIFY(reader.imageCount() >= 4);
        QSet<int> sides;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(visiblePixels(image.convertToFormat(QImage::Format_ARGB32)) > image.width());
            sides.insert(image.width());
        }
        // The distinct sides must include 16, 32, 48 and 256; other sides may appear as well.
        for (int side : {16, 32, 48, 256})
            QVERIFY2(sides.contains(side), qPrintable(QString::number(side)));
        // The window icon built from the file offers every size to the window system.
        QCOMPARE(QIcon(QStringLiteral(":/pcicon/Tessra.ico")).availableSizes().size(), sides.size());
    }

    void animationsLoopThroughTheirFrames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("delay");
        QTest::newRow("loading") << ":/gif/loading" << QSize(40, 40) << 10 << 100;
        QTest::newRow("loadingurl") << ":/gif/pcicon/gif/loadingurl.gif" << QSize(600, 750) << 20 << 130;
    }

    void animationsLoopThroughTheirFrames()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QFETCH(int, delay);
        QMovie movie(path);
        QVERIFY(movie.isValid());
        QCOMPARE(movie.format(), QByteArray("gif"));
        QCOMPARE(movie.frameCount(), frames);

        QImageReader reader(path);
        QCOMPARE(reader.imageCount(), frames);
        // A loop count of -1 means the GIF repeats forever.
        QCOMPARE(reader.loopCount(), -1);
        QSet<qint64> distinctFrames;
        for (int frame = 0; frame < frames; ++frame) {
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.size(), size);
            // Every frame must have the listed size and the listed delay in milliseconds, e.g. 100
            // for each of the ten loading frames.
            QCOMPARE(reader.nextImageDelay(), delay);
            distinctFrames.insert(image.cacheKey());
            QVERIFY(visiblePixels(image.convertToFormat(QImage::Format_ARGB32)) > 0);
        }
        // Each read must yield a new cache key, so the set holds exactly one key per frame.
        QCOMPARE(distinctFrames.size(), frames);
    }

    void sequenceFramesShapeTheWindowAroundTheText()
    {
        QImage previous;
        for (const char *path : {":/sequence/seq1", ":/sequence/seq2", ":/sequence/seq3"}) {
            QPixmap pixmap;
            QVERIFY(pixmap.load(QString::fromLatin1(path), nullptr, Qt::AvoidDither | Qt::ThresholdDither));
            QCOMPARE(pixmap.size(), QSize(448, 518));
            const QBitmap mask = pixmap.mask();
            QVERIFY2(!mask.isNull(), path);
            const QRegion shape(mask);
            // A mask covering the whole 448x518 rectangle would leave the window square, so the
            // shape must cut part of it away.
            QVERIFY(shape != QRegion(pixmap.rect()));
            // The window's label lies inside the shape: its text is never cut off.
            for (const QPoint corner : {QPoint(80, 200), QPoint(403, 200), QPoint(80, 268), QPoint(403, 268)})
                QVERIFY2(shape.contains(corner), path);
            const QImage image = pixmap.toImage();
            // Each frame must differ from the one before it; the first frame is compared with a
            // null image.
            QVERIFY(image != previous);
            previous = image;
        }
    }

    void iconFontRegisters()
    {
        QFile font(QStringLiteral(":/font/fontawesome-webfont.ttf"));
        QVERIFY(font.open(QIODevice::ReadOnly));
        // The file must be over 50000 bytes. Registering it must then return an id other than -1
        // and a family name containing FontAwesome.
        QVERIFY(font.size() > 50000);
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/font/fontawesome-webfont.ttf"));
        QVERIFY(id != -1);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).join(' ').contains(QLatin1String("FontAwesome")));
    }

    // The custom menus cut this picture into nine pieces: 10 px corners and a
    // 9 px stretchable middle, so it must be at least 20 px each way.
    void menuShadowLiesBesideTheProgram()
    {
        const QImage shadow = load(QStringLiteral(TESSRA_BIN_DIR "/box-shadow.png"));
        QVERIFY(!shadow.isNull());
        QVERIFY(shadow.width() >= 20 && shadow.height() >= 20);
        // The corner is fully transparent, a pixel 3 px in from the left edge at mid-height is
        // partly visible, and the centre is fully opaque, so the shadow fades outward from a solid
        // middle.
        QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0);
        QVERIFY(qAlpha(shadow.pixel(3, shadow.height() / 2)) > 0);
        QCOMPARE(qAlpha(shadow.pixel(shadow.width() / 2, shadow.height() / 2)), 255);
    }

    // The insert entries of the bar-code and code menus name this path and show
    // no picture because the tree has none.
    void lineIconOfTheInsertMenusStaysAbsent()
    {
        QVERIFY(!QFile::exists(QStringLiteral(":/icon/icon_line.png")));
    }
};

TESSRA_TEST(ResourceTreeTest)
#include "ResourceTreeTest.moc"
