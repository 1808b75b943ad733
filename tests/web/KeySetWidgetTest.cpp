/*
 * Tests the shortcut dialog with the fake page installed around each test, so no engine runs. It
 * checks the address the dialog builds, that showing it again reuses one view, and how it switches
 * between its page and the offline page. FakeCefPage::of reads back the addresses each view was
 * asked to load.
 */
#include "FakeCefPage.h"
#include "KeySetView.h"
#include "KeySetWidget.h"
#include "NetworkServer.h"
#include "ProcessInfo.h"
#include "TestRegistry.h"

#include <QStackedWidget>
#include <QTest>

// The shortcut dialog around its page, on the engine-less page.
class KeySetWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { FakeCefPage::install(); }
    void cleanup() { FakeCefPage::uninstall(); }

    void opensThePagesRouteBesideTheProgram()
    {
        const QString expected = QString::fromStdString(platform::ProcessInfo::programDir()) +
                                 "templatelabel/index.html#/quick-key?language=1";
        // With language 1 the address is the program folder plus the quick-key route carrying
        // language=1.
        QCOMPARE(KeySetWidget::pageAddress(1), expected);
        KeySetWidget dialog;
        QVERIFY(dialog.view());
        QCOMPARE(FakeCefPage::of(dialog.view())->urls.size(), 1);
        QVERIFY(FakeCefPage::of(dialog.view())->urls.first().contains("#/quick-key?language="));
    }

    void showingAgainKeepsTheOneView()
    {
        KeySetWidget dialog;
        KeySetView *first = dialog.view();
        dialog.show();
        // Escape hides the dialog; showing it again keeps the same view and loads nothing new, so
        // urls stays at one.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.view(), first);
        QCOMPARE(FakeCefPage::of(first)->urls.size(), 1);
    }

    void aFailedLoadShowsTheOfflinePageAndANetworkReportReloads()
    {
        KeySetWidget dialog;
        FakeCefPage *page = FakeCefPage::of(dialog.view());
        // A failed load puts the stack on index 1. A network report, here false, reloads (the
        // second url) and returns to index 0, and the finished load keeps it there.
        page->failLoading(-2, "failed", "file:///x");
        QCOMPARE(dialog.pages()->currentIndex(), 1);
        emit NetworkServer::getInstance()->networkStateChange(false);
        QCOMPARE(dialog.pages()->currentIndex(), 0);
        QCOMPARE(page->urls.size(), 2);
        page->finishLoading();
        QCOMPARE(dialog.pages()->currentIndex(), 0);
    }
};

TESSRA_TEST(KeySetWidgetTest)
#include "KeySetWidgetTest.moc"
