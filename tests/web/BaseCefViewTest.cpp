/*
 * Drives BaseCefView through FakeCefPage, which init installs before every test so that each view
 * built in a test gets a fake page instead of the browser engine. RecordingView captures the calls
 * the page dispatches and exposes the protected drag handlers. DebugLines collects debug output
 * for as long as it lives. The tests cover the size limit on calls from the page, the shortened
 * logging of unreadable text, the naming of events sent to the page, the token event, the static
 * argument readers, load notification, refused drags and a view with no page.
 */
#include "BaseCefView.h"
#include "FakeCefPage.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// A page view whose dispatcher records what the page called.
class RecordingView : public BaseCefView
{
public:
    using BaseCefView::BaseCefView;
    QStringList methods;
    QList<QVariantList> arguments;

    // Public wrappers let the test hand events straight to the protected handlers.
    void deliverDragEnter(QDragEnterEvent *event) { dragEnterEvent(event); }
    void deliverDrop(QDropEvent *event) { dropEvent(event); }

protected:
    // Records the method name and arguments instead of dispatching them; both lists keep the order
    // of the calls.
    void onInvokeMethodNotify(int, int, const QString &method, const QVariantList &args) override
    {
        methods.append(method);
        arguments.append(args);
    }
};

// Keeps what the program writes to the debug output while it lives.
class DebugLines
{
public:
    // The list is reached through a static pointer because the message handler is a plain function
    // with no object to carry it.
    DebugLines() { s_lines = &lines; m_previous = qInstallMessageHandler(keep); }
    ~DebugLines()
    {
        // The previous handler is put back before the pointer is cleared. Because keep checks the
        // pointer, a message arriving in between is dropped rather than written to a freed list.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    QStringList lines;

private:
    static void keep(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (s_lines)
            s_lines->append(message);
    }
    // Only one DebugLines can collect at a time: a second one redirects this pointer, and either
    // destructor clears it for both.
    static inline QStringList *s_lines = nullptr;
    QtMessageHandler m_previous;
};

} // namespace

class BaseCefViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { FakeCefPage::install(); }
    void cleanup() { FakeCefPage::uninstall(); }

    // Above 16 MiB of UTF-8 a call is dropped before any dispatcher reads it;
    // at the limit it goes through whole.
    void aCallOver16MiBNeverReachesTheView()
    {
        RecordingView view("file:///page.html");
        FakeCefPage *page = FakeCefPage::of(&view);
        const int mib = 1024 * 1024;
        DebugLines debug;
        // 16 MiB plus one ASCII character is one byte over the limit.
        page->callMethod("over", {QString(16 * mib + 1, 'x')});
        // 8 MiB plus one copies of a two-byte UTF-8 character make 16 MiB plus two bytes. That is
        // over the limit in bytes, though under it in characters.
        page->callMethod("wide", {QString(8 * mib + 1, QChar(0xe9))});
        const QVariantList nested{QString(8 * mib, 'x'), QVariantMap{{"k", QString(8 * mib, 'y')}}};
        // The two 8 MiB strings sit inside a list and a map, and together they already make 16
        // MiB. The call is still dropped, which shows that nested strings are counted together
        // with the rest of the call.
        page->callMethod("nested", QVariantList{QVariant(nested)});
        page->callMethod("limit", {QString(16 * mib, 'x')});
        page->callMethod("wide limit", {QString(8 * mib, QChar(0xe9))});
        // Only the two calls of exactly 16 MiB, one ASCII and one of two-byte characters, come
        // through, and they arrive in order.
        QCOMPARE(view.methods, (QStringList{"limit", "wide limit"}));
        QCOMPARE(view.arguments.first().first().toString().size(), 16 * mib);
        // There is one short debug line per dropped call, so the dropped text itself is never
        // logged.
        QCOMPARE(debug.lines.size(), 3);
        for (const QString &line : debug.lines)
            QVERIFY(line.size() < 300);
    }

    // A page's text reaches the debug output cut to its first 200 characters.
    void aPagesTextIsLoggedOnlyInPart()
    {
        const QString text = QString(200, 'a') + QString(5000, 'b');
        DebugLines debug;
        // Text that is not a JSON object yields an empty map and one log line.
        QVERIFY(BaseCefView::invokeMethodParamToMap({text}).isEmpty());
        // The logged line holds the 200 'a' characters and none of the 'b' characters that follow
        // them.
        QCOMPARE(debug.lines, QStringList{"===> please check the string " + QString(200, 'a')});
    }

    void eventsCarryOnePropertyKeyedByTheirName()
    {
        BaseCefView view("file:///page.html");
        FakeCefPage *page = FakeCefPage::of(&view);
        // The fake records each address it loads; the view loads the one given to its constructor.
        QCOMPARE(page->urls, QStringList{"file:///page.html"});

        view.sendIntEvent("x", 5);
        view.sendStringEvent("setRecord", "abc");
        view.sendDoubleEvent("ratio", 1.5);
        view.sendBoolEvent("flag", true);
        view.sendEvent("reload");
        QCOMPARE(page->events.size(), 5);

        // Each entry pairs the name passed to the send call with the event. The event's name is
        // that name plus the suffix Event, and its one property is keyed by the same name.
        const auto &[name, event] = page->events.at(0);
        QCOMPARE(name, QString("x"));
        QCOMPARE(event.eventName(), QString("xEvent"));
        QCOMPARE(event.properties(), (QVariantMap{{"x", 5}}));
        QCOMPARE(page->events.at(1).second.properties().value("setRecord").toString(), QString("abc"));
        QCOMPARE(page->events.at(2).second.properties().value("ratio").toDouble(), 1.5);
        QCOMPARE(page->events.at(3).second.properties().value("flag").toBool(), true);
        QCOMPARE(page->events.at(4).first, QString("reload"));
        QCOMPARE(page->events.at(4).second.eventName(), QString("reloadEvent"));
        // sendEvent carries no property at all.
        QVERIFY(page->events.at(4).second.properties().isEmpty());
    }

    void tokenCodeGoesOutUnderItsFixedName()
    {
        BaseCefView view("file:///page.html");
        // The argument becomes the event's name plus the suffix, while the name sent and the
        // property key are setTokenCode.
        view.setTokenCode("openSaveView");
        FakeCefPage *page = FakeCefPage::of(&view);
        QCOMPARE(page->events.size(), 1);
        QCOMPARE(page->events.at(0).first, QString("setTokenCode"));
        QCOMPARE(page->events.at(0).second.eventName(), QString("openSaveViewEvent"));
        const QString text = page->events.at(0).second.properties().value("setTokenCode").toString();
        QVERIFY(text.contains('\n')); // Qt's indented form
        const QJsonObject session = QJsonDocument::fromJson(text.toUtf8()).object();
        // QJsonObject lists its keys in sorted order. Both values are empty because no session was
        // set in this test.
        QCOMPARE(session.keys(), (QStringList{"code", "token"}));
        QCOMPARE(session.value("token").toString(), QString());
        QCOMPARE(session.value("code").toString(), QString());
    }

    void argumentReadersUseOnlyTheFirstArgument_data()
    {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("empty list") << QVariantList{} << QVariantMap{};
        // Only the first argument is read; the second object is ignored.
        QTest::newRow("object") << QVariantList{"{\"a\":1}", "{\"b\":2}"} << QVariantMap{{"a", 1}};
        QTest::newRow("array") << QVariantList{"[1,2]"} << QVariantMap{};
        QTest::newRow("not json") << QVariantList{"hello"} << QVariantMap{};
        // Whatever follows a NUL character is cut off before parsing, so the object before it is
        // still read.
        QTest::newRow("text after a nul is dropped") << QVariantList{QString("{\"a\":1}") + QChar(0) + "junk"}
                                                     << QVariantMap{{"a", 1}};
    }

    void argumentReadersUseOnlyTheFirstArgument()
    {
        QFETCH(QVariantList, arguments);
        QFETCH(QVariantMap, expected);
        QCOMPARE(BaseCefView::invokeMethodParamToMap(arguments), expected);
        QCOMPARE(BaseCefView::invokeMethodParamToJsonObject(arguments).toVariantMap(), expected);
        // The string reader hands back the first argument unparsed, or an empty string for an
        // empty list.
        QCOMPARE(BaseCefView::invokeMethodParamToString(arguments),
                 arguments.isEmpty() ? QString() : arguments.first().toString());
    }

    void pageCallsReachTheDispatcherAndLoadsAreAnnounced()
    {
        RecordingView view("file:///page.html");
        QSignalSpy loaded(&view, &BaseCefView::loadFinishSignal);
        FakeCefPage *page = FakeCefPage::of(&view);
        page->callMethod("getImg", {"{\"name\":\"a.png\"}"});
        page->finishLoading();
        // A failed load does not emit loadFinishSignal, so the count stays at the one from
        // finishLoading.
        page->failLoading(-3, "aborted", "file:///x");
        QCOMPARE(view.methods, QStringList{"getImg"});
        QCOMPARE(view.arguments.at(0).at(0).toString(), QString("{\"name\":\"a.png\"}"));
        QCOMPARE(loaded.count(), 1);
    }

    void nothingCanBeDraggedIntoAPage()
    {
        RecordingView view("file:///page.html");
        QMimeData data;
        data.setText("x");
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Both events are accepted beforehand, so the checks show the view itself rejecting them.
        enter.accept();
        view.deliverDragEnter(&enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.accept();
        view.deliverDrop(&drop);
        QVERIFY(!drop.isAccepted());
    }

    void aViewWithoutPageSendsNothingAndDoesNotFail()
    {
        // Undone here so that the view is built with no page.
        FakeCefPage::uninstall();
        BaseCefView view("file:///page.html");
        QVERIFY(view.page() == nullptr);
        view.sendIntEvent("x", 1);
        // With no page, sendIntEvent does not fail and broadcastEvent reports failure.
        QVERIFY(!view.broadcastEvent("x", QCefEvent("xEvent")));
    }
};

TESSRA_TEST(BaseCefViewTest)
#include "BaseCefViewTest.moc"
