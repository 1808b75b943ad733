/*
 * Runs the program's own pages in the real web engine and drives them end to end: the icon picker,
 * the shortcut list, the rich-text editor dialog, the task page and the open and save page. Each
 * test shows a dialog and waits through WebTestFixture for the page bridge and a script condition.
 * It then acts through scripts run in the page or through real pointer and keyboard input via
 * xdotool and QTest. Results are checked on the Qt side in scene mode, items, clipboard, signals
 * and the stored session. initTestCase must install the pages and engine first, and screenshots
 * are saved after a short wait for drawing.
 */
#include "AppContextLoader.h"
#include "CurrentIconData.h"
#include "FontIconItem.h"
#include "FontIconView.h"
#include "FontIconWidget.h"
#include "GraphicsScene.h"
#include "HostWidget.h"
#include "ItemProWidget.h"
#include "KeySetView.h"
#include "KeySetWidget.h"
#include "IOManager.h"
#include "LabelFixture.h"
#include "NetworkServer.h"
#include "OpenSaveRequestProc.h"
#include "PaperItem.h"
#include "RichTextButtonStruct.h"
#include "RichTextContent.h"
#include "RichTextDialog.h"
#include "RichTextItem.h"
#include "RichTextView.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "TaskDialog.h"
#include "TaskView.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"
#include "openSaveView.h"
#include "WebTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWebEngineView>
#include <functional>

