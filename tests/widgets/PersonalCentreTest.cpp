#include "IOManager.h"
#include "ModifyInfoDialog.h"
#include "ModifyinfoView.h"
#include "NetworkServer.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// Stands in for the embedded browser: records what the dialog asks of the page.
class FakePageView : public ModifyinfoView
{
public:
    FakePageView(const QString &url, QWidget *parent) : ModifyinfoView(parent), urls{url} {}
    void navigateToUrl(const QString &url) override { urls.append(url); }
    void browserReload() override { ++reloads; }
    void broadcastEvent(const QString &eventName) override { events.append(eventName); }

    QStringList urls;
    QStringList events;
    int reloads = 0;
};

} // namespace

// The personal centre's pages, its page address and its page view's notices.
class PersonalCentreTest : public QObject
{
    Q_OBJECT

    static int loadPage(ModifyInfoDialog &dialog)
    {
        return dialog.findChild<QStackedWidget *>(QStringLiteral("loadStackedWidget"))->currentIndex();
    }
    static int contentPage(ModifyInfoDialog &dialog)
    {
        return dialog.findChild<QStackedWidget *>(QStringLiteral("contentStackedWidget"))->currentIndex();
    }
    static FakePageView *view(ModifyInfoDialog &dialog)
    {
        return static_cast<FakePageView *>(dialog.pageView());
    }

    static void setNetwork(bool available)
    {
        NetworkServer::getInstance()->setNetworkState(available);
        emit NetworkServer::getInstance()->networkStateChange(available);
    }

    static void configurePage(const QByteArray &address)
    {
        writeProgramFile(QStringLiteral("SystemConfig.dll"),
                         "[pageurl]\r\nmodifypersonal=" + address + "\r\n");
        QVERIFY(freshContext());
    }

private slots:
    void initTestCase()
    {
        ModifyinfoView::setCreator(
            [](const QString &url, QWidget *parent) { return new FakePageView(url, parent); });
    }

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
        QVERIFY(view(dialog)->urls.first().startsWith(QStringLiteral("https://pages.example/center?model=")));
        QCOMPARE(view(dialog)->parentWidget()->objectName(), QStringLiteral("contentWidget"));
    }

    void loadedPageComesToTheFront()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        QCOMPARE(loadPage(dialog), 1);
        QSignalSpy loaded(&dialog, &ModifyInfoDialog::loadFinishSignal);
        emit view(dialog)->loadFinishSignal();
        QCOMPARE(loadPage(dialog), 0);
        QCOMPARE(loaded.count(), 1);
    }

    void reloadNavigatesTheExistingView()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        FakePageView *page = view(dialog);
        emit page->loadFinishSignal();
        dialog.refreshSlot();
        QCOMPARE(view(dialog), page);
        QCOMPARE(page->urls.size(), 2);
        QCOMPARE(page->events, QStringList{QStringLiteral("pageReload")});
        QCOMPARE(loadPage(dialog), 1);
        setNetwork(false);
        QCOMPARE(contentPage(dialog), 1);
    }

    void pageAndLoadingPageCloseTheDialog()
    {
        NetworkServer::getInstance()->setNetworkState(true);
        ModifyInfoDialog dialog;
        dialog.show();
        emit view(dialog)->closeSignal();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
    }

    void addressGetsTheCommonQuery_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QString>("start");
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

    void accountTokenAndMachineCodeGoAlong()
    {
        UserInfo account;
        account.token = QStringLiteral("to ken+1");
        account.maccode = QStringLiteral("M-42");
        IOManager::instance()->saveUserInfo(account);
        const QString url = ModifyInfoDialog::getModifyInfoUrl();
        IOManager::instance()->saveUserInfo(UserInfo());
        QVERIFY2(url.endsWith(QStringLiteral("&appChannel=11&macCode=M-42&token=to%20ken%2B1")),
                 qPrintable(url));
        QVERIFY(url.contains(QStringLiteral("&language=")));
        QVERIFY(!url.contains(QStringLiteral("reqTime")));
    }

    void withoutContextTheAddressIsEmpty()
    {
        AppContextLoader::instance()->unload();
        QCOMPARE(ModifyInfoDialog::getModifyInfoUrl(), QString());
    }

    void emptyAddressIsLoggedAndStaysEmpty()
    {
        configurePage("");
        const int before = int(programLog().count("url.isEmpty()"));
        QCOMPARE(ModifyInfoDialog::getModifyInfoUrl(), QString());
        QCOMPARE(int(programLog().count("url.isEmpty()")), before + 1);
    }
};

TESSRA_TEST(PersonalCentreTest)
#include "PersonalCentreTest.moc"
