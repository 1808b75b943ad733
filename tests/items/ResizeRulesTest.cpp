/*
 * Table-driven tests of planResize, which turns a ResizeRequest (item kind, dragged handle, drag
 * delta, shift, alignment, mirror, qrcodetype) into a ResizePlan of new size, position offset,
 * guarded flag and optional width or height questions. Every request starts from the 60 × 40 item
 * that request builds, so the expected numbers can be traced by hand. planResize returns false
 * when the handle does nothing for that kind and settings.
 */
#include "BaseItem.h"
#include "ResizePlan.h"
#include "TestRegistry.h"

#include <QTest>
#include <cmath>

// Lets ResizeRequest serve as a QTest column type and be read with QFETCH.
Q_DECLARE_METATYPE(ResizeRequest)

namespace {

// Fixed 60 × 40 starting size and alignment 4; only the kind, handle, delta and shift vary.
ResizeRequest request(int kind, int handle, QPointF local, bool shift = false)
{
    ResizeRequest r;
    r.itemtype = kind;
    r.handle = handle;
    r.local = local;
    r.w = 60;
    r.h = 40;
    r.shift = shift;
    r.alignment = 4;
    return r;
}

// Absolute tolerance of 1e-9, as values such as 66 × cos 30° are not exact in floating point.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

} // namespace

// The resize table of each item kind, for an item 60 × 40 pixels.
class ResizeRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void eachKindResizesByItsRule_data();
    void eachKindResizesByItsRule();
    void handlesThatDoNothing();
    void questionsBeforeAWidthOrHeightChange();
};

void ResizeRulesTest::eachKindResizesByItsRule_data()
{
    QTest::addColumn<ResizeRequest>("req");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("guarded");
    const double cos30 = std::cos(M_PI / 6);

    QTest::newRow("bottom-right") << request(3, BaseItem::BottomRight, {10, 5}) << QSizeF(70, 45)
                                  << QPointF(0, 0) << false;
    // Dragging the top-left corner grows the item up and left, so its position moves by the full
    // delta.
    QTest::newRow("top-left") << request(3, BaseItem::TopLeft, {-10, -5}) << QSizeF(70, 45)
                              << QPointF(-10, -5) << true;
    QTest::newRow("top-middle") << request(2, BaseItem::TopMiddle, {3, -5}) << QSizeF(60, 45)
                                << QPointF(0, -5) << true;
    QTest::newRow("rectangle shift top-left square")
        << request(2, BaseItem::TopLeft, {-10, -3}, true) << QSizeF(70, 70) << QPointF(-10, -30) << true;
    QTest::newRow("ellipse shift bottom-right square")
        << request(3, BaseItem::BottomRight, {10, 2}, true) << QSizeF(70, 70) << QPointF(0, 0) << false;
    QTest::newRow("rich text shift top-right square")
        << request(9, BaseItem::TopRight, {-20, 9}, true) << QSizeF(40, 40) << QPointF(0, 0) << true;
    QTest::newRow("rectangle edge ignores shift")
        << request(2, BaseItem::RightMiddle, {10, 9}, true) << QSizeF(70, 40) << QPointF(0, 0) << false;
    QTest::newRow("image corner in proportion")
        << request(6, BaseItem::TopRight, {15, -5}) << QSizeF(75, 50) << QPointF(0, -10) << true;
    QTest::newRow("image shift changes nothing")
        << request(6, BaseItem::TopRight, {15, -5}, true) << QSizeF(75, 50) << QPointF(0, -10) << true;
    QTest::newRow("icon bottom-right unguarded")
        << request(10, BaseItem::BottomRight, {-30, 0}) << QSizeF(30, 20) << QPointF(0, 0) << false;
    QTest::newRow("triangle shift equilateral") << request(4, BaseItem::BottomLeft, {-6, 0}, true)
                                                << QSizeF(66, 66 * cos30) << QPointF(-6, 0) << true;
    QTest::newRow("text fitted bottom-right")
        << request(5, BaseItem::BottomRight, {0, 6}) << QSizeF(69, 46) << QPointF(0, 0) << false;
    QTest::newRow("text fitted top-left height only")
        << request(5, BaseItem::TopLeft, {-6, -4}) << QSizeF(60, 44) << QPointF(-6, -4) << true;
    QTest::newRow("barcode shift keeps proportion")
        << request(7, BaseItem::BottomRight, {30, 0}, true) << QSizeF(90, 60) << QPointF(0, 0) << false;
    QTest::newRow("qr code always square")
        << request(8, BaseItem::BottomLeft, {-10, 30}) << QSizeF(70, 70) << QPointF(-10, 0) << true;

    ResizeRequest mirrored = request(3, BaseItem::LeftMiddle, {-10, 0});
    mirrored.mirror = true;
    // With the mirror on, dragging the left edge out by 10 shrinks the width to 50.
    QTest::newRow("mirrored left edge") << mirrored << QSizeF(50, 40) << QPointF(-10, 0) << true;
}

