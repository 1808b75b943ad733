/*
 * Checks how LabelPreview turns label properties into scaled Privewitem labels on a sheet, with
 * Privewpaper and PrivewpaperRight brackets that mark width, height and column gap. Properties go
 * in one key at a time through onLabelPropertyChanged. The tests then read the resulting items
 * back off the sheet's children by type. Single items are painted into images so that fills,
 * shapes and the gap bracket can be checked pixel by pixel.
 */
#include "LabelPreview.h"
#include "Privewitem.h"
#include "Privewpaper.h"
#include "PrivewpaperRight.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

// The label layout sketch of the label set-up dialog.
class LabelPreviewTest : public QObject
{
    Q_OBJECT

    template <class Item> static QList<Item *> items(LabelPreview &preview)
    {
        // Collects the sheet's direct children of one item type, in child order.
        QList<Item *> found;
        for (QGraphicsItem *child : preview.sheet()->childItems()) {
            if (auto *item = dynamic_cast<Item *>(child))
                found << item;
        }
        return found;
    }

    static void change(LabelPreview &preview, const QString &key, const QVariant &value)
    {
        // Sends a one-entry map, in the same form the property handler receives for any change.
        QMap<QString, QVariant> changes{{key, value}};
        preview.onLabelPropertyChanged(changes);
    }

    static QImage paintItem(QGraphicsRectItem *item)
    {
        // The image is two pixels larger than the rect, leaving room past its right and bottom
        // edges. The translation puts the item's top-left at the image origin, so item coordinates
        // equal pixel coordinates.
        QImage image(item->rect().size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(-item->rect().topLeft());
        item->paint(&painter, nullptr, nullptr);
        return image;
    }

private slots:
    void initialLayoutFillsSeventyPercent()
    {
        LabelPreview preview;
        preview.resize(400, 300);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.size(), QSize(400, 300));
        const QList<Privewitem *> labels = items<Privewitem>(preview);
        QCOMPARE(labels.size(), 1);
        // The default 40 by 30 mm label fills 70% of the 400-pixel width. That is 280 px, or 7 px
        // per mm, which gives 210 px of height. The label sits 5 px inside a sheet that is 10 px
        // larger in each direction.
        QCOMPARE(labels.first()->rect(), QRectF(5, 5, 280, 210));
        QCOMPARE(preview.sheet()->rect(), QRectF(0, 0, 290, 220));
        QCOMPARE(preview.sceneRect(), QRectF(-40, 0, 370, 220));
        // The width bracket lies 15 px above the label and the height bracket 15 px to its left,
        // each 10 px thick.
        QCOMPARE(items<Privewpaper>(preview).first()->rect(), QRectF(5, -15, 280, 10));
        QCOMPARE(items<PrivewpaperRight>(preview).first()->rect(), QRectF(-15, 5, 10, 210));
        QCOMPARE(items<Privewpaper>(preview).first()->widthText(), QStringLiteral("40mm"));
        QCOMPARE(items<PrivewpaperRight>(preview).first()->heightText(), QStringLiteral("30mm"));
    }

    void columnsAndGapsAreDrawnToScale()
    {
        LabelPreview preview;
        preview.resize(400, 300);
        change(preview, QStringLiteral("column"), 3);
        change(preview, QStringLiteral("columnspace"), 2.5);
        const QList<Privewitem *> labels = items<Privewitem>(preview);
        QCOMPARE(labels.size(), 3);
        // 120 x 40 mm across 280 px: 7/3 px per mm.
        const double scale = 400 * 0.7 / 3 / 40;
        // The second label starts after one label width and one gap: 5 + 93.33 + 5.83, about
        // 104.17 px.
        QCOMPARE(labels.at(1)->rect().x(), 5 + 40 * scale + 2.5 * scale);
        Privewpaper *bracket = items<Privewpaper>(preview).first();
        QCOMPARE(bracket->columnCount(), 3);
        QCOMPARE(bracket->gapRect().width(), 2.5 * scale);
        // The gap text reads 2mm for a 2.5 mm gap.
        QCOMPARE(bracket->gapText(), QStringLiteral("2mm"));
    }

