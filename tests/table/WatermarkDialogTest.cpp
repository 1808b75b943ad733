#include "CustomWatermarkDialog.h"
#include "GraphicsScene.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "TestRegistry.h"
#include "WatermarkItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <memory>

namespace {

QList<WatermarkItem *> watermarksOf(const CustomWatermarkDialog *dialog)
{
    QList<WatermarkItem *> items;
    for (QGraphicsItem *item : dialog->previewScene()->getPaperItem()->childItems())
        if (auto *watermark = qobject_cast<WatermarkItem *>(item->toGraphicsObject()))
            items.append(watermark);
    return items;
}

CustomWatermarkDialog *openDialog()
{
    auto *dialog = new CustomWatermarkDialog;
    PaperProperty paper;
    paper.dpi = 96;
    paper.fontdpi = 96;
    dialog->setPreviewPaper(paper);
    WatermarkProperty property;
    property.text = QStringLiteral("Tessra");
    dialog->setWatermarkProperty(property);
    return dialog;
}

} // namespace

class WatermarkDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheRecordAndOneCentredWatermark();
    void transparencyAndDirectionKeepTheItems();
    void tilingAndTextRebuildTheItems();
    void okHandsOutTheEditedCopy();
    void textIsAtMostTenCharacters();
};

void WatermarkDialogTest::showsTheRecordAndOneCentredWatermark()
{
    std::unique_ptr<CustomWatermarkDialog> dialog(openDialog());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("watermarkTextLineEdit"))->text(),
             QStringLiteral("Tessra"));
    QCOMPARE(dialog->findChild<QSlider *>(QStringLiteral("transparentSlider"))->value(), 24);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("directionLabelText"))->text(),
             QStringLiteral("330°"));
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("noRadioButton"))->isChecked());
    QCOMPARE(watermarksOf(dialog.get()).size(), 1);
    QCOMPARE(dialog->previewScene()->getPaperItem()->property("isPreview").toInt(), 1);
}

void WatermarkDialogTest::transparencyAndDirectionKeepTheItems()
{
    std::unique_ptr<CustomWatermarkDialog> dialog(openDialog());
    const QPointer<WatermarkItem> item = watermarksOf(dialog.get()).value(0);
    const QPointF position = item->pos();
    dialog->findChild<QSlider *>(QStringLiteral("transparentSlider"))->setValue(0);
    dialog->findChild<QSlider *>(QStringLiteral("directionSlider"))->setValue(45);
    QVERIFY(item);
    QCOMPARE(watermarksOf(dialog.get()), QList<WatermarkItem *>{item.data()});
    QCOMPARE(item->pos(), position);
    QCOMPARE(item->alpha(), 0);
    QCOMPARE(item->penColor().alpha(), 0);
    QCOMPARE(item->rotation(), 45.0);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("transparentLabelText"))->text(),
             QStringLiteral("0%"));
}

void WatermarkDialogTest::tilingAndTextRebuildTheItems()
{
    std::unique_ptr<CustomWatermarkDialog> dialog(openDialog());
    const QPointer<WatermarkItem> first = watermarksOf(dialog.get()).value(0);
    dialog->findChild<QRadioButton *>(QStringLiteral("yesRadioButton"))->click();
    QVERIFY(!first);
    QVERIFY(watermarksOf(dialog.get()).size() >= 4);
    QCOMPARE(dialog->watermarkProperty()->tiled, 1);
    dialog->findChild<QRadioButton *>(QStringLiteral("noRadioButton"))->click();
    QCOMPARE(watermarksOf(dialog.get()).size(), 1);
    dialog->findChild<QLineEdit *>(QStringLiteral("watermarkTextLineEdit"))->setText(QStringLiteral("Copy"));
    QCOMPARE(watermarksOf(dialog.get()).value(0)->textlist(), QStringList{QStringLiteral("Copy")});
}

void WatermarkDialogTest::okHandsOutTheEditedCopy()
{
    std::unique_ptr<CustomWatermarkDialog> dialog(openDialog());
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy confirmed(dialog.get(), &CustomWatermarkDialog::confirmWatermarkSignal);
    dialog->findChild<QSlider *>(QStringLiteral("fontSizeSlider"))->setValue(30);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    const WatermarkProperty out = confirmed.first().first().value<QVariant>().value<WatermarkProperty>();
    QCOMPARE(out.fontSize, 30);
    QCOMPARE(out.text, QStringLiteral("Tessra"));
    QCOMPARE(dialog->result(), 1);
}

void WatermarkDialogTest::textIsAtMostTenCharacters()
{
    std::unique_ptr<CustomWatermarkDialog> dialog(openDialog());
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("watermarkTextLineEdit"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
    QCOMPARE(dialog->watermarkProperty()->text, QStringLiteral("abcdefghij"));
}

TESSRA_TEST(WatermarkDialogTest)
#include "WatermarkDialogTest.moc"
