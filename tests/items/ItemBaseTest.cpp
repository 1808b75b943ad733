#include "BaseGraph.h"
#include "BaseItem.h"
#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "GraphicsScene.h"
#include "GroupItem.h"
#include "ItemProWidget.h"
#include "LabelFixture.h"
#include "LineItemProperty.h"
#include "MainWidget.h"
#include "PaperItem.h"
#include "RectItemProperty.h"
#include "RichTextItemProperty.h"
#include "TestRegistry.h"
#include "TextItemProperty.h"
#include "TriangleItemProperty.h"
#include "UnitConversion.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

namespace {

// An item of any kind number, for rules that depend on "itemtype" only.
class KindItem : public BaseItem
{
public:
    // Sets the kind at construction, so every rule keyed on itemtype applies from the start.
    KindItem(QGraphicsItem *parent, int kind) : BaseItem(parent) { setItemtype(kind); }
    // The pure virtual members are stubbed to do nothing, so BaseItem's own painting and rules can
    // run alone.
    void paintItem(QPainter *, QRectF) override {}
    void paintItemForPrint(QPainter *, QRectF, double) override {}
    QList<const char *> getSavedPropertyNames() const override { return {}; }
};

// Answers the width question as told, counting how often it was asked.
class RefusingItem : public KindItem
{
public:
    using KindItem::KindItem;
    // Returns the preset answer and counts each call, so a test can prove that widths are asked
    // about and heights are not.
    bool acceptWidthChange(double, double) override
    {
        ++asked;
        return accept;
    }
    bool accept = true;
    int asked = 0;
};

// A stroked figure of any kind number.
class StrokeItem : public BaseGraph
{
public:
    // Built on BaseGraph, so line width and its effect on size come into play; kind 1 is the line
    // kind in the shown records.
    StrokeItem(QGraphicsItem *parent, int kind) : BaseGraph(parent) { setItemtype(kind); }
    void paintItem(QPainter *, QRectF) override {}
    void paintItemForPrint(QPainter *, QRectF, double) override {}
    QList<const char *> getSavedPropertyNames() const override { return {}; }
};

// Gives the scene point of a resize handle's grip, so drags start exactly on the handle.
QPointF handleCentre(const BaseItem *item, int handle)
{
    return LabelFixture::handleGrip(item, handle);
}

} // namespace

class ItemBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesFromThePanelReachOnlySelectedItems();
    void panelLengthsArriveInMillimetres();
    void panelKeysWithTheirOwnRules();
    void widthChangeRefusedByTheItemIsDropped();
    void settersKeepTheMinimumAndStaySilentOnEqualValues();
    void bottomRightHandleShrinksNoFurtherThanTheMinimum();
    void topLeftHandleStopsAtTheMinimumWithoutMoving();
    void shiftKeepsACornerDragSquare();
    void oneDragIsOneUndoStep();
    void lockedItemsStayWhileTheSelectionIsDragged();
    void releaseWithoutMovingPushesNothing();
    void refusedWidthKeepsMeasuringFromTheLastAcceptedPosition();
    void rotationTurnsAboutTheCentre();
    void handlePointsDependOnTheKind_data();
    void handlePointsDependOnTheKind();
    void thickerStrokeGrowsASmallShape();
    void outsideFrameOnlyBeyondOnePixel();
    void recordsStartWithTheirDefaults();
    void groupListsItsNamesOnceInitialised();
    void sceneSelectsAndMainWindowDeselectsEveryItem();
    void pressAsksForTheRightsCheckOutsidePreview();
    void nothingMovesWhileTheViewRecentres();
    void paperIsCentredAndListsItsItemsDepthFirst();
    void hoverCursorTurnsWithThePaper();
    void lineStartsFollowTheDragAndItsUndo();
};

