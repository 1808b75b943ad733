/*
 * Drives the barcode creation tool through scene mouse events and checks the item it makes, and
 * separately tests the "More" dialog that picks a symbology. click arms the tool, presses and
 * releases on the paper, and returns the newest barcode among the paper's children. The symbology
 * drawn comes from the global currentBarcodeType, which init and cleanup reset to 20 so that one
 * test's choice does not leak into the next.
 */
#include "BarcodeFixture.h"
#include "BarcodeItemFactory.h"
#include "DlgMoreType.h"
#include "GraphicsScene.h"
#include "TestRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <cmath>
#include <memory>

namespace {

// Collects the barcode items among the paper's direct children, in childItems order; other
// graphics items are skipped.
QList<BarcodeItem *> barcodesOn(const PaperItem *paper)
{
    QList<BarcodeItem *> barcodes;
    for (QGraphicsItem *item : paper->childItems())
        if (auto *barcode = qobject_cast<BarcodeItem *>(item->toGraphicsObject()))
            barcodes.append(barcode);
    return barcodes;
}

// Create item type 7 selects the barcode tool; the scene must be in CreateMode for a press to
// create an item.
void startBarcodeTool(GraphicsScene *scene)
{
    scene->setCreateItemType(7);
    scene->setOperateMode(GraphicsScene::CreateMode);
}

} // namespace

class BarcodeToolTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_label;

    // Positions are in paper coordinates, mapped to scene points by onPaper. A release point with
    // negative x means a plain click released at the press point; otherwise the mouse moves to the
    // release point first. Returns nullptr when no barcode exists.
    BarcodeItem *click(const QPointF &onPaper, const QPointF &releaseOnPaper = QPointF(-1, -1))
    {
        startBarcodeTool(m_label->scene());
        const QPointF press = m_label->onPaper(onPaper);
        m_label->press(press);
        if (releaseOnPaper.x() >= 0) {
            m_label->move(m_label->onPaper(releaseOnPaper));
            m_label->release(m_label->onPaper(releaseOnPaper));
        } else {
            m_label->release(press);
        }
        const QList<BarcodeItem *> barcodes = barcodesOn(m_label->paper());
        return barcodes.isEmpty() ? nullptr : barcodes.last();
    }

