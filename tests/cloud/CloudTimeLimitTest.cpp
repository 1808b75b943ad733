/*
 * Checks the configured request time limit: each kind of cloud request is sent to a server
 * scripted to hold the first request unanswered and answer the second. The test measures that the
 * held request visibly fails between the limit (less 50 ms of slack) and kFailWithinMs, then sends
 * again through the same object and waits for success. Each kind supplies its own send action and
 * its own failed and succeeded predicates, which the test polls. A second test shows that a
 * download still receiving bytes outlives the limit and is then cancelled through the download
 * service.
 */
#include "AppContextLoader.h"
#include "CloudFixture.h"
#include "CloudTestFiles.h"
#include "FileItemData.h"
#include "FileView.h"
#include "HelpRequestProc.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "MessageScript.h"
#include "MyCloudRequestProc.h"
#include "NetworkServer.h"
#include "TestRegistry.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The server configuration's limit in this program; a held request must have
// failed this long after it was sent, with room for a busy machine.
constexpr int kLimitSeconds = 1;
// With a 1 s limit, this gives 3000 ms.
constexpr int kFailWithinMs = kLimitSeconds * 1000 + 2000;

const QString List = CloudFixture::apiPath("/folder/list.json");
const QString Copy = CloudFixture::apiPath("/file/label/copy.json");
const QString Upload = CloudFixture::apiPath("/upload/upload_file.json");
const QString Inserts = CloudFixture::apiPath("/file/label/inserts.json");
const QString Help = CloudFixture::apiPath("/protocol/list.json");
const QString Document = QStringLiteral("/files/held.tsr");
const QString DataFile = QStringLiteral("/files/held.xlsx");
// The only message the help kind may show when its held request fails.
const char *const Unreachable = "The help page could not be reached.";

// Registered as the https URL handler, so opening a help page records the URL instead of starting
// a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// One request kind: how to send it, when it has visibly failed, and when
// its next request has come through.
struct Kind
{
    QString method;
    QString path;
    QByteArray answer; // the reply of the request after the held one
    std::function<void()> send;
    std::function<bool()> failed;
    std::function<bool()> succeeded;
};

} // namespace

