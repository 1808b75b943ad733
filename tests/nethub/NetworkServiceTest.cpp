/*
 * Exercises the network service taken from the shared library: each test makes a fresh service
 * through the shared fixture, points both reply callbacks at free functions that append to
 * file-level lists, and releases the service in cleanup. A request call returns a status at once
 * and its reply arrives later on the event loop, so every check waits on the lists first. The
 * callbacks get only body and code, with no user data, which is why the lists are globals that
 * init must clear before each test.
 */
#include "NetHubFixture.h"
#include "TestRegistry.h"

#include <QNetworkReply>
#include <QTest>

namespace {

struct Reply
{
    QByteArray body;
    int code;
};

QList<Reply> configReplies;
QList<Reply> dataReplies;

int onConfig(const char *body, int code)
{
    configReplies.append({QByteArray(body), code});
    return 0;
}

int onData(const char *body, int code)
{
    dataReplies.append({QByteArray(body), code});
    return 0;
}

// Spins the event loop in 10 ms steps for up to 15 seconds until both lists hold count replies
// together, then waits 150 ms more so a late duplicate is counted too; true only for exactly
// count, so waitForReplies(0) proves nothing arrived.
bool waitForReplies(int count)
{
    QElapsedTimer clock;
    clock.start();
    while (configReplies.size() + dataReplies.size() < count && clock.elapsed() < 15000)
        QTest::qWait(10);
    QTest::qWait(150);
    return configReplies.size() + dataReplies.size() == count;
}

} // namespace

class NetworkServiceTest : public QObject
{
    Q_OBJECT

    NetHubFixture &m_fixture = NetHubFixture::shared();
    INetworkService *m_network = nullptr;

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        configReplies.clear();
        dataReplies.clear();
        m_fixture.server().clearRequests();
        // A new service per test keeps callbacks and pending replies of one test from reaching the
        // next.
        m_network = m_fixture.create<INetworkService>("getNetworkServiceInterface");
        QVERIFY(m_network);
        m_network->setConfigCallback(onConfig);
        m_network->setRequestCallback(onData);
    }

    void cleanup() { QVERIFY(m_fixture.release(m_network, "releaseNetworkServiceInterface")); }

    void configurationReplyReachesTheConfigurationCallbackOnce()
    {
        QCOMPARE(m_network->getDataCollectConfig(m_fixture.server().url("/config").constData()), 0);
        QVERIFY(waitForReplies(1));
        QCOMPARE(configReplies.size(), 1);
        QCOMPARE(configReplies[0].code, 200);
        QCOMPARE(configReplies[0].body, QByteArray(R"({"code": 0, "data": "GET /config"})"));
    }

    void collectedDataIsPostedAsOneMultipartField()
    {
        QCOMPARE(m_network->sendDataCollectRequest(m_fixture.server().url("/collect").constData(),
                                                   "{\"clicks\":3,\"名\":1}"),
                 0);
        QVERIFY(waitForReplies(1));
        QCOMPARE(dataReplies.size(), 1);
        QCOMPARE(dataReplies[0].code, 200);
        const QList<TestHttpsServer::Request> requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 1);
        // With the boundary fixed, the whole expected body can be rebuilt and compared byte for
        // byte.
        const QByteArray boundary = "----WebKitFormBoundarykALcKBgBaI9xA79y";
        QCOMPARE(requests[0].method, QString("POST"));
        QCOMPARE(requests[0].header("Content-Type"), "multipart/form-data; boundary=" + boundary);
        // The text travels as one field named user_data, encoded as UTF-8; the CJK character in it
        // checks that the encoding survives.
        QCOMPARE(requests[0].body,
                 "--" + boundary + "\r\nContent-Disposition: form-data; name=\"user_data\"\r\n\r\n" +
                     QString::fromUtf8("{\"clicks\":3,\"名\":1}").toUtf8() + "\r\n--" + boundary + "--\r\n");
    }

    void failureReachesTheCallbackOnce()
    {
        QCOMPARE(m_network->getDataCollectConfig(m_fixture.server().url("/status/404").constData()), 0);
        QVERIFY(waitForReplies(1));
        QCOMPARE(configReplies.size(), 1);
        // On failure the callback gets the Qt network error value, not the HTTP status 404, and
        // the server's error text as body.
        QCOMPARE(configReplies[0].code, int(QNetworkReply::ContentNotFoundError));
        QCOMPARE(configReplies[0].body, QByteArray("status 404"));
    }

    void missingArgumentsAreRefused()
    {
        // A null url or a null body makes each call return -1 before anything is sent.
        QCOMPARE(m_network->getDataCollectConfig(nullptr), -1);
        QCOMPARE(m_network->sendDataCollectRequest(m_fixture.server().url("/collect").constData(), nullptr),
                 -1);
        QCOMPARE(m_network->sendDataCollectRequest(nullptr, "x"), -1);
        QVERIFY(waitForReplies(0));
        QVERIFY(m_fixture.server().requests().isEmpty());
    }
};

TESSRA_TEST(NetworkServiceTest)
#include "NetworkServiceTest.moc"
