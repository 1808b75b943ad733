/*
 * Qt Test cases that drive CustomWatermarkDialog through its named child widgets. They check that
 * the dialog shows a watermark record's values, builds a preview paper from a paper description or
 * a label document, and keeps the watermark items on that paper in step with each edit. Call order
 * matters: a preview scene must exist, from setPreviewPaper or addPreviewItem, before
 * setWatermarkProperty takes a record. Only then do the controls edit the held copy, which OK
 * hands out through confirmWatermarkSignal. Colour choice goes through a replaceable picker
 * function, so most tests answer it directly; one test drives the default modal QColorDialog with
 * a polling timer.
 */
#include "CustomWatermarkDialog.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "UnitConversion.h"
#include "WatermarkFixture.h"
#include "WatermarkLayout.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// Gathers the WatermarkItem objects among the items the preview paper's getAllChildItems returns.
// The dialog must already hold a preview scene, because both pointers on the way are dereferenced
// without a check.
QList<WatermarkItem *> watermarksOf(const CustomWatermarkDialog *dialog)
{
    QList<WatermarkItem *> items;
    for (QGraphicsItem *item : dialog->previewScene()->getPaperItem()->getAllChildItems())
        if (auto *watermark = qobject_cast<WatermarkItem *>(item->toGraphicsObject()))
            items.append(watermark);
    return items;
}

// Screen and font resolution are both 96 dpi, so geometry and text in the preview use one scale.
PaperProperty previewPaper()
{
    PaperProperty paper;
    paper.dpi = 96;
    paper.fontdpi = 96;
    return paper;
}

// A dialog that stays alive when closed, so that its result can be read.
std::unique_ptr<CustomWatermarkDialog>
openDialog(const WatermarkProperty &property = watermarkRecord(QStringLiteral("Tessra")))
{
    auto dialog = std::make_unique<CustomWatermarkDialog>();
    // With WA_DeleteOnClose on, closing through OK or the title's close button would delete the
    // dialog while the unique_ptr still owns it. result() and isVisible() are read after the
    // close, so the dialog must stay alive.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The paper comes before the record because setWatermarkProperty drops records while no
    // preview scene exists (see withoutAPreviewARecordIsNotTaken).
    dialog->setPreviewPaper(previewPaper());
    dialog->setWatermarkProperty(property);
    return dialog;
}

// Looks a child up by object name and type; gives null when no child of that name has that type.
template <class T> T *control(const CustomWatermarkDialog *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    // Returning false lets every event go on to the watched widget, so the counter only observes.
    // Only MouseButtonPress events are counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

} // namespace

class WatermarkDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheRecordAndOneCentredWatermark();
    void previewIsBuiltFromTheLabelDocumentWithItsItemsFixed();
    void documentWithoutPaperBuildsNoPreview();
    void previewIsFittedIntoTheView();
    void controlsChangeNothingWhileNoRecordIsHeld();
    void withoutAPreviewARecordIsNotTaken();
    void transparencyAndDirectionKeepTheItems();
    void colourKeepsTheItems();
    void tilingTextAndSizeRebuildTheItems();
    void watermarkIsDrawnLeftAlignedInARectangleAsWideAsItsText();
    void pressOnTheSwatchOpensThePickerAndIsConsumed();
    void cancelledPickerKeepsTheColour();
    void colourDialogIsThePickerByDefault();
    void okHandsOutTheEditedCopy();
    void closeButtonHandsOutNothing();
    void titleDragMovesTheDialog();
    void textIsAtMostTenCharacters();
};

