/*
 * Builds a ToolBar from its form and checks it by object name. The checks cover each button's grid
 * cell, icons, texts, tool tips and shortcuts, which buttons setActionEnabled switches for each
 * action id, and the signal that carries the clicked button's name. AllButtons lists all 22 tool
 * buttons. disabledButtons walks that list, so every expected list is rebuilt in the same order
 * before comparing. Several ids switch overlapping buttons, and a shared button takes the state of
 * the last call that touched it. The shortcut tests show the bar and wait until it is active,
 * since the keys must reach an active window.
 */
#include "ToolBar.h"
#include "CCustomMenu.h"
#include "FileMenuButton.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// disabledButtons reports names in this order. formHasTheNamedPartsAndButtons requires the list to
// match the number of tool buttons in the form, so a new button must be added here too.
const QStringList AllButtons = {"fileMenuBtn",    "newFileBtn",   "openFileBtn",  "saveBtn",    "cutBtn",
                                "copyBtn",        "delBtn",       "pasteBtn",     "undoBtn",    "redoBtn",
                                "labelRotateBtn", "labelSizeBtn", "fitWindowBtn", "zoomOutBtn", "zoomInBtn",
                                "updateBtn",      "dataBaseBtn",  "frontBtn",     "nextBtn",    "firstBtn",
                                "lastBtn",        "printBtn"};

} // namespace

// The tool bar's buttons, their places, the enable table and the name signal.
class ToolBarTest : public QObject
{
    Q_OBJECT

    QToolButton *button(ToolBar &bar, const QString &name) { return bar.findChild<QToolButton *>(name); }

