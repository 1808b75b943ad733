/*
 * Tests TaskDialog with FakeCefPage installed in place of the browser engine, setting the network
 * state directly on the NetworkServer singleton. init starts every case offline, so a dialog opens
 * on OfflinePage with no TaskView until the state is set to available before it is built, or
 * before refresh is pressed. The cases check when the view is made and reloaded and which
 * addresses doTasks hands to QDesktopServices. They also check that the task address carries the
 * machine code but never the token, which the page gets only by calling getTokenCode.
 */
#include "TaskDialog.h"
#include "CloudFixture.h"
#include "FakeCefPage.h"
#include "NetworkServer.h"
#include "ProcessInfo.h"
#include "TaskView.h"
#include "TestRegistry.h"
#include "TitleWidget.h"

#include <QDesktopServices>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Stands in for the desktop's browser: every address handed to it.
class OpenedAddresses : public QObject
{
    Q_OBJECT
public:
    // A handler for every scheme, file and javascript included, captures each address the dialog
    // hands to QDesktopServices, so an address it should refuse would show up in urls. Qt calls
    // the handler by the name "open", so that slot must keep its name and its QUrl argument.
    static constexpr const char *Schemes[] = {"http", "https", "file", "javascript"};

    OpenedAddresses()
    {
        for (const char *scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Removes the handlers when the object goes away, so they never point at a destroyed object in
    // a later case.
    ~OpenedAddresses() override
    {
        for (const char *scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QStringList urls;

public slots:
    void open(const QUrl &url) { urls.append(url.toString()); }
};

// Sets the state and also emits networkStateChange itself, which triggers the dialog's reaction to
// a change. Cases that call setNetworkState alone only change what the dialog reads when it is
// built or when refresh is pressed.
void setNetwork(bool available)
{
    NetworkServer::getInstance()->setNetworkState(available);
    emit NetworkServer::getInstance()->networkStateChange(available);
}

// The first QPushButton inside offlineWidget is the one pressed as refresh.
void pressRefresh(TaskDialog &dialog)
{
    dialog.findChild<QWidget *>(QStringLiteral("offlineWidget"))->findChild<QPushButton *>()->click();
}

// Finds the setTokenCode event and parses its property bytes as JSON. It returns an empty object
// when there is no such event, so the checks then compare against empty strings.
QJsonObject sessionSent(const FakeCefPage &page)
{
    for (const auto &event : page.events)
        if (event.first == QLatin1String("setTokenCode"))
            return QJsonDocument::fromJson(event.second.properties().value("setTokenCode").toByteArray()).object();
    return QJsonObject();
}

} // namespace

// The task dialog on the engine-less page: when it makes and reloads its view,
// what the page's tasks do, and what its address holds.
class TaskDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(CloudFixture::shared().setUp());
        FakeCefPage::install();
    }
    void cleanupTestCase() { FakeCefPage::uninstall(); }

    void init()
    {
        QVERIFY(CloudFixture::shared().reset());
        NetworkServer::getInstance()->setNetworkState(false);
    }

    // While offline, pressing refresh neither makes a view nor leaves OfflinePage.
    void offlineOpensWithoutAView()
    {
        TaskDialog dialog;
        QCOMPARE(dialog.currentPage(), int(TaskDialog::OfflinePage));
        QVERIFY(!dialog.taskView());
        QVERIFY(!dialog.findChild<TaskView *>());
        pressRefresh(dialog);
        QVERIFY(!dialog.taskView());
        QCOMPARE(dialog.currentPage(), int(TaskDialog::OfflinePage));
    }

    // Once online, refresh makes a single view inside contentWidget and loads the task address. A
    // second refresh and a network change each reload that same view, giving three loads and still
    // one TaskView.
    void refreshMakesTheViewOnceOnlineAndThenNavigatesIt()
    {
        TaskDialog dialog;
        NetworkServer::getInstance()->setNetworkState(true);
        pressRefresh(dialog);
        TaskView *view = dialog.taskView();
        QVERIFY(view);
        QCOMPARE(view->parentWidget()->objectName(), QStringLiteral("contentWidget"));
        QCOMPARE(dialog.currentPage(), int(TaskDialog::ContentPage));
        FakeCefPage *page = FakeCefPage::of(view);
        QCOMPARE(page->urls, QStringList{TaskDialog::getTaskUrl()});

        pressRefresh(dialog);
        setNetwork(true);
        QCOMPARE(dialog.taskView(), view);
        QCOMPARE(dialog.findChildren<TaskView *>().size(), 1);
        QCOMPARE(page->urls.size(), 3);
        QCOMPARE(page->urls.last(), TaskDialog::getTaskUrl());
    }

    // Losing the network shows OfflinePage, and getting it back returns to ContentPage. A finished
    // load keeps the content, but a failed load (-105) shows the offline page. Refresh then
    // reloads: three loads in all, from building, from regaining the network and from refresh.
    void networkLossAndFailedLoadShowTheOfflinePage()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        TaskDialog dialog;
        FakeCefPage *page = FakeCefPage::of(dialog.taskView());
        QCOMPARE(dialog.currentPage(), int(TaskDialog::ContentPage));
        setNetwork(false);
        QCOMPARE(dialog.currentPage(), int(TaskDialog::OfflinePage));
        setNetwork(true);
        QCOMPARE(dialog.currentPage(), int(TaskDialog::ContentPage));
        page->finishLoading();
        QCOMPARE(dialog.currentPage(), int(TaskDialog::ContentPage));
        page->failLoading(-105, QStringLiteral("ERR_NAME_NOT_RESOLVED"), page->urls.last());
        QCOMPARE(dialog.currentPage(), int(TaskDialog::OfflinePage));
        pressRefresh(dialog);
        QCOMPARE(dialog.currentPage(), int(TaskDialog::ContentPage));
        QCOMPARE(page->urls.size(), 3);
    }

