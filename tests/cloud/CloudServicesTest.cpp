/*
 * Exercises the notice, message-push and picture-recognition request classes against the HTTPS
 * test server held by the shared CloudFixture. initTestCase writes a configuration that points the
 * notice server at "localhost" and the push service at a shell helper in a static temporary
 * folder, and init resets the fixture before every test. Each test scripts the server's replies,
 * drives one request object and then checks both the signals it emits and the requests the server
 * recorded. The helper tests rewrite the helper script and count its runs through the record file
 * that the script appends to.
 */
#include "CloudFixture.h"
#include "MessagePushProc.h"
#include "NoticeRequestProc.h"
#include "PathHelpers.h"
#include "RecognizeNewRequestProc.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Server paths that the tests script replies for. The notice tests compare the first request's
// path with "?type=1" appended, so these constants hold the path alone.
const QString SysNoticePath = QStringLiteral("/api/notice/list.json");
const QString NormalNoticePath = QStringLiteral("/api/proclama/list.json");
const QString UploadPath = QStringLiteral("/api/upload/uploadLocal_pics.json");
const QString AccuratePath = QStringLiteral("/api/photoOcr/accurate.json");

// The helper folder must be known before the configuration is written.
QTemporaryDir &helperFolder()
{
    // A function-local static lives until the program exits, so the path written into the
    // configuration in initTestCase stays valid for every later helper test.
    static QTemporaryDir folder;
    return folder;
}

QString helperPath()
{
    return helperFolder().filePath("push-helper.sh");
}

QString helperRecord()
{
    return helperFolder().filePath("runs.txt");
}

// Removes the old record first, so each test counts only its own runs. The script appends each of
// its arguments on its own line and then runs body; with arguments "-tA -h5", one run adds two
// lines. Returns false if the file cannot be written or chmod fails.
bool writeHelper(const QByteArray &body, mode_t mode = 0755)
{
    QFile::remove(helperRecord());
    QFile file(helperPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + helperRecord().toUtf8() + "'\n" + body);
    file.close();
    return ::chmod(QFile::encodeName(helperPath()).constData(), mode) == 0;
}

// Answers an empty list when the record does not exist, which means the helper never ran. Blank
// lines are skipped, so the list size is the total number of arguments over all runs.
QStringList recordedArguments()
{
    QFile file(helperRecord());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The one file part of a multipart body.
QByteArray onlyFilePart(const TestHttpsServer::Request &request)
{
    // Finds the boundary after "boundary=" (9 characters), removes any quotes and prefixes "--",
    // so "multipart/form-data; boundary=abc" gives "--abc". The part starts after the first blank
    // line that follows the boundary and ends before the next CR LF plus boundary. The function
    // assumes the body has exactly one part.
    const QByteArray type = request.header("Content-Type");
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
    const int start = request.body.indexOf("\r\n\r\n", request.body.indexOf(boundary)) + 4;
    const int end = request.body.indexOf("\r\n" + boundary, start);
    QByteArray part = request.body.mid(start, end - start);
    // The upload writes a blank line after the bytes, before the boundary.
    if (part.endsWith("\r\n"))
        part.chop(2);
    return part;
}

// Takes the first argument of the index-th recorded emission and converts it back into the list
// the recognition signal carried.
QList<RecognizeImageData> recognised(const QSignalSpy &spy, int index = 0)
{
    return spy.at(index).at(0).value<QList<RecognizeImageData>>();
}

} // namespace

