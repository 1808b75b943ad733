/*
 * Checks the identification fields that cloud requests carry and how CloudRequestFrame sends,
 * gates and reads requests, against the shared fixture's HTTPS test server. initTestCase sets the
 * fixture up once. init resets it before every case, so each case starts signed in with the
 * fixture's Token and MachineCode, no requests on record and no scripted replies. Cases build a
 * frame under a caller name and send through it with a receiver and an optional callback. They
 * then wait on the fixture for what the server recorded, or read replies and the program log
 * directly.
 */
#include "CloudFixture.h"
#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "RequestCommon.h"
#include "TestRegistry.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>
#include <memory>

namespace {

// The nine keys the header JSON must hold and every sent request must carry as HTTP headers.
// headerJsonHoldsTheNineFields pairs this list with a key count of 9, so adding a field means
// changing both.
const char *const HeaderNames[] = {"reqTime", "model", "version", "equip", "src",
                                   "equipMeid", "equipVersion", "macCode", "appChannel"};

// Invalid JSON or a non-object top level gives an empty object here, so a lookup on it yields an
// undefined value instead of stopping the case.
QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// What a reply callback saw. calls counts invocations so a wait can end at exactly one, and reply
// keeps what CloudRequestFrame::readReply made of the raw reply.
struct Received
{
    int calls = 0;
    int httpCode = 0;
    CloudReply reply;
};

} // namespace

