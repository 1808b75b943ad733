/*
 * Checks what hovering over a turned table does: which interaction kind and handle side it takes,
 * and which cursor picture it shows. Each case first rests the pointer on the right-middle handle.
 * It then moves the pointer onto a resize handle or onto a point measured from the table's
 * top-left corner. The kind, side and cursor image are compared against pictures turned by the
 * table's and paper's combined angle. A locked table is checked to keep the kind it had and to
 * show the lock picture.
 */
#include "GraphicsScene.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QPixmap>
#include <QTest>
#include <QTransform>

namespace {

constexpr int kArrow = -1;
// The move picture is compared unturned, unlike the resize pictures.
const QString kMove = QStringLiteral(":/pcicon/cursor/cursorAll.png");

// Converting to one format lets images from different sources be compared pixel by pixel.
QImage pictureOf(const QCursor &cursor)
{
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture as the view shows it on a table turned by that many degrees.
QImage turned(const QString &path, double degrees, bool mirrored)
{
    // Turns with smooth sampling, then mirrors left to right when the table is mirrored, as the
    // cursor is expected to look.
    QImage image =
        QPixmap(path).transformed(QTransform().rotate(degrees), Qt::SmoothTransformation).toImage();
    if (mirrored)
        image = image.mirrored(true, false);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A 2 × 3 table of 90 × 40 pixels turned by 30 degrees on a paper turned by 90:
// columns meet at x 30 and 60, the rows at y 20.
TableItem *turnedTable(LabelFixture &label)
{
    // This gives 90 / 3 = 30 pixel columns and 40 / 2 = 20 pixel rows, and the two turns add up to
    // 120 degrees for the cursor pictures.
    TableItem *table = addTable(label, 2, 3, QRectF(30, 30, 90, 40), 0.5);
    table->setItemRotation(30);
    label.paper()->setRotate(90);
    return table;
}

QPointF onTable(const TableItem *table, const QPointF &local)
{
    // local is measured from the bounding rectangle's corner and mapped to the scene, so points
    // follow both the table's turn and the paper's.
    return table->mapToScene(table->boundingRect().topLeft() + local);
}

} // namespace

class TableHoverTest : public QObject
{
    Q_OBJECT

private slots:
    void hoverChoosesModeAndTurnedPicture_data();
    void hoverChoosesModeAndTurnedPicture();
    void lockedTableShowsTheLockAndKeepsItsMode();
};

void TableHoverTest::hoverChoosesModeAndTurnedPicture_data()
{
    QTest::addColumn<int>("handle");    // a resize handle, or -1 for the point below
    QTest::addColumn<QPointF>("local"); // from the table's top-left corner
    QTest::addColumn<bool>("mirrored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("picture"); // turned with the table; kMove as it is
    QTest::addColumn<int>("shape");

    const QString hor = QStringLiteral(":/pcicon/cursor/cursorHor.png");
    const QString ver = QStringLiteral(":/pcicon/cursor/cursorVer.png");
    const QString fdiag = QStringLiteral(":/pcicon/cursor/cursorFDiag.png");
    const QString bdiag = QStringLiteral(":/pcicon/cursor/cursorBDiag.png");
    const QString insideHor = QStringLiteral(":/pcicon/cursor/cursorInsideHor.png");
    const QString insideVer = QStringLiteral(":/pcicon/cursor/cursorInsideVer.png");
    const QPointF none;
    // Before each row the pointer rests on the right edge handle (mode 3,
    // side 2); the inner lines and the cells keep that side.
    QTest::newRow("left edge") << int(BaseItem::LeftMiddle) << none << false << 3 << 1 << hor << 0;
    QTest::newRow("right edge mirrored") << int(BaseItem::RightMiddle) << none << true << 3 << 2 << hor << 0;
    QTest::newRow("top-left corner") << int(BaseItem::TopLeft) << none << false << 5 << 1 << fdiag << 0;
    QTest::newRow("bottom-right corner")
        << int(BaseItem::BottomRight) << none << false << 5 << 2 << fdiag << 0;
    QTest::newRow("bottom-left corner") << int(BaseItem::BottomLeft) << none << false << 4 << 1 << bdiag << 0;
    QTest::newRow("top-right corner") << int(BaseItem::TopRight) << none << false << 4 << 2 << bdiag << 0;
    QTest::newRow("top edge") << int(BaseItem::TopMiddle) << none << false << 2 << 1 << ver << 0;
    QTest::newRow("bottom edge") << int(BaseItem::BottomMiddle) << none << false << 2 << 2 << ver << 0;
    // Half a pixel inside the border falls on the frame. That moves the table, takes side 0 and
    // shows the move picture unturned.
    QTest::newRow("frame ring") << -1 << QPointF(0.5, 10) << false << 1 << 0 << kMove << 0;
    QTest::newRow("column line") << -1 << QPointF(30, 10) << false << 7 << 2 << insideHor << 0;
    QTest::newRow("column line mirrored") << -1 << QPointF(60, 30) << true << 7 << 2 << insideHor << 0;
    QTest::newRow("row line") << -1 << QPointF(15, 20) << false << 6 << 2 << insideVer << 0;
    QTest::newRow("row line mirrored") << -1 << QPointF(75, 20) << true << 6 << 2 << insideVer << 0;
    // Inside a cell no picture is set, and the cursor is the plain arrow.
    QTest::newRow("inside a cell") << -1 << QPointF(15, 10) << false << 0 << 2 << QString()
                                   << int(Qt::ArrowCursor);
}

void TableHoverTest::hoverChoosesModeAndTurnedPicture()
{
    QFETCH(int, handle);
    QFETCH(QPointF, local);
    QFETCH(bool, mirrored);
    QFETCH(int, kind);
    QFETCH(int, side);
    QFETCH(QString, picture);
    QFETCH(int, shape);

    LabelFixture label;
    TableItem *table = turnedTable(label);
    table->setHormirror(mirrored);
    // Resting on the right handle first sets side 2, so each row shows whether the next hover
    // changes the side or keeps it.
    label.hover(LabelFixture::handleGrip(table, BaseItem::RightMiddle));
    QCOMPARE(table->interactionKind(), 3);
    QCOMPARE(table->handleSide(), 2);

    label.hover(handle >= 0 ? LabelFixture::handleGrip(table, handle) : onTable(table, local));
    QCOMPARE(table->interactionKind(), kind);
    QCOMPARE(table->handleSide(), side);
    const QCursor cursor = table->cursor();
    if (picture.isEmpty()) {
        QCOMPARE(int(cursor.shape()), shape);
        return;
    }
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    // The expected resize picture is turned by 120 degrees, the table's 30 plus the paper's 90.
    const QImage expected = picture == kMove ? QPixmap(kMove).toImage().convertToFormat(QImage::Format_ARGB32)
                                             : turned(picture, 120, mirrored);
    QVERIFY(!expected.isNull());
    QCOMPARE(pictureOf(cursor), expected);
    // The hot spot is the picture's centre, so a turned picture still points where the pointer is.
    QCOMPARE(cursor.hotSpot(), QPoint(expected.width() / 2, expected.height() / 2));
}

void TableHoverTest::lockedTableShowsTheLockAndKeepsItsMode()
{
    LabelFixture label;
    TableItem *table = turnedTable(label);
    label.hover(onTable(table, QPointF(30, 10)));
    QCOMPARE(table->interactionKind(), 7);
    // After locking, hovering the row line, which would otherwise give kind 6, keeps kind 7 and
    // shows the lock picture.
    table->setLock(true);
    label.hover(onTable(table, QPointF(15, 20)));
    QCOMPARE(table->interactionKind(), 7);
    QCOMPARE(pictureOf(table->cursor()), QPixmap(QStringLiteral(":/pcicon/cursor/mouse-lock.png"))
                                             .toImage()
                                             .convertToFormat(QImage::Format_ARGB32));
}

TESSRA_TEST(TableHoverTest)
#include "TableHoverTest.moc"