namespace {

// Rich text holding a script, an error handler on a missing picture and an inline data picture.
// The editor checks expect the script and handler to be dropped, so window.ran stays undefined and
// only the data picture remains.
const QString kOpened = "<p>Hello</p><script>window.ran = 1;</script><img src=\"missing.png\" "
                        "onerror=\"window.ran = 2\"><img src=\"data:image/png;base64,iVBORw0KGgo=\">";

QWidget *renderWidget(QCefView *view)
{
    // The engine view's focus proxy is the widget that takes key events, so keyClicks are sent
    // there; the result is null when the view has no engine view.
    QWebEngineView *web = WebTestFixture::webView(view);
    return web ? web->focusProxy() : nullptr;
}

// The centre of the first element the selector finds, in the view's pixels.
QPoint centreOf(QCefView *view, const QString &selector)
{
    // Single quotes in the selector are escaped because it is placed in a single-quoted script
    // literal. The script returns [x, y] in page coordinates.
    const QVariantList centre =
        WebTestFixture::runJavaScript(view, QString("(function () { var box = document.querySelector('%1')"
                                                    ".getBoundingClientRect();"
                                                    " return [box.left + box.width / 2, box.top + box.height / 2]; })()")
                                                .arg(QString(selector).replace("'", "\\'")))
            .toList();
    // Anything but a two-element list, as when no element matches and the script fails, gives (-1,
    // -1).
    return centre.size() == 2 ? QPoint(centre.at(0).toInt(), centre.at(1).toInt()) : QPoint(-1, -1);
}

QList<FontIconItem *> iconsOn(const PaperItem *paper)
{
    QList<FontIconItem *> found;
    // Only direct children of the paper are searched. Children not backed by a QGraphicsObject
    // give null from toGraphicsObject, so qobject_cast skips them.
    for (QGraphicsItem *item : paper->childItems())
        if (auto *icon = qobject_cast<FontIconItem *>(item->toGraphicsObject()))
            found.append(icon);
    return found;
}

QImage argb(const QImage &image)
{
    // Both sides of a picture comparison go through one pixel format, so a loaded file and an
    // item's stored picture compare by pixels whatever their source formats.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Our own pages in the program's dialogs on the real engine: the icon picker,
// the shortcut list, the rich-text editor and the task page, looked at on the X
// screen.
class OwnPagesTest : public QObject
{
    Q_OBJECT

private:
    // Runs steps once the editor dialog the action opens is up; then confirms.
    void editInTheDialog(const std::function<void()> &open, const QString &typed, bool *checked)
    {
        // The lambda runs once open() below starts the modal dialog's loop, so it finds the dialog
        // as the active modal widget. A failing QVERIFY only returns from the lambda, so the
        // outcome is reported back through checked.
        QTimer::singleShot(0, [this, typed, checked] {
            auto *dialog = qobject_cast<RichTextDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            RichTextView *view = dialog->editorView();
            QVERIFY(WebTestFixture::waitForBridge(view));
            QVERIFY(WebTestFixture::waitForScript(view, "document.getElementById('editor').textContent === 'Hello'"));
            // The document's script and handlers ran nothing; only the inline picture stayed.
            QVERIFY(WebTestFixture::runJavaScript(view, "window.ran === undefined").toBool());
            QCOMPARE(WebTestFixture::runJavaScript(view, "document.getElementById('editor').innerHTML").toString(),
                     QString("<p>Hello</p><img src=\"data:image/png;base64,iVBORw0KGgo=\">"));
            // Puts a collapsed caret at offset 5 of the paragraph text, just after "Hello", so
            // typed text is appended there.
            WebTestFixture::runJavaScript(
                view, "var e = document.getElementById('editor'); e.focus(); var r = document.createRange();"
                      " r.setStart(e.querySelector('p').firstChild, 5); r.collapse(true);"
                      " var s = getSelection(); s.removeAllRanges(); s.addRange(r);");
            QTest::keyClicks(renderWidget(view), typed);
            QVERIFY(WebTestFixture::waitForScript(view, QString("document.getElementById('editor').textContent"
                                                                " === 'Hello%1'").arg(typed)));
            // The flag is a member and QtTest reuses one test object, so only the first edit in
            // the run saves a screenshot.
            if (!m_editorShot) {
                m_editorShot = true;
                // The engine draws a moment after the text changed.
                QTest::qWait(500);
                QVERIFY(!WebTestFixture::saveScreenshot(dialog, "rich_text_editor").isEmpty());
            }
            *checked = true;
            // Pressing OK commits the edit and closes the dialog, which lets open() return.
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        open();
    }

    bool m_editorShot = false;

    static RichTextItem *addRichText(LabelFixture &fixture)
    {
        // A 100x50 item at (10, 10) on the fixture's paper holding kOpened, selected so the panel
        // test can find its row.
        RichTextItemProperty record;
        record.l = 10;
        record.t = 10;
        record.w = 100;
        record.h = 50;
        record.richtext = kOpened;
        auto *item = new RichTextItem(fixture.paper());
        item->initProperty(record);
        item->setSelected(true);
        return item;
    }

    // What another X client reads from the clipboard selection; our event loop
    // keeps running meanwhile, since it is the selection's owner.
    static QString xClipboard()
    {
        QProcess xclip;
        xclip.start("xclip", {"-o", "-selection", "clipboard"});
        // An empty string results when xclip cannot start within 5 seconds, which then fails the
        // caller's compare.
        if (!xclip.waitForStarted(5000))
            return QString();
        QElapsedTimer waited;
        waited.start();
        // Polls every 20 ms for up to 10 seconds; a blocking wait would leave xclip's clipboard
        // request unanswered.
        while (xclip.state() != QProcess::NotRunning && waited.elapsed() < 10000)
            QTest::qWait(20);
        return QString::fromUtf8(xclip.readAllStandardOutput());
    }

    // A click of the X server's pointer on the element, as a user makes it.
    static bool clickOn(QCefView *view, const QString &selector)
    {
        const QPoint at = view->mapToGlobal(centreOf(view, selector));
        // True when xdotool exits with 0; whether the page saw the click is left to the caller's
        // later checks.
        return QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()),
                                             "click", "1"}) == 0;
    }

private slots:
    void initTestCase()
    {
        // Page files must install successfully before the engine is set up once for the whole
        // class.
        QVERIFY(WebTestFixture::installPages());
        WebTestFixture::installEngine();
    }
    void cleanupTestCase() { WebTestFixture::uninstallEngine(); }

    void aClickInThePickerArmsTheToolForThatPicture()
    {
        LabelFixture fixture;
        FontIconWidget picker;
        picker.move(200, 150);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        FontIconView *view = picker.view();
        QVERIFY(WebTestFixture::waitForBridge(view));
        // Waits until all 24 pictures have loaded at a natural width of 48, so the screenshot and
        // the click target are ready.
        QVERIFY(WebTestFixture::waitForScript(
            view, "document.images.length === 24 && Array.prototype.every.call(document.images,"
                  " function (i) { return i.complete && i.naturalWidth === 48; })"));
        QTest::qWait(300);
        QVERIFY(!WebTestFixture::saveScreenshot(&picker, "icon_picker").isEmpty());

        // A real click on the qrcode picture must switch the scene to create mode; a press and
        // release on the paper then places an icon made from that file.
        QVERIFY(clickOn(view, "img[data-file='qrcode.png']"));
        QTRY_COMPARE_WITH_TIMEOUT(fixture.scene()->operateMode(), int(GraphicsScene::CreateMode), 10000);
        // (20, 10) is in paper coordinates, and the fixture maps it to the scene.
        const QPointF click = fixture.onPaper(QPointF(20, 10));
        fixture.press(click);
        fixture.release(click);
        FontIconItem *icon = iconsOn(fixture.paper()).value(0);
        QVERIFY(icon);
        QCOMPARE(argb(icon->picture()), argb(QImage(FontIconView::iconFolder() + "/qrcode.png")));
    }

    void aDragInThePickerTakesItsPicture()
    {
        FontIconWidget picker;
        picker.move(200, 150);
        picker.show();
        FontIconView *view = picker.view();
        QVERIFY(WebTestFixture::waitForBridge(view));
        QVERIFY(WebTestFixture::waitForScript(view, "document.images.length === 24"));
        // currentIconData is shared global state; clearing it first means only this drag can fill
        // it.
        currentIconData.clear();
        // The page's own drag start: the picture's location goes as text.
        const QString location = WebTestFixture::runJavaScript(
            view, "(function () { var t = new DataTransfer(); var img = document.querySelector(\"img[data-file='lock.png']\");"
                  " img.dispatchEvent(new DragEvent('dragstart', {dataTransfer: t, bubbles: true}));"
                  " return t.getData('text/plain'); })()").toString();
        // The drag text is a file URL that points into the icon folder.
        QCOMPARE(QUrl(location).toLocalFile(), FontIconView::iconFolder() + "/lock.png");
        // The data arrives asynchronously as base64-encoded PNG bytes, which are decoded and
        // compared by pixels.
        QTRY_VERIFY_WITH_TIMEOUT(!currentIconData.isEmpty(), 10000);
        QCOMPARE(argb(QImage::fromData(QByteArray::fromBase64(currentIconData), "PNG")),
                 argb(QImage(FontIconView::iconFolder() + "/lock.png")));
    }

    void shortcutRowsAreTheWindowsKeys()
    {
        QStringList windowKeys;
        {
            // Expected rows come from a main window built and destroyed in this block: every
            // QShortcut key and every non-empty button shortcut, in portable text.
            HostWidget host;
            for (const QShortcut *shortcut : host.findChildren<QShortcut *>())
                windowKeys << shortcut->key().toString(QKeySequence::PortableText);
            for (const QAbstractButton *button : host.findChildren<QAbstractButton *>())
                if (!button->shortcut().isEmpty())
                    windowKeys << button->shortcut().toString(QKeySequence::PortableText);
        }
        windowKeys.removeDuplicates();
        windowKeys.sort();
        // Requiring more than 10 keys keeps an empty or near-empty window from making the
        // comparison trivial.
        QVERIFY(windowKeys.size() > 10);

        KeySetWidget dialog;
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        KeySetView *view = dialog.view();
        QVERIFY(WebTestFixture::waitForBridge(view));
        QVERIFY(WebTestFixture::waitForScript(view, "document.querySelectorAll('tr.shortcut').length > 0"));
        QStringList rows = WebTestFixture::runJavaScript(
                               view, "Array.prototype.map.call(document.querySelectorAll('tr.shortcut'),"
                                     " function (row) { return row.dataset.keys; })")
                               .toStringList();
        rows.sort();
        // Both lists are sorted, so each table row's data-keys must match one window key, with no
        // extra rows and none missing.
        QCOMPARE(rows, windowKeys);
        QCOMPARE(WebTestFixture::runJavaScript(view, "document.querySelector('h1').textContent").toString(),
                 QString("Keyboard shortcuts"));
        QTest::qWait(300);
        QVERIFY(!WebTestFixture::saveScreenshot(&dialog, "shortcut_dialog").isEmpty());

        // After navigating to pageAddress(0), the heading must change to the Chinese title.
        view->navigateToUrl(KeySetWidget::pageAddress(0));
        QVERIFY(WebTestFixture::waitForScript(
            view, QString("document.querySelector('h1') && document.querySelector('h1').textContent === '%1'")
                      .arg(QString::fromUtf8("快捷键"))));
    }

    void theTaskPageCopiesItsLinkAndAsksForTheSession()
    {
        // The task page's address is an option; its default is our own page.
        QCOMPARE(AppContextLoader::instance()->load(), 0);
        // Restore's destructor runs on every exit, including the early return of a failed QVERIFY.
        // It clears the saved account and unloads the options.
        struct Restore
        {
            ~Restore()
            {
                IOManager::instance()->saveUserInfo(UserInfo());
                AppContextLoader::instance()->unload();
            }
        } restore;
        UserInfo account;
        account.token = "tok-task-1";
        account.maccode = "mac-task-1";
        IOManager::instance()->saveUserInfo(account);
        NetworkServer::getInstance()->setNetworkState(true);
        TaskDialog dialog;
        dialog.move(150, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TaskView *view = dialog.taskView();
        QVERIFY(view);
        QVERIFY(WebTestFixture::waitForBridge(view));
        // Three task buttons mean the page has built its actions, and the page address must not
        // carry the token.
        QVERIFY(WebTestFixture::waitForScript(view, "document.querySelectorAll('button.task-action').length === 3"));
        QVERIFY(!WebTestFixture::runJavaScript(view, "location.href").toString().contains("tok-task-1"));
        QTest::qWait(300);
        QVERIFY(!WebTestFixture::saveScreenshot(&dialog, "task_dialog").isEmpty());

        // The clipboard is first set to another value, so the later compare proves the click wrote
        // the link.
        QApplication::clipboard()->setText("before");
        QVERIFY(clickOn(view, "#task2"));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), QString("https://www.tessra.cloud/"), 10000);
        // A separate X client reading the same text shows the link is published on the X
        // clipboard, not only inside Qt.
        QCOMPARE(xClipboard(), QString("https://www.tessra.cloud/"));

        // The handler is registered before getTokenCode is invoked, so the reply is caught; its
        // setTokenCode field is a JSON string with token and code.
        WebTestFixture::runJavaScript(view, "tessra.on('setTokenCode', function (e) {"
                                            " window.session = JSON.parse(e.setTokenCode); });"
                                            " tessra.invoke('getTokenCode');");
        QVERIFY(WebTestFixture::waitForScript(
            view, "window.session !== undefined && session.token === 'tok-task-1' && session.code === 'mac-task-1'"));
    }

