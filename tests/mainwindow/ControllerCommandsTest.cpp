/*
 * Tests MainWidget's command dispatch: numeric codes from the left column and the file menu,
 * tool-bar button names, and the slots behind zoom, rotation, label setup, the foot bar, data
 * sources and printing. Each case builds its own ControllerFixture and usually opens a new 40 by
 * 30 mm label. It then checks the scene, its paper item, its undo stack, or the scene operation
 * MainWidget last named and whether it ran. Tables at the top pair codes with expected operations
 * or item types. Snapshot captures enough state to show that unknown codes, or commands with no
 * label open, change nothing. Data-source cases write small CSV or XLSX files and wait for
 * DatabaseManager's load signal.
 */
#include "ABoutWidget.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "ControllerFixture.h"
#include "DataBaseManagement.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "DlgMoreType.h"
#include "FootWidget.h"
#include "IOManager.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "NewFileBuild.h"
#include "OptionsDialog.h"
#include "PaperItem.h"
#include "PrintManagement.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "RectItem.h"
#include "RectItemProperty.h"
#include "TestRegistry.h"
#include "TextItem.h"
#include "ToolBar.h"
#include "UnitConversion.h"

#include <QFile>
#include <QToolButton>
#include <QGraphicsView>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// A left-column code and the scene operation it must name on an upright paper and on a paper
// turned 90 degrees. For alignment and same-size commands the axes swap, so 26 runs leftAlignment
// upright but bottomAlignment turned. Rotation, level and background commands name the same
// operation either way.
struct SceneCase
{
    int code;
    const char *upright;
    const char *turned;
};

// The left column's scene commands, as shown on an upright and a turned paper.
const SceneCase leftSceneCases[] = {
    {26, "leftAlignment", "bottomAlignment"},
    {27, "rightAlignment", "topAlignment"},
    {28, "topAlignment", "leftAlignment"},
    {29, "bottomAlignment", "rightAlignment"},
    {30, "verCenterAlignment", "horCenterAlignment"},
    {31, "horCenterAlignment", "verCenterAlignment"},
    {32, "verSameSize", "horSameSize"},
    {33, "horSameSize", "verSameSize"},
    {34, "rotateSelectedItems(90)", "rotateSelectedItems(90)"},
    {35, "rotateSelectedItems(180)", "rotateSelectedItems(180)"},
    {36, "rotateSelectedItems(270)", "rotateSelectedItems(270)"},
    {37, "moveLastLevel", "moveLastLevel"},
    {38, "moveNextLevel", "moveNextLevel"},
    {39, "moveTopLevel", "moveTopLevel"},
    {40, "moveBottomLevel", "moveBottomLevel"},
    {8203, "blackgroundToggle", "blackgroundToggle"},
};

// A left-column code and the create mode it must arm: the scene's item type, plus the barcode or
// two-dimensional code type MainWidget keeps for the next item.
struct ArmCase
{
    int code;
    int itemType;
    int barcodeType; // 0: not a barcode
    int codeType;    // 0: not a two-dimensional code
};

// For example, 41 arms item type 7 with barcode type 8, and 44 arms item type 8 with code type 55.
const ArmCase leftArmCases[] = {
    {41, 7, 8, 0},     {42, 7, 13, 0},  {44, 8, 0, 55}, {45, 8, 0, 116}, {46, 8, 0, 71}, {47, 3, 0, 0},
    {48, 4, 0, 0},     {8194, 9, 0, 0}, {8195, 5, 0, 0}, {8196, 7, 20, 0}, {8197, 8, 0, 58}, {8199, 1, 0, 0},
    {8200, 2, 0, 0},   {8201, 10, 0, 0}, {8202, 12, 0, 0},
};

// A tool button's object name and the scene operation MainWidget must record for it.
struct ToolCase
{
    const char *objectName;
    const char *sceneOperation;
};

// The paste button must name pasteItems with a false argument.
const ToolCase toolSceneCases[] = {
    {"cutBtn", "cutItems"},
    {"copyBtn", "copyItems"},
    {"pasteBtn", "pasteItems(false)"},
    {"delBtn", "deleteItems"},
};

// What a command could change, to show that an unknown one changes nothing.
struct Snapshot
{
    // Number of tabs in the centre tab widget, including the start page.
    int tabs;
    // Undo stack depth of the current scene, or -1 when there is none.
    int undoSteps;
    double zoom;
    int rotate;
    int operateMode;
    QString lastOperation;

    // Exact comparison, including the zoom double, because no value is expected to change at all.
    bool operator==(const Snapshot &other) const
    {
        return tabs == other.tabs && undoSteps == other.undoSteps && zoom == other.zoom &&
               rotate == other.rotate && operateMode == other.operateMode &&
               lastOperation == other.lastOperation;
    }
};

