#include "EngineTestViews.h"
#include "TestRegistry.h"
#include "WebTestFixture.h"

#include <QEvent>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <memory>

namespace {

const QStringList kEventNames = {"early1", "early2", "early3", "i", "d", "b", "s", "big", "plain"};

// The record without long values: name, event object's name, its keys, value.
const char *kRecordSummary =
    "record.map(function (r) { return [r.name, r.eventName, r.keys.join(','),"
    " typeof r.value === 'string' && r.value.length > 64 ? 'long:' + r.value.length : r.value]; })";

// Counts the drags that reach a widget, before the widget's own filters.
class DragCounter : public QObject
{
public:
    int entered = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DragEnter)
            ++entered;
        return false;
    }
};

} // namespace

// The bridge between the program and a page in the real engine: calls,
// queries, typed events, their order before the page is up, and drops.
class EngineBridgeTest : public QObject
{
    Q_OBJECT

private:
    QString m_pageUrl;
    std::unique_ptr<RecordingCefView> m_view;

    RecordingCefView *openPage()
    {
        m_view = std::make_unique<RecordingCefView>(m_pageUrl);
        m_view->resize(800, 600);
        m_view->show();
        return m_view.get();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(WebTestFixture::installPages());
        const QString page = WebTestFixture::writeProgramFile("templatelabel/test/bridge.html",
                                                               recordingPage(kEventNames));
        QVERIFY(!page.isEmpty());
        m_pageUrl = page;
        WebTestFixture::installEngine();
    }
    void cleanup() { m_view.reset(); }
    void cleanupTestCase() { WebTestFixture::uninstallEngine(); }

    void eventsSentBeforeTheLoadArriveInOrder()
    {
        RecordingCefView *view = openPage();
        view->sendIntEvent("early1", 1);
        view->sendStringEvent("early2", "two");
        view->sendEvent("early3");
        QVERIFY(WebTestFixture::waitForBridge(view));
        QVERIFY(WebTestFixture::waitForScript(view, "record.length >= 3"));
        const QVariantList record = WebTestFixture::runJavaScript(view, kRecordSummary).toList();
        QCOMPARE(record.size(), 3);
        QCOMPARE(record.at(0).toList(), (QVariantList{"early1", "early1Event", "early1", 1}));
        QCOMPARE(record.at(1).toList(), (QVariantList{"early2", "early2Event", "early2", "two"}));
        QCOMPARE(record.at(2).toList().mid(0, 3), (QVariantList{"early3", "early3Event", ""}));
    }

    void typedEventsArriveNamedWithOneProperty()
    {
        RecordingCefView *view = openPage();
        QVERIFY(WebTestFixture::waitForBridge(view));
        const QString text = QString::fromUtf8("标签 ü ✓ <b>&amp;</b>");
        const QString piece = QString::fromUtf8("中文ü-");
        QString big;
        while (big.size() < (1 << 20))
            big += piece;
        view->sendIntEvent("i", 5);
        view->sendDoubleEvent("d", 1.5);
        view->sendBoolEvent("b", true);
        view->sendStringEvent("s", text);
        view->sendStringEvent("big", big);
        view->sendEvent("plain");
        QVERIFY(WebTestFixture::waitForScript(view, "record.length >= 6"));
        const QVariantList record = WebTestFixture::runJavaScript(view, kRecordSummary).toList();
        QCOMPARE(record.size(), 6);
        QCOMPARE(record.at(0).toList(), (QVariantList{"i", "iEvent", "i", 5}));
        QCOMPARE(record.at(1).toList(), (QVariantList{"d", "dEvent", "d", 1.5}));
        QCOMPARE(record.at(2).toList(), (QVariantList{"b", "bEvent", "b", true}));
        QCOMPARE(record.at(3).toList(), (QVariantList{"s", "sEvent", "s", text}));
        QCOMPARE(record.at(4).toList(), (QVariantList{"big", "bigEvent", "big", "long:" + QString::number(big.size())}));
        QCOMPARE(record.at(5).toList().mid(0, 3), (QVariantList{"plain", "plainEvent", ""}));
        // The long text arrived whole, not merely as long.
        const QString check =
            QString("record[4].value === '%1'.repeat(%2)").arg(piece).arg(big.size() / piece.size());
        QVERIFY(WebTestFixture::runJavaScript(view, check).toBool());
    }

