/*
 * Runs the main window's cloud-file handling against a shared HTTPS test server whose replies each
 * case scripts per path. Before each case, init resets the fixture and deletes the local copy of
 * file 88. It also turns the network on and builds a fresh window whose file dialogs answer at
 * once. It serves the items file for any download. A case scripts the detail, copy or help
 * endpoint, drives a MainWidget slot, and checks the recorded requests, the label's data source
 * and the files on disk.
 */
#include "CloudFixture.h"
#include "ControllerFixture.h"
#include "DownLoadFileInfo.h"
#include "FileItemData.h"
#include "IOManager.h"
#include "MessageScript.h"
#include "NetworkServer.h"
#include "PaperItem.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "SaveOpenParam.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QShortcut>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Endpoint paths and the served bytes. Cases count requests by path, so a download shows up as a
// GET to Served.
const QString Select = QStringLiteral("/api/folder/select.json");
const QString Copy = QStringLiteral("/api/share/copy.json");
const QString Served = QStringLiteral("/files/items.txt");
// Served for every download and also written as the "current copy", so its hash matches the one in
// detailReply.
const QByteArray Items = "name,price\nA,1\nB,2\n";

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Expected place of the download for id 88, fileName "items" and ext "txt": id, underscore, name
// and extension in the documents folder. The climbing case expects "88_evil.txt" in the same
// pattern.
QString localCopy()
{
    return QDir(documents()).filePath("88_items.txt");
}

