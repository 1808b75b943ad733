/*
 * Calls the page methods of each cloud page view straight through FakeCefPage, with no web engine,
 * and records every effect as one ordered string list. The list covers the view's own signals,
 * signals of the open and save hub, the login-data object and the dialog helper, message boxes
 * shown, requests reaching the CloudFixture test server, and events sent back to the page.
 * Data-driven tests give a method, its arguments and the exact list expected, so an empty list
 * means the call has no effect. init clears the stored session before each test.
 */
#include "CloudFixture.h"
#include "FakeCefPage.h"
#include "IOManager.h"
#include "ImHistoryChatView.h"
#include "ImMainChatView.h"
#include "KeySetView.h"
#include "LogConfig.h"
#include "LoginView.h"
#include "MessageScript.h"
#include "ModelDialogExecProc.h"
#include "ModifyinfoView.h"
#include "OpenSaveRequestProc.h"
#include "PcMallView.h"
#include "SignalRecorder.h"
#include "TaskView.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"
#include "openSaveView.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonDocument>
#include <QMessageBox>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

namespace {

// Signals of UserLoginDataProc watched on every call; any of them a call raises shows up in the
// observed list.
const QStringList accountSignals = {"updateUserInfoSignal", "logoutSignal", "loginSignal", "macCodeSignal",
                                    "loginViewTitleChangeSignal", "createFontIconSignal",
                                    "closeFontIconWidgetSignal"};

// Stores a session in the login-data object; init passes empty strings so each test starts signed
// out.
void storeSession(const QString &token, const QString &machineCode)
{
    UserLoginDataProc::getInstance().setUserLoginData(
        QVariantMap{{"token", token}, {"maccode", machineCode}, {"username", "ann"}});
}

} // namespace

// The page views' method tables on the engine-less page: each call's every
// effect, whatever channel it leaves by.
class PageViewsTest : public QObject
{
    Q_OBJECT

private:
    // Temporary log folder; runCall removes its debug log before each call.
    QTemporaryDir m_logDir;
    // Log settings from before the run, restored in cleanupTestCase.
    LogConfig m_savedLog;
    // True only while openSaveCommands runs with the cloud server up; runCall then clears and
    // collects the server's requests.
    bool m_cloudSession = false;

    // What the open and save hub sent to the cloud test server for a signed-in
    // page, as "hub:METHOD path", and the questions it asked first.
    QStringList hubRequests(const MessageScript &boxes, int expected)
    {
        QStringList requests;
        for (const QString &text : boxes.texts())
            requests << "box:" + text;
        if (!m_cloudSession)
            return requests;
        // Each request arrives on its own connection: wait for those the row
        // expects, else make sure nothing came.
        CloudFixture &cloud = CloudFixture::shared();
        const QList<TestHttpsServer::Request> arrived =
            expected > 0 ? cloud.waitForRequests(expected, 5000) : cloud.settledRequests();
        for (const TestHttpsServer::Request &request : arrived)
            requests << "hub:" + request.method + " " + request.pathOnly();
        return requests;
    }

    template <class View>
    QStringList runCall(View &view, const QStringList &viewSignals, const QString &method,
                        const QVariantList &arguments, int expectedRequests = 0)
    {
        FakeCefPage *page = FakeCefPage::of(&view);
        // Events left from the view's construction or earlier calls are cleared, so only this
        // call's events are listed.
        page->events.clear();
        QFile::remove(m_logDir.filePath("hxdebug.log"));
        // Recorders are made before the call so they catch signals emitted synchronously inside
        // callMethod.
        SignalRecorder viewRecorder(&view, viewSignals);
        SignalRecorder hubRecorder(&OpenSaveRequestProc::getInstance(), {"myCloudResponseDataSignal"});
        SignalRecorder accountRecorder(&UserLoginDataProc::getInstance(), accountSignals);
        SignalRecorder dialogRecorder(&ModelDialogExecProc::getInstance(), {"loginSucceedSignal"});
        if (m_cloudSession)
            CloudFixture::shared().server().clearRequests();
        // MessageScript is made before the call so it catches any box the call opens.
        MessageScript boxes;
        page->callMethod(method, arguments);
        // The order is fixed: view, hub, account and dialog-helper signals, then boxes and server
        // requests, then page events. Expected lists follow it, so logoutUser expects closeSignal
        // before logoutSignal.
        QStringList observed = viewRecorder.record() + hubRecorder.record() + accountRecorder.record() +
                               dialogRecorder.record() + hubRequests(boxes, expectedRequests);
        for (const auto &event : page->events)
            observed << "event:" + event.first + "=" + json(event.second.properties().value(event.first));
        return observed;
    }

