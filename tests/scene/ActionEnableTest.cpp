/*
 * Drives ActionButtonEnable with the state maps from ActionMaps and records what reaches each user
 * interface receiver. The calls helper builds the expected list of id and value pairs for one
 * receiver, and init binds the enabler to the recording receivers and empties their records before
 * every test function and data row. The data-driven case compares each receiver's record, the
 * number of onEnableChanged signals and lastMap for each state. Further cases check that a second
 * state leaves ids it does not name untouched, that storing without applying reaches no receiver,
 * and that the centre's mark depends on the current tab.
 */
#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "RecordingReceivers.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

using Calls = QList<QPair<int, bool>>;

// The calls a receiver should see: the enabled and disabled ids, ascending.
Calls calls(std::initializer_list<int> enabled, std::initializer_list<int> disabled)
{
    // The result is sorted so that expectations are written as two sets and still match receivers
    // that get their ids in ascending order.
    Calls result;
    for (const int id : enabled)
        result << qMakePair(id, true);
    for (const int id : disabled)
        result << qMakePair(id, false);
    // QPair sorts by id first, so calls({1}, {4, 5}) becomes (1, true), (4, false), (5, false);
    // the bool only decides order for an id given twice.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

// State maps applied to recording receivers: each id reaches its widgets in
// ascending order, ids a state leaves out keep their state.
class ActionEnableTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stateMapsReachTheirReceivers_data();
    void stateMapsReachTheirReceivers();
    void idsLeftOutKeepTheirState();
    void unsavedMarkOnlyOnADocumentTab_data();
    void unsavedMarkOnlyOnADocumentTab();

private:
    ActionMaps m_maps;
    ActionButtonEnable m_enabler;
    RecordingReceiver m_toolBar;
    RecordingReceiver m_leftMenu;
    RecordingReceiver m_fileMenu;
    RecordingCentre m_centre;
};

void ActionEnableTest::init()
{
    // Re-run before each function and each data row, because the enabler and receivers are members
    // of one test object and would otherwise carry records from earlier cases.
    m_enabler.setUiObjects(&m_toolBar, &m_leftMenu, &m_fileMenu, &m_centre);
    m_toolBar.calls.clear();
    m_leftMenu.calls.clear();
    m_fileMenu.calls.clear();
    m_centre.marks.clear();
}

void ActionEnableTest::stateMapsReachTheirReceivers_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<Calls>("fileMenu");
    QTest::addColumn<Calls>("toolBar");
    QTest::addColumn<Calls>("leftMenu");
    // The same id can be expected on several receivers, as 4, 14 and 15 are on both the file menu
    // and the tool bar in this row.
    QTest::newRow("no document") << 0 << calls({1}, {4, 5, 14, 15, 52, 53})
                                 << calls({}, {4, 14, 15, 4097, 4098, 4099, 4103, 16385, 16386, 20481})
                                 << calls({}, {8193, 8203, 12289});
    QTest::newRow("document shown") << 1 << calls({1, 5, 14, 15}, {}) << calls({14, 15, 16386, 20481}, {})
                                    << calls({8193}, {8203, 12289});
    QTest::newRow("nothing selected") << 2 << Calls() << calls({}, {4097}) << calls({}, {8203, 12289});
    QTest::newRow("one item") << 3 << Calls() << calls({4097}, {}) << calls({12289}, {});
    QTest::newRow("several items") << 4 << Calls() << calls({4097}, {}) << calls({12289}, {});
    // For state 5 no receiver is expected to get any call.
    QTest::newRow("outside the table") << 5 << Calls() << Calls() << Calls();
}

void ActionEnableTest::stateMapsReachTheirReceivers()
{
    QFETCH(int, state);
    QFETCH(Calls, fileMenu);
    QFETCH(Calls, toolBar);
    QFETCH(Calls, leftMenu);
    // The spy is attached before the state is applied so that every emission is counted.
    QSignalSpy changes(&m_enabler, &ActionButtonEnable::onEnableChanged);
    // A false second argument applies the map to the receivers; the true case stored without
    // applying is checked at the end of the next function.
    m_enabler.setStateChanged(m_maps.getActionMap(state), false);

    // Every receiver gets its ids in ascending order, each with its value.
    QCOMPARE(m_fileMenu.calls, fileMenu);
    QCOMPARE(m_toolBar.calls, toolBar);
    QCOMPARE(m_leftMenu.calls, leftMenu);
    // One onEnableChanged emission is expected per entry in the state's map.
    QCOMPARE(changes.count(), m_maps.getActionMap(state).size());
    QCOMPARE(m_enabler.lastMap(), m_maps.getActionMap(state));
}

void ActionEnableTest::idsLeftOutKeepTheirState()
{
    // No clearing between the two states, so the left menu record holds the calls of state 1
    // followed by those of state 3.
    m_enabler.setStateChanged(m_maps.getActionMap(1), false);
    m_enabler.setStateChanged(m_maps.getActionMap(3), false);
    // 8193 was enabled by state 1; state 3 does not touch it.
    QCOMPARE(m_leftMenu.calls,
             (QList<QPair<int, bool>>{{8193, true}, {8203, false}, {12289, false}, {12289, true}}));
    // Storing only applies nothing.
    m_toolBar.calls.clear();
    // Passing true stores state 0's map only, so the cleared tool bar record must stay empty.
    m_enabler.setStateChanged(m_maps.getActionMap(0), true);
    QVERIFY(m_toolBar.calls.isEmpty());
}

void ActionEnableTest::unsavedMarkOnlyOnADocumentTab_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("marked");
    QTest::newRow("start page alone") << 1 << 0 << false;
    QTest::newRow("start page current") << 3 << 0 << false;
    QTest::newRow("document current") << 3 << 2 << true;
}

void ActionEnableTest::unsavedMarkOnlyOnADocumentTab()
{
    QFETCH(int, tabs);
    QFETCH(int, current);
    QFETCH(bool, marked);
    // The tab widget is emptied first, so each data row starts from exactly the number of tabs it
    // names.
    m_centre.tabs->clear();
    for (int i = 0; i < tabs; ++i)
        m_centre.tabs->addTab(new QWidget, QString::number(i));
    m_centre.tabs->setCurrentIndex(current);
    // A map with only id 4 enabled, which both the file menu and the tool bar receive.
    m_enabler.setStateChanged({{4, true}}, false);
    QCOMPARE(m_fileMenu.calls, (QList<QPair<int, bool>>{{4, true}}));
    QCOMPARE(m_toolBar.calls, (QList<QPair<int, bool>>{{4, true}}));
    // A mark is expected only when the current tab is not the first; index 0 gets none even with
    // three tabs open.
    QCOMPARE(m_centre.marks, marked ? QList<bool>{true} : QList<bool>{});
}

TESSRA_TEST(ActionEnableTest)
#include "ActionEnableTest.moc"