// watermarkRecord sets only text and tiled, so the alpha of 24 and the angle of 330 shown here are
// WatermarkProperty's own defaults. The colour goes to both the swatch's "color" property and its
// style sheet, and the untiled record checks noRadioButton.
void WatermarkDialogTest::showsTheRecordAndOneCentredWatermark()
{
    WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    property.color = QStringLiteral("#123456");
    property.fontSize = 20;
    const auto dialog = openDialog(property);
    QCOMPARE(control<QLineEdit>(dialog.get(), "watermarkTextLineEdit")->text(), QStringLiteral("Tessra"));
    QCOMPARE(control<QLabel>(dialog.get(), "colorPallet")->property("color").toString(),
             QStringLiteral("#123456"));
    QCOMPARE(control<QLabel>(dialog.get(), "colorPallet")->styleSheet(),
             QStringLiteral("background-color:#123456;"));
    QCOMPARE(control<QSlider>(dialog.get(), "transparentSlider")->value(), 24);
    QCOMPARE(control<QLabel>(dialog.get(), "transparentLabelText")->text(), QStringLiteral("24%"));
    QCOMPARE(control<QLabel>(dialog.get(), "directionLabelText")->text(), QStringLiteral("330°"));
    QCOMPARE(control<QLabel>(dialog.get(), "fontSizeLabelText")->text(), QStringLiteral("20pt"));
    QVERIFY(control<QRadioButton>(dialog.get(), "noRadioButton")->isChecked());
    // tiled is 0, so exactly one watermark item is laid out.
    QCOMPARE(watermarksOf(dialog.get()).size(), 1);
    PaperItem *paper = dialog->previewScene()->getPaperItem();
    // The preview paper is flagged with isPreview 1 and keeps its own copy of the record as a
    // QVariant in watermark().
    QCOMPARE(paper->property("isPreview").toInt(), 1);
    QCOMPARE(paper->watermark().value<WatermarkProperty>().color, QStringLiteral("#123456"));
    // watermarkProperty() points at the dialog's held record; it is null while none has been
    // taken.
    QCOMPARE(dialog->watermarkProperty()->fontSize, 20);
}

// A 50 x 30 mm label, turned by 90 degrees, holding a rectangle and a text.
static const char kLabelDocument[] = R"(<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>
<Tessra previewimage="" version="3.2.5" source="pc">
 <paper w="50" h="30" colcount="1" colspacing="2" rotate="90" shapeindex="0" bgcolor="#ffffff">
  <labelobjects>
   <drawobj itemtype="2" l="5.000000" t="4.000000" w="20.000000" h="10.000000" lock="false" zvalue="1"
            rotate="0" linetype="0" linewidth="0.3" pattern="0" radius="0"/>
   <drawobj itemtype="5" l="26.000000" t="4.000000" w="20.000000" h="6.000000" lock="false" zvalue="2"
            rotate="0" fontfamily="WenQuanYi Micro Hei" fontsize="9" alignment="0" datasource="0">
    <textlist><text value="Price" datasource="0"/></textlist>
   </drawobj>
  </labelobjects>
  <sharedfields><fieldlist/></sharedfields>
 </paper>
</Tessra>)";

// The document's paper keeps its 50 by 30 mm size, but its rotate of 90 comes out as 0, so the
// preview is laid out unturned. Both label objects, the itemtype 2 rectangle and the itemtype 5
// text, become paper children that can be neither moved nor selected.
void WatermarkDialogTest::previewIsBuiltFromTheLabelDocumentWithItsItemsFixed()
{
    CustomWatermarkDialog dialog;
    dialog.addPreviewItem(QString::fromUtf8(kLabelDocument), 96, 96);
    QVERIFY(dialog.previewScene());
    PaperItem *paper = dialog.previewScene()->getPaperItem();
    QCOMPARE(paper->property("w").toDouble(), 50.0);
    QCOMPARE(paper->property("h").toDouble(), 30.0);
    QCOMPARE(paper->property("rotate").toInt(), 0);
    QCOMPARE(paper->property("isPreview").toInt(), 1);

    QList<int> kinds;
    for (QGraphicsItem *item : paper->childItems()) {
        kinds.append(item->toGraphicsObject()->property("itemtype").toInt());
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
    }
    // Sorting makes the check independent of the order in which the paper lists its children.
    std::sort(kinds.begin(), kinds.end());
    QCOMPARE(kinds, QList<int>({2, 5}));
    // The first child is taken as the rectangle. Its 20 mm width at 96 dpi is 20 / 25.4 × 96 ≈
    // 75.59 px, so both sides round to 76.
    const QGraphicsItem *rect = paper->childItems().first();
    QCOMPARE(qRound(rect->toGraphicsObject()->property("w").toDouble()),
             qRound(UnitConversion::mmToPixel(20, 96)));

    // The watermark stands over the label's own items, which stay.
    dialog.setWatermarkProperty(watermarkRecord(QStringLiteral("Tessra")));
    // The watermark is added beside the two label items, giving three children; the label's own
    // items are not cleared.
    QCOMPARE(watermarksOf(&dialog).size(), 1);
    QCOMPARE(paper->childItems().size(), 3);
}

