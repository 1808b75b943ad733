/*
 * Checks how a rich text item turns its HTML into pixels, both on screen and for print. Each item
 * is painted onto a white image and the test counts pixels whose grey level is below 128. The
 * helpers build an item on a label fixture, paint it at item size with paintItem or at a scale
 * with paintItemForPrint, and encode images as PNG for data URLs. Other tests pin the print
 * sharpening filter's threshold and edge behaviour on small flat images. They also show that only
 * embedded data images load, while files, relative paths, network addresses and linked style
 * sheets do not. The rest cover saved property names, the creation tool and the editor's answer.
 */
#include "RichTextItem.h"
#include "EmbeddedResourceDocument.h"
#include "GraphicsScene.h"
#include "ItemProWidget.h"
#include "RichTextButtonStruct.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QHostAddress>
#include <QPainter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Places the item at 5,5 on the fixture's paper with the given size, and initProperty applies the
// whole record.
RichTextItem *addRichText(LabelFixture &fixture, const QString &html, double w = 150, double h = 60)
{
    RichTextItemProperty record;
    record.l = 5;
    record.t = 5;
    record.w = w;
    record.h = h;
    record.richtext = html;
    auto *item = new RichTextItem(fixture.paper());
    item->initProperty(record);
    return item;
}

QImage blank(const QSize &size)
{
    // White RGB32, so any ink painted on it reads darker.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A null rect means the whole image. Bounds are inclusive, so QRect(0, 41, 120, 59) covers rows 41
// to 99. qGray weighs red, green and blue 11:16:5, and a value below 128 counts as dark.
int countDark(const QImage &image, const QRect &within = QRect())
{
    const QRect area = within.isNull() ? image.rect() : within;
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

QImage onScreen(RichTextItem *item)
{
    // The item's size is truncated to whole pixels, and the item paints at that size as the scene
    // shows it.
    QImage image = blank(QSize(int(item->w()), int(item->h())));
    QPainter painter(&image);
    item->paintItem(&painter, QRectF(0, 0, item->w(), item->h()));
    return image;
}

QImage forOutput(RichTextItem *item, double scale)
{
    // At scale 2 a 150 by 60 item prints into a 300 by 120 image.
    const QSizeF size(item->w() * scale, item->h() * scale);
    QImage image = blank(size.toSize());
    QPainter painter(&image);
    item->paintItemForPrint(&painter, QRectF(QPointF(), size), 8);
    return image;
}

QImage flat(int grey, int width = 5, int height = 5)
{
    // A uniform square, 5 by 5 by default, so the centre pixel (2,2) has eight equal neighbours.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(grey, grey, grey));
    return image;
}

QByteArray pngOf(const QImage &image)
{
    // The PNG is encoded in memory, so a data URL can be built without a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString imageHtml(const QString &source)
{
    // Each picture is sized 40 by 40. A picture that is drawn black therefore darkens about 1600
    // pixels, well over the 1000 the tests require.
    return QStringLiteral("<p><img src=\"%1\" width=\"40\" height=\"40\"></p>").arg(source);
}

} // namespace

class RichTextItemTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyItemShowsThePlaceholderLines();
    void textIsCutAtTheBottomAndWrappedAtTheWidth();
    void printShowsTheTextAsTheScreenDoes();
    void printOfAPreviewLabelNeverShownOnScreen();
    void printFollowsAChangedText();
    void sharpeningThreshold_data();
    void sharpeningThreshold();
    void sharpeningKeepsEdgesSolid();
    void embeddedPicturesShow();
    void localAndNetworkPicturesAreNeverLoaded();
    void documentLoadsNoStyleSheet();
    void persistedNamesAndRecord();
    void toolPlacesAThirdOfThePaper();
    void editorAnswerReachesTheItemAndThePanel();
};

void RichTextItemTest::emptyItemShowsThePlaceholderLines()
{
    LabelFixture fixture;
    RichTextItem *item = addRichText(fixture, QString());
    QCOMPARE(item->richtext(), QString());
    const QString html = item->displayedHtml();
    // The placeholder is three 8px lines with their %1 slots all filled, and they paint visible
    // ink.
    QCOMPARE(html.count(QStringLiteral("font-size: 8px;")), 3);
    QVERIFY(html.contains("Please Input Content"));
    QVERIFY(html.contains("Rich Text Editor"));
    QVERIFY(html.contains("Double Click Input"));
    QVERIFY(!html.contains("%1"));
    QVERIFY(countDark(onScreen(item)) > 20);
}

void RichTextItemTest::textIsCutAtTheBottomAndWrappedAtTheWidth()
{
    LabelFixture fixture;
    QString lines;
    // Thirty wrapped 14px lines are far more than an 80 by 40 box can hold.
    for (int i = 0; i < 30; ++i)
        lines += QStringLiteral("<p style=\"font-size:14px\">Line %1 with some words to wrap</p>").arg(i);
    RichTextItem *item = addRichText(fixture, lines, 80, 40);
    // The canvas is larger than the paint rect, so any text drawn past the rect's bottom or right
    // edge would show in the margins checked below.
    QImage image = blank(QSize(120, 100));
    {
        QPainter painter(&image);
        item->paintItem(&painter, QRectF(0, 0, 80, 40));
    }
    QVERIFY(countDark(image, QRect(0, 0, 80, 40)) > 0);
    // Rows 41 to 99 and columns 81 to 119 must stay white. Row 40 and column 80 are left out of
    // the check.
    QCOMPARE(countDark(image, QRect(0, 41, 120, 59)), 0);
    QCOMPARE(countDark(image, QRect(81, 0, 39, 100)), 0);
}

void RichTextItemTest::printShowsTheTextAsTheScreenDoes()
{
    LabelFixture fixture;
    RichTextItem *item = addRichText(fixture, "<p style=\"font-size:24px\"><b>HELLO</b></p>", 150, 60);
    const QImage screen = onScreen(item);
    const QImage print = forOutput(item, 2);
    QVERIFY(countDark(print) > 100);
    // Dark where the screen shows the text, white where the screen is white.
    int matching = 0;
    int darkOnScreen = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const bool dark = qGray(screen.pixel(x, y)) < 100;
            darkOnScreen += dark;
            const int printed = countDark(print, QRect(2 * x, 2 * y, 2, 2));
            if (dark && printed > 0)
                ++matching;
            if (qGray(screen.pixel(x, y)) == 255 && x > 0 && y > 0 && x + 1 < screen.width() &&
                y + 1 < screen.height() && countDark(screen, QRect(x - 1, y - 1, 3, 3)) == 0)
                QCOMPARE(printed, 0);
        }
    }
    QVERIFY(darkOnScreen > 20);
    // At least 90 percent of the screen's ink pixels must have some ink in their print block.
    QVERIFY2(matching > 0.9 * darkOnScreen, qPrintable(QString("%1 of %2").arg(matching).arg(darkOnScreen)));
}

