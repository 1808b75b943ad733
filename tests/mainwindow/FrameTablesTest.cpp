/*
 * Table-driven tests check HostWidget's geometry helpers: the hit-test bands, the 3 by 3 region
 * codes, resized geometry and the size limits per screen, and the foot handle's travel rectangle.
 * The remaining tests build frame widgets directly and drive them with synthetic mouse and key
 * events: title strip drags, tab buttons, the side pane, the printer box, foot texts, file drops
 * and window-wide shortcuts. Each _data slot adds named rows, and its test slot fetches them with
 * QFETCH. HostFrameTest does the same for the system-menu version check, a whole HostWidget and
 * the feedback dialog.
 */
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "FootArrowWidget.h"
#include "FootWidget.h"
#include "HostWidget.h"
#include "MainTitleButton.h"
#include "MainTitleWidget.h"
#include "MainWidget.h"
#include "FileMenuButton.h"
#include "FeedbackDialog.h"
#include "LabelManager.h"
#include "LeftTabHeader.h"
#include "ToolBar.h"
#include "NullProWidget.h"
#include "Splitter.h"
#include "TabButtonWidget.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// Builds a synthetic mouse event: a move reports no button of its own, and every event except a
// release claims the left button is held, so moves read as a drag.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, QPoint global, Qt::MouseButton button)
{
    // Moves come with the left button held, as in a drag.
    QMouseEvent event(type, pos, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so the signal spies can be checked as soon as it returns.
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class FrameTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void hitTestBands_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("hit");
        // Window rectangle (100, 100) 1200 x 900: right edge x 1299, bottom y 999.
        QTest::newRow("bottom-left, not left") << QPoint(104, 995) << 16;
        QTest::newRow("bottom-right") << QPoint(1295, 995) << 17;
        QTest::newRow("top-left") << QPoint(100, 100) << 13;
        QTest::newRow("top-right") << QPoint(1299, 108) << 14;
        QTest::newRow("left") << QPoint(108, 500) << 10;
        QTest::newRow("9 inside the left edge") << QPoint(109, 500) << 0;
        QTest::newRow("right") << QPoint(1291, 500) << 11;
        QTest::newRow("bottom") << QPoint(600, 991) << 15;
        QTest::newRow("top") << QPoint(600, 104) << 12;
        QTest::newRow("inside") << QPoint(600, 500) << 0;
        QTest::newRow("outside") << QPoint(99, 500) << 0;
    }

    void hitTestBands()
    {
        QFETCH(QPoint, point);
        QFETCH(int, hit);
        QCOMPARE(HostWidget::hitTest(QRect(100, 100, 1200, 900), point), hit);
        // edgesOf is non-zero exactly for the non-zero hit codes in these rows.
        QCOMPARE(bool(HostWidget::edgesOf(hit)), hit != 0);
    }

    void regionCodes_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("code");
        // Codes read as row, then column: the tens digit 1, 2 or 3 for top, middle or bottom, the
        // units digit 1, 2 or 3 for left, middle or right. For 1000 by 800, (2, 2) is still
        // top-left while (3, 3) is inside, and x 998 is right while 997 is inside.
        QTest::newRow("top-left") << QPoint(2, 2) << 11;
        QTest::newRow("top") << QPoint(500, 0) << 12;
        QTest::newRow("top-right") << QPoint(998, 1) << 13;
        QTest::newRow("left") << QPoint(0, 300) << 21;
        QTest::newRow("inside") << QPoint(3, 3) << 22;
        QTest::newRow("right") << QPoint(998, 300) << 23;
        QTest::newRow("right edge last inside") << QPoint(997, 300) << 22;
        QTest::newRow("bottom-left") << QPoint(1, 798) << 31;
        QTest::newRow("bottom") << QPoint(500, 799) << 32;
        QTest::newRow("bottom-right") << QPoint(999, 799) << 33;
    }

    void regionCodes()
    {
        QFETCH(QPoint, point);
        QFETCH(int, code);
        QCOMPARE(HostWidget::regionCode(point, QSize(1000, 800)), code);
    }

    void ownResizing_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("result");
        QTest::addColumn<bool>("accepted");
        const QRect start(0, 0, 1200, 900);
        // From 1200 by 900 at the origin, bottom-right by (-100, -30) gives 1100 by 870. On a 1280
        // by 1024 screen the least size accepted is 1098 by 866; on 1024 by 768 it is 800 by 600.
        // Left and top regions move that edge by the travel and grow the size by as much, so
        // top-left by (-10, -20) gives (-10, -20) and 1210 by 920; a left drag ignores the
        // vertical travel.
        QTest::newRow("bottom-right -300,-300 refused") << 33 << QPoint(-300, -300) << QSize(1280, 1024)
                                                        << QRect(0, 0, 900, 600) << false;
        QTest::newRow("bottom-right -100,-30") << 33 << QPoint(-100, -30) << QSize(1280, 1024)
                                               << QRect(0, 0, 1100, 870) << true;
        QTest::newRow("1098 x 866 is the least on a large screen")
            << 33 << QPoint(-102, -34) << QSize(1280, 1024) << QRect(0, 0, 1098, 866) << true;
        QTest::newRow("1097 wide refused") << 33 << QPoint(-103, -34) << QSize(1280, 1024)
                                           << QRect(0, 0, 1097, 866) << false;
        QTest::newRow("small screen -50,-50") << 33 << QPoint(-50, -50) << QSize(1024, 768)
                                              << QRect(0, 0, 1150, 850) << true;
        QTest::newRow("small screen to 800 x 600") << 33 << QPoint(-400, -300) << QSize(1024, 768)
                                                   << QRect(0, 0, 800, 600) << true;
        QTest::newRow("small screen below 800 x 600") << 33 << QPoint(-401, -300) << QSize(1024, 768)
                                                      << QRect(0, 0, 799, 600) << false;
        QTest::newRow("top-left moves left and top") << 11 << QPoint(-10, -20) << QSize(1280, 1024)
                                                     << QRect(-10, -20, 1210, 920) << true;
        QTest::newRow("top-right") << 13 << QPoint(10, -20) << QSize(1280, 1024)
                                   << QRect(0, -20, 1210, 920) << true;
        QTest::newRow("left") << 21 << QPoint(-10, 40) << QSize(1280, 1024) << QRect(-10, 0, 1210, 900) << true;
        QTest::newRow("bottom-left") << 31 << QPoint(-10, 40) << QSize(1280, 1024)
                                     << QRect(-10, 0, 1210, 940) << true;
        QTest::newRow("inside does nothing") << 22 << QPoint(-10, 40) << QSize(1280, 1024) << start << true;
    }

    void ownResizing()
    {
        QFETCH(int, region);
        QFETCH(QPoint, travel);
        QFETCH(QSize, screen);
        QFETCH(QRect, result);
        QFETCH(bool, accepted);
        // resizedGeometry returns the rectangle even in refused rows; acceptsSize alone decides it
        // against the screen.
        const QRect target = HostWidget::resizedGeometry(QRect(0, 0, 1200, 900), region, travel);
        QCOMPARE(target, result);
        QCOMPARE(HostWidget::acceptsSize(target.size(), screen), accepted);
    }

    void handleTravel_data()
    {
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<QRect>("rect");
        // The travel becomes the size of a rectangle at the origin, negative sizes included; a
        // travel wider than the 1280 screen or taller than its 1000 gives an empty rectangle.
        QTest::newRow("30, 20") << QPoint(30, 20) << QRect(0, 0, 30, 20);
        QTest::newRow("-10, -5") << QPoint(-10, -5) << QRect(0, 0, -10, -5);
        QTest::newRow("wider than the screen") << QPoint(1300, 0) << QRect(0, 0, 0, 0);
        QTest::newRow("taller than the screen") << QPoint(0, -1100) << QRect(0, 0, 0, 0);
    }

    void handleTravel()
    {
        QFETCH(QPoint, travel);
        QFETCH(QRect, rect);
        const QRect result = FootArrowWidget::travelRect(travel, QSize(1280, 1000));
        QCOMPARE(result, rect);
        // QRect stores corners, so width and height are read back to check that -10 and -5 survive
        // as sizes.
        QCOMPARE(result.width(), rect.width());
        QCOMPARE(result.height(), rect.height());
    }

    void handleDragEmitsTheTravelOfEachMove()
    {
        FootArrowWidget handle;
        QSignalSpy travels(&handle, &FootArrowWidget::geometryChangedSignal);
        // Travel is measured from the previous point, not from the press: 130 - 100 and 120 - 100
        // give (30, 20), then 120 - 130 and 115 - 120 give (-10, -5); the move after the release
        // emits nothing.
        sendMouse(&handle, QEvent::MouseButtonPress, QPoint(5, 5), QPoint(100, 100), Qt::LeftButton);
        sendMouse(&handle, QEvent::MouseMove, QPoint(35, 25), QPoint(130, 120), Qt::NoButton);
        sendMouse(&handle, QEvent::MouseMove, QPoint(25, 20), QPoint(120, 115), Qt::NoButton);
        sendMouse(&handle, QEvent::MouseButtonRelease, QPoint(25, 20), QPoint(120, 115), Qt::LeftButton);
        sendMouse(&handle, QEvent::MouseMove, QPoint(45, 40), QPoint(140, 135), Qt::NoButton);
        QCOMPARE(travels.size(), 2);
        QCOMPARE(travels.at(0).at(0).toRect().size(), QSize(30, 20));
        QCOMPARE(travels.at(1).at(0).toRect().size(), QSize(-10, -5));
    }

    void stripDragThresholdsAndAnchor_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("normals");
        // A normal window needs more than a (3, 3) travel, and (10, 0) moves it; a maximised one
        // ignores (4, 4) and answers (6, 0) with normalSignal instead of a move.
        QTest::newRow("normal by 3, 3 stays") << false << QPoint(3, 3) << 0 << 0;
        QTest::newRow("normal by 10, 0 moves") << false << QPoint(10, 0) << 1 << 0;
        QTest::newRow("maximised by 4, 4 stays") << true << QPoint(4, 4) << 0 << 0;
        QTest::newRow("maximised by 6, 0 restores") << true << QPoint(6, 0) << 0 << 1;
    }

    void stripDragThresholdsAndAnchor()
    {
        QFETCH(bool, maximised);
        QFETCH(QPoint, travel);
        QFETCH(int, moves);
        QFETCH(int, normals);
        QWidget window;
        window.setGeometry(0, 0, 1000, 700);
        auto *title = new MainTitleWidget(&window);
        title->setGeometry(0, 0, 1000, 700);
        if (maximised)
            window.showMaximized();
        else
            window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Moved to the origin after showing, so the press maps to a known global point.
        window.move(0, 0);
        QSignalSpy moveSpy(title, &MainTitleWidget::moveSignal);
        QSignalSpy normalSpy(title, &MainTitleWidget::normalSignal);
        const QPoint press(400, 10);
        const QPoint globalPress = window.mapToGlobal(press);
        sendMouse(title, QEvent::MouseButtonPress, press, globalPress, Qt::LeftButton);
        // The anchor scales the press's global x from the window's width to 800 and truncates: a
        // press at x 400 in a 1000-wide window at 0 gives 320.
        QCOMPARE(title->anchor(), int(double(globalPress.x()) / window.width() * 800));
        sendMouse(title, QEvent::MouseMove, press + travel, globalPress + travel, Qt::NoButton);
        QCOMPARE(moveSpy.size(), moves);
        QCOMPARE(normalSpy.size(), normals);
        if (moves)
            QCOMPARE(moveSpy.at(0).at(0).toPoint(), window.pos() + travel);
        if (normals) {
            // The restored window follows with the cursor at the anchor, 2 below its top.
            window.showNormal();
            sendMouse(title, QEvent::MouseMove, press + travel, globalPress + travel, Qt::NoButton);
            QCOMPARE(moveSpy.size(), 1);
            QCOMPARE(moveSpy.at(0).at(0).toPoint(),
                     QPoint(globalPress.x() - title->anchor(), globalPress.y() - 2) + travel);
        }
    }

    void rightPressRecomputesTheAnchorOnly()
    {
        QWidget window;
        window.setGeometry(0, 0, 1000, 700);
        auto *title = new MainTitleWidget(&window);
        title->setGeometry(0, 0, 1000, 700);
        window.show();
        sendMouse(title, QEvent::MouseButtonPress, QPoint(500, 10), window.mapToGlobal(QPoint(500, 10)),
                  Qt::RightButton);
        // A right press only recomputes the anchor: the strip is not pressed, so the move after it
        // emits no moveSignal.
        QVERIFY(!title->isPressed());
        QSignalSpy moveSpy(title, &MainTitleWidget::moveSignal);
        sendMouse(title, QEvent::MouseMove, QPoint(520, 10), window.mapToGlobal(QPoint(520, 10)), Qt::NoButton);
        QCOMPARE(moveSpy.size(), 0);
    }

    void doubleClickMaximisesAndTheButtonFollows()
    {
        QWidget window;
        auto *title = new MainTitleWidget(&window);
        title->setGeometry(0, 0, 900, 600);
        auto *buttons = new MainTitleButton(&window);
        window.resize(900, 600);
        window.show();
        QSignalSpy maximise(title, &MainTitleWidget::maximizeSignal);
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        QCOMPARE(maximise.size(), 1);
        const QImage maxPicture = QIcon(":/pcicon/titleicon/max.png").pixmap(24, 24).toImage();
        const QImage restorePicture = QIcon(":/pcicon/titleicon/recover.png").pixmap(24, 24).toImage();
        // The two pictures must differ, or the comparisons below could not tell the two states
        // apart.
        QVERIFY(maxPicture != restorePicture);
        QCOMPARE(buttons->maxButton()->icon().pixmap(24, 24).toImage(), maxPicture);
        // Before any call the button shows the maximise picture; maxBtnChangedSlot(false) switches
        // it to the restore picture.
        buttons->maxBtnChangedSlot(false);
        QCOMPARE(buttons->maxButton()->icon().pixmap(24, 24).toImage(), restorePicture);
    }

    void tabButtonsAfterARemoval()
    {
        CenterTabWidget tabs;
        QSignalSpy changes(&tabs, &CenterTabWidget::currentTabChanged);
        QSignalSpy closes(&tabs, &CenterTabWidget::currentTabClosedSignal);
        for (int i = 1; i <= 3; ++i) {
            // Tab 0 is the start page; each pass adds a document tab, makes it current, gives it a
            // button and names it doc1 to doc3.
            tabs.setCurrentIndex(tabs.addTab(new QWidget, QString()));
            tabs.addTabButton();
            tabs.setCurrentTabName(QString("doc%1").arg(i));
        }
        // The start page and an index past the end both give an empty name.
        QCOMPARE(tabs.tabName(0), QString());
        QCOMPARE(tabs.tabName(4), QString());
        QCOMPARE(tabs.tabName(2), QStringLiteral("doc2"));
        // After the button and the widget at index 2 are removed, the remaining buttons renumber
        // to 1 and 2, and doc3 moves to index 2.
        tabs.removeTabButton(2);
        delete tabs.widget(2);
        QCOMPARE(tabs.tabButtons().size(), 2);
        QCOMPARE(tabs.tabButtons().at(0)->index(), 1);
        QCOMPARE(tabs.tabButtons().at(1)->index(), 2);
        QCOMPARE(tabs.tabName(2), QStringLiteral("doc3"));
        tabs.setCurrentIndex(0);
        const int changesBefore = changes.size();
        // Closing the tab at index 2 while 0 is current makes it current, with one
        // currentTabChanged, and emits one currentTabClosedSignal.
        tabs.tabButtons().at(1)->closeBtnClicked();
        QCOMPARE(tabs.currentIndex(), 2);
        QCOMPARE(closes.size(), 1);
        QCOMPARE(changes.size(), changesBefore + 1);
        tabs.setCurrentIndex(0);
        // The start page reports no modification and icon type 0.
        QVERIFY(!tabs.isCurrentTabModified());
        QCOMPARE(tabs.currentTabIconType(), 0);
        tabs.setTabIconType(5, 2); // out of range: nothing
    }

    void startPageFollowsTheLanguage()
    {
        CenterTabWidget tabs;
        tabs.updateStartPageStyle();
        QVERIFY(tabs.startPage()->styleSheet().contains(":/pcicon/startPage_"));
        QCOMPARE(tabs.tabText(0), QStringLiteral("Startup Page"));
    }

    void sidePaneStaysCollapsedUntilAPanelComes()
    {
        CenterWidget centre;
        centre.resize(900, 600);
        centre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&centre));
        // After slotClickedBtn the stored sizes are {475, 0}. A null panel then shows the empty
        // page and leaves the side pane at width 0, while a real panel opens it and the stored
        // side size becomes 320.
        centre.slotClickedBtn();
        QCOMPARE(centre.storedSizes(), (QList<int>{475, 0}));
        centre.setPropertyWidget(nullptr);
        QCOMPARE(centre.sideStack()->currentWidget(), static_cast<QWidget *>(centre.emptyPage()));
        QCOMPARE(centre.splitter()->sizes().at(1), 0);
        QWidget panel;
        centre.setPropertyWidget(&panel);
        QCOMPARE(centre.sideStack()->currentWidget(), &panel);
        QCOMPARE(centre.storedSizes(), (QList<int>{475, 320}));
        QVERIFY(centre.splitter()->sizes().at(1) > 0);
        centre.removePropertyWidget(&panel);
        panel.setParent(nullptr);
    }

    void printerBox_data()
    {
        QTest::addColumn<QStringList>("drivers");
        QTest::addColumn<QStringList>("usb");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        // With no printer of either kind the box holds one placeholder entry. A name in both lists
        // appears twice, and the method argument picks which of the two is selected; an unknown
        // name leaves index 0.
        QTest::newRow("none") << QStringList{} << QStringList{} << "" << 0
                              << QStringList{"Printer driver not loaded"} << 0;
        QTest::newRow("one name, USB chosen") << QStringList{"P1"} << QStringList{"P1"} << "P1" << 1
                                              << QStringList{"P1", "P1"} << 1;
        QTest::newRow("one name, driver chosen") << QStringList{"P1"} << QStringList{"P1"} << "P1" << 0
                                                 << QStringList{"P1", "P1"} << 0;
        QTest::newRow("unknown keeps the selection") << QStringList{"A", "B"} << QStringList{} << "C" << 0
                                                     << QStringList{"A", "B"} << 0;
    }

    void printerBox()
    {
        QFETCH(QStringList, drivers);
        QFETCH(QStringList, usb);
        QFETCH(QString, current);
        QFETCH(int, method);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        FootWidget foot;
        QSignalSpy choices(&foot, &FootWidget::onDriverBoxChanged);
        foot.addDriverBox(drivers);
        foot.addUsbBox(usb);
        foot.setCurrentDiverBox(current, method);
        QComboBox *box = foot.printerBox();
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, entries);
        QCOMPARE(box->currentIndex(), selected);
        QCOMPARE(choices.size(), 0); // a refresh emits nothing
        // With two or more entries the next one is chosen by hand, which emits once with that
        // entry's data as the second argument. A lone placeholder cannot change, so setPushSlots
        // is called to emit its text with 0.
        if (box->count() > 1) {
            box->setCurrentIndex((selected + 1) % box->count());
            QCOMPARE(choices.size(), 1);
            QCOMPARE(choices.at(0).at(1).toInt(), box->currentData().toInt());
        } else {
            foot.setPushSlots(box->currentText());
            QCOMPARE(choices.at(0).at(0).toString(), QStringLiteral("Printer driver not loaded"));
            QCOMPARE(choices.at(0).at(1).toInt(), 0);
        }
    }

    void footTexts()
    {
        FootWidget foot;
        QCOMPARE(foot.paperLabel()->text(), QStringLiteral("Label:No New Label"));
        foot.setSqlstate("/data/<b>list</b>.xlsx");
        QCOMPARE(foot.sqlLabel()->text(), QStringLiteral("Database:/data/<b>list</b>.xlsx"));
        // Plain text format, so the markup in a file path is shown as typed.
        QCOMPARE(foot.sqlLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!foot.arrowWidget()->isVisibleTo(&foot));
        foot.setArrowWidget(true);
        QVERIFY(foot.arrowWidget()->isVisibleTo(&foot));
    }

    void dropsOfferLocalFilesByExactSuffix()
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/home/u/a b.tsr"), QUrl::fromLocalFile("/home/u/\u00e4.tsr"),
                      QUrl::fromLocalFile("/home/u/c.TSR"), QUrl::fromLocalFile("/home/u/notes.txt"),
                      QUrl("https://example.com/x.tsr"), QUrl::fromLocalFile("/home/u/star.PNG")});
        // Matching is on the exact suffix: c.TSR is left out under case sensitivity, and a
        // non-local URL is left out even with a .tsr name, while spaces and non-ASCII letters
        // pass. The png call is case-insensitive, so star.PNG is kept.
        QCOMPARE(HostWidget::droppedFiles(&data, "tsr", Qt::CaseSensitive),
                 (QStringList{"/home/u/a b.tsr", "/home/u/\u00e4.tsr"}));
        QCOMPARE(HostWidget::droppedFiles(&data, "png", Qt::CaseInsensitive), QStringList{"/home/u/star.PNG"});
    }

    void printAndSaveKeysWorkWindowWideOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("actionId");
        QTest::addColumn<QString>("button");
        // Each key is paired with the action id it depends on and with the name of the tool button
        // the tool bar reports.
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << 14 << "printBtn";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << 4 << "saveBtn";
    }

    void printAndSaveKeysWorkWindowWideOnce()
    {
        QFETCH(int, key);
        QFETCH(int, actionId);
        QFETCH(QString, button);
        MainWidget main;
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        FileMenuButton *file = main.toolBar()->getFileMenuButton();
        QSignalSpy toolButtons(main.toolBar(), &ToolBar::onToolButtonTriggeredSignal);
        QSignalSpy menuCodes(file, &FileMenuButton::onTitleLeftTriggeredSignal);
        // The key is pressed once with the action enabled and once with it disabled; only the
        // enabled press may trigger, and only through the tool bar, not also through the file
        // menu.
        for (bool enabled : {true, false}) {
            main.toolBar()->setActionEnabled(actionId, enabled);
            file->setEnable(actionId, enabled);
            // The focus inside the centre, far from the tool bar.
            main.centerWidget()->setFocus();
            QTest::keyClick(main.centerWidget(), Qt::Key(key), Qt::ControlModifier);
            // Gives queued handling time to run before the next round and the final counts.
            QTest::qWait(100);
        }
        QCOMPARE(toolButtons.size(), 1);
        QCOMPARE(toolButtons.at(0).at(0).toString(), button);
        QCOMPARE(menuCodes.size(), 0);
    }
};

