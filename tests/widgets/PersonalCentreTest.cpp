/*
 * Drives the personal-centre dialog through a fake browser page and checks what it shows. Each
 * test sets the network state and the configured page address, builds a ModifyInfoDialog, then
 * reads three things: the current index of its two stacked widgets, the addresses the fake page
 * was told to load, and the events it received. init resets the network to down and writes a page
 * address before every test, so a test that needs the network up must set it before or after
 * building the dialog. The address comes from the static getModifyInfoUrl, which carries the
 * machine code but never the token. The token reaches the page only through a bridge event.
 */
#include "IOManager.h"
#include "ModifyInfoDialog.h"
#include "FakeCefPage.h"
#include "ModifyinfoView.h"
#include "NetworkServer.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStackedWidget>


// The personal centre's pages, its page address and its page view's notices.
class PersonalCentreTest : public QObject
{
    Q_OBJECT

    static int loadPage(ModifyInfoDialog &dialog)
    {
        // The tests read index 1 of this stack as the loading page still in front, and index 0 as
        // the page once loading has finished.
        return dialog.findChild<QStackedWidget *>(QStringLiteral("loadStackedWidget"))->currentIndex();
    }
    static int contentPage(ModifyInfoDialog &dialog)
    {
        // The tests read index 0 as the page content and index 1 as the offline page.
        return dialog.findChild<QStackedWidget *>(QStringLiteral("contentStackedWidget"))->currentIndex();
    }
    static ModifyinfoView *view(ModifyInfoDialog &dialog) { return dialog.pageView(); }
    // The view exists only once the network is up; before that pageView() is null, so this is
    // called only after the dialog has loaded.
    static FakeCefPage *page(ModifyInfoDialog &dialog) { return FakeCefPage::of(dialog.pageView()); }

    // The emitted change is what a dialog that already exists reacts to. Tests that build the
    // dialog afterwards only set the state, and the dialog picks that up when it is constructed.
    static void setNetwork(bool available)
    {
        NetworkServer::getInstance()->setNetworkState(available);
        emit NetworkServer::getInstance()->networkStateChange(available);
    }

    // Writes the address under the pageurl section and requires the context to reload so that
    // getModifyInfoUrl sees it. A QVERIFY inside a helper returns only from the helper, so a
    // failed reload records a failure while the calling test carries on.
    static void configurePage(const QByteArray &address)
    {
        writeProgramFile(QStringLiteral("SystemConfig.dll"),
                         "[pageurl]\r\nmodifypersonal=" + address + "\r\n");
        QVERIFY(freshContext());
    }

private slots:
    void initTestCase() { FakeCefPage::install(); }
    void cleanupTestCase() { FakeCefPage::uninstall(); }

    // Every test starts offline and with the same address, so one test's network state or empty
    // address does not leak into the next.
    void init()
    {
        NetworkServer::getInstance()->setNetworkState(false);
        configurePage("https://pages.example/center");
    }

    void opensOnTheOfflinePageWhileTheNetworkIsDown()
    {
        ModifyInfoDialog dialog;
        QCOMPARE(contentPage(dialog), 1);
        QCOMPARE(loadPage(dialog), 0);
        QVERIFY(!dialog.pageView());
    }

    void networkComingUpLoadsThePageBehindTheLoadingPage()
    {
        ModifyInfoDialog dialog;
        setNetwork(true);
        QCOMPARE(loadPage(dialog), 1);
        QCOMPARE(contentPage(dialog), 0);
        QVERIFY(view(dialog));
        // The fake page records each address it is told to load; the first is the one the new view
        // opened with.
        QVERIFY(page(dialog)->urls.first().startsWith(QStringLiteral("https://pages.example/center?model=")));
        QCOMPARE(view(dialog)->parentWidget()->objectName(), QStringLiteral("contentWidget"));
    }

