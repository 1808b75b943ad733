/*
 * Tests the file menu button and the left tool column through Qt Test, mostly as data tables that
 * pair an input with expected results. The inputs are a menu row, an id to disable, a language or
 * a mouse button; the results are emitted codes, enabled states or menu widths. FileMenuTest
 * builds a fresh shown FileMenuButton in init and destroys it, along with the recent-file actions
 * the test made, in cleanup, so every row starts at language 1 with everything enabled.
 * ToolColumnTest builds its own LeftMenuWidget or ListViewToolButton inside each test and reads
 * emitted codes through QSignalSpy. Language is written through IOManager before a widget is
 * built, because the width rows compare sizes right after construction.
 */
#include "CCustomMenu.h"
#include "CurrentIconData.h"
#include "FileMenuButton.h"
#include "FloatTipsView.h"
#include "FontIconWidget.h"
#include "IOManager.h"
#include "LeftMenuWidget.h"
#include "ListViewToolButton.h"
#include "TestRegistry.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Writes the language as the first option value, with zeros for the other five; tests call it
// before building a widget so the construction sees that language.
void setLanguage(int language)
{
    IOManager::instance()->writeOptionConfig(language, 0, 0, 0, 0, 0);
}

// Releases the mouse over a row of the shown menu, as the user would.
void releaseOn(QMenu *menu, QAction *row, Qt::MouseButton button = Qt::LeftButton)
{
    // The row's centre in menu coordinates; both events carry it and its global mapping, so the
    // menu finds the same row from either.
    const QPoint at = menu->actionGeometry(row).center();
    // The row is made active before the press and again before the release, so the release is
    // handled on this row even if the press handling moved the active action.
    menu->setActiveAction(row);
    QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &press);
    menu->setActiveAction(row);
    // After a release no button is held, so the buttons state is NoButton; the released button
    // itself is the one passed in, which lets a right-button row check that the menu ignores it.
    QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &release);
}

} // namespace

// Drives a FileMenuButton and its popup file menu, with recent-file actions that the test, not the
// button, owns.
class FileMenuTest : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for each test and destroyed in cleanup, so no disabled state or recent
    // list leaks between rows.
    std::unique_ptr<FileMenuButton> m_button;
    // Actions handed to setRecentActions; the test keeps ownership and deletes them in cleanup,
    // since recentEntriesAreReplacedNotDeleted shows the button does not.
    QList<QAction *> m_recent;

    // Pops the file menu at the screen origin and returns it only once exposed; otherwise it
    // returns nullptr, so the caller's QVERIFY fails instead of sending events to an unmapped
    // menu.
    QMenu *shownMenu()
    {
        QMenu *menu = m_button->fileMenu();
        menu->popup(QPoint(0, 0));
        return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }

private slots:
    // Registers QAction* so QSignalSpy can record onRecentOpenSignal's argument and value<QAction
    // *>() can read it back.
    void initTestCase() { qRegisterMetaType<QAction *>(); }

    // Language 1 is written before construction so every test starts from the same texts and
    // widths.
    void init()
    {
        setLanguage(1);
        m_button = std::make_unique<FileMenuButton>();
        m_button->show();
    }

    void cleanup()
    {
        // The button goes first, then the test's own actions, which it deletes itself.
        m_button.reset();
        qDeleteAll(m_recent);
        m_recent.clear();
    }

    // Columns: the row to release on; an id passed to setEnable(id, false) first, where 0 means
    // none; how many recent actions to add; the mouse button; the codes expected from
    // onTitleLeftTriggeredSignal in order; how many onRecentOpenSignal emissions are expected; and
    // whether the menu is still visible afterwards. For example, "Save As disabled" disables id 5,
    // so releasing on Save As emits nothing and the menu stays open.
    void rowReleases_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("disableId");
        QTest::addColumn<int>("recentEntries");
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("recentEmitted");
        QTest::addColumn<bool>("menuStaysOpen");
        QTest::newRow("Save As row") << "saveAs" << 0 << 0 << int(Qt::LeftButton) << QList<int>{51} << 0 << false;
        QTest::newRow("Help row") << "help" << 0 << 0 << int(Qt::LeftButton) << QList<int>{17} << 0 << false;
        // With an empty recent list, releasing on the recent row emits nothing and leaves the menu
        // open; with two entries it emits onRecentOpenSignal once and the menu closes.
        QTest::newRow("recent row, empty list") << "recent" << 0 << 0 << int(Qt::LeftButton) << QList<int>{} << 0
                                                << true;
        QTest::newRow("recent row with entries") << "recent" << 0 << 2 << int(Qt::LeftButton) << QList<int>{} << 1
                                                 << false;
        QTest::newRow("Save As disabled") << "saveAs" << 5 << 0 << int(Qt::LeftButton) << QList<int>{} << 0 << true;
        QTest::newRow("Help disabled by id 1") << "help" << 1 << 0 << int(Qt::LeftButton) << QList<int>{} << 0 << true;
        // The same Save row emits nothing for the right button and code 4 for the left, so only
        // the left button acts.
        QTest::newRow("right button on Save") << "save" << 0 << 0 << int(Qt::RightButton) << QList<int>{} << 0
                                              << true;
        QTest::newRow("left button on Save") << "save" << 0 << 0 << int(Qt::LeftButton) << QList<int>{4} << 0
                                             << false;
        QTest::newRow("left button on Exit") << "exit" << 0 << 0 << int(Qt::LeftButton) << QList<int>{21} << 0
                                             << false;
        QTest::newRow("left button on Export") << "exportFile" << 0 << 0 << int(Qt::LeftButton) << QList<int>{52}
                                               << 0 << false;
        // Id 14 switches off print and exportFile together (see setEnableSwitchesItsGroup), so the
        // Export row stays inert.
        QTest::newRow("Export disabled with print") << "exportFile" << 14 << 0 << int(Qt::LeftButton)
                                                    << QList<int>{} << 0 << true;
    }

    void rowReleases()
    {
        QFETCH(QString, row);
        QFETCH(int, disableId);
        QFETCH(int, recentEntries);
        QFETCH(int, button);
        QFETCH(QList<int>, codes);
        QFETCH(int, recentEmitted);
        QFETCH(bool, menuStaysOpen);
        // Each recent action gets a file name as text and a path as data, built from its index,
        // before setRecentActions sees the list.
        for (int i = 0; i < recentEntries; ++i) {
            m_recent << new QAction(QString("label%1.tsr").arg(i));
            m_recent.last()->setData(QString("/labels/label%1.tsr").arg(i));
        }
        m_button->setRecentActions(m_recent);
        if (disableId)
            m_button->setEnable(disableId, false);
        // The spies exist before the menu is shown, so any signal from the popup or the release is
        // counted.
        QSignalSpy codeSpy(m_button.get(), &FileMenuButton::onTitleLeftTriggeredSignal);
        QSignalSpy recentSpy(m_button.get(), &FileMenuButton::onRecentOpenSignal);
        QMenu *menu = shownMenu();
        QVERIFY(menu);
        // Save As, Help and the recent row have their own accessors; every other row is looked up
        // by name through entry().
        QAction *target = row == "saveAs" ? m_button->saveAsRow()
                          : row == "help" ? m_button->helpRow()
                          : row == "recent" ? m_button->recentRow()
                                            : m_button->entry(row);
        releaseOn(menu, target, Qt::MouseButton(button));
        QList<int> emitted;
        // The first argument of each emission is collected in order, so a missing, extra or
        // reordered code fails the comparison; an empty list means no signal.
        for (const QList<QVariant> &signal : qAsConst(codeSpy))
            emitted << signal.at(0).toInt();
        QCOMPARE(emitted, codes);
        QCOMPARE(recentSpy.size(), recentEmitted);
        if (recentEmitted)
            QCOMPARE(recentSpy.at(0).at(0).value<QAction *>(), m_recent.first());
        // Visibility shows whether the release closed the menu; the hide that follows leaves it
        // closed whatever the result.
        QCOMPARE(menu->isVisible(), menuStaysOpen);
        menu->hide();
    }

    // Entries of the submenus are triggered directly, without showing a menu; each emits its own
    // code once, in the order triggered.
    void subMenuEntriesEmitTheirCodes()
    {
        QSignalSpy codes(m_button.get(), &FileMenuButton::onTitleLeftTriggeredSignal);
        m_button->entry("savetessra")->trigger();
        m_button->entry("aboutTessra")->trigger();
        QCOMPARE(codes.size(), 2);
        QCOMPARE(codes.at(0).at(0).toInt(), 5);
        QCOMPARE(codes.at(1).at(0).toInt(), 20);
    }

    // Columns: the id given to setEnable; the entry names expected to turn off; and whether the
    // Save As, recent and help submenus are expected to turn off. For example, id 1 turns off
    // newBuild, open and exit and the help submenu, while rows 52, 53 and 2 expect nothing to
    // change.
    void setEnableSwitchesItsGroup_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("switched");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("recent");
        QTest::addColumn<bool>("help");
        QTest::newRow("1") << 1 << QStringList{"newBuild", "open", "exit"} << false << false << true;
        QTest::newRow("4") << 4 << QStringList{"save"} << false << false << false;
        QTest::newRow("8") << 8 << QStringList{} << true << false << false;
        QTest::newRow("13") << 13 << QStringList{} << false << true << false;
        QTest::newRow("14") << 14 << QStringList{"print", "exportFile"} << false << false << false;
        QTest::newRow("15") << 15 << QStringList{"setlabelSize"} << false << false << false;
        QTest::newRow("16") << 16 << QStringList{"option"} << false << false << false;
        QTest::newRow("52") << 52 << QStringList{} << false << false << false;
        QTest::newRow("53") << 53 << QStringList{} << false << false << false;
        QTest::newRow("2") << 2 << QStringList{} << false << false << false;
    }

    void setEnableSwitchesItsGroup()
    {
        QFETCH(int, id);
        QFETCH(QStringList, switched);
        QFETCH(bool, saveAs);
        QFETCH(bool, recent);
        QFETCH(bool, help);
        // Every named entry of the file menu; any entry not in switched must stay enabled, so each
        // row also proves its id reaches no other group.
        const QStringList all = {"newBuild", "open",        "save",    "savetessra", "savejpg", "savepng",
                                 "savepdf",  "print", "exportFile", "setlabelSize", "option", "aboutTessra", "exit"};
        m_button->setEnable(id, false);
        for (const QString &name : all)
            QCOMPARE(m_button->entry(name)->isEnabled(), !switched.contains(name));
        QCOMPARE(m_button->saveAsMenu()->isEnabled(), !saveAs);
        QCOMPARE(m_button->recentMenu()->isEnabled(), !recent);
        QCOMPARE(m_button->helpMenu()->isEnabled(), !help);
        // Among these rows only id 4 turns isSaveEnabled off.
        QCOMPARE(m_button->isSaveEnabled(), id != 4);
        // Re-enabling is checked only for the save state and the Save As and recent submenus.
        m_button->setEnable(id, true);
        QVERIFY(m_button->isSaveEnabled());
        QVERIFY(m_button->saveAsMenu()->isEnabled() && m_button->recentMenu()->isEnabled());
    }

    // setRecentActions replaces the submenu's contents: three actions, then a list of one, leave
    // just that one, and the dropped actions still exist because the test owns them.
    void recentEntriesAreReplacedNotDeleted()
    {
        for (int i = 0; i < 3; ++i)
            m_recent << new QAction(QString("r%1").arg(i));
        m_button->setRecentActions(m_recent);
        QCOMPARE(m_button->recentMenu()->actions().size(), 3);
        m_button->setRecentActions({m_recent.at(1)});
        QCOMPARE(m_button->recentMenu()->actions(), QList<QAction *>{m_recent.at(1)});
        QCOMPARE(m_recent.at(0)->text(), QStringLiteral("r0")); // still alive
        // A requested width of 400 gives the recent submenu a width of 310.
        m_button->setRecentMenuWidth(400);
        QCOMPARE(m_button->recentMenu()->width(), 310);
    }

    // Columns: the language id, then the expected widths of the file, Save As and help menus; ids
    // 12 and -1 give the same widths as 0.
    void widthsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("saveAs");
        QTest::addColumn<int>("help");
        QTest::newRow("0") << 0 << 180 << 141 << 141;
        QTest::newRow("2") << 2 << 240 << 200 << 180;
        QTest::newRow("3") << 3 << 220 << 190 << 170;
        QTest::newRow("9") << 9 << 240 << 200 << 170;
        QTest::newRow("12 keeps") << 12 << 180 << 141 << 141;
        QTest::newRow("-1 keeps") << -1 << 180 << 141 << 141;
    }

    void widthsFollowTheLanguage()
    {
        QFETCH(int, language);
        // The language is written before a local FileMenuButton is constructed, so its widths come
        // from this language and not from init's.
        setLanguage(language);
        QFETCH(int, file);
        QFETCH(int, saveAs);
        QFETCH(int, help);
        FileMenuButton button;
        QCOMPARE(button.fileMenu()->width(), file);
        QCOMPARE(button.saveAsMenu()->width(), saveAs);
        QCOMPARE(button.helpMenu()->width(), help);
    }

    // The entries display their shortcuts, but in widget context, so the shortcuts fire only while
    // the menu widget itself has focus.
    void entriesShowShortcutsThatOnlyTheOpenMenuTakes()
    {
        // The window's own shortcuts serve Ctrl+S and Ctrl+P; a live second
        // one on the entries would make both ambiguous.
        QCOMPARE(m_button->entry("save")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(m_button->entry("print")->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(m_button->entry("save")->shortcutContext(), Qt::WidgetShortcut);
        QCOMPARE(m_button->entry("print")->shortcutContext(), Qt::WidgetShortcut);
    }

    // After save is disabled, a LanguageChange event re-applies the texts; the entry must keep its
    // code, its disabled state and its language-1 text.
    void languageChangeKeepsNamesCodesAndStates()
    {
        m_button->setEnable(4, false);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_button.get(), &change);
        QAction *save = m_button->entry("save");
        // The entry's code is read from a dynamic property named "save".
        QCOMPARE(save->property("save").toInt(), 4);
        QVERIFY(!save->isEnabled());
        QCOMPARE(save->text(), QStringLiteral("Save"));
    }
};