void ResizeRulesTest::eachKindResizesByItsRule()
{
    QFETCH(ResizeRequest, req);
    QFETCH(QSizeF, size);
    QFETCH(QPointF, offset);
    QFETCH(bool, guarded);
    ResizePlan plan;
    QVERIFY(planResize(req, plan));
    QVERIFY2(near(plan.size.width(), size.width()) && near(plan.size.height(), size.height()),
             qPrintable(QStringLiteral("%1 x %2").arg(plan.size.width()).arg(plan.size.height())));
    QVERIFY2(near(plan.offset.x(), offset.x()) && near(plan.offset.y(), offset.y()),
             qPrintable(QStringLiteral("%1, %2").arg(plan.offset.x()).arg(plan.offset.y())));
    QCOMPARE(plan.guarded, guarded);
}

void ResizeRulesTest::handlesThatDoNothing()
{
    ResizePlan plan;
    // Kind 11 has no resize rule for this handle, so planResize reports nothing to do.
    QVERIFY(!planResize(request(11, BaseItem::BottomRight, {10, 10}), plan));
    ResizeRequest text = request(5, BaseItem::BottomMiddle, {0, 10});
    // With alignment 0 the bottom edge of a text does nothing, unlike the default alignment 4.
    text.alignment = 0;
    QVERIFY(!planResize(text, plan));
    text.handle = BaseItem::RightMiddle;
    QVERIFY(planResize(text, plan)); // the side edges always work
}

void ResizeRulesTest::questionsBeforeAWidthOrHeightChange()
{
    ResizePlan corner;
    QVERIFY(planResize(request(7, BaseItem::TopLeft, {-4, -4}), corner));
    QVERIFY(corner.askWidth);
    // widthChange is the width lost: a −4 drag at the left corner gives 4, one of +4 at the left
    // edge gives −4.
    QVERIFY(corner.askWidthFirst); // before the minimum guard
    QCOMPARE(corner.widthChange, 4.0);

    ResizePlan edge;
    QVERIFY(planResize(request(7, BaseItem::LeftMiddle, {4, 0}), edge));
    QVERIFY(edge.askWidth);
    QVERIFY(!edge.askWidthFirst);
    QCOMPARE(edge.widthChange, -4.0);

    ResizePlan barcodeTop;
    QVERIFY(planResize(request(7, BaseItem::TopMiddle, {0, 4}), barcodeTop));
    QVERIFY(!barcodeTop.askWidth);
    QVERIFY(!barcodeTop.askHeight);

    ResizeRequest pdf417 = request(8, BaseItem::TopMiddle, {0, -6});
    // With this qrcodetype, kind 8 asks about the height; the top handle grows it by 6 and is
    // guarded.
    pdf417.qrcodetype = 55;
    ResizePlan top;
    QVERIFY(planResize(pdf417, top));
    QVERIFY(top.askHeight);
    QCOMPARE(top.heightChange, 6.0);
    QVERIFY(top.guarded);
}

TESSRA_TEST(ResizeRulesTest)
#include "ResizeRulesTest.moc"