void RichTextItemTest::printOfAPreviewLabelNeverShownOnScreen()
{
    // A print scene marks its paper, not its items, as a preview.
    LabelFixture fixture;
    fixture.paper()->setProperty("isPreview", 1);
    RichTextItem *item = addRichText(fixture, "<p style=\"font-size:20px\">Printed</p>", 120, 40);
    // Scale 3 prints a 360 by 120 image.
    QVERIFY(countDark(forOutput(item, 3)) > 100);
}

void RichTextItemTest::printFollowsAChangedText()
{
    LabelFixture fixture;
    RichTextItem *item = addRichText(fixture, "<p style=\"font-size:20px\">i</p>", 120, 40);
    // Six W glyphs cover far more than one i, so the second print must be painted from the text
    // set in between.
    const int before = countDark(forOutput(item, 2));
    item->setRichtext("<p style=\"font-size:20px\">WWWWWW</p>");
    const int after = countDark(forOutput(item, 2));
    QVERIFY2(after > 4 * before, qPrintable(QString("%1 %2").arg(after).arg(before)));
    // And an item with no size prints nothing, without failing.
    QVERIFY(RichTextItem::sharpenForPrint(QImage()).isNull());
}

void RichTextItemTest::sharpeningThreshold_data()
{
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("printed");
    // In a flat area a grey below 180 prints as 0, and a grey of 180 or more is kept unchanged.
    QTest::newRow("mid grey turns black") << 150 << 0;
    QTest::newRow("just below the threshold") << 179 << 0;
    QTest::newRow("at the threshold") << 180 << 180;
    QTest::newRow("light grey stays") << 200 << 200;
    QTest::newRow("white stays") << 255 << 255;
}

