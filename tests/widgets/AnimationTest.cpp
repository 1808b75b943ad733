/*
 * Tests the busy indicators and the sequence frame, mostly without running an event loop.
 * LoadingAnimation and LoadingAnimationWidget stay hidden with a stopped movie until start.
 * LoadingWidget ties its movie to show and hide. SequenceFrame is stepped by calling changePicture
 * by hand, one call per tick of the interval passed to start, so the six-tick hide can be checked
 * without waiting; only one test waits on the real timer.
 */
#include "LoadingAnimation.h"
#include "LoadingAnimationWidget.h"
#include "LoadingWidget.h"
#include "SequenceFrame.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>

// The busy indicators: hidden and still until started, and the sequence frame
// that hides itself after three seconds of ticks.
class AnimationTest : public QObject
{
    Q_OBJECT

private slots:
    void busyIndicatorsWaitForStart()
    {
        LoadingAnimation window;
        LoadingAnimationWidget panel;
        QVERIFY(window.isHidden());
        QVERIFY(panel.isHidden());
        QCOMPARE(window.movie()->state(), QMovie::NotRunning);
        QCOMPARE(panel.movie()->state(), QMovie::NotRunning);
        QVERIFY(window.movie()->isValid());
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("loadingText"))->text(),
                 QStringLiteral("Loading..."));

        window.start();
        panel.start();
        QVERIFY(window.isVisible());
        QCOMPARE(window.movie()->state(), QMovie::Running);
        QCOMPARE(panel.movie()->state(), QMovie::Running);
        window.stop();
        panel.stop();
        QVERIFY(window.isHidden());
        QCOMPARE(panel.movie()->state(), QMovie::NotRunning);
    }

    void panelShowsItsOwnersTexts()
    {
        LoadingAnimationWidget panel;
        panel.setLoadingText1(QStringLiteral("Searching"));
        panel.setLoadingText2(QStringLiteral("please wait"));
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("loadingTextLabel1"))->text(),
                 QStringLiteral("Searching"));
        QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("loadingTextLabel2"))->text(),
                 QStringLiteral("please wait"));
    }

    void loadingPageRunsItsMovieWhileShown()
    {
        LoadingWidget page;
        QCOMPARE(page.movie()->scaledSize(), QSize(400, 400));
        page.show();
        QCOMPARE(page.movie()->state(), QMovie::Running);
        page.hide();
        QCOMPARE(page.movie()->state(), QMovie::NotRunning);
        page.show();
        page.movie()->setPaused(true);
        page.hide();
        // Hiding a paused movie leaves it paused rather than stopped, and showing the page again
        // brings it back to Running.
        QCOMPARE(page.movie()->state(), QMovie::Paused);
        page.show();
        QCOMPARE(page.movie()->state(), QMovie::Running);
    }

    void sequenceFrameTakesThePicturesShape()
    {
        SequenceFrame frame;
        QCOMPARE(frame.size(), QSize(448, 518));
        QVERIFY(!frame.mask().isEmpty());
        // A mask that differs from the full rectangle means the frame is cut to the shape of its
        // picture, not the whole 448 by 518 box.
        QVERIFY(frame.mask() != QRegion(frame.rect()));
        QCOMPARE(frame.frameNumber(), 1);
        QVERIFY(frame.autoHide());
    }

    void sequenceFrameHidesAfterSixTicksOfHalfASecond()
    {
        SequenceFrame frame;
        frame.setAutoHide(true);
        frame.start(500);
        QList<int> pictures;
        for (int tick = 0; tick < 5; ++tick) {
            frame.changePicture();
            pictures << frame.frameNumber();
        }
        // A fresh frame starts on picture 1 and each tick moves on, wrapping after 3. At 500 ms a
        // tick, the sixth tick reaches the three seconds after which it hides.
        QCOMPARE(pictures, (QList<int>{2, 3, 1, 2, 3}));
        QVERIFY(frame.isVisible());
        frame.changePicture();
        QVERIFY(frame.isHidden());
        QVERIFY(!frame.isRunning());
        // With the number back at 0, the first tick of the next run lands on 1, one step behind a
        // fresh frame, which starts at 1 and ticks to 2.
        QCOMPARE(frame.frameNumber(), 0);
        QCOMPARE(frame.elapsed(), 0);

        // The next run opens on picture 1 and ticks through 1, 2, 3, 1, 2 before
        // the sixth tick hides it.
        frame.start(500);
        pictures.clear();
        for (int tick = 0; tick < 5; ++tick) {
            frame.changePicture();
            pictures << frame.frameNumber();
        }
        QCOMPARE(pictures, (QList<int>{1, 2, 3, 1, 2}));
        frame.changePicture();
        QVERIFY(frame.isHidden());
    }

    void secondStartKeepsTheElapsedTime()
    {
        SequenceFrame frame;
        frame.start(500);
        for (int tick = 0; tick < 3; ++tick)
            frame.changePicture();
        // This second start does not clear the elapsed time. Three ticks before plus two after
        // make five, so the sixth tick in total hides the frame.
        frame.start(500);
        for (int tick = 0; tick < 2; ++tick)
            frame.changePicture();
        QVERIFY(frame.isVisible());
        frame.changePicture();
        QVERIFY(frame.isHidden());
    }

    void withoutAutoHideItKeepsCycling()
    {
        SequenceFrame frame;
        frame.setAutoHide(false);
        frame.start(500);
        for (int tick = 0; tick < 12; ++tick)
            frame.changePicture();
        QVERIFY(frame.isVisible());
        QVERIFY(frame.isRunning());
        // reset hides the frame and turns autoHide back on, its default as checked above.
        frame.reset();
        QVERIFY(frame.isHidden());
        QVERIFY(frame.autoHide());
    }

    void timerHidesTheFrameAfterThreeSeconds()
    {
        SequenceFrame frame;
        QElapsedTimer clock;
        clock.start();
        frame.start(500);
        // Uses the real timer and allows up to 6 s, twice the expected 3 s, so a slow run still
        // passes.
        QTRY_VERIFY_WITH_TIMEOUT(frame.isHidden(), 6000);
        // Six ticks of half a second, each allowed the timer's 5 % slack.
        QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
    }

    void programCloseIsTaken()
    {
        SequenceFrame frame;
        frame.start(500);
        // close returns true, meaning the close was accepted, and the frame ends hidden even
        // though its timer was running.
        QVERIFY(frame.close());
        QVERIFY(frame.isHidden());
    }
};

TESSRA_TEST(AnimationTest)
#include "AnimationTest.moc"
