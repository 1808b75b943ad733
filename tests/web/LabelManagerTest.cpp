/*
 * Tests the home page widget with the fake page in place of the engine, inside one real host
 * window built in initTestCase. It covers the page address, tabs, window heights, unit and
 * language events, cloud error codes and replies, opening templates and cloud files, the printer
 * list and choice, picture selection and printing, and the file button. Before the host exists,
 * setup starts a local cloud server, a fake USB tree and, when available, a CUPS test server with
 * two queues. init signs out and clears the page's events before each test, so each test reads
 * only the events it caused.
 */
#include "AppContextLoader.h"
#include "CloudFixture.h"
#include "CupsTestServer.h"
#include "FakeCefPage.h"
#include "FakeUsbSysfs.h"
#include "FileChooser.h"
#include "FileDialogAnswer.h"
#include "FootWidget.h"
#include "HostWidget.h"
#include "IOManager.h"
#include "LabelManager.h"
#include "LabelManagerView.h"
#include "LeftTabHeader.h"
#include "LoadUsbDevice.h"
#include "MainWidget.h"
#include "MessageScript.h"
#include "MyCloudRequestProc.h"
#include "MySharedRequestProc.h"
#include "OpenDocumentInfo.h"
#include "NetworkServer.h"
#include "PrintImageService.h"
#include "PrinterManager.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The events the page heard, by name, with their text.
QStringList eventsOf(LabelManager &manager, const QStringList &skipped = {"setRecord", "setPrintList"})
{
    // Each line reads name=payload, e.g. setTabHtml={"page":3}. setRecord and setPrintList are
    // skipped by default because the view sends them on its own whenever the list or printers
    // change.
    QStringList lines;
    for (const auto &event : FakeCefPage::of(manager.view())->events)
        if (!skipped.contains(event.first))
            lines << event.first + "=" + event.second.properties().value(event.first).toString();
    return lines;
}

QJsonObject lastObject(LabelManager &manager, const QString &name)
{
    // Searches newest first and parses the payload; the object is empty if the name was never
    // sent.
    const auto &events = FakeCefPage::of(manager.view())->events;
    for (int i = events.size() - 1; i >= 0; --i)
        if (events.at(i).first == name)
            return QJsonDocument::fromJson(events.at(i).second.properties().value(name).toByteArray()).object();
    return {};
}

void clearEvents(LabelManager &manager)
{
    FakeCefPage::of(manager.view())->events.clear();
}

// Closes the next modal dialog; its class name is kept.
void closeNextDialog(QString *shown)
{
    // Polls every 10 ms from the event loop, so it also catches a dialog whose call is still
    // blocked in exec. On the first modal dialog it stops, schedules its own deletion, records the
    // class name and rejects the dialog. It keeps running if no dialog ever shows.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, shown] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        *shown = dialog->metaObject()->className();
        dialog->reject();
    });
    timer->start();
}

void writePicture(const QString &path, const QSize &size)
{
    // A solid-colour PNG, so its size can be checked again after decoding.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(path, "PNG"));
}

} // namespace