void RichTextItemTest::sharpeningThreshold()
{
    QFETCH(int, grey);
    QFETCH(int, printed);
    // In the middle of a flat area the edge term is 0.
    const QImage sharpened = RichTextItem::sharpenForPrint(flat(grey));
    QCOMPARE(sharpened.pixel(2, 2), qRgb(printed, printed, printed));
    QCOMPARE(sharpened.size(), QSize(5, 5));
}

void RichTextItemTest::sharpeningKeepsEdgesSolid()
{
    // Grey is weighted 11:16:5 over red, green and blue: pure red is a dark 87.
    QImage red(3, 3, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // Pure red weighs in at 87, which is below the threshold, so the centre prints black.
    QCOMPARE(RichTextItem::sharpenForPrint(red).pixel(1, 1), qRgb(0, 0, 0));

    // A grey point of 200 on black: its edge term lifts it past 255.
    QImage point = flat(0);
    point.setPixel(2, 2, qRgb(200, 200, 200));
    const QImage sharpened = RichTextItem::sharpenForPrint(point);
    QCOMPARE(sharpened.pixel(2, 2), qRgb(255, 255, 255));
    // The black neighbours stay black.
    QCOMPARE(sharpened.pixel(1, 2), qRgb(0, 0, 0));

    // The corner of a flat light area has fewer neighbours: only the centre term counts there.
    QCOMPARE(RichTextItem::sharpenForPrint(flat(200)).pixel(0, 0), qRgb(255, 255, 255));
}

void RichTextItemTest::embeddedPicturesShow()
{
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString source =
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(black).toBase64());
    // decodeDataImage turns the base64 PNG data URL back into its 8 by 8 image.
    QCOMPARE(EmbeddedResourceDocument::decodeDataImage(QUrl(source)).size(), QSize(8, 8));

    LabelFixture fixture;
    RichTextItem *item = addRichText(fixture, imageHtml(source), 100, 60);
    // More than 1000 dark pixels means the 40 by 40 picture was drawn, both on screen and in
    // print.
    QVERIFY(countDark(onScreen(item)) > 1000);
    QVERIFY(countDark(forOutput(item, 1)) > 1000);
}

void RichTextItemTest::localAndNetworkPicturesAreNeverLoaded()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString path = folder.filePath("black.png");
    QVERIFY(black.save(path));

    QTcpServer server;
    // A listening local server lets the test detect any attempt to fetch the http source.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/black.png").arg(server.serverPort());

    const QString previous = QDir::currentPath();
    // With the folder as the current directory, the bare name black.png resolves to the real file.
    // An empty render therefore shows that the relative path was not loaded, not that the file was
    // missing.
    QDir::setCurrent(folder.path());
    LabelFixture fixture;
    for (const QString &source :
         {QUrl::fromLocalFile(path).toString(), path, QStringLiteral("black.png"), address}) {
        RichTextItem *item = addRichText(fixture, imageHtml(source), 100, 60);
        QVERIFY2(countDark(onScreen(item)) == 0, qPrintable(source));
        QVERIFY2(countDark(forOutput(item, 1)) == 0, qPrintable(source));
        delete item;
    }
    // Restores the working directory before the temporary folder is removed.
    QDir::setCurrent(previous);
    // The short wait gives any deferred request time to reach the server before it is checked.
    QTest::qWait(50);
    QVERIFY(!server.hasPendingConnections());
}

