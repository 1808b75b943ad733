/*
 * Drives the home page view through a fake page with no browser engine and checks every effect
 * each call has: the view's own signals, signals on the cloud, shared-folder, fast-print and login
 * singletons, requests reaching the test HTTPS server, events pushed to the page, and URLs handed
 * to the desktop. runCall clears all of these, makes one page method call, then gathers them in a
 * fixed order, so each row's expected list must match that order exactly. Every test starts signed
 * in, with a recent list holding a missing file and an existing one in a temporary folder.
 */
#include "CloudFixture.h"
#include "FakeCefPage.h"
#include "FastPrintRequestProc.h"
#include "IOManager.h"
#include "LabelManagerView.h"
#include "MessageScript.h"
#include "MyCloudRequestProc.h"
#include "MySharedRequestProc.h"
#include "SignalRecorder.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Only these view signals are recorded by runCall, so a view signal left off this list can never
// show up in an observed list.
const QStringList viewSignals = {
    "openUrlSignal",          "openRecentlySignal",     "openLocalRecentlySignal", "quicklyCreateSignal",
    "buyProductSignal",       "printNowLocalSignal",    "printNowCloudSignal",     "showMessagePushSignal",
    "openShareTemplateSignal", "feedbackSignal",        "recordShopInfoSignal",    "getShopTemplateSignal",
    "getPrintListSignal",     "selectPdfFileSignal",    "pdfEditSignal",           "setPrintPdfSignal",
    "getImageListSignal",     "changeCurrentPrintSignal", "startPrintPdfSignal",   "recognizeCreateSignal",
    "selectImageFileSignal",  "appendImageFileSignal",  "clearImageFileSignal",    "getPreviewImageListSignal",
    "startPrintImageSignal",
};

// Stands in for the desktop's file browser.
class FolderOpener : public QObject
{
    Q_OBJECT
public:
    // Each URL the desktop was asked to open, in arrival order; runCall clears it before every
    // call.
    QStringList opened;
public slots:
    // Installed in initTestCase as the handler for file URLs, so QDesktopServices::openUrl lands
    // here instead of starting a real file browser.
    void open(const QUrl &url) { opened << url.toString(); }
};

} // namespace

// The home page view's method table, events and queries on the engine-less
// page: each call's every effect, whatever channel it leaves by.
class LabelManagerViewTest : public QObject
{
    Q_OBJECT

private:
    // Holds every file the tests create; it is removed with the test object.
    QTemporaryDir m_folder;
    FolderOpener m_opener;
    // Set in initTestCase to a file inside a subfolder and added to the recent list before each
    // test.
    QString m_recent; // a document of the recent list
    // Exists on disk but is never added to the list, so commands on it must be refused.
    QString m_stranger; // a document that is not on it

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // QVERIFY returns only from this helper on failure, so a failed open aborts the write but not
    // the calling test function.
    void writeFile(const QString &file)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<Tessra/>");
    }

    // The id is set to the path itself, which lets page calls address an entry by its file path.
    static void addRecent(const QString &file, const QString &title)
    {
        RecentFileInfo info;
        info.file = file;
        info.id = file;
        info.title = title;
        info.add_time = "2026-01-02 10:00:00";
        IOManager::instance()->addRecentFile(info);
    }

    // expectedRequests decides how server traffic is collected: a positive count waits up to 5000
    // ms for that many requests; zero or less takes the settled requests without waiting for a
    // count.
    QStringList runCall(LabelManagerView &view, const QString &method, const QVariantList &arguments,
                        int expectedRequests)
    {
        FakeCefPage *page = FakeCefPage::of(&view);
        // Page events, desktop URLs and server requests are cleared first so only this call's
        // effects are observed.
        page->events.clear();
        m_opener.opened.clear();
        CloudFixture &cloud = CloudFixture::shared();
        cloud.server().clearRequests();
        // The recorders are created before the call and read after it, so they capture only
        // signals emitted during callMethod.
        SignalRecorder viewRecorder(&view, viewSignals);
        SignalRecorder cloudRecorder(&MyCloudRequestProc::getInstance(), {"myCloudResponseDataSignal"});
        SignalRecorder sharedRecorder(&MySharedRequestProc::getInstance(), {"sharedFolderSignal"});
        SignalRecorder fastRecorder(&FastPrintRequestProc::getInstance(), {"openFileSignal"});
        SignalRecorder accountRecorder(&UserLoginDataProc::getInstance(), {"loginSignal"});
        page->callMethod(method, arguments);
        // The order here (view, cloud, shared, fast print, login, then server, page events,
        // desktop) is the order every expected list in commands_data must follow.
        QStringList observed = viewRecorder.record() + cloudRecorder.record() + sharedRecorder.record() +
                               fastRecorder.record() + accountRecorder.record();
        const QList<TestHttpsServer::Request> arrived =
            expectedRequests > 0 ? cloud.waitForRequests(expectedRequests, 5000) : cloud.settledRequests();
        for (const TestHttpsServer::Request &request : arrived)
            observed << "cloud:" + request.method + " " + request.pathOnly();
        for (const auto &event : page->events)
            observed << "event:" + event.first + "=" + json(event.second.properties().value(event.first));
        for (const QString &url : m_opener.opened)
            observed << "desktop:" + url;
        return observed;
    }

    QString recentText() const { return LabelManagerView::recentListText(); }