// Neither a document with no paper element nor text that is not XML yields a preview scene. A
// record given afterwards is dropped, so watermarkProperty() stays null.
void WatermarkDialogTest::documentWithoutPaperBuildsNoPreview()
{
    CustomWatermarkDialog dialog;
    dialog.addPreviewItem(QStringLiteral("<Tessra version=\"3.2.5\"/>"), 96, 96);
    QVERIFY(!dialog.previewScene());
    dialog.addPreviewItem(QStringLiteral("not a document"), 96, 96);
    QVERIFY(!dialog.previewScene());
    // With no preview the record is not taken.
    dialog.setWatermarkProperty(watermarkRecord(QStringLiteral("Tessra")));
    QVERIFY(!dialog.watermarkProperty());
}

// Once shown, the "graphicsView" displays the preview scene, which it also parents. The view has a
// grey background, no dragging, no scroll bars and mouse tracking. The scene rectangle spans the
// whole screen size from UnitConversion::getScreenRect.
void WatermarkDialogTest::previewIsFittedIntoTheView()
{
    const auto dialog = openDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *view = control<QGraphicsView>(dialog.get(), "graphicsView");
    ExportFileScene *scene = dialog->previewScene();
    QCOMPARE(view->scene(), scene);
    QCOMPARE(scene->parent(), view);
    QCOMPARE(scene->backgroundBrush().color(), QColor(QStringLiteral("#D9D9D9")));
    QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(view->hasMouseTracking());
    const QRect screen = UnitConversion::getScreenRect();
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, screen.width(), screen.height()));
    // The shown paper fills the viewport less the margin in one direction and
    // stands in the middle.
    const QRect viewport = view->viewport()->rect();
    // mapFromScene turns the paper's scene rectangle into a viewport polygon; its bounding
    // rectangle is the paper as shown, in viewport pixels.
    const QRectF shown = view->mapFromScene(scene->getPaperItem()->sceneBoundingRect()).boundingRect();
    // The fit keeps the paper's aspect, so only one direction is constrained. That direction has
    // the smaller leftover gap, and only that gap must equal FitMargin; 2 px allow for rounding.
    const double free = std::min(viewport.width() - shown.width(), viewport.height() - shown.height());
    QVERIFY2(qAbs(free - ExportFileScene::FitMargin) <= 2, qPrintable(QString::number(free)));
    QVERIFY(QLineF(shown.center(), QRectF(viewport).center()).length() <= 2);
}

// A preview paper exists but no record does. Sliders, text, the tiling radio and the colour button
// then update only the value labels. No record is taken, no watermark item appears, and the
// paper's watermark() stays an invalid QVariant.
void WatermarkDialogTest::controlsChangeNothingWhileNoRecordIsHeld()
{
    CustomWatermarkDialog dialog;
    dialog.setPreviewPaper(previewPaper());
    control<QSlider>(&dialog, "transparentSlider")->setValue(50);
    control<QSlider>(&dialog, "fontSizeSlider")->setValue(40);
    control<QLineEdit>(&dialog, "watermarkTextLineEdit")->setText(QStringLiteral("Copy"));
    control<QRadioButton>(&dialog, "yesRadioButton")->click();
    int picked = 0;
    // The picker is set just before the colour button is clicked. A count of 0 afterwards shows
    // that the button does not open the picker while no record is held.
    dialog.setColorPicker([&](const QColor &, QWidget *, const QString &) {
        ++picked;
        return QColor(Qt::red);
    });
    control<QPushButton>(&dialog, "colorPalletButton")->click();
    // Only the value labels follow.
    QCOMPARE(control<QLabel>(&dialog, "transparentLabelText")->text(), QStringLiteral("50%"));
    QCOMPARE(control<QLabel>(&dialog, "fontSizeLabelText")->text(), QStringLiteral("40pt"));
    QCOMPARE(picked, 0);
    QVERIFY(!dialog.watermarkProperty());
    QVERIFY(watermarksOf(&dialog).isEmpty());
    QVERIFY(!dialog.previewScene()->getPaperItem()->watermark().isValid());
}