// Notices, message push with its helper program, and picture recognition,
// against the HTTPS test server; the notice server is the same server named
// "localhost", the cloud host "127.0.0.1".
class CloudServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The helper folder must be usable before its path is put into the configuration text
        // below.
        QVERIFY(helperFolder().isValid());
        // The notice server's port is given as CloudFixture::PortPlaceholder rather than as a
        // number, and the push service is set to the helper script's absolute path.
        const QByteArray extra = QByteArray("[notice]\r\nsysnoticeip=localhost:") +
                                 CloudFixture::PortPlaceholder +
                                 "\r\n[pushmessage]\r\npushservice=" + helperPath().toUtf8() + "\r\n";
        QVERIFY(m_fixture.setUp(extra));
        // Registered under the reference spelling so that QSignalSpy can record
        // showBannerNoticeSignal, whose parameter is a NoticeData reference.
        qRegisterMetaType<NoticeData>("NoticeData&");
    }

    // Clears the server's scripts and recorded requests so that no test sees another test's
    // traffic.
    void init() { QVERIFY(m_fixture.reset()); }

    // ---- notices ----------------------------------------------------------------------------

    void noticeChain_data()
    {
        // Columns: the system notice reply, the normal notice reply, how many requests are
        // expected, the banner type (0 means no banner), and the text and url. A usable system
        // notice stops the chain at one request and gives type 3. An empty description or another
        // code goes on to the normal notice, which gives type 2 from push_desc and send_link_path.
        // A system reply that is not JSON ends the chain, but "{}" goes on.
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("normal");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        const QByteArray normal =
            "{\"code\":100,\"data\":{\"push_desc\":\"Sale\",\"send_link_path\":\"https://n/x\"}}";
        QTest::newRow("system notice")
            << QByteArray("{\"code\":100,\"data\":{\"description\":\"Down at 9\",\"url\":\"https://s\"}}")
            << normal << 1 << 3 << "Down at 9"
            << "https://s";
        QTest::newRow("code as text")
            << QByteArray(R"({"code":"100","data":{"description":"T","url":""}})") << normal << 1 << 3 << "T"
            << "";
        QTest::newRow("empty description")
            << QByteArray(R"({"code":100,"data":{"description":""}})") << normal << 2 << 2 << "Sale"
            << "https://n/x";
        QTest::newRow("other code") << QByteArray(R"({"code":1061})") << normal << 2 << 2 << "Sale"
                                    << "https://n/x";
        QTest::newRow("normal empty")
            << QByteArray(R"({"code":1})") << QByteArray(R"({"code":100,"data":{}})") << 2 << 0 << ""
            << "";
        QTest::newRow("system not json") << QByteArray("<html>") << normal << 1 << 0 << ""
                                         << "";
        QTest::newRow("normal not json") << QByteArray("{}") << QByteArray("oops") << 2 << 0 << ""
                                         << "";
    }

    void noticeChain()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, normal);
        QFETCH(int, requests);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QVERIFY(m_fixture.server().script("GET", SysNoticePath, system));
        QVERIFY(m_fixture.server().script("GET", NormalNoticePath, normal));
        NoticeRequestProc proc;
        QSignalSpy shown(&proc, &NoticeRequestProc::showBannerNoticeSignal);
        NoticeData seen;
        connect(&proc, &NoticeRequestProc::showBannerNoticeSignal, this,
                [&](NoticeData &data) { seen = data; });
        proc.getSysNotice();
        // Waits up to 10 s for the expected number of requests, then compares again with
        // settledRequests, so a late extra request would also fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), requests, 10000);
        const auto sent = m_fixture.settledRequests();
        QCOMPARE(sent.size(), requests);
        // With type 0 the signal must not have fired at all. Otherwise exactly one banner must
        // arrive, and the lambda keeps a copy of its data.
        if (type == 0) {
            QVERIFY(shown.isEmpty());
        } else {
            QTRY_COMPARE(shown.size(), 1);
            QCOMPARE(seen.type, type);
            QCOMPARE(seen.text, text);
            QCOMPARE(seen.url, url);
        }
        // The notice server never gets the token; the cloud host does.
        QCOMPARE(sent.first().path, SysNoticePath + "?type=1");
        QVERIFY(sent.first().header("Host").startsWith("localhost:"));
        QVERIFY(!sent.first().hasHeader("accessToken"));
        if (requests == 2) {
            QCOMPARE(sent.at(1).pathOnly(), NormalNoticePath);
            QVERIFY(sent.at(1).header("Host").startsWith("127.0.0.1:"));
            QCOMPARE(sent.at(1).header("accessToken"), QByteArray(CloudFixture::Token));
        }
    }

    void noticeWaitsForSession()
    {
        // With no signed-in session, neither notice call may reach the server.
        CloudFixture::signOut();
        NoticeRequestProc proc;
        proc.getSysNotice();
        proc.getNormalNotice();
        QVERIFY(m_fixture.settledRequests().isEmpty());
    }

    // ---- message push -----------------------------------------------------------------------

    void pushRequests()
    {
        MessagePushProc proc;
        QSignalSpy finished(&proc, &MessagePushProc::finishUpdataMessagePushSignal);
        // The arguments are id 7 and push type 2, and the body puts pushType first. The two
        // requests run concurrently, so the test waits only for the update to finish.
        proc.updataMessagePushData(7, 2);
        proc.getMessagePushListData(3);
        QVERIFY(finished.wait(10000));
        auto sent = m_fixture.settledRequests();
        QCOMPARE(sent.size(), 2);
        // The arrival order is not fixed, so the list is reordered to put the update first.
        if (sent.at(0).path.contains("listPc"))
            sent.swapItemsAt(0, 1);
        QCOMPARE(sent.at(0).path, QString("/api/push/updateMess.json"));
        QCOMPARE(sent.at(0).body, QByteArray("pushType=2&id=7"));
        QCOMPARE(sent.at(1).path, QString("/api/push/listPc.json"));
        QCOMPARE(sent.at(1).body, QByteArray("pushType=3"));
        QCOMPARE(sent.at(1).header("accessToken"), QByteArray(CloudFixture::Token));
    }

    void pushWaitsForSession()
    {
        CloudFixture::signOut();
        const QString before = CloudFixture::programLog();
        MessagePushProc proc;
        proc.updataMessagePushData(7, 2);
        proc.getMessagePushListData(2);
        QVERIFY(m_fixture.settledRequests().isEmpty());
        // Only the log text written after the snapshot is searched, so earlier tests'
        // MessagePushProc lines cannot cause a false failure.
        QVERIFY(!CloudFixture::programLog().mid(before.size()).contains("MessagePushProc"));
    }

    void activityWithoutLinkIsStillReported()
    {
        MessagePushProc proc;
        QSignalSpy opened(&proc, &MessagePushProc::openActivityDetailSignal);
        proc.openActivityDetail(QVariantMap{{"id", 9}, {"pushType", 1}});
        // The signal is checked straight after the call, so openActivityDetail must emit it
        // synchronously, even without a link. The mark-as-read request follows it.
        QCOMPARE(opened.size(), 1);
        const auto sent = m_fixture.waitForRequests(1);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, QByteArray("pushType=1&id=9"));
    }

    void activityImage_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("https") << "https" << true;
        QTest::newRow("http") << "http" << false;
    }

    void activityImage()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, arrives);
        // The test server serves the file from the fixture folder's "files" directory. Any earlier
        // downloaded copy is removed, so a stale file cannot pass the content check.
        QDir(m_fixture.folder()).mkpath("files");
        QFile served(m_fixture.folder() + "/files/banner.png");
        QVERIFY(served.open(QIODevice::WriteOnly));
        served.write("PNGDATA");
        served.close();
        QFile::remove(tempLocation() + "/banner.png");
        QString url = QString::fromLatin1(m_fixture.server().url("/files/banner.png"));
        // Only a leading "https" is replaced. The "http" row must produce no request and no
        // signal.
        url.replace(QRegExp("^https"), scheme);
        MessagePushProc proc;
        QSignalSpy done(&proc, &MessagePushProc::downloadImageFinishSignal);
        proc.downloadActivityImage(url);
        if (arrives) {
            QVERIFY(done.wait(10000));
            // The signal's second argument is the saved path, which must be in tempLocation() and
            // hold the served bytes.
            const QString path = done.first().at(1).toString();
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(tempLocation()).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("PNGDATA"));
        } else {
            QVERIFY(m_fixture.settledRequests().isEmpty());
            QVERIFY(done.isEmpty());
        }
    }

    void helperRunnable_data()
    {
        // Each row names the path to check relative to a fresh folder that holds an empty file "h"
        // with the row's mode. An empty name checks the bare relative "h", "none" checks a missing
        // file and "." checks the folder itself. Only an owner-writable, executable file given by
        // absolute path counts as runnable.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("runnable");
        QTest::newRow("owner only") << "h" << 0755 << true;
        QTest::newRow("relative") << "" << 0755 << false;
        QTest::newRow("group writable") << "h" << 0775 << false;
        QTest::newRow("others writable") << "h" << 0757 << false;
        QTest::newRow("not executable") << "h" << 0644 << false;
        QTest::newRow("missing") << "none" << 0755 << false;
        QTest::newRow("folder") << "." << 0755 << false;
    }

    void helperRunnable()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(bool, runnable);
        QTemporaryDir folder;
        const QString file = folder.filePath("h");
        QFile make(file);
        QVERIFY(make.open(QIODevice::WriteOnly));
        make.close();
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const QString path = name.isEmpty() ? QString("h") : folder.filePath(name);
        // runnableHelper answers a non-empty string exactly when the helper would be run.
        QCOMPARE(!MessagePushProc::runnableHelper(path).isEmpty(), runnable);
    }

    void helperRestartsBounded()
    {
        // The helper exits at once with status 0, so every start ends immediately.
        QVERIFY(writeHelper("exit 0\n"));
        MessagePushProc proc;
        proc.setHelperTiming({10, 10, 60000});
        proc.startPushService("A", 5);
        // One first start plus MaxRestarts restarts. If MaxRestarts were 3, that gives 4 runs and
        // 8 recorded lines.
        const int runs = MessagePushProc::MaxRestarts + 1;
        QTRY_COMPARE_WITH_TIMEOUT(recordedArguments().size(), 2 * runs, 10000);
        // The extra wait gives an unbounded restart time to appear before the start count is
        // checked.
        QTest::qWait(300);
        QCOMPARE(proc.helperStarts(), runs);
        QStringList expected;
        for (int i = 0; i < runs; ++i)
            expected << "-tA"
                     << "-h5";
        QCOMPARE(recordedArguments(), expected);
    }

    void helperCrashEndsIt()
    {
        // The helper kills itself with SIGSEGV. A crash must not be restarted, so there is exactly
        // one run.
        QVERIFY(writeHelper("kill -SEGV $$\n"));
        MessagePushProc proc;
        proc.setHelperTiming({10, 10, 60000});
        proc.startPushService("A", 5);
        QTRY_COMPARE_WITH_TIMEOUT(recordedArguments().size(), 2, 10000);
        QTest::qWait(300);
        QCOMPARE(proc.helperStarts(), 1);
    }

    void helperRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("present");
        // A group-writable helper and a missing helper must both be refused before they start.
        QTest::newRow("group writable") << 0775 << true;
        QTest::newRow("missing") << 0755 << false;
    }

    void helperRefused()
    {
        QFETCH(int, mode);
        QFETCH(bool, present);
        QVERIFY(writeHelper("exit 0\n", mode_t(mode)));
        if (!present)
            QVERIFY(QFile::remove(helperPath()));
        MessagePushProc proc;
        proc.setHelperTiming({10, 10, 60000});
        proc.startPushService("A", 5);
        QTest::qWait(300);
        QCOMPARE(proc.helperStarts(), 0);
        // writeHelper removed the record, and only a run of the script creates it again.
        QVERIFY(!QFile::exists(helperRecord()));
    }

    // ---- picture recognition ----------------------------------------------------------------

    void uploadSendsThePicture()
    {
        // The length is given explicitly because the bytes contain a zero byte. CR LF pairs and
        // dashes inside the data check that the multipart body carries the picture unchanged.
        const QByteArray picture("\x89PNG\r\n\x1a\n\0\r\n--x--\xff", 18);
        QVERIFY(m_fixture.server().script("POST", UploadPath, R"({"code":100,"data":[]})"));
        RecognizeNewRequestProc proc;
        QSignalSpy ended(&proc, &RecognizeNewRequestProc::uploadImageErrorSignal);
        proc.uploadLocalImage(picture, 1.0f);
        QVERIFY(ended.wait(10000));
        // The reply's code arrives through uploadImageErrorSignal, even for an accepted upload.
        QCOMPARE(ended.first().at(0).toInt(), 100);
        const auto sent = m_fixture.settledRequests();
        QCOMPARE(sent.size(), 1); // an empty data array asks for no recognition
        // The fileType header is compared as the literal value "23".
        QCOMPARE(sent.first().header("fileType"), QByteArray("23"));
        QCOMPARE(onlyFilePart(sent.first()), picture);
    }

    void recognitionShapes_data()
    {
        // Columns: the upload reply, the recognition reply, how many results are expected, and the
        // first result's codeType and x. The rows cover "data" as an array or as an object, both
        // giving image id 31. They also cover the recognition result as JSON nested in a string or
        // as an object.
        QTest::addColumn<QByteArray>("upload");
        QTest::addColumn<QByteArray>("accurate");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("codeType");
        QTest::addColumn<float>("x");
        const QByteArray array = R"({"code":100,"data":[{"id":31}]})";
        const QByteArray object = R"({"code":100,"data":{"id":31}})";
        const QByteArray innerText =
            R"({"words_result_num":1,"words_result":[{"words":"Tea","codeType":"qr","location":{"left":101,"top":4,"width":8,"height":2}}]})";
        const QByteArray inText =
            QJsonDocument(QJsonObject{{"code", 100}, {"data", QString::fromUtf8(innerText)}}).toJson();
        const QByteArray inObject =
            R"({"code":100,"data":{"wordsResult":[{"words":"Tea","codeType":"qrcode","location":{"left":101,"top":4,"width":8,"height":2}},{"words":"no box"}]}})";
        // With scale 0.5, left 101 gives x 50.5, top 4 gives y 2 and width 8 gives width 4. The
        // nested-text row uses words_result with codeType "qr", which is expected to come out as
        // an empty string.
        QTest::newRow("text data") << array << inText << 1 << "" << 50.5f;
        // Here wordsResult gives "qrcode" as "QRCODE". The entry "no box" has no location, and
        // only one result is expected.
        QTest::newRow("object data") << object << inObject << 1 << "QRCODE" << 50.5f;
        // words_result inside a data object yields no results, but an empty list is still emitted.
        QTest::newRow("words_result in object")
            << array
            << QByteArray(R"({"code":100,"data":{"words_result":[{"words":"a","location":{"left":1}}]}})")
            << 0 << "" << 0.f;
    }

    void recognitionShapes()
    {
        QFETCH(QByteArray, upload);
        QFETCH(QByteArray, accurate);
        QFETCH(int, count);
        QFETCH(QString, codeType);
        QFETCH(float, x);
        QVERIFY(m_fixture.server().script("POST", UploadPath, upload));
        QVERIFY(m_fixture.server().script("POST", AccuratePath, accurate));
        RecognizeNewRequestProc proc;
        QSignalSpy ended(&proc, &RecognizeNewRequestProc::uploadImageErrorSignal);
        QSignalSpy result(&proc, &RecognizeNewRequestProc::newLabelFromImageSignal);
        // A scale of 0.5 is passed, and every coordinate compared below is the reply value times
        // 0.5.
        proc.uploadLocalImage("img", 0.5f);
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.first().at(0).toInt(), 100);
        QCOMPARE(result.size(), 1);
        const auto list = recognised(result);
        QCOMPARE(list.size(), count);
        if (count) {
            QCOMPARE(list.first().words, QString("Tea"));
            QCOMPARE(list.first().codeType, codeType);
            QCOMPARE(list.first().x, x);
            QCOMPARE(list.first().y, 2.f);
            QCOMPARE(list.first().width, 4.f);
        }
        const auto sent = m_fixture.settledRequests();
        QCOMPARE(sent.size(), 2);
        // The second request asks for recognition with the id taken from the upload reply.
        QCOMPARE(sent.at(1).body, QByteArray("imageId=31"));
    }

    void recognitionFailures_data()
    {
        // When the reply is not JSON, the signal carries -1. When it has no code, the signal
        // carries the HTTP status. Any other code is passed on as it is, except 5002, which raises
        // otherDeviceLoginSignal instead of the error signal.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("otherDevice");
        QTest::newRow("not json") << QByteArray("<html>") << 200 << -1 << false;
        QTest::newRow("no code") << QByteArray(R"({"x":1})") << 200 << 200 << false;
        QTest::newRow("failure code") << QByteArray(R"({"code":1234})") << 200 << 1234 << false;
        QTest::newRow("other device") << QByteArray(R"({"code":5002})") << 200 << 0 << true;
    }

    void recognitionFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(bool, otherDevice);
        QVERIFY(m_fixture.server().script("POST", UploadPath, reply, status));
        RecognizeNewRequestProc proc;
        QSignalSpy ended(&proc, &RecognizeNewRequestProc::uploadImageErrorSignal);
        QSignalSpy other(&proc, &RecognizeNewRequestProc::otherDeviceLoginSignal);
        proc.uploadLocalImage("img", 1.f);
        if (otherDevice) {
            QVERIFY(other.wait(10000));
            QVERIFY(ended.isEmpty());
        } else {
            QVERIFY(ended.wait(10000));
            QCOMPARE(ended.first().at(0).toInt(), code);
        }
        // A failed upload never goes on to a recognition request.
        QCOMPARE(m_fixture.settledRequests().size(), 1);
    }

    void overlappingUploadsKeepTheirScale()
    {
        const QByteArray result =
            R"({"code":100,"data":{"wordsResult":[{"words":"a","location":{"left":10,"top":0,"width":0,"height":0}}]}})";
        // The first upload answers last, after the second set its scale.
        QVERIFY(m_fixture.server().script("POST", UploadPath,
                                          {{200, R"({"code":100,"data":{"id":1}})", {}, 600},
                                           {200, R"({"code":100,"data":{"id":2}})", {}, 0}}));
        QVERIFY(m_fixture.server().script("POST", AccuratePath, result));
        RecognizeNewRequestProc proc;
        QSignalSpy results(&proc, &RecognizeNewRequestProc::newLabelFromImageSignal);
        proc.uploadLocalImage("one", 0.5f);
        // The second upload is sent while the first is still waiting, with a different scale.
        QTest::qWait(100);
        proc.uploadLocalImage("two", 2.f);
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
        const auto sent = m_fixture.settledRequests();
        QStringList order;
        for (const auto &request : sent)
            if (request.pathOnly() == AccuratePath)
                order << request.formValue("imageId");
        // Recognition runs in reply order, so image 2 comes before image 1.
        QCOMPARE(order, QStringList({"2", "1"}));
        // The result for image 2 uses its own scale, 10 × 2 = 20. The later result for image 1
        // still uses 0.5, giving 5, so a later call does not overwrite an earlier request's scale.
        QCOMPARE(recognised(results, 0).first().x, 20.f);
        QCOMPARE(recognised(results, 1).first().x, 5.f);
    }

private:
    // A reference to the shared fixture, so the setUp and reset calls act on the same server and
    // configuration as the other test classes.
    CloudFixture &m_fixture = CloudFixture::shared();
};

// The class is declared in this .cpp file, so its moc output is included just below.
TESSRA_TEST(CloudServicesTest)
#include "CloudServicesTest.moc"
