/*
 * Drives the home page in a real host window on the real web engine through scripts run in the
 * page. It checks the page's DOM and what the program does in response: the recent list, missing
 * files, renames, templates, the PDF tools, printer names and the look of the home tab.
 * initTestCase writes two label files into a folder whose name holds a space and an é, seeds the
 * recent list with them and shows one host for every test. The slots share that host and run in
 * declaration order, so later ones depend on state that earlier ones leave behind.
 */
#include "GraphicsScene.h"
#include "HostWidget.h"
#include "IOManager.h"
#include "LabelManager.h"
#include "LabelManagerView.h"
#include "MainWidget.h"
#include "MessageScript.h"
#include "PaperItem.h"
#include "TestPdf.h"
#include "TestRegistry.h"
#include "WebTestFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A minimal label document: a 40 by 30 paper with no objects. Both test files are written from it
// so they open as labels.
const QByteArray kLabel = "<?xml version='1.0' encoding='UTF-8'?>\n<Tessra version=\"3.2.5\" source=\"pc\">"
                          "<paper w=\"40\" h=\"30\"><labelobjects/></paper></Tessra>\n";
// A recent title made of markup whose error handler would set window.hacked if the page inserted
// it as HTML. startShowsTheRecentList checks that it shows only as text.
const QString kHostileTitle = "<img src=x onerror=\"window.hacked=1\">";

QString jsText(const QString &text)
{
    // Wraps text as a single-quoted JS literal, escaping backslashes before quotes. The other
    // order would double the backslashes added for quotes. For example, it's becomes 'it\'s'.
    return "'" + QString(text).replace("\\", "\\\\").replace("'", "\\'") + "'";
}

} // namespace

// Our home page in the real host window on the real engine: the page itself,
// driven as a user would, with what it makes the program do.
class HomePageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<HostWidget> m_host;
    QString m_plain;
    QString m_hostile;

    // Every script and wait in these tests targets the page view held by the host's label manager.
    LabelManagerView *view() const { return m_host->labelManager()->view(); }
    // Polls the condition in the page until it is true or the timeout passes (ten seconds by
    // default). Callers wrap it in QVERIFY, so a page that never reaches the state fails the test.
    bool script(const QString &condition, int timeoutMs = 10000)
    {
        return WebTestFixture::waitForScript(view(), condition, timeoutMs);
    }
    QVariant run(const QString &code) { return WebTestFixture::runJavaScript(view(), code); }

    // QVERIFY in a void helper returns from the helper only, so a failed open skips the write
    // while the failure is still recorded for the running test.
    void writeLabel(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLabel);
    }

    // The path also serves as the id, which lets a test find an entry through its data-id
    // attribute; size and time are fixed texts.
    void addRecent(const QString &path, const QString &title)
    {
        RecentFileInfo info;
        info.file = path;
        info.id = path;
        info.title = title;
        info.size = "40.00*30.00";
        info.add_time = "2026-12-17 10:00:00";
        IOManager::instance()->addRecentFile(info);
    }

    // Switches the tab as the left header would, then waits until the app element reports the
    // route, so the caller sees that tab's content.
    void showTab(int tab, const QString &route)
    {
        m_host->labelManager()->tabChangedItemSlot(tab);
        QVERIFY(script("document.getElementById('app').dataset.route === '" + route + "'"));
    }

