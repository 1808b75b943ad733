/*
 * Checks how FontIconItem paints and how its creation tool works. Items are built from a
 * FontIconItemProperty record holding base64 PNG data and painted into white images. darkBox then
 * finds where dark pixels landed, for both the screen path paintItem and the print path
 * paintItemForPrint. The tool tests set the shared currentIconData, arm creation type 10, and
 * create an icon by click or by dropFontIconItem. cleanup clears currentIconData so one test's
 * picture cannot reach the next.
 */
#include "CurrentIconData.h"
#include "FontIconItem.h"
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "LabelScene.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QPainter>
#include <QTest>
#include <QUndoStack>

namespace {

// Fills in the record's position, size, fill flag and base64 picture, then initProperty applies it
// to a new child of paper. The paper owns the new item.
FontIconItem *addIcon(QGraphicsItem *paper, const QByteArray &png, const QRectF &rect, bool fill = false)
{
    FontIconItemProperty record;
    record.l = rect.x();
    record.t = rect.y();
    record.w = rect.width();
    record.h = rect.height();
    record.fill = fill;
    record.fonticon = png;
    auto *item = new FontIconItem(paper);
    item->initProperty(record);
    return item;
}

QList<FontIconItem *> iconsOn(const PaperItem *paper)
{
    QList<FontIconItem *> found;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *icon = qobject_cast<FontIconItem *>(item->toGraphicsObject()))
            found.append(icon);
    return found;
}

// Returns the smallest rectangle covering every pixel darker than mid-grey. With no such pixel,
// box stays a null QRect, which the empty-icon test relies on.
QRect darkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Paints into a page exactly size in extent, with rect covering all of it, so darkBox coordinates
// match item coordinates. The print path receives 10 as its last argument.
QImage painted(FontIconItem *item, const QSize &size, bool forPrint)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    if (forPrint)
        item->paintItemForPrint(&painter, rect, 10);
    else
        item->paintItem(&painter, rect);
    return page;
}

// A 20 by 10 picture whose left ten columns are black, so a half-turn shows up as the black moving
// to the right half.
QByteArray leftHalfBlack()
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 10, 10, Qt::black);
    return LabelScene::pngBase64(picture);
}

void startIconTool(GraphicsScene *scene)
{
    scene->setCreateItemType(10);
    scene->setOperateMode(GraphicsScene::CreateMode);
}

} // namespace

class FontIconItemTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void iconFitsOrFillsItsRectangle_data();
    void iconFitsOrFillsItsRectangle();
    void upsideDownIconPrintsTurned_data();
    void upsideDownIconPrintsTurned();
    void emptyIconPaintsNothing();
    void toolPlacesASquareIconOfThePickedPicture();
    void droppedIconLandsAtTheDrop();
    void onATurnedPaperTheIconTurnsBack();
};

void FontIconItemTest::cleanup()
{
    currentIconData.clear();
}

void FontIconItemTest::iconFitsOrFillsItsRectangle_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QRect>("drawn");
    // A 64 by 32 picture fitted into a 40 by 40 rectangle scales to 40 by 20, leaving (40 − 20) /
    // 2 = 10 rows above and below.
    QTest::newRow("fit: full width, centred vertically") << false << QRect(0, 10, 40, 20);
    // Filling stretches the picture to the full 40 by 40 and ignores its aspect ratio.
    QTest::newRow("fill: stretched") << true << QRect(0, 0, 40, 40);
}

void FontIconItemTest::iconFitsOrFillsItsRectangle()
{
    QFETCH(bool, fill);
    QFETCH(QRect, drawn);
    LabelScene label;
    FontIconItem *icon =
        addIcon(label.paper(), LabelScene::solidPngBase64(QSize(64, 32), Qt::black), QRectF(0, 0, 40, 40), fill);
    QCOMPARE(darkBox(painted(icon, QSize(40, 40), false)), drawn);
    // For an upright icon the print path and the screen path must draw the same box.
    QCOMPARE(darkBox(painted(icon, QSize(40, 40), true)), drawn);
}

void FontIconItemTest::upsideDownIconPrintsTurned_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("turned");
    QTest::newRow("upright") << 0.0 << false;
    // Only exactly 180 degrees counts as upside down; 179 and 181 print the picture as it is.
    QTest::newRow("179") << 179.0 << false;
    QTest::newRow("180") << 180.0 << true;
    QTest::newRow("181") << 181.0 << false;
}

