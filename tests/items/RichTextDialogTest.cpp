/*
 * Drives RichTextDialog against a fake browser page that records each event sent to it and lets a
 * test call the dialog back by method name. The tests check the dialog's form, what it sends on
 * opening, and how Confirm, Cancel and a close request each depend on the page's HTML answer. Qt
 * Test runs init before and cleanup after every test slot, so each dialog is built while the fake
 * page is installed. The last two tests go through a label fixture to show that double-clicking a
 * rich text item opens the dialog and writes the answer back, and that a preview paper opens none.
 */
#include "RichTextDialog.h"
#include "FakeCefPage.h"
#include "LabelFixture.h"
#include "MessageWidget.h"
#include "PaperItem.h"
#include "RichTextItem.h"
#include "RichTextView.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

// Every dialog opens with kOpened. Because kEdited differs from it, a page answer of kEdited
// counts as a change while an answer of kOpened does not.
const QString kOpened = QStringLiteral("<p>opened</p>");
const QString kEdited = QStringLiteral("<p>edited</p>");

// The page's recorded events are pairs whose first member is the event name; keeping only the
// names, in the order sent, lets a test compare the whole sequence in one check.
QStringList eventNames(const FakeCefPage *page)
{
    QStringList names;
    for (const auto &event : page->events)
        names << event.first;
    return names;
}

// Finds the standard button inside the dialog's child button box named buttonBox, so a test clicks
// the same button a user would.
QPushButton *dialogButton(RichTextDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox *>("buttonBox")->button(which);
}

// Answers the message box, once it shows, by its first, second or third button.
void answerNextMessage(int button, bool *shown)
{
    // A zero-delay timer fires only once control reaches an event loop, so the click lands after
    // the caller's next step has raised the box, not at once.
    QTimer::singleShot(0, [button, shown] {
        MessageWidget *box = MessageWidget::instance();
        if (!QTest::qWaitForWindowExposed(box))
            qWarning("the message box did not show");
        *shown = box->isVisible() && box->kind() == 8;
        // The buttons are named pushButton1 to pushButton3, so the index from the data row picks
        // one of them by name.
        box->findChild<QPushButton *>(QString("pushButton%1").arg(button))->click();
    });
}

} // namespace

class RichTextDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test slot's dialog is built while the fake page is installed, and it is uninstalled
    // after the slot ends.
    void init() { FakeCefPage::install(); }
    void cleanup() { FakeCefPage::uninstall(); }

    void opensTheEditorPageWithTheHtml();
    void confirmHidesAndAnnouncesThePagesAnswer();
    void fontResizeAnswerCountsAsTheHtml();
    void cancelNeverAnnounces();
    void unchangedCloseCloses();
    void closeWithChangesAsks_data();
    void closeWithChangesAsks();
    void closeWithoutAnswerStaysOpen();
    void doubleClickEditsTheItem();
    void previewLabelOpensNoEditor();
};

void RichTextDialogTest::opensTheEditorPageWithTheHtml()
{
    RichTextDialog dialog(kOpened);
    QCOMPARE(dialog.objectName(), QString("RichTextDialog"));
    QCOMPARE(dialog.size(), QSize(1140, 634));
    QCOMPARE(dialog.windowTitle(), QString("Rich Text Editor"));
    QCOMPARE(dialogButton(dialog, QDialogButtonBox::Ok)->text(), QString("Confirm"));
    QCOMPARE(dialogButton(dialog, QDialogButtonBox::Cancel)->text(), QString("Cancel"));
    auto *column = dialog.findChild<QVBoxLayout *>("verticalLayout");
    QVERIFY(column);
    // The editor view has to be the first item of the outer column.
    QCOMPARE(column->itemAt(0)->widget(), static_cast<QWidget *>(dialog.editorView()));
    QVERIFY(dialog.findChild<QVBoxLayout *>("verticalLayout_2"));

    // Opening loads one page URL and sends two events in order: first setRatio with the value 1,
    // then setHtml carrying the opening HTML.
    FakeCefPage *page = FakeCefPage::of(dialog.editorView());
    QCOMPARE(page->urls, QStringList{"qrc:/xeditor/index.html"});
    QCOMPARE(eventNames(page), (QStringList{"setRatio", "setHtml"}));
    QCOMPARE(page->events.at(0).second.properties().value("setRatio").toString(), QString("1"));
    QCOMPARE(page->events.at(1).second.properties().value("setHtml").toString(), kOpened);
}

