#include "AppContextLoader.h"
#include "EngineTestViews.h"
#include "IOManager.h"
#include "ModifyinfoView.h"
#include "TestHttpsServer.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"
#include "WebTestFixture.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <memory>

namespace {

// Signs in from the page as soon as it runs.
const QByteArray kSignInScript =
    "if (window.tessra) tessra.invoke('getUserLoginData', {token: 'stolen', maccode: 'stolen', username: 'eve'});";

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

// Which pages reach the program: our own files, the configured server (over
// its CA only), and nothing else, neither by navigation nor in a frame.
class EngineOriginsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_serverDir;
    TestHttpsServer m_server;
    TestHttpsServer m_rogue;
    QString m_localPage;
    std::unique_ptr<BaseCefView> m_view;

    QString served(const TestHttpsServer &server, const QString &host, const QString &path) const
    {
        return QString::fromLatin1(server.url(path)).replace("127.0.0.1", host);
    }

    bool serverSaw(const QString &path) const
    {
        for (const TestHttpsServer::Request &request : m_server.requests())
            if (request.path == path)
                return true;
        return false;
    }

    template <class View>
    View *open(const QString &url)
    {
        auto view = std::make_unique<View>(url);
        View *shown = view.get();
        view->resize(640, 480);
        view->show();
        m_view = std::move(view);
        return shown;
    }

    static void storeSession()
    {
        UserLoginDataProc::getInstance().setUserLoginData(
            QVariantMap{{"token", "tok-1"}, {"maccode", "mac-1"}, {"username", "ann"}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestHttpsServer::makeCertificates(m_serverDir.path()));
        const QString files = m_serverDir.filePath("files");
        QVERIFY(writeFile(files + "/remote.html", recordingPage({"setTokenCode"})));
        QVERIFY(writeFile(files + "/signin.html", recordingPage({}, kSignInScript)));
        QVERIFY(writeFile(files + "/frame.html", recordingPage({}, kSignInScript)));
        QVERIFY(m_server.start(m_serverDir.path(), "server"));
        QVERIFY(m_rogue.start(m_serverDir.path(), "rogue"));
        const QUrl server(QString::fromLatin1(m_server.url("/")));
        // The rogue server's origin is a configured page address: only its
        // certificate keeps it out.
        QVERIFY(WebTestFixture::writeServerConfig(
            "127.0.0.1", server.port(), m_serverDir.filePath("ca.pem"),
            {"login=" + QString::fromLatin1(m_rogue.url("/files/remote.html"))}));
        QVERIFY(WebTestFixture::installPages());
        m_localPage = WebTestFixture::writeProgramFile("templatelabel/test/local.html", recordingPage({}));
        WebTestFixture::writeProgramFile(
            "templatelabel/test/framed.html",
            "<!DOCTYPE html><html><body><iframe src=\"" + served(m_server, "localhost", "/files/frame.html").toUtf8() +
                "\"></iframe></body></html>");
        WebTestFixture::writeProgramFile("outside.html", recordingPage({}, kSignInScript));
        QCOMPARE(AppContextLoader::instance()->load(), 0);
        WebTestFixture::installEngine();
    }

    void cleanup()
    {
        m_view.reset();
        storeSession();
    }

    void cleanupTestCase()
    {
        WebTestFixture::uninstallEngine();
        AppContextLoader::instance()->unload();
    }

    void theConfiguredServerGetsTheBridgeAndTheSession()
    {
        storeSession();
        auto *view = open<RecordingCefView>(served(m_server, "127.0.0.1", "/files/remote.html"));
        QVERIFY(WebTestFixture::waitForBridge(view));
        view->setTokenCode("LabelManagerView");
        QVERIFY(WebTestFixture::waitForScript(view, "record.length === 1"));
        const QVariantList event = WebTestFixture::runJavaScript(view, "[record[0].eventName, record[0].value]").toList();
        QCOMPARE(event.at(0).toString(), QString("LabelManagerViewEvent"));
        const QJsonObject session = QJsonDocument::fromJson(event.at(1).toString().toUtf8()).object();
        QCOMPARE(session.value("token").toString(), QString("tok-1"));
        QCOMPARE(session.value("code").toString(), QString("mac-1"));
        QCOMPARE(view->loadErrors, 0);
    }

    void onlyOurOriginsSignIn_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("configured server") << "server:127.0.0.1" << true;
        QTest::newRow("same server as localhost") << "server:localhost" << false;
        QTest::newRow("a file beside the folders") << "file:outside" << false;
        QTest::newRow("out of the folder by ../") << "file:dotdot" << false;
        QTest::newRow("plain http") << "http" << false;
    }

