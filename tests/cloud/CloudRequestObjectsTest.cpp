/*
 * Tests three groups of cloud request objects against the shared fixture's HTTPS server: the
 * fast-print list requests, the help and sign-in prompt requests, and the open-and-save hub with
 * its own child request objects. Each class sets the fixture up once and resets it before every
 * case. A case scripts a reply for a path and triggers a request through a singleton or the hub.
 * It then checks the body or query the server recorded, the spied signals, the program log and any
 * message shown to the user. The help cases register a recorder as the desktop's URL handler, so
 * no address is really opened.
 */
#include "CloudFixture.h"
#include "FastPrintRequestProc.h"
#include "HelpRequestProc.h"
#include "MessageScript.h"
#include "LoginPromptRequestProc.h"
#include "MyCloudRequestProc.h"
#include "MySharedRequestProc.h"
#include "OpenSaveRequestProc.h"
#include "TestRegistry.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <memory>

namespace {

// Paths as the server records them, each under the /api prefix.
const QString FolderList = CloudFixture::apiPath("/folder/list.json");
const QString FolderTree = CloudFixture::apiPath("/folder/flist.json");
const QString HelpList = CloudFixture::apiPath("/protocol/list.json");
// The message the user must get whenever help has no page to open.
const char *const HelpUnreachable = "The help page could not be reached.";
const QString ShareList = CloudFixture::apiPath("/shared/project/list.json");

// Records what the desktop would have opened, per scheme.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in order; init clears it before each help case.
    QList<QUrl> opened;
public slots:
    // Called by QDesktopServices::openUrl through the slot name given to setUrlHandler, so the
    // name must match the "open" used there.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The fast-print lists of the home page: exact bodies, the remembered list,
// the reply relayed as it came or its code.
class FastPrintRequestTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();
    // A process-wide singleton, so the remembered folder and search carry over from case to case,
    // and the order of the cases in this class matters.
    FastPrintRequestProc &m_proc = FastPrintRequestProc::getInstance();
    // Created in each init and dropped in cleanup, so it only sees the list signals of one case.
    std::unique_ptr<QSignalSpy> m_lists;

