/*
 * Tests the HTTPS service through the module's exported factory functions against two local test
 * servers: one whose CA the configuration trusts, and a rogue one the service must never reach.
 * Each test clears both servers' request logs, gets a fresh service in init and releases it in
 * cleanup, while initTestCase sets up the shared fixture once. Server-side checks look at the
 * method, the body and exactly the headers the service adds, with the network layer's own headers
 * filtered out. Client-side checks read the ReplyRecorder callback's code, URL and body, and the
 * program log is searched for what must or must not be written.
 */
#include "NetHubFixture.h"
#include "ReplyRecorder.h"
#include "TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

namespace {

using Headers = QMap<QByteArray, QByteArray>;

// Headers the network layer adds on its own; every other header is ours.
bool isQtsOwn(const QByteArray &name)
{
    // Matched in lower case, so "Content-Length" is dropped too; Content-Type is not listed and
    // counts as one of ours.
    static const QList<QByteArray> own{"host",       "connection",    "accept-encoding", "accept-language",
                                       "user-agent", "content-length"};
    return own.contains(name.toLower());
}

Headers ourHeaders(const TestHttpsServer::Request &request)
{
    Headers result;
    // The result is a map, so a header sent twice keeps only its last value.
    for (const auto &header : request.headers) {
        if (!isQtsOwn(header.first))
            result.insert(header.first, header.second);
    }
    return result;
}

// Waits for the replies, then a little longer so that a second callback of one
// request would have arrived too.
int waitForReplies(const ReplyRecorder &recorder, int count = 1)
{
    QElapsedTimer clock;
    clock.start();
    while (recorder.replies.size() < count && clock.elapsed() < 15000)
        QTest::qWait(10);
    // The extra 150 ms lets a second callback for the same request arrive, so the returned count
    // exceeds the expected one and the caller's comparison fails.
    QTest::qWait(150);
    return recorder.replies.size();
}

// Nine keys must become headers; "other" must not, and the map from fullHeaders has no entry for
// it.
const char fullJson[] =
    R"({"reqTime":1700000000123,"model":"LX-1","version":"3.0.0","equip":2,"src":7,)"
    R"("equipMeid":"meid-1","equipVersion":"Debian 12","macCode":"AA:BB:CC","appChannel":5,)"
    R"("other":"not a header"})";

Headers fullHeaders()
{
    // Numbers are expected as their decimal text, so the 13-digit reqTime appears in full.
    return {{"reqTime", "1700000000123"},
            {"model", "LX-1"},
            {"version", "3.0.0"},
            {"equip", "2"},
            {"src", "7"},
            {"equipMeid", "meid-1"},
            {"equipVersion", "Debian 12"},
            {"macCode", "AA:BB:CC"},
            {"appChannel", "5"}};
}

} // namespace

// Needed so Headers can be a data column in QTest::addColumn.
Q_DECLARE_METATYPE(Headers)

class HttpsServiceTest : public QObject
{
    Q_OBJECT

    NetHubFixture &m_fixture = NetHubFixture::shared();
    IHttpsService *m_https = nullptr;

    TestHttpsServer::Request onlyRequest()
    {
        const QList<TestHttpsServer::Request> requests = m_fixture.server().requests();
        // Returns an empty Request unless exactly one request arrived, so a missing or extra
        // request makes the caller's comparison fail.
        return requests.size() == 1 ? requests.first() : TestHttpsServer::Request();
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        // Clearing both logs first means onlyRequest and the rogue-server checks see only this
        // test's traffic.
        m_fixture.server().clearRequests();
        m_fixture.rogue().clearRequests();
        m_https = m_fixture.create<IHttpsService>("getHttpsServiceInterface");
        QVERIFY(m_https);
    }

    void cleanup()
    {
        QVERIFY(m_fixture.release(m_https, "releaseHttpsServiceInterface"));
        m_https = nullptr;
    }

    void exportsCreateSeparateUninitialisedServices()
    {
        using Get = int (*)(void **);
        using Release = int (*)(void *);
        for (const char *name :
             {"getHttpsServiceInterface", "getDownloadServiceInterface", "getNetworkServiceInterface"}) {
            auto get = reinterpret_cast<Get>(m_fixture.symbol(name));
            QVERIFY(get);
            QCOMPARE(get(nullptr), -1);
        }
        for (const char *name : {"releaseHttpsServiceInterface", "releaseDownloadServiceInterface",
                                 "releaseNetworkServiceInterface"}) {
            auto release = reinterpret_cast<Release>(m_fixture.symbol(name));
            QVERIFY(release);
            QCOMPARE(release(nullptr), -1);
        }
        // Two calls give two distinct objects, and neither is initialised until someone
        // initialises it.
        auto get = reinterpret_cast<int (*)(IHttpsService **)>(m_fixture.symbol("getHttpsServiceInterface"));
        IHttpsService *first = nullptr;
        IHttpsService *second = nullptr;
        QCOMPARE(get(&first), 0);
        QCOMPARE(get(&second), 0);
        QVERIFY(first && second && first != second);
        QVERIFY(!first->isInit());
        QVERIFY(m_fixture.release(first, "releaseHttpsServiceInterface"));
        QVERIFY(m_fixture.release(second, "releaseHttpsServiceInterface"));
    }