    void gapBracketOnlyWithSeveralColumns()
    {
        Privewpaper bracket;
        bracket.setRect(5, 20, 100, 10);
        bracket.setGapRect(QRectF(105, 55, 20, 10));
        bracket.setColumnGap(2);
        // Paints the bracket on white and counts the dark pixels in the 30 by 50 area that holds
        // the gap rectangle at (105, 55).
        auto gapInk = [&bracket](int columns) {
            bracket.setColumnCount(columns);
            QImage image(160, 100, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            bracket.paint(&painter, nullptr, nullptr);
            painter.end();
            int dark = 0;
            for (int y = 50; y < 100; ++y)
                for (int x = 100; x < 130; ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        // With one column there is no gap to mark, so nothing is drawn in that area.
        QCOMPARE(gapInk(1), 0);
        QVERIFY(gapInk(3) > 10);
    }

    void unusableValuesKeepTheLastDrawing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("no columns") << "column" << QVariant(0);
        QTest::newRow("no rows") << "row" << QVariant(-1);
        QTest::newRow("no width") << "width" << QVariant(0);
        QTest::newRow("no height") << "height" << QVariant(0.0);
    }

    void unusableValuesKeepTheLastDrawing()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        LabelPreview preview;
        preview.resize(400, 300);
        // Sets two columns first, so the rejected value has a non-default drawing that it must
        // leave in place.
        change(preview, QStringLiteral("column"), 2);
        const QRectF sheet = preview.sheet()->rect();
        const int children = preview.sheet()->childItems().size();
        change(preview, key, value);
        QCOMPARE(preview.sheet()->rect(), sheet);
        QCOMPARE(preview.sheet()->childItems().size(), children);
    }

    void unknownKeysAreIgnored()
    {
        LabelPreview preview;
        change(preview, QStringLiteral("dpi"), 300);
        QVERIFY(!preview.properties().contains(QStringLiteral("dpi")));
        // The ten known properties remain the only entries.
        QCOMPARE(preview.properties().size(), 10);
    }

    void labelFillFollowsColourAndPicture_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("red") << "red" << false << QColor(Qt::red);
        QTest::newRow("no colour") << "nocolour" << false << QColor(Qt::white);
        QTest::newRow("empty") << "" << false << QColor(Qt::white);
        QTest::newRow("picture hides the colour") << "red" << true << QColor(Qt::white);
    }

    void labelFillFollowsColourAndPicture()
    {
        QFETCH(QString, color);
        QFETCH(bool, picture);
        QFETCH(QColor, fill);
        Privewitem item;
        item.setRect(0, 0, 80, 60);
        item.setColorName(color);
        if (picture) {
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(Qt::blue);
            item.setPicture(image);
        }
        // A colour named nocolour, or an empty name, falls back to white. A picture hides the
        // colour: the fill reads white while the painted centre shows the picture's blue.
        QCOMPARE(item.fillColor(), fill);
        const QImage painted = paintItem(&item);
        QCOMPARE(QColor(painted.pixel(40, 30)), picture ? QColor(Qt::blue) : fill);
    }

    void shapesOutsideTheListFillNothing()
    {
        Privewitem item;
        item.setRect(0, 0, 80, 60);
        item.setColorName(QStringLiteral("red"));
        // Shape 2 fills an ellipse, so the centre is red and the corner outside the ellipse stays
        // transparent. Shape 5 fills nothing at all.
        item.setShape(2);
        const QImage ellipse = paintItem(&item);
        QCOMPARE(QColor(ellipse.pixel(40, 30)), QColor(Qt::red));
        QCOMPARE(qAlpha(ellipse.pixel(1, 1)), 0);
        item.setShape(5);
        QCOMPARE(qAlpha(paintItem(&item).pixel(40, 30)), 0);
    }

    void wheelDoesNotScroll()
    {
        LabelPreview preview;
        preview.resize(200, 100);
        change(preview, QStringLiteral("row"), 8);
        const int before = preview.verticalScrollBar()->value();
        // After one notch downward sent to the viewport, where a scroll area receives wheel
        // events, the scroll bar must keep its value.
        QWheelEvent wheel(QPointF(50, 50), preview.mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.viewport(), &wheel);
        QCOMPARE(preview.verticalScrollBar()->value(), before);
    }
};

TESSRA_TEST(LabelPreviewTest)
#include "LabelPreviewTest.moc"