    void loadedPageComesToTheFront()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        QCOMPARE(loadPage(dialog), 1);
        QSignalSpy loaded(&dialog, &ModifyInfoDialog::loadFinishSignal);
        page(dialog)->finishLoading();
        QCOMPARE(loadPage(dialog), 0);
        QCOMPARE(loaded.count(), 1);
    }

    void reloadNavigatesTheExistingView()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        ModifyinfoView *shown = view(dialog);
        FakeCefPage *fake = page(dialog);
        fake->finishLoading();
        // Reloading keeps the same view and records a second address and one pageReload event. It
        // also puts the loading page back in front until the next finish.
        dialog.refreshSlot();
        QCOMPARE(view(dialog), shown);
        QCOMPARE(fake->urls.size(), 2);
        QCOMPARE(fake->events.size(), 1);
        QCOMPARE(fake->events.at(0).first, QStringLiteral("pageReload"));
        QCOMPARE(loadPage(dialog), 1);
        // Going offline after a reload still switches the content stack to the offline page.
        setNetwork(false);
        QCOMPARE(contentPage(dialog), 1);
    }

    void pageAndLoadingPageCloseTheDialog()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        dialog.show();
        // The view's close signal only hides the dialog. WA_DeleteOnClose stays off, because
        // closing would otherwise delete a dialog that lives on the stack.
        emit view(dialog)->closeSignal();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
    }

    void addressGetsTheCommonQuery_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QString>("start");
        // With no query the common parameters start with "?model=". When the address already holds
        // "?a=1", they follow it after "&".
        QTest::newRow("no query yet") << QByteArray("https://pages.example/center")
                                      << QStringLiteral("https://pages.example/center?model=");
        QTest::newRow("with a query") << QByteArray("https://pages.example/center?a=1")
                                      << QStringLiteral("https://pages.example/center?a=1&model=");
    }

    void addressGetsTheCommonQuery()
    {
        QFETCH(QByteArray, address);
        QFETCH(QString, start);
        configurePage(address);
        const QString url = ModifyInfoDialog::getModifyInfoUrl();
        QVERIFY2(url.startsWith(start), qPrintable(url));
        QVERIFY(url.contains(QStringLiteral("&equip=3&appChannel=11")));
        QVERIFY(!url.contains(QStringLiteral("token=")));
    }

    void machineCodeGoesAlongButNeverTheToken()
    {
        UserInfo account;
        // The token holds a space and a plus, so any raw or encoded copy of it, even the fragment
        // "ken", would show up in the address.
        account.token = QStringLiteral("to ken+1");
        account.maccode = QStringLiteral("M-42");
        IOManager::instance()->saveUserInfo(account);
        const QString url = ModifyInfoDialog::getModifyInfoUrl();
        // The stored account is cleared before the checks, because a failing QVERIFY returns at
        // once and would otherwise leave the account for later tests.
        IOManager::instance()->saveUserInfo(UserInfo());
        QVERIFY2(url.endsWith(QStringLiteral("&appChannel=11&macCode=M-42")), qPrintable(url));
        QVERIFY(url.contains(QStringLiteral("&language=")));
        QVERIFY(!url.contains(QStringLiteral("reqTime")));
        QVERIFY(!url.contains(QStringLiteral("token"), Qt::CaseInsensitive));
        QVERIFY(!url.contains(QStringLiteral("ken")));
    }

    // The page asks for the session over the bridge instead.
    void pageAsksForTheSession()
    {
        UserInfo account;
        account.token = QStringLiteral("to ken+1");
        account.maccode = QStringLiteral("M-42");
        IOManager::instance()->saveUserInfo(account);
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        FakeCefPage *fake = page(dialog);
        QVERIFY(!fake->urls.first().contains(QStringLiteral("ken")));
        // The page's getTokenCode call must be answered with exactly one setTokenCode event. Its
        // property holds a JSON object with the token and the machine code.
        fake->callMethod(QStringLiteral("getTokenCode"), {});
        IOManager::instance()->saveUserInfo(UserInfo());
        QCOMPARE(fake->events.size(), 1);
        QCOMPARE(fake->events.first().first, QStringLiteral("setTokenCode"));
        QCOMPARE(fake->events.first().second.eventName(), QStringLiteral("ModifyinfoViewEvent"));
        const QJsonObject session =
            QJsonDocument::fromJson(fake->events.first().second.properties().value("setTokenCode").toByteArray())
                .object();
        QCOMPARE(session.value("token").toString(), account.token);
        QCOMPARE(session.value("code").toString(), account.maccode);
    }

    void withoutContextTheAddressIsEmpty()
    {
        // With no loaded context there is no configured address, and the result is an empty
        // string.
        AppContextLoader::instance()->unload();
        QCOMPARE(ModifyInfoDialog::getModifyInfoUrl(), QString());
    }

    void emptyAddressIsLoggedAndStaysEmpty()
    {
        configurePage("");
        // The log builds up across tests, so earlier entries are counted first; each call with an
        // empty address must add exactly one entry.
        const int before = int(programLog().count("url.isEmpty()"));
        QCOMPARE(ModifyInfoDialog::getModifyInfoUrl(), QString());
        QCOMPARE(int(programLog().count("url.isEmpty()")), before + 1);
    }
};

TESSRA_TEST(PersonalCentreTest)
#include "PersonalCentreTest.moc"