    void commonParametersBecomeExactlyTheirHeaders_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Headers>("expected");
        QTest::newRow("all nine keys and another") << QByteArray(fullJson) << fullHeaders();
        // An absent number becomes "0" and an absent string becomes "", so all nine headers are
        // always sent once the JSON parses.
        QTest::newRow("missing keys") << QByteArray(R"({"model":"M"})")
                                      << Headers{{"reqTime", "0"},     {"model", "M"},  {"version", ""},
                                                 {"equip", "0"},       {"src", "0"},    {"equipMeid", ""},
                                                 {"equipVersion", ""}, {"macCode", ""}, {"appChannel", "0"}};
        // Values of the wrong type are not converted: "1700" as text gives reqTime "0", and a
        // numeric model gives "".
        QTest::newRow("time as text, numbers as text")
            << QByteArray(R"({"reqTime":"1700","equip":"2","model":3})")
            << Headers{{"reqTime", "0"},     {"model", ""},   {"version", ""},
                       {"equip", "0"},       {"src", "0"},    {"equipMeid", ""},
                       {"equipVersion", ""}, {"macCode", ""}, {"appChannel", "0"}};
        // Empty or unparsable JSON adds no common headers at all, not even defaults.
        QTest::newRow("empty") << QByteArray() << Headers();
        QTest::newRow("not json") << QByteArray("{not json") << Headers();
    }

    void commonParametersBecomeExactlyTheirHeaders()
    {
        QFETCH(QByteArray, json);
        QFETCH(Headers, expected);
        ReplyRecorder recorder;
        QCOMPARE(m_https->sendGetRequest(m_fixture.server().url("/plain").constData(), nullptr,
                                         json.isNull() ? "" : json.constData(), nullptr, &recorder,
                                         ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(ourHeaders(onlyRequest()), expected);
    }

    void writableBufferGetsSendTheSameRequests()
    {
        // Non-const buffers check that the char* overloads send the same requests as the const
        // ones.
        QByteArray url = m_fixture.server().url("/plain");
        QByteArray token("tok-1");
        QByteArray json(fullJson);
        ReplyRecorder recorder;
        QCOMPARE(m_https->sendGetRequest(url.data(), token.data(), json.data(), nullptr, &recorder,
                                         ReplyRecorder::record),
                 0);
        QCOMPARE(m_https->sendGetRequest(url.data(), token.data(), nullptr, &recorder, ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder, 2), 2);
        const QList<TestHttpsServer::Request> requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 2);
        Headers withJson = fullHeaders();
        withJson.insert("accessToken", "tok-1");
        QCOMPARE(ourHeaders(requests[0]), withJson);
        // The overload without JSON adds only the token, with none of the common headers.
        QCOMPARE(ourHeaders(requests[1]), (Headers{{"accessToken", "tok-1"}}));
    }

    void tokenBecomesTheAccessTokenHeader()
    {
        ReplyRecorder recorder;
        const QByteArray url = m_fixture.server().url("/token");
        QCOMPARE(
            m_https->sendGetRequest(url.constData(), "tok-123", nullptr, &recorder, ReplyRecorder::record),
            0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(ourHeaders(onlyRequest()), (Headers{{"accessToken", "tok-123"}}));
    }

    void missingTokenSendsNoHeaderAndAnEmptyOneIsLogged()
    {
        ReplyRecorder recorder;
        const QByteArray nullUrl = m_fixture.server().url("/null-token");
        // The query must not appear in the log; only the URL up to the path, followed by "]", is
        // logged for an empty token.
        const QByteArray emptyUrl = m_fixture.server().url("/empty-token?mcontext=c2VjcmV0");
        QCOMPARE(
            m_https->sendGetRequest(nullUrl.constData(), nullptr, nullptr, &recorder, ReplyRecorder::record),
            0);
        QCOMPARE(m_https->sendGetRequest(emptyUrl.constData(), "", nullptr, &recorder, ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder, 2), 2);
        for (const TestHttpsServer::Request &request : m_fixture.server().requests())
            QVERIFY(!request.hasHeader("accessToken"));
        const QString log = NetHubFixture::programLog();
        QVERIFY(log.contains("No token " + m_fixture.server().url("/empty-token") + "]"));
        QVERIFY(!log.contains("c2VjcmV0"));
        // A null token is silent, while an empty one is logged.
        QVERIFY(!log.contains("No token " + nullUrl));
    }

    void tokenIsNeverLogged()
    {
        const char *token = "SECRET-TOKEN-4711";
        ReplyRecorder recorder;
        // The token goes through an HTTP error, a POST, an upload and a refused connection, so
        // error paths are covered too.
        m_https->sendGetRequest(m_fixture.server().url("/status/404").constData(), token, fullJson, nullptr,
                                &recorder, ReplyRecorder::record);
        m_https->sendPostRequest(m_fixture.server().url("/form").constData(), token, "a=1", &recorder,
                                 ReplyRecorder::record);
        m_https->uploadCloudFile(m_fixture.server().url("/upload").constData(), token, QByteArray("abc"), 1,
                                 &recorder, ReplyRecorder::record);
        m_https->sendGetRequest(NetHubFixture::closedPortUrl().constData(), token, nullptr, &recorder,
                                ReplyRecorder::record);
        QCOMPARE(waitForReplies(recorder, 4), 4);
        const QString log = NetHubFixture::programLog();
        // A non-empty log keeps the check that follows from passing trivially.
        QVERIFY(!log.isEmpty());
        QVERIFY(!log.contains(token));
    }

    void postAndPutSendTheFormBody()
    {
        ReplyRecorder recorder;
        const QByteArray url = m_fixture.server().url("/form");
        // The JSON overload of POST gets the nine common headers, the token and a form
        // Content-Type; the shorter PUT is checked only for its Content-Type.
        QCOMPARE(m_https->sendPostRequest(url.constData(), "t", fullJson, "a=1&b=x%20y", &recorder,
                                          ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(m_https->sendPutRequest(url.constData(), "t", "a=2", &recorder, ReplyRecorder::record), 0);
        QCOMPARE(waitForReplies(recorder, 2), 2);
        const QList<TestHttpsServer::Request> requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QString("POST"));
        QCOMPARE(requests[0].body, QByteArray("a=1&b=x%20y"));
        Headers expected = fullHeaders();
        expected.insert("accessToken", "t");
        expected.insert("Content-Type", "application/x-www-form-urlencoded");
        QCOMPARE(ourHeaders(requests[0]), expected);
        QCOMPARE(requests[1].method, QString("PUT"));
        QCOMPARE(requests[1].body, QByteArray("a=2"));
        QCOMPARE(requests[1].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(recorder.replies[0].code, 200);
        QCOMPARE(recorder.replies[1].code, 200);
    }

    void formValuesArePercentEncoded_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("sent");
        // Non-ASCII characters become their UTF-8 bytes, CR and LF are escaped, and '=', '&' and
        // '+' are kept.
        QTest::newRow("spaces, accents, line breaks")
            << QByteArray("name=José Ñ&memo=a\r\nb&sum=1+1")
            << QByteArray("name=Jos%C3%A9%20%C3%91&memo=a%0D%0Ab&sum=1+1");
        QTest::newRow("quotes and markup")
            << QByteArray("t=<b>\"x\"#{y}") << QByteArray("t=%3Cb%3E%22x%22%23%7By%7D");
        // A '%' followed by two hex digits is kept as an escape; otherwise it becomes %25, so "%4"
        // is sent as "%254".
        QTest::newRow("a per cent that starts no escape")
            << QByteArray("q=100%&r=%41&s=%4") << QByteArray("q=100%25&r=%41&s=%254");
        // Text that is already encoded, together with unreserved marks, passes through unchanged,
        // so nothing is encoded twice.
        QTest::newRow("already encoded") << QByteArray("a=1&b=x%20y&c=%E4%B8%AD&d=(a,b)*!~")
                                         << QByteArray("a=1&b=x%20y&c=%E4%B8%AD&d=(a,b)*!~");
    }

    void formValuesArePercentEncoded()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, sent);
        ReplyRecorder recorder;
        QCOMPARE(m_https->sendPostRequest(m_fixture.server().url("/form").constData(), "t", body.constData(),
                                          &recorder, ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(onlyRequest().body, sent);
    }

    // A GET without a token is accepted elsewhere, but POST and PUT need one; an empty or null URL
    // and a null form body are also refused.
    void refusedRequestsSendNothingAndNeverCallBack()
    {
        ReplyRecorder recorder;
        const QByteArray url = m_fixture.server().url("/refused");
        QCOMPARE(m_https->sendGetRequest(static_cast<const char *>(nullptr), "t", nullptr, &recorder,
                                         ReplyRecorder::record),
                 -1);
        QCOMPARE(m_https->sendGetRequest("", "t", nullptr, &recorder, ReplyRecorder::record), -1);
        QCOMPARE(m_https->sendPostRequest(url.constData(), nullptr, "a=1", &recorder, ReplyRecorder::record),
                 -1);
        QCOMPARE(m_https->sendPostRequest(url.constData(), "t", nullptr, &recorder, ReplyRecorder::record),
                 -1);
        QCOMPARE(m_https->sendPutRequest(url.constData(), nullptr, fullJson, "a=1", &recorder,
                                         ReplyRecorder::record),
                 -1);
        // 300 ms gives a stray callback or request time to show up before asserting that none
        // came.
        QTest::qWait(300);
        QVERIFY(recorder.replies.isEmpty());
        QVERIFY(m_fixture.server().requests().isEmpty());
        QVERIFY(NetHubFixture::programLog().contains("null. url && token && imgData && ddlData && data"));
    }

    void replyCallsBackOnceWithStatusUrlAndBody()
    {
        ReplyRecorder recorder;
        const QByteArray url = m_fixture.server().url("/plain?x=1");
        QCOMPARE(m_https->sendGetRequest(url.constData(), "t", nullptr, &recorder, ReplyRecorder::record), 0);
        // The callback never runs before the send has returned.
        QVERIFY(recorder.replies.isEmpty()); // never before the send returned
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(recorder.replies[0].code, 200);
        // The reported URL keeps its query string.
        QCOMPARE(recorder.replies[0].url, QString::fromLatin1(url));
        QCOMPARE(recorder.replies[0].body, QByteArray(R"({"code": 0, "data": "GET /plain?x=1"})"));
    }

    // HTTP error statuses arrive as QNetworkReply error codes with the server's error body;
    // connection and TLS failures carry an empty body.
    void failureCallsBackOnceWithTheError_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << m_fixture.server().url("/status/404")
                                   << int(QNetworkReply::ContentNotFoundError) << QByteArray("status 404");
        QTest::newRow("server error") << m_fixture.server().url("/status/500")
                                      << int(QNetworkReply::InternalServerError) << QByteArray("status 500");
        QTest::newRow("nobody listening")
            << NetHubFixture::closedPortUrl() << int(QNetworkReply::ConnectionRefusedError) << QByteArray();
        QTest::newRow("untrusted certificate")
            << m_fixture.rogue().url("/plain") << int(QNetworkReply::SslHandshakeFailedError) << QByteArray();
    }

    void failureCallsBackOnceWithTheError()
    {
        QFETCH(QByteArray, url);
        QFETCH(int, code);
        QFETCH(QByteArray, body);
        ReplyRecorder recorder;
        QCOMPARE(m_https->sendGetRequest(url.constData(), "t", nullptr, &recorder, ReplyRecorder::record), 0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(recorder.replies[0].code, code);
        QCOMPARE(recorder.replies[0].body, body);
        // The handshake with the rogue server fails before any request is sent, so it never logs
        // one.
        QVERIFY(m_fixture.rogue().requests().isEmpty());
    }

    void testCaIsTrustedOnlyThroughTheSetting()
    {
        // The setting is read when the network manager is made: drop the service
        // holding it, and make the next one without the CA entry.
        QVERIFY(m_fixture.release(m_https, "releaseHttpsServiceInterface"));
        QVERIFY(m_fixture.writeServerConfiguration(false));
        m_https = m_fixture.create<IHttpsService>("getHttpsServiceInterface");
        ReplyRecorder recorder;
        m_https->sendGetRequest(m_fixture.server().url("/plain").constData(), "t", nullptr, &recorder,
                                ReplyRecorder::record);
        QCOMPARE(waitForReplies(recorder), 1);
        // Restored before the assertions, because a failing QCOMPARE returns early and would leave
        // later tests without the trusted CA.
        QVERIFY(m_fixture.writeServerConfiguration(true));
        QCOMPARE(recorder.replies[0].code, int(QNetworkReply::SslHandshakeFailedError));
        QVERIFY(m_fixture.server().requests().isEmpty());
    }

    void networkAccessManagerIsTheSharedOne()
    {
        QNetworkAccessManager *manager = m_https->networkAccessManager();
        QVERIFY(manager);
        // The same manager comes back on each call for one service.
        QCOMPARE(m_https->networkAccessManager(), manager);
    }
};

TESSRA_TEST(HttpsServiceTest)
#include "HttpsServiceTest.moc"