private slots:
    void init()
    {
        currentBarcodeType = 20;
        m_label = std::make_unique<LabelFixture>();
    }
    void cleanup()
    {
        m_label.reset();
        currentBarcodeType = 20;
    }

    void newBarcodeIsCode128WithItsSample()
    {
        BarcodeItem *item = click(QPointF(10, 8));
        QVERIFY(item);
        QCOMPARE(item->barcodetype(), 20);
        QCOMPARE(item->textlist(), QStringList({"12345678"}));
        QCOMPARE(item->pos(), QPointF(10, 8));
        QVERIFY(item->isSelected());
        QVERIFY(item->firstcreate());
        QCOMPARE(item->density(), QStringLiteral("0.25019"));
        // 79 modules of 0.25019 mm, Code 128's count for "12345678".
        QVERIFY(qAbs(item->w() - UnitConversion::mmToPixel(79 * 0.25019, LabelFixture::kDpi)) < 1e-3);
        QCOMPARE(item->h(), LabelFixture::px(10));
    }

    void pickedSymbologyIsDrawnNext()
    {
        currentBarcodeType = 13;
        BarcodeItem *item = click(QPointF(4, 4));
        QVERIFY(item);
        QCOMPARE(item->barcodetype(), 13);
        // The EAN-13 sample is given its check digit 8.
        QCOMPARE(item->checkedText(), QStringLiteral("1234567890128"));
        QVERIFY(item->isContentValid());
    }

    void newBarcodeLiesOnTopOfTheOthers()
    {
        m_label->addEllipse(QRectF(0, 0, 10, 10));
        m_label->addEllipse(QRectF(5, 5, 10, 10));
        m_label->addEllipse(QRectF(9, 9, 10, 10));
        BarcodeItem *item = click(QPointF(20, 20));
        // Three ellipses come first, so the new barcode gets z value 4 and lies above them.
        QCOMPARE(int(item->zValue()), 4);
    }

    void dragDoesNotSizeTheNewBarcode()
    {
        BarcodeItem *clicked = click(QPointF(2, 2));
        const QSizeF size(clicked->w(), clicked->h());
        // Pressing at (2, 40) and releasing at (120, 100) still gives the same size as a plain
        // click.
        BarcodeItem *dragged = click(QPointF(2, 40), QPointF(120, 100));
        QVERIFY(dragged != clicked);
        QCOMPARE(QSizeF(dragged->w(), dragged->h()), size);
    }

    void creationIsOneUndoStep()
    {
        BarcodeItem *item = click(QPointF(5, 5));
        QVERIFY(item);
        // Creating the item is one undo command: one undo removes it and one redo brings it back.
        QCOMPARE(m_label->scene()->undoStack()->count(), 1);
        m_label->scene()->undoStack()->undo();
        QVERIFY(barcodesOn(m_label->paper()).isEmpty());
        m_label->scene()->undoStack()->redo();
        QCOMPARE(barcodesOn(m_label->paper()).size(), 1);
    }

    void onATurnedPaperTheBarcodeTurnsBack()
    {
        m_label->paper()->setRotate(90);
        BarcodeItem *item = click(QPointF(30, 30));
        // On paper turned 90°, the new item turns 270°.
        QCOMPARE(item->rotation(), 270.0);
        // Turned about its centre, then shifted by half the difference and half the sum of its sides.
        BarcodeItem plain(m_label->paper());
        BarcodeItemProperty property;
        property.l = 30;
        property.t = 30;
        plain.initProperty(property);
        plain.setW(item->w());
        plain.setH(item->h());
        plain.setItemRotation(270);
        const QPointF expected =
            plain.pos() + QPointF((item->h() - item->w()) * 0.5, -(item->h() + item->w()) * 0.5);
        QVERIFY(std::hypot(item->pos().x() - expected.x(), item->pos().y() - expected.y()) < 1e-6);
    }
};
TESSRA_TEST(BarcodeToolTest)

// The "More" dialog offers every 1-D symbology and hands back the chosen id.
class SymbologyPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryOneDimensionalSymbology()
    {
        DlgMoreType dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("More"));
        QListWidget *list = dialog.typeList();
        // 24 entries, with Code128 first and preselected and GS1 RSS last.
        QCOMPARE(list->count(), 24);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Code128"));
        QCOMPARE(list->item(23)->text(), QStringLiteral("GS1 RSS"));
        QCOMPARE(list->currentRow(), 0);
    }

    void confirmEmitsTheChosenId_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        // An empty name leaves the selection untouched, so the first entry's id, 20, is emitted.
        QTest::newRow("first, untouched") << "" << 20;
        QTest::newRow("Ean-13+5") << "Ean-13+5" << 541;
        QTest::newRow("Ean-8") << "Ean-8" << 60000;
        QTest::newRow("Interleaved 2 of 5") << "Interleaved 2 of 5" << 3;
        QTest::newRow("GS1 RSS") << "GS1 RSS" << 29;
    }

    void confirmEmitsTheChosenId()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        DlgMoreType dialog;
        QSignalSpy codes(&dialog, &DlgMoreType::currentCode);
        if (!name.isEmpty()) {
            const QList<QListWidgetItem *> found = dialog.typeList()->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            dialog.typeList()->setCurrentItem(found.first());
        }
        dialog.show();
        // Confirm must emit currentCode exactly once with the id, then hide the dialog.
        QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes.first().first().toInt(), id);
        QVERIFY(!dialog.isVisible());
    }

    void cancelEmitsNothing()
    {
        DlgMoreType dialog;
        QSignalSpy codes(&dialog, &DlgMoreType::currentCode);
        // Cancel after choosing row 8 emits nothing and hides the dialog.
        dialog.typeList()->setCurrentRow(8);
        dialog.show();
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(codes.size(), 0);
        QVERIFY(!dialog.isVisible());
    }
};
TESSRA_TEST(SymbologyPickerTest)

#include "BarcodeToolTest.moc"