// A server that takes a request and never answers: every request kind fails
// through its network-error path within the configured limit, and the next
// request of the same object goes through.
class CloudTimeLimitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The setUp argument is the configuration text, and it sets the time limit this test
        // measures.
        QVERIFY(m_fixture.setUp("timeout=" + QByteArray::number(kLimitSeconds)));
        QVERIFY(m_files.isValid());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    }
    // Removes the handler, so m_browser is not called once the test class is gone.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    void init()
    {
        QVERIFY(m_fixture.reset());
        m_browser.opened.clear();
    }

    void aHeldRequestFailsAndTheNextGoesThrough_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"list", "paste", "upload registration", "document download", "file download", "help"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void aHeldRequestFailsAndTheNextGoesThrough()
    {
        QFETCH(QString, kind);
        MyCloudRequestProc cloud;
        QSignalSpy listed(&cloud, &MyCloudRequestProc::myCloudResponseDataSignal);
        QSignalSpy updated(&cloud, &MyCloudRequestProc::updateMyCloudDataSignal);
        const QString uploadFile = CloudTestFiles::write(m_files.path() + "/up", "Shelf.tsr", 40);
        // The connection is direct in the same thread, so the lambda's return value becomes the
        // signal's result and gives the upload its one local file.
        connect(&cloud, &MyCloudRequestProc::getLocalFilesSignal, &cloud,
                [uploadFile](QString, QString) { return QStringList{uploadFile}; });
        NetworkServer *server = NetworkServer::getInstance();
        QSignalSpy documentFailed(server, &NetworkServer::downloadTemplateFailedSignal);
        QSignalSpy documentCame(server, &NetworkServer::downloadTemplateFinishedSignal);
        QSignalSpy fileCame(server, &NetworkServer::downloadCloudFileSignal);
        MessageScript answers;
        const QString documentUrl = m_fixture.address(Document);
        FileItemData dataFile;
        dataFile.id = QStringLiteral("77");
        dataFile.name = QStringLiteral("Held");
        dataFile.extension = QStringLiteral("xlsx");
        dataFile.kind = FileType::CloudDatabase;
        dataFile.fileUrl = m_fixture.address(DataFile);
        // pasteData is itself a JSON string nested inside the request JSON.
        const QString copy = "{\"folderType\":1,\"fatherId\":9,\"pasteData\":\"[{\\\"id\\\":1}]\",\"cutOrCopy\":0}";

        // The list kind fails when a parse-failure log line appears beyond the baseline. Paste
        // fails when the status is back to Idle, and a download fails when nothing is left
        // running. Upload registration fails only once both requests have arrived, the status is
        // Idle and the parked upload has been cleared to folderType -1.
        const QMap<QString, Kind> kinds{
            {"list",
             {"POST", List, R"({"code":100,"data":[]})", [&] { cloud.getCloudData(R"({"folderType":1})"); },
              [&] { return failures("MyCloudRequestProc::responseProc|to json document fail.") > m_failuresBefore; },
              [&] { return listed.count() == 1; }}},
            {"paste",
             {"POST", Copy, R"({"code":100})", [&] { cloud.pasteFolderOrFile(copy); },
              [&] { return cloud.getStatus() == int(FileView::Idle); }, [&] { return updated.count() == 1; }}},
            {"upload registration",
             {"POST", Inserts, R"({"code":100})", [&] { cloud.uploadFile(R"({"folderType":1,"fatherId":7})"); },
              [&] {
                  return m_fixture.server().requests().size() == 2 && cloud.getStatus() == int(FileView::Idle) &&
                         cloud.getParkedUpload().folderType == -1;
              },
              [&] { return updated.count() == 1; }}},
            {"document download",
             {"GET", Document, "document bytes",
              [&] {
                  server->getMyTemplateRequest(QVariantMap{{"file", documentUrl}, {"id", "401"}, {"name", "Held"}});
              },
              [&] { return documentFailed.count() == 1 && !server->isTemplateRequestRunning(documentUrl); },
              [&] { return documentCame.count() == 1; }}},
            {"file download",
             {"GET", DataFile, "name,price\n", [&] { server->getCloudFileRequest(QVariant::fromValue(dataFile)); },
              [&] { return server->runningDownloadCount() == 0; }, [&] { return fileCame.count() == 1; }}},
            {"help",
             {"GET", Help, "{\"code\":100,\"data\":{\"url\":\"https://127.0.0.1/help\"}}",
              [&] { HelpRequestProc::getInstance().openHelpUrl(); },
              [&] { return answers.texts() == QStringList{Unreachable}; },
              [&] { return m_browser.opened == QList<QUrl>{QUrl("https://127.0.0.1/help")}; }}},
        };
        const Kind &request = kinds[kind];
        // The file upload must be answered first, so that the registration request that follows is
        // the one held.
        if (kind == "upload registration")
            QVERIFY(m_fixture.server().script(
                "POST", Upload, R"({"code":100,"data":[{"name":"Shelf.tsr","file":"f","img":"i","fileSize":40}]})"));
        QVERIFY(m_fixture.server().script(request.method, request.path,
                                          {TestHttpsServer::Reply::held(), TestHttpsServer::Reply::of(request.answer)}));
        // The baseline is taken before sending, so only failures from this attempt are counted.
        m_failuresBefore = failures("MyCloudRequestProc::responseProc|to json document fail.");

        QElapsedTimer clock;
        clock.start();
        request.send();
        // The clock must measure the limit from the moment the held request has actually reached
        // the server.
        QCOMPARE(m_fixture.waitForRequestsTo(request.path, 1).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(request.failed(), kFailWithinMs);
        // The upper bound is checked here in case the polling macro returns late.
        QVERIFY2(clock.elapsed() < kFailWithinMs, qPrintable(QString::number(clock.elapsed())));
        // Ended by the limit, not by anything the server did.
        QVERIFY(clock.elapsed() >= kLimitSeconds * 1000 - 50);
        // The held request must not also count as a success.
        QVERIFY(!request.succeeded());

        // The same object must still work after the failure.
        request.send();
        QTRY_VERIFY_WITH_TIMEOUT(request.succeeded(), 15000);
        // Exactly the held request and the retry reached the path, with no hidden resend.
        QCOMPARE(CloudFixture::requestsTo(m_fixture.server().requests(), request.path).size(), 2);
        if (kind == "help")
            QCOMPARE(answers.shown(), 1);
    }

    // A download that keeps sending is not cut by the limit: only the time
    // without a byte counts for downloads.
    void aSlowDownloadThatKeepsSendingIsNotCut()
    {
        NetworkServer *server = NetworkServer::getInstance();
        QSignalSpy fileCame(server, &NetworkServer::downloadCloudFileSignal);
        FileItemData dataFile;
        dataFile.id = QStringLiteral("78");
        dataFile.name = QStringLiteral("Trickled");
        dataFile.extension = QStringLiteral("bin");
        dataFile.kind = FileType::CloudDatabase;
        dataFile.fileUrl = m_fixture.address(QStringLiteral("/slow"));
        // The log line that a download ended by the limit would write, and which must not appear.
        const char *const timedOut = "download ended at its limit, errorCode = 4";
        const int timeoutsBefore = CloudFixture::programLog().count(timedOut);
        QElapsedTimer clock;
        clock.start();
        server->getCloudFileRequest(QVariant::fromValue(dataFile));
        // The trickle runs for 20 s; well past the limit it is still running.
        QTest::qWait(kLimitSeconds * 1000 + 1500);
        QCOMPARE(server->runningDownloadCount(), 1);
        QCOMPARE(CloudFixture::programLog().count(timedOut), timeoutsBefore);
        QVERIFY(clock.elapsed() > kLimitSeconds * 1000);
        IApplicationContext *context = AppContextLoader::instance()->context();
        // The download service is found by name through the application context, then cancels
        // every download that belongs to server.
        auto *downloads = static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
        QVERIFY(downloads);
        downloads->cancel(server);
        QTRY_COMPARE(server->runningDownloadCount(), 0);
        // A cancelled download must not report a finished file.
        QCOMPARE(fileCame.count(), 0);
    }

private:
    // Counts how many times line occurs in the whole program log.
    static int failures(const QString &line) { return CloudFixture::programLog().count(line); }

    CloudFixture &m_fixture = CloudFixture::shared();
    QTemporaryDir m_files;
    UrlRecorder m_browser;
    // Baseline for the list kind's failure predicate, taken again before each send.
    int m_failuresBefore = 0;
};

// The class is declared in this .cpp file, so its moc output is included just below.
TESSRA_TEST(CloudTimeLimitTest)
#include "CloudTimeLimitTest.moc"
