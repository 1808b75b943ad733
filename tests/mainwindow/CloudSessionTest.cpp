/*
 * Tests the link probe that sets NetworkServer's network state, and how the host window's cloud
 * open and save dialog reacts to network and login signals. The probe cases point a
 * NetworkLinkProbe at a local QTcpServer that is either listening or closed, then count
 * NetworkServer's change signals, so only a real change of state is reported. The dialog case
 * installs FakeCefPage so the dialog's view records calls instead of rendering. It then emits
 * network and login signals by hand and checks the page shown and the calls recorded.
 */
#include "CloudFixture.h"
#include "FakeCefPage.h"
#include "HostWidget.h"
#include "MainWidget.h"
#include "NetworkLinkProbe.h"
#include "NetworkServer.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "SaveOpenParam.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"
#include "openSaveView.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

// The host window's cloud session and network state: the link probe and
// what reaches the cloud open and save dialog.
class CloudSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init() { QVERIFY(m_fixture.reset()); }

    // Each row gives the state before probing, whether the port accepts connections, and how many
    // change signals must follow.
    void theProbeReportsOnlyChanges_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("changes");
        QTest::newRow("comes up") << false << true << 1;
        QTest::newRow("stays up") << true << true << 0;
        QTest::newRow("goes down") << true << false << 1;
        QTest::newRow("stays down") << false << false << 0;
    }

    void theProbeReportsOnlyChanges()
    {
        QFETCH(bool, before);
        QFETCH(bool, listening);
        QFETCH(int, changes);
        QTcpServer server;
        // Listening first gives a real local port. Closing it leaves a port that refuses
        // connections, which is the down case.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        if (!listening)
            server.close();
        NetworkServer *network = NetworkServer::getInstance();
        network->setNetworkState(before);
        QSignalSpy changed(network, &NetworkServer::networkStateChange);
        NetworkLinkProbe probe;
        QSignalSpy probed(&probe, &NetworkLinkProbe::probed);
        probe.setTarget(QStringLiteral("127.0.0.1"), port);
        // A short 20 ms interval and at least three probes show that repeated identical results
        // add no further change signals.
        probe.setInterval(20);
        probe.start();
        QTRY_VERIFY_WITH_TIMEOUT(probed.count() >= 3, 10000);
        QCOMPARE(network->networkState(), listening);
        QCOMPARE(changed.count(), changes);
        // When a change is reported, its argument is the new state.
        if (changes)
            QCOMPARE(changed.first().first().toBool(), listening);
    }

    // Unconfigured, the probe targets the configured host, which the fixture's server answers, at
    // the default interval. One probe turns a down state up.
    void theConfiguredHostIsProbedByDefault()
    {
        NetworkServer::getInstance()->setNetworkState(false);
        NetworkLinkProbe probe;
        QSignalSpy probed(&probe, &NetworkLinkProbe::probed);
        QCOMPARE(probe.interval(), NetworkLinkProbe::DefaultIntervalMs);
        probe.probe();
        QVERIFY(probed.wait(10000));
        QCOMPARE(probed.first().first().toBool(), true);
        QVERIFY(NetworkServer::getInstance()->networkState());
    }

    void theHostTellsTheDialog()
    {
        FakeCefPage::install();
        // The host's own probe finds the test server: no change to report.
        NetworkServer::getInstance()->setNetworkState(true);
        {
            HostWidget host;
            MainWidget *main = host.mainWidget();
            // Queued before the dialog is shown, so the dialog is hidden again as soon as events
            // are processed.
            QTimer::singleShot(0, main, [main] { main->saveOpenCloudDialog()->hide(); });
            main->showSaveOpenDialog(QVariant::fromValue(SaveOpenParam()));
            SaveOpenCloudDocumentDialog *dialog = main->saveOpenCloudDialog();
            QVERIFY(dialog && dialog->view());
            emit NetworkServer::getInstance()->networkStateChange(false);
            // Going offline shows the offline page. Coming back shows the web page with the same
            // view object, not a rebuilt one.
            QCOMPARE(dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::OfflinePage));
            openSaveView *view = dialog->view();
            emit NetworkServer::getInstance()->networkStateChange(true);
            QCOMPARE(dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::PagePage));
            QCOMPARE(dialog->view(), view);
            FakeCefPage *page = FakeCefPage::of(dialog->view());
            // Events from showing the dialog are dropped, so that the three session signals below
            // are counted alone: each must forward exactly one setTokenCode call.
            page->events.clear();
            emit UserLoginDataProc::getInstance().loginSignal();
            emit UserLoginDataProc::getInstance().macCodeSignal();
            emit UserLoginDataProc::getInstance().logoutSignal();
            QCOMPARE(page->events.size(), 3);
            for (const auto &event : page->events)
                QCOMPARE(event.first, QString("setTokenCode"));
        }
        // Uninstalled only after the host has been destroyed at the end of the scope above.
        FakeCefPage::uninstall();
    }

private:
    CloudFixture &m_fixture = CloudFixture::shared();
};

TESSRA_TEST(CloudSessionTest)
#include "CloudSessionTest.moc"