// Tests LeftMenuWidget and its ListViewToolButtons; each test builds its own column after init
// writes language 1.
class ToolColumnTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { setLanguage(1); }

    void columnShowsElevenButtonsAndTheLine()
    {
        LeftMenuWidget column;
        // The layout named itemLayout holds the listed buttons and the line in display order.
        QLayout *items = column.findChild<QLayout *>("itemLayout");
        QVERIFY(items);
        QStringList order;
        for (int i = 0; i < items->count(); ++i)
            order << items->itemAt(i)->widget()->objectName();
        QCOMPARE(order, (QStringList{"text", "barcode", "qrcode", "image", "rects", "fonticon", "table",
                                     "blackWhite", "line", "rotate", "alignment", "lay"}));
        // richtext is reachable through button() but has no parent, so it is not in the layout.
        QVERIFY(column.button("richtext"));
        QVERIFY(!column.button("richtext")->parent());
        // Eleven listed buttons; the layout's twelve items also include the line.
        QCOMPARE(column.listedButtons().size(), 11);
    }

    // Columns: the button name; an entry name, where empty means the left part is clicked; and the
    // single code expected. For example, entry "270" of the rotate menu emits 36, and clicking
    // rotate's left part emits 34.
    void leftPartsAndEntriesEmitTheirCodes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("code");
        QTest::newRow("Rotate") << "rotate" << "" << 34;
        QTest::newRow("Rotate Left") << "rotate" << "270" << 36;
        QTest::newRow("Align") << "alignment" << "" << 26;
        QTest::newRow("Vertical Equal") << "alignment" << "verticalSpace" << 32;
        QTest::newRow("Vertical Align") << "alignment" << "horizon" << 31;
        QTest::newRow("Move To Bottom") << "lay" << "moveBottomAction" << 40;
        QTest::newRow("PDF_417") << "qrcode" << "pdf417" << 44;
        QTest::newRow("CODE_39") << "barcode" << "code39" << 41;
        QTest::newRow("Ellipse") << "rects" << "ellispe" << 47;
        QTest::newRow("Text") << "text" << "" << 8195;
        QTest::newRow("Table") << "table" << "" << 8202;
    }

    void leftPartsAndEntriesEmitTheirCodes()
    {
        QFETCH(QString, button);
        QFETCH(QString, entry);
        QFETCH(int, code);
        LeftMenuWidget column;
        QSignalSpy codes(&column, &LeftMenuWidget::onLeftMenuTriggeredsSignals);
        ListViewToolButton *target = column.button(button);
        // Without an entry the left part is clicked; otherwise the menu for the button's current
        // code is fetched and the named entry is triggered.
        if (entry.isEmpty()) {
            QTest::mouseClick(target->leftButton(), Qt::LeftButton);
        } else {
            CCustomMenu *menu = target->menuForCode(ListViewToolButton::codeOf(target));
            QVERIFY(menu);
            QAction *chosen = menu->findChild<QAction *>(entry);
            QVERIFY(chosen);
            chosen->trigger();
            // A triggered entry also becomes the checked one.
            QVERIFY(chosen->isChecked());
        }
        // Exactly one emission per action, whichever path was taken.
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes.at(0).at(0).toInt(), code);
    }

    // For each button with a drop-down menu, exactly one entry starts checked, and triggering the
    // last entry moves the check there, so the count stays 1.
    void everyMenuHoldsOneCheckedEntry()
    {
        LeftMenuWidget column;
        for (const char *name : {"barcode", "qrcode", "rects", "rotate", "alignment", "lay"}) {
            ListViewToolButton *button = column.button(name);
            CCustomMenu *menu = button->menuForCode(ListViewToolButton::codeOf(button));
            // Counts the checked entries of this menu; each bool adds 0 or 1.
            auto checked = [menu] {
                int count = 0;
                for (QAction *action : menu->actions())
                    count += action->isChecked();
                return count;
            };
            QCOMPARE(checked(), 1);
            menu->actions().last()->trigger();
            QCOMPARE(checked(), 1);
            QVERIFY(menu->actions().last()->isChecked());
        }
    }

    // The column is shown so isVisible reflects the real state: buttons without a menu hide their
    // right part, and those with one show it.
    void rightPartsOnlyWhereThereIsAMenu()
    {
        LeftMenuWidget column;
        column.show();
        for (const char *name : {"text", "image", "fonticon", "table", "blackWhite"})
            QVERIFY2(!column.button(name)->rightButton()->isVisible(), qPrintable(name));
        for (const char *name : {"barcode", "qrcode", "rects", "rotate", "alignment", "lay"})
            QVERIFY2(column.button(name)->rightButton()->isVisible(), qPrintable(name));
        // A code without a menu opens nothing.
        ListViewToolButton *text = column.button("text");
        // Calling the right-part slot directly on a button with no menu still opens nothing.
        text->toolRightBtnClicked();
        QVERIFY(!text->isMenuOpen());
    }

    // The icon tool's left click opens a picker and emits nothing while the shared icon data is
    // empty, and emits 8201 once the data is set.
    void iconToolEmitsOnlyWithAPicture()
    {
        LeftMenuWidget column;
        QSignalSpy codes(&column, &LeftMenuWidget::onLeftMenuTriggeredsSignals);
        ListViewToolButton *icon = column.button("fonticon");
        // currentIconData is shared global state, so it is cleared before the first click and
        // again at the end for other tests.
        currentIconData.clear();
        icon->toolLeftBtnClicked();
        QVERIFY(icon->iconPicker());
        QVERIFY(icon->iconPicker()->isVisible());
        QCOMPARE(codes.size(), 0);
        currentIconData = "iVBORw0KGgo=";
        // With the shared data now non-empty, the same left click emits the icon code once.
        icon->toolLeftBtnClicked();
        QCOMPARE(codes.size(), 1);
        QCOMPARE(codes.at(0).at(0).toInt(), 8201);
        currentIconData.clear();
        // The picker is closed so it does not outlive the test.
        icon->iconPicker()->close();
    }

    // Columns: the id for setEnable and the buttons expected to turn off. For example, 8193 turns
    // off the whole first group, richtext included, while 12290 and 12291 turn off none.
    void setEnableSwitchesItsButtons_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("switched");
        QTest::newRow("8193") << 8193
                              << QStringList{"text", "richtext", "barcode", "qrcode", "image", "rects",
                                             "fonticon", "table", "blackWhite"};
        QTest::newRow("8203") << 8203 << QStringList{"blackWhite"};
        QTest::newRow("12289") << 12289 << QStringList{"rotate", "alignment", "lay"};
        QTest::newRow("12292") << 12292 << QStringList{"alignment"};
        QTest::newRow("12290") << 12290 << QStringList{};
        QTest::newRow("12291") << 12291 << QStringList{};
    }

    void setEnableSwitchesItsButtons()
    {
        QFETCH(int, id);
        QFETCH(QStringList, switched);
        LeftMenuWidget column;
        // The spy counts the text button's signal on an Enter event: once when the button is
        // enabled, never when it is disabled.
        QSignalSpy hover(column.button("text"), &ListViewToolButton::getMouseisLeaveSignal);
        column.setEnable(id, false);
        for (const char *name : {"text", "richtext", "barcode", "qrcode", "image", "rects", "fonticon", "table",
                                    "blackWhite", "rotate", "alignment", "lay"}) {
            ListViewToolButton *button = column.button(name);
            const bool off = switched.contains(name);
            QCOMPARE(button->isEnabled(), !off);
            // Disabled buttons carry this colour in their stylesheet and enabled ones do not.
            QCOMPARE(button->styleSheet().contains("#5d5d5d"), off);
        }
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(column.button("text"), &enter);
        QCOMPARE(hover.size(), switched.contains("text") ? 0 : 1);
    }

    // An Enter event gives a button's left part the highlight colour and puts every other button's
    // left part back to the plain colour, so only one is highlighted at a time.
    void enteringResetsEveryOtherButton()
    {
        LeftMenuWidget column;
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(column.button("text"), &enter);
        QVERIFY(column.button("text")->leftButton()->styleSheet().contains("#67AAFF"));
        QCoreApplication::sendEvent(column.button("lay"), &enter);
        QVERIFY(column.button("lay")->leftButton()->styleSheet().contains("#67AAFF"));
        QVERIFY(!column.button("text")->leftButton()->styleSheet().contains("#67AAFF"));
        QVERIFY(column.button("text")->leftButton()->styleSheet().contains("#f7f7f7"));
    }

    // Columns: the language, then the expected widths of the menus for codes 34, 26 and 37; ids 12
    // and -1 give the same widths as 0.
    void dropDownWidthsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("layer");
        QTest::newRow("0") << 0 << 141 << 141 << 141;
        QTest::newRow("2") << 2 << 156 << 180 << 200;
        QTest::newRow("5") << 5 << 170 << 210 << 220;
        QTest::newRow("12 keeps") << 12 << 141 << 141 << 141;
        QTest::newRow("-1 keeps") << -1 << 141 << 141 << 141;
    }

    void dropDownWidthsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, rotation);
        QFETCH(int, alignment);
        QFETCH(int, layer);
        setLanguage(language);
        // A standalone button built after the language is written; menuForCode looks menus up by
        // code, whatever the button's own text.
        ListViewToolButton button("Rotate", QString());
        QCOMPARE(button.menuForCode(34)->width(), rotation);
        QCOMPARE(button.menuForCode(26)->width(), alignment);
        QCOMPARE(button.menuForCode(37)->width(), layer);
        // The menu for code 8196 is 141 wide in every row.
        QCOMPARE(button.menuForCode(8196)->width(), 141);
    }

    // FloatTipsView creates its close timer on the first showTips; every showTips restarts a 3000
    // ms countdown, and the timeout hides the tip.
    void tipCountdownRestartsPerText()
    {
        QWidget owner;
        FloatTipsView tips(&owner);
        // No timer exists before any text is shown.
        QVERIFY(!tips.closeTimer());
        tips.showTips("first");
        tips.show();
        QTimer *timer = tips.closeTimer();
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        // Running down, then a second text: the countdown starts over.
        timer->stop();
        // Restarting at 1000 ms stands for a countdown part way down; showTips must set 3000
        // again, and more than 2000 ms remaining shows it restarted rather than continued.
        timer->start(1000);
        tips.showTips("second");
        QCOMPARE(timer->interval(), 3000);
        QVERIFY2(timer->remainingTime() > 2000, qPrintable(QString::number(timer->remainingTime())));
        QCOMPARE(tips.tipsText(), QStringLiteral("second"));
        // Emits timeout synchronously instead of waiting three seconds; the tip must then be
        // hidden.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QVERIFY(!tips.isVisible());
    }
};

// Registers both classes with the project's test runner; the .moc include is needed because the
// Q_OBJECT classes are defined in this .cpp file.
TESSRA_TEST(FileMenuTest)
TESSRA_TEST(ToolColumnTest)
#include "MenuTablesTest.moc"