// Without a preview scene, neither setWatermarkProperty nor addWatermarkSlot takes a record. The
// direction label still follows its slider. OK then closes the dialog as accepted (result 1) but
// emits no confirmWatermarkSignal.
void WatermarkDialogTest::withoutAPreviewARecordIsNotTaken()
{
    CustomWatermarkDialog dialog;
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!dialog.previewScene());
    dialog.setWatermarkProperty(watermarkRecord(QStringLiteral("Tessra")));
    QVERIFY(!dialog.watermarkProperty());
    const WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    dialog.addWatermarkSlot(&property);
    control<QSlider>(&dialog, "directionSlider")->setValue(10);
    QCOMPARE(control<QLabel>(&dialog, "directionLabelText")->text(), QStringLiteral("10°"));
    QSignalSpy confirmed(&dialog, &CustomWatermarkDialog::confirmWatermarkSignal);
    control<QPushButton>(&dialog, "okPushButton")->click();
    QCOMPARE(confirmed.count(), 0);
    QCOMPARE(dialog.result(), 1);
}

// Transparency and direction change the existing item in place. A QPointer would turn null if the
// item were deleted, so a live pointer, the same single-item list and an unchanged position show
// that nothing was rebuilt.
void WatermarkDialogTest::transparencyAndDirectionKeepTheItems()
{
    const auto dialog = openDialog();
    const QPointer<WatermarkItem> item = watermarksOf(dialog.get()).value(0);
    const QPointF position = item->pos();
    control<QSlider>(dialog.get(), "transparentSlider")->setValue(0);
    control<QSlider>(dialog.get(), "directionSlider")->setValue(45);
    QVERIFY(item);
    QCOMPARE(watermarksOf(dialog.get()), QList<WatermarkItem *>{item.data()});
    QCOMPARE(item->pos(), position);
    QCOMPARE(item->alpha(), 0);
    QCOMPARE(item->rotation(), 45.0);
    QCOMPARE(control<QLabel>(dialog.get(), "transparentLabelText")->text(), QStringLiteral("0%"));
    QCOMPARE(control<QLabel>(dialog.get(), "directionLabelText")->text(), QStringLiteral("45°"));
    // At 0% nothing of the watermark shows.
    QVERIFY(inkBounds(paintOnScreen(item)).isNull());
    QCOMPARE(dialog->watermarkProperty()->alpha, 0);
    // The paper's stored copy of the record follows the slider too, not just the item.
    QCOMPARE(dialog->previewScene()->getPaperItem()->watermark().value<WatermarkProperty>().angle, 45);
}

// A tiled record (second argument 1) gives several items. A picker returning (0, 128, 255), that
// is #0080ff, recolours each of them in place: same objects, same order, same positions.
void WatermarkDialogTest::colourKeepsTheItems()
{
    const auto dialog = openDialog(watermarkRecord(QStringLiteral("Tessra"), 1));
    const QList<WatermarkItem *> before = watermarksOf(dialog.get());
    QList<QPointF> positions;
    for (const WatermarkItem *item : before)
        positions.append(item->pos());
    dialog->setColorPicker([](const QColor &, QWidget *, const QString &) { return QColor(0, 128, 255); });
    control<QPushButton>(dialog.get(), "colorPalletButton")->click();
    const QList<WatermarkItem *> after = watermarksOf(dialog.get());
    QCOMPARE(after, before);
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i)->pos(), positions.at(i));
        QCOMPARE(after.at(i)->textColor(), QStringLiteral("#0080ff"));
    }
    QCOMPARE(dialog->watermarkProperty()->color, QStringLiteral("#0080ff"));
}

// Tiling, text and font size, unlike transparency and direction, delete the items and build new
// ones, which each QPointer going null shows. Tiled gives at least four items; switching back
// gives one.
void WatermarkDialogTest::tilingTextAndSizeRebuildTheItems()
{
    const auto dialog = openDialog();
    const QPointer<WatermarkItem> first = watermarksOf(dialog.get()).value(0);
    control<QRadioButton>(dialog.get(), "yesRadioButton")->click();
    QVERIFY(!first);
    QVERIFY(watermarksOf(dialog.get()).size() >= 4);
    QCOMPARE(dialog->watermarkProperty()->tiled, 1);
    control<QRadioButton>(dialog.get(), "noRadioButton")->click();
    QCOMPARE(watermarksOf(dialog.get()).size(), 1);

    const QPointer<WatermarkItem> single = watermarksOf(dialog.get()).value(0);
    control<QLineEdit>(dialog.get(), "watermarkTextLineEdit")->setText(QStringLiteral("Copy"));
    QVERIFY(!single);
    QCOMPARE(watermarksOf(dialog.get()).value(0)->textlist(), QStringList{QStringLiteral("Copy")});

    const QPointer<WatermarkItem> copy = watermarksOf(dialog.get()).value(0);
    // The width is taken before the font grows. At 40 pt the rebuilt item is wider, and its width
    // equals watermarkTextRect of the held record.
    const double width = copy->w();
    control<QSlider>(dialog.get(), "fontSizeSlider")->setValue(40);
    QVERIFY(!copy);
    WatermarkItem *larger = watermarksOf(dialog.get()).value(0);
    QCOMPARE(larger->fontsize(), 40.0);
    QVERIFY(larger->w() > width);
    QCOMPARE(larger->w(), WatermarkLayout::watermarkTextRect(*dialog->watermarkProperty()).width());
}