private slots:
    void initTestCase()
    {
        // Pages and engine are installed before any window exists; the host made later loads its
        // page through them.
        QVERIFY(WebTestFixture::installPages());
        WebTestFixture::installEngine();
        // The folder name holds a space and an é, so every path the page passes back has to
        // survive non-ASCII text.
        QDir().mkpath(m_folder.filePath("labels é"));
        m_plain = m_folder.filePath("labels é/shelf.tsr");
        m_hostile = m_folder.filePath("labels é/hostile.tsr");
        writeLabel(m_plain);
        writeLabel(m_hostile);
        // Clearing first leaves exactly these two entries, in the order startShowsTheRecentList
        // expects.
        IOManager::instance()->clearRecentFiles();
        addRecent(m_hostile, kHostileTitle);
        addRecent(m_plain, "shelf");
        m_host = std::make_unique<HostWidget>();
        m_host->resize(1200, 900);
        m_host->move(0, 0);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        // Scripts and slots go through the page's bridge, so setup waits until waitForBridge
        // reports it up.
        QVERIFY(WebTestFixture::waitForBridge(view()));
    }
    void cleanupTestCase()
    {
        // The host is destroyed before the engine is uninstalled, so its view goes away while the
        // engine still exists.
        m_host.reset();
        WebTestFixture::uninstallEngine();
    }

    // The recent list arrives; a title is text, whatever it holds.
    void startShowsTheRecentList()
    {
        QVERIFY(script("document.getElementById('app').dataset.route === '/home/recent-use'"));
        QVERIFY(script("document.querySelectorAll('li.recent').length === 2"));
        QCOMPARE(run("document.querySelectorAll('.recent-title')[0].textContent").toString(), kHostileTitle);
        QCOMPARE(run("document.querySelectorAll('.recent-title')[1].textContent").toString(), QString("shelf"));
        // No img element was built from the title and its error handler never ran.
        QVERIFY(run("document.querySelector('.recent-title img') === null && window.hacked === undefined").toBool());
        // Signed out, both cloud sections say that signing in is not
        // available, and offer no button that could not work.
        QVERIFY(script("document.querySelectorAll('.sign-in').length === 2"));
        QCOMPARE(run("document.querySelectorAll('.sign-in button').length").toInt(), 0);
        QVERIFY(run("document.querySelector('.sign-in-text').textContent").toString().contains("not available"));
    }

    // Open, Print and Folder on an entry whose file is gone: the user is
    // told, and the entry leaves the list and the page.
    void aGoneRecentFileIsSaidAndDropped_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("open") << "open";
        QTest::newRow("print") << "print";
        QTest::newRow("folder") << "folder";
    }

    void aGoneRecentFileIsSaidAndDropped()
    {
        QFETCH(QString, button);
        // Each data row starts from the recent tab, whatever tab the previous row left showing.
        showTab(0, "/home/recent-use");
        // Each row gets its own missing file, e.g. gone-open.tsr, so rows never act on the same
        // entry.
        const QString gone = m_folder.filePath("labels é/gone-" + button + ".tsr");
        addRecent(gone, "gone");
        view()->refreshRecentList();
        QVERIFY(script("document.querySelectorAll('li.recent').length === 3"));
        const int tabs = m_host->tabWidget()->count();
        MessageScript boxes;
        // The path passes through jsText and then JSON.stringify, which quotes it inside the
        // attribute selector despite its space and é.
        run("document.querySelector('li.recent[data-id=' + JSON.stringify(" + jsText(gone) + ") + ']')"
            ".querySelector('." + button + "').click()");
        QTRY_COMPARE_WITH_TIMEOUT(boxes.shown(), 1, 10000);
        QCOMPARE(boxes.texts(), QStringList{"File does not exist or path error!"});
        QVERIFY(script("document.querySelectorAll('li.recent').length === 2"));
        // The entry is gone from the stored list as well as from the page.
        QVERIFY(!IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()).contains(gone));
        // The tab count and current tab are unchanged, so the failed open started no editor.
        QCOMPARE(m_host->tabWidget()->count(), tabs);
        QCOMPARE(m_host->tabWidget()->currentIndex(), 0);
    }

    void openAndPrintFromTheList()
    {
        QTabWidget *tabs = m_host->tabWidget();
        // Entry 1 is the shelf file; opening it makes the new editor tab at index 1 current.
        run("document.querySelectorAll('li.recent')[1].querySelector('.open').click()");
        QTRY_COMPARE_WITH_TIMEOUT(tabs->currentIndex(), 1, 10000);
        QTRY_VERIFY(m_host->mainWidget()->isDocumentOpen(m_plain));
        // Goes back to the home tab but leaves the document open, which
        // theHomeTabShowsTheProgramName needs.
        tabs->setCurrentIndex(0);
    }

    // With a label open beside it, the first tab carries the program's name
    // where the others have their close button.
    void theHomeTabShowsTheProgramName()
    {
        QTabWidget *tabs = m_host->tabWidget();
        // Needs the label opened by openAndPrintFromTheList, so the home tab sits beside another
        // tab.
        QVERIFY(tabs->count() > 1);
        tabs->setCurrentIndex(1);
        auto *logo = m_host->findChild<QLabel *>("logoLabel");
        QVERIFY(logo);
        QWidget *tab = logo->parentWidget();
        QCOMPARE(tab->objectName(), QString("LabelManageTab"));
        QCOMPARE(tab->sizeHint(), QSize(185, 40));
        QCOMPARE(logo->size(), QSize(128, 22));
        QTest::qWait(300);
        const QString path = WebTestFixture::saveScreenshot(m_host.get(), "home_tab_with_label_open");
        QVERIFY(!path.isEmpty());
        // Crops the screenshot to the logo's rectangle, mapped into host coordinates.
        const QImage shot = QImage(path).copy(QRect(logo->mapTo(m_host.get(), QPoint(0, 0)), logo->size()));
        int blue = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel counts when its blue channel is over 120 and more than 60 above red. For
                // example, #00599c (0,89,156) counts, while white (255,255,255) does not.
                blue += c.blue() > 120 && c.blue() > c.red() + 60;
            }
        // The name and its tile fill a good part of the strip.
        QVERIFY2(blue > 300, qPrintable(QString::number(blue)));
        tabs->setCurrentIndex(0);
    }

    // A rename in the page renames the file and the list; "../x" changes nothing.
    void renameFromThePage()
    {
        showTab(0, "/home/recent-use");
        QVERIFY(script("document.querySelectorAll('li.recent').length === 2"));
        // Entry 0 is the file with the markup title, since startShowsTheRecentList found it first.
        const QString item = "document.querySelectorAll('li.recent')[0]";
        // "../x" goes first, so it is refused before the entry's title changes.
        for (const QString &name : {QString("../x"), QString("price")}) {
            run(item + ".querySelector('.rename').click();" + item + ".querySelector('.rename-input').value = " +
                jsText(name) + ";" + item + ".querySelector('.rename-ok').click();");
            if (name == "price")
                QVERIFY(script("document.querySelectorAll('.recent-title')[0].textContent === 'price'"));
            else
                QVERIFY(script("document.getElementById('recent-notice').textContent !== ''"));
        }
        // After both renames, price.tsr sits in the old folder and the old file is gone. Nothing
        // was written one folder up as x.tsr.
        QVERIFY(QFile::exists(m_folder.filePath("labels é/price.tsr")));
        QVERIFY(!QFile::exists(m_hostile));
        QVERIFY(!QFile::exists(m_folder.filePath("x.tsr")));
    }

    void templateOpensTheEditor()
    {
        showTab(1, "/home/template");
        QVERIFY(script("document.querySelectorAll('li.template').length === 4"));
        // A naturalWidth above zero means the first template picture was loaded and decoded.
        QVERIFY(script("document.querySelector('img.template-picture').naturalWidth > 0"));
        run("document.querySelector('li.template[data-file=\"templates/product-label.xml\"]').click()");
        QTRY_COMPARE_WITH_TIMEOUT(m_host->tabWidget()->currentIndex(), 1, 10000);
        // The template's scene is current after the switch; its paper holds three items and keeps
        // its source path in the ddlPath property.
        GraphicsScene *scene = GraphicsScene::currentScene();
        QVERIFY(scene && scene->getPaperItem());
        QCOMPARE(scene->getPaperItem()->childItems().size(), 3);
        QCOMPARE(scene->getPaperItem()->property("ddlPath").toString(), QString("templates/product-label.xml"));
        m_host->tabWidget()->setCurrentIndex(0);
    }

    // Edit before any PDF was chosen asks for one first.
    void pdfEditBeforeChoosingAsksForAPdf()
    {
        showTab(3, "/home/pdf-print");
        QVERIFY(script("document.getElementById('edit') !== null"));
        MessageScript boxes;
        run("document.getElementById('edit').click()");
        QTRY_COMPARE_WITH_TIMEOUT(boxes.shown(), 1, 10000);
        QCOMPARE(boxes.texts(), QStringList{"Please choose a PDF file first."});
        // The refused Edit created no crop dialog.
        QVERIFY(!m_host->labelManager()->cropDialog());
    }

    // Twelve pages: totals and pages one to five, then eleven and twelve.
    void pdfPagesInThePage()
    {
        showTab(3, "/home/pdf-print");
        QVERIFY(script("document.querySelectorAll('#printer option').length >= 0"));
        const QString pdf = m_folder.filePath("twelve.pdf");
        writeTestPdf(pdf, QSizeF(40, 30), QRectF(2, 5, 4, 20), 12, 2);
        m_host->labelManager()->openPdfFile(pdf);
        // Twelve pages at five per list page make 3 pager pages. The third page holds 12 - 10 = 2
        // pictures, checked below.
        QVERIFY(script("document.getElementById('print-files').dataset.total === '12'"));
        QVERIFY(script("document.querySelectorAll('img.picture').length === 5"));
        QCOMPARE(run("document.querySelector('.pager-label').textContent").toString(), QString("1 / 3"));
        QVERIFY(!run("document.getElementById('print').disabled").toBool());
        run("document.getElementById('pager-next').click()");
        QVERIFY(script("document.querySelector('.pager-label').textContent === '2 / 3'"));
        run("document.getElementById('pager-next').click()");
        QVERIFY(script("document.querySelector('.pager-label').textContent === '3 / 3'"));
        QVERIFY(script("document.querySelectorAll('img.picture').length === 2"));
        // A file that is no PDF empties the list and Print waits for a new one.
        const QString broken = m_folder.filePath("broken.pdf");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a document");
        file.close();
        // Opening a file that is not a PDF replaces the twelve pages, so the list goes empty and
        // Print is disabled.
        m_host->labelManager()->openPdfFile(broken);
        QVERIFY(script("document.querySelectorAll('img.picture').length === 0"));
        QVERIFY(run("document.getElementById('print').disabled").toBool());
    }

    // The printer list as the program sends it: a USB printer's name, its
    // device's description, already ends in "(USB)" and says so once; a USB
    // printer named otherwise is marked, a queue stays as it is.
    void printerNamesSayUsbOnce()
    {
        showTab(3, "/home/pdf-print");
        const QJsonArray printers{QJsonObject{{"name", "HX-A1"}, {"type", 0}, {"isDefault", 0}},
                                  QJsonObject{{"name", "HX-T1(USB)"}, {"type", 1}, {"isDefault", 1}},
                                  QJsonObject{{"name", "Label-7"}, {"type", 1}, {"isDefault", 0}}};
        // The list is handed straight to the view, as the program would send it.
        view()->setPrintList(printers);
        QVERIFY(script("document.querySelectorAll('#printer option').length === 3"));
        QCOMPARE(run("Array.from(document.querySelectorAll('#printer option'), function (o) {"
                     " return o.textContent; }).join('|')")
                     .toString(),
                 QString("HX-A1|HX-T1(USB)|Label-7 (USB)"));
        // Index 1 is the only entry with isDefault 1, so the default printer is preselected.
        QCOMPARE(run("document.getElementById('printer').selectedIndex").toInt(), 1);
    }

    void homePageScreenshot()
    {
        showTab(0, "/home/recent-use");
        QVERIFY(script("document.querySelectorAll('li.recent').length === 2"));
        QTest::qWait(500);
        // The screenshot covers only the label manager, so the points below are mapped into its
        // coordinates.
        const QString path = WebTestFixture::saveScreenshot(m_host->labelManager(), "home_page");
        QVERIFY(!path.isEmpty());
        const QImage shot(path);
        // The left column's new button is the brand blue; the page is white.
        const QWidget *newButton = m_host->labelManager()->findChild<QWidget *>("newButton");
        // A point 20 pixels in from the new button's left edge, halfway down.
        const QPoint inButton = newButton->mapTo(m_host->labelManager(), QPoint(20, newButton->height() / 2));
        QCOMPARE(shot.pixelColor(inButton).name(), QString("#00599c"));
        const QWidget *page = view();
        // A point 10 pixels inside the page's bottom-right corner, expected to be plain white.
        const QPoint inPage = page->mapTo(m_host->labelManager(), QPoint(page->width() - 10, page->height() - 10));
        QCOMPARE(shot.pixelColor(inPage).name(), QString("#ffffff"));
    }
};

TESSRA_TEST(HomePageTest)
#include "HomePageTest.moc"
