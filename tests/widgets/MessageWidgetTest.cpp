/*
 * Tests the single MessageWidget box. Each kind has its own title, button captions and button
 * style sheets. The file also checks what showMessage answers for keys, button clicks and the
 * close button, and how the box handles a title-bar drag, a language change and the loss of its
 * parent window. Cases that only inspect the layout call setMessage without showing the box. Cases
 * that need an answer use driveModal: its first lambda shows the box and returns the answer, and
 * its second lambda drives the open dialog.
 */
#include "MessageWidget.h"
#include "AppWindows.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "WidgetTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

// Lets QList<Qt::Key> be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Qt::Key)

// The one message box: which buttons each kind shows, and what it answers for
// its keys, its buttons and its close button. showMessage blocks, so every case
// drives the box from the event loop.
class MessageWidgetTest : public QObject
{
    Q_OBJECT

    MessageWidget *box() { return MessageWidget::instance(); }

    // Finds the buttons by object name, pushButton1 to pushButton3. Caption i in the data tables
    // belongs to button i + 1.
    QPushButton *button(int number)
    {
        return box()->findChild<QPushButton *>(QStringLiteral("pushButton%1").arg(number));
    }

    QString title() { return box()->findChild<QLabel *>(QStringLiteral("titleName"))->text(); }

    // Shows the message, presses the keys in order, and closes the box with
    // Escape when the keys left it open; reports whether they had ended it.
    int answerKeys(int kind, const QList<Qt::Key> &keys, bool *endedByKeys)
    {
        *endedByKeys = false;
        // Keys after the one that closed the box are skipped. For example, N, C, Y on kind 0
        // ignores N and C and ends on Y with answer 1. The closing Escape gives 0 and leaves
        // endedByKeys false.
        return driveModal([&] { return box()->showMessage(QStringLiteral("Message"), kind); },
                          [&](QDialog *dialog) {
                              for (Qt::Key key : keys) {
                                  if (!dialog->isVisible())
                                      return;
                                  QTest::keyClick(dialog, key);
                              }
                              // A click from a shortcut ends the box at once.
                              *endedByKeys = !dialog->isVisible();
                              if (dialog->isVisible())
                                  QTest::keyClick(dialog, Qt::Key_Escape);
                          });
    }

private slots:
    // Kinds 0 to 8 repeat Warning, Error, Prompt and come in three groups of three: Confirm, then
    // Confirm and Cancel, then Yes, No and Cancel. Kinds 9 to 11 are special cases. Out-of-range
    // kinds such as 12 and -1 behave like 0. Each style sheet must begin with the listed
    // background colour.
    void kindsShowTheirTitleAndButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("looks");

