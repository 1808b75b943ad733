#include "EngineTestViews.h"
#include "QCefOriginPolicy.h"
#include "TestHttpsServer.h"
#include "TestRegistry.h"
#include "WebTestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace {

// Opens a WebSocket to every address of its "?to=" list, from its own window
// or, with "&blank", from the window of an empty frame it makes (which
// inherits the document's rules), and keeps how each one ended.
const QByteArray kSocketScript = R"(
window.sockets = {};
(function () {
    var query = new URLSearchParams(location.search);
    var targets = (query.get('to') || '').split(' ').filter(function (t) { return t; });
    var owner = window;
    if (query.has('blank')) {
        var frame = document.createElement('iframe');
        document.body.appendChild(frame);
        owner = frame.contentWindow;
    }
    targets.forEach(function (target) {
        try {
            var socket = new owner.WebSocket(target);
            sockets[target] = 'made';
            socket.onopen = function () { sockets[target] = 'open'; };
            socket.onerror = function () { sockets[target] = 'error'; };
            socket.onclose = function () { if (sockets[target] === 'made') sockets[target] = 'closed'; };
        } catch (error) {
            sockets[target] = 'refused';
        }
    });
})();
)";

QByteArray framePage(const QString &source)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><iframe src=\"" +
           source.toHtmlEscaped().toUtf8() + "\"></iframe></body></html>";
}

// Every other way a page script reaches a host, each to the port of "?port=".
const QByteArray kOtherWaysScript = R"(
(function () {
    var base = '127.0.0.1:' + new URLSearchParams(location.search).get('port');
    function attempt(run) { try { run(); } catch (error) {} }
    attempt(function () { fetch('http://' + base + '/fetch').catch(function () {}); });
    attempt(function () { var x = new XMLHttpRequest(); x.open('GET', 'http://' + base + '/xhr'); x.send(); });
    attempt(function () { new EventSource('http://' + base + '/events'); });
    attempt(function () { navigator.sendBeacon('http://' + base + '/beacon', 'x'); });
    attempt(function () {
        var link = document.createElement('link');
        link.rel = 'preconnect';
        link.href = 'https://' + base + '/';
        document.head.appendChild(link);
    });
    attempt(function () {
        var worker = "try { new WebSocket('ws://" + base + "/worker'); } catch (e) {}" +
                     "try { fetch('http://" + base + "/worker-fetch').catch(function () {}); } catch (e) {}";
        new Worker(URL.createObjectURL(new Blob([worker], { type: 'text/javascript' })));
    });
    function peerFrom(owner) {
        var peer = new owner.RTCPeerConnection({ iceServers: [{ urls: 'turn:' + base + '?transport=tcp',
                                                          username: 'u', credential: 'c' }] });
        peer.createDataChannel('d');
        peer.createOffer().then(function (offer) { return peer.setLocalDescription(offer); })
            .catch(function () {});
        window.peers = (window.peers || []).concat([peer]);
    }
    attempt(function () { peerFrom(window); });
    window.tried = true;
})();
)";

// The same sockets opened by the first element the parser meets, before any
// script element of the page.
QByteArray socketPage()
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
           "<svg onload=\"(new URLSearchParams(location.search).get('to') || '').split(' ').forEach("
           "function (t) { if (t) try { new WebSocket(t + '-early'); } catch (e) {} })\"></svg>"
           "<p id=\"text\">sockets</p><script>\n" +
           kSocketScript + "\n</script></body></html>";
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// A port that keeps the first bytes of every connection made to it.
class RecordingPort : public QObject
{
public:
    RecordingPort()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                const int index = int(firstBytes.size());
                firstBytes.append(QByteArray());
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    if (firstBytes[index].isEmpty())
                        firstBytes[index] = socket->read(8);
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    int port() const { return m_server.serverPort(); }

    QList<QByteArray> firstBytes;

    bool sawTls() const
    {
        for (const QByteArray &bytes : firstBytes)
            if (bytes.startsWith('\x16'))
                return true;
        return false;
    }
    bool sawPlainRequest() const
    {
        for (const QByteArray &bytes : firstBytes)
            if (bytes.startsWith("GET"))
                return true;
        return false;
    }

private:
    QTcpServer m_server;
};

