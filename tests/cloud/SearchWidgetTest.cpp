/*
 * Exercises SearchWidget through its line edit, its clear button and the background frame whose
 * style sheet marks focus. Each test builds its own widget on the stack; tests that check
 * visibility show it and wait for exposure first, since isVisible is only true on a shown window.
 * Signals are watched with QSignalSpy, and the line edit's focusIn and focusOut signals are
 * emitted directly instead of moving real focus.
 */
#include "SearchWidget.h"
#include "TestRegistry.h"
#include "VLineEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The search box: what it reports, its clear button and its focus frame.
class SearchWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void returnReportsTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QString("   ");
        QTest::newRow("padded") << QString(" box ");
    }

    // Return emits searchKeySignal once with the text untrimmed, so empty and blank strings are
    // reported as well.
    void returnReportsTheTextAsTyped()
    {
        QFETCH(QString, typed);
        SearchWidget box;
        QSignalSpy keys(&box, &SearchWidget::searchKeySignal);
        QTest::keyClicks(box.lineEdit(), typed);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.first().first().toString(), typed);
    }

    void clearButtonFollowsTheText()
    {
        SearchWidget box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy keys(&box, &SearchWidget::searchKeySignal);
        // The button is shown only while there is text; clicking it empties the box, hides the
        // button and emits searchKeySignal once with an empty string.
        QVERIFY(!box.clearButton()->isVisible());
        QTest::keyClick(box.lineEdit(), Qt::Key_A);
        QVERIFY(box.clearButton()->isVisible());
        QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
        QVERIFY(!box.clearButton()->isVisible());
        QTest::keyClicks(box.lineEdit(), "label");
        QTest::mouseClick(box.clearButton(), Qt::LeftButton);
        QCOMPARE(box.text(), QString());
        QVERIFY(!box.clearButton()->isVisible());
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.first().first().toString(), QString());
    }

    void noTwentyFirstCharacter()
    {
        SearchWidget box;
        // Typing 25 characters keeps only MaxKeyLength of them.
        QTest::keyClicks(box.lineEdit(), QString(25, QLatin1Char('x')));
        QCOMPARE(box.text().size(), SearchWidget::MaxKeyLength);
    }

    void focusFrame()
    {
        SearchWidget box;
        // The frame must start with an empty style sheet so the following checks can tell whether
        // anything was set.
        box.setStyleSheet(QString());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QWidget *frame = box.backgroundWidget();
        QVERIFY(frame->styleSheet().isEmpty());
        // Without the flag focus changes leave the frame alone.
        emit box.lineEdit()->focusIn();
        QVERIFY(frame->styleSheet().isEmpty());
        // Turning the flag off sets one of two styles at once, and later focus changes leave that
        // style as it is.
        box.setFocusFrameEnabled(false);
        const QString once = frame->styleSheet();
        QVERIFY(once == QLatin1String(SearchWidget::noFocusStyle()) ||
                once == QLatin1String(SearchWidget::focusFrameStyle()));
        emit box.lineEdit()->focusOut();
        QCOMPARE(frame->styleSheet(), once);
        // With the flag on, focusIn and focusOut switch the frame between the focus-in and
        // no-focus styles.
        box.setFocusFrameEnabled(true);
        emit box.lineEdit()->focusIn();
        QCOMPARE(frame->styleSheet(), QString(SearchWidget::focusInStyle()));
        emit box.lineEdit()->focusOut();
        QCOMPARE(frame->styleSheet(), QString(SearchWidget::noFocusStyle()));
    }

    void focusSelectsOnlyRealText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("text") << QString("shelf") << QString("shelf");
        QTest::newRow("blanks") << QString("   ") << QString();
    }

    // On focusIn the whole text is selected only when it has a non-blank character; blanks leave
    // nothing selected.
    void focusSelectsOnlyRealText()
    {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        SearchWidget box;
        box.lineEdit()->setText(text);
        box.lineEdit()->deselect();
        emit box.lineEdit()->focusIn();
        QCOMPARE(box.lineEdit()->selectedText(), selected);
    }

    void placeholderAndIcons()
    {
        SearchWidget box;
        QCOMPARE(box.lineEdit()->placeholderText(), QString("Search file name"));
        box.setSearchIconSize(QSize(12, 12));
        // The search icon size goes to the child label named "label", and the close icon size goes
        // to the clear button.
        QCOMPARE(box.findChild<QLabel *>("label")->size(), QSize(12, 12));
        box.setCloseIconSize(QSize(10, 14));
        QCOMPARE(box.clearButton()->iconSize(), QSize(10, 14));
    }
};

TESSRA_TEST(SearchWidgetTest)
#include "SearchWidgetTest.moc"