        const QStringList confirm{"Confirm"}, primary{"#00599C"};
        QTest::newRow("0 warning") << 0 << "Warning" << confirm << primary;
        QTest::newRow("1 error") << 1 << "Error" << confirm << primary;
        QTest::newRow("2 prompt") << 2 << "Prompt" << confirm << primary;
        const QStringList confirmCancel{"Confirm", "Cancel"}, primaryNeutral{"#00599C", "#E6E9EC"};
        QTest::newRow("3 warning") << 3 << "Warning" << confirmCancel << primaryNeutral;
        QTest::newRow("4 error") << 4 << "Error" << confirmCancel << primaryNeutral;
        QTest::newRow("5 prompt") << 5 << "Prompt" << confirmCancel << primaryNeutral;
        const QStringList yesNoCancel{"Yes", "No", "Cancel"}, threeLooks{"#00599C", "#E6E9EC", "#E6E9EC"};
        QTest::newRow("6 warning") << 6 << "Warning" << yesNoCancel << threeLooks;
        QTest::newRow("7 error") << 7 << "Error" << yesNoCancel << threeLooks;
        QTest::newRow("8 prompt") << 8 << "Prompt" << yesNoCancel << threeLooks;
        QTest::newRow("9 delete") << 9 << "Warning" << QStringList{"Delete", "Cancel"}
                                  << QStringList{"#D82159", "#E6E9EC"};
        QTest::newRow("10 know") << 10 << "Prompt" << QStringList{"Know"} << primary;
        QTest::newRow("11 know cancel") << 11 << "Prompt" << QStringList{"Know", "Cancel"} << primaryNeutral;
        QTest::newRow("12 as 0") << 12 << "Warning" << confirm << primary;
        QTest::newRow("-1 as 0") << -1 << "Warning" << confirm << primary;
    }

    void kindsShowTheirTitleAndButtons()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, looks);

        // Fill all three buttons first: a button the kind leaves out is hidden.
        box()->setMessage(QStringLiteral("first"), 8);
        box()->setMessage(QStringLiteral("The text"), kind);
        QCOMPARE(this->title(), title);
        QCOMPARE(box()->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("The text"));
        for (int i = 0; i < 3; ++i) {
            QPushButton *shown = button(i + 1);
            // isHidden is checked rather than isVisible, because the box is never shown here. A
            // button is hidden exactly when its index is beyond the kind's caption count.
            QCOMPARE(!shown->isHidden(), i < captions.size());
            if (i < captions.size()) {
                QCOMPARE(shown->text(), captions[i]);
                QVERIFY2(
                    shown->styleSheet().startsWith(QStringLiteral("QPushButton{background: ") + looks[i]),
                    qPrintable(shown->styleSheet()));
            }
        }
    }

    // The danger style sheet is compared character for character, including its runs of spaces.
    // The neutral sheet has one space fewer before font-size.
    void buttonStylesKeepTheirExactText()
    {
        box()->setMessage(QString(), 9);
        const QString danger = button(1)->styleSheet();
        QCOMPARE(danger,
                 QStringLiteral("QPushButton{background: #D82159;border-style: none;border-radius: 4px;"
                                "                 font-size: 14px;font-weight: 500;                 "
                                "color: #FFFFFF;line-height: 20px;}                 QPushButton:hover,"
                                "                 QPushButton:pressed{background: #AC1A47;}"));
        const QString neutral = button(2)->styleSheet();
        QVERIFY(neutral.contains(QStringLiteral("radius: 4px;                font-size")));
        QVERIFY(!neutral.contains(QStringLiteral("radius: 4px;                 font-size")));
    }

    // Y answers 1, N answers 2 and C answers 3, but only on kinds that show that button. So N and
    // C do nothing on kind 0 and on kind 10, and C does nothing on kinds 3 and 9. Return presses
    // the first button, and Escape ends the box with 0.
    void keysAnswerTheirButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("endedByKeys");

        QTest::newRow("0 Y") << 0 << QList<Qt::Key>{Qt::Key_Y} << 1 << true;
        QTest::newRow("0 N nothing") << 0 << QList<Qt::Key>{Qt::Key_N} << 0 << false;
        QTest::newRow("0 C nothing") << 0 << QList<Qt::Key>{Qt::Key_C} << 0 << false;
        QTest::newRow("0 N C Y") << 0 << QList<Qt::Key>{Qt::Key_N, Qt::Key_C, Qt::Key_Y} << 1 << true;
        QTest::newRow("3 Y") << 3 << QList<Qt::Key>{Qt::Key_Y} << 1 << true;
        QTest::newRow("3 N") << 3 << QList<Qt::Key>{Qt::Key_N} << 2 << true;
        QTest::newRow("3 C nothing") << 3 << QList<Qt::Key>{Qt::Key_C} << 0 << false;
        QTest::newRow("8 Y") << 8 << QList<Qt::Key>{Qt::Key_Y} << 1 << true;
        QTest::newRow("8 N") << 8 << QList<Qt::Key>{Qt::Key_N} << 2 << true;
        QTest::newRow("8 C") << 8 << QList<Qt::Key>{Qt::Key_C} << 3 << true;
        QTest::newRow("6 C") << 6 << QList<Qt::Key>{Qt::Key_C} << 3 << true;
        QTest::newRow("9 N") << 9 << QList<Qt::Key>{Qt::Key_N} << 2 << true;
        QTest::newRow("9 C nothing") << 9 << QList<Qt::Key>{Qt::Key_C} << 0 << false;
        QTest::newRow("10 N nothing") << 10 << QList<Qt::Key>{Qt::Key_N} << 0 << false;
        QTest::newRow("11 N") << 11 << QList<Qt::Key>{Qt::Key_N} << 2 << true;
        QTest::newRow("12 as 0") << 12 << QList<Qt::Key>{Qt::Key_N, Qt::Key_Y} << 1 << true;
        QTest::newRow("Enter on first") << 5 << QList<Qt::Key>{Qt::Key_Return} << 1 << true;
        QTest::newRow("Escape") << 8 << QList<Qt::Key>{Qt::Key_Escape} << 0 << true;
    }

    void keysAnswerTheirButtons()
    {
        QFETCH(int, kind);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, answer);
        QFETCH(bool, endedByKeys);

        bool ended = false;
        QCOMPARE(answerKeys(kind, keys, &ended), answer);
        QCOMPARE(ended, endedByKeys);
        // Whatever ended the box, it must be hidden again before the next case.
        QVERIFY(!box()->isVisible());
    }

    // After a kind-8 box has offered C and N, a kind-0 box must still ignore them and answer only
    // to Y.
    void kindZeroAfterKindEightTakesOnlyY()
    {
        bool ended = false;
        QCOMPARE(answerKeys(8, {Qt::Key_C}, &ended), 3);
        QCOMPARE(answerKeys(0, {Qt::Key_N, Qt::Key_C}, &ended), 0);
        QVERIFY(!ended);
        QCOMPARE(answerKeys(0, {Qt::Key_Y}, &ended), 1);
    }

    void clickedButtonsAnswerOneTwoThree()
    {
        // On kind 8, clicking button 1, 2 or 3 returns its own number.
        for (int number = 1; number <= 3; ++number) {
            const int answer =
                driveModal([&] { return box()->showMessage(QStringLiteral("Save?"), 8); },
                           [&](QDialog *) { QTest::mouseClick(button(number), Qt::LeftButton); });
            QCOMPARE(answer, number);
        }
    }

    void closeButtonAnswersZero()
    {
        // The title bar's close button ends the box with 0, even on a kind that has a Cancel
        // button.
        const int answer = driveModal([&] { return box()->showMessage(QStringLiteral("Closing"), 3); },
                                      [&](QDialog *dialog) {
                                          QTest::mouseClick(dialog->findChild<QToolButton *>("titleCloseBtn"),
                                                            Qt::LeftButton);
                                      });
        QCOMPARE(answer, 0);
    }

    void draggingTheTitleBarMovesTheBox()
    {
        QPoint before, after;
        driveModal([&] { return box()->showMessage(QStringLiteral("Drag"), 0); },
                   [&](QDialog *dialog) {
                       auto *title = dialog->findChild<TitleWidget *>("titleWidget");
                       before = dialog->pos();
                       // The press at (100, 20) and move to (140, 50) should move the box by (40,
                       // 30).
                       QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
                       // The move event is built by hand so that it carries the held left button
                       // in its button state.
                       QMouseEvent move(QEvent::MouseMove, QPoint(140, 50),
                                        title->mapToGlobal(QPoint(140, 50)), Qt::LeftButton, Qt::LeftButton,
                                        Qt::NoModifier);
                       QApplication::sendEvent(title, &move);
                       QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, QPoint(140, 50));
                       after = dialog->pos();
                       // Rejecting ends the modal loop. The answer is not used here.
                       dialog->reject();
                   });
        QCOMPARE(after - before, QPoint(40, 30));
    }

    void languageChangeKeepsTheKindsTitle()
    {
        // After a LanguageChange event, kind 1 keeps its Error title. Button 1's text comes back
        // empty, and the label shows the unsaved-changes question instead of the message that was
        // set.
        box()->setMessage(QStringLiteral("text"), 1);
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(box(), &change);
        QCOMPARE(title(), QStringLiteral("Error"));
        // The window list names the program, never the form's placeholder.
        QCOMPARE(box()->windowTitle(), QStringLiteral("Tessra"));
        QCOMPARE(button(1)->text(), QString());
        QCOMPARE(box()->findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("The content you edited has not been saved, are you sure to exit?"));
    }

    void boxGoneWithItsMainWindowIsMadeAgain()
    {
        // QPointer lets the old instance be deleted here without leaving a dangling pointer
        // behind.
        QPointer<MessageWidget> first = MessageWidget::instance();
        {
            QWidget mainWindow;
            AppWindows::setMainWindow(&mainWindow);
            delete first;
            // Once a main window is set, a box created anew takes that window as its parent.
            MessageWidget *owned = MessageWidget::instance();
            QCOMPARE(owned->parentWidget(), &mainWindow);
        }
        // The main window took its box along; the next message needs a new one.
        MessageWidget *again = MessageWidget::instance();
        QVERIFY(again);
        // When the main window went out of scope, it deleted its child box. instance() then builds
        // a parentless one that still answers Y with 1.
        QCOMPARE(again->parentWidget(), nullptr);
        bool ended = false;
        QCOMPARE(answerKeys(2, {Qt::Key_Y}, &ended), 1);
    }

    void isOneInstanceForTheRun()
    {
        // Repeated calls return the same box. Closing it does not delete it, and it is
        // application-modal and frameless.
        QCOMPARE(MessageWidget::instance(), MessageWidget::instance());
        QVERIFY(!box()->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(box()->windowModality(), Qt::ApplicationModal);
        QVERIFY(box()->windowFlags() & Qt::FramelessWindowHint);
    }
};

TESSRA_TEST(MessageWidgetTest)
#include "MessageWidgetTest.moc"