private slots:
    void initTestCase()
    {
        FakeCefPage::install();
        // Must happen before any test opens a folder; cleanupTestCase removes the handler again.
        QDesktopServices::setUrlHandler("file", &m_opener, "open");
        QVERIFY(CloudFixture::shared().setUp());
        // The folder name carries a non-ASCII letter, so paths, JSON arguments and the folder URL
        // in the expectations all pass through it.
        QVERIFY(QDir().mkpath(path("my labels é")));
        m_recent = path("my labels é/shelf.tsr");
        m_stranger = path("stranger.tsr");
        writeFile(m_recent);
        writeFile(m_stranger);
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("file");
        FakeCefPage::uninstall();
    }
    void init()
    {
        // Resets the list so each test sees the same two entries, gone.tsr first; gone.tsr is
        // never written, so it is listed but missing on disk.
        IOManager::instance()->clearRecentFiles();
        addRecent(path("gone.tsr"), "gone");
        addRecent(m_recent, "shelf");
        CloudFixture::signIn();
    }

    void commands_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char *name, const QString &method, const QVariantList &arguments,
                      const QStringList &expected) { QTest::newRow(name) << method << arguments << expected; };
        // Data functions run before each test's init, so the paths set in initTestCase are already
        // filled in here.
        const QString recent = m_recent;
        const QString folderUrl = QUrl::fromLocalFile(path("my labels é")).toString();
        // QJsonObject orders keys alphabetically, so the compact text is
        // {"id":...,"title":"shelf"}, the same text printNowLocal is expected to pass on
        // unchanged.
        const QString recentCall = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", recent}, {"title", "shelf"}}).toJson(QJsonDocument::Compact));
        const QString strangerCall = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", m_stranger}, {"title", "x"}}).toJson(QJsonDocument::Compact));

        row("openUrl", "openUrl", {"{\"url\":\"u\"}"}, {"openUrlSignal({\"url\":\"u\"})"});
        row("openUrl without argument", "openUrl", {}, {});
        row("openRecent on the list", "openRecent", {recentCall},
            {"openLocalRecentlySignal(" + recent + ",shelf)"});
        row("openRecent off the list", "openRecent", {strangerCall}, {});
        // A path through .. that resolves to the listed file is accepted; the signal carries the
        // path as written and an empty title, since the argument has none.
        row("openRecent through ..", "openRecent",
            {"{\"id\":\"" + path("my labels é/../my labels é/shelf.tsr") + "\"}"},
            {"openLocalRecentlySignal(" + path("my labels é/../my labels é/shelf.tsr") + ",)"});
        row("printNowLocal on the list", "printNowLocal", {recentCall},
            {"printNowLocalSignal(" + recentCall + ")"});
        row("printNowLocal off the list", "printNowLocal", {strangerCall}, {});
        // Opening a listed file's path hands the desktop the URL of its containing folder, not of
        // the file.
        row("openFilePath on the list", "openFilePath", {recent}, {"desktop:" + folderUrl});
        row("openFilePath off the list", "openFilePath", {m_stranger}, {});
        // A folder is refused even though it exists and contains a listed file.
        row("openFilePath of a folder", "openFilePath", {path("my labels é")}, {});
        row("renameLabel sends no list", "renameLabel", {"{\"id\":\"" + recent + "\",\"name\":\"shelf\"}"}, {});
        row("clearLabel", "clearLabel", {}, {"event:setRecord="});
        row("openMyTemplate", "openMyTemplate", {"{\"id\":\"3\"}"}, {"openRecentlySignal({\"id\":\"3\"})"});
        row("quicklyCreate", "quicklyCreate", {"{\"width\":40}"}, {"quicklyCreateSignal({\"width\":40})"});
        // An argument that is not JSON is still forwarded, as an empty object.
        row("buyProduct", "buyProduct", {"x"}, {"buyProductSignal({})"});
        row("printNowCloud", "printNowCloud", {"{\"id\":\"5\"}"}, {"printNowCloudSignal({\"id\":\"5\"})"});
        row("showMessagePush", "showMessagePush", {}, {"showMessagePushSignal()"});
        row("loginPressed", "loginPressed", {}, {"loginSignal()"});
        // These three methods emit the same cloud signal, each with its own first argument (9, 10,
        // 11) and the parsed argument.
        row("openFile", "openFile", {"{\"id\":7}"}, {"myCloudResponseDataSignal(9,{\"id\":7})"});
        row("shareFile", "shareFile", {"{\"id\":7}"}, {"myCloudResponseDataSignal(10,{\"id\":7})"});
        row("shareFolder", "shareFolder", {"nope"}, {"myCloudResponseDataSignal(11,{})"});
        // This is the only kind of row whose expectation has a cloud: entry, which makes commands
        // wait for one request.
        row("getMycloudData", "getMycloudData", {"{\"folderType\":1}"}, {"cloud:POST /api/folder/list.json"});
        row("getMycloudData without argument", "getMycloudData", {}, {});
        row("getMySharedList", "getMySharedList", {"{\"projectId\":1,\"shareType\":1}"},
            {"cloud:POST /api/shared/project/list.json"});
        row("getMySharedList empty", "getMySharedList", {"{}"}, {});
        row("shareFolderShare", "shareFolderShare", {"{\"id\":4}"}, {"sharedFolderSignal({\"id\":4})"});
        row("quitSharedFolder not JSON", "quitSharedFolder", {"x"}, {});
        // The emitted authority is 10000 where the input had 1; the id passes through.
        row("openMyCloudFile takes fast print", "openMyCloudFile", {"{\"authority\":1,\"id\":3}"},
            {"openFileSignal({\"authority\":10000,\"id\":3})"});
        row("openMyCloudFile empty", "openMyCloudFile", {"{}"}, {});
        // Only file, id and name are kept, the extra key is dropped, and docType 1 is added.
        row("openCloudTemplate keeps four entries", "openCloudTemplate",
            {"{\"file\":\"templates/a.xml\",\"id\":\"i\",\"name\":\"n\",\"more\":1}"},
            {"openShareTemplateSignal({\"docType\":1,\"file\":\"templates/a.xml\",\"id\":\"i\",\"name\":\"n\"})"});
        row("openCloudTemplate empty", "openCloudTemplate", {"{}"}, {});
        row("feedback", "feedback", {}, {"feedbackSignal()"});
        row("recordShopInfo empty", "recordShopInfo", {"{}"}, {});
        row("getPrintList", "getPrintList", {}, {"getPrintListSignal()"});
        row("selectPdfFile", "selectPdfFile", {}, {"selectPdfFileSignal()"});
        row("pdfEdit", "pdfEdit", {}, {"pdfEditSignal()"});
        row("setPrintPdf", "setPrintPdf", {}, {"setPrintPdfSignal()"});
        row("getImageList", "getImageList", {"{\"pageNo\":2}"}, {"getImageListSignal({\"pageNo\":2})"});
        row("getImageList empty", "getImageList", {"{}"}, {});
        row("changeCurrentPrint", "changeCurrentPrint", {"{\"index\":1}"},
            {"changeCurrentPrintSignal({\"index\":1})"});
        row("startPrintPdf without argument", "startPrintPdf", {}, {});
        // Unlike startPrintImage, this method still emits when called without an argument, passing
        // an empty object.
        row("selectImageFile without argument", "selectImageFile", {}, {"selectImageFileSignal({})"});
        row("appendImageFile ignores its argument", "appendImageFile", {"{\"a\":1}"}, {"appendImageFileSignal()"});
        row("clearImageFile", "clearImageFile", {}, {"clearImageFileSignal()"});
        row("getPreviewImageList", "getPreviewImageList", {"{\"pageNo\":1,\"pageSize\":5}"},
            {"getPreviewImageListSignal({\"pageNo\":1,\"pageSize\":5})"});
        row("startPrintImage without argument", "startPrintImage", {}, {});
        // Method names match case-sensitively, so OpenUrl is unknown and produces nothing.
        row("unknown name", "OpenUrl", {"{}"}, {});
    }
    void commands()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, expected);
        // A new view per row gives a fresh fake page with no leftover events or responses.
        LabelManagerView view("file:///index.html");
        // For example the getMycloudData row has one cloud: entry, so runCall waits for exactly
        // one request; every other row waits for none.
        const int requests = int(std::count_if(expected.begin(), expected.end(), [](const QString &entry) {
            return entry.startsWith(QLatin1String("cloud:"));
        }));
        QCOMPARE(runCall(view, method, arguments, requests), expected);
    }

    // A listed file that is gone: the user is told, the entry leaves the list
    // and the page gets the rest; nothing opens, prints or shows a folder.
    void aGoneListedFileIsSaidAndDropped_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("argument");
        const QString gone = path("gone.tsr");
        QTest::newRow("openRecent") << "openRecent" << "{\"id\":\"" + gone + "\",\"title\":\"gone\"}";
        QTest::newRow("printNowLocal") << "printNowLocal" << "{\"id\":\"" + gone + "\",\"name\":\"gone\"}";
        QTest::newRow("openFilePath") << "openFilePath" << gone;
    }

    void aGoneListedFileIsSaidAndDropped()
    {
        QFETCH(QString, method);
        QFETCH(QString, argument);
        LabelManagerView view("file:///index.html");
        // Collects the texts of the message boxes shown while it lives; exactly one must appear.
        MessageScript boxes;
        QStringList observed = runCall(view, method, {argument}, 0);
        QCOMPARE(boxes.texts(), QStringList{"File does not exist or path error!"});
        // The single observation must be the list update; no signal, request or desktop URL may
        // accompany it.
        QCOMPARE(observed.size(), 1);
        QVERIFY(observed.first().startsWith("event:setRecord="));
        // The missing entry is already gone from the list the page receives, not just from
        // storage.
        QVERIFY(!observed.first().contains("gone"));
        // Storage keeps only the existing document.
        QCOMPARE(IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()),
                 QStringList{m_recent});
    }

    // A deleted entry leaves the rest of the list, on one line.
    void deleteLabelSendsTheRest()
    {
        LabelManagerView view("file:///index.html");
        FakeCefPage *page = FakeCefPage::of(&view);
        page->callMethod("deleteLabel", {m_recent});
        QCOMPARE(page->events.size(), 1);
        const QString list = page->events.first().second.properties().value("setRecord").toString();
        // The page expects the list as one line of compact JSON.
        QVERIFY(!list.contains('\n'));
        const QJsonArray rest = QJsonDocument::fromJson(list.toUtf8()).array();
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest.first().toObject().value("title").toString(), QString("gone"));
    }

    // Signed out, no cloud command reaches the server.
    void signedOutSendsNothing()
    {
        // Signs out before the view is built, so these calls see the session already cleared.
        CloudFixture::signOut();
        LabelManagerView view("file:///index.html");
        for (const char *method : {"getMycloudData", "getMySharedList", "getMyCloudFolderTree", "createNewFolder"})
            QCOMPARE(runCall(view, method, {"{\"projectId\":1,\"shareType\":1,\"folderType\":1}"}, 0), QStringList());
        FakeCefPage *page = FakeCefPage::of(&view);
        // The token query is still answered while signed out, with setTokenCode carrying an empty
        // token.
        page->callMethod("getTokenCode", {});
        QCOMPARE(page->events.size(), 1);
        const QJsonObject session =
            QJsonDocument::fromJson(page->events.first().second.properties().value("setTokenCode").toByteArray())
                .object();
        QCOMPARE(session.value("token").toString(), QString());
    }

    void queries_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("expected");
        // Double quotes in the path are escaped so it can sit inside a JSON string value.
        const QString escaped = QString(m_recent).replace("\"", "\\\"");
        QTest::newRow("recent list") << "{\"id\":\"100\"}" << QStringList{"answer:" + recentText(), "file:shelf.tsr"};
        QTest::newRow("open document") << "{\"id\":\"101\",\"file\":\"" + escaped + "\"}"
                                       << QStringList{"answer:1", "file:shelf.tsr"};
        QTest::newRow("closed document") << "{\"id\":\"101\",\"file\":\"" + m_stranger + "\"}"
                                         << QStringList{"answer:0", "file:shelf.tsr"};
        const QString renamed = path("my labels é/price.tsr");
        // data is itself JSON inside a string, so its quotes are escaped twice; the rename answers
        // with the new path, updates the page's list and renames the file on disk.
        QTest::newRow("rename") << "{\"id\":\"102\",\"data\":\"{\\\"id\\\":\\\"" + escaped +
                                       "\\\",\\\"name\\\":\\\"price\\\"}\"}"
                                << QStringList{"answer:" + renamed, "event:setRecord", "file:price.tsr"};
        // A name leading out of the folder is refused: the answer is empty and the file keeps its
        // name.
        QTest::newRow("rename out of the folder")
            << "{\"id\":\"102\",\"data\":\"{\\\"id\\\":\\\"" + escaped + "\\\",\\\"name\\\":\\\"../x\\\"}\"}"
            << QStringList{"answer:", "file:shelf.tsr"};
        // data given as an object instead of a string is refused with an empty answer.
        QTest::newRow("rename with an object") << "{\"id\":\"102\",\"data\":{\"id\":\"a\",\"name\":\"b\"}}"
                                               << QStringList{"answer:", "file:shelf.tsr"};
        // An unknown id and a request that is not JSON get no response at all, and so also no
        // folder listing.
        QTest::newRow("unknown id") << "{\"id\":\"103\"}" << QStringList{};
        QTest::newRow("not JSON") << "100" << QStringList{};
    }
    void queries()
    {
        QFETCH(QString, request);
        QFETCH(QStringList, expected);
        LabelManagerView view("file:///index.html");
        // The lambda's result answers the view's question whether a file is open: true only for
        // the recent document, which the open and closed rows expect as 1 and 0.
        connect(&view, &LabelManagerView::fileIsOpenSignal, this, [this](const QString &file) {
            return file == m_recent;
        });
        FakeCefPage *page = FakeCefPage::of(&view);
        // The query id 9 must come back on every response.
        page->sendQuery(QCefQuery(request, 9));
        QStringList observed;
        for (const QCefQuery &answer : page->responses) {
            QVERIFY(answer.success());
            QCOMPARE(answer.id(), qint64(9));
            observed << "answer:" + answer.response();
        }
        for (const auto &event : page->events)
            observed << "event:" + event.first;
        // The folder is listed only when something was answered, so the no-answer rows expect an
        // empty list.
        if (!observed.isEmpty()) {
            const QStringList files = QDir(path("my labels é")).entryList(QDir::Files);
            for (const QString &file : files)
                observed << "file:" + file;
        }
        // The renamed document goes back for the next case.
        QFile::rename(path("my labels é/price.tsr"), m_recent);
        QCOMPARE(observed, expected);
    }

    void events_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("crop status") << "pdfCropStatus" << QStringList{"pdfCropStatus={\"status\":1}"};
        QTest::newRow("tab") << "setTabHtml" << QStringList{"setTabHtml={\"page\":3}"};
        QTest::newRow("unit") << "changeUnit" << QStringList{"changeUnit={\"unit\":1}"};
        // Keys come out alphabetically (isDefault, name, type) because QJsonObject stores them
        // sorted.
        QTest::newRow("printers") << "setPrintList"
                                  << QStringList{"setPrintList=[{\"isDefault\":1,\"name\":\"a\",\"type\":0}]"};
        QTest::newRow("picture list") << "setImagePrintImages" << QStringList{"setImagePrintImages={\"error\":1}"};
        // Only some reply codes reach the page: 2 is forwarded as setMycloudCreateFolderData with
        // the data as given, while 9 sends nothing.
        QTest::newRow("cloud reply 2") << "reply2" << QStringList{"setMycloudCreateFolderData=r"};
        QTest::newRow("cloud reply 9") << "reply9" << QStringList{};
        QTest::newRow("print status") << "printStatus" << QStringList{"printStatus="};
    }
    void events()
    {
        QFETCH(QString, sender);
        QFETCH(QStringList, expected);
        LabelManagerView view("file:///index.html");
        const QMap<QString, std::function<void()>> senders{
            {"pdfCropStatus", [&] { view.pdfCropStatus(1); }},
            {"setTabHtml", [&] { view.setTabHtml(QJsonDocument(QJsonObject{{"page", 3}})); }},
            {"changeUnit", [&] { view.changeUnit(QJsonDocument(QJsonObject{{"unit", 1}})); }},
            {"setPrintList",
             [&] { view.setPrintList(QJsonArray{QJsonObject{{"name", "a"}, {"type", 0}, {"isDefault", 1}}}); }},
            {"setImagePrintImages", [&] { view.setImagePrintImages(QJsonObject{{"error", 1}}); }},
            {"reply2", [&] { view.myCloudResponseData(2, "r"); }},
            {"reply9", [&] { view.myCloudResponseData(9, "r"); }},
            {"printStatus", [&] { view.printStatus(); }},
        };
        senders.value(sender)();
        QStringList observed;
        for (const auto &event : FakeCefPage::of(&view)->events)
            observed << event.first + "=" + event.second.properties().value(event.first).toString();
        QCOMPARE(observed, expected);
    }
};

TESSRA_TEST(LabelManagerViewTest)
#include "LabelManagerViewTest.moc"
