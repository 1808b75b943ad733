#include "CloudFixture.h"
#include "MyCloudRequestProc.h"
#include "NetworkServer.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 kServedBytes = 100 * 1000 * 1000;
const QString List = CloudFixture::apiPath("/folder/list.json");
const QString Document = QStringLiteral("/files/huge.tsr");

// A field of /proc/self/status in KiB.
qint64 statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Forgets the peak so far: the next peak counts from the present size.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The longest wait between ticks of a 10 ms timer while it lives.
class TickWatch
{
public:
    TickWatch()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_clock.restart());
        });
        m_timer.start(10);
    }
    qint64 longestGapMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

// A 100 MB folder list and a 100 MB document, made by the server as it sends
// them: each is cut at its cap as a failure, the event loop keeps ticking and
// the process grows by far less than the reply.
class CloudLargeReplyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        // The first request loads the system's certificates, which takes a
        // while of its own: it is made before anything is measured.
        m_fixture.settledRequests();
    }
    void init() { QVERIFY(m_fixture.reset()); }

    void aHugeFolderListFailsAtItsCap_data()
    {
        QTest::addColumn<bool>("declared");
        QTest::newRow("declared length") << true;
        QTest::newRow("chunked") << false;
    }

    void aHugeFolderListFailsAtItsCap()
    {
        QFETCH(bool, declared);
        QVERIFY(m_fixture.server().script(
            "POST", List,
            {TestHttpsServer::Reply::large(TestHttpsServer::Reply::Generated::Json, kServedBytes, declared),
             TestHttpsServer::Reply::of(R"({"code":100,"data":[]})")}));
        MyCloudRequestProc cloud;
        QSignalSpy listed(&cloud, &MyCloudRequestProc::myCloudResponseDataSignal);
        const QString failure = QStringLiteral("MyCloudRequestProc::responseProc|to json document fail.");
        const int failuresBefore = CloudFixture::programLog().count(failure);
        const int capsBefore = CloudFixture::programLog().count("reply larger than 16777216 bytes");
        QVERIFY(resetPeak());
        const qint64 before = statusKiB("VmRSS");
        TickWatch ticks;
        cloud.getCloudData(R"({"folderType":1})");
        QTRY_VERIFY_WITH_TIMEOUT(CloudFixture::programLog().count(failure) > failuresBefore, 30000);
        const qint64 grownKiB = statusKiB("VmHWM") - before;
        QVERIFY2(ticks.longestGapMs() < 100, qPrintable(QString::number(ticks.longestGapMs())));
        QVERIFY2(grownKiB < 40 * 1024, qPrintable(QString::number(grownKiB)));
        QCOMPARE(CloudFixture::programLog().count("reply larger than 16777216 bytes"), capsBefore + 1);
        QCOMPARE(listed.count(), 0);
        // The object is free for the next list.
        cloud.getCloudData(R"({"folderType":1})");
        QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, 15000);
    }

    void aHugeDocumentFailsAtItsCap_data()
    {
        QTest::addColumn<bool>("declared");
        QTest::addColumn<qint64>("mostGrowthMiB");
        // Without a declared length the bytes up to the cap must come first.
        QTest::newRow("declared length") << true << qint64(40);
        QTest::newRow("chunked") << false << qint64(64 + 48);
    }

    void aHugeDocumentFailsAtItsCap()
    {
        QFETCH(bool, declared);
        QFETCH(qint64, mostGrowthMiB);
        QVERIFY(m_fixture.server().script(
            "GET", Document,
            {TestHttpsServer::Reply::large(TestHttpsServer::Reply::Generated::Bytes, kServedBytes, declared)}));
        NetworkServer *server = NetworkServer::getInstance();
        QSignalSpy failed(server, &NetworkServer::downloadTemplateFailedSignal);
        QSignalSpy finished(server, &NetworkServer::downloadTemplateFinishedSignal);
        const QString url = m_fixture.address(Document);
        const int capsBefore = CloudFixture::programLog().count("download ended at its limit, errorCode = 299");
        QVERIFY(resetPeak());
        const qint64 before = statusKiB("VmRSS");
        TickWatch ticks;
        server->getMyTemplateRequest(QVariantMap{{"file", url}, {"id", "901"}, {"name", "Huge"}});
        QVERIFY(failed.wait(30000));
        const qint64 grownKiB = statusKiB("VmHWM") - before;
        QVERIFY2(ticks.longestGapMs() < 100, qPrintable(QString::number(ticks.longestGapMs())));
        QVERIFY2(grownKiB < mostGrowthMiB * 1024, qPrintable(QString::number(grownKiB)));
        QCOMPARE(CloudFixture::programLog().count("download ended at its limit, errorCode = 299"), capsBefore + 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.first().at(0).toString(), url);
        QVERIFY(!server->isTemplateRequestRunning(url));
    }

private:
    CloudFixture &m_fixture = CloudFixture::shared();
};

TESSRA_TEST(CloudLargeReplyTest)
#include "CloudLargeReplyTest.moc"
