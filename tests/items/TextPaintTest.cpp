/*
 * Paints TextItem objects into white images and checks the result by measuring pixels: the
 * bounding box of dark (or light) pixels and a count of dark pixels. Each test builds an item on a
 * LabelFixture paper through addText and changes one property, such as text, alignment, stretch,
 * background or font family. It then paints either through paintItem at the item's own size or
 * through paintItemForPrint into a chosen target rectangle. Tolerances of a few pixels absorb
 * antialiasing and rounding, and two of the CJK tests skip when kCjkFamily is not installed.
 */
#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"
#include "TextItem.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTest>

namespace {

// The first two CJK tests call QSKIP when the font database does not list this family.
const QString kCjkFamily = QStringLiteral("WenQuanYi Micro Hei");

// Builds a one-line item at font size 12 and parents it to the fixture's paper; alignment is
// passed as a raw integer, and the tests use 0, 1, 3 and 4.
TextItem *addText(LabelFixture &fixture, const QString &text, int alignment, double w, double h)
{
    TextItemProperty record;
    record.textlist = QStringList{text};
    record.alignment = alignment;
    record.w = w;
    record.h = h;
    record.fontsize = 12;
    auto *item = new TextItem(fixture.paper());
    item->initProperty(record, false);
    return item;
}

QImage blank(const QSize &size, const QColor &colour = Qt::white)
{
    // RGB32 has no alpha, so every pixel read back is an opaque colour, and two blanks of the same
    // size compare equal.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool isDark(QRgb pixel)
{
    // The threshold sits at mid-grey, so antialiased edge pixels count as ink only when they are
    // mostly dark.
    return qGray(pixel) < 128;
}

// The rectangle of the pixels that are dark (or, inverted, light).
QRect inkRect(const QImage &image, bool dark = true)
{
    // Starts null and grows with each matching 1x1 rect, so an image with no matching pixel yields
    // a null rect, which callers test with isNull.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image.pixel(x, y)) == dark)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int countDark(const QImage &image, const QRect &within)
{
    // The bounds are inclusive, following QRect right() and bottom(): QRect(0, 0, 150, 30) visits
    // columns 0..149 and rows 0..29, and it must lie inside the image.
    int dark = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            dark += isDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

QImage paintOnScreen(TextItem *item, const QSize &size)
{
    QImage image = blank(size);
    QPainter painter(&image);
    // Paints at the item's own size from the origin, so any ink beyond w by h means the item drew
    // outside itself.
    item->paintItem(&painter, QRectF(0, 0, item->w(), item->h()));
    return image;
}

QImage paintForOutput(TextItem *item, const QRectF &target, const QSize &size)
{
    QImage image = blank(size);
    QPainter painter(&image);
    // Every output test passes the same third argument, 8, so only the target rectangle varies
    // between them.
    item->paintItemForPrint(&painter, target, 8);
    return image;
}

} // namespace

// Each private slot is a separate QTest case that builds its own fixture, so no item or image is
// shared between cases.
class TextPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void textIsDrawnInsideTheItem();
    void outputAtTwiceTheSizeDrawsTwiceAsLarge();
    void blackBackgroundFillsTheWholeTarget();
    void paintingFollowsAChangedText();
    void zeroStretchPaintsUnscaled();
    void stretchSqueezesTheLine();
    void chineseTextUsesTheInstalledCjkFont();
    void chineseTextMeasuresAsItPaints();
    void chineseTextFallsBackFromAMissingFamily();
};

void TextPaintTest::textIsDrawnInsideTheItem()
{
    LabelFixture fixture;
    // The 120x40 box sits inside a larger 200x80 image, so ink outside the box can be seen.
    TextItem *item = addText(fixture, "Label", 0, 120, 40);
    const QImage image = paintOnScreen(item, QSize(200, 80));
    const QRect ink = inkRect(image);
    QVERIFY(!ink.isNull());
    QVERIFY(QRect(0, 0, 120, 40).contains(ink));
    // Vertically centred, left aligned.
    QVERIFY(ink.left() < 5);
    // The box is 40 pixels high, so its centre row is 20, and the ink centre may be up to 5 pixels
    // off.
    QVERIFY(qAbs(ink.center().y() - 20) < 6);
}

void TextPaintTest::outputAtTwiceTheSizeDrawsTwiceAsLarge()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, "Twice", 1, 100, 30);
    // Paints the same item into a 100x30 target and then a 200x60 target on the same 220x70
    // canvas. The ink box must double in width, height and horizontal centre, within 3 pixels.
    const QRect single = inkRect(paintForOutput(item, QRectF(0, 0, 100, 30), QSize(220, 70)));
    const QRect twice = inkRect(paintForOutput(item, QRectF(0, 0, 200, 60), QSize(220, 70)));
    QVERIFY(!single.isNull());
    QVERIFY2(qAbs(twice.width() - 2 * single.width()) <= 3,
             qPrintable(QString("%1 %2").arg(twice.width()).arg(single.width())));
    QVERIFY(qAbs(twice.height() - 2 * single.height()) <= 3);
    QVERIFY(qAbs(twice.center().x() - 2 * single.center().x()) <= 3);
}