void RichTextDialogTest::confirmHidesAndAnnouncesThePagesAnswer()
{
    RichTextDialog dialog(kOpened);
    QSignalSpy announced(&dialog, &RichTextDialog::richTextChanged);
    dialog.show();
    FakeCefPage *page = FakeCefPage::of(dialog.editorView());
    // Clearing the opening events leaves only what Confirm sends for the check below.
    page->events.clear();
    dialogButton(dialog, QDialogButtonBox::Ok)->click();
    // Confirm hides and accepts the dialog at once. It only asks the page for its HTML with a
    // getHtmlToJS event that has no properties, and announces nothing until the page replies.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(eventNames(page), QStringList{"getHtmlToJS"});
    QVERIFY(page->events.first().second.properties().isEmpty());
    QCOMPARE(announced.count(), 0);

    // The page's getHtmlToC reply fires richTextChanged with the page's HTML, and that HTML also
    // becomes the dialog's original HTML.
    page->callMethod("getHtmlToC", {kEdited});
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().toString(), kEdited);
    QCOMPARE(dialog.originalHtml(), kEdited);
}

void RichTextDialogTest::fontResizeAnswerCountsAsTheHtml()
{
    RichTextDialog dialog(kOpened);
    QSignalSpy announced(&dialog, &RichTextDialog::richTextChanged);
    dialog.show();
    dialogButton(dialog, QDialogButtonBox::Ok)->click();
    FakeCefPage *page = FakeCefPage::of(dialog.editorView());
    // A reSizeFontToC reply is handled like getHtmlToC, so it announces as well.
    page->callMethod("reSizeFontToC", {kEdited});
    QCOMPARE(announced.count(), 1);
    // Method names are compared exactly.
    page->callMethod("gethtmltoc", {QStringLiteral("<p>other</p>")});
    QCOMPARE(announced.count(), 1);
}

void RichTextDialogTest::cancelNeverAnnounces()
{
    RichTextDialog dialog(kOpened);
    QSignalSpy announced(&dialog, &RichTextDialog::richTextChanged);
    dialog.show();
    FakeCefPage *page = FakeCefPage::of(dialog.editorView());
    page->events.clear();
    // Cancel rejects without asking the page anything, and a getHtmlToC reply that comes later
    // announces nothing.
    dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(page->events.isEmpty());
    page->callMethod("getHtmlToC", {kEdited});
    QCOMPARE(announced.count(), 0);
}

void RichTextDialogTest::unchangedCloseCloses()
{
    RichTextDialog dialog(kOpened);
    QSignalSpy announced(&dialog, &RichTextDialog::richTextChanged);
    dialog.show();
    FakeCefPage *page = FakeCefPage::of(dialog.editorView());
    page->events.clear();
    // A close request is held back. The dialog first asks the page for its HTML.
    dialog.close();
    // Still open until the page tells what it holds.
    QVERIFY(dialog.isVisible());
    QCOMPARE(eventNames(page), QStringList{"getHtmlToJS"});
    // A reply equal to the opening HTML closes the dialog without showing the message box and
    // without announcing.
    page->callMethod("getHtmlToC", {kOpened});
    QVERIFY(!dialog.isVisible());
    QVERIFY(!MessageWidget::instance()->isVisible());
    QCOMPARE(announced.count(), 0);
    // The close went through without asking the page a second time.
    QCOMPARE(eventNames(page), QStringList{"getHtmlToJS"});
}

void RichTextDialogTest::closeWithChangesAsks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("announces");
    // Each row gives the message box button to press by its 1-based index, then whether the dialog
    // should close and whether it should announce the edited HTML.
    QTest::newRow("yes keeps the changes") << 1 << true << true;
    QTest::newRow("no drops them") << 2 << true << false;
    QTest::newRow("cancel goes on editing") << 3 << false << false;
}

