/*
 * Exercises the shared NetworkRequest object against the fixture's scripted HTTPS server: redirect
 * chains, chains it must give up on, non-200 statuses, and the about slot of NetworkServer. Each
 * test scripts replies by method and path, spies on NetworkRequest signals, issues one get or
 * post, and then checks the spies, the requests the server recorded and pendingRedirections. Where
 * no signal is expected, Finished records the manager's finished replies so the test has something
 * to wait on. initTestCase must run first, because it both sets up the fixture and fetches the
 * manager that recordFinished connects to.
 */
#include "AppContextLoader.h"
#include "CloudFixture.h"
#include "IApplicationContext.h"
#include "IHttpsService.h"
#include "NetworkRequest.h"
#include "NetworkServer.h"
#include "TestRegistry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

using Reply = TestHttpsServer::Reply;

// A hop with only a status and a Location header and no body; the tests use it to build chains of
// one or more redirects.
Reply redirect(int status, const QByteArray &location)
{
    Reply reply;
    reply.status = status;
    reply.headers = {{"Location", location}};
    return reply;
}

} // namespace


// The program's own plain requests: redirections followed over https to the
// URL first asked for, within a bound; 401 asks to sign in.
class NetworkRequestTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();
    // The singleton is shared by every test, so each redirect test checks that pendingRedirections
    // is back at 0 when it ends.
    NetworkRequest *m_request = NetworkRequest::getInstance();
    // Stays null until initTestCase takes it from the HTTPS service; recordFinished connects to
    // it, so it needs that value.
    QNetworkAccessManager *m_manager = nullptr;

    QUrl url(const QString &path) const { return QUrl(m_fixture.address(path)); }
    int requestsTo(const QString &path)
    {
        // Counts the requests for path among the fixture's settledRequests, which shows how many
        // hops were actually followed.
        return CloudFixture::requestsTo(m_fixture.settledRequests(), path).size();
    }
    // The paths of the replies the manager finished, recorded as they finish
    // (the replies themselves are released soon after), and the replies.
    struct Finished
    {
        // One entry per finished reply, in finish order; a path repeats once per hop, as in the
        // loop row.
        QStringList paths;
        // QPointer turns null once a reply is deleted, which statusesOtherThan200 uses to see the
        // reply released.
        QList<QPointer<QNetworkReply>> replies;
        QMetaObject::Connection connection;
        // The lambda holds a raw pointer to this record, so disconnecting here stops it from
        // writing into a destroyed object.
        ~Finished() { QObject::disconnect(connection); }
    };
    std::unique_ptr<Finished> recordFinished()
    {
        auto finished = std::make_unique<Finished>();
        Finished *record = finished.get();
        // Captures the raw pointer, which stays valid because the unique_ptr never moves the
        // Finished object and its destructor disconnects first.
        record->connection = connect(m_manager, &QNetworkAccessManager::finished, [record](QNetworkReply *reply) {
            record->paths.append(reply->url().path());
            record->replies.append(reply);
        });
        return finished;
    }
    // Waits until count replies of path have finished; the object's own
    // handling, on the reply's finished(), has run by then.
    static bool waitForReplies(const Finished &finished, const QString &path, int count)
    {
        // Polls in 10 ms steps for up to 20000 ms, running the event loop so replies can finish;
        // returns false on timeout or when more than count replies have finished.
        for (int waited = 0; finished.paths.count(path) < count && waited < 20000; waited += 10)
            QTest::qWait(10);
        return finished.paths.count(path) == count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        // Looked up by name and cast without a check, so the QVERIFY only catches a null result.
        auto *https = static_cast<IHttpsService *>(
            AppContextLoader::instance()->context()->QueryService("getHttpsServiceInterface"));
        QVERIFY(https);
        m_manager = https->networkAccessManager();
    }
    void init()
    {
        QVERIFY(m_fixture.reset());
    }

    void redirectionsReportTheUrlFirstAskedFor_data()
    {
        QTest::addColumn<QList<Reply>>("start");
        QTest::addColumn<QList<Reply>>("middle");
        QTest::newRow("302 then 200") << QList<Reply>{redirect(302, "/nr/end")} << QList<Reply>();
        QTest::newRow("relative Location") << QList<Reply>{redirect(301, "end")} << QList<Reply>();
        // The relative row resolves "end" against /nr/start to /nr/end, so every row ends at the
        // same scripted body.
        QTest::newRow("two hops") << QList<Reply>{redirect(302, "/nr/middle")} << QList<Reply>{redirect(302, "/nr/end")};
    }
    void redirectionsReportTheUrlFirstAskedFor()
    {
        QFETCH(QList<Reply>, start);
        QFETCH(QList<Reply>, middle);
        QVERIFY(m_fixture.server().script("GET", "/nr/start", start));
        if (!middle.isEmpty())
            QVERIFY(m_fixture.server().script("GET", "/nr/middle", middle));
        Reply end;
        end.body = "the body";
        QVERIFY(m_fixture.server().script("GET", "/nr/end", {end}));
        QSignalSpy bodies(m_request, QOverload<const QByteArray &>::of(&NetworkRequest::replyData));
        // Both overloads of replyData are spied: the body-only one must fire once, and the
        // url-and-body one carries the URL that is compared below.
        QSignalSpy replies(m_request, QOverload<const QString &, const QByteArray &>::of(&NetworkRequest::replyData));
        m_request->get(QNetworkRequest(url("/nr/start")));
        QVERIFY(replies.wait(15000));
        // The reported URL is the first one asked for, not /nr/end, where the body came from.
        QCOMPARE(replies.first().at(0).toString(), url("/nr/start").toString());
        QCOMPARE(replies.first().at(1).toByteArray(), QByteArray("the body"));
        QCOMPARE(bodies.count(), 1);
        QCOMPARE(requestsTo("/nr/start"), 1);
        QCOMPARE(requestsTo("/nr/middle"), middle.isEmpty() ? 0 : 1);
        QCOMPARE(requestsTo("/nr/end"), 1);
        QCOMPARE(m_request->pendingRedirections(), 0);
    }

    void chainsThatNeverEndOrLeaveHttpsReportNothing_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<int>("replies");
        // A self-redirect ends after the first request plus kMaxRedirections follow-ups; an http
        // Location is not followed at all, so only the first request is made.
        QTest::newRow("loop") << QByteArray("/nr/loop") << NetworkRequest::kMaxRedirections + 1;
        QTest::newRow("http target") << QByteArray("http://127.0.0.1/nr/plain") << 1;
    }
    void chainsThatNeverEndOrLeaveHttpsReportNothing()
    {
        QFETCH(QByteArray, location);
        QFETCH(int, replies);
        QVERIFY(m_fixture.server().script("GET", "/nr/loop", {redirect(302, location)}));
        QSignalSpy reported(m_request, QOverload<const QByteArray &>::of(&NetworkRequest::replyData));
        // No replyData is expected, so the test waits on the manager's finished replies instead.
        const auto finished = recordFinished();
        m_request->get(QNetworkRequest(url("/nr/loop")));
        QVERIFY(waitForReplies(*finished, "/nr/loop", replies));
        QCOMPARE(requestsTo("/nr/loop"), replies);
        QCOMPARE(requestsTo("/nr/plain"), 0);
        QCOMPARE(reported.count(), 0);
        QCOMPARE(m_request->pendingRedirections(), 0);
    }

    void statusesOtherThan200_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("logins");
        // Only 401 emits loginSignal; 403 and 500 emit neither loginSignal nor replyData.
        QTest::newRow("401") << 401 << 1;
        QTest::newRow("403") << 403 << 0;
        QTest::newRow("500") << 500 << 0;
    }
    void statusesOtherThan200()
    {
        QFETCH(int, status);
        QFETCH(int, logins);
        QSignalSpy login(m_request, &NetworkRequest::loginSignal);
        QSignalSpy reported(m_request, QOverload<const QByteArray &>::of(&NetworkRequest::replyData));
        const auto finished = recordFinished();
        const QString path = QStringLiteral("/status/%1").arg(status);
        m_request->post(QNetworkRequest(url(path)), QByteArray("a=1"));
        QVERIFY(waitForReplies(*finished, path, 1));
        QCOMPARE(login.count(), logins);
        QCOMPARE(reported.count(), 0);
        const QPointer<QNetworkReply> released = finished->replies.at(finished->paths.indexOf(path));
        // Passes only once the handled reply has been deleted and its QPointer has gone null.
        QTRY_VERIFY(released.isNull());
    }

    void theAboutSlotHandsTheBytesOnOnce()
    {
        NetworkServer *server = NetworkServer::getInstance();
        connect(m_request, QOverload<const QByteArray &>::of(&NetworkRequest::replyData), server,
                &NetworkServer::aboutInfomationRequestSlot);
        QSignalSpy about(server, &NetworkServer::setAboutInfomationSignal);
        // Emitted twice, but only the first bytes reach setAboutInfomationSignal.
        emit m_request->replyData(QByteArray("about 1"));
        emit m_request->replyData(QByteArray("about 2"));
        QCOMPARE(about.count(), 1);
        QCOMPARE(about.first().first().toByteArray(), QByteArray("about 1"));
    }
};

TESSRA_TEST(NetworkRequestTest)
#include "NetworkRequestTest.moc"