void TextPaintTest::blackBackgroundFillsTheWholeTarget()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, "Inverse", 0, 80, 20);
    // With the black background on, the target is filled dark and the text is drawn light on it.
    item->setBlackground(true);
    const QRectF target(10, 10, 160, 40);
    const QImage image = paintForOutput(item, target, QSize(200, 70));
    // Black over the whole target, white text on it, nothing outside it.
    QCOMPARE(inkRect(image), target.toRect());
    // Searches for light pixels within the target only; any found there is text drawn over the
    // fill.
    const QRect light = inkRect(image.copy(target.toRect()), false);
    QVERIFY(!light.isNull());
    // (5, 5) lies outside the target, which starts at (10, 10).
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
}

void TextPaintTest::paintingFollowsAChangedText()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, "i", 0, 150, 30);
    // The dark-pixel count of one narrow glyph serves as the baseline.
    const int thin = countDark(paintOnScreen(item, QSize(150, 30)), QRect(0, 0, 150, 30));
    item->setTextlist({"WWWWWW"});
    const int wide = countDark(paintOnScreen(item, QSize(150, 30)), QRect(0, 0, 150, 30));
    // Six wide glyphs must give more than four times the ink, which fails if painting does not
    // follow setTextlist.
    QVERIFY2(wide > 4 * thin, qPrintable(QString("%1 %2").arg(wide).arg(thin)));
}

void TextPaintTest::zeroStretchPaintsUnscaled()
{
    LabelFixture fixture;
    TextItem *unscaled = addText(fixture, "Stretch", 3, 150, 30);
    // Stretch 100 is the unscaled reference rendering.
    unscaled->setStretch(100);
    const QImage full = paintOnScreen(unscaled, QSize(160, 40));
    unscaled->setStretch(0);
    // Whole-image equality: a stretch of 0 must render pixel for pixel like 100.
    QCOMPARE(paintOnScreen(unscaled, QSize(160, 40)), full);
}

void TextPaintTest::stretchSqueezesTheLine()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, "A line far too long for the box", 0, 50, 30);
    // Switching to AlignFitToWidth must itself lower the stretch for text wider than the 50-pixel
    // box, before any paint.
    item->setAlignment(TextItem::AlignFitToWidth);
    QVERIFY(item->stretch() < 100);
    const QRect ink = inkRect(paintOnScreen(item, QSize(200, 40)));
    // The right edge may overrun the 50-pixel width by two pixels of antialiasing.
    QVERIFY2(ink.right() <= 52, qPrintable(QString::number(ink.right())));
    // A lower bound on the width keeps a line squeezed to a sliver, or not drawn, from passing.
    QVERIFY(ink.width() > 35);
}

