/*
 * Exercises BannerPromptWidget against a bare parent window. It covers the banner's placement
 * along the parent's top edge, which notice it keeps when several arrive, the endless leftward
 * scroll of text wider than the parent, and how presses on the close button and on the banner body
 * are handled. The notice helper builds NoticeData from a type, a text and an optional address.
 * The tests use type 2 as a normal notice and type 3 as a system notice, and expect type 0 after
 * closing.
 */
#include "BannerPromptWidget.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

NoticeData notice(int type, const QString &text, const QString &url = QString())
{
    NoticeData data;
    data.type = type;
    data.text = text;
    data.url = url;
    return data;
}

} // namespace

// The notice banner: where it lies, which notice it keeps, how it scrolls.
class BannerPromptWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void liesOverTheParentsTopEdge()
    {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // The frameless window is shown and exposed first, so its geometry is final when the
        // banner reads it.
        window.setGeometry(100, 50, 900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BannerPromptWidget banner(&window);
        banner.placeOverParent();
        // The banner takes the window's top-left corner and its full 900 width, and is 23 high.
        QCOMPARE(banner.geometry(), QRect(100, 50, 900, 23));
    }

    void aSystemNoticeBeatsANormalOne()
    {
        QWidget window;
        window.resize(900, 600);
        BannerPromptWidget banner(&window);
        banner.setNotice(notice(2, "normal"));
        QCOMPARE(banner.textLabel()->text(), QString("normal"));
        // While a normal notice is kept, a second normal one is ignored. A system notice replaces
        // it, but a normal notice cannot replace a system one.
        banner.setNotice(notice(2, "second normal"));
        QCOMPARE(banner.notice().text, QString("normal"));
        banner.setNotice(notice(3, "system"));
        QCOMPARE(banner.textLabel()->text(), QString("system"));
        banner.setNotice(notice(2, "normal again"));
        QCOMPARE(banner.notice().type, 3);
        // Closing clears the kept notice to type 0 and stops the scroll, after which a normal
        // notice is taken again.
        banner.closeSlot();
        QCOMPARE(banner.notice().type, 0);
        QCOMPARE(banner.animation()->state(), QAbstractAnimation::Stopped);
        banner.setNotice(notice(2, "normal again"));
        QCOMPARE(banner.textLabel()->text(), QString("normal again"));
        QVERIFY(banner.isLinkNotice());
    }

    void aLongTextScrollsLeftwards()
    {
        QWidget window;
        window.resize(300, 600);
        BannerPromptWidget banner(&window);
        // 200 wide characters are far wider than the 300-wide parent, and that is what starts the
        // scroll.
        const QString text(200, QChar('W'));
        banner.setNotice(notice(2, text));
        QPropertyAnimation *scroll = banner.animation();
        QCOMPARE(scroll->state(), QAbstractAnimation::Running);
        QCOMPARE(scroll->loopCount(), -1);
        QCOMPARE(scroll->duration(), 20000);
        QCOMPARE(scroll->startValue().toPoint(), QPoint(0, -5));
        QVERIFY(scroll->endValue().toPoint().x() < 0);
        // The end point moves the label left until its right end sits 4 pixels short of the close
        // button, at the right edge of the 300-wide banner.
        QCOMPARE(scroll->endValue().toPoint().x(),
                 300 - banner.textLabel()->width() - banner.closeButton()->width() - 4);
        // The text is shown as text, never as markup.
        QCOMPARE(banner.textLabel()->textFormat(), Qt::PlainText);
    }

    void closeReactsOnPress()
    {
        QWidget window;
        window.resize(900, 600);
        BannerPromptWidget banner(&window);
        banner.setNotice(notice(3, "system", QString()));
        banner.show();
        // The press alone closes the banner; the release arrives only after the banner is already
        // hidden.
        QTest::mousePress(banner.closeButton(), Qt::LeftButton);
        QCOMPARE(banner.notice().type, 0);
        QVERIFY(!banner.isVisible());
        QTest::mouseRelease(banner.closeButton(), Qt::LeftButton);
    }

    void aPressWithoutAddressOpensNothing()
    {
        QWidget window;
        window.resize(900, 600);
        BannerPromptWidget banner(&window);
        banner.setNotice(notice(3, "system", QString()));
        banner.show();
        // Nothing to open: the press is only passed on (a real address would
        // reach the desktop's browser, which a test must not start).
        QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(20, 10));
        // A click on the body with no address keeps the notice and leaves the banner shown.
        QCOMPARE(banner.notice().type, 3);
        QVERIFY(banner.isVisible());
    }
};

TESSRA_TEST(BannerPromptWidgetTest)
#include "BannerPromptWidgetTest.moc"
