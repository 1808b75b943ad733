/*
 * Checks the HTTPS service's multipart uploads against the fixture's trusted test server. Each
 * test makes a fresh service, calls one upload method with a ReplyRecorder as user data and
 * ReplyRecorder::record as callback, waits for the reply, then compares the single request the
 * server saw, its headers and its whole body, with parts built by filePart and closing. Files read
 * from disk are written into the fixture's temporary folder first. The expected bodies hold only
 * because the service uses this one fixed boundary.
 */
#include "NetHubFixture.h"
#include "ReplyRecorder.h"
#include "TestRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QByteArray boundary = "----WebKitFormBoundarykALcKBgBaI9xA79y";
const QByteArray contentType = "multipart/form-data; boundary=" + boundary;

// Frames one file part: boundary line, a disposition with field fileData and the given name, a
// blank line, the data, then a blank line rather than a single line break before the next
// boundary.
QByteArray filePart(const QByteArray &fileName, const QByteArray &data)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"fileData\"; filename=\"" + fileName +
           "\"\r\n\r\n" + data + "\r\n\r\n";
}

QByteArray closing()
{
    return "--" + boundary + "--\r\n";
}

// Returns the count reached rather than a flag, so callers compare it with what they expect; the
// extra 150 ms lets a second, unwanted callback land and be counted.
int waitForReplies(const ReplyRecorder &recorder, int count = 1)
{
    QElapsedTimer clock;
    clock.start();
    while (recorder.replies.size() < count && clock.elapsed() < 15000)
        QTest::qWait(10);
    QTest::qWait(150);
    return recorder.replies.size();
}

} // namespace

class UploadTest : public QObject
{
    Q_OBJECT

    NetHubFixture &m_fixture = NetHubFixture::shared();
    IHttpsService *m_https = nullptr;
    QByteArray m_url;