void TextPaintTest::chineseTextUsesTheInstalledCjkFont()
{
    if (!QFontDatabase().families().contains(kCjkFamily))
        QSKIP("the WenQuanYi Micro Hei font is not installed");
    LabelFixture fixture;
    TextItem *item = addText(fixture, QStringLiteral("中文标签"), 4, 60, 20);
    item->setFontfamily(kCjkFamily);
    const QFont font = item->getItemFont();
    // QFontInfo reports the family the font system actually resolved, so this fails if another
    // family was substituted.
    QCOMPARE(QFontInfo(font).family(), kCjkFamily);
    const QRawFont raw = QRawFont::fromFont(font);
    const QVector<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("中文标签"));
    // Glyph index 0 is a font's missing-glyph glyph, so each of the four characters must map to a
    // real glyph.
    QCOMPARE(glyphs.size(), 4);
    for (quint32 glyph : glyphs)
        QVERIFY(glyph != 0);

    // Different characters paint differently: no missing-glyph boxes.
    const QImage first = paintOnScreen(item, QSize(item->w() + 1, item->h() + 1));
    item->setTextlist({QStringLiteral("条码打印")});
    const QImage second = paintOnScreen(item, QSize(item->w() + 1, item->h() + 1));
    QVERIFY(countDark(first, first.rect()) > 20);
    // Two different four-character strings must paint differently; identical placeholder boxes for
    // both would make the images match.
    QVERIFY(first != second);
}

void TextPaintTest::chineseTextMeasuresAsItPaints()
{
    if (!QFontDatabase().families().contains(kCjkFamily))
        QSKIP("the WenQuanYi Micro Hei font is not installed");
    LabelFixture fixture;
    const QString text = QStringLiteral("标签打印机");
    TextItem *item = addText(fixture, text, 4, 60, 20);
    item->setFontfamily(kCjkFamily);
    item->setTextlist({text + QStringLiteral("测试")});
    // displayedText is what the item shows after the text change, and the measurements below use
    // it rather than the raw string.
    const QString shown = item->displayedText();

    // The item's width is that of its text in its font.
    const QFontMetricsF metrics(item->getItemFont());
    // The item's width is set to this bounding width, so the tolerance covers only floating-point
    // noise.
    QVERIFY(qAbs(item->w() - metrics.boundingRect(QRectF(), Qt::AlignCenter, shown).width()) < 1e-9);
    // The ink lies inside the item and fills most of its width.
    const QImage image = paintOnScreen(item, QSize(int(item->w()) + 20, int(item->h()) + 10));
    const QRect ink = inkRect(image);
    QVERIFY(!ink.isNull());
    QVERIFY2(ink.right() <= item->w() + 1 && ink.bottom() <= item->h() + 1,
             qPrintable(
                 QString("%1x%2 in %3x%4").arg(ink.right()).arg(ink.bottom()).arg(item->w()).arg(item->h())));
    // Ink spanning over 80 percent of the width shows the measured width is not much larger than
    // what is drawn.
    QVERIFY(ink.width() > 0.8 * item->w());

    // A one-line text size: the style's width and the point size at the font resolution.
    const QSizeF size = item->getTextSize(shown);
    const QRect styleLine =
        QApplication::style()->itemTextRect(QFontMetrics(item->getFontBySize(item->fontsize())), QRect(),
                                            Qt::AlignLeft | Qt::AlignTop, true, shown);
    QCOMPARE(size.width(), double(styleLine.width()));
    QCOMPARE(size.height(), item->fontsize() * LabelFixture::kDpi / 72);
    // The height does not depend on the string.
    QCOMPARE(item->getTextSize(QStringLiteral("中")).height(), size.height());
}

void TextPaintTest::chineseTextFallsBackFromAMissingFamily()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, QStringLiteral("中"), 4, 30, 20);
    // For an unknown family the item falls back to a fixed family. getItemFont's family only has
    // to start with that name, while getFontBySize must match it exactly.
    item->setFontfamily(QStringLiteral("No Such Family"));
    QVERIFY(item->getItemFont().family().startsWith(QStringLiteral("微软雅黑")));
    QCOMPARE(item->getFontBySize(9).family(), QStringLiteral("微软雅黑"));
    const QImage first = paintOnScreen(item, QSize(60, 30));
    item->setTextlist({QStringLiteral("国")});
    const QImage second = paintOnScreen(item, QSize(60, 30));
    // The threshold is only 10 dark pixels because a single character on a 60x30 canvas carries
    // little ink.
    QVERIFY(countDark(first, first.rect()) > 10);
    QVERIFY(first != second);
}

TESSRA_TEST(TextPaintTest)
#include "TextPaintTest.moc"