    // The one request to path; an empty one when none or several came.
    TestHttpsServer::Request onlyRequestTo(const QString &path)
    {
        // Waits until the request arrives. settledRequests then also catches any second request
        // sent with it, which makes the size check below meaningful.
        m_fixture.waitForRequestsTo(path, 1);
        const auto sent = CloudFixture::requestsTo(m_fixture.settledRequests(), path);
        return sent.size() == 1 ? sent.first() : TestHttpsServer::Request();
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init()
    {
        QVERIFY(m_fixture.reset());
        // Every test waits for its reply, so none reaches the next test's spies.
        QVERIFY(m_fixture.server().script("POST", FolderList, "{\"code\":100}"));
        m_lists = std::make_unique<QSignalSpy>(&m_proc, &FastPrintRequestProc::getCloudFileListResponseSignal);
    }
    void cleanup() { m_lists.reset(); }

    // First of the class: nothing was asked for before.
    void theCurrentListStartsAtFolderZero()
    {
        // Resends the remembered list arguments; with none remembered yet, it asks for folder 0
        // without a search.
        m_proc.refreshCurrentFileList();
        const auto request = onlyRequestTo(FolderList);
        QCOMPARE(request.method, QString("POST"));
        // Compared byte for byte, so the order type, fatherId, sequence is part of what is
        // checked.
        QCOMPARE(request.body, QByteArray("type=1&fatherId=0&sequence=2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_lists->count(), 1, 15000);
    }

    void listBodies_data()
    {
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decodedKeyWords");
        // keyWords and position=2 appear only with a search. keyWords is percent-encoded,
        // including the form's own delimiters &, +, % and =, a space as %20 rather than +, and
        // non-ASCII letters as their UTF-8 bytes; e.g. "a b" becomes a%20b.
        QTest::newRow("folder 5") << 5 << "" << QByteArray("type=1&fatherId=5&sequence=2") << "";
        QTest::newRow("search a b") << 5 << "a b" << QByteArray("type=1&fatherId=5&sequence=2&keyWords=a%20b&position=2")
                                    << "a b";
        QTest::newRow("search &+%= 货架") << 0 << "&+%= 货架"
                                         << QByteArray("type=1&fatherId=0&sequence=2&keyWords=%26%2B%25%3D%20"
                                                       "%E8%B4%A7%E6%9E%B6&position=2")
                                         << "&+%= 货架";
    }
    void listBodies()
    {
        QFETCH(int, folder);
        QFETCH(QString, search);
        QFETCH(QByteArray, body);
        QFETCH(QString, decodedKeyWords);
        m_proc.refreshMyCloudFile(folder, search);
        const auto request = onlyRequestTo(FolderList);
        QCOMPARE(request.body, body);
        // formValue decodes the field again, which must give back the search text exactly, so
        // nothing was encoded twice or lost.
        QCOMPARE(request.formValue("keyWords"), decodedKeyWords);
        QCOMPARE(request.header("accessToken"), QByteArray(CloudFixture::Token));
        QTRY_COMPARE_WITH_TIMEOUT(m_lists->count(), 1, 15000);
    }

    void argumentsAreKeptWhileSignedOut()
    {
        CloudFixture::signOut();
        // Signed out, the call sends nothing, but the folder and search it was given are still
        // remembered.
        m_proc.refreshMyCloudFile(9, "tea");
        QVERIFY(m_fixture.settledRequests().isEmpty());
        CloudFixture::signIn();
        m_proc.refreshCurrentFileList();
        // After signing back in, the resend carries folder 9 and search tea from the call made
        // while signed out.
        QCOMPARE(onlyRequestTo(FolderList).body, QByteArray("type=1&fatherId=9&sequence=2&keyWords=tea&position=2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_lists->count(), 1, 15000);
    }

    void theReplyGoesOutAsItCame_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::newRow("folder tree") << true;
        QTest::newRow("file list") << false;
    }
    void theReplyGoesOutAsItCame()
    {
        QFETCH(bool, tree);
        // The non-ASCII folder name checks that the relayed text keeps its UTF-8 content.
        const QByteArray reply = R"({"code":100,"data":[{"id":3,"folderName":"货架"}]})";
        QVERIFY(m_fixture.server().script("POST", tree ? FolderTree : FolderList, reply));
        QSignalSpy trees(&m_proc, &FastPrintRequestProc::getFolderTreeResponseSignal);
        QSignalSpy lists(&m_proc, &FastPrintRequestProc::getCloudFileListResponseSignal);
        QSignalSpy errors(&m_proc, &FastPrintRequestProc::errCodeSignal);
        if (tree)
            QCOMPARE(m_proc.cloudFolderTree(), 0);
        else
            m_proc.refreshMyCloudFile(3, QString());
        QSignalSpy &expected = tree ? trees : lists;
        QVERIFY(expected.wait(15000));
        // The signal carries the reply body as text, compared whole against what the server sent.
        QCOMPARE(expected.first().first().toString(), QString::fromUtf8(reply));
        // The other list signal and errCodeSignal stay silent: each request reports on one signal
        // only.
        QCOMPARE((tree ? lists : trees).count(), 0);
        QCOMPARE(errors.count(), 0);
        if (tree)
            QCOMPARE(CloudFixture::requestsTo(m_fixture.settledRequests(), FolderTree).value(0).body,
                     QByteArray("type=1"));
    }

    void anErrorCodeIsReportedAndItsMessageLogged()
    {
        // Code 1063 goes out on errCodeSignal instead of the list signal, and the reply's message
        // text is written to the log.
        QVERIFY(m_fixture.server().script("POST", FolderList, R"({"code":1063,"message":"token expired 7731"})"));
        QSignalSpy lists(&m_proc, &FastPrintRequestProc::getCloudFileListResponseSignal);
        QSignalSpy errors(&m_proc, &FastPrintRequestProc::errCodeSignal);
        m_proc.refreshMyCloudFile(1, QString());
        QVERIFY(errors.wait(15000));
        QCOMPARE(errors.first().first().toInt(), 1063);
        QCOMPARE(lists.count(), 0);
        QVERIFY(CloudFixture::programLog().contains("token expired 7731"));
    }
};

// Help opens the address the cloud names, only a web one, only with a session;
// the sign-in prompt never leaves the program.
class HelpAndPromptRequestTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();
    // Takes the place of the desktop for the https, http, file and javascript schemes registered
    // below.
    UrlRecorder m_recorder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        for (const char *scheme : {"https", "http", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "open");
    }
    void cleanupTestCase()
    {
        // The handlers are removed so that the recorder, which ends with this object, cannot be
        // called later.
        for (const char *scheme : {"https", "http", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    void init()
    {
        QVERIFY(m_fixture.reset());
        m_recorder.opened.clear();
    }

    void anHttpsHelpAddressOpens()
    {
        const QByteArray reply = "{\"code\":100,\"data\":{\"url\":\"https://127.0.0.1/help?p=1\"}}";
        QVERIFY(m_fixture.server().script("GET", HelpList, reply));
        HelpRequestProc::getInstance().openHelpUrl();
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.opened.size(), 1, 15000);
        // Compared exactly, query included, so the address must be passed on unchanged.
        QCOMPARE(m_recorder.opened.first(), QUrl("https://127.0.0.1/help?p=1"));
        const auto sent = CloudFixture::requestsTo(m_fixture.settledRequests(), HelpList);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QString("GET"));
        // Help asks with a GET carrying a type query item of 9 and the session token as a header.
        QCOMPARE(sent.first().query.value("type"), QStringList{"9"});
        QCOMPARE(sent.first().header("accessToken"), QByteArray(CloudFixture::Token));
    }

    void otherAddressesOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("refusalLogged");
        // file and javascript addresses are refused with a log line. A reply without url, or with
        // code 1063 even though it holds an https url, opens nothing and logs no refusal.
        QTest::newRow("file") << QByteArray("{\"code\":100,\"data\":{\"url\":\"file:///etc/passwd\"}}") << true;
        QTest::newRow("javascript") << QByteArray(R"x({"code":100,"data":{"url":"javascript:alert(1)"}})x") << true;
        QTest::newRow("no url") << QByteArray(R"({"code":100,"data":{}})") << false;
        QTest::newRow("code 1063") << QByteArray("{\"code\":1063,\"data\":{\"url\":\"https://127.0.0.1/h\"}}") << false;
    }
    void otherAddressesOpenNothing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, refusalLogged);
        MessageScript answers;
        // Counted before the request, so only a refusal from this case raises the count.
        const int refusals = CloudFixture::programLog().count("refused to open an address");
        QVERIFY(m_fixture.server().script("GET", HelpList, reply));
        HelpRequestProc::getInstance().openHelpUrl();
        // Confirms the request went out, so an empty recorder at the end cannot come from no
        // request at all.
        QCOMPARE(m_fixture.waitForRequestsTo(HelpList, 1).size(), 1);
        if (refusalLogged)
            QTRY_COMPARE_WITH_TIMEOUT(CloudFixture::programLog().count("refused to open an address"), refusals + 1,
                                      15000);
        // The user learns that there is no help page to show.
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{HelpUnreachable}, 15000);
        QVERIFY(m_recorder.opened.isEmpty());
    }

