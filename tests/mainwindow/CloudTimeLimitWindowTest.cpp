#include "CloudFixture.h"
#include "CloudSaveSteps.h"
#include "ControllerFixture.h"
#include "FileItemData.h"
#include "MessageScript.h"
#include "NetworkServer.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// The server configuration's limit in this program, and when a held request
// must have failed by, with room for a busy machine.
constexpr int kLimitSeconds = 1;
constexpr int kFailWithinMs = kLimitSeconds * 1000 + 2000;

const QString Upload = QStringLiteral("/api/upload/upload_file.json");
const QString Document = QStringLiteral("/files/held.tsr");
const char SaveFail[] = "Save Fail. Do you want to save it locally?";
const char NotDownloaded[] = "The cloud document could not be downloaded.";

} // namespace

// The main window's cloud steps when the server takes a request and never
// answers: each ends within the limit through its failure path and says so.
class CloudTimeLimitWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp("timeout=" + QByteArray::number(kLimitSeconds))); }
    void init()
    {
        QVERIFY(m_fixture.reset());
        NetworkServer::getInstance()->setNetworkState(true);
        m_window = std::make_unique<ControllerFixture>();
        m_window->answerSaves(QString());
        m_window->answerOpens({});
    }
    void cleanup() { m_window.reset(); }

    void aHeldCloudSaveAsksToSaveLocally()
    {
        QVERIFY(m_fixture.server().script("POST", Upload, {TestHttpsServer::Reply::held()}));
        MessageScript answers({2});
        m_window->newLabel();
        QElapsedTimer clock;
        clock.start();
        m_window->main()->saveCloudFileSlot("7", "Shelf");
        QCOMPARE(m_fixture.waitForRequestsTo(Upload, 1).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{SaveFail}, kFailWithinMs);
        QVERIFY(clock.elapsed() < kFailWithinMs);
        QCOMPARE(m_window->main()->cloudSaveSteps()->pendingCount(), 0);
    }

    void aHeldDocumentIsNoLongerOpenAndSaysSo()
    {
        QVERIFY(m_fixture.server().script("GET", Document,
                                          {TestHttpsServer::Reply::held(), TestHttpsServer::Reply::of("not a label")}));
        MessageScript answers;
        FileItemData item;
        item.kind = FileType::CloudDocument;
        item.id = "401";
        item.name = "Held";
        item.fileUrl = m_fixture.address(Document);
        QElapsedTimer clock;
        clock.start();
        m_window->main()->openCloudFileSlot(QVariant::fromValue(item));
        QVERIFY(m_window->main()->isDocumentOpen("401"));
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{NotDownloaded}, kFailWithinMs);
        QVERIFY(clock.elapsed() < kFailWithinMs);
        QVERIFY(!m_window->main()->isDocumentOpen("401"));
        QVERIFY(!NetworkServer::getInstance()->isTemplateRequestRunning(item.fileUrl));
        // Its address is free: the next open asks the server again.
        m_window->main()->openCloudFileSlot(QVariant::fromValue(item));
        QCOMPARE(m_fixture.waitForRequestsTo(Document, 2).size(), 2);
    }

private:
    CloudFixture &m_fixture = CloudFixture::shared();
    std::unique_ptr<ControllerFixture> m_window;
};

TESSRA_TEST(CloudTimeLimitWindowTest)
#include "CloudTimeLimitWindowTest.moc"
