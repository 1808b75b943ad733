/*
 * Tests the small widgets by sending events straight to them and reading back child labels, style
 * sheets and signals found by object name. sendMouse and sendEnterLeave bypass the window system,
 * so a widget sees exactly the event that was built, with no mouse grab or hover tracking. The
 * focus tests instead show a real window and wait until it is active, because focus only moves
 * within an active window. Four test classes cover the buttons and edits, the tab face and
 * splitter, the placeholder pages, and labels sized with LabelFit.
 */
#include "AirBubblesButton.h"
#include "ButtonWidget.h"
#include "EmptyDataWidget.h"
#include "LabelFit.h"
#include "MySearchBar.h"
#include "NullProWidget.h"
#include "OfflineWidget.h"
#include "Splitter.h"
#include "SplitterHandle.h"
#include "TabButtonWidget.h"
#include "TestRegistry.h"
#include "VCustomButton.h"
#include "VLineEdit.h"
#include "WidgetTestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds one mouse event at a position in target's coordinates. A release carries no held buttons,
// as a real release does, while a press holds the button it names; a left release at (10,10)
// reports button Left with buttons NoButton.
void sendMouse(QWidget *target, QEvent::Type type, QPoint position, Qt::MouseButton button)
{
    QMouseEvent event(type, position, target->mapToGlobal(position), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Sends a bare Enter or Leave, so hover styling can be checked without moving a real cursor.
void sendEnterLeave(QWidget *target, bool enter)
{
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(target, &event);
}

} // namespace

// The small buttons and edits.
class ButtonsTest : public QObject
{
    Q_OBJECT

    static QString body(VCustomButton &button)
    {
        // The box button's look lives in the style sheet of its backgroundWidget child, so tests
        // compare that text exactly.
        return button.findChild<QWidget *>(QStringLiteral("backgroundWidget"))->styleSheet();
    }

    // The resting grey border and the blue border shown when pressed, hovered or in some states.
    // Each must match the widget's sheet character for character.
    const QString grey = QStringLiteral("#backgroundWidget{background: #FFFFFF;border: 1px solid #C8C8C8;}");
    const QString blue = QStringLiteral("#backgroundWidget{background: #FFFFFF;border: 1px solid #398DEE;}");

private slots:
    void helpButtonReportsEveryRelease()
    {
        ButtonWidget button;
        button.setText(QStringLiteral("Help"));
        QSignalSpy clicks(&button, &ButtonWidget::clicked);
        // A right-button release and one far outside the button both count: the help button
        // reports every release, whatever the button or position, with no press before it.
        sendMouse(&button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
        sendMouse(&button, QEvent::MouseButtonRelease, QPoint(500, 500), Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(button.findChild<QLabel *>(QStringLiteral("textLabel"))->text(), QStringLiteral("Help"));
    }

    void helpButtonTurnsBlueUnderTheMouse()
    {
        ButtonWidget button;
        // The icon and the text colour both change inside the button's own style sheet, so the
        // test checks for substrings of it.
        QVERIFY(button.styleSheet().contains(QStringLiteral("question.png")));
        sendEnterLeave(&button, true);
        QVERIFY(button.styleSheet().contains(QStringLiteral("question_hover.png")));
        QVERIFY(button.styleSheet().contains(QStringLiteral("color: #00599C")));
        sendEnterLeave(&button, false);
        QVERIFY(button.styleSheet().contains(QStringLiteral("color: #424C55")));
    }

    void boxButtonClicksOnlyOnAReleaseInside()
    {
        VCustomButton button;
        button.resize(210, 38);
        QSignalSpy clicks(&button, &VCustomButton::clicked);
        sendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(body(button), blue);
        // A release at x=300 lies outside the 210 by 38 button, so there is no click.
        sendMouse(&button, QEvent::MouseButtonRelease, QPoint(300, 10), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        // That outside release also ended the press, so this release inside still gives no click;
        // only a press followed by a release inside counts.
        sendMouse(&button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        sendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        sendMouse(&button, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void boxButtonBorderFollowsItsState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("blueAtRest");
        QTest::addColumn<bool>("blueAfterLeaving");
        // States 1 to 3 are blue at rest. Hover always turns the border blue, and only state 3
        // stays blue after the mouse leaves; state 0 behaves like the default grey box.
        QTest::newRow("0") << 0 << false << false;
        QTest::newRow("1") << 1 << true << false;
        QTest::newRow("2") << 2 << true << false;
        QTest::newRow("3") << 3 << true << true;
    }

    void boxButtonBorderFollowsItsState()
    {
        QFETCH(int, state);
        QFETCH(bool, blueAtRest);
        QFETCH(bool, blueAfterLeaving);
        VCustomButton button;
        QCOMPARE(body(button), grey);
        button.setState(state);
        QCOMPARE(button.getState(), state);
        QCOMPARE(body(button), blueAtRest ? blue : grey);
        sendEnterLeave(&button, true);
        QCOMPARE(body(button), blue);
        sendEnterLeave(&button, false);
        QCOMPARE(body(button), blueAfterLeaving ? blue : grey);
    }

    void boxButtonOfAnotherStateHasNoBoxOfItsOwn()
    {
        VCustomButton button;
        // State 7, outside the table above, gets an empty rule that is neither grey nor blue.
        button.setState(7);
        QCOMPARE(body(button), QStringLiteral("#backgroundWidget{}"));
    }

    void boxButtonPictureSize()
    {
        QPixmap picture(30, 16);
        picture.fill(Qt::red);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("p.png"));
        QVERIFY(picture.save(path));
        VCustomButton button;
        auto *icon = button.findChild<QLabel *>(QStringLiteral("iconLabel"));
        QVERIFY(icon->isHidden());
        // With 0 by 0 the label takes the picture's own 30 by 16. With 0 by 20 it takes exactly 0
        // by 20, with no width derived from the picture.
        button.setIcon(path, QSize(0, 0));
        QVERIFY(!icon->isHidden());
        QCOMPARE(icon->minimumSize(), QSize(30, 16));
        button.setIcon(path, QSize(0, 20));
        QCOMPARE(icon->minimumSize(), QSize(0, 20));
        button.setText(QStringLiteral("PNG"));
        QCOMPARE(button.text(), QStringLiteral("PNG"));
    }

    void bubbleButtonIsCheckedByAPressAndStaysChecked()
    {
        AirBubblesButton bubble;
        bubble.resize(100, 36);
        bubble.setBubbleText(QStringLiteral("Mine"));
        bubble.setValue(3);
        QVERIFY(bubble.isCheckable());
        // The press alone checks the button. It stays checked after release, and a further click
        // neither unchecks it nor emits clicked.
        QTest::mousePress(&bubble, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        QVERIFY(bubble.isChecked());
        QTest::mouseRelease(&bubble, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        QVERIFY(bubble.isChecked());
        QSignalSpy clicks(&bubble, &QAbstractButton::clicked);
        QTest::mouseClick(&bubble, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        QVERIFY(bubble.isChecked());
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(bubble.value(), 3);
        const QImage checked = bubble.grab().toImage();
        // Pixel (5,15), near the left edge, must show the checked colour.
        QCOMPARE(QColor(checked.pixel(5, 15)), QColor(QStringLiteral("#3f95e5")));
    }

    void searchBarReportsItsTextOnClickAndReturn()
    {
        MySearchBar bar;
        QSignalSpy searches(&bar, &MySearchBar::onSearchBarClickedSignal);
        auto *edit = bar.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        edit->setText(QStringLiteral("labels"));
        // One click on the button plus Return and keypad Enter in the edit make three searches,
        // each carrying the edit's text.
        QTest::mouseClick(bar.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        QCOMPARE(searches.count(), 3);
        QCOMPARE(searches.at(1).at(0).toString(), QStringLiteral("labels"));
        bar.setFirstText(QStringLiteral("40"));
        bar.setSecondText(QStringLiteral("30"));
        // The placeholder is the first text, an X, then the second: 40 and 30 give 40X30.
        QCOMPARE(edit->placeholderText(), QStringLiteral("40X30"));
    }

    void emptyDataPageOffersItsButton()
    {
        EmptyDataWidget page;
        QSignalSpy adds(&page, &EmptyDataWidget::addButtonClicked);
        auto *add = page.findChild<QPushButton *>(QStringLiteral("addBtn"));
        QCOMPARE(add->text(), QStringLiteral("Add database"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(adds.count(), 1);
        page.setAddButtonVisible(false);
        QVERIFY(add->isHidden());
        page.setImage(QStringLiteral(":/pcicon/other/empty.png"), QSize(60, 40));
        // setImage gives the icon label the size passed in, here 60 by 40.
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("noDataIcon"))->size(), QSize(60, 40));
    }

    void editReportsFocusLossBeforeTheFocusMoves()
    {
        QWidget dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *edit = new VLineEdit(&dialog);
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        layout->addWidget(edit);
        layout->addWidget(button);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        // Only the first focusOut is sampled. The edit must still have focus when it reports the
        // loss, so a handler can read the edit's state before focus moves on.
        bool hadFocusAtFirstSignal = false;
        int losses = 0;
        connect(edit, &VLineEdit::focusOut, this, [&] {
            if (losses++ == 0)
                hadFocusAtFirstSignal = edit->hasFocus();
        });
        // Through the window, as the window system delivers a click.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&dialog, button->rect().center()));
        // At least one is required, because the same click may bring more than one focusOut.
        QVERIFY(losses >= 1);
        // QTRY waits because focus reaches the button through the event loop after the click.
        QTRY_VERIFY(button->hasFocus());
        QVERIFY(hadFocusAtFirstSignal);
    }

    void editReportsFocusGain()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QPushButton(QStringLiteral("OK"), &window);
        auto *edit = new VLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(edit);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QSignalSpy gains(edit, &VLineEdit::focusIn);
        edit->setFocus();
        // QTRY_COMPARE waits for the focus change to be processed; exactly one focusIn must
        // arrive.
        QTRY_COMPARE(gains.count(), 1);
    }
};

TESSRA_TEST(ButtonsTest)

// The document tab face and the splitter with its arrow handles.
class TabAndSplitterTest : public QObject
{
    Q_OBJECT

private slots:
    void tabShowsTheNameWithTheModifiedMark()
    {
        TabButtonWidget tab;
        auto *name = tab.findChild<QLabel *>(QStringLiteral("nameLabel"));
        tab.setName(QStringLiteral("Label1"));
        QCOMPARE(name->text(), QStringLiteral("Label1"));
        tab.setModified(true);
        // The mark is the name followed by a space and an asterisk.
        QCOMPARE(name->text(), QStringLiteral("Label1 *"));
        tab.setModified(false);
        QCOMPARE(name->text(), QStringLiteral("Label1"));
        tab.setModified(true);
        // setName replaces the whole text and drops the mark even while the tab is modified, so
        // setModified(true) must be called again to show it.
        tab.setName(QStringLiteral("Label2"));
        QCOMPARE(name->text(), QStringLiteral("Label2"));
        tab.setModified(true);
        QCOMPARE(name->text(), QStringLiteral("Label2 *"));
    }

    void closeReportsTheRenumberedIndex()
    {
        TabButtonWidget first, second, third;
        first.setIndex(1);
        second.setIndex(2);
        third.setIndex(3);
        // The host removes the second tab and numbers the rest again.
        third.setIndex(2);
        QSignalSpy closes(&third, &TabButtonWidget::closeBtnClickedSignal);
        QTest::mouseClick(third.findChild<QToolButton *>(QStringLiteral("closeBtn")), Qt::LeftButton);
        QCOMPARE(closes.count(), 1);
        // The signal carries the index set last, 2, not the first value 3, so whatever renumbering
        // the host does is what gets reported.
        QCOMPARE(closes.at(0).at(0).toInt(), 2);
    }

    void pictureTypesOutsideTheTableChangeNothing()
    {
        TabButtonWidget tab;
        auto *icon = tab.findChild<QLabel *>(QStringLiteral("iconLabel"));
        tab.setIconType(0);
        const QImage local = icon->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(!local.isNull());
        // Type 5 leaves the previous picture in place, while type 1 switches to a different one.
        tab.setIconType(5);
        QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), local);
        tab.setIconType(1);
        QVERIFY(icon->pixmap(Qt::ReturnByValue).toImage() != local);
    }

    void arrowBeforeAnyPaneChangesNothing()
    {
        Splitter splitter;
        QVERIFY(!splitter.latestHandle());
        // With no panes there is no handle, so setting the arrow has nothing to change and does
        // nothing.
        splitter.setHandleArrow(0);
        QVERIFY(!splitter.latestHandle());
        QCOMPARE(splitter.orientation(), Qt::Horizontal);
    }

    void handleButtonClickIsReportedOnce()
    {
        Splitter splitter;
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        splitter.resize(400, 200);
        splitter.show();
        SplitterHandle *handle = splitter.latestHandle();
        QVERIFY(handle);
        // The handle is 7 px wide and its button 7 by 40. The arrow starts pointing left, and
        // setHandleArrow(0) turns it right.
        QCOMPARE(handle->width(), 7);
        QCOMPARE(handle->button()->size(), QSize(7, 40));
        QVERIFY(handle->button()->styleSheet().contains(QStringLiteral("leftArrow")));
        splitter.setHandleArrow(0);
        QVERIFY(handle->button()->styleSheet().contains(QStringLiteral("rightArrow")));
        QSignalSpy clicks(&splitter, &Splitter::handleBtnClicked);
        QTest::mouseClick(handle->button(), Qt::LeftButton);
        // A single click on the handle's button reaches the splitter's signal exactly once.
        QCOMPARE(clicks.count(), 1);
    }
};

TESSRA_TEST(TabAndSplitterTest)

// The empty property page and the offline page.
class PlaceholderPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void offlinePageRefreshesOncePerClick()
    {
        OfflineWidget page;
        QSignalSpy refreshes(&page, &OfflineWidget::refreshSignal);
        auto *refresh = page.findChild<QPushButton *>(QStringLiteral("pushButton"));
        QCOMPARE(refresh->text(), QStringLiteral("Refresh"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(refreshes.count(), 2);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("labelText"))->text(),
                 QStringLiteral("Network anomaly,"));
        // The picture label is fixed at 120 by 120.
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("labelImage"))->size(), QSize(120, 120));
    }

    void offlinePagePaintsItsStyleSheetBackground()
    {
        OfflineWidget page;
        // A QWidget subclass paints a style-sheet background only if its own painting draws it.
        // Pixel (3,3) must therefore show the colour set here.
        page.setStyleSheet(QStringLiteral("OfflineWidget{background:#F5F7F9;}"));
        page.resize(300, 300);
        const QImage image = page.grab().toImage();
        QCOMPARE(QColor(image.pixel(3, 3)), QColor(QStringLiteral("#F5F7F9")));
    }

    void emptyPropertyPageLoadsNoPictureWithoutAName()
    {
        // Static so the capture-less lambda, which converts to a plain message handler, can reach
        // it. It is cleared because a static outlives each run.
        static QStringList fileWarnings;
        fileWarnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
                // Opening a file with an empty name makes Qt warn from QFSFileEngine, so any such
                // message fails the test. Other messages are swallowed while this handler is
                // installed.
                if (message.contains(QLatin1String("QFSFileEngine")))
                    fileWarnings.append(message);
            });
        {
            // The inner scope destroys the page before the old handler is restored, so warnings
            // from its teardown are caught too.
            NullProWidget page;
            page.resize(320, 400);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            // grab forces a full paint while the handler is still installed.
            page.grab();
        }
        // Restored before the check, so a failing QVERIFY2 does not leave the handler in place.
        qInstallMessageHandler(previous);
        QVERIFY2(fileWarnings.isEmpty(), qPrintable(fileWarnings.join('\n')));
    }

    void emptyPropertyPageKeepsItsStyleAcrossALanguageChange()
    {
        NullProWidget page;
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("blueLabel"))->text(),
                 QStringLiteral("Unselected Project"));
        auto *grey = page.findChild<QLabel *>(QStringLiteral("grayLabel"));
        QCOMPARE(grey->text(), QStringLiteral("Select one or more items on the design surface"));
        QVERIFY(grey->wordWrap());
        QCOMPARE(grey->minimumWidth(), 200);
        const QString style = page.styleSheet();
        QVERIFY(style.contains(QStringLiteral("#background{background-color: #f7f7f7;")));
        QVERIFY(style.contains(QStringLiteral("#blueLabel{margin-top:20px;")));
        // A LanguageChange must leave both the style sheet and the label text unchanged.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&page, &change);
        QCOMPARE(page.styleSheet(), style);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("blueLabel"))->text(),
                 QStringLiteral("Unselected Project"));
    }
};