    // Help needs no session: without one it goes, and no token goes with it.
    void withoutASessionHelpGoesWithoutAToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("machineCode");
        QTest::newRow("signed out") << QString() << QString();
        QTest::newRow("token without machine code") << QString(CloudFixture::Token) << QString();
    }
    void withoutASessionHelpGoesWithoutAToken()
    {
        QFETCH(QString, token);
        QFETCH(QString, machineCode);
        // Neither row leaves a session, since a session needs both a token and a machine code.
        CloudFixture::signIn(token, machineCode);
        QVERIFY(m_fixture.server().script("GET", HelpList, "{\"code\":100,\"data\":{\"url\":\"https://127.0.0.1/help\"}}"));
        HelpRequestProc::getInstance().openHelpUrl();
        const QList<QUrl> helpPage{QUrl("https://127.0.0.1/help")};
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder.opened, helpPage, 15000);
        const auto sent = m_fixture.settledRequests();
        QCOMPARE(CloudFixture::requestsTo(sent, HelpList).size(), 1);
        // The first settled request is the help request, because settledRequests leaves out its
        // marker and only help was asked for.
        const TestHttpsServer::Request &help = sent.first();
        QVERIFY(!help.hasHeader("accessToken"));
        QVERIFY(!help.path.contains(CloudFixture::Token) && !help.body.contains(CloudFixture::Token));
        // Every header is scanned, not just accessToken, so the token may not go out under any
        // other name.
        for (const auto &header : help.headers)
            QVERIFY2(!header.second.contains(CloudFixture::Token), header.first.constData());
    }

    // No usable answer: the user is told, and nothing opens.
    void helpWithoutAnAnswerIsSaid_data()
    {
        QTest::addColumn<TestHttpsServer::Reply>("reply");
        // A dropped connection and an HTML error page both leave no usable answer.
        QTest::newRow("connection dropped") << TestHttpsServer::Reply::dropped();
        QTest::newRow("html page") << TestHttpsServer::Reply::of("<html>Bad gateway</html>", 502);
    }
    void helpWithoutAnAnswerIsSaid()
    {
        QFETCH(TestHttpsServer::Reply, reply);
        MessageScript answers;
        QVERIFY(m_fixture.server().script("GET", HelpList, {reply}));
        HelpRequestProc::getInstance().openHelpUrl();
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{HelpUnreachable}, 15000);
        QVERIFY(m_recorder.opened.isEmpty());
    }

    void theSignInPromptIsNeverSent_data()
    {
        QTest::addColumn<bool>("session");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void theSignInPromptIsNeverSent()
    {
        QFETCH(bool, session);
        if (!session)
            CloudFixture::signOut();
        QSignalSpy login(&LoginPromptRequestProc::getInstance(), &LoginPromptRequestProc::loginSignal);
        // Whether signed in or not, the check sends no request and emits no loginSignal.
        LoginPromptRequestProc::getInstance().checkLoginPrompt();
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QCOMPARE(login.count(), 0);
    }
};