void ItemBaseTest::valuesFromThePanelReachOnlySelectedItems()
{
    LabelFixture fixture;
    EllipseItem *selected = fixture.addEllipse(QRectF(10, 10, 40, 30));
    EllipseItem *other = fixture.addEllipse(QRectF(60, 10, 40, 30));
    selected->setSelected(true);

    // Panel signals carry a property key and a value and are applied to the selected items only.
    // Lengths arrive in millimetres, so a width of 20 becomes px(20).
    emit fixture.panel()->intValueChanged("linetype", 3);
    emit fixture.panel()->boolValueChanged("lock", true);
    emit fixture.panel()->doubleValueChanged("w", 20.0);

    QCOMPARE(selected->linetype(), 3);
    QVERIFY(selected->lock());
    QCOMPARE(selected->w(), LabelFixture::px(20));
    QCOMPARE(other->linetype(), 0);
    QVERIFY(!other->lock());
    // The unselected ellipse keeps its 40 pixel width and its default values.
    QCOMPARE(other->w(), 40.0);

    selected->setSelected(false);
    // After deselection, the same signal no longer reaches the former item.
    emit fixture.panel()->intValueChanged("linetype", 1);
    QCOMPARE(selected->linetype(), 3);
}

void ItemBaseTest::panelLengthsArriveInMillimetres()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(10, 10, 40, 30));
    item->setSelected(true);
    emit fixture.panel()->doubleValueChanged("l", 5.0);
    emit fixture.panel()->doubleValueChanged("t", 2.0);
    // Both l and t convert from millimetres to pixels for the item position.
    QCOMPARE(item->pos(), QPointF(LabelFixture::px(5), LabelFixture::px(2)));

    // 0.1 mm is below the 1.4 mm that a 0.2 mm stroke needs.
    item->setLinewidth(0.2);
    emit fixture.panel()->doubleValueChanged("w", 0.1);
    QCOMPARE(item->w(), LabelFixture::px(1.4));
}

void ItemBaseTest::panelKeysWithTheirOwnRules()
{
    LabelFixture fixture;
    // Kind 5 is used as a plain item that carries the list and index properties below.
    KindItem *item = new KindItem(fixture.paper(), 5);
    // currentindex picks the list entry that the memory and repeat keys change.
    item->setProperty("currentindex", 1);
    item->setProperty("memorylist", QVariant::fromValue(QList<bool>{false, false}));
    item->setProperty("repeatlist", QVariant::fromValue(QList<int>{1, 1}));
    item->setSelected(true);

    // textalignment is stored under "alignment" and never under its own name, as checked below.
    emit fixture.panel()->intValueChanged("textalignment", 2);
    emit fixture.panel()->boolValueChanged("memory", true);
    emit fixture.panel()->intValueChanged("repeat", 5);
    emit fixture.panel()->intValueChanged("barcodetype", 7);
    // A 0.5 request is expected to leave the angle at 0.0, while 90 is expected to be stored as
    // 270.
    emit fixture.panel()->doubleValueChanged("lineAngle", 0.5);
    QCOMPARE(item->property("lineAngle").toDouble(), 0.0);
    emit fixture.panel()->doubleValueChanged("lineAngle", 90.0);

    QCOMPARE(item->property("alignment").toInt(), 2);
    QVERIFY(!item->property("textalignment").isValid());
    QCOMPARE(item->property("memorylist").value<QList<bool>>(), (QList<bool>{false, true}));
    QCOMPARE(item->property("repeatlist").value<QList<int>>(), (QList<int>{1, 5}));
    QCOMPARE(item->property("barcodetype").toInt(), 13); // the eighth symbology of the list
    QCOMPARE(item->property("lineAngle").toDouble(), 270.0);

    // An entry outside the list changes nothing.
    item->setProperty("currentindex", 4);
    emit fixture.panel()->intValueChanged("repeat", 9);
    QCOMPARE(item->property("repeatlist").value<QList<int>>(), (QList<int>{1, 5}));
}