    void aDoubleClickEditsTheItem()
    {
        LabelFixture fixture;
        RichTextItem *item = addRichText(fixture);
        bool checked = false;
        // The double click goes to the item's centre in scene coordinates, which opens the dialog
        // handled in editInTheDialog.
        editInTheDialog([&] { fixture.doubleClick(item->mapToScene(item->boundingRect().center())); }, " World",
                        &checked);
        QVERIFY(checked);
        QTRY_VERIFY_WITH_TIMEOUT(item->richtext().contains("Hello World"), 10000);
        // The committed text keeps the typed words but neither the script nor the error handler.
        QVERIFY(!item->richtext().contains("script"));
        QVERIFY(!item->richtext().contains("onerror"));
    }

    void thePanelRowEditsTheItemUndoably()
    {
        LabelFixture fixture;
        RichTextItem *item = addRichText(fixture);
        // The panel row may appear after the selection is handled, so the test waits for the
        // RichTextContent row before pressing its button.
        QTRY_VERIFY(fixture.panel() && fixture.panel()->findChild<RichTextContent *>());
        RichTextContent *row = fixture.panel()->findChild<RichTextContent *>();
        bool checked = false;
        editInTheDialog([&] { row->button()->click(); }, " there", &checked);
        QVERIFY(checked);
        QTRY_VERIFY_WITH_TIMEOUT(item->richtext().contains("Hello there"), 10000);
        QVERIFY(!item->richtext().contains("missing.png"));
        // One undo step restores the original markup exactly, script and missing picture included.
        fixture.scene()->undoStack()->undo();
        QCOMPARE(item->richtext(), kOpened);
    }