// At full opacity and 0 degrees, the painted ink starts within 3 px of the left edge and reaches
// within 5 px of the right edge. It is less tall than the item and vertically centred within 3 px.
// This follows from alignment 0 and an item width equal to the text rectangle's width.
void WatermarkDialogTest::watermarkIsDrawnLeftAlignedInARectangleAsWideAsItsText()
{
    const auto dialog = openDialog();
    control<QSlider>(dialog.get(), "transparentSlider")->setValue(100);
    control<QSlider>(dialog.get(), "directionSlider")->setValue(0);
    WatermarkItem *item = watermarksOf(dialog.get()).value(0);
    QVERIFY(item);
    QCOMPARE(item->alignment(), 0);
    const QRectF text = WatermarkLayout::watermarkTextRect(*dialog->watermarkProperty());
    QCOMPARE(item->w(), text.width());
    const QImage image = paintOnScreen(item);
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());
    // A description of the ink and the item size, printed only when one of the checks below fails.
    const QString where = QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(item->w())
                              .arg(item->h());
    // From the left edge across nearly the whole width, on one line in the middle.
    QVERIFY2(ink.left() <= 3, qPrintable(where));
    QVERIFY2(ink.right() >= item->w() - 5, qPrintable(where));
    QVERIFY2(ink.height() < item->h(), qPrintable(where));
    // QRect::center() uses integer halves of pixel indices; the 0.5 moves it toward the middle of
    // the pixel rows before it is compared with half the item height.
    QVERIFY2(qAbs(ink.center().y() + 0.5 - item->h() / 2) <= 3, qPrintable(where));
}

// A mouse click on the swatch label calls the picker once. It passes the record's default colour
// (black), the dialog as parent and the caption "color select". The picker answers green only when
// the parent is the dialog, so the green that reaches the swatch and the item also proves the
// parent.
void WatermarkDialogTest::pressOnTheSwatchOpensThePickerAndIsConsumed()
{
    const auto dialog = openDialog();
    QColor offered;
    QString title;
    int picked = 0;
    dialog->setColorPicker([&](const QColor &initial, QWidget *parent, const QString &caption) {
        ++picked;
        offered = initial;
        title = caption;
        return parent == dialog.get() ? QColor(Qt::green) : QColor();
    });
    auto *swatch = control<QLabel>(dialog.get(), "colorPallet");
    PressCounter behind;
    // A press left unhandled by the label would propagate to its parent widget; a count of 0 there
    // shows that the swatch consumed it.
    swatch->parentWidget()->installEventFilter(&behind);
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(picked, 1);
    QCOMPARE(offered, QColor(QStringLiteral("#000000")));
    QCOMPARE(title, QStringLiteral("color select"));
    QCOMPARE(behind.presses, 0);
    QCOMPARE(swatch->property("color").toString(), QStringLiteral("#00ff00"));
    QCOMPARE(watermarksOf(dialog.get()).value(0)->textColor(), QStringLiteral("#00ff00"));
}

// When the record has an empty colour, the picker is offered light grey. An invalid QColor stands
// for a cancelled choice, and it leaves both the record's colour and the swatch's colour empty.
void WatermarkDialogTest::cancelledPickerKeepsTheColour()
{
    WatermarkProperty property = watermarkRecord(QStringLiteral("Tessra"));
    property.color = QString();
    const auto dialog = openDialog(property);
    QColor offered;
    dialog->setColorPicker([&](const QColor &initial, QWidget *, const QString &) {
        offered = initial;
        return QColor();
    });
    control<QPushButton>(dialog.get(), "colorPalletButton")->click();
    // A swatch without a colour offers a light grey.
    QCOMPARE(offered, QColor(QStringLiteral("#E5E5E5")));
    QCOMPARE(dialog->watermarkProperty()->color, QString());
    QCOMPARE(control<QLabel>(dialog.get(), "colorPallet")->property("color").toString(), QString());
}

