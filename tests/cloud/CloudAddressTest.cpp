/*
 * Configures a base path starting with "@localhost:9/api" and checks that requests built on it are
 * refused, so the signed-in token never leaves. A direct frame send returns -1, and getCloudData
 * sends nothing. settledRequests being empty shows the server saw neither request. The program log
 * must name both refusals and must not contain the token.
 */
#include "CloudFixture.h"
#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "MyCloudRequestProc.h"
#include "TestRegistry.h"

#include <QTest>

// A base path that would move the request to another host: the token must not
// follow it. Its own process, since the services read the configuration once.
class CloudAddressTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp("base=@localhost:9/api")); }

    void tokenGoesOnlyToTheConfiguredHost()
    {
        CloudFixture::signIn();
        const CloudRequestFrame frame("CloudAddressTest::send");
        QVERIFY(frame.isReady());
        QVERIFY(frame.address(&IPrefStoreService::getCloudfolderList).endsWith("@localhost:9/api/folder/list.json"));
        QObject receiver;
        QCOMPARE(frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderList, "a=1", &receiver,
                            nullptr),
                 -1);
        MyCloudRequestProc proc;
        proc.getCloudData(R"({"folderType":1})");
        QVERIFY(m_fixture.settledRequests().isEmpty());
        const QString log = CloudFixture::programLog();
        QVERIFY(log.contains("CloudAddressTest::send|Refused address outside the configured host"));
        QVERIFY(log.contains("MyCloudRequestProc::getCloudData|Refused address outside the configured host"));
        QVERIFY(!log.contains(CloudFixture::Token));
    }

private:
    // The one per-process fixture; setUp in initTestCase writes the configuration and loads the
    // context before any test runs.
    CloudFixture &m_fixture = CloudFixture::shared();
};

TESSRA_TEST(CloudAddressTest)
#include "CloudAddressTest.moc"
