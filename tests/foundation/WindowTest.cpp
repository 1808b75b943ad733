/*
 * Exercises window placement, the shortcut dialog, the shared message box and URL opening under
 * QtTest. The message-box tests queue a zero-delay timer before making the blocking showMessage
 * call. The queued action then runs inside the box's own event loop once the box is up, and the
 * value showMessage returns is the answer under test. Several tests reuse singletons
 * (MessageWidget::instance, ModelDialogExecProc::getInstance), so state such as the buttons a
 * previous message showed carries from one test into the next. Expected positions are (screen size
 * minus widget size) / 2 with integer division, measured within the screen rectangle.
 */
#include "KeySetWidget.h"
#include "MessageWidget.h"
#include "ModelDialogExecProc.h"
#include "OpenUrlService.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "WndManager.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// Returned by answerMessage when the action left the box open, so it marks a key or click that
// answered nothing.
constexpr int nothingHappened = -1;

// Shows a message and acts on the box once it is up; a box the action did not
// end is ended with nothingHappened.
int answerMessage(int kind, const std::function<void(MessageWidget *)> &action)
{
    MessageWidget *box = MessageWidget::instance();
    // Queued before showMessage is called, so it fires from inside the event loop that showMessage
    // runs; giving box as the context drops the call if the box is destroyed first.
    QTimer::singleShot(0, box, [box, action] {
        if (!QTest::qWaitForWindowActive(box))
            qWarning("the message box did not become active");
        action(box);
        // Lets a click or key press reach the box and close it before visibility is checked, so a
        // box that did answer is not overwritten with nothingHappened.
        QCoreApplication::processEvents();
        if (box->isVisible())
            box->done(nothingHappened);
    });
    // Blocks until the box is ended, either by the action or by done(nothingHappened) in the
    // timer, and returns that result.
    return box->showMessage("Message text", kind);
}

std::function<void(MessageWidget *)> press(Qt::Key key)
{
    // The key is sent to the box itself, so the box's own key handling picks the button.
    return [key](MessageWidget *box) { QTest::keyClick(box, key); };
}

QStringList shownCaptions(MessageWidget *box)
{
    QStringList captions;
    // Buttons are looked up by the names pushButton1 to pushButton<buttonCount> in that order, so
    // the list keeps button order.
    for (int i = 1; i <= MessageWidget::buttonCount; ++i) {
        auto *button = box->findChild<QPushButton *>(QString("pushButton%1").arg(i));
        // isVisibleTo is used because messageKindsChooseTheirButtons never shows the box; it tells
        // whether the button would be visible once the box is.
        if (button && button->isVisibleTo(box))
            captions << button->text();
    }
    return captions;
}

} // namespace

// Stands in for the desktop handler: after QDesktopServices::setUrlHandler, each URL that reaches
// QDesktopServices for a registered scheme is passed to the open slot.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Must stay a slot, because setUrlHandler invokes it by the name "open".
    void open(const QUrl &url) { opened << url; }
};

