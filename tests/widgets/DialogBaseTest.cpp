/*
 * Tests the title bar and the frameless shadow dialog base using synthetic mouse events, signal
 * spies, window grabs and the program log. FramedDialog builds its frame the way a real dialog
 * does, so every ShadowDialog test runs against the same layout, title widget and background. The
 * shadow is applied some time after the dialog is shown, so tests poll with the QTRY macros.
 * Translucency support is a process-wide switch on ShadowSupport, and cleanup resets it to true
 * after each test. Counting the unsupported-shadow message in the log shows whether the deferred
 * shadow step ran when there is no translucency.
 */
#include "ShadowDialog.h"
#include "ShadowSupport.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "WidgetTestSupport.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The smallest dialog built the way every dialog is.
class FramedDialog : public ShadowDialog
{
public:
    // Builds the dialog in the order a real one uses: build the frame, push its contents up with a
    // stretch, make the window frameless, then connect the title bar so that title drags move this
    // dialog. The 482 by 230 size is only the starting size, because the shadow step enlarges the
    // window later.
    FramedDialog()
    {
        setObjectName(QStringLiteral("FramedDialog"));
        Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
        frame.backgroundLayout->addStretch();
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        connectTitleBar(frame.titleWidget);
        resize(482, 230);
    }
    // Looks up the frame's background by object name on each call; the shadow effect check and the
    // frame-position checks go through it.
    QWidget *background() const { return findChild<QWidget *>(QStringLiteral("backGroundWidget")); }
};

// Computes the global position from the local one through the target, so a handler sees the same
// point whichever coordinate it reads.
QMouseEvent mouseEvent(QEvent::Type type, QWidget *target, QPoint position, Qt::MouseButton button,
                       Qt::MouseButtons buttons)
{
    return QMouseEvent(type, position, target->mapToGlobal(position), button, buttons, Qt::NoModifier);
}

} // namespace

// Dragging and closing through the title bar, and its style setters.
class TitleWidgetTest : public QObject
{
    Q_OBJECT