void ItemBaseTest::widthChangeRefusedByTheItemIsDropped()
{
    LabelFixture fixture;
    // Kind 7 is asked about width changes; here the answer is set to refuse.
    auto *barcode = new RefusingItem(fixture.paper(), 7);
    barcode->setW(50);
    barcode->setH(30);
    barcode->setSelected(true);
    barcode->accept = false;
    emit fixture.panel()->doubleValueChanged("w", 30.0);
    emit fixture.panel()->doubleValueChanged("h", 20.0);
    QCOMPARE(barcode->w(), 50.0);
    QCOMPARE(barcode->h(), LabelFixture::px(20)); // heights are not asked about
    // Only the width request asked the item, once; the height was applied without asking.
    QCOMPARE(barcode->asked, 1);
}

void ItemBaseTest::settersKeepTheMinimumAndStaySilentOnEqualValues()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(0, 0, 40, 30));
    QSignalSpy widths(item, &BaseItem::wChanged);
    // Setting an equal value emits nothing.
    item->setW(40);
    QCOMPARE(widths.count(), 0);
    item->setW(1);
    // Values below the minimum are clamped to it, with one signal for the change.
    QCOMPARE(item->w(), item->getMinimumSize().width());
    QCOMPARE(widths.count(), 1);
    // With the default 0.5 mm stroke, the minimum is 2 * 0.5 + 1 = 2 mm.
    QCOMPARE(item->getMinimumSize().width(), LabelFixture::px(2 * 0.5 + 1));
}

void ItemBaseTest::bottomRightHandleShrinksNoFurtherThanTheMinimum()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(20, 20, 60, 40));
    item->setSelected(true);
    const QPointF corner = handleCentre(item, BaseItem::BottomRight);
    // Dragging 200 pixels past the opposite corner stops at the minimum, and the top-left stays at
    // (20, 20).
    fixture.drag(corner, corner + QPointF(-200, -200));
    QCOMPARE(item->w(), item->getMinimumSize().width());
    QCOMPARE(item->h(), item->getMinimumSize().height());
    QCOMPARE(item->pos(), QPointF(20, 20));
}

void ItemBaseTest::topLeftHandleStopsAtTheMinimumWithoutMoving()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(20, 20, 60, 60));
    item->setSelected(true);
    const QPointF corner = handleCentre(item, BaseItem::TopLeft);
    // Small steps reach just above the minimum; the steps past the opposite
    // corner are refused and leave the item where it stopped.
    fixture.hover(corner);
    fixture.press(corner);
    QPointF last = corner;
    // 40 diagonal steps of 2.5 pixels travel 100 pixels, well past the 60 pixel size. The last
    // accepted step leaves the width within 2.5 of the minimum.
    for (int i = 1; i <= 40; ++i) {
        last = corner + QPointF(2.5 * i, 2.5 * i);
        fixture.move(last);
    }
    fixture.release(last);
    const QSizeF minimum = item->getMinimumSize();
    QVERIFY(item->w() > minimum.width());
    QVERIFY(item->w() <= minimum.width() + 2.5);
    QCOMPARE(item->h(), item->w());
    // The bottom-right corner never moved.
    QCOMPARE(item->pos().x() + item->w(), 80.0);
    QCOMPARE(item->pos().y() + item->h(), 80.0);
}

void ItemBaseTest::shiftKeepsACornerDragSquare()
{
    LabelFixture fixture;
    EllipseItem *square = fixture.addEllipse(QRectF(20, 20, 60, 40));
    square->setSelected(true);
    const QPointF corner = handleCentre(square, BaseItem::BottomRight);
    // With Shift, a drag of (20, 5) keeps the shape square: the width becomes 80 and the height
    // follows to 80, not 45.
    fixture.drag(corner, corner + QPointF(20, 5), 4, Qt::ShiftModifier);
    QCOMPARE(square->w(), 80.0);
    QCOMPARE(square->h(), 80.0);

    EllipseItem *free = fixture.addEllipse(QRectF(20, 120, 60, 40));
    square->setSelected(false);
    free->setSelected(true);
    const QPointF freeCorner = handleCentre(free, BaseItem::BottomRight);
    // Without Shift, each axis follows the mouse: 60 + 20 = 80 and 40 + 5 = 45.
    fixture.drag(freeCorner, freeCorner + QPointF(20, 5));
    QCOMPARE(free->w(), 80.0);
    QCOMPARE(free->h(), 45.0);
}

