// The host window shows and draws its first frame before the home page's
// view is made (the engine's start would keep it from showing): the page
// factory notes what the window had been through when it is asked.
#include "FakeCefPage.h"
#include "HostWidget.h"
#include "LabelManager.h"
#include "LabelManagerView.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace {

// Paint events that reached the widgets of one window.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    QWidget *m_window;
    int m_paints = 0;
};

struct PageMade
{
    int pages = 0;
    bool windowVisible = false;
    int paintsBefore = 0;
};

} // namespace

class StartupOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { FakeCefPage::uninstall(); }

    void homePageComesAfterTheFirstFrame()
    {
        HostWidget host;
        PaintCounter counter(&host);
        PageMade made;
        QCefView::setPageFactory([&](QCefView *view) -> std::unique_ptr<QCefPage> {
            ++made.pages;
            made.windowVisible = host.isVisible();
            made.paintsBefore = counter.paints();
            return std::make_unique<FakeCefPage>(view);
        });
        // Building the window makes no page.
        QCoreApplication::processEvents();
        QVERIFY(!host.labelManager()->hasPage());
        QCOMPARE(made.pages, 0);

        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(host.labelManager()->hasPage());
        QCOMPARE(made.pages, 1);
        QVERIFY(made.windowVisible);
        QVERIFY(made.paintsBefore > 0);
        // The page is the view's, shown where the home page lies.
        QTRY_VERIFY(host.labelManager()->view()->isVisibleTo(host.labelManager()));
        QCOMPARE(made.pages, 1);
    }

    // Whoever asks for the view before the window was drawn gets it made then.
    void askingForTheViewMakesIt()
    {
        HostWidget host;
        int pages = 0;
        QCefView::setPageFactory([&](QCefView *view) -> std::unique_ptr<QCefPage> {
            ++pages;
            return std::make_unique<FakeCefPage>(view);
        });
        QVERIFY(!host.labelManager()->hasPage());
        QVERIFY(host.labelManager()->view());
        QVERIFY(host.labelManager()->hasPage());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(50);
        QCOMPARE(pages, 1);
    }
};

TESSRA_TEST(StartupOrderTest)
#include "StartupOrderTest.moc"