class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void centringOnAGivenScreen_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("position");
        // 400x300 on 1920x1080 gives ((1920-400)/2, (1080-300)/2) = (760, 390).
        QTest::newRow("full HD") << QSize(400, 300) << QRect(0, 0, 1920, 1080) << QPoint(760, 390);
        // A window wider than the screen gets a negative x: (1920-2000)/2 = -40.
        QTest::newRow("wider than the screen")
            << QSize(2000, 300) << QRect(0, 0, 1920, 1080) << QPoint(-40, 390);
        // (800-793)/2 = 3.5 truncates to 3, and (600-300)/2 = 150.
        QTest::newRow("odd difference") << QSize(793, 300) << QRect(0, 0, 800, 600) << QPoint(3, 150);
        // The screen starts at x 1920, yet the expected x is (1280-400)/2 = 440 rather than 2360:
        // the window is placed within the rectangle's size without adding the rectangle's top-left
        // corner.
        QTest::newRow("origin not added")
            << QSize(400, 300) << QRect(1920, 0, 1280, 1024) << QPoint(440, 362);
    }

    void centringOnAGivenScreen()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, screen);
        QFETCH(QPoint, position);
        QWidget widget;
        widget.resize(window);
        WndManager::centerOnScreen(&widget, screen);
        QCOMPARE(widget.pos(), position);
    }

    void centringOnThePrimaryScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget widget;
        widget.resize(301, 201);
        // Without a rectangle, the expected position is taken from the primary screen's geometry;
        // the odd size checks truncation against whatever that screen is.
        WndManager::centerOnScreen(&widget);
        QCOMPARE(widget.pos(), QPoint((screen.width() - 301) / 2, (screen.height() - 201) / 2));
        // The test only gets past this call if a null widget is tolerated; nothing is compared
        // afterwards.
        WndManager::centerOnScreen(nullptr);
    }

    void theShortcutDialogIsMadeOnceAndCentredEachTime()
    {
        ModelDialogExecProc &opener = ModelDialogExecProc::getInstance();
        QList<KeySetWidget *> shown;
        QList<QPoint> positions;
        // Each watch() queues one action for the next exec; it has to come before
        // execKeySetWidget, because that call blocks until the dialog is hidden.
        auto watch = [&] {
            QTimer::singleShot(0, [&] {
                KeySetWidget *dialog = opener.keySetWidget();
                shown << dialog;
                positions << dialog->pos();
                QVERIFY(dialog->isModal());
                // Moving the dialog away after recording its position makes the second run prove
                // that each exec centres it again instead of keeping its last spot.
                dialog->move(5, 5);
                // Clicking the title close button ends the modal run, which lets execKeySetWidget
                // return.
                dialog->findChild<QToolButton *>("titleCloseBtn")->click(); // hides it
            });
        };
        watch();
        opener.execKeySetWidget();
        watch();
        opener.execKeySetWidget();
        QCOMPARE(shown.size(), 2);
        // The same pointer both times means the dialog is built once and reused.
        QCOMPARE(shown.at(0), shown.at(1));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint centre((screen.width() - shown.at(0)->width()) / 2,
                            (screen.height() - shown.at(0)->height()) / 2);
        QCOMPARE(positions.at(0), centre);
        QCOMPARE(positions.at(1), centre);
        QCOMPARE(shown.at(0)->findChild<TitleWidget *>("titleWidget")->titleText(), QString("Shortcuts"));
        // Only the tail of the page address is fixed; language=1 comes from the argument to
        // pageAddress.
        QVERIFY(KeySetWidget::pageAddress(1).endsWith("/templatelabel/index.html#/quick-key?language=1"));
    }

    void messageKindsChooseTheirButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        // Each row gives a kind, the title it must show and the captions of its visible buttons in
        // order.
        QTest::newRow("0") << 0 << "Warning" << QStringList({"Confirm"});
        QTest::newRow("3") << 3 << "Warning" << QStringList({"Confirm", "Cancel"});
        QTest::newRow("5") << 5 << "Prompt" << QStringList({"Confirm", "Cancel"});
        QTest::newRow("8") << 8 << "Prompt" << QStringList({"Yes", "No", "Cancel"});
        QTest::newRow("9") << 9 << "Warning" << QStringList({"Delete", "Cancel"});
        QTest::newRow("11") << 11 << "Prompt" << QStringList({"Know", "Cancel"});
        // Kinds outside the listed ones, such as 12 or -1, fall back to kind 0's Warning title and
        // single Confirm button.
        QTest::newRow("12 as 0") << 12 << "Warning" << QStringList({"Confirm"});
        QTest::newRow("-1 as 0") << -1 << "Warning" << QStringList({"Confirm"});
    }

    void messageKindsChooseTheirButtons()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        MessageWidget *box = MessageWidget::instance();
        // Showing kind 8 first makes every button visible, so the second setMessage must also hide
        // the buttons its own kind does not use.
        box->setMessage("text", 8); // a previous message with every button
        box->setMessage("text", kind);
        QCOMPARE(box->findChild<TitleWidget *>("titleWidget")->titleText(), title);
        QCOMPARE(shownCaptions(box), captions);
    }

    void messageKeysAnswerTheShownButtons()
    {
        // Kind 3 shows Confirm and Cancel: Y answers 1 and N answers 2.
        QCOMPARE(answerMessage(3, press(Qt::Key_Y)), 1);
        QCOMPARE(answerMessage(3, press(Qt::Key_N)), 2);
        // C answers a third button that kind 3 does not show, so the box stays open and is ended
        // with nothingHappened; Escape answers 0.
        QCOMPARE(answerMessage(3, press(Qt::Key_C)), nothingHappened);
        QCOMPARE(answerMessage(3, press(Qt::Key_Escape)), 0);
        // Kind 8 shows three buttons, so C answers 3.
        QCOMPARE(answerMessage(8, press(Qt::Key_C)), 3);
        // Kind 0 shows only Confirm, so N must do nothing even though the kind 8 message just
        // before had a second button.
        QCOMPARE(answerMessage(0, press(Qt::Key_N)), nothingHappened); // after a kind 8 message
        QCOMPARE(answerMessage(0, press(Qt::Key_Return)), 1);
        // Closing through the title bar button answers 0, the same as Escape.
        QCOMPARE(answerMessage(
                     5, [](MessageWidget *box) { box->findChild<QToolButton *>("titleCloseBtn")->click(); }),
                 0);
    }

    void theMessageBoxIsCentred()
    {
        QPoint shownAt;
        // The position is read while the box is up; the action answers nothing, so the box is
        // ended with nothingHappened.
        answerMessage(2, [&shownAt](MessageWidget *box) { shownAt = box->pos(); });
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        MessageWidget *box = MessageWidget::instance();
        QCOMPARE(shownAt, QPoint((screen.width() - box->width()) / 2, (screen.height() - box->height()) / 2));
    }

    void onlyWebAddressesAreOpened()
    {
        UrlRecorder recorder;
        // Handlers are also installed for the schemes that must be refused, so a wrongly opened
        // file, javascript or ftp URL would land in recorder.opened and fail the comparison.
        for (const char *scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        OpenUrlService::openUrl(QUrl("file:///etc/passwd"));
        OpenUrlService::openUrl(QUrl("javascript:alert(1)"));
        OpenUrlService::openUrl(QUrl("ftp://example.org/file"));
        // An https URL with an empty host must be refused too.
        OpenUrlService::openUrl(QUrl("https:///no-host"));
        OpenUrlService::openUrl(QUrl("https://www.tessra.example/help"));
        OpenUrlService::openUrl(QUrl("HTTP://example.org/"));
        // The handlers are removed before the comparison, since a failing QCOMPARE returns at once
        // and the local recorder would be destroyed while handlers still point to it.
        for (const char *scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(recorder.opened,
                 QList<QUrl>({QUrl("https://www.tessra.example/help"), QUrl("http://example.org/")}));
    }
};

TESSRA_TEST(WindowTest)
#include "WindowTest.moc"