void ItemBaseTest::oneDragIsOneUndoStep()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(20, 20, 60, 40));
    const QPointF start = item->sceneBoundingRect().center();
    // A move in 6 steps still ends as one undo entry holding the start and end positions.
    fixture.drag(start, start + QPointF(30, 12), 6);
    QCOMPARE(item->pos(), QPointF(50, 32));
    QUndoStack *stack = fixture.scene()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(item->pos(), QPointF(20, 20));
    stack->redo();
    QCOMPARE(item->pos(), QPointF(50, 32));
}

void ItemBaseTest::lockedItemsStayWhileTheSelectionIsDragged()
{
    LabelFixture fixture;
    EllipseItem *free = fixture.addEllipse(QRectF(20, 20, 60, 40));
    EllipseItem *locked = fixture.addEllipse(QRectF(120, 20, 60, 40));
    locked->setLock(true);
    free->setSelected(true);
    locked->setSelected(true);

    const QPointF start = free->sceneBoundingRect().center();
    // Only the unlocked item follows: (20, 20) plus (25, 10) gives (45, 30).
    fixture.drag(start, start + QPointF(25, 10));
    QCOMPARE(free->pos(), QPointF(45, 30));
    QCOMPARE(locked->pos(), QPointF(120, 20));

    QUndoStack *stack = fixture.scene()->undoStack();
    // Undo and redo touch only the item that moved.
    stack->undo();
    QCOMPARE(free->pos(), QPointF(20, 20));
    QCOMPARE(locked->pos(), QPointF(120, 20));
    stack->redo();
    QCOMPARE(free->pos(), QPointF(45, 30));
    QCOMPARE(locked->pos(), QPointF(120, 20));

    // Dragging the locked item itself moves nothing at all.
    const QPointF lockedCentre = locked->sceneBoundingRect().center();
    fixture.drag(lockedCentre, lockedCentre + QPointF(30, 30));
    QCOMPARE(locked->pos(), QPointF(120, 20));
    QCOMPARE(free->pos(), QPointF(45, 30));
}

void ItemBaseTest::releaseWithoutMovingPushesNothing()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(20, 20, 60, 40));
    const QPointF centre = item->sceneBoundingRect().center();
    fixture.hover(centre);
    fixture.press(centre);
    // A click selects the item, but with no movement no undo command is pushed.
    fixture.release(centre);
    QVERIFY(item->isSelected());
    QCOMPARE(fixture.scene()->undoStack()->count(), 0);
}

void ItemBaseTest::refusedWidthKeepsMeasuringFromTheLastAcceptedPosition()
{
    LabelFixture fixture;
    // Kind 7 again, so every width step of the drag asks acceptWidthChange.
    auto *barcode = new RefusingItem(fixture.paper(), 7);
    barcode->setPos(20, 20);
    barcode->setW(60);
    barcode->setH(30);
    barcode->setSelected(true);
    const QPointF edge = handleCentre(barcode, BaseItem::RightMiddle);
    fixture.hover(edge);
    fixture.press(edge);
    // Refusal is switched on after the press, so the press position stays the reference point.
    barcode->accept = false;
    fixture.move(edge + QPointF(4, 0));
    fixture.move(edge + QPointF(7, 0));
    QCOMPARE(barcode->w(), 60.0);
    barcode->accept = true;
    fixture.move(edge + QPointF(10, 0));
    fixture.release(edge + QPointF(10, 0));
    // The accepted step is measured from the press, not from the refused moves.
    QCOMPARE(barcode->w(), 70.0);
}

