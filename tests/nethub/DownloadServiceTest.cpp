/*
 * Tests the download service that the shared HTTPS fixture creates. Each test calls start(), which
 * fills a DownloadRequest and passes a DownloadRecorder as user data, so the recorder's static
 * callbacks collect what the service reports. The test then waits with waitFor and checks the
 * recorder, the target file and the server's request log. init clears the log, rebuilds a
 * downloads folder holding label.tsr with known content, and creates a fresh service; cleanup
 * releases it. The cases cover a replaced target, failures that keep the earlier file, refused
 * schemes and paths, redirects, open files during a queue, in-memory caps and cancelling.
 */
#include "NetHubFixture.h"
#include "OpenFileCount.h"
#include "TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QTest>
#include <algorithm>

namespace {

// The callbacks of the downloads that name it as their user data.
struct DownloadRecorder
{
    // For file downloads a finished entry holds the saved path, which is compared with m_target as
    // UTF-8; for memory downloads it holds the body.
    QList<QByteArray> finished; // file path or body
    QList<int> errors;
    QList<QPair<qint64, qint64>> progress;
    QString lastUrl;

    // Each download is expected to add exactly one finished or error entry, so a count above the
    // number started shows a download reported twice.
    int outcomes() const { return finished.size() + errors.size(); }