void RichTextItemTest::documentLoadsNoStyleSheet()
{
    QTemporaryDir folder;
    QFile sheet(folder.filePath("hide.css"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("p { color: white; }");
    sheet.close();
    LabelFixture fixture;
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                        "<body><p style=\"font-size:20px\">Visible</p></body></html>")
                             .arg(QUrl::fromLocalFile(sheet.fileName()).toString());
    RichTextItem *item = addRichText(fixture, html, 120, 40);
    // The text still shows dark, so the linked sheet that would colour paragraphs white was not
    // applied.
    QVERIFY(countDark(onScreen(item)) > 20);
}

void RichTextItemTest::persistedNamesAndRecord()
{
    LabelFixture fixture;
    RichTextItemProperty record;
    // A default record has itemtype 9 and empty rich text.
    QCOMPARE(record.itemtype, 9);
    QCOMPARE(record.richtext, QString());
    record.l = 7;
    record.t = 8;
    record.w = 50;
    record.h = 20;
    record.zvalue = 4;
    record.lock = true;
    record.richtext = "<b>x</b>";
    auto *item = new RichTextItem(fixture.paper());
    item->initProperty(record);
    QCOMPARE(item->itemtype(), 9);
    QCOMPARE(item->pos(), QPointF(7, 8));
    QCOMPARE(item->zValue(), 4.0);
    QVERIFY(item->lock());
    QCOMPARE(item->property("richtext").toString(), QString("<b>x</b>"));
    QStringList names;
    for (const char *name : item->getSavedPropertyNames())
        names << name;
    // The comparison is ordered, so the saved names must come out in exactly this sequence.
    QCOMPARE(names, (QStringList{"itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate", "richtext"}));
}

void RichTextItemTest::toolPlacesAThirdOfThePaper()
{
    LabelFixture fixture;
    // Type 9 is the rich text item's itemtype, as the record default shows.
    fixture.scene()->setCreateItemType(9);
    fixture.scene()->setOperateMode(GraphicsScene::CreateMode);
    const QPointF click = fixture.onPaper(QPointF(10, 10));
    fixture.press(click);
    fixture.release(click);
    RichTextItem *item = nullptr;
    for (QGraphicsItem *child : fixture.paper()->childItems())
        if (auto *rich = qobject_cast<RichTextItem *>(child->toGraphicsObject()))
            item = rich;
    QVERIFY(item);
    const QRectF paper = fixture.paper()->boundingRect();
    // A click without a drag gives a third of the paper each way, with the top-left corner at the
    // click point.
    QCOMPARE(item->w(), paper.width() / 3);
    QCOMPARE(item->h(), paper.height() / 3);
    QCOMPARE(item->sceneBoundingRect().topLeft(), click);
    QCOMPARE(item->richtext(), QString());
    QVERIFY(item->isSelected());
    // Creating the item pushes exactly one undo command.
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);
}

void RichTextItemTest::editorAnswerReachesTheItemAndThePanel()
{
    LabelFixture fixture;
    RichTextItem *item = addRichText(fixture, "<p>old</p>");
    item->setSelected(true);
    // Calling the slot with new HTML updates the item and the richtextbutton record kept by the
    // property panel.
    item->richTextChangedSlot("<p>new</p>");
    QCOMPARE(item->richtext(), QString("<p>new</p>"));
    QCOMPARE(fixture.panel()->keptRecord(QStringLiteral("richtextbutton")).value<RichTextButtonStruct>().text,
             QString("<p>new</p>"));
}

TESSRA_TEST(RichTextItemTest)
#include "RichTextItemTest.moc"