// Creates the parent folder first. Fails if the file cannot be opened or fewer bytes than given
// are written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A code-100 detail whose hashValue is the MD5 hex of the content. A local copy with the same
// bytes therefore needs no download, while any other copy does.
QByteArray detailReply(const QString &url, const QByteArray &content)
{
    const QString hash = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    const QJsonObject data{{"id", 88},           {"fileName", "items"}, {"ext", "txt"}, {"ossFileUrl", url},
                           {"hashValue", hash},  {"type", 2},           {"updateTime", 0}};
    return QJsonDocument(QJsonObject{{"code", 100}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Wraps a scripted reply. The delay lets a case act while the request is still in flight.
TestHttpsServer::Reply reply(const QByteArray &body, int status = 200, int delayMs = 0)
{
    return TestHttpsServer::Reply::of(body, status, delayMs);
}

// Registered as the https URL handler, so opened addresses are recorded here instead of going to a
// browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot: QDesktopServices calls the handler by this name.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The main window's cloud files against the HTTPS test server.
class CloudFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // The server is set up once and kept for every case.
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        QVERIFY(m_fixture.reset());
        // Without this, a copy left by an earlier case would count as current and hide a download.
        QFile::remove(localCopy());
        // A previous case may have left the network marked offline.
        NetworkServer::getInstance()->setNetworkState(true);
        m_window = std::make_unique<ControllerFixture>();
        // No case may leave a real file dialog waiting.
        m_window->answerSaves(QString());
        m_window->answerOpens({});
        // Re-scripted each case, because the reset clears earlier scripts.
        QVERIFY(m_fixture.server().script("GET", Served, {reply(Items)}));
    }

    void cleanup() { m_window.reset(); }

    // A copy with the served bytes matches the hash and is kept. A changed copy or no copy costs
    // one download.
    void aDataFileIsDownloadedOnlyWhenItsCopyChanged_data()
    {
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<int>("downloads");
        QTest::newRow("current copy") << Items << 0;
        QTest::newRow("changed copy") << QByteArray("name\nold\n") << 1;
        QTest::newRow("no copy") << QByteArray() << 1;
    }

    void aDataFileIsDownloadedOnlyWhenItsCopyChanged()
    {
        QFETCH(QByteArray, local);
        QFETCH(int, downloads);
        // An empty row value stands for no copy at all: nothing is written.
        if (!local.isEmpty())
            QVERIFY(writeFile(localCopy(), local));
        QVERIFY(m_fixture.server().script("POST", Select, detailReply(m_fixture.address(Served), Items)));
        GraphicsScene *scene = dataLabel("301");
        // 0 means the detail request was sent; compare the signed-out case, which returns 1 or -1.
        QCOMPARE(main()->getFileDetail("88", 2), 0);
        QTRY_COMPARE_WITH_TIMEOUT(scene->getPaperItem()->databaseFile(), localCopy(), 15000);
        // Whatever the row, the detail is asked exactly once, with the id as a form value.
        const auto all = m_fixture.settledRequests();
        QCOMPARE(CloudFixture::requestsTo(all, Select).size(), 1);
        QCOMPARE(CloudFixture::requestsTo(all, Select).first().formValue("id"), QString("88"));
        QCOMPARE(CloudFixture::requestsTo(all, Served).size(), downloads);
        QFile copy(localCopy());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), Items);
    }

    void aVanishedFileDropsOnlyTheAskingLabelsSource()
    {
        // Delayed by 300 ms, so the second label exists before the null answer arrives.
        QVERIFY(m_fixture.server().script("POST", Select, {reply("{\"code\":100,\"data\":null}", 200, 300)}));
        GraphicsScene *asking = dataLabel("301");
        asking->getPaperItem()->setDatabaseFile("/data/asking.txt");
        QCOMPARE(main()->getFileDetail("88", 2), 0);
        // Created after the request went out. It must keep its own source when the answer concerns
        // the first label.
        GraphicsScene *other = dataLabel("302");
        other->getPaperItem()->setDatabaseFile("/data/other.txt");
        QCOMPARE(m_fixture.waitForRequestsTo(Select, 1).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(asking->getPaperItem()->databaseFile(), QString(), 10000);
        QCOMPARE(other->getPaperItem()->databaseFile(), QString("/data/other.txt"));
    }

    void repliesThatAreNoDetailChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html page") << QByteArray("<html><body>Gateway</body></html>");
        QTest::newRow("other code") << QByteArray("{\"code\":700,\"data\":null}");
    }

    // A name that climbs out of the folder is cut to its safe base name: the
    // file is fetched and kept inside the documents folder, never beside it.
    void aClimbingNameIsSavedUnderItsBaseName()
    {
        // The download must land at the base name inside documents. The escaped path beside the
        // folder must stay absent.
        const QString safe = QDir(documents()).filePath("88_evil.txt");
        const QString outside = QDir(documents()).filePath("../88_evil.txt");
        QFile::remove(safe);
        QFile::remove(outside);
        // Written by hand with a fileName that climbs one folder up, and with no hashValue.
        const QByteArray detail = "{\"code\":100,\"data\":{\"id\":88,\"fileName\":\"../evil\",\"ext\":\"txt\","
                                  "\"ossFileUrl\":\"" + m_fixture.address(Served).toUtf8() + "\"}}";
        QVERIFY(m_fixture.server().script("POST", Select, detail));
        GraphicsScene *scene = dataLabel("301");
        QCOMPARE(main()->getFileDetail("88", 2), 0);
        QTRY_COMPARE_WITH_TIMEOUT(CloudFixture::requestsTo(m_fixture.server().requests(), Served).size(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(scene->getPaperItem()->databaseFile(), safe, 15000);
        QFile copy(safe);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), Items);
        QVERIFY(!QFileInfo::exists(outside));
        // The finished download must not be left counted as running.
        QCOMPARE(NetworkServer::getInstance()->runningDownloadCount(), 0);
    }

    void repliesThatAreNoDetailChangeNothing()
    {
        QFETCH(QByteArray, body);
        // An answer that is not a code-100 detail must start no download and leave the existing
        // source.
        QVERIFY(m_fixture.server().script("POST", Select, body));
        GraphicsScene *scene = dataLabel("301");
        scene->getPaperItem()->setDatabaseFile("/data/kept.txt");
        QCOMPARE(main()->getFileDetail("88", 2), 0);
        QCOMPARE(m_fixture.waitForRequestsTo(Select, 1).size(), 1);
        const auto all = m_fixture.settledRequests();
        // A short wait after the settled requests, so that a late download would still be seen as
        // running.
        QTest::qWait(100);
        QCOMPARE(CloudFixture::requestsTo(all, Served).size(), 0);
        QCOMPARE(NetworkServer::getInstance()->runningDownloadCount(), 0);
        QCOMPARE(scene->getPaperItem()->databaseFile(), QString("/data/kept.txt"));
    }

    // F1 asks the cloud for the help page even signed out, with no token, and
    // opens the address it names; with no answer the user is told.
    void theHelpKeyOpensTheHelpPage_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("connection dropped") << false;
    }
    void theHelpKeyOpensTheHelpPage()
    {
        QFETCH(bool, answered);
        CloudFixture::signOut();
        // Built through apiPath. The request must come without the accessToken header even though
        // the user is signed out.
        const QString help = CloudFixture::apiPath("/protocol/list.json");
        const QString page = m_fixture.address("/help/index.html");
        QVERIFY(m_fixture.server().script(
            "GET", help,
            {answered ? reply("{\"code\":100,\"data\":{\"url\":\"" + page.toUtf8() + "\"}}")
                      : TestHttpsServer::Reply::dropped()}));
        UrlRecorder browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        MessageScript answers;
        QShortcut *f1 = nullptr;
        // The shortcut is found by its key and fired through its signal, with no real key press.
        for (QShortcut *shortcut : main()->findChildren<QShortcut *>())
            if (shortcut->key() == QKeySequence(Qt::Key_F1))
                f1 = shortcut;
        QVERIFY(f1);
        emit f1->activated();
        const auto asked = m_fixture.waitForRequestsTo(help, 1);
        QCOMPARE(asked.size(), 1);
        QVERIFY(!asked.first().hasHeader("accessToken"));
        if (answered) {
            QTRY_COMPARE_WITH_TIMEOUT(browser.opened, QList<QUrl>{QUrl(page)}, 15000);
            QCOMPARE(answers.shown(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{"The help page could not be reached."}, 15000);
            QVERIFY(browser.opened.isEmpty());
        }
        // The recorder is a local object, so the handler must not outlive this case.
        QDesktopServices::unsetUrlHandler("https");
    }

    // Signed out, an id gives 1 and an empty id gives -1. Neither sends a request.
    void withoutASessionNoDetailIsAsked()
    {
        CloudFixture::signOut();
        dataLabel("301");
        QCOMPARE(main()->getFileDetail("88", 2), 1);
        QCOMPARE(main()->getFileDetail("", 2), -1);
        QVERIFY(m_fixture.settledRequests().isEmpty());
    }

    void anImageForTheToolArmsIt()
    {
        GraphicsScene *scene = m_window->newLabel();
        const QString picture = QDir(documents()).filePath("5_logo.png");
        // Only the file's existence at the given path matters here: its bytes are not a real
        // image.
        QVERIFY(writeFile(picture, "png"));
        DownLoadFileInfo info;
        info.kind = FileType::CloudImageFile;
        info.name = "logo";
        info.id = "5";
        info.imageCase = 0;
        main()->downloadCloudFileSlot(picture, QVariant::fromValue(info));
        // A cloud image with imageCase 0 puts the scene into create mode with create type 6.
        QCOMPARE(scene->operateMode(), int(GraphicsScene::CreateMode));
        QCOMPARE(scene->createItemType(), 6);
    }

    void anOpenDocumentOnlyComesForward()
    {
        // Marks document 301 as already open before the cloud file with that id is opened.
        auto *record = new OpenDocumentInfo;
        record->cloudId = "301";
        QVERIFY(main()->addOpenDocument("301", record));
        QSignalSpy forward(main(), &MainWidget::openFileIndexSignal);
        FileItemData item;
        item.kind = FileType::CloudDocument;
        item.id = "301";
        item.fileUrl = m_fixture.address("/files/open.tsr");
        main()->openCloudFileSlot(QVariant::fromValue(item));
        // The open document only comes forward: one signal carrying the file URL, and no fetch of
        // it.
        QCOMPARE(forward.count(), 1);
        QCOMPARE(forward.first().first().toString(), item.fileUrl);
        QVERIFY(CloudFixture::requestsTo(m_fixture.settledRequests(), "/files/open.tsr").isEmpty());
    }

    void aDocumentThatFailedToDownloadOpensOnceServed()
    {
        ControllerFixture source;
        GraphicsScene *label = source.newLabel();
        // A real label serialised to XML becomes the body of the second, successful download.
        const QByteArray xml =
            IOManager::instance()->toXmlString(label->getPaperItem(), label->getPaperItem()->childItems()).toUtf8();
        // Points the global main-window pointer at this test's window.
        mainWidgetInstance = main();
        // First attempt 404 and second the document: the first must show one message and register
        // nothing.
        QVERIFY(m_fixture.server().script("GET", "/files/doc.tsr", {reply("missing", 404), reply(xml)}));
        MessageScript answers;
        FileItemData item;
        item.kind = FileType::CloudDocument;
        item.id = "401";
        item.name = "Doc";
        item.fileUrl = m_fixture.address("/files/doc.tsr");
        const int before = main()->labelScenes().size();
        main()->openCloudFileSlot(QVariant::fromValue(item));
        QTRY_COMPARE_WITH_TIMEOUT(answers.shown(), 1, 15000);
        QVERIFY(!main()->isDocumentOpen("401"));
        main()->openCloudFileSlot(QVariant::fromValue(item));
        QTRY_COMPARE_WITH_TIMEOUT(main()->labelScenes().size(), before + 1, 15000);
        QVERIFY(main()->isDocumentOpen("401"));
    }

    // Option 0 online saves to the cloud. Option 1, or being offline, saves locally even with
    // option 0.
    void aSharedDataSourceIsCopiedThenSaved_data()
    {
        QTest::addColumn<int>("savepath");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("toCloud");
        QTest::newRow("cloud") << 0 << true << true;
        QTest::newRow("local by option") << 1 << true << false;
        QTest::newRow("local offline") << 0 << false << false;
    }

    void aSharedDataSourceIsCopiedThenSaved()
    {
        QFETCH(int, savepath);
        QFETCH(bool, online);
        QFETCH(bool, toCloud);
        // The stored options are changed here and written back at the end of the case.
        const OptionConfig before = IOManager::instance()->readOptionConfig();
        IOManager::instance()->writeOptionConfig(before.language, savepath, before.printoperate,
                                                 before.printnumrecord, before.printtablechecked,
                                                 before.unitMeasurement);
        NetworkServer::getInstance()->setNetworkState(online);
        QTemporaryDir folder;
        const QString local = folder.filePath("shared.tsr");
        // The local save dialog answers with a file in a temporary folder.
        m_window->answerSaves(local);
        QVERIFY(m_fixture.server().script(
            "POST", Copy,
            "{\"code\":100,\"data\":{\"keyword\":\"k 1&2\",\"db\":{\"id\":91,"
            "\"ossFileUrl\":\"https://x/d.xlsx\",\"hashValue\":\"h9\"}}}"));
        GraphicsScene *scene = m_window->newLabel();
        PaperItem *paper = scene->getPaperItem();
        paper->setProperty("keyword", "k 1&2");
        paper->setProperty("shareDb", "1");
        SaveOpenParam shown;
        shown.openSaveType = -1;
        // The dialog runs modally: its settings are read and it is closed.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            SaveOpenCloudDocumentDialog *dialog = main()->saveOpenCloudDialog();
            if (dialog && dialog->isVisible()) {
                shown = dialog->openSaveData();
                dialog->hide();
            }
        });
        closer.start(10);
        main()->copyShareExcel("k 1&2");
        const auto copies = m_fixture.waitForRequestsTo(Copy, 1);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().formValue("keyword"), QString("k 1&2"));
        if (toCloud) {
            // The cloud dialog opens as a save of type 1 named after the second tab. The paper
            // takes id 91 from the reply's db and drops the shareDb flag.
            QTRY_COMPARE_WITH_TIMEOUT(shown.openSaveType, 0, 10000);
            QCOMPARE(shown.showFileType, 1);
            QCOMPARE(shown.fileName, main()->tabTitles().value(1));
            QCOMPARE(paper->databaseCloudId(), QString("91"));
            QCOMPARE(paper->property("shareDb").toString(), QString());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(local), 10000);
            // Saved locally, the cloud dialog never showed, so the sentinel -1 remains.
            QCOMPARE(shown.openSaveType, -1);
        }
        IOManager::instance()->writeOptionConfig(before.language, before.savepath, before.printoperate,
                                                 before.printnumrecord, before.printtablechecked,
                                                 before.unitMeasurement);
    }

private:
    MainWidget *main() const { return m_window->main(); }

    // A label whose data source is the cloud file 88.
    GraphicsScene *dataLabel(const QString &cloudId)
    {
        GraphicsScene *scene = m_window->newLabel();
        scene->getPaperItem()->setProperty("cloudId", cloudId);
        scene->getPaperItem()->setDatabaseCloudId("88");
        return scene;
    }

    // A reference to the one fixture shared by all cases, so its server and sign-in persist
    // between them.
    CloudFixture &m_fixture = CloudFixture::shared();
    std::unique_ptr<ControllerFixture> m_window;
};

TESSRA_TEST(CloudFilesTest)
#include "CloudFilesTest.moc"