    void send(TitleWidget &title, QEvent::Type type, QPoint position, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        // sendEvent delivers the event synchronously, so the spy count can be checked right after
        // the call.
        QMouseEvent event = mouseEvent(type, &title, position, button, buttons);
        QApplication::sendEvent(&title, &event);
    }

private slots:
    void leftDragReportsTheNewCorner()
    {
        TitleWidget title;
        title.show();
        QSignalSpy moves(&title, &TitleWidget::titleMoveSignal);
        send(title, QEvent::MouseButtonPress, QPoint(30, 10), Qt::LeftButton, Qt::LeftButton);
        send(title, QEvent::MouseMove, QPoint(50, 25), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(moves.count(), 1);
        // The signal carries the global cursor position minus the press offset. If the title's
        // origin is at global (100, 100), the move lands at (150, 125) and the reported corner is
        // (120, 115), which keeps the grip point under the cursor.
        QCOMPARE(moves.at(0).at(0).toPoint(), title.mapToGlobal(QPoint(50, 25)) - QPoint(30, 10));
    }

    void rightButtonDoesNotDrag()
    {
        TitleWidget title;
        title.show();
        QSignalSpy moves(&title, &TitleWidget::titleMoveSignal);
        send(title, QEvent::MouseButtonPress, QPoint(30, 10), Qt::RightButton, Qt::RightButton);
        send(title, QEvent::MouseMove, QPoint(50, 25), Qt::NoButton, Qt::RightButton);
        QCOMPARE(moves.count(), 0);
    }

    void anyReleaseEndsTheDrag()
    {
        TitleWidget title;
        title.show();
        QSignalSpy moves(&title, &TitleWidget::titleMoveSignal);
        send(title, QEvent::MouseButtonPress, QPoint(30, 10), Qt::LeftButton, Qt::LeftButton);
        send(title, QEvent::MouseMove, QPoint(40, 10), Qt::NoButton, Qt::LeftButton);
        // A release of any button ends the drag, here the right one while the left is still held,
        // so the later move adds no second signal.
        send(title, QEvent::MouseButtonRelease, QPoint(40, 10), Qt::RightButton, Qt::LeftButton);
        send(title, QEvent::MouseMove, QPoint(60, 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(moves.count(), 1);
    }

    void closeButtonEmitsOncePerClick()
    {
        TitleWidget title;
        title.show();
        QSignalSpy closes(&title, &TitleWidget::onCloseBtnClickedSignal);
        auto *close = title.findChild<QToolButton *>(QStringLiteral("titleCloseBtn"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(closes.count(), 1);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(closes.count(), 2);
    }

    void formCarriesItsNamesAndSizes()
    {
        TitleWidget title;
        QCOMPARE(title.objectName(), QStringLiteral("TitleWidget"));
        for (const char *name : {"titleBackgroundWidget", "titlecontentWidget"})
            QVERIFY2(title.findChild<QWidget *>(QLatin1String(name)), name);
        auto *close = title.findChild<QToolButton *>(QStringLiteral("titleCloseBtn"));
        QCOMPARE(close->size(), QSize(24, 24));
        QCOMPARE(close->iconSize(), QSize(13, 12));
        auto *name = title.findChild<QLabel *>(QStringLiteral("titleName"));
        QCOMPARE(name->minimumHeight(), 22);
        // The setter writes straight into the titleName label.
        title.setTitleText(QStringLiteral("Option"));
        QCOMPARE(name->text(), QStringLiteral("Option"));
    }

    void backgroundSettersStyleOnlyTheBackground()
    {
        TitleWidget title;
        auto *background = title.findChild<QWidget *>(QStringLiteral("titleBackgroundWidget"));
        // The setter wraps the given text in a selector scoped to the background child, and leaves
        // the label and the close button unstyled.
        title.setBackgroundStyle(QStringLiteral("background: #FFFFFF; "));
        QCOMPARE(background->styleSheet(),
                 QStringLiteral("TitleWidget #titleBackgroundWidget{background: #FFFFFF; }"));
        QCOMPARE(title.findChild<QLabel *>(QStringLiteral("titleName"))->styleSheet(), QString());
        QCOMPARE(title.findChild<QToolButton *>(QStringLiteral("titleCloseBtn"))->styleSheet(), QString());
        // The image setter replaces the earlier style instead of appending to it, and forces
        // square corners.
        title.setBackgroundImage(QStringLiteral(":/a.png"));
        QCOMPARE(background->styleSheet(),
                 QStringLiteral(
                     "TitleWidget #titleBackgroundWidget{background-image:url(:/a.png);border-radius:0px;}"));
    }
};

TESSRA_TEST(TitleWidgetTest)

// The frameless dialog base and its shadow in a transparent margin.
class ShadowDialogTest : public QObject
{
    Q_OBJECT

    static int shadowLines() { return int(programLog().count("Shadows are not supported.")); }

private slots:
    // Every dialog in the process shares the translucency setting, so it is restored after each
    // test whatever value that test set.
    void cleanup() { ShadowSupport::instance().setTranslucentWindows(true); }

    void shadowSurroundsTheFrameOnceTheStepRuns()
    {
        // This must be switched on before the dialog is built, because the translucent attribute
        // is checked right after construction.
        ShadowSupport::instance().setTranslucentWindows(true);
        FramedDialog dialog;
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
        dialog.move(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint frameCorner = dialog.background()->mapToGlobal(QPoint(0, 0));
        const QSize before = dialog.size();
        // The shadow arrives some time after show, so this check polls until it appears.
        QTRY_VERIFY(dialog.hasShadow());

        // The margin grows from its 1-pixel base by ShadowWidth on every side, and the window
        // grows by twice ShadowWidth in each direction. The frame's global corner does not move,
        // so the window itself shifts up and left by ShadowWidth.
        const int margin = ShadowDialog::ShadowWidth + 1;
        QCOMPARE(dialog.layout()->contentsMargins(), QMargins(margin, margin, margin, margin));
        QCOMPARE(dialog.size(), before + QSize(2 * ShadowDialog::ShadowWidth, 2 * ShadowDialog::ShadowWidth));
        QCOMPARE(dialog.background()->mapToGlobal(QPoint(0, 0)), frameCorner);
        QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(dialog.background()->graphicsEffect()));
    }

    void translucentDialogDrawsItsFrameInsideTheShadow()
    {
        ShadowSupport::instance().setTranslucentWindows(true);
        FramedDialog dialog;
        dialog.setStyleSheet(QStringLiteral("ShadowDialog{background:#FFFFFF;border:1px solid #EBEBEB;}"
                                            "ShadowDialog #backGroundWidget{background:#FFFFFF;}"));
        dialog.show();
        QTRY_VERIFY(dialog.hasShadow());
        const QImage image = dialog.grab().toImage();
        const int edge = ShadowDialog::ShadowWidth;
        const int middle = image.height() / 2;
        // The frame line, with the shade laid over it.
        const QRgb line = image.pixel(edge, middle);
        // At x = ShadowWidth sits the 1-pixel #EBEBEB border with the shade over it. It must be
        // fully opaque and no lighter than the border's own grey.
        QCOMPARE(qAlpha(line), 255);
        QVERIFY2(qGray(line) <= 0xEB && qGray(line) > 0x90, qPrintable(QString::number(qGray(line))));
        // Ten pixels further in lies the plain white background.
        QCOMPARE(QColor(image.pixel(edge + 10, middle)), QColor(Qt::white));
        // Shade fades out in the margin, down to nothing at the window's corner.
        const int shade = qAlpha(image.pixel(edge - 3, middle));
        // Three pixels into the margin the shade is partly transparent, and at the window's corner
        // it is fully transparent.
        QVERIFY2(shade > 0 && shade < 255, qPrintable(QString::number(shade)));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    void nullHandleChangesNothingAndLogsNothing()
    {
        FramedDialog dialog;
        const int lines = shadowLines();
        // A zero window id leaves the margin at its 1-pixel base and writes nothing to the log.
        dialog.setWindowId(0);
        QVERIFY(!dialog.hasShadow());
        QCOMPARE(dialog.layout()->contentsMargins(), QMargins(1, 1, 1, 1));
        QCOMPARE(shadowLines(), lines);
    }

    void withoutTranslucentWindowsEachDialogLogsOnce()
    {
        ShadowSupport::instance().setTranslucentWindows(false);
        const int lines = shadowLines();
        FramedDialog first, second;
        QVERIFY(!first.testAttribute(Qt::WA_TranslucentBackground));
        // Each of the two dialogs logs the unsupported-shadow line once. The extra 30 ms wait
        // shows that neither step repeats.
        QTRY_COMPARE(shadowLines(), lines + 2);
        QTest::qWait(30);
        QCOMPARE(shadowLines(), lines + 2);
        QVERIFY(!first.hasShadow());
        QCOMPARE(first.layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    }

    void dialogDestroyedFirstDropsItsStep()
    {
        ShadowSupport::instance().setTranslucentWindows(false);
        const int lines = shadowLines();
        // The dialog is deleted before its deferred shadow step can run. With translucency off
        // that step would log a line, so an unchanged count after 40 ms shows the step went away
        // with the dialog.
        delete new FramedDialog;
        QTest::qWait(40);
        QCOMPARE(shadowLines(), lines);
    }

    void draggedTitleKeepsItsPointUnderTheCursor()
    {
        ShadowSupport::instance().setTranslucentWindows(true);
        FramedDialog dialog;
        dialog.move(300, 200);
        dialog.show();
        QTRY_VERIFY(dialog.hasShadow());
        auto *title = dialog.findChild<TitleWidget *>(QStringLiteral("titleWidget"));
        const QPoint grip(100, 20);
        const QPoint before = title->mapToGlobal(grip);
        QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, title, grip, Qt::LeftButton, Qt::LeftButton);
        QApplication::sendEvent(title, &press);
        // The move's global position is the target and its local position is derived from it. The
        // assertion checks that the dialog followed the full 40 by 30 offset even though a shadow
        // margin was added around the frame.
        const QPoint target = before + QPoint(40, 30);
        QMouseEvent move(QEvent::MouseMove, title->mapFromGlobal(target), target, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QCOMPARE(title->mapToGlobal(grip), target);
    }
};

TESSRA_TEST(ShadowDialogTest)
#include "DialogBaseTest.moc"