    QStringList disabledButtons(ToolBar &bar)
    {
        QStringList names;
        for (const QString &name : AllButtons) {
            // Relies on each listed name being present in the form, which
            // formHasTheNamedPartsAndButtons checks.
            if (!button(bar, name)->isEnabled())
                names << name;
        }
        return names;
    }

private slots:
    void buttonsStandInTheirGridCells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rowSpan");
        // A row span of 2 marks a large button filling both rows; a span of 1 marks a small button
        // in row 0 or 1.
        QTest::newRow("file") << "fileMenuBtn" << 0 << 4 << 2;
        QTest::newRow("save") << "saveBtn" << 0 << 7 << 2;
        QTest::newRow("cut") << "cutBtn" << 0 << 11 << 1;
        QTest::newRow("copy") << "copyBtn" << 1 << 11 << 1;
        QTest::newRow("paste") << "pasteBtn" << 1 << 14 << 1;
        QTest::newRow("undo") << "undoBtn" << 0 << 15 << 2;
        QTest::newRow("redo") << "redoBtn" << 0 << 20 << 2;
        QTest::newRow("database") << "dataBaseBtn" << 1 << 28 << 1;
        QTest::newRow("last") << "lastBtn" << 1 << 31 << 1;
        QTest::newRow("print") << "printBtn" << 0 << 33 << 2;
    }

    void buttonsStandInTheirGridCells()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, rowSpan);
        ToolBar bar;
        auto *grid = bar.findChild<QGridLayout *>(QStringLiteral("gridLayout_2"));
        QVERIFY(grid);
        const int index = grid->indexOf(button(bar, name));
        QVERIFY(index >= 0);
        int r, c, rs, cs;
        // getItemPosition also yields the column span, which these rows do not check.
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        QCOMPARE(r, row);
        QCOMPARE(c, column);
        QCOMPARE(rs, rowSpan);
    }

    void formHasTheNamedPartsAndButtons()
    {
        ToolBar bar;
        QCOMPARE(bar.objectName(), QStringLiteral("ToolBar"));
        for (const char *name :
             {"toolBarScrollArea", "scrollAreaWidgetContents", "backGroupBox", "toolbarWidget", "line"})
            QVERIFY2(bar.findChild<QWidget *>(QLatin1String(name)), name);
        auto *area = bar.findChild<QScrollArea *>(QStringLiteral("toolBarScrollArea"));
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Counts every QToolButton under the bar, so a tool button missing from AllButtons fails
        // here.
        QCOMPARE(bar.findChildren<QToolButton *>().size(), AllButtons.size());
        for (const QString &name : AllButtons) {
            QToolButton *toolButton = button(bar, name);
            QVERIFY2(toolButton, qPrintable(name));
            QVERIFY(toolButton->autoRaise());
            QVERIFY(toolButton->isEnabled());
        }
        QVERIFY(qobject_cast<FileMenuButton *>(button(bar, "fileMenuBtn")));
        QCOMPARE(bar.getFileMenuButton(), button(bar, "fileMenuBtn"));
        QCOMPARE(button(bar, "fileMenuBtn")->iconSize(), QSize(38, 32));
        QCOMPARE(button(bar, "printBtn")->iconSize(), QSize(36, 36));
        QCOMPARE(button(bar, "pasteBtn")->iconSize(), QSize(25, 25));
        QCOMPARE(button(bar, "undoBtn")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button(bar, "cutBtn")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    void textsToolTipsAndShortcuts()
    {
        ToolBar bar;
        QCOMPARE(button(bar, "fitWindowBtn")->text(), QStringLiteral("Fit"));
        QCOMPARE(button(bar, "fitWindowBtn")->toolTip(),
                 QStringLiteral("Fit (Ctrl + Alt + \"0\")\nScale label area to fit in window view area"));
        // A button without a shortcut compares equal to an empty QKeySequence.
        QCOMPARE(button(bar, "fitWindowBtn")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+0")));
        QCOMPARE(button(bar, "zoomInBtn")->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
        QCOMPARE(button(bar, "delBtn")->shortcut(), QKeySequence(QStringLiteral("Del")));
        QCOMPARE(button(bar, "newFileBtn")->shortcut(), QKeySequence());
        QCOMPARE(button(bar, "fileMenuBtn")->toolTip(), QString());
        QCOMPARE(button(bar, "nextBtn")->toolTip(), QStringLiteral("Next (ALT+RIGHT)\nMove to next record"));
    }

    void actionIdsSwitchTheirButtons_data()
    {
        QTest::addColumn<int>("actionId");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("1") << 1 << QStringList{"newFileBtn", "openFileBtn"};
        QTest::newRow("4") << 4 << QStringList{"saveBtn"};
        QTest::newRow("14") << 14 << QStringList{"printBtn"};
        QTest::newRow("15") << 15 << QStringList{"labelSizeBtn"};
        QTest::newRow("4097") << 4097 << QStringList{"cutBtn", "copyBtn", "delBtn"};
        QTest::newRow("4098") << 4098 << QStringList{"undoBtn"};
        QTest::newRow("4099") << 4099 << QStringList{"redoBtn"};
        QTest::newRow("4103") << 4103 << QStringList{"pasteBtn"};
        QTest::newRow("16385") << 16385
                               << QStringList{"updateBtn", "frontBtn", "nextBtn", "firstBtn", "lastBtn"};
        QTest::newRow("16386") << 16386 << QStringList{"dataBaseBtn"};
        QTest::newRow("16389") << 16389 << QStringList{"frontBtn", "firstBtn"};
        QTest::newRow("16390") << 16390 << QStringList{"nextBtn", "lastBtn"};
        QTest::newRow("20481") << 20481
                               << QStringList{"labelRotateBtn", "fitWindowBtn", "zoomOutBtn", "zoomInBtn"};
        QTest::newRow("20482") << 20482 << QStringList{"zoomInBtn"};
        QTest::newRow("20483") << 20483 << QStringList{"zoomOutBtn"};
        QTest::newRow("20484") << 20484 << QStringList{"fitWindowBtn"};
        // Ids outside the table must leave every button enabled.
        for (int outside : {0, 2, 5, 4100, 16387, 20485})
            QTest::newRow(qPrintable(QStringLiteral("outside %1").arg(outside))) << outside << QStringList();
    }

    void actionIdsSwitchTheirButtons()
    {
        QFETCH(int, actionId);
        QFETCH(QStringList, buttons);
        ToolBar bar;
        bar.setActionEnabled(actionId, false);
        QStringList expected;
        for (const QString &name : AllButtons) {
            // Rebuilds the expected list in AllButtons order, since the data rows list buttons in
            // their own order.
            if (buttons.contains(name))
                expected << name;
        }
        QCOMPARE(disabledButtons(bar), expected);
        // Enabling the same id again must bring back every button it disabled.
        bar.setActionEnabled(actionId, true);
        QCOMPARE(disabledButtons(bar), QStringList());
    }

    void sharedButtonsFollowTheLastCall()
    {
        ToolBar bar;
        // 20481 disables four buttons, then 20482 re-enables zoomInBtn, the one they share. The
        // other three stay disabled.
        bar.setActionEnabled(20481, false);
        bar.setActionEnabled(20482, true);
        QCOMPARE(disabledButtons(bar), (QStringList{"labelRotateBtn", "fitWindowBtn", "zoomOutBtn"}));
    }

    void clickReportsTheObjectName()
    {
        ToolBar bar;
        bar.show();
        QSignalSpy names(&bar, &ToolBar::onToolButtonTriggeredSignal);
        for (const char *name : {"printBtn", "copyBtn", "fileMenuBtn"}) {
            QTest::mouseClick(button(bar, name), Qt::LeftButton);
            // The file button opens a popup. It is closed so that the next click reaches its
            // button instead of only dismissing the popup.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("printBtn"));
        QCOMPARE(names.at(1).at(0).toString(), QStringLiteral("copyBtn"));
        QCOMPARE(names.at(2).at(0).toString(), QStringLiteral("fileMenuBtn"));
    }

    void fileButtonOpensItsMenu()
    {
        ToolBar bar;
        bar.show();
        QTest::mouseClick(button(bar, "fileMenuBtn"), Qt::LeftButton);
        QMenu *menu = bar.getFileMenuButton()->fileMenu();
        // The menu may appear only after events are processed, so the check is retried until a
        // timeout.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), QStringLiteral("m_fileMenu"));
        // At least the width of its language, and wide enough for every entry.
        QVERIFY(menu->width() >= 180);
        // Each action's geometry must end inside the menu, so no entry is clipped.
        for (QAction *action : menu->actions())
            QVERIFY2(menu->actionGeometry(action).right() < menu->width(), qPrintable(action->text()));
        menu->close();
    }

    void shortcutClicksOnlyAnEnabledButton()
    {
        ToolBar bar;
        bar.show();
        bar.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        QSignalSpy names(&bar, &ToolBar::onToolButtonTriggeredSignal);
        // Ctrl+S must trigger saveBtn exactly once, and the signal carries its name.
        QTest::keyClick(&bar, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(names.size(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("saveBtn"));

        // With id 4 off, the same key must not trigger the button. The wait gives a late trigger
        // time to arrive before the count is checked.
        bar.setActionEnabled(4, false);
        QTest::keyClick(&bar, Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(200);
        QCOMPARE(names.size(), 1);
    }

    void redoAnswersCtrlYAndThePlatformsRedoKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void redoAnswersCtrlYAndThePlatformsRedoKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ToolBar bar;
        bar.show();
        bar.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        QSignalSpy names(&bar, &ToolBar::onToolButtonTriggeredSignal);
        // Each row's key must reach redoBtn once, and must stop reaching it once id 4099 disables
        // the button.
        QTest::keyClick(&bar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(names.size(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("redoBtn"));

        bar.setActionEnabled(4099, false);
        QTest::keyClick(&bar, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(200);
        QCOMPARE(names.size(), 1);
    }

    void disabledPicturesFollowTheTable()
    {
        ToolBar bar;
        const QSize size(36, 36);
        auto image = [&](const char *name, QIcon::Mode mode) {
            // The icon is drawn at 36 px in the given mode, so the normal and disabled pictures
            // are compared as images.
            return button(bar, name)->icon().pixmap(size, mode).toImage();
        };
        QVERIFY(!image("saveBtn", QIcon::Normal).isNull());
        // Their own normal picture stands for the disabled one.
        QCOMPARE(image("dataBaseBtn", QIcon::Disabled), image("dataBaseBtn", QIcon::Normal));
        QCOMPARE(image("lastBtn", QIcon::Disabled), image("lastBtn", QIcon::Normal));
        // Greyed: by a picture of their own or by the style.
        QVERIFY(image("saveBtn", QIcon::Disabled) != image("saveBtn", QIcon::Normal));
        QVERIFY(image("newFileBtn", QIcon::Disabled) != image("newFileBtn", QIcon::Normal));
    }

    void languageChangeKeepsTheEnableStates()
    {
        ToolBar bar;
        bar.setActionEnabled(4097, false);
        QEvent change(QEvent::LanguageChange);
        // A language change makes the bar set its texts again. The states disabled before it must
        // survive, and the undo tool tip must be rebuilt.
        QApplication::sendEvent(&bar, &change);
        QCOMPARE(disabledButtons(bar), (QStringList{"cutBtn", "copyBtn", "delBtn"}));
        QCOMPARE(button(bar, "undoBtn")->toolTip(), QStringLiteral("Undo (Ctrl+Z)\nUndo the last action"));
    }
};

TESSRA_TEST(ToolBarTest)
#include "ToolBarTest.moc"