// With no picker set, the button opens a QColorDialog modally, so the click blocks in its event
// loop. The timer checks every 20 ms for that dialog as the active modal widget, stops itself so
// it cannot act twice, sets a colour and accepts. The click returns only after that, so seen and
// the colour are checked afterwards.
void WatermarkDialogTest::colourDialogIsThePickerByDefault()
{
    const auto dialog = openDialog();
    bool seen = false;
    // The colour dialog runs modally; pick a colour in it once it is up.
    QTimer chooser;
    chooser.setInterval(20);
    connect(&chooser, &QTimer::timeout, [&] {
        auto *colours = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (!colours)
            return;
        seen = true;
        chooser.stop();
        colours->setCurrentColor(QColor(QStringLiteral("#336699")));
        colours->accept();
    });
    chooser.start();
    control<QPushButton>(dialog.get(), "colorPalletButton")->click();
    QVERIFY(seen);
    QCOMPARE(dialog->watermarkProperty()->color, QStringLiteral("#336699"));
    QCOMPARE(watermarksOf(dialog.get()).value(0)->textColor(), QStringLiteral("#336699"));
}

// OK emits confirmWatermarkSignal once with the edited copy. The spy stores each argument as a
// QVariant, and the signal's argument is itself a QVariant, so it is unwrapped twice. The font
// size edit is there, text and angle keep the record's values, and the dialog ends accepted.
void WatermarkDialogTest::okHandsOutTheEditedCopy()
{
    const auto dialog = openDialog();
    QSignalSpy confirmed(dialog.get(), &CustomWatermarkDialog::confirmWatermarkSignal);
    control<QSlider>(dialog.get(), "fontSizeSlider")->setValue(30);
    QTest::mouseClick(control<QPushButton>(dialog.get(), "okPushButton"), Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    const WatermarkProperty out = confirmed.first().first().value<QVariant>().value<WatermarkProperty>();
    QCOMPARE(out.fontSize, 30);
    QCOMPARE(out.text, QStringLiteral("Tessra"));
    QCOMPARE(out.angle, 330);
    QCOMPARE(dialog->result(), 1);
}

// The title widget's close signal rejects the dialog: result 0, hidden, and no
// confirmWatermarkSignal despite the direction edit.
void WatermarkDialogTest::closeButtonHandsOutNothing()
{
    const auto dialog = openDialog();
    dialog->show();
    QSignalSpy confirmed(dialog.get(), &CustomWatermarkDialog::confirmWatermarkSignal);
    control<QSlider>(dialog.get(), "directionSlider")->setValue(10);
    emit control<TitleWidget>(dialog.get(), "titleWidget")->onCloseBtnClickedSignal();
    QCOMPARE(confirmed.count(), 0);
    QCOMPARE(dialog->result(), 0);
    QVERIFY(!dialog->isVisible());
}

// titleMoveSignal carries the dialog's new top-left corner, and the dialog moves exactly there.
void WatermarkDialogTest::titleDragMovesTheDialog()
{
    const auto dialog = openDialog();
    emit control<TitleWidget>(dialog.get(), "titleWidget")->titleMoveSignal(QPoint(120, 80));
    QCOMPARE(dialog->pos(), QPoint(120, 80));
}

// Typing twelve characters keeps only the first ten. The held record and the rebuilt item's text
// follow the keystrokes.
void WatermarkDialogTest::textIsAtMostTenCharacters()
{
    const auto dialog = openDialog();
    auto *edit = control<QLineEdit>(dialog.get(), "watermarkTextLineEdit");
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
    QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
    QCOMPARE(dialog->watermarkProperty()->text, QStringLiteral("abcdefghij"));
    QCOMPARE(watermarksOf(dialog.get()).value(0)->textlist(), QStringList{QStringLiteral("abcdefghij")});
}

// Registers the class with the project's test runner. The moc include is needed because a Q_OBJECT
// class is defined in this .cpp file.
TESSRA_TEST(WatermarkDialogTest)
#include "WatermarkDialogTest.moc"
