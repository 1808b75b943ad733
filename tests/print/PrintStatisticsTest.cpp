/*
 * Runs print jobs against a local HTTPS test server and checks the statistics request that each
 * job sends. initTestCase writes a configuration that points at the server, loads the application
 * context and signs in, and the later tests depend on that setup having run first. One test calls
 * the URL builder directly, one runs a full job and inspects the recorded GET with its query and
 * headers, and a data-driven test checks that a job without a full session sends nothing.
 */
#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "PaperItem.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "TestHttpsServer.h"
#include "TestLabelDocument.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Each job of a signed-in user is counted with one GET to the configured
// statistics path: the local test server, the only address the request may
// reach, with the common headers and the session token.
class PrintStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The certificates go into the temporary folder first, because both the server start and
        // the ca.pem path written below read from that folder.
        QVERIFY(TestHttpsServer::makeCertificates(m_folder.path()));
        QVERIFY(m_server.start(m_folder.path(), QStringLiteral("server")));
        // Only the port of the server URL is used; the host written to the configuration is fixed
        // at 127.0.0.1.
        const QUrl address(QString::fromLatin1(m_server.url(QStringLiteral("/"))));
        // The file in the program directory named by the environment variable is truncated and
        // rewritten, so that directory must be writable; the file keeps its .dll name but holds
        // INI-style text with CRLF line ends.
        QFile configuration(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/SystemConfig.dll");
        QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
        configuration.write("[server]\r\nip=127.0.0.1\r\nport=" + QByteArray::number(address.port()) +
                            "\r\ncafile=" + m_folder.filePath("ca.pem").toUtf8() + "\r\n");
        configuration.close();
        // load() returns 0 on success, and it must come after the write so the context picks up
        // the test server's port and CA file.
        QCOMPARE(AppContextLoader::instance()->load(), 0);
        // Signs in with the token and machine code that the header checks below expect.
        signIn("tok-stat-81", "mac-stat-27");
        // No printer: the job itself fails at once; only the request matters here.
        PrintRender::getInstance()->setConnectionOverride(PrintRender::UsbConnection, "Office laser");
    }

    void urlCarriesTheJobInItsQuery()
    {
        TestLabelDocument label(40, 30);
        PrintRender *engine = PrintRender::getInstance();
        // The cloud id contains an ampersand, which the expected URL shows encoded as %26 so that
        // it cannot split the query.
        engine->initData(0, "stats", label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi,
                         QVariantMap{{"cloudId", "c&1"}});
        PaperItem *preview = PrintScene::getInstance()->getPaperItem();
        engine->setRenderNumber(3);
        // The URL joins https, host, port, base path and statistics path, then adds the query
        // items in a fixed order; an empty last argument adds no rfid_txt item, print_size is the
        // 40 by 30 label as 40*30 with * encoded as %2A, and a label with a cloud id gets type=1.
        QString url = engine->statisticsUrl("10.0.0.1", 8443, "/api", "/data/print/times.json", "HX T1", "");
        QCOMPARE(url, QString("https://10.0.0.1:8443/api/data/print/times.json?print_model=HX%20T1&cloud_id=c%261"
                              "&print_size=40%2A30&print_count=3&type=1"));
        // A keyword on the preview paper item changes the type to 2, and the non-empty RFID text
        // adds rfid_txt, encoded, just before type.
        preview->setProperty("keyword", "shoes");
        url = engine->statisticsUrl("10.0.0.1", 8443, "/api", "/data/print/times.json", "P", "RF 1");
        QVERIFY(url.endsWith("&print_count=3&rfid_txt=RF%201&type=2"));
        // A project label says so even when it also has a cloud id.
        preview->setProperty("projectId", 4);
        // With an empty base path and a minimal host only the trailing type is checked.
        QVERIFY(engine->statisticsUrl("h", 1, "", "/s", "P", "").endsWith("&type=3"));
    }

    void aJobSendsOneRequestToTheConfiguredServer()
    {
        // Drops requests left by earlier tests so that the count below sees only this job.
        m_server.clearRequests();
        TestLabelDocument label(50, 25);
        PrintRender *engine = PrintRender::getInstance();
        // The spy must be connected before renderPrint so that the refresh at the end of the job
        // cannot be missed.
        QSignalSpy refreshed(engine, &PrintRender::refreshLabelManagerSignal);
        // An empty extra map gives no cloud id, keyword or project id, so the request carries no
        // type item.
        engine->initData(0, "stats", label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->setRenderNumber(7);
        engine->renderPrint(QString(), 0);
        // Waits up to 20 seconds for the refresh, then for the job flag to clear, before the
        // server's record is read.
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() == 1, 20000);
        QTRY_VERIFY(!engine->isJobRunning());
        const QList<TestHttpsServer::Request> requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QString("GET"));
        const QUrl sent(requests.first().path);
        QCOMPARE(sent.path(), QString("/api/data/print/times.json"));
        const QUrlQuery query(sent);
        // The model comes from the connection override set in initTestCase.
        QCOMPARE(query.queryItemValue("print_model"), QString("Office laser"));
        // FullyDecoded turns %2A back into *, which gives 50*25 for the 50 by 25 label.
        QCOMPARE(query.queryItemValue("print_size", QUrl::FullyDecoded), QString("50*25"));
        QCOMPARE(query.queryItemValue("print_count"), QString("7"));
        QVERIFY(!query.hasQueryItem("type"));
        const TestHttpsServer::Request &request = requests.first();
        QCOMPARE(request.header("accessToken"), QByteArray("tok-stat-81"));
        QCOMPARE(request.header("macCode"), QByteArray("mac-stat-27"));
        QCOMPARE(request.header("src"), QByteArray("6"));
        // reqTime depends on the clock, so it is only checked to be a positive number.
        QVERIFY(request.header("reqTime").toLongLong() > 0);
    }

    // Without a token or a machine code the job prints and nothing is counted.
    void aJobWithoutSessionSendsNothing_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("machineCode");
        QTest::newRow("no token") << QString() << QString("mac-stat-27");
        QTest::newRow("no machine code") << QString("tok-stat-81") << QString();
    }

    void aJobWithoutSessionSendsNothing()
    {
        QFETCH(QString, token);
        QFETCH(QString, machineCode);
        // Each row empties one half of the session before its job runs.
        signIn(token, machineCode);
        m_server.clearRequests();
        TestLabelDocument label(50, 25);
        PrintRender *engine = PrintRender::getInstance();
        QSignalSpy refreshed(engine, &PrintRender::refreshLabelManagerSignal);
        engine->initData(0, "stats", label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->renderPrint(QString(), 0);
        // The first job only has to finish; no refresh is awaited for it.
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isJobRunning(), 20000);
        // A signed-in job after it: its request is the only one on record.
        signIn("tok-stat-81", "mac-stat-27");
        engine->initData(0, "stats", label.xml(), TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        engine->renderPrint(QString(), 0);
        // The spy was connected before the first job, so waiting for exactly one refresh expects
        // that the job without a session emitted none.
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() == 1, 20000);
        QTRY_VERIFY(!engine->isJobRunning());
        const QList<TestHttpsServer::Request> requests = m_server.requests();
        // Exactly one request means the job without a session added nothing, and the header shows
        // it came from the signed-in job.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header("accessToken"), QByteArray("tok-stat-81"));
    }

private:
    static void signIn(const QString &token, const QString &machineCode)
    {
        // Replaces the stored login data using the keys token and maccode; an empty QString leaves
        // that half of the session blank.
        UserLoginDataProc::getInstance().setUserLoginData(QVariantMap{{"token", token}, {"maccode", machineCode}});
    }

    // Holds the certificates and the CA file for as long as the test object exists.
    QTemporaryDir m_folder;
    TestHttpsServer m_server;
};

// Registers the class with the test runner; the moc include is needed because this Q_OBJECT class
// is declared in a .cpp file.
TESSRA_TEST(PrintStatisticsTest)
#include "PrintStatisticsTest.moc"
