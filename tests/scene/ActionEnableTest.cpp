#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "RecordingReceivers.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QList<int> ids(const QList<QPair<int, bool>> &calls)
{
    QList<int> result;
    for (const auto &call : calls)
        result << call.first;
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
    m_enabler.setUiObjects(&m_toolBar, &m_leftMenu, &m_fileMenu, &m_centre);
    m_toolBar.calls.clear();
    m_leftMenu.calls.clear();
    m_fileMenu.calls.clear();
    m_centre.marks.clear();
}

void ActionEnableTest::stateMapsReachTheirReceivers_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("fileMenuIds");
    QTest::addColumn<QList<int>>("toolBarIds");
    QTest::addColumn<QList<int>>("leftMenuIds");
    QTest::addColumn<QList<bool>>("leftMenuValues");
    QTest::newRow("no document") << 0 << QList<int>{1, 4, 5, 14, 15, 52, 53}
                                 << QList<int>{4, 14, 15, 4097, 4098, 4099, 4103, 16385, 16386, 20481}
                                 << QList<int>{8193, 8203, 12289} << QList<bool>{false, false, false};
    QTest::newRow("document shown") << 1 << QList<int>{1, 5, 14, 15} << QList<int>{14, 15, 16386, 20481}
                                    << QList<int>{8193, 8203, 12289} << QList<bool>{true, false, false};
    QTest::newRow("nothing selected") << 2 << QList<int>{} << QList<int>{4097} << QList<int>{8203, 12289}
                                      << QList<bool>{false, false};
    QTest::newRow("one item") << 3 << QList<int>{} << QList<int>{4097} << QList<int>{12289}
                              << QList<bool>{true};
    QTest::newRow("several items") << 4 << QList<int>{} << QList<int>{4097} << QList<int>{12289}
                                   << QList<bool>{true};
    QTest::newRow("outside the table") << 5 << QList<int>{} << QList<int>{} << QList<int>{} << QList<bool>{};
}

void ActionEnableTest::stateMapsReachTheirReceivers()
{
    QFETCH(int, state);
    QFETCH(QList<int>, fileMenuIds);
    QFETCH(QList<int>, toolBarIds);
    QFETCH(QList<int>, leftMenuIds);
    QFETCH(QList<bool>, leftMenuValues);
    QSignalSpy changes(&m_enabler, &ActionButtonEnable::onEnableChanged);
    m_enabler.setStateChanged(m_maps.getActionMap(state), false);

    QCOMPARE(ids(m_fileMenu.calls), fileMenuIds);
    QCOMPARE(ids(m_toolBar.calls), toolBarIds);
    QCOMPARE(ids(m_leftMenu.calls), leftMenuIds);
    QList<bool> values;
    for (const auto &call : m_leftMenu.calls)
        values << call.second;
    QCOMPARE(values, leftMenuValues);
    QCOMPARE(changes.count(), m_maps.getActionMap(state).size());
    QCOMPARE(m_enabler.lastMap(), m_maps.getActionMap(state));
}

void ActionEnableTest::idsLeftOutKeepTheirState()
{
    m_enabler.setStateChanged(m_maps.getActionMap(1), false);
    m_enabler.setStateChanged(m_maps.getActionMap(3), false);
    // 8193 was enabled by state 1; state 3 does not touch it.
    QCOMPARE(m_leftMenu.calls,
             (QList<QPair<int, bool>>{{8193, true}, {8203, false}, {12289, false}, {12289, true}}));
    // Storing only applies nothing.
    m_toolBar.calls.clear();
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
    m_centre.tabs->clear();
    for (int i = 0; i < tabs; ++i)
        m_centre.tabs->addTab(new QWidget, QString::number(i));
    m_centre.tabs->setCurrentIndex(current);
    m_enabler.setStateChanged({{4, true}}, false);
    QCOMPARE(m_fileMenu.calls, (QList<QPair<int, bool>>{{4, true}}));
    QCOMPARE(m_toolBar.calls, (QList<QPair<int, bool>>{{4, true}}));
    QCOMPARE(m_centre.marks, marked ? QList<bool>{true} : QList<bool>{});
}

TESSRA_TEST(ActionEnableTest)
#include "ActionEnableTest.moc"