void ItemBaseTest::rotationTurnsAboutTheCentre()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(20, 30, 60, 40));
    const QPointF centre = item->sceneBoundingRect().center();
    // setItemRotation turns about the item centre, so the scene centre stays within 1e-9.
    item->setItemRotation(90);
    QCOMPARE(item->rotation(), 90.0);
    QVERIFY((item->sceneBoundingRect().center() - centre).manhattanLength() < 1e-9);
    // At 90 degrees the 60x40 bounding box becomes 40x60.
    QCOMPARE(item->sceneBoundingRect().size(), QSizeF(40, 60));
    item->setItemRotation(45);
    QVERIFY((item->sceneBoundingRect().center() - centre).manhattanLength() < 1e-9);
}

void ItemBaseTest::handlePointsDependOnTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("qrcodetype");
    QTest::addColumn<QList<int>>("handles");
    // The handle order used as indices into getResizeHandleRects.
    const QList<int> all{BaseItem::TopLeft,    BaseItem::BottomRight, BaseItem::BottomLeft,
                         BaseItem::TopRight,   BaseItem::TopMiddle,   BaseItem::BottomMiddle,
                         BaseItem::LeftMiddle, BaseItem::RightMiddle};
    QTest::newRow("line") << 1 << 0 << QList<int>{BaseItem::LeftMiddle, BaseItem::RightMiddle};
    QTest::newRow("triangle") << 4 << 0
                              << QList<int>{BaseItem::BottomRight, BaseItem::BottomLeft, BaseItem::TopMiddle,
                                            BaseItem::BottomMiddle};
    // The 58 and 55 values are the qrcodetype values the test sets for its qr code and pdf417
    // rows.
    QTest::newRow("qr code") << 8 << 58
                             << QList<int>{BaseItem::TopLeft, BaseItem::BottomRight, BaseItem::BottomLeft,
                                           BaseItem::TopRight};
    QTest::newRow("pdf417") << 8 << 55 << all;
    QTest::newRow("ellipse") << 3 << 0 << all;
}

void ItemBaseTest::handlePointsDependOnTheKind()
{
    QFETCH(int, kind);
    QFETCH(int, qrcodetype);
    QFETCH(QList<int>, handles);
    LabelFixture fixture;
    KindItem item(fixture.paper(), kind);
    item.setProperty("qrcodetype", qrcodetype);
    item.setW(60);
    item.setH(40);
    const QVector<QRectF> rects = item.getResizeHandleRects();
    const QPolygonF points = item.getResizeHandlePoints();
    QCOMPARE(points.size(), handles.size());
    // Points must match the listed handles in order, each one at the centre of that handle's
    // rectangle.
    for (int i = 0; i < handles.size(); ++i)
        QCOMPARE(points.at(i), rects.at(handles.at(i)).center());
}

void ItemBaseTest::thickerStrokeGrowsASmallShape()
{
    LabelFixture fixture;
    // The 2 mm square is above the 1.4 mm minimum for 0.2 mm stroke.
    EllipseItem *item = fixture.addEllipse(QRectF(0, 0, LabelFixture::px(2), LabelFixture::px(2)));
    item->setLinewidth(0.2);
    item->setW(LabelFixture::px(2));
    item->setH(LabelFixture::px(2));
    // A 1.0 mm stroke raises the minimum to 2 * 1 + 1 = 3 mm, so the shape grows to 3 mm on both
    // sides.
    item->setLinewidth(1.0);
    QCOMPARE(item->w(), LabelFixture::px(3));
    QCOMPARE(item->h(), LabelFixture::px(3));
    // A thinner stroke lowers the minimum but does not shrink the shape back.
    item->setLinewidth(0.2);
    QCOMPARE(item->w(), LabelFixture::px(3));

    StrokeItem line(fixture.paper(), 1);
    line.setW(10);
    line.setH(10);
    line.setLinewidth(2.0);
    // The line kind is not grown by a thicker stroke.
    QCOMPARE(line.w(), 10.0);
    QCOMPARE(line.h(), 10.0);
    QSignalSpy widths(&line, &BaseGraph::linewidthChanged);
    // An equal line width emits no linewidthChanged.
    line.setLinewidth(2.0);
    QCOMPARE(widths.count(), 0);
}