// Tests that need a whole HostWidget or the feedback dialog, plus the version check for the system
// menu.
class HostFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void systemMenuByVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("offered");
        // 6.1.7601.0 is refused, while 6.2.9200.0 and 10.0.19041.0 are accepted; a two-part string
        // and an empty one are refused.
        QTest::newRow("6.1.7601.0") << "6.1.7601.0" << false;
        QTest::newRow("6.2.9200.0") << "6.2.9200.0" << true;
        QTest::newRow("10.0.19041.0") << "10.0.19041.0" << true;
        QTest::newRow("two parts") << "10.0" << false;
        QTest::newRow("none") << "" << false;
    }

    void systemMenuByVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, offered);
        QCOMPARE(HostWidget::offersSystemMenu(version), offered);
    }

    void frameSlotsAndTabs()
    {
        HostWidget host;
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTabWidget *tabs = host.tabWidget();
        QCOMPARE(tabs->currentIndex(), 0);
        // Tab 1 is the label design tab, with no close button; tab 0 carries a right-side widget
        // holding logoLabel.
        QCOMPARE(tabs->tabText(1), QStringLiteral("Label design"));
        QVERIFY(!tabs->tabBar()->tabButton(1, QTabBar::RightSide));
        QVERIFY(tabs->tabBar()->tabButton(0, QTabBar::RightSide)->findChild<QWidget *>("logoLabel"));

        // Ctrl+Tab wraps from the last tab to the first.
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        tabs->setCurrentIndex(1);
        QTest::keyClick(&host, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);

        // The sub-page index resets on every switch away from the first tab.
        host.subWebSlot(3);
        tabs->setCurrentIndex(1);
        QCOMPARE(host.subWebIndex(), 0);

        // Restored with its own buttons, the window shows the corner handle.
        FootArrowWidget *handle = host.mainWidget()->footWidget()->arrowWidget();
        // The handle follows the host's own normal and maximise slots: shown when restored, hidden
        // when maximised.
        host.normalSlot();
        QVERIFY(handle->isVisibleTo(&host));
        host.maximizeSlot();
        QVERIFY(!handle->isVisibleTo(&host));

        // A null travel from the handle changes nothing.
        host.showNormal();
        const QRect before = host.geometry();
        // A zero travel from the handle arrives as an empty rectangle and leaves the geometry
        // alone.
        host.geometryChangedSlot(QRect(0, 0, 0, 0));
        QCOMPARE(host.geometry(), before);

        // The label manager follows the host's height.
        host.labelManager()->hostResized(QSize(1000, 800));
        // At host height 800 the tab header needs at least 203 by 579 and the bottom margin is 48;
        // at 900 it needs 203 by 650 and the margin is 0.
        QCOMPARE(host.labelManager()->tabHeader()->minimumSize(), QSize(203, 579));
        QCOMPARE(host.labelManager()->bottomMargin(), 48);
        host.labelManager()->hostResized(QSize(1000, 900));
        QCOMPARE(host.labelManager()->tabHeader()->minimumSize(), QSize(203, 650));
        QCOMPARE(host.labelManager()->bottomMargin(), 0);
    }

    void feedbackCopiesTheShownTextAndGoesOnClose()
    {
        QPointer<FeedbackDialog> dialog = new FeedbackDialog;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Each copy button puts the shown text on the clipboard as plain text, without HTML.
        dialog->findChild<QToolButton *>("copyPhoneButton")->click();
        QCOMPARE(QApplication::clipboard()->text(), dialog->phoneNumber()->text());
        dialog->findChild<QToolButton *>("copyEmailButton")->click();
        QCOMPARE(QApplication::clipboard()->text(), dialog->emailAddress()->text());
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
        dialog->close();
        // QTRY_VERIFY keeps processing events until the QPointer turns null, that is, until the
        // closed dialog has been deleted.
        QTRY_VERIFY(dialog.isNull());
    }
};

TESSRA_TEST(FrameTablesTest)
TESSRA_TEST(HostFrameTest)
#include "FrameTablesTest.moc"
