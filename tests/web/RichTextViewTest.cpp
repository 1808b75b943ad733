/*
 * Tests the bridge between RichTextView and its page, with FakeCefPage installed before each test
 * and removed after it. Outgoing calls are read back from the fake's events list as pairs of a
 * method name and an event whose properties carry the payload. Incoming calls are driven through
 * callMethod and caught on getRichTextSignal.
 */
#include "RichTextView.h"
#include "FakeCefPage.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

class RichTextViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Installed before each view is built, so FakeCefPage::of can find the fake behind any view
    // made in the test.
    void init() { FakeCefPage::install(); }
    void cleanup() { FakeCefPage::uninstall(); }

    void ratioGoesOutWithSixSignificantDigits_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text");
        // The expected text keeps six significant digits and drops trailing zeros: 1.0 gives "1",
        // 1.25 gives "1.25", and 1/3 is cut to "0.333333".
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("a quarter more") << 1.25 << "1.25";
        QTest::newRow("a third") << 1.0 / 3 << "0.333333";
    }

    void ratioGoesOutWithSixSignificantDigits()
    {
        QFETCH(double, ratio);
        QFETCH(QString, text);
        RichTextView view("qrc:/xeditor/index.html");
        view.setRatio(ratio);
        const FakeCefPage *page = FakeCefPage::of(&view);
        QCOMPARE(page->events.size(), 1);
        QCOMPARE(page->events.first().first, QString("setRatio"));
        QCOMPARE(page->events.first().second.properties().value("setRatio").toString(), text);
    }

    void htmlGoesOutAndIsAskedFor()
    {
        RichTextView view("qrc:/xeditor/index.html");
        view.setHtml("<p>x</p>");
        view.getHtml();
        const FakeCefPage *page = FakeCefPage::of(&view);
        QCOMPARE(page->events.size(), 2);
        QCOMPARE(page->events.at(0).second.properties().value("setHtml").toString(), QString("<p>x</p>"));
        QCOMPARE(page->events.at(1).first, QString("getHtmlToJS"));
        QCOMPARE(page->events.at(1).second.eventName(), QString("getHtmlToJSEvent"));
        // The request carries no payload; the HTML comes back later through a call from the page,
        // as the next test shows.
        QVERIFY(page->events.at(1).second.properties().isEmpty());
    }

    void pageAnswersBecomeTheSignal()
    {
        RichTextView view("qrc:/xeditor/index.html");
        QSignalSpy answers(&view, &RichTextView::getRichTextSignal);
        FakeCefPage *page = FakeCefPage::of(&view);
        page->callMethod("getHtmlToC", {"<p>a</p>", "ignored"});
        page->callMethod("reSizeFontToC", {"<p>b</p>"});
        page->callMethod("GetHtmlToC", {"<p>c</p>"});
        page->callMethod("somethingElse", {"<p>d</p>"});
        // Without an argument there is no HTML to apply: nothing is emitted.
        page->callMethod("getHtmlToC", {});
        page->callMethod("reSizeFontToC", {});
        page->callMethod("getHtmlToC", {""});
        // The three emissions are a, b and the empty string from the last call. The capitalised
        // GetHtmlToC and the unknown name emit nothing, so names match case by case, and arguments
        // after the first are dropped. Comparing with QString() passes for an empty string because
        // Qt treats null and empty strings as equal.
        QCOMPARE(answers.count(), 3);
        QCOMPARE(answers.at(0).first().toString(), QString("<p>a</p>"));
        QCOMPARE(answers.at(1).first().toString(), QString("<p>b</p>"));
        QCOMPARE(answers.at(2).first().toString(), QString());
    }

    void fontResizeGoesOutAsIndentedJson()
    {
        RichTextView view("qrc:/xeditor/index.html");
        view.reSizeFontToJS(QString::fromUtf8("标题 \"a\""), 1.5);
        const FakeCefPage *page = FakeCefPage::of(&view);
        QCOMPARE(page->events.size(), 1);
        QCOMPARE(page->events.first().first, QString("reSizeFontToJS"));
        QCOMPARE(page->events.first().second.eventName(), QString("reSizeFontToJSEvent"));
        const QString text = page->events.first().second.properties().value("reSizeFontToJS").toString();
        // The expected text has Qt's indented JSON layout: four-space indent, keys msg then ratio,
        // escaped quotes and a trailing newline. The non-ASCII text passes through unescaped.
        QCOMPARE(text, QString::fromUtf8("{\n    \"msg\": \"标题 \\\"a\\\"\",\n    \"ratio\": 1.5\n}\n"));
    }
};

TESSRA_TEST(RichTextViewTest)
#include "RichTextViewTest.moc"