    void titleBarCloses()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        TaskDialog dialog;
        dialog.show();
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The title bar's first tool button hides the dialog, which is frameless and so has only
        // this title bar.
        dialog.findChild<TitleWidget *>(QStringLiteral("titleWidget"))->findChild<QToolButton *>()->click();
        QVERIFY(!dialog.isVisible());
    }

    // Only type 2, given as a number or as the text "2", with an http or https address is opened.
    // Type 1, other or missing types, file and javascript addresses, empty or missing addresses
    // and non-JSON arguments open nothing.
    void pageTasks_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("opened");
        const QString https = QStringLiteral("https://www.tessra.cloud/task?id=1&b=2");
        QTest::newRow("user centre, address ignored")
            << QStringLiteral("{\"type\":1,\"url\":\"%1\"}").arg(https) << QStringList();
        QTest::newRow("https address") << QStringLiteral("{\"type\":2,\"url\":\"%1\"}").arg(https)
                                       << QStringList{https};
        QTest::newRow("type as text") << QStringLiteral("{\"type\":\"2\",\"url\":\"%1\"}").arg(https)
                                      << QStringList{https};
        QTest::newRow("http address") << QStringLiteral("{\"type\":2,\"url\":\"http://127.0.0.1/a\"}")
                                      << QStringList{QStringLiteral("http://127.0.0.1/a")};
        QTest::newRow("file address") << QStringLiteral("{\"type\":2,\"url\":\"file:///etc/passwd\"}")
                                      << QStringList();
        QTest::newRow("script address") << QStringLiteral("{\"type\":2,\"url\":\"javascript:alert(1)\"}")
                                        << QStringList();
        QTest::newRow("empty address") << QStringLiteral("{\"type\":2,\"url\":\"\"}") << QStringList();
        QTest::newRow("no address") << QStringLiteral("{\"type\":2}") << QStringList();
        QTest::newRow("other type") << QStringLiteral("{\"type\":3,\"url\":\"%1\"}").arg(https) << QStringList();
        QTest::newRow("no type") << QStringLiteral("{\"url\":\"%1\"}").arg(https) << QStringList();
        QTest::newRow("not JSON") << QStringLiteral("https://www.tessra.cloud/") << QStringList();
    }

    void pageTasks()
    {
        QFETCH(QString, argument);
        QFETCH(QStringList, opened);
        OpenedAddresses browser;
        NetworkServer::getInstance()->setNetworkState(true);
        TaskDialog dialog;
        FakeCefPage::of(dialog.taskView())->callMethod(QStringLiteral("doTasks"), {argument});
        QCOMPARE(browser.urls, opened);
    }

    void addressCarriesNoToken_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }

    // The address is the local templatelabel/task.html under programDir, followed by ?model=, and
    // it holds equip=3&appChannel=11. macCode is present only when signed in, and neither the word
    // "token" nor the token value appears, signed in or not.
    void addressCarriesNoToken()
    {
        QFETCH(bool, signedIn);
        if (!signedIn)
            CloudFixture::signOut();
        const QString url = TaskDialog::getTaskUrl();
        const QString page =
            QDir(QString::fromStdString(platform::ProcessInfo::programDir())).filePath("templatelabel/task.html");
        QVERIFY2(url.startsWith(page + QStringLiteral("?model=")), qPrintable(url));
        QVERIFY(url.contains(QStringLiteral("&equip=3&appChannel=11")));
        QCOMPARE(url.contains(QStringLiteral("macCode=") + CloudFixture::MachineCode), signedIn);
        QVERIFY(!url.contains(QStringLiteral("token"), Qt::CaseInsensitive));
        QVERIFY(!url.contains(QLatin1String(CloudFixture::Token)));
    }

    void pageAsksForTheSession_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("code");
        QTest::newRow("signed in") << true << CloudFixture::Token << CloudFixture::MachineCode;
        QTest::newRow("signed out") << false << QString() << QString();
    }

    // The page gets no events until it calls getTokenCode. Then exactly one TaskViewEvent carries
    // the token and the machine code, both empty when signed out.
    void pageAsksForTheSession()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, token);
        QFETCH(QString, code);
        if (!signedIn)
            CloudFixture::signOut();
        NetworkServer::getInstance()->setNetworkState(true);
        TaskDialog dialog;
        FakeCefPage *page = FakeCefPage::of(dialog.taskView());
        QVERIFY(page->events.isEmpty());
        page->callMethod(QStringLiteral("getTokenCode"), {});
        QCOMPARE(page->events.size(), 1);
        QCOMPARE(page->events.first().second.eventName(), QStringLiteral("TaskViewEvent"));
        const QJsonObject session = sessionSent(*page);
        QCOMPARE(session.value("token").toString(), token);
        QCOMPARE(session.value("code").toString(), code);
    }
};

TESSRA_TEST(TaskDialogTest)
#include "TaskDialogTest.moc"