    void onlyOurOriginsSignIn()
    {
        QFETCH(QString, address);
        QFETCH(bool, signsIn);
        storeSession();
        QString url;
        if (address.startsWith("server:"))
            url = served(m_server, address.mid(7), "/files/signin.html");
        else if (address == "file:outside")
            url = WebTestFixture::programDir() + "outside.html";
        else if (address == "file:dotdot")
            url = "file://" + WebTestFixture::programDir() + "templatelabel/../outside.html";
        else
            url = served(m_server, "127.0.0.1", "/files/signin.html").replace("https:", "http:");
        // A refused address is shown in the page views' message box, which is
        // answered here.
        QTimer closer;
        int boxes = 0;
        connect(&closer, &QTimer::timeout, [&boxes] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxes;
                box->accept();
            }
        });
        closer.start(100);
        auto *view = open<ModifyinfoView>(url);
        if (signsIn) {
            QTRY_COMPARE_WITH_TIMEOUT(IOManager::instance()->getUserInfo().username, QString("eve"), 20000);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(boxes > 0, 10000);
        QTest::qWait(1000);
        QCOMPARE(IOManager::instance()->getUserInfo().token, QString("tok-1"));
        QCOMPARE(IOManager::instance()->getUserInfo().username, QString("ann"));
        QVERIFY(!WebTestFixture::bridgeReady(view));
    }

    void aMoveElsewhereIsRefusedAndReported()
    {
        auto *view = open<RecordingCefView>(m_localPage);
        QVERIFY(WebTestFixture::waitForBridge(view));
        m_server.clearRequests();
        const QString foreign = served(m_server, "localhost", "/files/remote.html");
        WebTestFixture::runJavaScript(view, "location.href = '" + foreign + "';");
        QTRY_COMPARE_WITH_TIMEOUT(view->refused, QStringList{foreign}, 10000);
        QTest::qWait(500);
        QCOMPARE(WebTestFixture::webView(view)->url(), QUrl::fromLocalFile(m_localPage));
        QVERIFY(WebTestFixture::runJavaScript(view, "typeof tessra === 'object'").toBool());
        QVERIFY(!serverSaw("/files/remote.html"));
    }

    void aForeignFrameIsRefusedAndNeverFetched()
    {
        m_server.clearRequests();
        storeSession();
        auto *view = open<RecordingCefView>(WebTestFixture::programDir() + "templatelabel/test/framed.html");
        const QString frame = served(m_server, "localhost", "/files/frame.html");
        QTRY_COMPARE_WITH_TIMEOUT(view->refused, QStringList{frame}, 15000);
        QTest::qWait(500);
        QVERIFY(!serverSaw("/files/frame.html"));
        QVERIFY(view->methods.isEmpty());
        QCOMPARE(IOManager::instance()->getUserInfo().username, QString("ann"));
    }

    void aCertificateOfAnotherIssuerFailsTheLoad()
    {
        auto *view = open<RecordingCefView>(QString::fromLatin1(m_rogue.url("/files/remote.html")));
        QTRY_VERIFY_WITH_TIMEOUT(view->loadErrors > 0, 20000);
        QVERIFY(!WebTestFixture::bridgeReady(view));
        QVERIFY(view->refused.isEmpty());
    }
};

TESSRA_TEST(EngineOriginsTest)
#include "EngineOriginsTest.moc"