    void theOpenSavePagePullsItsSettingsAndSaves()
    {
        // The page's address comes from the option service.
        QVERIFY(AppContextLoader::instance()->load() == 0);
        // Stores a signed-in session and sets the network online for the dialog; both are reset
        // after the block.
        UserLoginDataProc::getInstance().setUserLoginData(
            QVariantMap{{"token", "tok-page"}, {"username", "Ada"}, {"maccode", "mac-page"}});
        NetworkServer::getInstance()->setNetworkState(true);
        {
            SaveOpenCloudDocumentDialog dialog;
            SaveOpenParam param;
            param.showFileType = 1;
            param.fileName = "Shelf";
            dialog.setOpenSaveData(QVariant::fromValue(param));
            dialog.move(100, 80);
            dialog.show();
            QVERIFY(dialog.view());
            QVERIFY(WebTestFixture::waitForBridge(dialog.view()));
            // The page's own state object is parsed from JSON and reports sign-in and the settings
            // the dialog was given.
            const QString state = "JSON.parse(window.openSavePage.state())";
            QVERIFY(WebTestFixture::waitForScript(dialog.view(), state + ".signedIn === true", 15000));
            QVERIFY(WebTestFixture::waitForScript(dialog.view(), state + ".settings.fileName === 'Shelf'", 15000));
            QVERIFY(WebTestFixture::waitForScript(dialog.view(), "document.getElementById('name').value === 'Shelf'"));
            QVERIFY(!dialog.view()->url().contains("tok-page"));
            // Signed in: the folder is asked for and no sign-in is offered.
            QVERIFY(WebTestFixture::waitForScript(dialog.view(), "document.getElementById('signIn').hidden"));
            // A listing's names go in as text, never as markup.
            emit OpenSaveRequestProc::getInstance().myCloudResponseDataSignal(
                1, QStringLiteral(R"({"code":100,"data":[{"id":3,"folderName":"Shelves","isFolder":true},)"
                                  R"({"id":9,"name":"<img src=x onerror=window.ran=3>"}]})"));
            // Kind 1 is answered with one folder and one file. Two list entries appear, no img
            // element is created, and the second entry's text is the name's raw characters.
            QVERIFY(WebTestFixture::waitForScript(dialog.view(), "document.querySelectorAll('.entries li').length === 2"));
            QCOMPARE(WebTestFixture::runJavaScript(dialog.view(), "document.querySelectorAll('.entries img').length")
                         .toInt(),
                     0);
            QCOMPARE(WebTestFixture::runJavaScript(dialog.view(),
                                                   "document.querySelectorAll('.entries li')[1].textContent")
                         .toString(),
                     QString("<img src=x onerror=window.ran=3>"));
            QTest::qWait(200);
            QVERIFY(!WebTestFixture::saveScreenshot(&dialog, "open_save_page").isEmpty());
            QSignalSpy saved(&dialog, &SaveOpenCloudDocumentDialog::saveCloudFileSignal);
            // setName is given surrounding spaces, and the saved name arrives trimmed as "box";
            // the trailing 1 gives the script a value to return.
            WebTestFixture::runJavaScript(dialog.view(), "openSavePage.setName(' box '); openSavePage.confirm(); 1");
            // The signal may already have fired while runJavaScript was waiting, so the count is
            // checked before waiting.
            QVERIFY(saved.count() == 1 || saved.wait(10000));
            QCOMPARE(saved.first(), (QVariantList{"0", "box"}));
        }
        // Clears the session, network state and options so later tests start signed out and
        // offline.
        UserLoginDataProc::getInstance().setUserLoginData(QVariantMap{{"token", ""}, {"maccode", ""}});
        NetworkServer::getInstance()->setNetworkState(false);
        AppContextLoader::instance()->unload();
    }
};

TESSRA_TEST(OwnPagesTest)
#include "OwnPagesTest.moc"