void ItemBaseTest::outsideFrameOnlyBeyondOnePixel()
{
    LabelFixture fixture;
    const QRectF paper = fixture.paper()->boundingRect();
    auto redPixels = [&](BaseItem *item) {
        // A 20 pixel margin on every side captures ink drawn past the paper's edges.
        QImage image(paper.size().toSize() + QSize(40, 40), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The paper's top-left maps to (20, 20), and then the item's scene transform is applied,
        // as in the scene.
        painter.translate(-paper.topLeft() + QPointF(20, 20));
        painter.setTransform(item->sceneTransform(), true);
        item->paint(&painter, nullptr, nullptr);
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(0xff, 0x23, 0x00))
                    ++count;
        return count;
    };
    KindItem inside(fixture.paper(), 2);
    inside.setW(40);
    inside.setH(30);
    // A position of x = -1 is within the allowed pixel and gives no warning; -2 does.
    inside.setPos(-1, 10);
    QCOMPARE(redPixels(&inside), 0);
    inside.setPos(-2, 10);
    QVERIFY(redPixels(&inside) > 0);
    // With the warning switched off, an item outside the paper draws no warning colour.
    inside.setOutOfPaperWarning(false);
    QCOMPARE(redPixels(&inside), 0);
}

void ItemBaseTest::recordsStartWithTheirDefaults()
{
    QCOMPARE(LineItemProperty().itemtype, 1);
    QCOMPARE(RectItemProperty().itemtype, 2);
    QCOMPARE(EllipseItemProperty().itemtype, 3);
    QCOMPARE(TriangleItemProperty().itemtype, 4);
    QCOMPARE(RichTextItemProperty().itemtype, 9);
    for (double width : {LineItemProperty().linewidth, RectItemProperty().linewidth,
                         EllipseItemProperty().linewidth, TriangleItemProperty().linewidth})
        QCOMPARE(width, 0.5);
    QCOMPARE(EllipseItemProperty().pattern, 0);

    const TextItemProperty text;
    QCOMPARE(text.fontsize, 9.0);
    QCOMPARE(text.dateformatlist, QList<int>{3});
    QCOMPARE(text.alignment, 4);
    QCOMPARE(text.textlist, QStringList{QString()});
    // Changing the copy's text list must leave the original's list unchanged.
    TextItemProperty copy = text;
    copy.textlist[0] = QStringLiteral("changed");
    QCOMPARE(text.textlist, QStringList{QString()});

    LabelFixture fixture;
    EllipseItem *item = new EllipseItem(fixture.paper());
    // A default record sets zero width and height with no minimum clamp applied, along with
    // pattern 0 and rotation 0.
    item->initProperty(EllipseItemProperty());
    QCOMPARE(item->w(), 0.0);
    QCOMPARE(item->h(), 0.0);
    QCOMPARE(item->pattern(), 0);
    QCOMPARE(item->rotation(), 0.0);
}

