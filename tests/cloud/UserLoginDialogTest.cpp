/*
 * Tests UserLoginDialog through its stacked widgets, its title bar stylesheet and its signals.
 * init() resets NetworkServer's singleton to offline before every test. The network state at
 * construction picks the first content page, and a later networkStateChange switches it.
 * recordSignIn logs signal order, so a test can require checkVersion before loginSucceedSignal and
 * see whether the dialog was still open. The title tests emit UserLoginDataProc's singleton signal
 * and read the background widget's stylesheet.
 */
#include "UserLoginDialog.h"
#include "LoadingPageForm.h"
#include "LoginView.h"
#include "NetworkServer.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "UserLoginDataProc.h"

#include <QStackedWidget>
#include <QTest>
#include <QAbstractButton>
#include <QPixmap>

namespace {

// The current page of the dialog's QStackedWidget with the given object name. The dialog must
// contain that stack.
int pageOf(UserLoginDialog &dialog, const char *stack)
{
    return dialog.findChild<QStackedWidget *>(QLatin1String(stack))->currentIndex();
}

QString titleLook(UserLoginDialog &dialog)
{
    // The title bar's look is read from the stylesheet of titleBackgroundWidget inside
    // titleWidget.
    return dialog.findChild<TitleWidget *>(QStringLiteral("titleWidget"))
        ->findChild<QWidget *>(QStringLiteral("titleBackgroundWidget"))
        ->styleSheet();
}

// Every signal of the dialog's sign-in news, in the order they came.
QStringList *recordSignIn(UserLoginDialog &dialog)
{
    // The list is on the heap and the dialog's destroyed signal deletes it, so it lives as long as
    // the dialog the lambdas capture. Tests may read it only while the dialog exists.
    auto *order = new QStringList;
    QObject::connect(&dialog, &UserLoginDialog::checkVersion, [order] { order->append("checkVersion"); });
    QObject::connect(&dialog, &UserLoginDialog::loginSucceedSignal, [order, &dialog] {
        // Records visibility at the moment of emission, which tells whether the dialog closed
        // before or after the signal.
        order->append(dialog.isVisible() ? "loginSucceed, open" : "loginSucceed, closed");
    });
    QObject::connect(&dialog, &QObject::destroyed, [order] { delete order; });
    return order;
}

} // namespace