void FontIconItemTest::upsideDownIconPrintsTurned()
{
    QFETCH(double, rotation);
    QFETCH(bool, turned);
    LabelScene label;
    FontIconItem *icon = addIcon(label.paper(), leftHalfBlack(), QRectF(0, 0, 40, 20), true);
    icon->setRotation(rotation);
    const QImage print = painted(icon, QSize(40, 20), true);
    // At 180 degrees the print path turns the picture, so the black moves from x 5 to x 35.
    QCOMPARE(qGray(print.pixel(5, 10)) < 128, !turned);
    QCOMPARE(qGray(print.pixel(35, 10)) < 128, turned);
    // The screen always shows the picture as it is.
    QVERIFY(qGray(painted(icon, QSize(40, 20), false).pixel(5, 10)) < 128);
}

void FontIconItemTest::emptyIconPaintsNothing()
{
    LabelScene label;
    // Empty data gives a null picture, yet the item keeps its 40 by 40 bounds.
    FontIconItem *icon = addIcon(label.paper(), QByteArray(), QRectF(0, 0, 40, 40));
    QVERIFY(icon->picture().isNull());
    QVERIFY(darkBox(painted(icon, QSize(40, 40), false)).isNull());
    QVERIFY(darkBox(painted(icon, QSize(40, 40), true)).isNull());
    QCOMPARE(icon->boundingRect().size(), QSizeF(40, 40));
    // Base64 that does not decode to a PNG also paints nothing.
    FontIconItem *broken = addIcon(label.paper(), QByteArray("bm90IGEgcGljdHVyZQ=="), QRectF(0, 0, 40, 40));
    QVERIFY(darkBox(painted(broken, QSize(40, 40), false)).isNull());
}

void FontIconItemTest::toolPlacesASquareIconOfThePickedPicture()
{
    LabelFixture fixture;
    // The tool reads the shared currentIconData when it creates the item, so it must be set before
    // the press.
    currentIconData = LabelScene::solidPngBase64(QSize(16, 16), Qt::black);
    startIconTool(fixture.scene());
    const QPointF click = fixture.onPaper(QPointF(20, 10));
    fixture.press(click);
    fixture.release(click);

    FontIconItem *icon = iconsOn(fixture.paper()).value(0);
    QVERIFY(icon);
    QCOMPARE(icon->fonticon(), currentIconData);
    QVERIFY(!icon->fill());
    // A third of the 40 mm paper, square although the paper is not.
    QCOMPARE(icon->w(), fixture.paper()->boundingRect().width() / 3);
    QCOMPARE(icon->h(), icon->w());
    // The icon's top-left lands on the click point, the same as with the ellipse tool.
    QCOMPARE(icon->sceneBoundingRect().topLeft(), click);
    QVERIFY(icon->isSelected());
    // Creation is a single undo step, after which the tool disarms itself.
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);
    QCOMPARE(fixture.scene()->operateMode(), int(GraphicsScene::SelectMode));
}

void FontIconItemTest::droppedIconLandsAtTheDrop()
{
    LabelFixture fixture;
    currentIconData = LabelScene::solidPngBase64(QSize(16, 16), Qt::black);
    fixture.scene()->setCreateItemType(10);
    fixture.scene()->setOperateMode(GraphicsScene::CreateMode);
    // dropFontIconItem takes an integer QPoint, so the scene position is rounded first and the
    // top-left is compared against that rounded point.
    const QPoint drop = fixture.onPaper(QPointF(30, 40)).toPoint();
    fixture.scene()->dropFontIconItem(drop);

    FontIconItem *icon = iconsOn(fixture.paper()).value(0);
    QVERIFY(icon);
    QCOMPARE(icon->sceneBoundingRect().topLeft(), QPointF(drop));
    QCOMPARE(icon->h(), icon->w());
    QCOMPARE(icon->fonticon(), currentIconData);
    QCOMPARE(fixture.scene()->operateMode(), int(GraphicsScene::SelectMode));
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);
    // Undoing the single step removes the dropped icon again.
    fixture.scene()->undoStack()->undo();
    QVERIFY(iconsOn(fixture.paper()).isEmpty());
}

void FontIconItemTest::onATurnedPaperTheIconTurnsBack()
{
    LabelFixture fixture;
    fixture.paper()->setRotate(90);
    startIconTool(fixture.scene());
    fixture.press(fixture.onPaper(QPointF(40, 40)));
    fixture.release(fixture.onPaper(QPointF(40, 40)));
    FontIconItem *icon = iconsOn(fixture.paper()).value(0);
    QVERIFY(icon);
    // The paper is turned 90 degrees and the icon 270, which together make a full 360.
    QCOMPARE(icon->rotation(), 270.0);
}

TESSRA_TEST(FontIconItemTest)
#include "FontIconItemTest.moc"