void ItemBaseTest::groupListsItsNamesOnceInitialised()
{
    LabelFixture fixture;
    auto *group = new GroupItem(fixture.paper());
    // Before initProperty the group reports no saved names.
    QVERIFY(group->getSavedPropertyNames().isEmpty());
    GroupItemProperty record;
    record.l = 10;
    record.t = 5;
    record.w = 80;
    record.h = 60;
    group->initProperty(record);
    QList<QByteArray> names;
    for (const char *name : group->getSavedPropertyNames())
        names.append(name);
    QCOMPARE(names, (QList<QByteArray>{"itemtype", "l", "t", "w", "h", "lock", "zvalue", "rotate"}));
    QCOMPARE(group->itemtype(), 11);
    // A group accepts both width and height requests, and adjustSizeToText leaves its 80x60 size.
    QVERIFY(group->acceptWidthChange(80, 10));
    QVERIFY(group->acceptHeightChange(60, 10));
    group->adjustSizeToText();
    QCOMPARE(QSizeF(group->w(), group->h()), QSizeF(80, 60));

    // No handle resizes a group; it only moves.
    group->setSelected(true);
    const QPointF corner = handleCentre(group, BaseItem::BottomRight);
    // A drag from the bottom-right handle is expected to leave the size at 80x60.
    fixture.drag(corner, corner + QPointF(20, 20));
    QCOMPARE(QSizeF(group->w(), group->h()), QSizeF(80, 60));
}

void ItemBaseTest::sceneSelectsAndMainWindowDeselectsEveryItem()
{
    LabelFixture fixture;
    EllipseItem *first = fixture.addEllipse(QRectF(10, 10, 40, 30));
    EllipseItem *second = fixture.addEllipse(QRectF(60, 10, 40, 30));
    // selectItemSignal selects every item, and the main widget's cancelItemSelected clears them
    // all.
    emit fixture.scene()->selectItemSignal();
    QVERIFY(first->isSelected() && second->isSelected());
    emit fixture.mainWidget()->cancelItemSelected();
    QVERIFY(!first->isSelected() && !second->isSelected());
}

void ItemBaseTest::pressAsksForTheRightsCheckOutsidePreview()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(10, 10, 40, 30));
    QSignalSpy checks(fixture.scene(), &GraphicsScene::checkAuthoritySignal);
    const QPointF centre = item->sceneBoundingRect().center();
    fixture.press(centre);
    fixture.release(centre);
    // One press outside preview emits checkAuthoritySignal once.
    QCOMPARE(checks.count(), 1);
    // With isPreview set on the paper, a press emits no further signal.
    fixture.paper()->setProperty("isPreview", true);
    fixture.press(centre);
    fixture.release(centre);
    QCOMPARE(checks.count(), 1);
}

void ItemBaseTest::nothingMovesWhileTheViewRecentres()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(10, 10, 40, 30));
    // While viewCentering is set, a drag neither moves the item nor pushes an undo entry; the flag
    // is cleared again at the end.
    fixture.mainWidget()->viewCentering = true;
    const QPointF centre = item->sceneBoundingRect().center();
    fixture.drag(centre, centre + QPointF(20, 20));
    QCOMPARE(item->pos(), QPointF(10, 10));
    QCOMPARE(fixture.scene()->undoStack()->count(), 0);
    fixture.mainWidget()->viewCentering = false;
}

void ItemBaseTest::paperIsCentredAndListsItsItemsDepthFirst()
{
    PaperItem bare;
    const QRect screen = UnitConversion::getScreenRect();
    // A paper with no size has a zero-sized rectangle at the screen centre.
    QCOMPARE(bare.boundingRect(), QRectF(screen.width() / 2.0, screen.height() / 2.0, 0, 0));

    LabelFixture fixture;
    const QRectF paper = fixture.paper()->boundingRect();
    // The fixture's paper is 40x30 mm and centred on the screen.
    QCOMPARE(paper.size(), QSizeF(LabelFixture::px(40), LabelFixture::px(30)));
    QCOMPARE(paper.center(), QPointF(screen.width() / 2.0, screen.height() / 2.0));

    auto *group = new GroupItem(fixture.paper());
    EllipseItem *loose = fixture.addEllipse(QRectF(0, 0, 10, 10));
    EllipseItem *inGroup = fixture.addEllipse(QRectF(0, 0, 10, 10), group);
    const QList<QGraphicsItem *> all = fixture.paper()->getAllChildItems();
    // The expected order lists the paper's direct children in creation order, then the group's
    // member.
    QCOMPARE(all, (QList<QGraphicsItem *>{group, loose, inGroup}));
}