// The home page widget on the engine-less page, inside the real host and main
// windows: its address, tabs, cloud replies, printers, pictures and documents.
class LabelManagerTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    CupsTestServer m_cups;
    // Set only once the CUPS server started and both queues were added; printers skips otherwise.
    bool m_cupsUp = false;
    std::unique_ptr<FakeUsbSysfs> m_usb;
    std::unique_ptr<HostWidget> m_host;

    LabelManager &manager() { return *m_host->labelManager(); }
    QString programDir() const { return qEnvironmentVariable("TESSRA_PROGRAM_DIR"); }

    static void writeText(const QString &path, const QByteArray &text)
    {
        // Creates missing folders first and truncates any existing file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

private slots:
    void initTestCase()
    {
        FakeCefPage::install();
        QVERIFY(CloudFixture::shared().setUp());
        // Before the windows: libcups reads its server once.
        m_usb = std::make_unique<FakeUsbSysfs>(m_folder.filePath("usb"));
        // The USB device carries the same model name as a queue, which lets printers tell the USB
        // entry from the queue.
        m_usb->addDevice(0, 0x0483, 0x5720, "HX-T1");
        if (CupsTestServer::isAvailable()) {
            QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
            QVERIFY(m_cups.addQueue("HX-T1", CupsTestServer::ppd("Tessra", "HX-T1", 203)));
            QVERIFY(m_cups.addQueue("HX-T3", CupsTestServer::ppd("Tessra", "HX-T3", 300)));
            m_cupsUp = true;
        }
        // Context, USB interface and device list are loaded before the host is made, so the host
        // starts with them in place.
        AppContextLoader::instance()->load();
        LoadUsbDevice::getInstance()->loadUsbInterface();
        LoadUsbDevice::getInstance()->enumerateDevices();
        // Not a first start: no options dialog over the dialogs a test answers.
        IOManager::instance()->writeInstallFlag();
        m_host = std::make_unique<HostWidget>();
    }
    void cleanupTestCase()
    {
        m_host.reset();
        LoadUsbDevice::getInstance()->setExitFlag();
        FakeCefPage::uninstall();
    }
    void init()
    {
        CloudFixture::signOut();
        clearEvents(manager());
    }

    void address_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected");
        const QString local = "/templatelabel/index.html#/home/recent-use?language=";
        QTest::newRow("Chinese, millimetres") << 0 << 0 << "" << "" << local + "0&unit=0";
        QTest::newRow("English, inches") << 1 << 1 << "" << "" << local + "1&unit=1";
        QTest::newRow("unit -1 reads 0") << 1 << -1 << "" << "" << local + "1&unit=0";
        QTest::newRow("a folder with a space and é") << 0 << 1 << "home page é" << "" << local + "0&unit=1";
        // In links and expected values '@' stands for the program folder. Our own page named in
        // the config gets the language and unit appended, while a page outside templatelabel, a
        // remote page or an empty link falls back to the local route.
        QTest::newRow("our page as urllink") << 1 << 0 << "" << "@/templatelabel/other.html"
                                             << "@/templatelabel/other.html?language=1&unit=0";
        QTest::newRow("a page outside our folder") << 1 << 0 << "" << "@/elsewhere.html" << local + "1&unit=0";
        QTest::newRow("a foreign https page") << 0 << 0 << "" << "https://pages.example/home.html"
                                              << local + "0&unit=0";
        QTest::newRow("a plain http page") << 0 << 0 << "" << "http://127.0.0.1/home.html" << local + "0&unit=0";
        QTest::newRow("urllink empty") << 0 << 0 << "" << "@empty" << local + "0&unit=0";
    }
    void address()
    {
        QFETCH(int, language);
        QFETCH(int, unit);
        QFETCH(QString, folder);
        QFETCH(QString, link);
        QFETCH(QString, expected);
        const QString savedDir = programDir();
        // A row with a folder name uses a fresh folder under the temporary dir, so the address
        // must carry its space and é.
        const QString dir = folder.isEmpty() ? savedDir : m_folder.filePath(folder);
        QDir().mkpath(dir + "/templatelabel");
        writeText(dir + "/templatelabel/other.html", "<html></html>");
        writeText(dir + "/elsewhere.html", "<html></html>");
        qputenv("TESSRA_PROGRAM_DIR", dir.toUtf8());
        const QString config = dir + "/templatelabel/config.ini";
        if (link.isEmpty())
            QFile::remove(config);
        else
            writeText(config, "[CONFIG]\nurllink=" + QString(link == "@empty" ? "" : link).replace("@", dir).toUtf8() + "\n");
        IOManager::instance()->writeOptionConfig(language, 0, 0, 0, 0, unit);
        const QString address = LabelManager::pageUrl();
        // Config, folder and options are restored before comparing, so a failing row leaves
        // nothing changed for later rows.
        QFile::remove(config);
        qputenv("TESSRA_PROGRAM_DIR", savedDir.toUtf8());
        IOManager::instance()->writeOptionConfig(1, 0, 0, 0, 0, 0);
        QString wanted = expected;
        // Here '@' becomes the folder's file URL; anything not starting with file: is the local
        // route, prefixed with the plain folder path. For example, "English, inches" expects dir +
        // "/templatelabel/index.html#/home/recent-use?language=1&unit=1".
        wanted.replace("@", QUrl::fromLocalFile(dir).toString());
        if (!wanted.startsWith("file:"))
            wanted = dir + wanted;
        QCOMPARE(address, wanted);
    }

    // At start the page hears its tab during construction and its list soon after.
    void startShowsTheFirstTabThenTheList()
    {
        // A separate manager, so its events start at construction; the first one is sent inside
        // the constructor.
        LabelManager fresh;
        // The printer list may come in between, as the printers change.
        const QStringList others{"setPrintList"};
        QCOMPARE(eventsOf(fresh, others), QStringList{"setTabHtml={\"page\":0}"});
        QTRY_COMPARE_WITH_TIMEOUT(eventsOf(fresh, others).size(), 2, 2000);
        // The list text equals what recentListText builds.
        QCOMPARE(eventsOf(fresh, others).at(1), "setRecord=" + LabelManagerView::recentListText());
    }

    void tabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("expected");
        // Page tabs send setTabHtml with their number; Feedback and Option open a dialog and send
        // nothing.
        QTest::newRow("PDF Print") << 3 << "" << QStringList{"setTabHtml={\"page\":3}"};
        QTest::newRow("Public Template") << 1 << "" << QStringList{"setTabHtml={\"page\":1}"};
        QTest::newRow("Feedback") << 5 << "FeedbackDialog" << QStringList{};
        QTest::newRow("Option") << 6 << "OptionsDialog" << QStringList{};
    }
    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(QString, dialog);
        QFETCH(QStringList, expected);
        QString shown;
        // The closer is armed before the tab change, since that call may block in the dialog's
        // exec.
        if (!dialog.isEmpty())
            closeNextDialog(&shown);
        manager().tabChangedItemSlot(tab);
        if (!dialog.isEmpty())
            QTRY_VERIFY(!shown.isEmpty());
        // With no dialog expected, shown stays empty and contains("") still holds.
        QVERIFY2(shown.contains(dialog), qPrintable(shown));
        QCOMPARE(eventsOf(manager()), expected);
        // While the offline page shows, a tab does nothing.
        manager().stack()->setCurrentIndex(1);
        manager().tabChangedItemSlot(3);
        manager().stack()->setCurrentIndex(0);
        QCOMPARE(eventsOf(manager()), expected);
    }

    void hostHeights_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<int>("margin");
        // Below 866 the list height is the host height minus 221 (800 gives 579, 865 gives 644)
        // and the bottom margin is 48. From 866 up, the list stays at 650 with no margin.
        QTest::newRow("800") << 800 << 579 << 48;
        QTest::newRow("865") << 865 << 644 << 48;
        QTest::newRow("866") << 866 << 650 << 0;
        QTest::newRow("1000") << 1000 << 650 << 0;
    }
    void hostHeights()
    {
        QFETCH(int, height);
        QFETCH(int, listHeight);
        QFETCH(int, margin);
        manager().hostResized(QSize(1200, height));
        QCOMPARE(manager().tabHeader()->minimumSize(), QSize(203, listHeight));
        QCOMPARE(manager().bottomMargin(), margin);
    }

    void unitAndLanguage()
    {
        OptionConfig before;
        OptionConfig after = before;
        after.language = before.language == 0 ? 1 : 0;
        // A change of language alone in the options sends nothing. The page hears of language only
        // through the LanguageChange event below, while a unit change sends changeUnit.
        manager().optionChangeSlot(before, after);
        QCOMPARE(eventsOf(manager()), QStringList());
        after.unitMeasurement = 1;
        manager().optionChangeSlot(before, after);
        QCOMPARE(eventsOf(manager()), QStringList{"changeUnit={\"unit\":1}"});
        clearEvents(manager());
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&manager(), &change);
        // The language sent is the one read back from the stored options.
        QCOMPARE(eventsOf(manager()), QStringList{"changeLanguage={\"language\":" +
                                                  QString::number(IOManager::instance()->readOptionConfig().language) +
                                                  "}"});
    }

    void cloudErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("messages");
        // Each row gives an error code and the messages the user should see: two codes only log,
        // and an unknown code shows its own number.
        QTest::newRow("1064 without a full stop") << 1064 << QStringList{"The file name already exists"};
        QTest::newRow("1075 as 1074") << 1075 << QStringList{"The Shared project does not exist."};
        QTest::newRow("1099") << 1099 << QStringList{"Pasting is only allowed in the same project."};
        QTest::newRow("unknown code") << 1234 << QStringList{"request fail, errorCode:1234"};
        QTest::newRow("5002 only logged") << 5002 << QStringList{};
        QTest::newRow("1061 only logged") << 1061 << QStringList{};
    }
    void cloudErrors()
    {
        QFETCH(int, code);
        QFETCH(QStringList, messages);
        MessageScript boxes;
        // The shared request object's codes reach the same slot.
        emit MySharedRequestProc::getInstance().errCodeSignal(code);
        QCOMPARE(boxes.texts(), messages);
        // Every message shown is of kind 0.
        QCOMPARE(boxes.kinds(), QVector<int>(messages.size(), 0).toList());
        // The log line is written for every code, including those with no message.
        QVERIFY(CloudFixture::programLog().contains(QString("Create folder fail. code = %1").arg(code)));
    }

    void cloudReplies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("requests");
        // After a new folder, a rename or a delete, both folder lists are requested again from the
        // server.
        const QStringList fastPrint{"POST /api/folder/flist.json", "POST /api/folder/list.json"};
        QTest::newRow("1 list") << 1 << QStringList{"setMycloudData=r"} << QStringList{};
        QTest::newRow("2 new folder") << 2 << QStringList{"setMycloudCreateFolderData=r"} << fastPrint;
        QTest::newRow("3 rename") << 3 << QStringList{"setRenameFolderOrFileData=r"} << fastPrint;
        QTest::newRow("4 delete") << 4 << QStringList{"setDeleteFolderOrFileData=r"} << fastPrint;
        QTest::newRow("7 nothing") << 7 << QStringList{} << QStringList{};
    }
    void cloudReplies()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, events);
        QFETCH(QStringList, requests);
        CloudFixture &cloud = CloudFixture::shared();
        CloudFixture::signIn();
        cloud.server().clearRequests();
        // The test server's answers are failures, shown as messages.
        MessageScript boxes;
        emit MyCloudRequestProc::getInstance().myCloudResponseDataSignal(kind, QString("r"));
        QCOMPARE(eventsOf(manager()), events);
        QStringList arrived;
        // With no requests expected, settledRequests collects whatever arrived once traffic
        // settles. Otherwise the test waits up to five seconds for the expected count. Both lists
        // are sorted because the two requests may arrive in either order.
        const auto received = requests.isEmpty() ? cloud.settledRequests()
                                                 : cloud.waitForRequests(requests.size(), 5000);
        for (const TestHttpsServer::Request &request : received)
            arrived << request.method + " " + request.pathOnly();
        arrived.sort();
        QStringList wanted = requests;
        wanted.sort();
        QCOMPARE(arrived, wanted);
    }

    // Kind 9 opens the entry; a download that fails takes its record away, so
    // the document does not read as open for the rest of the run.
    void aFailedDownloadLeavesNoOpenRecord()
    {
        CloudFixture::signIn();
        MessageScript boxes;
        MainWidget *main = m_host->mainWidget();
        const QString url = QString::fromLatin1(CloudFixture::shared().server().url("/missing/41.tsr"));
        QSignalSpy failed(NetworkServer::getInstance(), &NetworkServer::downloadTemplateFailedSignal);
        // Kind 9 registers document 41 as open at once, before its download. The server has no
        // such file, so downloadTemplateFailedSignal fires and the record is removed.
        emit MyCloudRequestProc::getInstance().myCloudResponseDataSignal(
            9, QJsonObject{{"id", 41}, {"file", url}, {"name", "n"}, {"authority", 1}});
        QVERIFY(main->isDocumentOpen("41"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QVERIFY(!main->isDocumentOpen("41"));
        // The cloud's recent entry takes the same road.
        manager().openRecentlySlot(QVariantMap{{"file", url}, {"id", "42"}, {"name", "m"}});
        QVERIFY(main->isDocumentOpen("42"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 10000);
        QVERIFY(!main->isDocumentOpen("42"));
        // A fast print is never registered, so its failure takes nothing.
        auto *kept = new OpenDocumentInfo;
        kept->url = "elsewhere";
        QVERIFY(main->addOpenDocument("43", kept));
        const QString fast = QString::fromLatin1(CloudFixture::shared().server().url("/missing/43.tsr"));
        QSignalSpy fastPrinted(NetworkServer::getInstance(), &NetworkServer::fastPrintSignal);
        manager().printNowCloudSlot(QVariantMap{{"file", fast}, {"id", "43"}, {"name", "f"}});
        // The server's answer, whatever it holds, ends the download one way or the other.
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() == 3 || fastPrinted.count() == 1, 10000);
        QVERIFY(main->isDocumentOpen("43"));
        // Removes the hand-made record, so later tests see no document 43.
        main->removeDocumentInfo("43");
    }

    void templates()
    {
        MainWidget *main = m_host->mainWidget();
        const QString folder = programDir() + "/templatelabel/templates/";
        // An unfinished XML file: opening it emits no openTemplateSignal and registers nothing.
        writeText(folder + "broken.xml", "<Tessra><paper");
        QSignalSpy opened(NetworkServer::getInstance(), &NetworkServer::openTemplateSignal);
        const QVariantMap request{{"file", "templates/broken.xml"}, {"id", "templates/broken.xml"},
                                  {"docType", 1}, {"name", "Broken"}};
        manager().openShareTemplateSlot(request);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!main->isDocumentOpen("templates/broken.xml"));
        // Mended, it opens.
        writeText(folder + "broken.xml", "<?xml version='1.0'?><Tessra version=\"3.2.5\" source=\"pc\">"
                                         "<paper w=\"40\" h=\"30\"><labelobjects/></paper></Tessra>");
        manager().openShareTemplateSlot(request);
        QCOMPARE(opened.count(), 1);
        QVERIFY(main->isDocumentOpen("templates/broken.xml"));
        // The template's editor tab becomes current at index 1.
        QCOMPARE(m_host->tabWidget()->currentIndex(), 1);
        // Again: already open, its tab comes forward and nothing is read.
        QSignalSpy forward(&manager(), &LabelManager::openFileIndexSignal);
        manager().openShareTemplateSlot(request);
        QCOMPARE(forward.count(), 1);
        QCOMPARE(opened.count(), 1);
        // A file outside our folder is never read.
        writeText(programDir() + "/outside.xml", "<?xml version='1.0'?><Tessra version=\"3.2.5\" source=\"pc\">"
                                                 "<paper w=\"40\" h=\"30\"><labelobjects/></paper></Tessra>");
        // A parent-relative path, an absolute path and the templates folder itself are each turned
        // away, leaving the count at one.
        for (const char *file : {"../outside.xml", "/etc/passwd", "templates"}) {
            manager().openShareTemplateSlot(QVariantMap{{"file", file}, {"name", "x"}});
            QVERIFY(!main->isDocumentOpen(file));
        }
        QCOMPARE(opened.count(), 1);
        m_host->tabWidget()->setCurrentIndex(0);
    }

    // Two queues and a USB printer: the list, the current printer, the choices.
    void printers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("chosen");
        // Each row gives a printer name and the list index the page sends with it. Only a name
        // that matches the entry at that index is taken, reported as name/method, e.g. "HX-T3" at
        // 1 gives "HX-T3/0". A wrong index or a gone printer gives an empty result.
        QTest::newRow("the USB printer at its place") << "HX-T1(USB)" << 2 << "HX-T1(USB)/1";
        QTest::newRow("a queue") << "HX-T3" << 1 << "HX-T3/0";
        QTest::newRow("the USB name at a queue's place") << "HX-T1(USB)" << 0 << "";
        QTest::newRow("a queue's name at the USB place") << "HX-T3" << 2 << "";
        QTest::newRow("a printer that is gone") << "HX-Gone" << 1 << "";
    }
    void printers()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, chosen);
        if (!m_cupsUp)
            QSKIP("cups-daemon and cups-client are needed");
        PrinterManager *printers = PrinterManager::getInstance();
        // The manager rebuilds its list in the background, so the test waits for one rebuild while
        // fewer than two driver printers are known.
        if (printers->getPrinterList(PrinterManager::DriverMethod).size() < 2) {
            QSignalSpy rebuilt(printers, &PrinterManager::printerListChangedSignal);
            QVERIFY(rebuilt.wait(10000));
        }
        // The USB printer is made current first, so a refused choice can be seen to leave it
        // current.
        printers->currentPrinterChangedSlot("HX-T1(USB)", PrinterManager::CommandMethod);
        QString changed;
        auto connection = connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::pdfCurrentPrinterChangeSignal,
                                  this, [&](const QString &printer, int method) {
                                      changed = printer + "/" + QString::number(method);
                                  });
        clearEvents(manager());
        // Called as the page would call it. The reply lists the queues as type 0 and the current
        // USB printer as type 1 and default.
        FakeCefPage::of(manager().view())->callMethod("getPrintList", {});
        const QString list = QStringLiteral("setPrintList=[{\"isDefault\":0,\"name\":\"HX-T1\",\"type\":0},"
                                            "{\"isDefault\":0,\"name\":\"HX-T3\",\"type\":0},"
                                            "{\"isDefault\":1,\"name\":\"HX-T1(USB)\",\"type\":1}]");
        QCOMPARE(eventsOf(manager(), {"setRecord"}), QStringList{list});
        clearEvents(manager());
        FakeCefPage::of(manager().view())->callMethod(
            "changeCurrentPrint", {QString("{\"name\":\"%1\",\"index\":%2}").arg(name).arg(index)});
        // The lambda captures the local changed by reference, so it is disconnected before that
        // local goes out of scope.
        disconnect(connection);
        QCOMPARE(changed, chosen);
        // A refused choice sends the true list back; a taken one makes it current
        // and the foot bar shows it.
        if (chosen.isEmpty()) {
            QCOMPARE(eventsOf(manager(), {"setRecord"}), QStringList{list});
            QCOMPARE(printers->getCurrentPrinterName(), QString("HX-T1(USB)"));
        } else {
            QCOMPARE(printers->getCurrentPrinterName(), name);
            QCOMPARE(printers->getPrintMethod(), chosen.endsWith("/1") ? 1 : 0);
            const FootWidget *foot = m_host->mainWidget()->findChild<FootWidget *>();
            QVERIFY(foot);
            // The foot bar follows the change through signals, so its box is polled.
            QTRY_COMPARE(foot->printerBox()->currentText(), name);
        }
    }

    void pictureSelection()
    {
        const QString dir = m_folder.filePath("pictures");
        QDir().mkpath(dir);
        writePicture(dir + "/a.png", QSize(40, 30));
        writePicture(dir + "/c.png", QSize(40, 30));
        // b.png is 6 MiB of 'x', which selection refuses as too large.
        writeText(dir + "/b.png", QByteArray(6 * 1024 * 1024, 'x'));
        for (int i = 0; i < 7; ++i)
            writePicture(dir + QString("/p%1.png").arg(i), QSize(20 + i, 10));

        MessageScript boxes;
        answerFileDialog(dir, {"a.png", "b.png", "c.png"});
        manager().selectImageFileSlot(QVariantMap());
        // One bad file refuses the whole selection: one message of kind 1, cancelSelect sent, and
        // no pictures kept.
        QCOMPARE(boxes.texts(), QStringList{"b.png\nThe file is too large."});
        QCOMPARE(boxes.kinds(), QList<int>{1});
        QCOMPARE(eventsOf(manager()), QStringList{"cancelSelect="});
        QVERIFY(manager().imageService()->getImageList().isEmpty());

        // Seven good files: pages of five.
        clearEvents(manager());
        QStringList seven;
        for (int i = 0; i < 7; ++i)
            seven << QString("p%1.png").arg(i);
        answerFileDialog(dir, seven);
        manager().selectImageFileSlot(QVariantMap{{"pageSize", 5}, {"pageNo", 1}});
        QJsonObject list = lastObject(manager(), "setImagePrintImages");
        QCOMPARE(list.value("total").toInt(), 7);
        QCOMPARE(list.value("isNew").toInt(), 0);
        QCOMPARE(list.value("list").toArray().size(), 5);
        manager().getPreviewImageListSlot(QVariantMap{{"pageNo", 2}, {"pageSize", 5}});
        list = lastObject(manager(), "setImagePrintImages");
        QCOMPARE(list.value("isNew").toInt(), 1);
        const QJsonArray second = list.value("list").toArray();
        QCOMPARE(second.size(), 2);
        // Page 2 holds p5 and p6; its second picture is p6, 26 by 10.
        QCOMPARE(QImage::fromData(QByteArray::fromBase64(second.at(1).toString().toLatin1())).size(), QSize(26, 10));
        const int sent = FakeCefPage::of(manager().view())->events.size();
        // A page size of 0 and page 3, which is past seven pictures, both send nothing.
        manager().getPreviewImageListSlot(QVariantMap{{"pageNo", 2}, {"pageSize", 0}});
        manager().getPreviewImageListSlot(QVariantMap{{"pageNo", 3}, {"pageSize", 5}});
        QCOMPARE(FakeCefPage::of(manager().view())->events.size(), sent);

        // An addition keeps the files before the bad one.
        answerFileDialog(dir, {"a.png", "b.png", "c.png"});
        manager().appendImageFileSlot(QString());
        // The seven plus a.png make 8 with a.png last; c.png, after the bad b.png, is not added,
        // and a second message is shown.
        QCOMPARE(manager().imageService()->getImageList().size(), 8);
        QCOMPARE(QFileInfo(manager().imageService()->getImageList().last()).fileName(), QString("a.png"));
        QCOMPARE(boxes.texts().size(), 2);

        // A cancelled dialog only says so.
        clearEvents(manager());
        answerFileDialog(dir, {});
        manager().appendImageFileSlot(QString());
        QCOMPARE(eventsOf(manager()), QStringList{"cancelSelect="});
    }

    // Before any picture was chosen, the picture dialog opens where the main
    // window's Open dialog does on its first use, not in the program's folder.
    void pictureDialogStartsWhereTheOthersDo()
    {
        IOManager *io = IOManager::instance();
        // The stored picture folder is cleared and the Open folder set to Documents, so both
        // dialogs should get the same start folder.
        io->writeDefaultImagePath(QString());
        io->writeOpenFilePath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/");
        QString pictures;
        answerFileDialog(QString(), {}, &pictures);
        manager().selectImageFileSlot(QVariantMap());
        QString documents;
        answerFileDialog(QString(), {}, &documents);
        FileChooser::getOpenFileName(m_host.get(), "Open", io->openFilePath(), "tsrfile(*.tsr)");
        QVERIFY(!pictures.isEmpty());
        QCOMPARE(pictures, documents);
        QVERIFY2(pictures != QDir::currentPath() && pictures != QCoreApplication::applicationDirPath(),
                 qPrintable(pictures));
    }

    void refusedPicturePrintsSayWhy_data()
    {
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QString>("message");
        const QVariantMap sound{{"paperWidth", 40}, {"paperHeight", 30}, {"colsNum", 1},
                                {"minNum", 2},      {"maxNum", 3},       {"printNum", 1}};
        QVariantMap backwards = sound;
        backwards["maxNum"] = 1;
        QVariantMap noColumns = sound;
        noColumns["colsNum"] = 0;
        QTest::newRow("maxNum below minNum") << backwards << "The last picture to print comes before the first.";
        QTest::newRow("no columns") << noColumns << "The number of columns must be above zero.";
    }
    void refusedPicturePrintsSayWhy()
    {
        QFETCH(QVariantMap, request);
        QFETCH(QString, message);
        // Driver method and queue HX-T1 are set, so the request reaches its own checks on the
        // numbers.
        PrinterManager::getInstance()->setPrintMethod(PrinterManager::DriverMethod);
        PrinterManager::getInstance()->setCurrentPrinterName("HX-T1");
        MessageScript boxes;
        manager().startPrintImageSlot(request);
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(eventsOf(manager()), QStringList{"printStatus="});
        // Even the refused print leaves a task id in the printImageTaskId property.
        QVERIFY(!manager().property("printImageTaskId").toString().isEmpty());
    }

    void fileButtonsReachTheirDialogs()
    {
        QString shown;
        closeNextDialog(&shown);
        // Invoked by name, as a click on the button would be.
        QMetaObject::invokeMethod(&manager(), "on_openButton_clicked");
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown, QString("QFileDialog"));
    }
};

TESSRA_TEST(LabelManagerTest)
#include "LabelManagerTest.moc"