// A page view whose "box" call opens a message box, as the program's calls
// that ask the user do; the test looks around while it is up.
class BoxCefView : public RecordingCefView
{
public:
    using RecordingCefView::RecordingCefView;
    std::function<void(QMessageBox &box)> whileUp;
    int boxes = 0;

protected:
    void onInvokeMethodNotify(int browser, int frame, const QString &method, const QVariantList &args) override
    {
        RecordingCefView::onInvokeMethodNotify(browser, frame, method, args);
        if (method != QLatin1String("box"))
            return;
        ++boxes;
        QMessageBox box(QMessageBox::Information, "box", "a call asks", QMessageBox::Ok, this);
        QTimer::singleShot(0, &box, [this, &box] { whileUp(box); });
        box.exec();
    }
};

} // namespace

// The rules the program gives every page, whatever the page says: where its
// connections go, how its calls arrive, what a refused address leaves, and
// how large a call may be.
class EnginePolicyTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_serverDir;
    TestHttpsServer m_server;
    RecordingPort m_unlisted;
    RecordingPort m_listed;
    QString m_blankPage;
    std::unique_ptr<RecordingCefView> m_view;

    template <class View = RecordingCefView>
    View *open(const QString &url)
    {
        auto view = std::make_unique<View>(url);
        View *shown = view.get();
        view->resize(640, 480);
        view->show();
        m_view = std::move(view);
        return shown;
    }

    QString socketTargets() const
    {
        return QString("ws://127.0.0.1:%1/a wss://127.0.0.1:%1/b ws://127.0.0.1:%2/c wss://127.0.0.1:%2/d")
            .arg(m_unlisted.port())
            .arg(m_listed.port());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_unlisted.listen());
        QVERIFY(m_listed.listen());
        QVERIFY(TestHttpsServer::makeCertificates(m_serverDir.path()));
        QVERIFY(writeFile(m_serverDir.filePath("files/sockets.html"), socketPage()));
        QVERIFY(m_server.start(m_serverDir.path(), "server"));
        QVERIFY(WebTestFixture::installPages());
        // Pages of ours that say nothing of their own about connections.
        QVERIFY(!WebTestFixture::writeProgramFile("templatelabel/test/sockets.html", socketPage()).isEmpty());
        m_blankPage = WebTestFixture::writeProgramFile("templatelabel/test/blank.html", recordingPage({"later"}));
        QVERIFY(!m_blankPage.isEmpty());

        QCefOriginPolicy policy;
        policy.addLocalFolder(WebTestFixture::programDir() + "templatelabel");
        policy.addHttpsOrigin(QUrl(QString::fromLatin1(m_server.url("/"))));
        policy.addHttpsOrigin(QUrl(QString("https://127.0.0.1:%1/").arg(m_listed.port())));
        policy.setTrustedCertificates(QSslCertificate::fromPath(m_serverDir.filePath("ca.pem")));
        WebTestFixture::installEngine(policy);
    }
    void cleanup() { m_view.reset(); }
    void cleanupTestCase() { WebTestFixture::uninstallEngine(); }

    // ws: and wss: to a port no rule lists reach nothing, from the document
    // and from any frame; wss: to a listed origin connects, plain ws: not.
    void socketsReachOnlyListedOrigins_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("our page") << "templatelabel/test/sockets.html?to=%1";
        QTest::newRow("its empty frame") << "templatelabel/test/sockets.html?blank&to=%1";
        QTest::newRow("our page in our frame") << "frame:templatelabel/test/sockets.html?to=%1";
        QTest::newRow("the server's page in our frame") << "frame:server/files/sockets.html?to=%1";
    }

    void socketsReachOnlyListedOrigins()
    {
        QFETCH(QString, page);
        m_unlisted.firstBytes.clear();
        m_listed.firstBytes.clear();
        const QString targets = QString::fromLatin1(QUrl::toPercentEncoding(socketTargets()));
        QString address = page.arg(targets);
        const bool framed = address.startsWith("frame:");
        if (framed) {
            address = address.mid(6);
            if (address.startsWith("server/"))
                address = QString::fromLatin1(m_server.url("/")) + address.mid(7);
            else
                address = QUrl::fromLocalFile(WebTestFixture::programDir()).toString() + address;
            address = WebTestFixture::writeProgramFile("templatelabel/test/framed.html", framePage(address));
        } else {
            address = WebTestFixture::programDir() + address;
        }
        auto *view = open(address);
        QVERIFY(WebTestFixture::waitForBridge(view));
        // The listed origin is reached, over TLS: the page's sockets went out.
        QTRY_VERIFY_WITH_TIMEOUT(m_listed.sawTls(), 15000);
        QTest::qWait(1500);
        QCOMPARE(m_unlisted.firstBytes.size(), 0);
        QVERIFY(!m_listed.sawPlainRequest());
        QVERIFY(view->refused.isEmpty());
        if (!framed) {
            const QVariantMap sockets = WebTestFixture::runJavaScript(view, "sockets").toMap();
            QCOMPARE(sockets.size(), 4);
        }
    }

    // Nor does anything else a page's script can start: fetches, streams,
    // beacons, a preconnect, a worker's socket, a peer connection's relay.
    void otherConnectionsReachNoUnlistedPort()
    {
        m_unlisted.firstBytes.clear();
        const QString page = WebTestFixture::writeProgramFile(
            "templatelabel/test/other-ways.html",
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><script>" + kOtherWaysScript +
                "</script></body></html>");
        auto *view = open(page + "?port=" + QString::number(m_unlisted.port()));
        QVERIFY(WebTestFixture::waitForBridge(view));
        QVERIFY(WebTestFixture::waitForScript(view, "window.tried === true"));
        QTest::qWait(4000);
        QCOMPARE(m_unlisted.firstBytes, QList<QByteArray>());
    }

    // A call that opens a box leaves the page's channel free: the next query
    // is answered while the box is up.
    void aBoxOpenedByACallHoldsNoPage()
    {
        auto *view = open<BoxCefView>(m_blankPage);
        QVERIFY(WebTestFixture::waitForBridge(view));
        bool answeredWhileUp = false;
        view->whileUp = [view, &answeredWhileUp](QMessageBox &box) {
            WebTestFixture::runJavaScript(view, "tessra.query('next').then(function (r) { window.next = r; });");
            answeredWhileUp = WebTestFixture::waitForScript(view, "window.next === 'NEXT'", 5000);
            box.accept();
        };
        WebTestFixture::runJavaScript(view, "tessra.invoke('box'); tessra.invoke('after');");
        QTRY_COMPARE_WITH_TIMEOUT(view->methods, (QStringList{"box", "after"}), 15000);
        QCOMPARE(view->boxes, 1);
        QVERIFY(answeredWhileUp);
    }

    // A refused address leaves the document and its bridge as they were.
    void aRefusedAddressLeavesTheBridge_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("main frame") << "location.href = '%1';";
        QTest::newRow("sub-frame") << "var f = document.createElement('iframe'); f.src = '%1';"
                                      " document.body.appendChild(f);";
    }

    void aRefusedAddressLeavesTheBridge()
    {
        QFETCH(QString, move);
        auto *view = open(m_blankPage);
        QVERIFY(WebTestFixture::waitForBridge(view));
        const QString foreign = QString::fromLatin1(m_server.url("/files/sockets.html")).replace("127.0.0.1", "localhost");
        WebTestFixture::runJavaScript(view, move.arg(foreign));
        QTRY_COMPARE_WITH_TIMEOUT(view->refused, QStringList{foreign}, 10000);
        QTest::qWait(500);
        QCOMPARE(WebTestFixture::webView(view)->url(), QUrl::fromLocalFile(m_blankPage));
        QCOMPARE(view->loadErrors, 0);
        WebTestFixture::runJavaScript(view, "tessra.query('100').then(function (r) { window.answer = r; });"
                                            "tessra.invoke('still');");
        QVERIFY(WebTestFixture::waitForScript(view, "window.answer === '100'"));
        QTRY_COMPARE_WITH_TIMEOUT(view->methods, QStringList{"still"}, 10000);
        view->sendStringEvent("later", "x");
        QVERIFY(WebTestFixture::waitForScript(view, "record.length === 1 && record[0].value === 'x'"));
    }

    // An argument above 16 MiB is dropped before any reader sees it; one of
    // exactly 16 MiB arrives whole.
    void aCallOver16MiBIsRefused()
    {
        auto *view = open(m_blankPage);
        QVERIFY(WebTestFixture::waitForBridge(view));
        WebTestFixture::runJavaScript(view, "var mib = 1024 * 1024;"
                                            "tessra.invoke('over', 'x'.repeat(16 * mib + 1));"
                                            "tessra.invoke('wide', 'é'.repeat(8 * mib + 1));"
                                            "tessra.invoke('limit', 'x'.repeat(16 * mib));",
                                      30000);
        QTRY_COMPARE_WITH_TIMEOUT(view->methods, QStringList{"limit"}, 30000);
        QCOMPARE(view->arguments.first().first().toString().size(), 16 * 1024 * 1024);
        QTest::qWait(500);
        QCOMPARE(view->methods, QStringList{"limit"});
    }
};

TESSRA_TEST(EnginePolicyTest)
#include "EnginePolicyTest.moc"