void ItemBaseTest::hoverCursorTurnsWithThePaper()
{
    LabelFixture fixture;
    EllipseItem *item = fixture.addEllipse(QRectF(20, 20, 60, 40));
    auto picture = [](const QCursor &cursor) {
        return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QPixmap horizontal(QStringLiteral(":/pcicon/cursor/cursorHor.png"));
    QVERIFY(!horizontal.isNull());

    fixture.hover(LabelFixture::handleGrip(item, BaseItem::LeftMiddle));
    // The left middle handle shows the horizontal cursor picture.
    QCOMPARE(picture(item->cursor()), horizontal.toImage().convertToFormat(QImage::Format_ARGB32));

    fixture.paper()->setRotate(90);
    // Hovering the centre first makes the next hover over the handle a fresh change, so the cursor
    // is chosen again for the turned paper.
    fixture.hover(item->sceneBoundingRect().center());
    fixture.hover(LabelFixture::handleGrip(item, BaseItem::LeftMiddle));
    // On a paper turned 90 degrees, the handle cursor is the horizontal picture turned 90 degrees.
    const QPixmap turned = horizontal.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    QCOMPARE(picture(item->cursor()), turned.toImage().convertToFormat(QImage::Format_ARGB32));

    // A locked item shows the lock cursor instead of a move cursor.
    item->setLock(true);
    fixture.hover(item->sceneBoundingRect().center());
    QCOMPARE(picture(item->cursor()), QPixmap(QStringLiteral(":/pcicon/cursor/mouse-lock.png"))
                                          .toImage()
                                          .convertToFormat(QImage::Format_ARGB32));
}

void ItemBaseTest::lineStartsFollowTheDragAndItsUndo()
{
    LabelFixture fixture;
    auto *line = new KindItem(fixture.paper(), 1);
    line->setPos(10, 10);
    line->setW(40);
    line->setH(10);
    // lineStartX and lineStartY are stored values that the drag must shift by the same offset as
    // the position.
    line->setProperty("lineStartX", 5.0);
    line->setProperty("lineStartY", 6.0);
    auto *group = new GroupItem(fixture.paper());
    GroupItemProperty record;
    record.l = 10;
    record.t = 60;
    record.w = 50;
    record.h = 30;
    // The group holds a line-kind member whose start point is moved with the group.
    group->initProperty(record);
    auto *member = new KindItem(group, 1);
    member->setW(20);
    member->setH(10);
    member->setProperty("lineStartX", 1.0);
    member->setProperty("lineStartY", 2.0);
    line->setSelected(true);
    group->setSelected(true);

    const QPointF start = line->sceneBoundingRect().center();
    // A drag of (10, 4) moves the line to (20, 14), its start from (5, 6) to (15, 10), the group
    // to (20, 64) and the member's start x from 1 to 11.
    fixture.drag(start, start + QPointF(10, 4));
    QCOMPARE(line->pos(), QPointF(20, 14));
    QCOMPARE(line->property("lineStartX").toDouble(), 15.0);
    QCOMPARE(line->property("lineStartY").toDouble(), 10.0);
    QCOMPARE(group->pos(), QPointF(20, 64));
    QCOMPARE(member->property("lineStartX").toDouble(), 11.0);

    // A single undo restores positions and start points of both the loose line and the grouped
    // member.
    fixture.scene()->undoStack()->undo();
    QCOMPARE(line->pos(), QPointF(10, 10));
    QCOMPARE(line->property("lineStartX").toDouble(), 5.0);
    QCOMPARE(line->property("lineStartY").toDouble(), 6.0);
    QCOMPARE(group->pos(), QPointF(10, 60));
    QCOMPARE(member->property("lineStartX").toDouble(), 1.0);
    QCOMPARE(member->property("lineStartY").toDouble(), 2.0);
}

TESSRA_TEST(ItemBaseTest)
#include "ItemBaseTest.moc"