void RichTextDialogTest::closeWithChangesAsks()
{
    QFETCH(int, button);
    QFETCH(bool, closes);
    QFETCH(bool, announces);
    RichTextDialog dialog(kOpened);
    QSignalSpy announced(&dialog, &RichTextDialog::richTextChanged);
    dialog.show();
    FakeCefPage *page = FakeCefPage::of(dialog.editorView());
    dialog.close();
    bool asked = false;
    // The answer is queued before the changed reply so that it is ready for the prompt the kEdited
    // answer raises.
    answerNextMessage(button, &asked);
    page->callMethod("getHtmlToC", {kEdited});
    QVERIFY(asked);
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(announced.count(), announces ? 1 : 0);
    if (announces)
        QCOMPARE(announced.first().first().toString(), kEdited);
    if (!closes) {
        // Editing goes on: the next close asks again.
        page->events.clear();
        dialog.close();
        QCOMPARE(eventNames(page), QStringList{"getHtmlToJS"});
        QVERIFY(dialog.isVisible());
    }
}

// Two close requests with no reply from the page leave the dialog shown. Only Cancel, which waits
// for no reply, closes it.
void RichTextDialogTest::closeWithoutAnswerStaysOpen()
{
    RichTextDialog dialog(kOpened);
    dialog.show();
    dialog.close();
    dialog.close();
    QVERIFY(dialog.isVisible());
    dialogButton(dialog, QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
}

void RichTextDialogTest::doubleClickEditsTheItem()
{
    LabelFixture fixture;
    RichTextItemProperty record;
    record.l = 10;
    record.t = 10;
    record.w = 100;
    record.h = 50;
    record.richtext = kOpened;
    // The item's richtext is kOpened, so the editor opened from it must receive that HTML.
    auto *item = new RichTextItem(fixture.paper());
    item->initProperty(record);
    item->setSelected(true);

    // QPointer turns null when the dialog is deleted. The final QTRY_VERIFY waits for that, after
    // the reply has reached the item.
    QPointer<RichTextDialog> opened;
    // The double click is expected to open the dialog as the active modal widget. This timer runs
    // while it is open, checks the setHtml event and confirms, so the double click can return.
    QTimer::singleShot(0, [&opened] {
        opened = qobject_cast<RichTextDialog *>(QApplication::activeModalWidget());
        if (!opened)
            return;
        QCOMPARE(FakeCefPage::of(opened->editorView())
                     ->events.at(1)
                     .second.properties()
                     .value("setHtml")
                     .toString(),
                 kOpened);
        dialogButton(*opened, QDialogButtonBox::Ok)->click();
    });
    fixture.doubleClick(item->mapToScene(item->boundingRect().center()));
    QVERIFY(opened);
    QVERIFY(!opened->isVisible());
    // The page answers after the dialog has gone from the screen.
    FakeCefPage::of(opened->editorView())->callMethod("getHtmlToC", {kEdited});
    // The reply still reaches the item after the dialog has been hidden.
    QCOMPARE(item->richtext(), kEdited);
    QTRY_VERIFY(!opened);
}

void RichTextDialogTest::previewLabelOpensNoEditor()
{
    LabelFixture fixture;
    // The paper's isPreview property makes double-clicking an item open no editor.
    fixture.paper()->setProperty("isPreview", 1);
    RichTextItemProperty record;
    record.w = 100;
    record.h = 50;
    auto *item = new RichTextItem(fixture.paper());
    item->initProperty(record);
    bool opened = false;
    // If a dialog does open anyway, the timer records it and rejects it so the test cannot hang.
    QTimer::singleShot(0, [&opened] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            modal->reject();
        }
    });
    fixture.doubleClick(item->mapToScene(item->boundingRect().center()));
    // processEvents gives the timer its turn when no modal loop was entered.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

TESSRA_TEST(RichTextDialogTest)
#include "RichTextDialogTest.moc"