    // Gives an empty request when the server saw zero or several requests, so later comparisons
    // fail in either case.
    TestHttpsServer::Request sentRequest()
    {
        const QList<TestHttpsServer::Request> requests = m_fixture.server().requests();
        return requests.size() == 1 ? requests.first() : TestHttpsServer::Request();
    }

    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_fixture.folder() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(data);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        m_url = m_fixture.server().url("/upload");
    }

    void init()
    {
        m_fixture.server().clearRequests();
        m_https = m_fixture.create<IHttpsService>("getHttpsServiceInterface");
        QVERIFY(m_https);
    }

    void cleanup() { QVERIFY(m_fixture.release(m_https, "releaseHttpsServiceInterface")); }

    void oneFileIsOnePartNamedByTimeAndType()
    {
        ReplyRecorder recorder;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(m_https->uploadCloudFile(m_url.constData(), "tok", QByteArray("abc"), 23, &recorder,
                                          ReplyRecorder::record),
                 0);
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(recorder.replies[0].code, 200);
        const TestHttpsServer::Request request = sentRequest();
        QCOMPARE(request.method, QString("POST"));
        QCOMPARE(request.header("accessToken"), QByteArray("tok"));
        QCOMPARE(request.header("Content-Type"), contentType);
        QCOMPARE(request.header("fileType"), QByteArray("23"));

        // The file name is the send time in milliseconds followed by the file type and .png: stamp
        // 1234 with type 23 gives 123423.png, and the greedy group backs off to leave 23 outside
        // the capture.
        const QRegularExpressionMatch name =
            QRegularExpression("filename=\"(\\d+)23\\.png\"").match(QString::fromLatin1(request.body));
        QVERIFY(name.hasMatch());
        const qint64 stamp = name.captured(1).toLongLong();
        // The stamp must fall between the clock readings taken just before and just after the
        // call.
        QVERIFY(stamp >= before && stamp <= after);
        QCOMPARE(request.body, filePart(name.captured(1).toLatin1() + "23.png", "abc") + closing());
    }

    // The JSON's keys become headers (model: M) and no fileType header is sent; the document part
    // comes first, named slash, label in UTF-8 and _origin.ddl, then the snapshot named with
    // _snap.png.
    void documentAndSnapshotGoAsTwoPartsUnderTheirNames()
    {
        ReplyRecorder recorder;
        QCOMPARE(m_https->uploadCloudFile(m_url.constData(), "tok", R"({"model":"M"})", QByteArray("PNGDATA"),
                                          QByteArray("DOCDATA"), QString::fromUtf8("标签1"), &recorder,
                                          ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        const TestHttpsServer::Request request = sentRequest();
        QCOMPARE(request.header("model"), QByteArray("M"));
        QVERIFY(!request.hasHeader("fileType"));
        QCOMPARE(request.body,
                 filePart("/" + QString::fromUtf8("标签1").toUtf8() + "_origin.ddl", "DOCDATA") +
                     filePart("/" + QString::fromUtf8("标签1").toUtf8() + "_snap.png", "PNGDATA") +
                     closing());
    }

    void modificationNamesDocumentAndSnapshotApart()
    {
        ReplyRecorder recorder;
        // Here the document takes its name from doc1 and the snapshot from snap1, each with its
        // own suffix.
        QCOMPARE(m_https->modifyCloudFile(m_url.constData(), "tok", QByteArray("IMG"), QByteArray("DOC"),
                                          "doc1", "snap1", &recorder, ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(sentRequest().body,
                 filePart("/doc1_origin.ddl", "DOC") + filePart("/snap1_snap.png", "IMG") + closing());
    }

    void fileNamesLoseQuotesAndLineBreaks()
    {
        ReplyRecorder recorder;
        // Quotes, CR and LF are dropped from names, so a name cannot close the filename quote or
        // start a header line: a"b CR LF Content-Type: evil becomes abContent-Type: evil.
        QCOMPARE(m_https->modifyCloudFile(m_url.constData(), "tok", QByteArray("IMG"), QByteArray("DOC"),
                                          "a\"b\r\nContent-Type: evil", "s\"", &recorder,
                                          ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        QCOMPARE(sentRequest().body, filePart("/abContent-Type: evil_origin.ddl", "DOC") +
                                         filePart("/s_snap.png", "IMG") + closing());
    }

    void filesFromDiskSkipMissingAndEmptyOnes()
    {
        const QString a = writeFile("a.txt", "first file");
        const QString empty = writeFile("empty.txt", "");
        const QString b = writeFile("b.png", "second\r\nfile");
        // Paths split at semicolons; the empty entry from ;;, the missing file and the empty file
        // are all skipped, leaving a.txt then b.png, each named by its bare file name without a
        // slash, and data holding CR LF is sent unchanged.
        const QString paths = a + ";;" + m_fixture.folder() + "/missing.txt;" + empty + ";" + b;
        ReplyRecorder recorder;
        QCOMPARE(
            m_https->uploadCloudFiles(m_url.constData(), "tok", paths, 7, &recorder, ReplyRecorder::record),
            0);
        QCOMPARE(waitForReplies(recorder), 1);
        TestHttpsServer::Request request = sentRequest();
        QCOMPARE(request.header("fileType"), QByteArray("7"));
        const QByteArray expected =
            filePart("a.txt", "first file") + filePart("b.png", "second\r\nfile") + closing();
        QCOMPARE(request.body, expected);

        m_fixture.server().clearRequests();
        // The same recorder is reused, so this reply brings its count to 2; uploadDocment sends
        // the JSON keys as headers instead of fileType.
        QCOMPARE(m_https->uploadDocment(m_url.constData(), "tok", R"({"src":3})", paths, &recorder,
                                        ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder, 2), 2);
        request = sentRequest();
        QVERIFY(!request.hasHeader("fileType"));
        QCOMPARE(request.header("src"), QByteArray("3"));
        QCOMPARE(request.body, expected);
    }

    void emptyTokenIsStillSent()
    {
        ReplyRecorder recorder;
        // An empty token still sends the accessToken header, only with an empty value.
        QCOMPARE(m_https->uploadCloudFile(m_url.constData(), "", QByteArray("x"), 1, &recorder,
                                          ReplyRecorder::record),
                 0);
        QCOMPARE(waitForReplies(recorder), 1);
        const TestHttpsServer::Request request = sentRequest();
        QVERIFY(request.hasHeader("accessToken"));
        QCOMPARE(request.header("accessToken"), QByteArray());
    }

    void incompleteUploadsAreRefused()
    {
        ReplyRecorder recorder;
        const char *url = m_url.constData();
        const QString missing = m_fixture.folder() + "/missing.txt;" + writeFile("zero.txt", "");
        // Each call lacks one thing: image data, token, snapshot, document, any non-empty existing
        // file, or url; every one must return -1.
        QCOMPARE(m_https->uploadCloudFile(url, "tok", QByteArray(), 1, &recorder, ReplyRecorder::record), -1);
        QCOMPARE(m_https->uploadCloudFile(url, nullptr, QByteArray("x"), 1, &recorder, ReplyRecorder::record),
                 -1);
        QCOMPARE(m_https->uploadCloudFile(url, "tok", QByteArray(), QByteArray("DOC"), "n", &recorder,
                                          ReplyRecorder::record),
                 -1);
        QCOMPARE(m_https->modifyCloudFile(url, "tok", QByteArray("IMG"), QByteArray(), "d", "s", &recorder,
                                          ReplyRecorder::record),
                 -1);
        QCOMPARE(m_https->uploadCloudFiles(url, "tok", missing, 1, &recorder, ReplyRecorder::record), -1);
        QCOMPARE(m_https->uploadDocment(nullptr, "tok", missing, &recorder, ReplyRecorder::record), -1);
        // A fixed wait, since success means no callback and no request at all, and the log must
        // record the refusal.
        QTest::qWait(300);
        QVERIFY(recorder.replies.isEmpty());
        QVERIFY(m_fixture.server().requests().isEmpty());
        QVERIFY(NetHubFixture::programLog().contains("No file data."));
    }
};

TESSRA_TEST(UploadTest)
#include "UploadTest.moc"
