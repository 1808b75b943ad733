/*
 * Constructs HttpsService directly to check its list of pending requests and the timer that frees
 * finished ones, plus the file-name helper of MultipartBody. Requests go to a closed local port,
 * so each finishes quickly with a connection error. The tests wait for the recorder to collect
 * those replies, then call cleanupTick by hand and read pendingRequestCount and
 * isCleanupTimerActive between ticks.
 */
#include "HttpsService.h"
#include "MultipartBody.h"
#include "NetHubFixture.h"
#include "ReplyRecorder.h"
#include "TestRegistry.h"

#include <QTest>

// The request list and its clean-up timer, on the service class itself.
class HttpsServiceInternalsTest : public QObject
{
    Q_OBJECT

    static bool waitForReplies(const ReplyRecorder &recorder, int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (recorder.replies.size() < count && clock.elapsed() < 15000)
            QTest::qWait(10);
        // Polls every 10 ms for up to 15 s; the exact comparison makes an extra reply fail the
        // check as well as a missing one.
        return recorder.replies.size() == count;
    }

private slots:
    void refusedPostIsNeverListedSoTheTimerStops()
    {
        HttpsService service;
        ReplyRecorder recorder;
        const QByteArray url = NetHubFixture::closedPortUrl();
        // Only this GET is accepted; the POST has no token, the PUT has no body and the upload
        // names a file that does not exist, so each returns -1.
        QCOMPARE(service.sendGetRequest(url.constData(), "t", nullptr, &recorder, ReplyRecorder::record), 0);
        QCOMPARE(service.sendPostRequest(url.constData(), nullptr, "a=1", &recorder, ReplyRecorder::record),
                 -1);
        QCOMPARE(service.sendPutRequest(url.constData(), "t", nullptr, &recorder, ReplyRecorder::record), -1);
        QCOMPARE(service.uploadCloudFiles(url.constData(), "t", "/no/such/file.txt", 1, &recorder,
                                          ReplyRecorder::record),
                 -1);
        // A refused request is never added to the list, so the single accepted GET is the only
        // entry.
        QCOMPARE(service.pendingRequestCount(), 1);
        QVERIFY(waitForReplies(recorder, 1));
        QVERIFY(service.isCleanupTimerActive());
        // One tick frees the finished GET, which empties the list, so the timer has no more work
        // and stops.
        service.cleanupTick();
        QCOMPARE(service.pendingRequestCount(), 0);
        QVERIFY(!service.isCleanupTimerActive());
    }

    void finishedRequestsAreFreedOnePerTick()
    {
        HttpsService service;
        ReplyRecorder recorder;
        const QByteArray url = NetHubFixture::closedPortUrl();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(service.sendGetRequest(url.constData(), "t", nullptr, &recorder, ReplyRecorder::record),
                     0);
        QVERIFY(waitForReplies(recorder, 3));
        // Three finished requests take three ticks, leaving 2, 1 and then 0, and the timer stays
        // active until the last one is gone.
        for (int left = 2; left >= 0; --left) {
            QVERIFY(service.isCleanupTimerActive());
            service.cleanupTick();
            QCOMPARE(service.pendingRequestCount(), left);
        }
        QVERIFY(!service.isCleanupTimerActive());
    }

    void unfinishedRequestsWaitForTheirReplies()
    {
        HttpsService service;
        ReplyRecorder recorder;
        QCOMPARE(service.sendGetRequest(NetHubFixture::closedPortUrl().constData(), "t", nullptr, &recorder,
                                        ReplyRecorder::record),
                 0);
        service.cleanupTick(); // the reply has not come yet
        // A tick skips a request whose reply has not arrived, so it stays listed.
        QCOMPARE(service.pendingRequestCount(), 1);
        QVERIFY(waitForReplies(recorder, 1));
    }

    void fileNameOfPathKeepsTheLastComponent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // Per these rows, a path is cut after its last slash or backslash only when it has a dot
        // and the separator is not its first character; "/home/u/readme" and "/box.tsr" come back
        // whole.
        QTest::newRow("windows path") << "C:\\labels\\x.png"
                                      << "x.png";
        QTest::newRow("posix path") << "/home/u/labels/box.tsr"
                                    << "box.tsr";
        QTest::newRow("no dot stays whole") << "/home/u/readme"
                                            << "/home/u/readme";
        QTest::newRow("slash first") << "/box.tsr"
                                     << "/box.tsr";
        QTest::newRow("bare name") << "b.png"
                                   << "b.png";
    }

    void fileNameOfPathKeepsTheLastComponent()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(MultipartBody::fileNameOfPath(path), name);
    }
};

TESSRA_TEST(HttpsServiceInternalsTest)
#include "HttpsServiceInternalsTest.moc"