TESSRA_TEST(PlaceholderPagesTest)

// Labels sized to their text by the font, whatever the language.
class LabelFitTest : public QObject
{
    Q_OBJECT

private slots:
    void labelHoldsItsWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("English count") << QStringLiteral("Total 19999 Page") << 9;
        QTest::newRow("Chinese count") << QStringLiteral("共19999页") << 9;
        QTest::newRow("Chinese provider, large font")
            << QStringLiteral("软件服务商：Tessra Labs Ltd.") << 14;
    }
    void labelHoldsItsWholeText()
    {
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        auto *label = new QLabel(text, &row);
        label->setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), pointSize));
        // As the dialogs had it: a small fixed minimum that let layouts squeeze the text.
        label->setMinimumWidth(40);
        layout->addWidget(label);
        layout->addWidget(new QLineEdit(&row), 1);
        // Fitting happens after the label is in the layout and before the row is shown. The test
        // then checks that the label holds its whole text, measured with its own font.
        LabelFit::fitWidth(label);
        LabelFit::fitHeight(label);
        // Squeezing the row to 60 by 20 pushes the layout to shrink. The edit, stretched by 1, can
        // give way, but the fitted label must keep at least its text's advance and the font's line
        // height.
        row.resize(60, 20);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QFontMetrics metrics(label->font());
        QVERIFY2(label->width() >= metrics.horizontalAdvance(text),
                 qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(metrics.horizontalAdvance(text))));
        QVERIFY(label->height() >= metrics.height());
    }
};

TESSRA_TEST(LabelFitTest)
#include "ControlsTest.moc"