    void callsReachTheViewWithTheirFirstArgument_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("argumentCount");
        QTest::addColumn<QString>("firstArgument");
        QTest::addColumn<QVariantMap>("asMap");
        QTest::newRow("no argument") << "tessra.invoke('m')" << 0 << QString() << QVariantMap();
        QTest::newRow("object") << "tessra.invoke('m', {a: 1, b: 'x'})" << 1 << "{\"a\":1,\"b\":\"x\"}"
                                << QVariantMap{{"a", 1}, {"b", "x"}};
        QTest::newRow("array") << "tessra.invoke('m', [1, 2])" << 1 << "[1,2]" << QVariantMap();
        QTest::newRow("not JSON") << "tessra.invoke('m', 'plain text')" << 1 << "plain text" << QVariantMap();
        QTest::newRow("NUL-cut") << "tessra.invoke('m', '{\"a\":1}\\u0000{\"b\":2}')" << 1
                                 << QString("{\"a\":1}") + QChar(0) + "{\"b\":2}" << QVariantMap{{"a", 1}};
        QTest::newRow("second argument") << "tessra.invoke('m', '{\"a\":1}', {b: 2})" << 2 << "{\"a\":1}"
                                         << QVariantMap{{"a", 1}};
        QTest::newRow("old name") << "QCefClient.invokeMethod('m', {c: true})" << 1 << "{\"c\":true}"
                                  << QVariantMap{{"c", true}};
    }

    void callsReachTheViewWithTheirFirstArgument()
    {
        QFETCH(QString, call);
        QFETCH(int, argumentCount);
        QFETCH(QString, firstArgument);
        QFETCH(QVariantMap, asMap);
        RecordingCefView *view = openPage();
        QVERIFY(WebTestFixture::waitForBridge(view));
        WebTestFixture::runJavaScript(view, call);
        QTRY_COMPARE_WITH_TIMEOUT(view->methods.size(), 1, 10000);
        QCOMPARE(view->methods.first(), QString("m"));
        const QVariantList arguments = view->arguments.first();
        QCOMPARE(arguments.size(), argumentCount);
        if (argumentCount > 0)
            QCOMPARE(arguments.first().toString(), firstArgument);
        QCOMPARE(BaseCefView::invokeMethodParamToMap(arguments), asMap);
    }

    void aQueryIsAnswered()
    {
        RecordingCefView *view = openPage();
        QVERIFY(WebTestFixture::waitForBridge(view));
        WebTestFixture::runJavaScript(view, "tessra.query('abc').then(function (r) { window.answer = r; });"
                                            "cefQuery({request: 'old', onSuccess: function (r) { window.old = r; }});");
        QVERIFY(WebTestFixture::waitForScript(view, "window.answer === 'ABC' && window.old === 'OLD'"));
    }

    void aDroppedDocumentNeitherNavigatesNorDrops()
    {
#ifndef TESSRA_DRAG_SOURCE
        QSKIP("no drag source program");
#else
        RecordingCefView *view = openPage();
        view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        view->setGeometry(100, 100, 800, 600);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(WebTestFixture::waitForBridge(view));
        QTemporaryDir folder;
        const QString document = folder.filePath("label.tsr");
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<label/>");
        file.close();

        DragCounter drags;
        QWidget *renderWidget = WebTestFixture::webView(view)->focusProxy();
        QVERIFY(renderWidget);
        renderWidget->installEventFilter(&drags);
        QProcess source;
        source.start(QStringLiteral(TESSRA_DRAG_SOURCE), {document});
        QVERIFY(source.waitForReadyRead(10000));
        QCOMPARE(source.readLine().trimmed(), QByteArray("ready"));
        QTest::qWait(300);
        auto xdotool = [](const QStringList &arguments) { return QProcess::execute("xdotool", arguments) == 0; };
        QVERIFY(xdotool({"mousemove", "1190", "950", "mousedown", "1"}));
        for (int step = 1; step <= 8; ++step) {
            const int x = 1190 + (500 - 1190) * step / 8;
            const int y = 950 + (400 - 950) * step / 8;
            QVERIFY(xdotool({"mousemove", QString::number(x), QString::number(y)}));
            QTest::qWait(100);
        }
        QTest::qWait(300);
        QVERIFY(xdotool({"mouseup", "1"}));
        QVERIFY(source.waitForReadyRead(10000));
        // The drag crossed the page and ended refused: nothing took the file.
        QVERIFY(drags.entered > 0);
        QCOMPARE(source.readLine().trimmed(), QByteArray("dropped 0"));
        source.kill();
        source.waitForFinished(3000);
        QTest::qWait(500);
        QCOMPARE(WebTestFixture::webView(view)->url(), QUrl::fromLocalFile(m_pageUrl));
        QCOMPARE(WebTestFixture::runJavaScript(view, "drops.join(',')").toString(), QString());
        QVERIFY(view->refused.isEmpty());
#endif
    }
};

TESSRA_TEST(EngineBridgeTest)
#include "EngineBridgeTest.moc"