    static void addCall(const char *name, const QString &method, const QVariantList &arguments,
                        const QStringList &expected)
    {
        // Names the row and fills the method, arguments and expected columns set up by
        // callColumns.
        QTest::newRow(name) << method << arguments << expected;
    }

    static void callColumns()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("expected");
    }

private slots:
    void initTestCase()
    {
        // Installed once for the class, so every view built afterwards gets a fake page.
        FakeCefPage::install();
        m_savedLog = logConfig();
        // Logs go to the temporary folder, so runCall can remove the debug log between calls.
        logConfig().setDirectory(m_logDir.path().toUtf8().constData());
    }
    void cleanupTestCase()
    {
        logConfig() = m_savedLog;
        FakeCefPage::uninstall();
    }
    void init() { storeSession(QString(), QString()); }

    void openSaveCommands_data()
    {
        callColumns();
        // A share query with every field filled, used by the first getMySharedList row.
        const QString share = "{\"projectId\":1,\"folderId\":2,\"fileType\":1,\"shareType\":1,\"searchKey\":\"k\"}";
        addCall("getDataStatus", "getDataStatus", {}, {"getDataStatusSignal()"});
        // Expected entries read "name(arguments)" for signals, "hub:" for server requests and
        // "box:" for message boxes.
        addCall("getMycloudData", "getMycloudData", {"{\"folderType\":1}"}, {"hub:POST /api/folder/list.json"});
        // A call missing its argument produces nothing. openFile still answers non-JSON text, with
        // 9 and an empty object.
        addCall("getMycloudData without argument", "getMycloudData", {}, {});
        addCall("openFile object", "openFile", {"{\"id\":7}"}, {"myCloudResponseDataSignal(9,{\"id\":7})"});
        addCall("openFile not JSON", "openFile", {"nope"}, {"myCloudResponseDataSignal(9,{})"});
        addCall("openFile without argument", "openFile", {}, {});
        addCall("createNewFolder", "createNewFolder", {"{}"}, {"hub:POST /api/folder/insert.json"});
        // The hub asks before it deletes; the script closes the question unanswered.
        addCall("delete", "delete", {"{\"folderType\":1,\"deleteData\":\"[1]\"}"},
                {"box:Are you sure you want to delete this data?"});
        addCall("rename", "rename", {"{\"id\":\"5\",\"newName\":\"a\",\"fileType\":1,\"folderType\":1}"}, {"hub:PUT /api/file/label/update.json"});
        addCall("paste", "paste", {"{\"folderType\":1,\"fatherId\":9,\"pasteData\":\"[1]\",\"cutOrCopy\":1}"}, {"hub:PUT /api/file/label/move.json"});
        addCall("loginPressed", "loginPressed", {}, {"loginSignal()"});
        addCall("getMySharedList", "getMySharedList", {share}, {"hub:POST /api/shared/project/list.json"});
        addCall("getMySharedList with a usage point", "getMySharedList",
                {"{\"projectId\":1,\"shareType\":1,\"buryingPoint\":5}"}, {"hub:POST /api/shared/project/list.json"});
        addCall("getMySharedList empty", "getMySharedList", {"{}"}, {});
        addCall("getMySharedList not JSON", "getMySharedList", {"x"}, {});
        addCall("createNewFolderShare", "createNewFolderShare",
                {"{\"newFolderName\":\"n\",\"fileType\":1,\"shareType\":1}"}, {"hub:POST /api/shared/data/folder/insert.json"});
        addCall("createNewFolderShare empty", "createNewFolderShare", {"{}"}, {});
        addCall("deleteShare", "deleteShare", {"{\"deleteData\":\"[1]\",\"fileType\":1,\"shareType\":1}"}, {"hub:POST /api/shared/data/delete.json"});
        addCall("deleteShare empty", "deleteShare", {""}, {});
        addCall("renameShare", "renameShare",
                {"{\"id\":1,\"newName\":\"n\",\"fileType\":1,\"isFolder\":0,\"shareType\":1}"}, {"hub:POST /api/shared/data/folder/update.json"});
        addCall("pasteShare", "pasteShare",
                {"{\"pasteData\":\"[1]\",\"cutOrCopy\":1,\"fileType\":1,\"shareType\":1}"}, {"hub:POST /api/shared/data/move.json"});
        addCall("pasteShare array", "pasteShare", {"[1]"}, {});
        addCall("openUploadShareFiles keeps its text", "openUploadShareFiles", {"not json"},
                {"openUploadShareFilesSignal(not json)"});
        addCall("openUploadShareFiles without argument", "openUploadShareFiles", {}, {});
        addCall("saveFile object", "saveFile", {"{\"name\":\"a\"}"}, {"saveFileSignal({\"name\":\"a\"})"});
        addCall("saveFile not JSON", "saveFile", {"x"}, {});
        // Text after the NUL character is cut off before parsing, so only the first object is
        // sent.
        addCall("saveFile NUL-cut", "saveFile", {QString("{\"a\":1}") + QChar(0) + "junk"},
                {"saveFileSignal({\"a\":1})"});
        // Only the first argument is read, and "{}" on its own sends nothing, unlike the non-empty
        // object above.
        addCall("saveFile second argument unread", "saveFile", {"{}", "{\"b\":2}"}, {});
        addCall("cancel", "cancel", {}, {"cancelSignal()"});
        // Method names match case-sensitively: "Cancel" does nothing, while "cancel" signals.
        addCall("unknown name", "Cancel", {}, {});
    }

    void openSaveCommands()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, expected);
        // Each row starts the shared cloud server and signs in, so the hub sends real requests.
        // signOut runs before the compare, so a failing row still leaves the fixture signed out.
        QVERIFY(CloudFixture::shared().setUp());
        CloudFixture::signIn();
        m_cloudSession = true;
        openSaveView view("https://cloud.example/opensave.html");
        const QStringList viewSignals = {"getDataStatusSignal", "loginSignal", "saveFileSignal",
                                         "openUploadShareFilesSignal", "cancelSignal"};
        // Counts the "hub:" entries the row expects, which tells hubRequests how many server
        // requests to wait for.
        const int expectedRequests = int(std::count_if(expected.begin(), expected.end(), [](const QString &entry) {
            return entry.startsWith(QLatin1String("hub:"));
        }));
        const QStringList observed = runCall(view, viewSignals, method, arguments, expectedRequests);
        m_cloudSession = false;
        CloudFixture::signOut();
        QCOMPARE(observed, expected);
    }

    void openSaveTokenAndReplies()
    {
        storeSession("tok", "mac");
        openSaveView view("https://cloud.example/opensave.html");
        FakeCefPage *page = FakeCefPage::of(&view);
        // getTokenCode answers with one setTokenCode event named openSaveViewEvent, whose property
        // holds JSON with the stored token and machine code.
        page->callMethod("getTokenCode", {});
        QCOMPARE(page->events.size(), 1);
        QCOMPARE(page->events.first().first, QString("setTokenCode"));
        QCOMPARE(page->events.first().second.eventName(), QString("openSaveViewEvent"));
        const QJsonObject session =
            QJsonDocument::fromJson(page->events.first().second.properties().value("setTokenCode").toByteArray())
                .object();
        QCOMPARE(session.value("token").toString(), QString("tok"));
        QCOMPARE(session.value("code").toString(), QString("mac"));

        page->events.clear();
        const char *names[] = {"setMycloudData", "setMycloudCreateFolderData", "setRenameFolderOrFileData",
                               "setDeleteFolderOrFileData"};
        // Kinds 0 to 5 are fed in, but only 1 to 4 send an event. Each is named from the table in
        // kind order and carries the reply unchanged, so 0 and 5 are dropped.
        for (int kind = 0; kind <= 5; ++kind)
            view.myCloudResponseData(kind, QString("reply%1").arg(kind));
        QCOMPARE(page->events.size(), 4);
        for (int kind = 1; kind <= 4; ++kind) {
            QCOMPARE(page->events.at(kind - 1).first, QString(names[kind - 1]));
            QCOMPARE(page->events.at(kind - 1).second.properties().value(names[kind - 1]).toString(),
                     QString("reply%1").arg(kind));
        }
        page->events.clear();
        view.setDataStatus("{}");
        view.setMySharedList("l");
        view.setMyshareCreateFolderData("f");
        view.reload();
        view.setMyCloudDataUpdate();
        // Each event is summarised as its name and property count: calls given a value send one
        // property, while reload and setMyCloudDataUpdate send none.
        QStringList sent;
        for (const auto &event : page->events)
            sent << event.first + ":" + QString::number(event.second.properties().size());
        QCOMPARE(sent, (QStringList{"setDataStatus:1", "setMySharedList:1", "setMyshareCreateFolderData:1",
                                    "reload:0", "setMyCloudDataUpdate:0"}));
    }

    void personalCentreSignIn_data()
    {
        callColumns();
        // With T and M stored, a reply carrying the same token updates the user info. A different
        // token with a machine code counts as a new sign-in.
        addCall("the same session again", "getUserLoginData", {"{\"token\":\"T\",\"maccode\":\"M\",\"username\":\"bo\"}"},
                {"updateUserInfoSignal()"});
        addCall("another token", "getUserLoginData", {"{\"token\":\"T2\",\"maccode\":\"M\"}"}, {"loginSucceedSignal()"});
        addCall("no machine code", "getUserLoginData", {"{\"token\":\"T2\",\"username\":\"bo\"}"},
                {"updateUserInfoSignal()"});
        addCall("not JSON", "getUserLoginData", {"x"}, {"updateUserInfoSignal()"});
        addCall("no argument", "getUserLoginData", {}, {});
        addCall("logoutUser", "logoutUser", {}, {"closeSignal()", "logoutSignal()"});
        addCall("loginUser", "loginUser", {}, {"loginSignal()"});
        addCall("unknown name", "getuserlogindata", {"{}"}, {});
    }

    void personalCentreSignIn()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, expected);
        storeSession("T", "M");
        ModifyinfoView view("https://cloud.example/personal.html");
        QCOMPARE(runCall(view, {"closeSignal"}, method, arguments), expected);
    }

    void anUpdateKeepsTheMachineCodeItLacks()
    {
        storeSession("T", "M");
        ModifyinfoView view("https://cloud.example/personal.html");
        // An update without a machine code keeps the stored M while taking the new token and user
        // name.
        FakeCefPage::of(&view)->callMethod("getUserLoginData", {"{\"token\":\"T2\",\"username\":\"bo\"}"});
        const UserInfo user = IOManager::instance()->getUserInfo();
        QCOMPARE(user.token, QString("T2"));
        QCOMPARE(user.maccode, QString("M"));
        QCOMPARE(user.username, QString("bo"));
    }

    void signInAndShopPages_data()
    {
        // An extra first column picks the view, "login" or "mall", ahead of the usual three
        // columns.
        QTest::addColumn<QString>("view");
        callColumns();
        QTest::newRow("title") << "login" << "getTitleText" << QVariantList{"Sign in"}
                               << QStringList{"titleTextChangedSignal(Sign in)"};
        QTest::newRow("title without argument") << "login" << "getTitleText" << QVariantList{}
                                                << QStringList{"titleTextChangedSignal()"};
        QTest::newRow("login data") << "login" << "getUserLoginData" << QVariantList{"{\"token\":\"a\",\"maccode\":\"b\"}"}
                                    << QStringList{"closeSignal()"};
        // With no argument, getUserLoginData does nothing. changeTitleBg still signals with an
        // empty object, and getTitleText with an empty title.
        QTest::newRow("login data without argument") << "login" << "getUserLoginData" << QVariantList{}
                                                     << QStringList{};
        QTest::newRow("empty address") << "login" << "openWebUrl" << QVariantList{"{\"url\":\"\"}"}
                                       << QStringList{};
        QTest::newRow("title background") << "login" << "changeTitleBg" << QVariantList{"{\"c\":1}"}
                                          << QStringList{"loginViewTitleChangeSignal({\"c\":1})"};
        QTest::newRow("title background without argument")
            << "login" << "changeTitleBg" << QVariantList{} << QStringList{"loginViewTitleChangeSignal({})"};
        // The shop signals macCode for a non-empty token, and logout for an empty token or
        // non-JSON text.
        QTest::newRow("shop with a token") << "mall" << "getUserLoginData"
                                           << QVariantList{"{\"token\":\"a\",\"maccode\":\"b\"}"}
                                           << QStringList{"macCodeSignal()"};
        QTest::newRow("shop without a token") << "mall" << "getUserLoginData"
                                              << QVariantList{"{\"token\":\"\",\"maccode\":\"b\"}"}
                                              << QStringList{"logoutSignal()"};
        QTest::newRow("shop not JSON") << "mall" << "getUserLoginData" << QVariantList{"x"}
                                       << QStringList{"logoutSignal()"};
        QTest::newRow("shop without argument") << "mall" << "getUserLoginData" << QVariantList{} << QStringList{};
    }

    void signInAndShopPages()
    {
        QFETCH(QString, view);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, expected);
        if (view == "login") {
            LoginView login("https://cloud.example/login.html");
            QCOMPARE(runCall(login, {"titleTextChangedSignal", "closeSignal"}, method, arguments), expected);
        } else {
            PcMallView mall("https://cloud.example/mall.html");
            QCOMPARE(runCall(mall, {}, method, arguments), expected);
        }
    }

    void shopStoresTheDataBeforeSigningOut()
    {
        storeSession("T", "M");
        PcMallView mall("https://cloud.example/mall.html");
        // The reply's user name is stored and the token is stored empty, even though the empty
        // token signs the user out.
        FakeCefPage::of(&mall)->callMethod("getUserLoginData", {"{\"token\":\"\",\"username\":\"cy\"}"});
        QCOMPARE(IOManager::instance()->getUserInfo().username, QString("cy"));
        QCOMPARE(IOManager::instance()->getUserInfo().token, QString());
    }

    void chatPages_data()
    {
        QTest::addColumn<bool>("history");
        callColumns();
        // For each chat view, each of the four methods gets a JSON row, a non-JSON row sending an
        // empty object, and a no-argument row sending nothing: 2 x 4 x 3 = 24 rows.
        for (bool history : {false, true}) {
            const QByteArray prefix = history ? "history " : "main ";
            for (const char *name : {"operationChat", "getChatData", "openImg", "openUrl"}) {
                QTest::newRow(prefix + name) << history << QString(name) << QVariantList{"{\"m\":1}"}
                                             << QStringList{QString(name) + "Signal({\"m\":1})"};
                QTest::newRow(prefix + name + " not JSON")
                    << history << QString(name) << QVariantList{"x"} << QStringList{QString(name) + "Signal({})"};
                QTest::newRow(prefix + name + " without argument")
                    << history << QString(name) << QVariantList{} << QStringList{};
            }
        }
        // searchRecord does nothing on the main view. The history view sends the searchKey value,
        // or an empty one when the key or argument is missing.
        QTest::newRow("main ignores searchRecord") << false << "searchRecord" << QVariantList{"{\"searchKey\":\"a\"}"}
                                                   << QStringList{};
        QTest::newRow("search") << true << "searchRecord" << QVariantList{"{\"searchKey\":\"a\"}"}
                                << QStringList{"searchKeySignal(a)"};
        QTest::newRow("search without key") << true << "searchRecord" << QVariantList{"{}"}
                                            << QStringList{"searchKeySignal()"};
        QTest::newRow("search without argument") << true << "searchRecord" << QVariantList{}
                                                 << QStringList{"searchKeySignal()"};
    }

    void chatPages()
    {
        QFETCH(bool, history);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, expected);
        const QStringList chatSignals = {"operationChatSignal", "getChatDataSignal", "openImgSignal",
                                         "openUrlSignal", "searchKeySignal"};
        if (history) {
            ImHistoryChatView view("https://cloud.example/history.html");
            QCOMPARE(runCall(view, chatSignals, method, arguments), expected);
        } else {
            ImMainChatView view("https://cloud.example/chat.html");
            QCOMPARE(runCall(view, chatSignals, method, arguments), expected);
        }
    }

    void chatEvents()
    {
        ImMainChatView view("https://cloud.example/chat.html");
        FakeCefPage *page = FakeCefPage::of(&view);
        view.clearRecord();
        view.setChatData("hello");
        view.setChatDataTop("older");
        view.onLoad();
        QStringList sent;
        for (const auto &event : page->events)
            sent << event.second.eventName() + "=" + json(event.second.properties().value(event.first));
        QCOMPARE(sent, (QStringList{"clearRecordEvent=", "setChatDataEvent=hello", "setChatDataTopEvent=older",
                                    "onLoadEvent="}));
    }

    void taskPage()
    {
        TaskView view("file:///task.html");
        FakeCefPage *page = FakeCefPage::of(&view);
        QSignalSpy tasks(&view, &TaskView::doTaskSignal);
        // doTasks forwards the parsed object once; the call without an argument sends no signal.
        page->callMethod("doTasks", {"{\"type\":2,\"url\":\"https://www.tessra.cloud/\"}"});
        page->callMethod("doTasks", {});
        QCOMPARE(tasks.count(), 1);
        QCOMPARE(tasks.first().first().toMap().value("type").toInt(), 2);

        QApplication::clipboard()->setText("before");
        // copyShareUrl without an argument leaves the clipboard as it was; given one, the
        // clipboard holds that text.
        page->callMethod("copyShareUrl", {});
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        page->callMethod("copyShareUrl", {"https://www.tessra.cloud/s/1"});
        QCOMPARE(QApplication::clipboard()->text(), QString("https://www.tessra.cloud/s/1"));
    }

    void shortcutPageAnswersQueriesAfterTheBox()
    {
        KeySetView view("file:///index.html");
        view.show();
        FakeCefPage *page = FakeCefPage::of(&view);
        QString shownText;
        bool plain = false;
        // The box is modal, so sendQuery blocks inside its loop. This timer runs in that loop,
        // records the box's text and format, checks no response has gone yet, and accepts the box.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownText = box->text();
            plain = box->textFormat() == Qt::PlainText;
            QVERIFY(page->responses.isEmpty());
            box->accept();
        });
        // Query id 4 with markup in its text. The box shows it as plain text, and the response
        // sent after the box closes is the upper-cased text with the same id and success set.
        page->sendQuery(QCefQuery("abc<b>", 4));
        QCOMPARE(shownText, QString("Current Thread: QT_UI\r\nQuery: abc<b>"));
        QVERIFY(plain);
        QCOMPARE(page->responses.size(), 1);
        QCOMPARE(page->responses.first().response(), QString("ABC<B>"));
        QCOMPARE(page->responses.first().id(), qint64(4));
        QVERIFY(page->responses.first().success());
        // Its calls change nothing.
        QCOMPARE(runCall(view, {}, "anything", {"{}"}), QStringList{});
    }
};

TESSRA_TEST(PageViewsTest)
#include "PageViewsTest.moc"
