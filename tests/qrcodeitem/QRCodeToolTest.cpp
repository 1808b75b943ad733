/*
 * Checks the 2D-code creation tool on a 60 mm wide paper: each test clicks once in create mode and
 * looks at the code the click added. The global current2DCodeType picks which symbology a click
 * draws. Both init and cleanup reset it to QRCodeItem::kQRCode, so a test that changes it does not
 * carry over into the next one.
 */
#include "GraphicsScene.h"
#include "QRCodeFixture.h"
#include "QRCodeItemFactory.h"
#include "TestRegistry.h"

#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {

// Keeps only the paper's children that are QRCodeItem objects. A plain graphics item has no
// QObject side, so toGraphicsObject gives null and the cast skips it.
QList<QRCodeItem *> codesOn(const PaperItem *paper)
{
    QList<QRCodeItem *> codes;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *code = qobject_cast<QRCodeItem *>(item->toGraphicsObject()))
            codes.append(code);
    return codes;
}

} // namespace

class QRCodeToolTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

    QRCodeItem *click(const QPointF &onPaper)
    {
        // The item type and create mode are both set before the press, because the press and
        // release at one point together make the click.
        m_label->scene()->setCreateItemType(8);
        m_label->scene()->setOperateMode(GraphicsScene::CreateMode);
        const QPointF point = m_label->onPaper(onPaper);
        m_label->press(point);
        m_label->release(point);
        const QList<QRCodeItem *> codes = codesOn(m_label->paper());
        // Returns the last QR code in the paper's child list, or nullptr when the click made none,
        // which is why callers QVERIFY the result first.
        return codes.isEmpty() ? nullptr : codes.last();
    }

private slots:
    void init()
    {
        current2DCodeType = QRCodeItem::kQRCode;
        m_label = std::make_unique<LabelFixture>();
        m_label->paper()->setW(60);
    }
    void cleanup()
    {
        m_label.reset();
        current2DCodeType = QRCodeItem::kQRCode;
    }

    void aClickMakesASampleQRCodeOfTheDefaultSize()
    {
        QRCodeItem *item = click(QPointF(10, 8));
        QVERIFY(item);
        QCOMPARE(item->qrcodetype(), 58);
        QCOMPARE(item->textlist(), QStringList({"12345678"}));
        QCOMPARE(item->symbolVersion(), 0);
        QCOMPARE(item->pos(), QPointF(10, 8));
        QVERIFY(item->isSelected());
        QCOMPARE(item->density(), QStringLiteral("1.00101"));
        QCOMPARE(item->w(), 21 * UnitConversion::mmToPixel(1.00101, LabelFixture::kDpi));
        QCOMPARE(item->h(), item->w());
        // Creating the code is a single undo step, and undoing it takes the item out of its scene.
        QCOMPARE(m_label->scene()->undoStack()->count(), 1);
        m_label->scene()->undoStack()->undo();
        QVERIFY(!item->scene());
    }

    void thePickedSymbologyIsDrawn_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("PDF417") << 55;
        QTest::newRow("Data Matrix") << 71;
        QTest::newRow("Han Xin") << 116;
    }

    void thePickedSymbologyIsDrawn()
    {
        QFETCH(int, type);
        current2DCodeType = type;
        QRCodeItem *item = click(QPointF(4, 4));
        QVERIFY(item);
        QCOMPARE(item->qrcodetype(), type);
        QCOMPARE(item->textlist(), QStringList({"12345678"}));
        QVERIFY(item->isContentValid());
        QVERIFY(item->w() > 0 && item->h() > 0);
    }

    void theNewCodeLiesOnTopAndTurnsWithThePaper()
    {
        m_label->addEllipse(QRectF(0, 0, 10, 10));
        m_label->addEllipse(QRectF(5, 5, 10, 10));
        m_label->paper()->setRotate(90);
        QRCodeItem *item = click(QPointF(20, 20));
        // Two ellipses are already on the paper, so the new code's z value of 3 puts it above
        // both. With the paper turned 90 degrees, the code reports a rotation of 270.
        QCOMPARE(int(item->zValue()), 3);
        QCOMPARE(item->rotation(), 270.0);
    }
};

TESSRA_TEST(QRCodeToolTest)
#include "QRCodeToolTest.moc"