    static int onFinished(const QString &url, const QByteArray &data, void *userData)
    {
        // The cast is valid only because start() always passes a DownloadRecorder as the user
        // data.
        auto *self = static_cast<DownloadRecorder *>(userData);
        self->finished.append(data);
        self->lastUrl = url;
        return 0;
    }
    static int onProgress(const QString &, qint64 received, qint64 total, void *userData)
    {
        // Pairs are (received, total); a complete /data/100000 download ends on (100000, 100000).
        static_cast<DownloadRecorder *>(userData)->progress.append({received, total});
        return 0;
    }
    static int onError(const QString &url, int code, void *userData)
    {
        auto *self = static_cast<DownloadRecorder *>(userData);
        self->errors.append(code);
        self->lastUrl = url;
        return 0;
    }
};

// Produces bytes that run 0 to 250 and then repeat, so pattern(253) ends with 0 and 1; the tests
// compare bodies and files against it.
QByteArray pattern(int size)
{
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data += static_cast<char>(i % 251);
    return data;
}

// Polls every 10 ms for up to 15 s, then waits 150 ms more before checking again, so callbacks
// that arrive late are recorded before the test's later checks.
template <class Condition> bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 15000)
        QTest::qWait(10);
    QTest::qWait(150);
    return condition();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file yields "<missing>" instead of an empty array, so a comparison failure
    // shows that the file was absent.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class DownloadServiceTest : public QObject
{
    Q_OBJECT

    NetHubFixture &m_fixture = NetHubFixture::shared();
    // Created in init and released in cleanup, or earlier by the test that releases it itself.
    IDownloadService *m_downloads = nullptr;
    // The path init fills with "the earlier file"; failed or cancelled downloads must leave that
    // content in place.
    QString m_target;

    // A null saveFile falls back to m_target, but an empty "" is passed through unchanged, which
    // one test relies on. The tests expect 0 when the service accepts the request and -1 when it
    // refuses it.
    int start(const QByteArray &url, bool toFile, DownloadRecorder &recorder,
              const QString &saveFile = QString(), qint64 maxBytes = DownloadRequest::PictureMaxBytes)
    {
        DownloadRequest request;
        request.url = QString::fromLatin1(url);
        request.saveFile = saveFile.isNull() ? m_target : saveFile;
        request.toFile = toFile;
        request.maxBytes = maxBytes;
        return m_downloads->download(request, &recorder, DownloadRecorder::onFinished,
                                     DownloadRecorder::onProgress, DownloadRecorder::onError);
    }

    QStringList filesBesideTarget() const
    {
        // Hidden files are listed too, so any leftover temporary file next to the target makes the
        // comparison with {"label.tsr"} fail.
        return QDir(QFileInfo(m_target).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        // Clearing the log first means that request counts and emptiness checks see only the
        // current test's traffic.
        m_fixture.server().clearRequests();
        const QString folder = m_fixture.folder() + "/downloads";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        m_target = folder + "/label.tsr";
        QFile target(m_target);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("the earlier file");
        target.close();
        m_downloads = m_fixture.create<IDownloadService>("getDownloadServiceInterface");
        QVERIFY(m_downloads);
    }

    void cleanup()
    {
        // Guarded and then nulled, so a test that already released the service does not cause a
        // second release.
        if (m_downloads)
            QVERIFY(m_fixture.release(m_downloads, "releaseDownloadServiceInterface"));
        m_downloads = nullptr;
    }

    void fileDownloadReplacesTheTargetOnSuccess()
    {
        DownloadRecorder recorder;
        const QByteArray url = m_fixture.server().url("/data/100000");
        QCOMPARE(start(url, true, recorder), 0);
        QVERIFY(waitFor([&] { return recorder.outcomes() > 0; }));
        QCOMPARE(recorder.finished, QList<QByteArray>{m_target.toUtf8()});
        QVERIFY(recorder.errors.isEmpty());
        QCOMPARE(recorder.lastUrl, QString::fromLatin1(url));
        QCOMPARE(readFile(m_target), pattern(100000));
        QVERIFY(!recorder.progress.isEmpty());
        QCOMPARE(recorder.progress.last(), (QPair<qint64, qint64>(100000, 100000)));
        // Only label.tsr remains, so the data must have replaced the target without leaving a
        // separate file behind.
        QCOMPARE(filesBesideTarget(), QStringList{"label.tsr"});
    }

    void failedFileDownloadKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<int>("code");
        // Covers a server error status, a refused connection and a certificate the client does not
        // trust, each with its expected QNetworkReply code.
        QTest::newRow("not found") << m_fixture.server().url("/status/404")
                                   << int(QNetworkReply::ContentNotFoundError);
        QTest::newRow("nobody listening")
            << NetHubFixture::closedPortUrl() << int(QNetworkReply::ConnectionRefusedError);
        QTest::newRow("untrusted certificate")
            << m_fixture.rogue().url("/data/10") << int(QNetworkReply::SslHandshakeFailedError);
    }

    void failedFileDownloadKeepsTheEarlierFile()
    {
        QFETCH(QByteArray, url);
        QFETCH(int, code);
        DownloadRecorder recorder;
        QCOMPARE(start(url, true, recorder), 0);
        QVERIFY(waitFor([&] { return recorder.outcomes() > 0; }));
        QCOMPARE(recorder.errors, QList<int>{code});
        QVERIFY(recorder.finished.isEmpty());
        QCOMPARE(readFile(m_target), QByteArray("the earlier file"));
        QCOMPARE(filesBesideTarget(), QStringList{"label.tsr"});
    }

    void downloadThatCannotWriteIsNotStarted()
    {
        DownloadRecorder recorder;
        const QByteArray url = m_fixture.server().url("/data/10");
        // A folder that does not exist and an empty path are both refused at once with -1; the
        // wait, the zero outcomes and the empty request log show that nothing was sent and no
        // callback came later.
        QCOMPARE(start(url, true, recorder, m_fixture.folder() + "/no/such/folder/x.tsr"), -1);
        QCOMPARE(start(url, true, recorder, ""), -1);
        QTest::qWait(300);
        QCOMPARE(recorder.outcomes(), 0);
        QVERIFY(m_fixture.server().requests().isEmpty());
    }

    void onlyHttpsIsFetched_data()
    {
        QTest::addColumn<QByteArray>("url");
        // Swapping only the scheme of a valid fixture URL makes "http" differ from a working
        // request in its scheme alone.
        QByteArray plain = m_fixture.server().url("/data/10");
        plain.replace("https://", "http://");
        QTest::newRow("http") << plain;
        QTest::newRow("file") << QByteArray("file:///etc/hostname");
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/x");
        QTest::newRow("no scheme") << QByteArray("127.0.0.1/data/10");
    }

    void onlyHttpsIsFetched()
    {
        QFETCH(QByteArray, url);
        DownloadRecorder file;
        DownloadRecorder memory;
        // Both the file mode and the memory mode must refuse the URL before any request is sent.
        QCOMPARE(start(url, true, file), -1);
        QCOMPARE(start(url, false, memory), -1);
        QTest::qWait(200);
        QCOMPARE(file.outcomes() + memory.outcomes(), 0);
        QCOMPARE(readFile(m_target), QByteArray("the earlier file"));
        QVERIFY(m_fixture.server().requests().isEmpty());
    }

    // Redirects are not followed, and their body is never taken for the file.
    void redirectIsAFailure()
    {
        TestHttpsServer::Reply moved;
        moved.status = 302;
        // The Location points to a path that would succeed, so a followed redirect would store
        // data instead of producing an error.
        moved.headers = {{"Location", m_fixture.server().url("/data/10")}};
        moved.body = "moved";
        QVERIFY(m_fixture.server().script("GET", "/moved", {moved}));
        DownloadRecorder file;
        DownloadRecorder memory;
        QCOMPARE(start(m_fixture.server().url("/moved"), true, file), 0);
        QCOMPARE(start(m_fixture.server().url("/moved"), false, memory), 0);
        QVERIFY(waitFor([&] { return file.outcomes() > 0 && memory.outcomes() > 0; }));
        QVERIFY(m_fixture.server().clearScripts());
        QCOMPARE(file.errors.size(), 1);
        QCOMPARE(memory.errors.size(), 1);
        QVERIFY(file.finished.isEmpty() && memory.finished.isEmpty());
        QCOMPARE(readFile(m_target), QByteArray("the earlier file"));
        QCOMPARE(filesBesideTarget(), QStringList{"label.tsr"});
        // Two requests in total, one for each download, shows that neither followed the Location.
        QCOMPARE(m_fixture.server().requests().size(), 2);
    }

    // A long queue of downloads keeps no more files open than transfers run,
    // however many wait.
    void queuedDownloadsHoldNoFiles()
    {
        TestHttpsServer::Reply late;
        late.body = pattern(20000);
        // The 150 ms delay keeps transfers running long enough for the 2 ms sampling to see their
        // open files.
        late.delayMs = 150;
        QVERIFY(m_fixture.server().script("GET", "/late", {late}));
        const QString folder = QFileInfo(m_target).absolutePath();
        const int count = 40;
        DownloadRecorder recorder;
        for (int i = 0; i < count; ++i)
            QCOMPARE(start(m_fixture.server().url("/late"), true, recorder, folder + QString("/%1.bin").arg(i)), 0);
        // Sampled before the loop as well, because files may already be open straight after the 40
        // starts.
        int peak = openFilesIn(folder);
        QElapsedTimer clock;
        clock.start();
        while (recorder.outcomes() < count && clock.elapsed() < 30000) {
            QTest::qWait(2);
            peak = std::max(peak, openFilesIn(folder));
        }
        QVERIFY(m_fixture.server().clearScripts());
        QCOMPARE(recorder.finished.size(), count);
        QVERIFY2(peak <= 6, qPrintable(QString("peak open files %1").arg(peak)));
        for (int i = 0; i < count; ++i)
            QCOMPARE(readFile(folder + QString("/%1.bin").arg(i)), pattern(20000));
    }

    void memoryDownloadHandsOverTheBodyWithoutProgress()
    {
        DownloadRecorder recorder;
        QCOMPARE(start(m_fixture.server().url("/data/5000"), false, recorder), 0);
        QVERIFY(waitFor([&] { return recorder.outcomes() > 0; }));
        QCOMPARE(recorder.finished, QList<QByteArray>{pattern(5000)});
        QVERIFY(recorder.errors.isEmpty());
        QVERIFY(recorder.progress.isEmpty());
    }

    void memoryDownloadFailureReportsOnlyTheError()
    {
        DownloadRecorder recorder;
        QCOMPARE(start(m_fixture.server().url("/status/404"), false, recorder), 0);
        QVERIFY(waitFor([&] { return recorder.outcomes() > 0; }));
        QCOMPARE(recorder.errors, QList<int>{int(QNetworkReply::ContentNotFoundError)});
        QVERIFY(recorder.finished.isEmpty());
    }

    void cancelAllStopsRunningDownloadsAndKeepsTheEarlierFile()
    {
        DownloadRecorder recorder;
        QCOMPARE(start(m_fixture.server().url("/slow"), true, recorder), 0);
        // Waits until some bytes have arrived, so the cancel hits a transfer that is really in
        // progress.
        QVERIFY(waitFor([&] { return !recorder.progress.isEmpty() && recorder.progress.last().first > 0; }));
        QCOMPARE(m_downloads->cancelAll(), 0);
        // Checked without waiting, so the cancelled error must be reported during cancelAll
        // itself.
        QCOMPARE(recorder.errors, QList<int>{int(QNetworkReply::OperationCanceledError)});
        QTest::qWait(300);
        QCOMPARE(recorder.outcomes(), 1);
        QVERIFY(recorder.finished.isEmpty());
        QCOMPARE(readFile(m_target), QByteArray("the earlier file"));
        QCOMPARE(filesBesideTarget(), QStringList{"label.tsr"});
        // A second cancelAll with nothing running still returns 0.
        QCOMPARE(m_downloads->cancelAll(), 0);
    }

    // A download kept in memory fails past its cap, declared or read; one
    // written to a file has none.
    void capsHoldOnlyInMemory_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("saved");
        const qint64 picture = DownloadRequest::PictureMaxBytes;
        QTest::newRow("picture cap in memory") << false << picture << false;
        QTest::newRow("document cap in memory") << false << qint64(DownloadRequest::DocumentMaxBytes) << true;
        QTest::newRow("into a file") << true << picture << true;
    }
    void capsHoldOnlyInMemory()
    {
        QFETCH(bool, toFile);
        QFETCH(qint64, maxBytes);
        QFETCH(bool, saved);
        // One byte over the picture cap. In memory the picture cap fails with UnknownContentError,
        // the document cap lets all size bytes through, and file downloads ignore the cap.
        const qint64 size = DownloadRequest::PictureMaxBytes + 1;
        DownloadRecorder recorder;
        QCOMPARE(start(m_fixture.server().url("/data/" + QByteArray::number(size)), toFile, recorder, QString(),
                       maxBytes),
                 0);
        QVERIFY(waitFor([&] { return recorder.outcomes() == 1; }));
        if (saved) {
            QCOMPARE(recorder.errors, QList<int>());
            // A file download is checked by the target's size on disk and a memory download by the
            // length of the body it delivered.
            QCOMPARE(toFile ? QFileInfo(m_target).size() : qint64(recorder.finished.first().size()), size);
        } else {
            QCOMPARE(recorder.errors, QList<int>{int(QNetworkReply::UnknownContentError)});
        }
    }

    void cancelStopsOnlyTheDownloadsOfItsUserData()
    {
        DownloadRecorder first, second;
        // Both use the document cap, and the wait for two server requests ensures both are running
        // before the cancels.
        QCOMPARE(start(m_fixture.server().url("/slow"), false, first, QString(), DownloadRequest::DocumentMaxBytes), 0);
        QCOMPARE(start(m_fixture.server().url("/slow"), false, second, QString(), DownloadRequest::DocumentMaxBytes), 0);
        QVERIFY(waitFor([&] { return m_fixture.server().requests().size() == 2; }));
        QCOMPARE(m_downloads->cancel(&first), 0);
        QCOMPARE(first.errors, QList<int>{int(QNetworkReply::OperationCanceledError)});
        QCOMPARE(second.outcomes(), 0);
        // Cancelling with null user data stops neither remaining download.
        QCOMPARE(m_downloads->cancel(nullptr), 0);
        QCOMPARE(second.outcomes(), 0);
        QCOMPARE(m_downloads->cancelAll(), 0);
        QCOMPARE(second.errors, QList<int>{int(QNetworkReply::OperationCanceledError)});
        QCOMPARE(first.outcomes(), 1);
    }

    void uninitAndReleaseCancelRunningDownloads()
    {
        DownloadRecorder recorder;
        QCOMPARE(start(m_fixture.server().url("/slow"), true, recorder), 0);
        QVERIFY(waitFor([&] { return !recorder.progress.isEmpty(); }));
        // uninit cancels the running download synchronously; start still returns 0 afterwards, so
        // the service keeps accepting requests.
        m_downloads->uninit();
        QVERIFY(!m_downloads->isInit());
        QCOMPARE(recorder.errors, QList<int>{int(QNetworkReply::OperationCanceledError)});

        DownloadRecorder released;
        QCOMPARE(start(m_fixture.server().url("/slow"), false, released, QString(), DownloadRequest::DocumentMaxBytes), 0);
        // Two requests, the one made before uninit and the new one, which confirms the second
        // download is running when the release happens.
        QVERIFY(waitFor([&] { return m_fixture.server().requests().size() == 2; }));
        QVERIFY(m_fixture.release(m_downloads, "releaseDownloadServiceInterface"));
        // Nulled so that cleanup does not release the same service a second time.
        m_downloads = nullptr;
        QCOMPARE(released.errors, QList<int>{int(QNetworkReply::OperationCanceledError)});
        QCOMPARE(readFile(m_target), QByteArray("the earlier file"));
    }
};

TESSRA_TEST(DownloadServiceTest)
#include "DownloadServiceTest.moc"