// The identification every request carries and the one frame requests leave
// through, against the HTTPS test server as the configured cloud host.
class CloudFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here stops the whole class, since every case relies on the configured server.
        QVERIFY(m_fixture.setUp());
    }

    void init()
    {
        // Without this reset, the sign-ins with missing values in
        // noMachineCodeLeavesItOutOfTheQueries and gateKeepsEverythingHome would carry into later
        // cases.
        QVERIFY(m_fixture.reset());
    }

    void headerJsonHoldsTheNineFields()
    {
        // Taken before the JSON is built, so reqTime in milliseconds since the epoch must be at
        // least this value; a time counted in seconds would fail the check.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QJsonObject json = parsed(getRequestCommonJson());
        // Exactly nine keys. Together with the loop below, this means no extra key, such as
        // language, may appear.
        QCOMPARE(json.keys().size(), 9);
        for (const char *name : HeaderNames)
            QVERIFY2(json.contains(QLatin1String(name)), name);
        QVERIFY(json.value("reqTime").toDouble() >= before);
        QCOMPARE(json.value("equip").toInt(), 3);
        QCOMPARE(json.value("src").toInt(), 6);
        QCOMPARE(json.value("appChannel").toInt(), 11);
        QCOMPARE(json.value("macCode").toString(), QString(CloudFixture::MachineCode));
        QVERIFY(!json.value("equipMeid").toString().isEmpty());
        // The main JSON builder leaves language out, while the page query checked in
        // noMachineCodeLeavesItOutOfTheQueries carries it.
        QVERIFY(!json.contains("language"));
    }

    void sourceTwoBuildersDifferOnlyInTheSource()
    {
        const QJsonObject main = parsed(getRequestCommonJson());
        const QJsonObject other = parsed(getRequestCommonJsonSource2());
        // The source-2 builders carry src 2 where the main builder carries 6.
        QCOMPARE(other.value("src").toInt(), 2);
        // reqTime is not compared, because the two builders ran at different moments.
        for (const char *name : {"model", "version", "equipMeid", "equipVersion", "macCode"})
            QCOMPARE(other.value(QLatin1String(name)), main.value(QLatin1String(name)));

        QJsonObject callers{{"own", "kept"}};
        // The keys are added into the caller's object without dropping its own: one own key plus
        // the nine header keys gives 10.
        insertRequestCommonJsonSource2(callers);
        QCOMPARE(callers.value("own").toString(), QString("kept"));
        QCOMPARE(callers.value("src").toInt(), 2);
        QCOMPARE(callers.keys().size(), 10);

        const QUrlQuery query(getRequestCommonQuerySource2());
        // Both ends of the query are pinned, reqTime first and appChannel=11 last, which is the
        // order of HeaderNames.
        QCOMPARE(query.queryItems().first().first, QString("reqTime"));
        QCOMPARE(query.queryItems().last(), qMakePair(QString("appChannel"), QString("11")));
        QCOMPARE(query.queryItemValue("src"), QString("2"));
        QCOMPARE(query.queryItemValue("macCode"), QString(CloudFixture::MachineCode));
        QVERIFY(!query.hasQueryItem("language"));
    }

    void noMachineCodeLeavesItOutOfTheQueries()
    {
        // Signed in with a token but an empty machine code. The JSON still holds macCode as an
        // empty string, while both query builders drop the item entirely.
        CloudFixture::signIn(CloudFixture::Token, QString());
        QCOMPARE(parsed(getRequestCommonJson()).value("macCode").toString(), QString());
        QVERIFY(!QUrlQuery(getRequestCommonQuery()).hasQueryItem("macCode"));
        QVERIFY(!QUrlQuery(getRequestCommonQuerySource2()).hasQueryItem("macCode"));
        // The page query differs from the source-2 query: it has no src item but does carry
        // language.
        const QUrlQuery page(getRequestCommonQuery());
        QVERIFY(!page.hasQueryItem("src"));
        QVERIFY(page.hasQueryItem("language"));
    }

    void requestCarriesTheHeadersAndTheToken()
    {
        const CloudRequestFrame frame("CloudFrameTest::send");
        // Ready because init left both a token and a machine code in place.
        QVERIFY(frame.isReady());
        QObject receiver;
        // 0 means the request was handed over. A null callback is accepted, and the request still
        // reaches the server.
        QCOMPARE(frame.send(CloudRequestFrame::Method::Put, &IPrefStoreService::getCloudfolderUpdate, "a=1",
                            &receiver, nullptr),
                 0);
        const auto requests = m_fixture.waitForRequests(1);
        QCOMPARE(requests.size(), 1);
        const TestHttpsServer::Request &sent = requests.first();
        QCOMPARE(sent.method, QString("PUT"));
        // The IPrefStoreService member pointer picks the endpoint, here the folder update path
        // under /api.
        QCOMPARE(sent.path, CloudFixture::apiPath("/folder/update.json"));
        QCOMPARE(sent.header("accessToken"), QByteArray(CloudFixture::Token));
        // Built here because model and equipMeid are not fixed values the test could write as
        // constants.
        const QJsonObject json = parsed(getRequestCommonJson());
        for (const char *name : HeaderNames)
            QVERIFY2(sent.hasHeader(name), name);
        QCOMPARE(sent.header("equip"), QByteArray("3"));
        QCOMPARE(sent.header("src"), QByteArray("6"));
        QCOMPARE(sent.header("appChannel"), QByteArray("11"));
        QCOMPARE(sent.header("macCode"), QByteArray(CloudFixture::MachineCode));
        QCOMPARE(sent.header("model"), json.value("model").toString().toUtf8());
        QCOMPARE(sent.header("equipMeid"), json.value("equipMeid").toString().toUtf8());
        // reqTime must travel as a whole number: a decimal point would mean it was written as a
        // floating value.
        QVERIFY(!sent.header("reqTime").contains('.'));
        QVERIFY(sent.header("reqTime").toLongLong() > 0);
        // On PUT the argument string goes as a form body, which the server decodes field by field.
        QCOMPARE(sent.formValue("a"), QString("1"));
    }

    void getAppendsItsQuery()
    {
        const CloudRequestFrame frame("CloudFrameTest::get");
        QObject receiver;
        QCOMPARE(frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getCloudfolderList, "k=a%20b",
                            &receiver, nullptr),
                 0);
        const auto requests = m_fixture.waitForRequests(1);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QString("GET"));
        // On GET the argument string becomes the query, and the server decodes a%20b to "a b".
        QCOMPARE(requests.first().query.value("k"), QStringList{"a b"});
    }

    void gateKeepsEverythingHome_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("machineCode");
        // Every combination that lacks a token or a machine code. The fully signed-in case is
        // covered by requestCarriesTheHeadersAndTheToken.
        QTest::newRow("no token") << QString() << QString(CloudFixture::MachineCode);
        QTest::newRow("no machine code") << QString(CloudFixture::Token) << QString();
        QTest::newRow("neither") << QString() << QString();
    }

    void gateKeepsEverythingHome()
    {
        QFETCH(QString, token);
        QFETCH(QString, machineCode);
        CloudFixture::signIn(token, machineCode);
        // hasSession needs both values, so every row makes it false.
        QVERIFY(!CloudRequestFrame::hasSession());
        const CloudRequestFrame frame("CloudFrameTest::gate");
        QVERIFY(!frame.isReady());
        QObject receiver;
        // Both send and uploadFiles return -1 when the frame is not ready.
        QCOMPARE(frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderInsert, "a=1",
                            &receiver, nullptr),
                 -1);
        QCOMPARE(frame.uploadFiles(&IPrefStoreService::getUploadcloudfileUploadcloudfile, "/etc/hostname", 21,
                                   &receiver, nullptr),
                 -1);
        // settledRequests sends its own marker and leaves it out of the result. An empty list
        // therefore shows that neither call reached the server before the marker did.
        QVERIFY(m_fixture.settledRequests().isEmpty());
    }

    // The reply is read by its "code" alone; the HTTP status is only traced.
    void replyIsReadByItsCode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("code");
        const int coded = int(CloudReply::State::Coded);
        QTest::newRow("100 without data") << 200 << QByteArray(R"({"code": 100})") << coded << 100;
        // A 500 status with code 100 still reads as Coded with code 100, because the HTTP status
        // does not decide the state.
        QTest::newRow("500 with 100") << 500 << QByteArray(R"({"code": 100, "data": []})") << coded << 100;
        QTest::newRow("1063") << 200 << QByteArray(R"({"code": 1063})") << coded << 1063;
        // Non-JSON and empty bodies read as Unreadable with code 0, while JSON that is an array or
        // lacks code reads as NoCode.
        QTest::newRow("html") << 502 << QByteArray("<html><body>Bad gateway</body></html>")
                              << int(CloudReply::State::Unreadable) << 0;
        QTest::newRow("empty") << 200 << QByteArray() << int(CloudReply::State::Unreadable) << 0;
        QTest::newRow("array") << 200 << QByteArray("[1, 2]") << int(CloudReply::State::NoCode) << 0;
        QTest::newRow("no code") << 200 << QByteArray(R"({"data": 1})") << int(CloudReply::State::NoCode) << 0;
    }

    void replyIsReadByItsCode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        QFETCH(int, code);
        // Scripts the insert path's reply with this row's body and status. Scripts set by earlier
        // rows do not remain, because init clears them.
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/folder/insert.json"), body, status));
        Received received;
        QObject receiver;
        const CloudRequestFrame frame("CloudFrameTest::reply");
        frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderInsert, "a=1", &receiver,
                   [&](const char *url, int httpCode, const char *data) {
                       ++received.calls;
                       received.httpCode = httpCode;
                       received.reply = CloudRequestFrame::readReply("CloudFrameTest::reply", url, httpCode, data);
                   });
        // QTRY polls while running the event loop, which lets the reply arrive. The count must
        // settle at exactly 1.
        QTRY_COMPARE_WITH_TIMEOUT(received.calls, 1, 15000);
        QCOMPARE(int(received.reply.state), state);
        QCOMPARE(received.reply.code, code);
        // text() gives the body back as it came, even when it could not be read as JSON.
        QCOMPARE(received.reply.text().toString().toUtf8(), body);
        // Only Unreadable replies are logged, as the caller name followed by the parse failure.
        if (state == int(CloudReply::State::Unreadable))
            QVERIFY(CloudFixture::programLog().contains("CloudFrameTest::reply|to json document fail."));
    }

    // The reply handlers' one reader: an unreadable body is logged as the
    // handler, with or without the status; a missing body is nothing unless the
    // handler reads it as an empty one.
    void readerLogsAnUnreadableBodyAsItsHandler_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("object");
        QTest::addColumn<QString>("logged");
        const int unreadable = int(CloudReply::State::Unreadable);
        const int noCode = int(CloudReply::State::NoCode);
        const QString withStatus = QStringLiteral("to json document fail. 502]");
        // LogStatus puts the status, 502 here, after the failure text, and LogWithoutStatus ends
        // the line right after it.
        QTest::newRow("html") << QByteArray("<html>") << int(CloudReply::LogStatus) << unreadable << false
                              << withStatus;
        QTest::newRow("html, no status") << QByteArray("<html>") << int(CloudReply::LogWithoutStatus)
                                         << unreadable << false << QStringLiteral("to json document fail.]");
        // A null body reads as Missing and logs nothing, unless NullBodyUnreadable treats it as an
        // empty, unreadable body.
        QTest::newRow("no body") << QByteArray() << int(CloudReply::LogStatus)
                                 << int(CloudReply::State::Missing) << false << QString();
        QTest::newRow("no body read as empty")
            << QByteArray() << int(CloudReply::NullBodyUnreadable) << unreadable << false << withStatus;
        // isObject tells a JSON object without code apart from a top-level array; both read as
        // NoCode.
        QTest::newRow("array") << QByteArray("[1, 2]") << int(CloudReply::LogStatus) << noCode << false
                               << QString();
        QTest::newRow("object without code")
            << QByteArray(R"({"data": 1})") << int(CloudReply::LogStatus) << noCode << true << QString();
    }

    void readerLogsAnUnreadableBodyAsItsHandler()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, options);
        QFETCH(int, state);
        QFETCH(bool, object);
        QFETCH(QString, logged);
        // Each row logs under its own caller name, made from its data tag with spaces turned into
        // underscores, e.g. "no body" becomes CloudFrameTest::no_body. One row's log lines then
        // cannot satisfy or spoil another row's check.
        const QByteArray caller = "CloudFrameTest::" + QByteArray(QTest::currentDataTag()).replace(' ', '_');
        const CloudReply reply =
            CloudReply::read(caller.constData(), 502, body.isNull() ? nullptr : body.constData(), options);
        QCOMPARE(int(reply.state), state);
        QCOMPARE(reply.isObject, object);
        const QString log = CloudFixture::programLog();
        if (logged.isEmpty())
            QVERIFY(!log.contains(QString::fromLatin1(caller) + '|'));
        else
            QVERIFY2(log.contains(QString::fromLatin1(caller) + '|' + logged), caller.constData());
    }

    void replyAfterItsReceiverIsGoneIsDropped()
    {
        TestHttpsServer::Reply slow;
        slow.body = R"({"code": 100})";
        // The delay leaves time to destroy the receiver while its reply is still on the way.
        slow.delayMs = 300;
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/folder/insert.json"), {slow}));
        int gone = 0;
        int alive = 0;
        auto receiver = std::make_unique<QObject>();
        QObject keeper;
        const CloudRequestFrame frame("CloudFrameTest::late");
        frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderInsert, "a=1", receiver.get(),
                   [&](const char *, int, const char *) { ++gone; });
        frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderInsert, "a=2", &keeper,
                   [&](const char *, int, const char *) { ++alive; });
        // The receiver is destroyed while its reply is pending, so the frame must not call its
        // callback afterwards.
        receiver.reset();
        QTRY_COMPARE_WITH_TIMEOUT(alive, 1, 15000);
        // Both requests reached the server, so a callback that never ran cannot be blamed on a
        // request that was never sent.
        QTRY_COMPARE(m_fixture.server().requests().size(), 2);
        // A short extra wait gives a late callback for the destroyed receiver time to show up
        // before gone is checked.
        QTest::qWait(100);
        QCOMPARE(gone, 0);
    }

    void pageArgumentThatIsNotJsonReadsEmpty()
    {
        // Text that is not JSON gives an empty map instead of an error, while valid JSON gives its
        // values.
        QVERIFY(CloudRequestFrame::readArguments("not json {").isEmpty());
        QCOMPARE(CloudRequestFrame::readArguments(R"({"id": 3})").value("id").toInt(), 3);
    }

    void logHoldsNeitherTokenNorMachineCode()
    {
        const QString log = CloudFixture::programLog();
        // The log must have content; an empty log would let the two absence checks below pass
        // without meaning anything.
        QVERIFY(!log.isEmpty());
        QVERIFY(!log.contains(CloudFixture::Token));
        QVERIFY(!log.contains(CloudFixture::MachineCode));
    }

private:
    // The process-wide fixture, the same one the other test classes use.
    CloudFixture &m_fixture = CloudFixture::shared();
};

TESSRA_TEST(CloudFrameTest)
#include "CloudFrameTest.moc"