// The sign-in frame: its offline page, the news of a finished sign-in, the
// title bar's looks and the keys that close it.
class UserLoginDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // The network state is process-wide, so every test starts offline whatever the previous test
    // set.
    void init() { NetworkServer::getInstance()->setNetworkState(false); }

    void offlinePageFollowsTheNetwork()
    {
        UserLoginDialog dialog;
        // Constructed offline, the dialog shows the offline and background pages and creates no
        // LoginView at all.
        QCOMPARE(pageOf(dialog, "contentStackedWidget"), int(LoadingPageForm::OfflinePage));
        QCOMPARE(pageOf(dialog, "loadStackedWidget"), int(LoadingPageForm::BackgroundPage));
        QVERIFY(!dialog.findChild<LoginView *>());

        NetworkServer::getInstance()->setNetworkState(true);
        UserLoginDialog online;
        QCOMPARE(pageOf(online, "contentStackedWidget"), int(LoadingPageForm::ContentWidgetPage));
        // A refresh and a repeated online notice keep the content page. Only an offline notice,
        // with the stored state also false, switches it to OfflinePage.
        online.refreshSlot();
        emit NetworkServer::getInstance()->networkStateChange(true);
        QCOMPARE(pageOf(online, "contentStackedWidget"), int(LoadingPageForm::ContentWidgetPage));
        NetworkServer::getInstance()->setNetworkState(false);
        emit NetworkServer::getInstance()->networkStateChange(false);
        QCOMPARE(pageOf(online, "contentStackedWidget"), int(LoadingPageForm::OfflinePage));
    }

    void loadingPageComesAndGoes()
    {
        UserLoginDialog dialog;
        dialog.showLoadingPage();
        QCOMPARE(pageOf(dialog, "loadStackedWidget"), int(LoadingPageForm::LoadingPage));
        dialog.hideLoadingPage();
        QCOMPARE(pageOf(dialog, "loadStackedWidget"), int(LoadingPageForm::BackgroundPage));
    }

    void finishedSignInAsksForTheVersionFirst()
    {
        UserLoginDialog dialog;
        QStringList *order = recordSignIn(dialog);
        dialog.show();
        // closeSlot is the finished sign-in path. It must emit checkVersion, then loginSucceed
        // while the dialog is still open, and leave the dialog hidden.
        dialog.closeSlot();
        QCOMPARE(*order, (QStringList{"checkVersion", "loginSucceed, open"}));
        QVERIFY(!dialog.isVisible());
    }

    void closingWithoutSignInSaysNothing_data()
    {
        // Three ways to leave: the title bar's button, the loading page's button (its page is
        // shown first), and Escape, marked by an empty string.
        QTest::addColumn<QString>("how");
        QTest::newRow("title bar") << QStringLiteral("titleWidget");
        QTest::newRow("loading page") << QStringLiteral("loadingWidget");
        QTest::newRow("escape") << QString();
    }

    void closingWithoutSignInSaysNothing()
    {
        QFETCH(QString, how);
        UserLoginDialog dialog;
        QStringList *order = recordSignIn(dialog);
        dialog.show();
        if (how.isEmpty()) {
            // Pressing A first shows that an ordinary key leaves the dialog open, so only Escape
            // closes it.
            QTest::keyClick(&dialog, Qt::Key_A);
            QVERIFY(dialog.isVisible());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            if (how == QLatin1String("loadingWidget"))
                dialog.showLoadingPage();
            // Clicks the first QAbstractButton found under the named widget.
            auto *button = dialog.findChild<QWidget *>(how)->findChild<QAbstractButton *>();
            QVERIFY(button);
            button->click();
        }
        QVERIFY(!dialog.isVisible());
        // No close without a sign-in may emit checkVersion or loginSucceed.
        QVERIFY(order->isEmpty());
    }

    // Any nonzero status, whether a number or the text "2", gives the white look. Status 0, a map
    // without status, or a value that is not a map keeps the image.
    void titleLooksFollowThePage_data()
    {
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<bool>("white");
        QTest::newRow("status 1") << QVariant(QVariantMap{{"status", 1}}) << true;
        QTest::newRow("status -1") << QVariant(QVariantMap{{"status", -1}}) << true;
        QTest::newRow("status as text") << QVariant(QVariantMap{{"status", "2"}}) << true;
        QTest::newRow("status 0") << QVariant(QVariantMap{{"status", 0}}) << false;
        QTest::newRow("no status") << QVariant(QVariantMap{{"title", "Sign in"}}) << false;
        QTest::newRow("not a map") << QVariant(QStringLiteral("status")) << false;
    }

    void titleLooksFollowThePage()
    {
        QFETCH(QVariant, title);
        QFETCH(bool, white);
        UserLoginDialog dialog;
        const QString image = QLatin1String(UserLoginDialog::TitleBackgroundImage);
        QVERIFY(titleLook(dialog).contains(image));
        // The other look first, so each case shows a change.
        emit UserLoginDataProc::getInstance().loginViewTitleChangeSignal(
            QVariantMap{{"status", white ? 0 : 1}});
        // After the opposite look, this case alone decides the outcome: white means the white
        // background and no image, otherwise the image and no white.
        emit UserLoginDataProc::getInstance().loginViewTitleChangeSignal(title);
        const QString look = titleLook(dialog);
        QCOMPARE(look.contains(QStringLiteral("background: #FFFFFF")), white);
        QCOMPARE(look.contains(image), !white);
    }

    void titleBackgroundIsOurPicture()
    {
        // The image path must load as a pixmap, so the picture really exists.
        QVERIFY(!QPixmap(QLatin1String(UserLoginDialog::TitleBackgroundImage)).isNull());
    }
};

TESSRA_TEST(UserLoginDialogTest)
#include "UserLoginDialogTest.moc"