// The open and save page's hub: its private children answer only its own
// listeners.
class OpenSaveHubTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init()
    {
        QVERIFY(m_fixture.reset());
    }

    void childrenAreTheHubsOwn()
    {
        OpenSaveRequestProc &hub = OpenSaveRequestProc::getInstance();
        // The hub owns both children, and they are objects of their own, not the process-wide
        // MyCloudRequestProc and MySharedRequestProc instances.
        QCOMPARE(hub.myCloud()->parent(), &hub);
        QCOMPARE(hub.shared()->parent(), &hub);
        QVERIFY(hub.myCloud() != &MyCloudRequestProc::getInstance());
        QVERIFY(hub.shared() != &MySharedRequestProc::getInstance());
    }

    void repliesReachOnlyTheirOwnListeners_data()
    {
        QTest::addColumn<bool>("throughHub");
        QTest::newRow("hub's child") << true;
        QTest::newRow("process-wide instance") << false;
    }
    void repliesReachOnlyTheirOwnListeners()
    {
        QFETCH(bool, throughHub);
        OpenSaveRequestProc &hub = OpenSaveRequestProc::getInstance();
        MyCloudRequestProc &home = MyCloudRequestProc::getInstance();
        QVERIFY(m_fixture.server().script("POST", FolderList, R"({"code":100,"data":{"list":[]}})"));
        QSignalSpy hubReplies(&hub, &OpenSaveRequestProc::myCloudResponseDataSignal);
        QSignalSpy homeReplies(&home, &MyCloudRequestProc::myCloudResponseDataSignal);
        const QString args = R"({"folderType":1,"fatherId":0,"sequence":2})";
        // The same request made through either object must reach only that object's signal.
        if (throughHub)
            hub.getCloudData(args);
        else
            home.getCloudData(args);
        QSignalSpy &mine = throughHub ? hubReplies : homeReplies;
        QVERIFY(mine.wait(15000));
        // Checked again after the wait: exactly one, so the reply was not delivered twice.
        QCOMPARE(mine.count(), 1);
        QCOMPARE((throughHub ? homeReplies : hubReplies).count(), 0);
    }

    void myCloudErrorsAreRelayedSharedOnesAreNot()
    {
        OpenSaveRequestProc &hub = OpenSaveRequestProc::getInstance();
        QVERIFY(m_fixture.server().script("POST", FolderList, R"({"code":1063})"));
        QVERIFY(m_fixture.server().script("POST", ShareList, R"({"code":1063})"));
        QSignalSpy hubErrors(&hub, &OpenSaveRequestProc::errCodeSignal);
        QSignalSpy sharedErrors(hub.shared(), &MySharedRequestProc::errCodeSignal);
        QSignalSpy processWideSharedErrors(&MySharedRequestProc::getInstance(), &MySharedRequestProc::errCodeSignal);
        // A shared-list error is emitted only by the hub's own shared child; neither the
        // process-wide shared instance nor the hub passes it on.
        hub.getShareList(3, 0, 1, MySharedRequestProc::OwnSpace, QString());
        QVERIFY(sharedErrors.wait(15000));
        QCOMPARE(sharedErrors.first().first().toInt(), 1063);
        QCOMPARE(processWideSharedErrors.count(), 0);
        QCOMPARE(hubErrors.count(), 0);

        // A my-cloud error, by contrast, reaches the hub's own errCodeSignal.
        hub.getCloudData(R"({"folderType":1})");
        QVERIFY(hubErrors.wait(15000));
        QCOMPARE(hubErrors.first().first().toInt(), 1063);
    }

    void sharedListsAreRelayedUnderTheHubsName()
    {
        OpenSaveRequestProc &hub = OpenSaveRequestProc::getInstance();
        const QByteArray reply = R"({"code":100,"data":{"list":[{"id":8}]}})";
        QVERIFY(m_fixture.server().script("POST", ShareList, reply));
        QSignalSpy lists(&hub, &OpenSaveRequestProc::openSharedFolderListSignal);
        // The arguments 3 and 4 come back as projectId and fatherId in the form body checked
        // below.
        hub.getShareList(3, 4, 1, MySharedRequestProc::OwnSpace, QString());
        QVERIFY(lists.wait(15000));
        // The hub emits the shared list on its own signal, with the body unchanged.
        QCOMPARE(lists.first().first().toString(), QString::fromUtf8(reply));
        const auto sent = CloudFixture::requestsTo(m_fixture.settledRequests(), ShareList);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().formValue("projectId"), QString("3"));
        QCOMPARE(sent.first().formValue("fatherId"), QString("4"));
    }
};

TESSRA_TEST(FastPrintRequestTest)
TESSRA_TEST(HelpAndPromptRequestTest)
TESSRA_TEST(OpenSaveHubTest)
#include "CloudRequestObjectsTest.moc"