// Sentinel values of -1 stand in for a missing scene or paper, so two snapshots with no label open
// still compare equal.
Snapshot snapshot(MainWidget *main)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    return {main->centerWidget()->tabWidget()->count(), scene ? scene->undoStack()->count() : -1,
            paper ? paper->zoomfactor() : -1, paper ? paper->rotate() : -1, scene ? scene->operateMode() : -1,
            main->lastSceneOperation()};
}

// The segment texts of a text item, as held in its "textlist" property.
QStringList serialTexts(QGraphicsItem *item)
{
    return item->toGraphicsObject()->property("textlist").toStringList();
}

// A text item with two segments: the fixed "no." and a remembered serial (data source 2, memory
// on) with interval and repeat 1. Print's memoryRecord advances the remembered segment, for
// example from "A12-12" to "A12-13".
TextItem *serialText(PaperItem *paper, const QString &text)
{
    auto *item = new TextItem(paper);
    item->setItemtype(5);
    item->setProperty("textlist", QStringList{"no.", text});
    item->setProperty("datasourcelist", QVariant::fromValue(QList<int>{0, 2}));
    item->setProperty("addorsublist", QVariant::fromValue(QList<int>{0, 0}));
    item->setProperty("intervallist", QVariant::fromValue(QList<int>{1, 1}));
    item->setProperty("repeatlist", QVariant::fromValue(QList<int>{1, 1}));
    item->setProperty("memorylist", QVariant::fromValue(QList<bool>{false, true}));
    return item;
}

// A single segment bound to data source 1 with the given column. An empty column leaves it unbound
// until a source is confirmed.
TextItem *boundText(PaperItem *paper, const QString &column)
{
    auto *item = new TextItem(paper);
    item->setItemtype(5);
    item->setProperty("textlist", QStringList{""});
    item->setProperty("datasourcelist", QVariant::fromValue(QList<int>{1}));
    item->setProperty("currentdatalist", QStringList{column});
    return item;
}

// Whether first, previous, next and last are enabled on the tool bar.
QList<bool> recordButtons(MainWidget *main)
{
    // Order is first, previous, next, last, matching the comparisons below.
    QList<bool> states;
    for (const char *name : {"firstBtn", "frontBtn", "nextBtn", "lastBtn"})
        states.append(main->toolBar()->findChild<QToolButton *>(name)->isEnabled());
    return states;
}

// Found by object name. The result is null when no print dialog exists.
PrintManagement *printDialog(MainWidget *main)
{
    return main->findChild<PrintManagement *>("PrintManagement");
}

} // namespace

class ControllerCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // With only the start page open there is no current scene. Every scene, arming, tool and edit
    // command must then run nothing, open no tab and leave any new-label dialog unshown.
    void startPageCommandsChangeNothing()
    {
        ControllerFixture f;
        const Snapshot before = snapshot(f.main());
        for (const SceneCase &row : leftSceneCases)
            f.main()->onLeftMenuTriggered(row.code);
        for (const ArmCase &row : leftArmCases)
            f.main()->onLeftMenuTriggered(row.code);
        for (const char *name : {"cutBtn", "copyBtn", "pasteBtn", "delBtn", "undoBtn", "redoBtn", "zoomInBtn",
                                 "zoomOutBtn", "fitWindowBtn", "labelRotateBtn", "firstBtn", "nextBtn"})
            f.main()->onToolButttonTriggered(name);
        f.main()->action_bold_triggered();
        f.main()->action_allselect_triggered();
        QVERIFY(!GraphicsScene::currentScene());
        QVERIFY(!f.main()->lastSceneOperationRan());
        QCOMPARE(snapshot(f.main()).tabs, before.tabs);
        QVERIFY(!f.main()->newFileBuild() || !f.main()->newFileBuild()->isVisible());
    }

    // Runs each scene code on an upright and then a turned paper. It checks the operation named
    // for that orientation and that the scene really ran it.
    void leftColumnRunsItsSceneOperations()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        for (int rotate : {0, 90}) {
            scene->getPaperItem()->setRotate(rotate);
            for (const SceneCase &row : leftSceneCases) {
                f.main()->onLeftMenuTriggered(row.code);
                QCOMPARE(f.main()->lastSceneOperation(), QString(rotate == 0 ? row.upright : row.turned));
                // The scene has the operation and ran it: a missing one would
                // only have been named.
                QVERIFY2(f.main()->lastSceneOperationRan(), qPrintable(f.main()->lastSceneOperation()));
            }
        }
    }

    // The two "Equal" commands space three items evenly, each in one undo
    // step, along the axis the user sees.
    void equalCommandsSpaceTheSelectionEvenly_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<bool>("alongX");
        QTest::newRow("horizontal") << 33 << 0 << true;
        QTest::newRow("vertical") << 32 << 0 << false;
        QTest::newRow("horizontal on a turned label") << 33 << 90 << false;
    }
    // Selected items sit at 0, 10 and 60 on the chosen axis. Equal spacing keeps the ends at 0 and
    // 60 and moves the middle to 30, so both gaps are 30. On a turned label the horizontal command
    // (33) spaces along y.
    void equalCommandsSpaceTheSelectionEvenly()
    {
        QFETCH(int, code);
        QFETCH(int, rotate);
        QFETCH(bool, alongX);
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        scene->getPaperItem()->setRotate(rotate);
        QList<RectItem *> rects;
        for (const double at : {0.0, 10.0, 60.0}) {
            RectItemProperty property;
            // The other coordinate is fixed at 5, so only the tested axis varies.
            property.l = alongX ? at : 5;
            property.t = alongX ? 5 : at;
            property.w = 8;
            property.h = 8;
            auto *rect = new RectItem(scene->getPaperItem());
            rect->initProperty(property);
            rect->setSelected(true);
            rects << rect;
        }
        // The undo depth is taken before the command, so exactly one new step must be added for
        // all three moves.
        const int steps = scene->undoStack()->count();
        f.main()->onLeftMenuTriggered(code);
        const auto along = [alongX](const RectItem *item) { return alongX ? item->x() : item->y(); };
        QCOMPARE(along(rects.at(1)) - along(rects.at(0)), along(rects.at(2)) - along(rects.at(1)));
        QCOMPARE(along(rects.at(0)), 0.0);
        QCOMPARE(along(rects.at(2)), 60.0);
        QCOMPARE(scene->undoStack()->count(), steps + 1);
    }

    // Each row starts from select mode with item type 0, so the checks below show only that row's
    // effect. After arming, the view's cursor carries a pixmap.
    void leftColumnArmsItemCreation()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        for (const ArmCase &row : leftArmCases) {
            scene->setOperateMode(GraphicsScene::SelectMode);
            scene->setCreateItemType(0);
            f.main()->onLeftMenuTriggered(row.code);
            QCOMPARE(scene->operateMode(), int(GraphicsScene::CreateMode));
            QCOMPARE(scene->createItemType(), row.itemType);
            if (row.barcodeType)
                QCOMPARE(MainWidget::nextBarcodeType(), row.barcodeType);
            if (row.codeType)
                QCOMPARE(MainWidget::nextQRCodeType(), row.codeType);
        }
        QVERIFY(!scene->views().first()->viewport()->cursor().pixmap().isNull());
    }

    // Code 43 opens the DlgMoreType picker instead of arming directly. The code the picker emits,
    // 25 here, becomes the next barcode type, with item type 7.
    void symbologyPickerArmsItsChoice()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        f.main()->onLeftMenuTriggered(43);
        auto *picker = f.main()->findChild<DlgMoreType *>();
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
        emit picker->currentCode(25);
        QCOMPARE(scene->createItemType(), 7);
        QCOMPARE(MainWidget::nextBarcodeType(), 25);
        picker->close();
    }

    // Code 8193 runs before the snapshot, so whatever it changes is part of the baseline. The
    // listed codes and names, including an empty name, must then leave every snapshot field
    // unchanged and open no dialogs.
    void unknownCommandsChangeNothing()
    {
        ControllerFixture f;
        f.newLabel();
        f.main()->onLeftMenuTriggered(8193);
        const Snapshot before = snapshot(f.main());
        for (int code : {0, 1, 25, 49, 9999, -1})
            f.main()->onLeftMenuTriggered(code);
        for (int code : {0, 1, 6, 10, 17, 22, 50, 53})
            f.main()->onFileMenuActionTriggereds(code);
        for (const char *name : {"", "mainToolWidget", "printbtn", "zoomBtn"})
            f.main()->onToolButttonTriggered(name);
        QCOMPARE(snapshot(f.main()), before);
        QVERIFY(!f.main()->newFileBuild());
        QVERIFY(!printDialog(f.main()));
    }

    // Zoom in multiplies the fit zoom by 1.25. Two zoom-outs from there give fit / 1.25, and
    // fit-window restores the fit. The label turn can be undone and redone. The size and new-file
    // buttons open NewFileBuild in ModifyLabel and NewLabel modes.
    void toolBarRunsItsCommands()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        PaperItem *paper = scene->getPaperItem();
        for (const ToolCase &row : toolSceneCases) {
            f.main()->onToolButttonTriggered(row.objectName);
            QCOMPARE(f.main()->lastSceneOperation(), QString(row.sceneOperation));
        }
        const double fit = paper->zoomfactor();
        f.main()->onToolButttonTriggered("zoomInBtn");
        QCOMPARE(paper->zoomfactor(), fit * 1.25);
        f.main()->onToolButttonTriggered("zoomOutBtn");
        f.main()->onToolButttonTriggered("zoomOutBtn");
        QCOMPARE(paper->zoomfactor(), fit / 1.25);
        f.main()->onToolButttonTriggered("fitWindowBtn");
        QCOMPARE(paper->zoomfactor(), fit);
        f.main()->onToolButttonTriggered("labelRotateBtn");
        QCOMPARE(paper->rotate(), 90);
        f.main()->onToolButttonTriggered("undoBtn");
        QCOMPARE(paper->rotate(), 0);
        f.main()->onToolButttonTriggered("redoBtn");
        QCOMPARE(paper->rotate(), 90);
        f.main()->onToolButttonTriggered("labelSizeBtn");
        QVERIFY(f.main()->newFileBuild()->isVisible());
        QCOMPARE(f.main()->newFileBuild()->mode(), int(NewFileBuild::ModifyLabel));
        f.main()->newFileBuild()->close();
        f.main()->onToolButttonTriggered("newFileBtn");
        QCOMPARE(f.main()->newFileBuild()->mode(), int(NewFileBuild::NewLabel));
        QVERIFY(f.main()->newFileBuild()->isVisible());
        f.main()->newFileBuild()->close();
        f.answerOpens({});
        f.main()->onToolButttonTriggered("openFileBtn");
        f.answerSaves(QString());
        f.main()->onToolButttonTriggered("saveBtn");
        // The captions of the scripted open and save dialogs are recorded in the order they were
        // asked.
        QCOMPARE(f.captions(), (QStringList{"Open", "Save"}));
        f.main()->onToolButttonTriggered("printBtn");
        QVERIFY(printDialog(f.main()));
        printDialog(f.main())->close();
    }

    // Codes 3, 4, 5, 7, 8, 9 and 51 must raise file dialogs with exactly these captions, in this
    // order.
    void fileMenuRunsItsCommands()
    {
        ControllerFixture f;
        f.newLabel();
        f.answerOpens({});
        f.answerSaves(QString());
        for (int code : {3, 4, 5, 7, 8, 9, 51})
            f.main()->onFileMenuActionTriggereds(code);
        QCOMPARE(f.captions(),
                 (QStringList{"Open", "Save", "Save Locally", "Save Image", "Save Image", "Save PDF", "Save"}));
        f.main()->onFileMenuActionTriggereds(2);
        QVERIFY(f.main()->newFileBuild()->isVisible());
        f.main()->newFileBuild()->close();
        f.main()->onFileMenuActionTriggereds(15);
        QCOMPARE(f.main()->newFileBuild()->mode(), int(NewFileBuild::ModifyLabel));
        f.main()->newFileBuild()->close();
        f.main()->onFileMenuActionTriggereds(16);
        auto *options = f.main()->findChild<OptionsDialog *>();
        QVERIFY(options && options->isVisible());
        options->close();
        // Codes 15, 16 and 20 open the label setup dialog in modify mode, the options dialog and
        // the about box. Code 14 opens the print dialog.
        f.main()->onFileMenuActionTriggereds(20);
        auto *about = f.main()->findChild<ABoutWidget *>();
        QVERIFY(about && about->isVisible());
        about->close();
        f.main()->onFileMenuActionTriggereds(14);
        QVERIFY(printDialog(f.main()));
        printDialog(f.main())->close();

        QSignalSpy subWeb(f.main(), &MainWidget::subWebSignal);
        QSignalSpy tabIndex(f.main(), &MainWidget::tabIndexChangedSignal);
        QSignalSpy version(f.main(), &MainWidget::checkVersionUpdateSignal);
        QSignalSpy exit(f.main(), &MainWidget::exitSignal);
        // Codes 18, 19 and 21 together must emit each of the four spied signals exactly once.
        // subWebSignal carries 1 and tabIndexChangedSignal carries 0.
        f.main()->onFileMenuActionTriggereds(18);
        f.main()->onFileMenuActionTriggereds(19);
        f.main()->onFileMenuActionTriggereds(21);
        QCOMPARE(subWeb.size(), 1);
        QCOMPARE(subWeb.first().at(0).toInt(), 1);
        QCOMPARE(tabIndex.size(), 1);
        QCOMPARE(tabIndex.first().at(0).toInt(), 0);
        QCOMPARE(version.size(), 1);
        QCOMPARE(exit.size(), 1);
    }

    // A tab area of 1200 x 800 with the side panel in place and a paper of
    // 400 x 300 pixels (25.4 dpi: one pixel a millimetre).
    void fitZoomStepsUntilThePaperWouldNotFit()
    {
        ControllerFixture f;
        f.newLabel();
        QWidget *tabs = f.main()->centerWidget()->tabWidget();
        tabs->resize(1200, 800);
        // The side panel takes part of the centre widget's width, so the fit must use the tab
        // area's own size.
        QVERIFY(f.main()->centerWidget()->width() != tabs->width());
        // The expected value is exactly 0.4 × 1.25^7. 0.4 is what a paper far too large gets (last
        // line), and 1.25 is the zoom buttons' step.
        QCOMPARE(f.main()->getFitZoomFactor(400, 300, 0, 25.4), 1.9073486328125);
        // Turned, the long side stands upright.
        QCOMPARE(f.main()->getFitZoomFactor(300, 400, 90, 25.4), 1.9073486328125);
        QCOMPARE(f.main()->getFitZoomFactor(4000, 3000, 0, 25.4), 0.4);
    }

    // At 16 zoom-in leaves the factor unchanged, and at 0.5 zoom-out does. After
    // onLabelPageChanged, action 20482 is disabled at 16 and enabled at 0.5, and action 20483 the
    // reverse.
    void zoomStopsAtItsLimits()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        PaperItem *paper = scene->getPaperItem();
        paper->setZoomfactor(16);
        f.main()->action_zoomin_triggered();
        QCOMPARE(paper->zoomfactor(), 16.0);
        f.main()->onLabelPageChanged();
        QCOMPARE(f.main()->actionState(20482), QVariant(false));
        QCOMPARE(f.main()->actionState(20483), QVariant(true));
        paper->setZoomfactor(0.5);
        f.main()->action_zoomout_triggered();
        QCOMPARE(paper->zoomfactor(), 0.5);
        f.main()->onLabelPageChanged();
        QCOMPARE(f.main()->actionState(20482), QVariant(true));
        QCOMPARE(f.main()->actionState(20483), QVariant(false));
    }

    // A 100 by 30 label turned twice returns to its upright view transform and keeps its zoom.
    // Undoing the second turn gives back 90 degrees at the fit zoom for the turned paper. Undoing
    // the first restores the original zoom.
    void twoTurnsReturnAndUndoRestores()
    {
        ControllerFixture f;
        PaperProperty wide;
        wide.w = 100;
        wide.h = 30;
        GraphicsScene *scene = f.newLabel(wide);
        PaperItem *paper = scene->getPaperItem();
        QGraphicsView *view = scene->views().first();
        const QTransform upright = view->transform();
        const double zoom = paper->zoomfactor();
        f.main()->action_paperrotate_triggered();
        QCOMPARE(paper->rotate(), 90);
        QVERIFY(view->transform() != upright);
        f.main()->action_paperrotate_triggered();
        QCOMPARE(paper->rotate(), 0);
        QVERIFY(qFuzzyCompare(view->transform().m11(), upright.m11()));
        QVERIFY(qAbs(view->transform().m12()) < 1e-9);
        QCOMPARE(paper->zoomfactor(), zoom);
        scene->undoStack()->undo();
        QCOMPARE(paper->rotate(), 90);
        QCOMPARE(paper->zoomfactor(),
                 f.main()->getFitZoomFactor(paper->w(), paper->h(), 90, paper->property("dpi").toDouble()));
        scene->undoStack()->undo();
        QCOMPARE(paper->rotate(), 0);
        QCOMPARE(paper->zoomfactor(), zoom);
    }

    // Changing the label's size is one undo step. The foot bar shows the new 80 by 60 size, and
    // undo returns the paper to 40 by 30.
    void labelSetUpIsOneUndoStep()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        PaperItem *paper = scene->getPaperItem();
        PaperProperty bigger = IOManager::instance()->getPaperProperty();
        bigger.w = 80;
        bigger.h = 60;
        f.main()->modifyLabelToolButtonClickedSlot(bigger);
        QCOMPARE(paper->w(), 80.0);
        QCOMPARE(f.main()->footWidget()->paperLabel()->text(), QString("Label:(New Label1)80mm*60mm"));
        QCOMPARE(scene->undoStack()->count(), 1);
        scene->undoStack()->undo();
        QCOMPARE(paper->w(), 40.0);
        QCOMPARE(paper->h(), 30.0);
    }

    // Switching the unit option to 1 shows both sides in inches, using mmToInchString with 2
    // decimals. It emits optionChangeSignal once and stores the option. Saving unit 0 afterwards
    // restores millimetres and the stored option for later cases.
    void inchesShowInTheFootText()
    {
        ControllerFixture f;
        f.newLabel();
        QCOMPARE(f.main()->footWidget()->paperLabel()->text(), QString("Label:(New Label1)40mm*30mm"));
        QSignalSpy changed(f.main(), &MainWidget::optionChangeSignal);
        f.main()->optionDialogSaveSlot({{"language", 1}, {"unitmeasurement", 1}});
        QCOMPARE(f.main()->footWidget()->paperLabel()->text(),
                 QString("Label:(New Label1)%1in*%2in")
                     .arg(UnitConversion::mmToInchString(40, 2), UnitConversion::mmToInchString(30, 2)));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(IOManager::instance()->readOptionConfig().unitMeasurement, 1);
        f.main()->optionDialogSaveSlot({{"language", 1}, {"unitmeasurement", 0}});
        QCOMPARE(f.main()->footWidget()->paperLabel()->text(), QString("Label:(New Label1)40mm*30mm"));
    }

    // Whatever changes the tab, its language or its turn, the foot bar shows
    // the current tab's label.
    void footBarFollowsTheCurrentTab()
    {
        // Creating the second label makes it current. Switching tabs, a language change, turning
        // and undo each rewrite the text. The start page at index 0 shows "No New Label".
        ControllerFixture f;
        QLabel *text = f.main()->footWidget()->paperLabel();
        f.newLabel();
        PaperProperty second = IOManager::instance()->getPaperProperty();
        second.w = 70;
        second.h = 50;
        f.newLabel(second);
        QCOMPARE(text->text(), QString("Label:(New Label2)70mm*50mm"));
        tabsOf(f.main())->setCurrentIndex(1);
        QCOMPARE(text->text(), QString("Label:(New Label1)40mm*30mm"));

        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(f.main()->footWidget(), &change);
        QApplication::sendEvent(f.main(), &change);
        QTRY_COMPARE(text->text(), QString("Label:(New Label1)40mm*30mm"));

        f.main()->onToolButttonTriggered("labelRotateBtn");
        QCOMPARE(text->text(), QString("Label:(New Label1)30mm*40mm"));
        GraphicsScene::currentScene()->undoStack()->undo();
        QCOMPARE(text->text(), QString("Label:(New Label1)40mm*30mm"));

        tabsOf(f.main())->setCurrentIndex(0);
        QCOMPARE(text->text(), QString("Label:No New Label"));
        tabsOf(f.main())->setCurrentIndex(2);
        QCOMPARE(text->text(), QString("Label:(New Label2)70mm*50mm"));
        // The turned and turned back label counts as changed: closed unsaved.
        MessageScript discard({2, 2});
        // Both closes are answered with 2 to discard. Each close moves the foot text to the tab
        // now current.
        f.main()->action_close_triggered();
        QCOMPARE(text->text(), QString("Label:(New Label1)40mm*30mm"));
        f.main()->action_close_triggered();
        QCOMPARE(text->text(), QString("Label:No New Label"));
    }

    // With a text item selected, a language change replaces the registry's property panel with a
    // new one that has groups. With nothing selected, the panel object stays the same.
    void languageChangeRebuildsThePanel()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        auto *text = new TextItem(scene->getPaperItem());
        text->setItemtype(5);
        text->setSelected(true);
        ItemManager *registry = ItemManager::getInstance();
        ItemProWidget *before = registry->getItemProWidget();
        QVERIFY(before);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(f.main(), &change);
        ItemProWidget *after = registry->getItemProWidget();
        QVERIFY(after && after != before);
        QVERIFY(!after->groups().isEmpty());
        // Without a selection only the registry's tables are rebuilt.
        text->setSelected(false);
        ItemProWidget *empty = registry->getItemProWidget();
        QCoreApplication::sendEvent(f.main(), &change);
        QCOMPARE(registry->getItemProWidget(), empty);
    }

    // Only a positive numeric width and height make a label. Empty, zero, negative or text values
    // leave just the start page.
    void quickLabelNeedsAPositiveSize_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("columns");
        QTest::newRow("one column") << QVariantMap{{"width", 50}, {"height", 25}, {"column", 1}} << true << 1;
        QTest::newRow("three columns") << QVariantMap{{"width", 50}, {"height", 25}, {"column", 3}} << true << 3;
        QTest::newRow("empty") << QVariantMap{} << false << 0;
        QTest::newRow("zero width") << QVariantMap{{"width", 0}, {"height", 25}} << false << 0;
        QTest::newRow("negative height") << QVariantMap{{"width", 50}, {"height", -3}} << false << 0;
        QTest::newRow("text") << QVariantMap{{"width", "wide"}, {"height", 25}} << false << 0;
    }

    // A made label is a second tab with width 50 and the requested columns. More than one column
    // turns moreselect on, and the new tab counts as modified.
    void quickLabelNeedsAPositiveSize()
    {
        QFETCH(QVariantMap, data);
        QFETCH(bool, made);
        QFETCH(int, columns);
        ControllerFixture f;
        f.main()->quicklyNewLabelSlot(data);
        QCOMPARE(f.main()->centerWidget()->tabWidget()->count(), made ? 2 : 1);
        if (!made)
            return;
        PaperItem *paper = GraphicsScene::currentScene()->getPaperItem();
        QCOMPARE(paper->w(), 50.0);
        QCOMPARE(paper->colcount(), columns);
        QCOMPARE(paper->moreselect(), columns > 1);
        QVERIFY(f.main()->isTabModified(1));
    }

    // With a project id and authority 1, action 14 stays enabled and action 15 is disabled. Both
    // prompts are answered with 1, and their texts are checked in order.
    void readOnlyProjectsWarnAndOnlyPrint()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        scene->getPaperItem()->setProperty("projectId", 3);
        scene->getPaperItem()->setProperty("authority", 1);
        f.main()->onLabelPageChanged();
        QCOMPARE(f.main()->actionState(14), QVariant(true));
        QCOMPARE(f.main()->actionState(15), QVariant(false));
        MessageScript script({1, 1});
        emit scene->checkAuthoritySignal();
        f.main()->tipOpenSlot();
        QCOMPARE(script.texts(), (QStringList{"Cannot modify file temporarily without operation permission.",
                                              "File already open!"}));
    }

    void recordButtonsFollowTheRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("csv") << "csv";
        QTest::newRow("xlsx") << "xlsx";
    }

    // Both file kinds hold the same rows: a header "name,code", then five records, or one record.
    void recordButtonsFollowTheRecord()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString five = folder.filePath("five." + kind);
        const QString one = folder.filePath("one." + kind);
        if (kind == "csv") {
            QFile file(five);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("name,code\nr1,A1\nr2,A2\nr3,A3\nr4,A4\nr5,A5\n");
            file.close();
            QFile single(one);
            QVERIFY(single.open(QIODevice::WriteOnly));
            single.write("name,code\nonly,B1\n");
        } else {
            // Writes the XLSX files with openpyxl. This case needs /usr/bin/python3 with that
            // package installed.
            const QString script = QString("import openpyxl\n"
                                           "for path, rows in (('%1', 5), ('%2', 1)):\n"
                                           "    book = openpyxl.Workbook()\n"
                                           "    sheet = book.active\n"
                                           "    sheet.append(['name', 'code'])\n"
                                           "    for i in range(1, rows + 1):\n"
                                           "        sheet.append(['r%d' % i, 'A%d' % i])\n"
                                           "    book.save(path)\n")
                                       .arg(five, one);
            QVERIFY(QProcess::execute("/usr/bin/python3", {"-c", script}) == 0);
        }
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        PaperItem *paper = scene->getPaperItem();
        TextItem *text = boundText(paper, QString());
        const QString key = scene->getDataFileKey();
        QSignalSpy finished(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal);
        // The paper's data file is set at once, while the records load asynchronously. On record 1
        // of 5 only next and last are enabled.
        f.main()->onConfirmDatabaseUseSlot(key, five, 0, 1, ",", 0);
        QCOMPARE(paper->databaseFile(), five);
        QVERIFY(finished.wait(20000));
        QCOMPARE(recordButtons(f.main()), (QList<bool>{false, false, true, true}));
        // The unbound segment takes the first column when the source is confirmed again.
        f.main()->onConfirmDatabaseUseSlot(key, five, 0, 1, ",", 0);
        QCOMPARE(text->property("currentdatalist").toStringList(), QStringList{"1"});
        QCOMPARE(serialTexts(text), QStringList{"r1"});
        QVERIFY(finished.wait(20000));
        // Next moves to record 2, so every button is enabled. Last moves to r5, disabling next and
        // last.
        f.main()->nextRecord();
        QCOMPARE(DataController::instance()->getCurrentIndex(key), 2);
        QCOMPARE(serialTexts(text), QStringList{"r2"});
        QCOMPARE(recordButtons(f.main()), (QList<bool>{true, true, true, true}));
        f.main()->lastRecord();
        QCOMPARE(recordButtons(f.main()), (QList<bool>{true, true, false, false}));
        QCOMPARE(serialTexts(text), QStringList{"r5"});

        f.main()->onConfirmDatabaseUseSlot(key, one, 0, 1, ",", 0);
        QVERIFY(finished.wait(20000));
        // With one record, next leaves the index at 1, and the buttons match the state on the
        // first record.
        f.main()->nextRecord();
        QCOMPARE(DataController::instance()->getCurrentIndex(key), 1);
        // One record: the first is also the last, and the forward buttons stay on.
        QCOMPARE(recordButtons(f.main()), (QList<bool>{false, false, true, true}));

        // Removing another file leaves the label alone; removing its own drops it.
        f.main()->onDelDataClickedSlot(key, five, false);
        QCOMPARE(paper->databaseFile(), one);
        // With the last argument true, the label's own file stays bound. With false it is dropped.
        f.main()->onDelDataClickedSlot(key, one, true);
        QCOMPARE(paper->databaseFile(), one);
        f.main()->onDelDataClickedSlot(key, one, false);
        QCOMPARE(paper->databaseFile(), QString());
        // Confirming an empty path clears the bound text and disables all four buttons.
        f.main()->onConfirmDatabaseUseSlot(key, QString(), 0, 1, ",", 0);
        QCOMPARE(serialTexts(text), QStringList{""});
        QCOMPARE(recordButtons(f.main()), (QList<bool>{false, false, false, false}));
    }

    // The dialog opens for the current scene's data key and not as a temporary database. Its
    // confirm signal binds the file, and the foot bar then names it. Reopening gives back the same
    // dialog showing that file, and its delete signal unbinds it.
    void databaseDialogBindsTheConfirmedSource()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("codes.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("code\nA1\nA2\n");
        file.close();
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        f.main()->databaseSlot();
        DataBaseManagement *dialog = f.main()->databaseDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->dataSourceId(), scene->getDataFileKey());
        QVERIFY(!dialog->isTmpDb());
        QSignalSpy finished(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal);
        emit dialog->onSureToolBtnClickedSignal(scene->getDataFileKey(), path, 0, 1, ",", 0);
        QCOMPARE(scene->getPaperItem()->databaseFile(), path);
        QVERIFY(finished.wait(20000));
        QCOMPARE(f.main()->footWidget()->sqlLabel()->text().contains("codes.csv"), true);
        dialog->close();
        f.main()->databaseSlot();
        QCOMPARE(f.main()->databaseDialog(), dialog);
        QCOMPARE(dialog->shownFile(), path);
        emit dialog->onDelDataClickedSignal(scene->getDataFileKey(), path, false);
        QCOMPARE(scene->getPaperItem()->databaseFile(), QString());
        dialog->close();
    }

    // The injected clock controls the refresh window. The first refresh after loading goes
    // through, a refresh 999 ms later loads nothing within 500 ms, and one at 1000 ms loads again.
    void refreshLetsOneThroughPerSecond()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("data.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a\n1\n");
        file.close();
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        qint64 now = 5000000;
        f.main()->setClock([&now] { return now; });
        QSignalSpy finished(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal);
        f.main()->onConfirmDatabaseUseSlot(scene->getDataFileKey(), path, 0, 1, ",", 0);
        QVERIFY(finished.wait(20000));
        finished.clear();
        f.main()->databaseUpdate();
        QVERIFY(finished.wait(20000));
        finished.clear();
        now += 999;
        f.main()->databaseUpdate();
        QVERIFY(!finished.wait(500));
        now += 1;
        f.main()->databaseUpdate();
        QVERIFY(finished.wait(20000));
    }

    // A second print request while the dialog is open does not add another one. Closing the dialog
    // deletes it once deferred deletes are processed.
    void secondPrintClickOpensNoSecondDialog()
    {
        ControllerFixture f;
        f.newLabel();
        f.main()->multiPrint();
        QCOMPARE(f.main()->findChildren<PrintManagement *>().size(), 1);
        f.main()->multiPrint();
        QCOMPARE(f.main()->findChildren<PrintManagement *>().size(), 1);
        printDialog(f.main())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.main()->findChildren<PrintManagement *>().size(), 0);
    }

    // Printing from the tab advances the remembered serial from "A12-12" to "A12-13" and marks the
    // tab as modified.
    void printOfTheTabAdvancesItsRememberedSerials()
    {
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        TextItem *text = serialText(scene->getPaperItem(), "A12-12");
        f.main()->multiPrint();
        emit PrintRender::getInstance()->memoryRecord(1);
        QCOMPARE(serialTexts(text), (QStringList{"no.", "A12-13"}));
        QVERIFY(f.main()->isTabModified(1));
        printDialog(f.main())->close();
    }

    // Fast print builds its document from XML: a bare paper whose data file is fast.csv. It loads
    // that data under its own key "cloud-7" (2 records) and shows the given file name. A memory
    // record leaves the open tab's serial untouched.
    void fastPrintLoadsItsDataAndLeavesTheTabAlone()
    {
        QTemporaryDir folder;
        const QString data = folder.filePath("fast.csv");
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a\n1\n2\n");
        file.close();
        ControllerFixture f;
        GraphicsScene *scene = f.newLabel();
        TextItem *text = serialText(scene->getPaperItem(), "A12-12");
        PaperItem document;
        PaperProperty paper;
        paper.databasefile = data;
        document.setPaperProperty(paper);
        const QString xml = IOManager::instance()->toXmlString(&document, {});
        QVERIFY(xml.contains("fast.csv"));
        QSignalSpy finished(DatabaseManager::instance(), &DatabaseManager::loadDatabaseFinishedSignal);
        f.main()->fastPrintSlot("cloud-7", xml, QVariantMap{{"fileName", "fast"}});
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).toString(), QString("cloud-7"));
        QCOMPARE(DatabaseManager::instance()->getRecordCount("cloud-7"), 2);
        QCOMPARE(printDialog(f.main())->findChild<QLabel *>("fileName")->property("filename").toString(), QString("fast"));
        emit PrintRender::getInstance()->memoryRecord(1);
        QCOMPARE(serialTexts(text), (QStringList{"no.", "A12-12"}));
        // Closed as the title bar's button does: the record page clears first.
        printDialog(f.main())->onClose();
        QTRY_COMPARE(DatabaseManager::instance()->getRecordCount("cloud-7"), 0);
    }
};

TESSRA_TEST(ControllerCommandsTest)

#include "ControllerCommandsTest.moc"
